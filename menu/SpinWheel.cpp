/*
 * Draws a prize, stores it and then plays a turn that ends on it. StartCharkhesh picks the segment
 * and passes the angle to SpinTheWheel, which books the spin and the coins; update then moves the
 * wheel until endSpin sends the coins flying and starts the countdown to followUp, which offers an
 * advert spin or closes the panel. Whether a spin is owed is read from the stored preferences, so
 * the map button and the wheel agree. paid_ carries the amount from booking to flight and is
 * cleared by endSpin or by an early exit.
 */
#include "menu/SpinWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "ads/TapsellStart.h"
#include "menu/DailyEventTimer.h"
#include "menu/RbtnsHGG.h"
#include "shell/CoinManager.h"
#include "shell/DialogController.h"
#include "shell/MessageBox.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"

using eng::Vec3;

// Integer division: 8 segments give 45 degrees, 7 give 51 with the remainder dropped.
int SpinWheel::AnglePerItem(int segments) { return 360 / (segments > 0 ? segments : 1); }

// std::fmod keeps the sign, so -90 stays -90 and needs the added turn to become 270.
float SpinWheel::Normalised(float degrees) {
  float a = std::fmod(degrees, 360.f);
  if (a < 0) a += 360.f;
  // A tiny negative angle plus 360 can round to exactly 360 in a float; it is folded to 0 to keep
  // the upper bound excluded.
  return a >= 360.f ? 0.f : a;
}

bool SpinWheel::SpinAvailable() const { return !spinning && SpinOwed(); }

bool SpinWheel::SpinOwed() { return FreeSpinOwed() || AdvertSpinsOwed() > 0; }

bool SpinWheel::FreeSpinOwed() {
  return !Prefs::get(keys::DateInternetGardone).empty() && !Prefs::get(keys::GardoneShow);
}

int SpinWheel::AdvertSpinsOwed() {
  return std::clamp(Prefs::get(keys::GardoneTablighCharkhesh), 0, kMaxAdvertSpins);
}

// Counts up from the clamped value, so a stored -3 becomes 1 and a full count stays at the
// maximum.
void SpinWheel::EarnAdvertSpin() {
  Prefs::Transaction tx;
  Prefs::set(keys::GardoneTablighCharkhesh, std::min(AdvertSpinsOwed() + 1, kMaxAdvertSpins));
}

void SpinWheel::StartCharkhesh() {
  Prefs::Transaction tx;  // the guide's flag with the spin it starts
  // The guide's copy of this button ends the guide, whatever the spin does then.
  if (RbtnsHGG* guide = RbtnsHGG::instance; guide && guide->RHelpShow) {
    guide->BackToGame();
    Prefs::set(keys::ShowedRG, true);
  }
  // Checked before the button is disabled, so a refused press leaves the button as it was.
  if (spinning || prize.empty()) return;
  const bool free = FreeSpinOwed();
  if (!free && AdvertSpinsOwed() <= 0) return;
  if (BtnShowGardone) BtnShowGardone->interactable = false;
  randomTime = eng::Random::range(1, 4);
  itemNumber = eng::Random::range(0, int(prize.size()));
  anglePerItem = AnglePerItem(int(prize.size()));
  // One draw sets both the duration and the whole turns: with randomTime 2, itemNumber 3 and eight
  // segments, the wheel runs 10 seconds to 720 + 135 = 855 degrees.
  SpinTheWheel(5.f * float(randomTime), 360.f * float(randomTime) + float(anglePerItem * itemNumber));
}

void SpinWheel::SpinTheWheel(float time, float maxAngle) {
  // Read before the transaction changes the flag it depends on. The free spin is used up first;
  // the advert count drops only when no free spin is owed.
  const bool free = FreeSpinOwed();
  paid_ = itemNumber >= 0 && itemNumber < int(prize.size()) ? prize[itemNumber] : 0;
  {
    // The spin is used and its prize paid before the wheel turns.
    Prefs::Transaction tx;
    if (free)
      Prefs::set(keys::GardoneShow, true);
    else
      Prefs::set(keys::GardoneTablighCharkhesh, std::max(AdvertSpinsOwed() - 1, 0));
    // The credited amount is also put on hold; endSpin's AddCoins with credited set, or
    // ShowAllCredited on an early exit, is the counterpart.
    if (CoinManager* wallet = CoinManager::instance; wallet && paid_ > 0) {
      wallet->Credit(paid_);
      wallet->HoldForFlight(paid_);
    }
  }
  spinning = true;
  timer_ = 0;
  time_ = time;
  maxAngle_ = maxAngle;
  // The target is an absolute angle, so the start is reduced to one turn: a wheel resting at 855
  // starts from 135 and reaches a target of 405 by turning 270 forwards, where 855 would send it
  // backwards.
  startAngle_ = Spin ? Normalised(Spin->localEulerAngles().z) : 0;
  curve_ = animationCurves.empty() ? std::function<float(float)>([](float t) { return t; })
                                   : animationCurves[eng::Random::range(0, int(animationCurves.size()))];
}

