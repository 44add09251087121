/*
 * Keeps the coin wallet and plays the flight of reward coins to an on-screen counter. Unless the
 * caller has already credited the reward, AddCoins books it in the balance at once but holds the
 * same amount back from the displayed number. Each landing coin releases its share, so the texts
 * climb to the balance as the sprites arrive. Sprites come from a pool filled at registration and
 * return to it on landing; a coin that finds the pool empty lands immediately, so the flight's
 * count still adds up.
 */
#include "shell/CoinManager.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"
#include "shell/Utility.h"

CoinManager* CoinManager::instance = nullptr;

using eng::GameObject;
using eng::Vec3;

// The share arithmetic of one AddCoins: the first |r| coins to land credit q + sign(r).
struct CoinManager::Flight {
  int q = 0, r = 0;
  int total = 0;
  int landed = 0;
  std::function<void()> onComplete;
};

// Without a saved balance the wallet starts at 200, and going through the setters saves that too.
void CoinManager::onRegister() {
  instance = this;
  if (Prefs::has(keys::Coin)) {
    Coins(Prefs::get(keys::Coin));
    NumCoinResave(Prefs::get(keys::NumCoinResave));
  } else {
    Coins(200);
    NumCoinResave(200);
  }
  // The pool is made once so that a reward allocates no objects.
  for (int i = 0; i < maxCoins; ++i) {
    GameObject* c = nullptr;
    if (coinPrefab && scene()) {
      c = scene()->instantiate(coinPrefab, gameObject());
    } else {
      c = gameObject()->addChild("Coin");
      c->add<CoinSprite>();
    }
    if (!c) continue;
    c->setActive(false);
    coinQueue.push_back(c);
  }
}

void CoinManager::Coins(int v) {
  _coin = v;
  RefreshTexts();
  Prefs::set(keys::Coin, v);
}

void CoinManager::NumCoinResave(int v) {
  _numCoinResave = v;
  Prefs::set(keys::NumCoinResave, v);
}

void CoinManager::Credit(int amount) {
  Prefs::Transaction tx;
  Coins(Prefs::addSat(_coin, amount));
  NumCoinResave(Prefs::addSat(_numCoinResave, amount));
}

// Only the display changes here: a balance of 250 with 50 held shows 200.
void CoinManager::HoldForFlight(int amount) {
  held_ += amount;
  RefreshTexts();
}

void CoinManager::ShowAllCredited() {
  held_ = 0;
  RefreshTexts();
}

int CoinManager::ShownCoins() const {
  // Subtracted in long long because a negative held_ raises the result and could overflow an int.
  long long shown = (long long)_coin - held_;
  return int(std::clamp<long long>(shown, -2147483647LL - 1, 2147483647LL));
}

// Moves held_ towards zero from either side: 5 held and 8 released gives 0, and so does -5 held
// with -8 released.
void CoinManager::Release(int amount) {
  // Never below nothing held: a panel left mid-flight has shown everything already.
  held_ = held_ > 0 ? std::max<long long>(0, held_ - amount) : held_ < 0 ? std::min<long long>(0, held_ - amount) : 0;
  RefreshTexts();
}

void CoinManager::RefreshTexts() {
  std::string s = std::to_string(ShownCoins());
  for (eng::Text* t : {coinUiGamesceneText, coinUiMenuSceneText, coinUiMamoriyathaText})
    if (t) t->text = s;
}

// The pointer returned points into counters_, so use it only until the next call, which may erase
// or add entries. A counter seen for the first time is taken to be at rest where it stands.
CoinManager::Counter* CoinManager::counterFor(GameObject* c, bool noteRest) {
  std::erase_if(counters_, [](const Counter& k) { return !k.obj; });
  for (Counter& k : counters_) {
    if (k.obj.get() != c) continue;
    // A counter caught mid-bounce keeps the rest position noted before the bounce.
    if (noteRest && !k.bounce.isActive()) {
      k.restAnchored = c->anchoredPosition();
      k.restLocal = c->localPosition();
    }
    return &k;
  }
  counters_.push_back({c->ref(), c->anchoredPosition(), c->localPosition(), {}});
  return &counters_.back();
}

void CoinManager::AddCoins(Vec3 collectedCoinPosition, int coinCountForShow, int rewardCoinCount,
                           GameObject* TargetPos, std::function<void()> onComplete, bool credited) {
  if (!credited) {
    Credit(rewardCoinCount);
    HoldForFlight(rewardCoinCount);
  }
  auto f = std::make_shared<Flight>();
  f->onComplete = std::move(onComplete);

  if (TargetPos) {
    targetPosition = TargetPos->position();
    GameObject* counter = TargetPos->parent();
    // A target directly under the scene root has no counter of its own, and bouncing its parent
    // would shake the whole scene.
    if (counter && scene() && counter == scene()->root()) counter = nullptr;
    Target = counter;
    if (Target) {
      counterFor(Target, true);
      TargetPosFirst = Target->position();
    }
  }

  // Nothing to fly (no coins asked for, or nowhere to fly to): the reward is credited at once
  // and the flight still completes.
  if (coinCountForShow <= 0 || !TargetPos) {
    Release(rewardCoinCount);
    if (f->onComplete) Utility::Invoke(this, f->onComplete, 0.5f);
    return;
  }

  // Set before the first launch, because a coin without a sprite lands inside launch() and
  // compares landed with total.
  f->total = coinCountForShow;
  // A reward of 10 over 4 coins gives q = 2 and r = 2, so the shares are 3, 3, 2, 2; for -10 they
  // are -3, -3, -2, -2.
  f->q = rewardCoinCount / coinCountForShow;
  f->r = rewardCoinCount - f->q * coinCountForShow;

  // Flying coins are drawn over every screen and panel.
  if (scene() && gameObject()->parent() == scene()->root()) gameObject()->setAsLastSibling();

  for (int i = 0; i < coinCountForShow; ++i) launch(f, i, collectedCoinPosition);
}

