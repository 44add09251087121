// The win panel of a daily sub-level: its coins, the day's stars, the new star's flight to
// the month's bar, the goal text and the medals. Everything it pays was stored at the win
// (StoreWinDaily); the flights only show it.
#include <string>

#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "menu/DailyBuild.h"
#include "menu/GetGameLevel.h"
#include "puzzle/GameManager.h"
#include "puzzle/WinMenuManager.h"
#include "shell/CoinManager.h"
#include "shell/DialogController.h"
#include "shell/MessageBox.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"
#include "shell/Utility.h"

using eng::GameObject;
using eng::Vec3;

namespace {

void SetShown(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

// The object is shown at zero size at once, so during the delay it is active but not visible.
eng::ValueTweenRef<Vec3> Pop(GameObject* o, float delay) {
  if (o) {
    o->setActive(true);
    o->setLocalScale({0, 0, 0});
  }
  return eng::tween::scale(o, {1, 1, 1}, 0.4f).delay(delay).ease(eng::Ease::OutBack);
}

// The scale runs through zero to -1 in 0.4 s while the full turn takes 0.8 s; only the turn is
// returned to the caller.
eng::ValueTweenRef<Vec3> FlipCoin(GameObject* coin) {
  SetShown(coin, true);
  eng::tween::scale(coin, {-1, 1, 1}, 0.4f).from({1, 1, 1}).ease(eng::Ease::OutBack);
  return eng::tween::rotate(coin, {0, 360, 0}, 0.8f).from({0, 0, 0}).ease(eng::Ease::OutBack);
}

GameObject* Of(eng::Component* c) { return c ? c->gameObject() : nullptr; }

}  // namespace

// Names count from 1 and the table from 0, so "Medal3" pays kMedalCoins[2]; a name outside Medal1
// to Medal4 pays 0.
int WinMenuManager::MedalCoins(const std::string& name) {
  for (int i = 0; i < 4; ++i)
    if (name == "Medal" + std::to_string(i + 1)) return GameManager::kMedalCoins[i];
  return 0;
}

// Matches the exact total, not a total past it: stars come one at a time, so each threshold is met
// on one win and its medal is paid then. -1 means no medal falls on this total.
int WinMenuManager::MedalAt(int stars) {
  for (int i = 0; i < 4; ++i)
    if (stars == GameManager::kMedalStars[i]) return i;
  return -1;
}

void WinMenuManager::FitStarBar() {
  // The month's possible stars: a month already past the last medal still shows its total.
  const GetGameLevel* calendar = scene() ? scene()->findComponent<GetGameLevel>(true) : nullptr;
  const int possible = calendar ? MonthPossibleStars(calendar->Date, calendar->Kabiseh) : MonthPossibleStars({}, false);
  fitMonthStarBar(SliderStarPanel, Medal, possible);
}

// k is the sub-level just won and pays k + 5 coins, 6 for the first and 10 for the fifth. A medal
// reached by this star is added to the same credit, although the panel later shows the two amounts
// in separate flights. SumStar is taken as the total before this star, hence the + 1 in the medal
// test.
void WinMenuManager::StoreWinDaily(int k, bool starEarned) {
  CoinManager* wallet = coinManager ? coinManager : CoinManager::instance;
  FitStarBar();
  const float barMax = SliderStarPanel ? SliderStarPanel->maxValue : float(GameManager::kMedalStars[3]);
  dailyStar_ = starEarned;
  dailyCoins_ = k + 5;
  // A star that has somewhere to go on the bar, and brings the total exactly to a medal.
  dailyMedal_ = starEarned && float(SumStar) < barMax ? MedalAt(SumStar + 1) : -1;
  const int total = dailyCoins_ + (dailyMedal_ >= 0 ? GameManager::kMedalCoins[dailyMedal_] : 0);
  // Lives to the end of the function, so the step to the next sub-level and the credit fall in one
  // transaction.
  Prefs::Transaction tx;
  Prefs::set(keys::LevelRozaneName, k + 1);
  if (wallet) {
    wallet->Credit(total);
    wallet->HoldForFlight(total);
  }
  dailyStored_ = true;
}

// Plays the win from the values StoreWinDaily left in dailyCoins_ and dailyStar_. The star's
// animation, when there is one, leads on through the bar and the goal text to the buttons; without
// a star the buttons are asked for directly.
void WinMenuManager::ShowWinPanelDaily() {
  GameManager* gm = gameManager ? gameManager : GameManager::instance;
  if (!gm) return;
  gameManager = gm;
  // Read before SetStarVisableAndTargetStarForAnimate, which moves the game manager's number on to
  // k + 1.
  const int k = gm->LevelRozaneName;
  // A win that was already stored must not be paid twice, so this stores only when nothing did.
  // Clearing the flag next makes the following win store its own reward.
  if (!dailyStored_) StoreWinDaily(k, k == 1 || k == 3 || k == 5);
  dailyStored_ = false;

  FitStarBar();
  SetDefault();
  SetStarVisableAndTargetStarForAnimate();
  SetGoalText(SumStar);
  SetShown(StarGameRozane, true);
  SetShown(StarPanelShow, true);
  GameObject* window = winPanel ? winPanel->parent() : nullptr;
  if (DialogController::instance && window) DialogController::instance->AddWindowToList(window, true);
  SetShown(window, true);
  if (MedalRewardPanel) MedalRewardPanel->setActive(false);
  Pop(winPanel, 0.4f);

  if (eng::Scene* s = scene(); s && Confetti && txtTabrik && winPanel)
    if (GameObject* o = s->instantiate(Confetti, winPanel)) o->setPosition(txtTabrik->position());
  Pop(txtTabrik, 0);
  if (ScoreLevel) ScoreLevel->setPosition({0, 0.5f, 90});
  Pop(ScoreLevel, 0.5f);

  const int coins = dailyCoins_;
  if (txtScoreLevel) txtScoreLevel->text = "+" + std::to_string(coins);
  Pop(Of(txtScoreLevel), 0);
  FlipCoin(ScoreLevelCoin);
  if (CoinManager* wallet = coinManager ? coinManager : CoinManager::instance)
    wallet->AddCoins(ScoreLevelCoin ? ScoreLevelCoin->position() : Vec3{0, 0.5f, 90}, 6, coins,
                     wallet->TargetGameSceneCoin, nullptr, true);
  if (targetStarForAnimate)
    Utility::Invoke(this, [this] { AnimateTargetStarForAnimate(); }, 2.5f);
  else
    ShowButtons(2, false, true);
}

// Stars belong to sub-levels 1, 3 and 5, and k / 2 turns these into indexes 0, 1 and 2. The stars
// of earlier sub-levels are shown at once: none for k = 1, one for 2 and 3, two for 4 and 5. At k
// = 3, star 0 stands and star 1 becomes the target, if it was earned.
void WinMenuManager::SetStarVisableAndTargetStarForAnimate() {
  GameManager* gm = gameManager ? gameManager : GameManager::instance;
  if (!gm) return;
  const int k = gm->LevelRozaneName;
  targetStarForAnimate = nullptr;
  targetStarForAnimateToSlider = nullptr;
  const int before = k <= 2 ? (k == 2 ? 1 : 0) : k <= 4 ? (k == 4 ? 2 : 1) : 2;
  for (int i = 0; i < before && i < 3; ++i) SetShown(star[std::size_t(i)], true);
  if (dailyStar_ && (k == 1 || k == 3 || k == 5)) {
    const std::size_t i = std::size_t(k / 2);
    targetStarForAnimate = star[i];
    targetStarForAnimateToSlider = starForAnimateToSlider[i];
  }
  if (k >= 1 && k <= 5) gm->LevelRozaneName = k + 1;
}

// Called with SumStar when the panel opens, which only sets the standing picture, and with SumStar
// + 1 once the bar has grown. Only the second call is fresh, and each of its paths must lead to
// ShowButtons, directly or through AnimateMedal, or the panel would keep no way on.
void WinMenuManager::SetGoalText(int n) {
  const bool fresh = SumStar < n;  // a star has just been added
  auto goal = [&](int i, int of) {
    for (int j = 0; j < 4; ++j) SetShown(txtGole[std::size_t(j)], false);
    if (GameObject* t = txtGole[std::size_t(i)]) {
      t->setActive(true);
      if (auto* text = t->get<eng::Text>()) text->text = std::to_string(n) + "/" + std::to_string(of);
    }
  };
  auto standing = [&](int count) {
    for (int j = 0; j < count; ++j)
      if (GameObject* m = Medal[std::size_t(j)]) {
        m->setActive(true);
        m->setLocalScale({1.4f, 1.4f, 1.4f});
      }
  };
  // The medal that n reaches, in the band [threshold, next).
  int band = -1;
  for (int i = 0; i < 4; ++i)
    if (n >= GameManager::kMedalStars[i]) band = i;
  if (band < 0) {
    if (fresh) ShowButtons(0.2f, false, true);
    goal(0, GameManager::kMedalStars[0]);
    return;
  }
  // Medals below the band always stand. The band's own medal stands too unless this star has just
  // reached it, when AnimateMedal brings it in. A fresh total inside the band needs nothing more,
  // as the opening call already put that medal up.
  standing(band);
  if (!fresh) {
    standing(band + 1);
  } else if (n == GameManager::kMedalStars[band]) {
    AnimateMedal(Medal[std::size_t(band)]);
  } else {
    ShowButtons(0.2f, false, true);
  }
  if (band < 3)
    goal(band + 1, GameManager::kMedalStars[band + 1]);
  else
    for (int j = 0; j < 4; ++j) SetShown(txtGole[std::size_t(j)], false);
}

// The star drops from five times its size in 0.1 s, its effect lighting at 0.08 s, just before it
// lands. The second star then waits 0.8 s, flies 0.8 s to the bar's handle and bursts; 0.1 s later
// the bar grows. Counted from this call, the bar starts at about 1.8 s.
void WinMenuManager::AnimateTargetStarForAnimate() {
  GameObject* s = targetStarForAnimate;
  if (!s) {
    ShowButtons(0.2f, false, true);
    return;
  }
  s->setLocalScale({5, 5, 1});
  if (GameObject* p = s->parent()) p->setAsLastSibling();
  s->setActive(true);
  Utility::Invoke(this, [this] { ShowEffectStarResaveInAnimateTargetStarForAnimate(); }, 0.08f);
  eng::tween::scale(s, {1, 1, 1}, 0.1f).ease(eng::Ease::Linear).onComplete([this, s] {
    SoundSet::Play(&SoundSet::StarResave);
    GameObject* fly = targetStarForAnimateToSlider;
    const Vec3 to = starSliderHandel ? starSliderHandel->position() : s->position();
    if (!fly) {
      IncraseSliderGameRozaneWinpanelValue();
      return;
    }
    fly->setLocalScale(s->localScale());
    fly->setPosition(s->position());
    fly->setActive(true);
    // Same delay and length as the scale below, whose completion therefore also marks the arrival.
    eng::tween::move(fly, to, 0.8f).delay(0.8f).ease(eng::Ease::InExpo);
    eng::tween::scale(fly, {0, 0, 0}, 0.8f).delay(0.8f).ease(eng::Ease::InExpo).onComplete([this, to] {
      if (eng::Scene* sc = scene(); sc && Explosion && winPanel)
        if (GameObject* o = sc->instantiate(Explosion, winPanel)) {
          o->setPosition(to);
          o->setLocalScale({0.5f, 0.5f, 0.5f});
        }
      Utility::Invoke(this, [this] { IncraseSliderGameRozaneWinpanelValue(); }, 0.1f);
    });
  });
}

void WinMenuManager::ShowEffectStarResaveInAnimateTargetStarForAnimate() {
  GameObject* s = targetStarForAnimate;
  for (int i = 0; s && i < 2 && i < s->childCount(); ++i) s->child(i)->setActive(true);
}

// The goal text waits for the bar's tween, so the number and the medal change after the bar has
// moved. A bar whose maximum is not above SumStar has no room for the star, and the buttons come
// without a new total.
void WinMenuManager::IncraseSliderGameRozaneWinpanelValue() {
  auto after = [this] {
    eng::Slider* bar = SliderStarPanel;
    if (bar && bar->maxValue > float(SumStar)) {
      // Adding 0.5 rounds to the nearest whole star: a bar left at 11.9999 reads 12, not 11.
      if (txtAllStar) txtAllStar->text = std::to_string(int(bar->value() + 0.5f));
      SetGoalText(SumStar + 1);
    } else {
      ShowButtons(0.2f, false, true);
    }
  };
  eng::Slider* bar = SliderStarPanel;
  if (!bar) {
    after();
    return;
  }
  eng::tween::sliderValue(bar, bar->value() + 1, 0.5f).onComplete(after);
}

// The medal unfolds upward from zero height at full width. The reward panel follows 0.3 s after
// that, about 1.1 s from the call with the tween's own delay of 0.2 s and length of 0.6 s.
void WinMenuManager::AnimateMedal(GameObject* medal) {
  if (!medal) {
    ShowButtons(0.2f, false, true);
    return;
  }
  const std::string name = medal->name;
  const int coins = MedalCoins(name);
  medal->setActive(true);
  medal->setLocalScale({1.4f, 0, 1.4f});
  eng::tween::scale(medal, {1.4f, 1.4f, 1.4f}, 0.6f).delay(0.2f).ease(eng::Ease::OutBack).onComplete([this, name, coins] {
    CoinManager* wallet = coinManager ? coinManager : CoinManager::instance;
    eng::Component* owner = wallet ? static_cast<eng::Component*>(wallet) : this;
    Utility::Invoke(owner, [this, name, coins] { MedalAnimate(name, coins); }, 0.3f);
  });
}

// The parameter Medal is the medal object's name and hides the member array of that name here. It
// selects the child of the reward panel to show, and coinRewardCount is for display and flight:
// StoreWinDaily has already credited it.
void WinMenuManager::MedalAnimate(const std::string& Medal, int coinRewardCount) {
  GameObject* panel = MedalRewardPanel;
  if (!panel) {
    ShowButtons(2.2f, false, true);
    return;
  }
  // Clears the medal of an earlier reward; the holder and the resume button are switched on again
  // below.
  for (int i = 0; i < panel->childCount(); ++i) panel->child(i)->setActive(false);
  GameObject* holder = panel->find(Medal);
  GameObject* picture = holder ? holder->find("Medal") : nullptr;
  GameObject* coin = holder ? holder->find("CoinImg") : nullptr;
  GameObject* amount = holder ? holder->find("txtScore") : nullptr;
  if (picture) picture->setLocalPosition({0, 1000, 0});
  for (GameObject* o : {coin, amount})
    if (o) {
      o->setLocalScale({0, 0, 0});
      o->setActive(false);
    }
  SetShown(holder, true);
  panel->setActive(true);
  // After the panel, so that the bar draws over its backdrop.
  if (MessageBox* box = MessageBox::Instance) box->SetTopBrAndElementView(true, false, false, true);
  SetShown(picture, true);
  if (picture) {
    // The picture lands at 0.9 s and its squash and stretch ends at 1.5 s, well before the resume
    // button starts to pop at 2.2 s.
    eng::tween::anchorPos(picture, {0, 0}, 0.5f).delay(0.4f).ease(eng::Ease::InExpo).onComplete([picture] {
      eng::SequenceRef seq = eng::tween::sequence(picture);
      seq.append(eng::tween::scale(picture, {1.7f, 1.3f, 1.5f}, 0.2f).ease(eng::Ease::OutBack));
      seq.append(eng::tween::scale(picture, {1.3f, 1.7f, 1.5f}, 0.2f).ease(eng::Ease::OutBack));
      seq.append(eng::tween::scale(picture, {1.5f, 1.5f, 1.5f}, 0.2f).ease(eng::Ease::OutBack));
    });
  }
  if (amount)
    if (auto* t = amount->get<eng::Text>()) t->text = "+" + std::to_string(coinRewardCount);
  Pop(amount, 0);
  FlipCoin(coin);
  if (CoinManager* wallet = coinManager ? coinManager : CoinManager::instance)
    wallet->AddCoins(coin ? coin->position() : Vec3{0, 0, 90}, 6, coinRewardCount, wallet->TargetGameSceneCoin,
                     nullptr, true);
  Pop(panel->find("btnResume"), 2.2f);
  ShowButtons(2.2f, false, true);
}