void SpinWheel::update() {
  const float dt = scene() ? scene()->deltaTime() : 0.f;
  if (spinning) {
    // The curve only sees fractions below 1, so the last frame drawn here may fall short of the
    // target; endSpin sets the exact angle. A duration of zero ends the spin on the first update.
    if (timer_ < time_) {
      const float f = time_ > 0 ? curve_(timer_ / time_) : 1.f;
      if (Spin) Spin->setLocalEulerAngles({0, 0, startAngle_ + (maxAngle_ - startAngle_) * f});
      timer_ += dt;
    } else {
      endSpin();
    }
  }
  // Separate from the spinning branch because endSpin starts this countdown; the frame that ends
  // the turn already counts towards it.
  if (followUpIn_ >= 0) {
    followUpIn_ -= dt;
    if (followUpIn_ < 0) followUp();
  }
}

void SpinWheel::endSpin() {
  if (Spin) Spin->setLocalEulerAngles({0, 0, maxAngle_});
  spinning = false;
  if (CoinManager* wallet = CoinManager::instance; wallet && paid_ > 0) {
    const Vec3 from = CollectedCoinPos ? CollectedCoinPos->position() : Vec3{0, 0, 90};
    wallet->AddCoins(from, 6, paid_, wallet->TargetMenuSceneCoin, nullptr, /*credited=*/true);
  }
  paid_ = 0;
  followUpIn_ = 2.2f;
}

void SpinWheel::followUp() {
  followUpIn_ = -1;
  ShowPanelTabligh = Prefs::get(keys::ShowPanelTabligh);
  // The flag is tested before it is stored below, so the offer appears once and later follow-ups
  // close the panel for as long as the flag stays set.
  if (Prefs::get(keys::ShowTablighPanelGardone) || !ShowPanelTabligh) {
    close();
  } else {
    SoundSet::Play(&SoundSet::TablighShow);
    if (TablighShow) {
      TablighShow->setActive(true);
      if (eng::GameObject* back = TablighShow->find("Back"))
        if (PanelShowAndHideAnimation::instance)
          PanelShowAndHideAnimation::instance->ShowPanel(back, 0.6f, 0, eng::Ease::OutBack);
    }
  }
  Prefs::Transaction tx;
  Prefs::set(keys::ShowTablighPanelGardone, true);
  Prefs::set(keys::GardoneShow, true);
}

void SpinWheel::AdvertSpinGranted() {
  if (TablighShow) TablighShow->setActive(false);
  if (BtnShowGardone) BtnShowGardone->interactable = true;
}

void SpinWheel::ShowGardone() {
  if (!Gardone) return;
  if (DialogController::instance) DialogController::instance->AddWindowToList(Gardone, false);
  Gardone->setActive(true);
}

void BtnGardone::update() {
  // Asks for an owed spin, not an available one: during a free spin the flag is already stored, so
  // the button stays only if advert spins are waiting.
  if (button) button->setActive(SpinWheel::SpinOwed());
}

void BtnGardone::Open() {
  SoundSet::Click();
  SpinWheel* wheel = scene() ? scene()->findComponent<SpinWheel>(true) : nullptr;
  if (!wheel) return;
  // Opened before the day's own opening came: this is the run's opening, and the wheel's
  // video is asked for so that the offer can follow the free spin.
  if (DailyEventTimer* gate = DailyEventTimer::instance; gate && !gate->StartedPanelGardone) {
    gate->StartedPanelGardone = true;
    if (TapsellStart* t = TapsellStart::instance; t && !Prefs::get(keys::GardoneShow)) t->RequestVideo(t->GardoneZoneId);
  }
  wheel->ShowGardone();
}

void SpinWheel::close() {
  if (DialogController::instance) DialogController::instance->RemoveLastWindowFromList(Gardone);
  if (Gardone) Gardone->setActive(false);
}

void SpinWheel::ExitGardone() {
  SoundSet::Click();
  if (spinning) {
    // Closed mid-turn: the prize is stored already; the wheel stops where it was going.
    if (Spin) Spin->setLocalEulerAngles({0, 0, maxAngle_});
    // With spinning off, update never reaches endSpin, so no coins fly; the held amount has to be
    // shown here instead.
    spinning = false;
    paid_ = 0;
    if (CoinManager::instance) CoinManager::instance->ShowAllCredited();
    Prefs::set(keys::ShowTablighPanelGardone, true);
  }
  // Cancels a follow-up still counting down, which could otherwise bring up the offer after the
  // panel has closed.
  followUpIn_ = -1;
  if (TablighShow) TablighShow->setActive(false);
  close();
}
