#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "CoinsWorld.h"

using eng::GameObject;
using eng::Vec3;

namespace {
std::string textOf(GameObject* counter) { return counter->find("Text")->get<eng::Text>()->text; }
}  // namespace

TEST(CoinWallet, FreshInstallShowsAndStores200AndAStoredBalanceIsKept) {
  {
    CoinsWorld w;
    EXPECT_EQ(w.wallet->Coins(), 200);
    EXPECT_EQ(Prefs::get(keys::Coin), 200);
    EXPECT_EQ(Prefs::get(keys::NumCoinResave), 200);
    for (GameObject* c : {w.gameCounter, w.missionsCounter, w.menuTarget()->parent()}) EXPECT_EQ(textOf(c), "200");
  }
  CoinsWorld w(24, true, [] { Prefs::set(keys::Coin, 1234); });
  EXPECT_EQ(w.wallet->Coins(), 1234);
  EXPECT_EQ(w.wallet->NumCoinResave(), 0);  // absent: reads 0, not reset to 200
  EXPECT_EQ(textOf(w.gameCounter), "1234");  // plain digits, no grouping
}

// The reward is stored at the call; the counters move on after each landing by the shares,
// in landing order, whichever coins land in the same frame.
TEST(CoinWallet, CreditsInSharesInLandingOrderWithOrWithoutSound) {
  struct Case {
    int reward;
    std::vector<int> shares;
    bool sound;
  } cases[] = {
      {30, {5, 5, 5, 5, 5, 5}, true},
      {10, {2, 2, 2, 2, 1, 1}, true},
      {3, {1, 1, 1, 0, 0, 0}, true},
      {10, {2, 2, 2, 2, 1, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reward);
    CoinsWorld w;
    w.sound->PlaySound = c.sound;
    int completions = 0;
    w.wallet->AddCoins({0, 0, 90}, 6, c.reward, w.gameTarget(), [&] { ++completions; });
    int pool0 = w.poolSize();
    EXPECT_EQ(Prefs::get(keys::Coin), 200 + c.reward);  // stored before any coin flies
    EXPECT_EQ(Prefs::get(keys::NumCoinResave), 200 + c.reward);
    EXPECT_EQ(w.wallet->ShownCoins(), 200);  // shown as the coins land
    w.run(3, [&] {
      int landed = w.poolSize() - pool0;
      int expect = 200;
      for (int i = 0; i < landed; ++i) expect += c.shares[std::size_t(i)];
      ASSERT_EQ(w.wallet->ShownCoins(), expect) << "after " << landed << " landings";
      ASSERT_EQ(textOf(w.gameCounter), std::to_string(expect));
    });
    EXPECT_EQ(w.poolSize(), pool0 + 6);
    EXPECT_EQ(w.wallet->Coins(), 200 + c.reward);
    EXPECT_EQ(w.wallet->NumCoinResave(), 200 + c.reward);
    EXPECT_EQ(Prefs::get(keys::Coin), 200 + c.reward);
    EXPECT_EQ(Prefs::get(keys::NumCoinResave), 200 + c.reward);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(w.coinPlays(), c.sound ? 12 : 0);  // launch and landing of each coin

    w.wallet->Coins(w.wallet->Coins() - 45);  // spending lowers the balance only
    EXPECT_EQ(Prefs::get(keys::Coin), 155 + c.reward);
    EXPECT_EQ(w.wallet->NumCoinResave(), 200 + c.reward);
  }
}

TEST(CoinWallet, CompletesOnceHalfASecondAfterTheLastLanding) {
  CoinsWorld w;
  int pool0 = w.poolSize();
  double lastLanding = -1, completedAt = -1;
  int completions = 0;
  w.wallet->AddCoins({0, 0, 90}, 6, 12, w.gameTarget(), [&] {
    ++completions;
    completedAt = w.s.time();
  });
  w.run(4, [&] {
    if (lastLanding < 0 && w.poolSize() == pool0) lastLanding = w.s.time();
  });
  ASSERT_GT(lastLanding, 0);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(completedAt - lastLanding, 0.5, 0.015);
}

// Coins that need no flight: none asked for, or no sprite left in the pool.
TEST(CoinWallet, ZeroCoinsOrAnEmptyPoolStillCreditEverythingAndComplete) {
  {
    CoinsWorld w;
    int completions = 0;
    w.wallet->AddCoins({0, 0, 90}, 0, 25, w.gameTarget(), [&] { ++completions; });
    EXPECT_EQ(w.wallet->Coins(), 225);
    EXPECT_EQ(w.wallet->NumCoinResave(), 225);
    w.run(0.45f);
    EXPECT_EQ(completions, 0);
    w.run(0.1f);
    EXPECT_EQ(completions, 1);
  }
  {
    // A pool of four: the fifth and sixth coins land at once, first, so they take the larger
    // shares; two flights overlapping share what is left.
    CoinsWorld w(4);
    int a = 0, b = 0;
    w.wallet->AddCoins({0, 0, 90}, 6, 10, w.gameTarget(), [&] { ++a; });
    EXPECT_EQ(w.wallet->ShownCoins(), 204);
    w.wallet->AddCoins({0, 0, 90}, 6, 7, w.menuTarget(), [&] { ++b; });
    EXPECT_EQ(w.wallet->ShownCoins(), 211);  // the second flight found no sprite at all
    EXPECT_EQ(w.wallet->Coins(), 217);
    w.run(3.5f);
    EXPECT_EQ(w.wallet->Coins(), 217);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(w.poolSize(), 4);
  }
}

// Fourteen coins: coin i bursts to its point of the table, i modulo 10, and later coins are
// drawn above earlier ones, over every screen.
TEST(CoinWallet, MoreThanTenCoinsReuseTheOffsetTableInSortingOrder) {
  CoinsWorld w(14);
  Vec3 from{0.5f, -1, 90};
  w.wallet->AddCoins(from, 14, 14, w.gameTarget());

  GameObject* walletObj = w.wallet->gameObject();
  EXPECT_EQ(walletObj, w.s.root()->child(w.s.root()->childCount() - 1));
  std::map<int, GameObject*> byOrder;
  int prev = -1;
  for (int i = 0; i < walletObj->childCount(); ++i) {
    GameObject* c = walletObj->child(i);
    if (!c->activeSelf()) continue;
    int order = c->get<CoinSprite>()->sortingOrder;
    EXPECT_GT(order, prev);
    prev = order;
    byOrder[order] = c;
  }
  ASSERT_EQ(byOrder.size(), 14u);

  std::map<int, bool> reached;
  w.run(3, [&] {
    for (auto& [order, c] : byOrder) {
      int i = order - 10;
      Vec3 burst = from + Vec3(w.wallet->xVal[std::size_t(i % 10)], w.wallet->yVal[std::size_t(i % 10)], 0);
      if (c->activeSelf() && Vec3::distance(c->position(), burst) < 1e-4f) reached[i] = true;
    }
  });
  EXPECT_EQ(reached.size(), 14u);
  EXPECT_EQ(w.wallet->Coins(), 214);
}

TEST(CoinWallet, CountersComeBackToRestAfterBouncesOfOverlappingFlights) {
  struct Case {
    const char* name;
    float gap;  // seconds between the two flights
    bool firstLandsAtFirst;
  } cases[] = {
      {"second starts while the first bursts", 0.f, false},
      {"second starts while the first flies in", 0.8f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoinsWorld w;
    GameObject* a = w.gameCounter;
    GameObject* b = w.missionsCounter;
    eng::Vec2 restA = a->anchoredPosition(), restB = b->anchoredPosition();
    float lowA = a->position().y, lowB = b->position().y;
    std::vector<Vec3> landedAt;
    std::map<GameObject*, Vec3> lastPos;
    auto watch = [&] {
      lowA = std::min(lowA, a->position().y);
      lowB = std::min(lowB, b->position().y);
      GameObject* wo = w.wallet->gameObject();
      for (int i = 0; i < wo->childCount(); ++i) {
        GameObject* coin = wo->child(i);
        if (coin->activeSelf()) {
          lastPos[coin] = coin->position();
        } else if (lastPos.count(coin)) {
          landedAt.push_back(coin->position());  // a landed coin stays where it landed
          lastPos.erase(coin);
        }
      }
    };
    w.wallet->AddCoins({0, 0, 90}, 6, 6, w.gameTarget());
    w.run(c.gap, watch);
    w.wallet->AddCoins({0, 0, 90}, 6, 6, w.wallet->TargetGameMamoriyathaCoin);
    w.run(4, watch);

    EXPECT_EQ(a->anchoredPosition(), restA);
    EXPECT_EQ(b->anchoredPosition(), restB);
    EXPECT_LT(lowB, b->position().y - 0.015f);  // it did bounce
    EXPECT_EQ(c.firstLandsAtFirst, lowA < a->position().y - 0.015f);
    ASSERT_EQ(landedAt.size(), 12u);
    int atA = 0;
    for (Vec3 p : landedAt)
      if (Vec3::distance(p, w.gameTarget()->position()) < 1e-3f) ++atA;
    EXPECT_EQ(atA, c.firstLandsAtFirst ? 6 : 0);  // coins still bursting follow the newest target
    EXPECT_EQ(w.wallet->Coins(), 212);
  }
}