void CoinManager::launch(const std::shared_ptr<Flight>& f, int i, Vec3 from) {
  if (coinQueue.empty()) {
    landShare(f);  // no sprite: credited at once, counts as landed
    return;
  }
  GameObject* s = coinQueue.front();
  coinQueue.pop_front();
  if (auto* cs = s->get<CoinSprite>()) cs->sortingOrder = 10 + i;
  placeBySortingOrder(s);
  s->setActive(true);
  s->setPosition(from);
  s->setLocalScale({0, 0, 0});
  float flight = eng::Random::range(minAnimDuration, maxAnimDuration);

  SoundSet::Play(&SoundSet::Gardone1);

  eng::tween::scale(s, {-0.042f, 0.042f, 1}, 0.35f).ease(eng::Ease::OutBack);

  // The offsets repeat when there are more coins than entries. xVal must not be empty, and yVal
  // needs at least as many entries.
  std::size_t k = std::size_t(i) % xVal.size();
  Vec3 burst = from + Vec3(xVal[k], yVal[k], 0);
  float burstTime = eng::Random::range(0.4f, 0.6f);
  float burstDelay = eng::Random::range(0.f, 0.15f);
  // The tweens may outlast the manager, so the callbacks hold a reference they can test rather
  // than a bare this.
  eng::Ref<CoinManager> self = refAs(this);
  eng::tween::move(s, burst, burstTime)
      .delay(burstDelay)
      .ease(eng::Ease::OutBack)
      .onComplete([self, f, s, flight] {
        if (!self) return;
        // The wallet's target at this moment: a later AddCoins redirects coins still bursting.
        eng::Ref<GameObject> counter = self->Target ? self->Target->ref() : eng::Ref<GameObject>();
        eng::tween::move(s, self->targetPosition, flight)
            .ease(self->coinAnimEase)
            .onComplete([self, f, s, counter] {
              if (self) self->land(f, s, counter.get());
            });
      });
}

void CoinManager::land(const std::shared_ptr<Flight>& f, GameObject* sprite, GameObject* counter) {
  SoundSet::Play(&SoundSet::Gardone1);
  sprite->setActive(false);
  coinQueue.push_back(sprite);
  bounceCounter(counter);
  landShare(f);
}

// Shares go by order of landing, not of launch, so the extra units are paid out first whichever
// coin arrives. The last landing schedules onComplete half a second later.
void CoinManager::landShare(const std::shared_ptr<Flight>& f) {
  int extra = f->r > 0 ? 1 : f->r < 0 ? -1 : 0;
  int share = f->landed < std::abs(f->r) ? f->q + extra : f->q;
  ++f->landed;
  Release(share);
  if (f->landed == f->total && f->onComplete) Utility::Invoke(this, f->onComplete, 0.5f);
}

void CoinManager::bounceCounter(GameObject* counter) {
  if (!counter) return;
  // Passing false keeps the stored rest position, as the counter may be displaced by a bounce
  // right now.
  Counter* c = counterFor(counter, false);
  // A new bounce starts from the rest position; each bounce ends by putting it back there.
  c->bounce.kill();
  // Captures copies instead of the Counter, which may move or vanish when counters_ changes.
  auto restore = [obj = c->obj, a = c->restAnchored, l = c->restLocal] {
    if (!obj) return;
    if (obj->hasRect())
      obj->setAnchoredPosition(a);
    else
      obj->setLocalPosition(l);
  };
  // Runs before position() is read below; otherwise overlapping bounces would each start lower
  // than the last.
  restore();
  c->bounce = eng::tween::moveY(counter, counter->position().y - 0.02f, 0.1f)
                  .loops(2, eng::LoopType::Yoyo)
                  .onComplete(restore);
}

// Children are drawn in sibling order, so the sprite goes in front of the first child with a
// higher sortingOrder: 11 among 10 and 12 gets index 1. Moving it last first lets the loop meet
// the others before it, and with no higher one it stays last.
void CoinManager::placeBySortingOrder(GameObject* sprite) {
  auto orderOf = [](GameObject* o) {
    auto* cs = o->get<CoinSprite>();
    return cs ? cs->sortingOrder : 0;
  };
  int order = orderOf(sprite);
  sprite->setAsLastSibling();
  GameObject* w = gameObject();
  for (int i = 0; i < w->childCount(); ++i) {
    GameObject* c = w->child(i);
    if (c == sprite) break;
    if (orderOf(c) > order) {
      sprite->setSiblingIndex(i);
      break;
    }
  }
}
