/*
 * Checks the message box's layout, reward animation, closing and effect on the wallet in a
 * simulated scene. Where a test shows the box, it first fills it with setPlain or setReward, then
 * starts it with ShowMessage for plain text or SetOnCompleteCoinScore for a reward, and advances
 * the clock with run. Filling comes before starting because the message's height and the number of
 * rows decide the layout. The expected balances build on a wallet that starts at 200 coins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "CoinsWorld.h"
#include "shell/CoinScoreAnim.h"
#include "shell/Utility.h"

using eng::GameObject;
using eng::Vec3;
using Color = MessageBox::ColorButton;

namespace {

// Resets the two score fields along with the texts, so a plain message prepared after a reward on
// the same box does not inherit its rows or its total.
void setPlain(MessageBox* b, const std::string& msg) {
  b->Header("کوروان");
  b->Message(msg);
  b->SetSpriteButton(b->centerBtn, Color::Green);
  b->CenterButtonText("متوجه شدم");
  b->scoreCount = 0;
  b->showSumCoinScore = false;
}

CoinScoreAnim* row(MessageBox* b, int i) { return b->coinScore[std::size_t(i)]->get<CoinScoreAnim>(); }

// Rows with (count, score), then the total's score (or none), then the chain.
void setReward(MessageBox* b, std::vector<std::pair<int, int>> rows, int total, bool withTotal) {
  setPlain(b, "جایزه شما");
  b->scoreCount = int(rows.size());
  b->showSumCoinScore = withTotal;
  // scoreCount keeps the full number of rows, while the second bound here stops the filling at the
  // last row object the box has.
  for (std::size_t i = 0; i < rows.size() && i < b->coinScore.size(); ++i) {
    row(b, int(i))->count = rows[i].first;
    row(b, int(i))->score = rows[i].second;
  }
  b->sumCoinScore->get<CoinScoreAnim>()->score = total;
  // A count of zero makes the total read as a bare sum: ScoreText(0, 90) gives "+90", where a
  // count of 3 would give "3 x 90".
  b->sumCoinScore->get<CoinScoreAnim>()->count = 0;
}

// Carries the middle of the local rect to world space, then scales it to canvas units, the space
// in which the pointer is fed. Working from the rect keeps the point central for objects whose
// origin is not their middle.
eng::Vec2 canvasCentre(GameObject* o) {
  eng::LocalRect r = o->rect();
  Vec3 p = o->transformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
  return {p.x * eng::kCanvasUnitsPerWorld, p.y * eng::kCanvasUnitsPerWorld};
}

void click(CoinsWorld& w, GameObject* o) {
  eng::Vec2 p = canvasCentre(o);
  // Press and release go in on separate frames, with the point worked out once, before the press
  // can change anything.
  w.s.input().feed(p, true);
  w.step();
  w.s.input().feed(p, false);
  w.step();
}

bool shown(GameObject* o) { return o && o->showing(); }

}  // namespace

TEST(MessageBox, ScoreTextsGroupThousands) {
  EXPECT_EQ(CoinScoreAnim::ScoreText(3, 1250), "3 x 1,250");
  EXPECT_EQ(CoinScoreAnim::ScoreText(0, 90), "+90");
  EXPECT_EQ(CoinScoreAnim::ScoreText(0, 1234567), "+1,234,567");
  EXPECT_EQ(CoinScoreAnim::ScoreText(2, 0), "2 x 0");
  EXPECT_EQ(CoinScoreAnim::ScoreText(0, 100), "+100");
}

// Hm = 100, Hb = 80 and the default gaps (header 200, buttons 40).
TEST(MessageBox, LaysOutFrameButtonAndRowsFromTheMessageHeight) {
  // The button's top lies 200 + 100 + 40 = 340 below the frame's top, plus 75 for each row and 70
  // for the total; the frame ends 80 + 40 = 120 further down. Three rows with the total give 340 +
  // 225 + 70 = 635 and a frame of 755. The first row sits at 300, right under the message, and the
  // total 90 below the last row.
  struct Case {
    int k;
    bool total;
    float frame, button;
    std::vector<float> rows;
    float totalY;
  } cases[] = {
      {0, false, 460, -340, {}, 0},
      {1, true, 605, -485, {-300}, -390},
      {3, true, 755, -635, {-300, -375, -450}, -540},
      {1, false, 535, -415, {-300}, 0},
      {7, true, 905, -785, {-300, -375, -450, -525, -600}, -690},  // more than five: five
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k * 10 + c.total);
    CoinsWorld w;
    MessageBox* b = w.box;
    setPlain(b, "پیام");
    b->scoreCount = c.k;
    b->showSumCoinScore = c.total;
    // The sizes are forced after setPlain, because Message sizes the text itself and would replace
    // the 100 that the expected numbers are built on.
    b->rectTransformTxtMessage->setSizeDelta({820, 100});
    b->rectTransformCenterBtn->setSizeDelta({380, 80});
    b->ShowMessage();
    EXPECT_FLOAT_EQ(b->rectTransformBackMessageBox->height(), c.frame);
    EXPECT_EQ(b->rectTransformBackMessageBox->anchoredPosition(), eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(b->rectTransformCenterBtn->anchoredPosition().y, c.button);
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_FLOAT_EQ(b->coinScore[i]->anchoredPosition().y, c.rows[i]) << "row " << i;
    if (c.total) {
      EXPECT_FLOAT_EQ(b->sumCoinScore->anchoredPosition().y, c.totalY);
    }
    EXPECT_EQ(b->centerBtn->gameObject()->activeSelf(), c.k == 0);  // plain: at once
    w.run(0.7f);
    EXPECT_NEAR(b->rectTransformBackMessageBox->localScale().x, 1, 1e-4);
  }
}

TEST(MessageBox, MessageHeightFollowsItsText) {
  CoinsWorld w;
  w.box->Message("یک");
  float one = w.box->rectTransformTxtMessage->height();
  w.box->Message("متنی بلند که در یک خط جا نمی‌شود و باید در چند خط شکسته شود تا همه آن در جعبه پیام دیده شود");
  EXPECT_GT(one, 0);
  // Growth is compared instead of a line count: 1.5 lies between one line and two, so the check
  // does not depend on the font's exact metrics.
  EXPECT_GT(w.box->rectTransformTxtMessage->height(), one * 1.5f);
  EXPECT_EQ(w.box->Message(), w.box->txtMessageForSetSize->text);
}

// Three rows and the total: the rows pop in one after another, then the total, then six
// coins fly the total's score (not the rows'), then the button shows.
TEST(MessageBox, RewardChainShowsRowsThenTotalThenFliesThenShowsTheButton) {
  CoinsWorld w;
  MessageBox* b = w.box;
  // The rows add up to 30 + 30 + 20 = 80, not 90, so the final balance tells whether the total or
  // the rows were paid.
  setReward(b, {{1, 30}, {2, 15}, {0, 20}}, 90, true);
  b->SetOnCompleteCoinScore();
  double t0 = w.s.time();
  // A coin in flight is out of the pool: a smaller size means the flight is under way, and a
  // return to this size means the coins have landed.
  int pool0 = w.poolSize();
  std::map<std::string, double> first;
  auto mark = [&](const std::string& name, bool on) {
    if (on && !first.count(name)) first[name] = w.s.time();
  };
  w.run(10, [&] {
    for (int i = 0; i < 5; ++i) mark("row" + std::to_string(i), shown(b->coinScore[std::size_t(i)]));
    mark("total", shown(b->sumCoinScore));
    mark("flight", w.poolSize() < pool0);
    // The pool is also full before the flight, so landing counts only once "flight" has been
    // marked, which is why that mark comes first.
    mark("landed", w.poolSize() == pool0 && first.count("flight"));
    mark("button", shown(b->centerBtn->gameObject()));
  });
  // Has to stop the test when the button never came: reading a missing name from the map would
  // insert 0 and make the timing checks below meaningless.
  ASSERT_TRUE(first.count("button"));
  EXPECT_FALSE(first.count("row3"));
  EXPECT_FALSE(first.count("row4"));
  // Show at 0.5 s, first row 0.2 s later, each row 0.6 s pop-in + 0.8 s turn.
  EXPECT_NEAR(first["row0"] - t0, 0.7, 0.02);
  EXPECT_NEAR(first["row1"] - first["row0"], 1.4, 0.03);
  EXPECT_NEAR(first["row2"] - first["row1"], 1.4, 0.03);
  EXPECT_NEAR(first["total"] - first["row2"], 1.4, 0.03);
  EXPECT_NEAR(first["flight"] - first["total"], 1.4, 0.03);
  EXPECT_NEAR(first["button"] - first["landed"], 0.5, 0.02);
  EXPECT_EQ(w.wallet->Coins(), 290);
  EXPECT_EQ(w.wallet->NumCoinResave(), 290);
  EXPECT_EQ(row(b, 0)->txtScore->text, "1 x 30");
  EXPECT_EQ(b->sumCoinScore->get<CoinScoreAnim>()->txtScore->text, "+90");
  EXPECT_NEAR(row(b, 2)->icon->localEulerAngles().y, 360, 1e-3);
  EXPECT_NEAR(row(b, 2)->icon->localScale().x, -1, 1e-4);  // mirrored
}

TEST(MessageBox, WithoutTheTotalOnlyTheFirstRowShowsAndFlies) {
  CoinsWorld w;
  MessageBox* b = w.box;
  // The unused amounts, 40, 50 and 500, all differ from the first row's 25, so 200 + 25 = 225 can
  // only come from that row.
  setReward(b, {{0, 25}, {0, 40}, {0, 50}}, 500, false);
  b->SetOnCompleteCoinScore();
  bool otherShown = false;
  // The flag accumulates over the whole run, since a row that appeared briefly and vanished would
  // escape a check made at the end.
  w.run(6, [&] { otherShown |= shown(b->coinScore[1]) || shown(b->coinScore[2]) || shown(b->sumCoinScore); });
  EXPECT_FALSE(otherShown);
  EXPECT_TRUE(shown(b->coinScore[0]));
  EXPECT_TRUE(shown(b->centerBtn->gameObject()));
  EXPECT_EQ(w.wallet->Coins(), 225);
}

// On the game screen coins go to its counter; elsewhere to the menu's, with the top bar shown
// (coin element only) above the backdrop until the box closes.
TEST(MessageBox, RewardGoesToTheCounterOfTheScreenShowing) {
  for (bool inGame : {true, false}) {
    SCOPED_TRACE(inGame);
    CoinsWorld w(24, inGame);
    MessageBox* b = w.box;
    GameObject* target = inGame ? w.gameTarget() : w.menuTarget();
    setReward(b, {{0, 12}}, 12, true);
    b->SetOnCompleteCoinScore();
    EXPECT_EQ(b->topBar->activeSelf(), !inGame);
    int landedAtTarget = 0;
    std::map<GameObject*, bool> flying;
    w.run(7, [&] {
      GameObject* wo = w.wallet->gameObject();
      for (int i = 0; i < wo->childCount(); ++i) {
        GameObject* c = wo->child(i);
        // A landing is a coin going from active to inactive on top of the target. Coins idle in
        // the pool are skipped because the map starts them at false, and clearing the flag makes
        // one flight count once.
        if (c->activeSelf()) flying[c] = true;
        else if (flying[c]) {
          flying[c] = false;
          if (Vec3::distance(c->position(), target->position()) < 1e-3f) ++landedAtTarget;
        }
      }
    });
    EXPECT_EQ(landedAtTarget, 6);
    EXPECT_EQ(w.wallet->Coins(), 212);
    EXPECT_EQ(b->topBar->activeSelf(), !inGame);
    if (!inGame) {
      EXPECT_TRUE(b->coinBar->activeSelf());
      EXPECT_FALSE(b->levelBar->activeSelf());
      EXPECT_FALSE(b->middelBar->activeSelf());
      EXPECT_TRUE(shown(b->coinBar));  // over the backdrop, not under a hidden screen
      EXPECT_EQ(target->parent()->find("Text")->get<eng::Text>()->text, "212");
    }
    click(w, b->centerBtn->gameObject());
    EXPECT_FALSE(b->topBar->activeSelf());
    w.run(0.7f);
    EXPECT_FALSE(b->rectTransformBackMessageBox->parent()->activeSelf());
    EXPECT_FALSE(w.dc->windowShow);
  }
}

TEST(MessageBox, CallersActionRunsOnceOnTheFirstClick) {
  CoinsWorld w;
  MessageBox* b = w.box;
  int first = 0, second = 0;
  setPlain(b, "اول");
  b->centerBtn->onClick.addListener([&] { ++first; });
  Utility::Invoke(b, [b] { b->ShowMessage(); }, 0.5f);
  // 0.5 s of delay plus 0.7 s for the pop-in, so the button is at its final place when the click
  // point is worked out.
  w.run(1.2f);
  GameObject* btn = b->centerBtn->gameObject();
  click(w, btn);
  click(w, btn);  // while it closes
  EXPECT_EQ(first, 1);
  w.run(0.7f);
  click(w, btn);  // closed: nothing there
  EXPECT_EQ(first, 1);

  // The same button now gets another action. That first stays at 1 shows the earlier listener was
  // not left to run beside the new one.
  setPlain(b, "دوم");
  b->centerBtn->onClick.addListener([&] { ++second; });
  Utility::Invoke(b, [b] { b->ShowMessage(); }, 0.5f);
  w.run(1.2f);
  click(w, btn);
  w.run(0.7f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(w.dc->windowShow);
}

TEST(MessageBox, ShowingTakesTheLoadingOverlaysPlace) {
  CoinsWorld w;
  // The overlay is listed as an open window first, so a list of one at the end proves that the box
  // replaced its entry and did not join it.
  w.dc->ShowLoading();
  ASSERT_TRUE(w.dc->IsOpen(w.dc->Loading));
  setPlain(w.box, "خطا");
  w.box->ShowMessage();
  EXPECT_FALSE(w.dc->IsOpen(w.dc->Loading));
  EXPECT_FALSE(w.dc->Loading->activeSelf());
  ASSERT_EQ(w.dc->windowOpend.size(), 1u);
  EXPECT_EQ(w.dc->windowOpend[0].get(), w.box->rectTransformBackMessageBox);
  EXPECT_TRUE(w.dc->windowShow);
}

TEST(MessageBox, SetSpriteButtonKeepsTheSpriteForUnknownColours) {
  CoinsWorld w;
  MessageBox* b = w.box;
  eng::Image* img = b->centerBtn->gameObject()->get<eng::Image>();
  // The order matters: the last two colours are unknown and have to leave the red sprite set by
  // the case before them. Moved behind the green case, they would have to expect green.
  struct Case {
    int colour;
    std::string sprite;
  } cases[] = {{0, b->greenSprite}, {2, b->orangeSprite}, {1, b->redSprite}, {3, b->redSprite}, {-1, b->redSprite}};
  for (const Case& c : cases) {
    b->SetSpriteButton(b->centerBtn, c.colour);
    EXPECT_EQ(img->sprite, c.sprite) << c.colour;
  }
}

// A reward whose flight has not started is credited at once when another message takes the
// box, so it is never lost and never paid twice.
TEST(MessageBox, ARewardReplacedBeforeItsFlightIsCreditedAtOnce) {
  struct Case {
    const char* name;
    float at;           // when the second message is prepared
    int secondReward;   // 0: a plain message
    int afterSecondShows;
    int atEnd;
  } cases[] = {
      {"plain message while the rows pop in", 1.0f, 0, 290, 290},
      {"plain message before the reward shows", 0.1f, 0, 290, 290},
      {"another reward while the rows pop in", 1.0f, 50, 290, 340},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoinsWorld w;
    MessageBox* b = w.box;
    // Worth 90 again, so a balance of 290 means paid once, 200 not at all and 380 twice.
    setReward(b, {{1, 30}, {2, 15}, {0, 20}}, 90, true);
    b->SetOnCompleteCoinScore();
    // At 0.1 s the first box has not shown yet, as it appears at 0.5 s; at 1.0 s its first row,
    // shown at 0.7 s, is still inside its 0.6 s pop-in.
    w.run(c.at);
    if (c.secondReward) {
      setReward(b, {{0, c.secondReward}}, c.secondReward, true);
      b->SetOnCompleteCoinScore();
    } else {
      setPlain(b, "پیام دوم");
      Utility::Invoke(b, [b] { b->ShowMessage(); }, 0.5f);
    }
    // Just past the second message's 0.5 s delay. The replaced 90 is in by now, while a second
    // reward of 50 still waits for its flight, hence 290 here and 340 at the end.
    w.run(0.51f);
    EXPECT_EQ(w.wallet->Coins(), c.afterSecondShows);
    w.run(10);
    EXPECT_EQ(w.wallet->Coins(), c.atEnd);
    EXPECT_EQ(w.wallet->NumCoinResave(), c.atEnd);
    EXPECT_TRUE(shown(b->centerBtn->gameObject()));
    EXPECT_EQ(b->Message(), c.secondReward ? "جایزه شما" : "پیام دوم");
  }
}

// A caller whose action shows the next message: it shows while the first still shrinks, and
// must stay up (listed and visible) rather than vanish with the first's close and block the
// wheel with nothing on screen.
TEST(MessageBox, NextMessageShownWhileTheLastClosesStaysUp) {
  CoinsWorld w;
  MessageBox* b = w.box;
  setPlain(b, "اول");
  b->centerBtn->onClick.addListener([b] {
    setPlain(b, "دوم");
    Utility::Invoke(b, [b] { b->ShowMessage(); }, 0.3f);
  });
  b->ShowMessage();
  w.run(0.7f);
  click(w, b->centerBtn->gameObject());
  w.run(1.5f);
  GameObject* frame = b->rectTransformBackMessageBox;
  EXPECT_TRUE(shown(frame));
  EXPECT_NEAR(frame->localScale().x, 1, 1e-4);
  EXPECT_TRUE(w.dc->IsOpen(frame));
  EXPECT_EQ(b->Message(), "دوم");
  // The second message has no listener of its own, so this click just closes it; if the first
  // listener were still attached, the box would come back.
  click(w, b->centerBtn->gameObject());
  w.run(0.7f);
  EXPECT_FALSE(shown(frame));
  EXPECT_FALSE(w.dc->windowShow);
}

// A reward stored by its caller: the box's flight only shows it, whether the flight lands or a
// newer message takes the box before it starts.
TEST(MessageBox, ARewardStoredByTheCallerIsNotCreditedAgain) {
  for (bool interrupted : {false, true}) {
    SCOPED_TRACE(interrupted);
    CoinsWorld w;
    MessageBox* b = w.box;
    const int start = w.wallet->Coins(), startTotal = w.wallet->NumCoinResave();
    // The caller pays first, so the balance is already 280 when the box takes over; a box that
    // paid again would end at 360.
    w.wallet->Credit(80);
    setReward(b, {{1, 80}}, 80, true);
    b->SetOnCompleteCoinScore(/*credited=*/true);
    EXPECT_EQ(w.wallet->ShownCoins(), start);  // held back until the coins land
    // A replaced reward has no landing to release the 80 held back, so the new message has to do
    // it, or ShownCoins would stay short of the balance.
    if (interrupted) {
      setPlain(b, "پیام دیگر");
      b->ShowMessage();
    }
    w.run(7);
    EXPECT_EQ(w.wallet->Coins(), start + 80);
    EXPECT_EQ(w.wallet->ShownCoins(), start + 80);
    EXPECT_EQ(w.wallet->NumCoinResave(), startTotal + 80);
  }
}
