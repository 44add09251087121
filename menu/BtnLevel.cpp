/*
 * Keeps a level button's look in the active state of its child objects, pops the button in, and
 * slides the list panel that holds such buttons. MarahelAnim slides in when shown and asks
 * ScrollMenu for the buttons once it has arrived. Closing runs the other way: slide out, destroy
 * the buttons, hide the panel, then hand control back to the menu. Animations kill the previous
 * sequence first, so two of them do not pull at one target.
 */
#include "menu/BtnLevel.h"

#include "engine/Scene.h"
#include "menu/ScrollMenu.h"
#include "ads/AdiveryAds.h"
#include "ads/AdsManager.h"
#include "shell/DialogController.h"
#include "shell/SoundSet.h"

MarahelAnim* MarahelAnim::Instance = nullptr;

namespace {
bool Shows(const eng::GameObject* o) { return o && o->activeSelf(); }
void SetShown(eng::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

bool BtnLevel::Last() const { return Shows(last); }
// levelName and count are shared with Opened, so the later call decides them: Last(true) followed
// by Opened(false) hides both texts. Set the look that is on after those that are off.
void BtnLevel::Last(bool v) {
  SetShown(last, v);
  SetShown(levelName, v);
  SetShown(count, v);
}
bool BtnLevel::Opened() const { return Shows(opened); }
void BtnLevel::Opened(bool v) {
  SetShown(opened, v);
  SetShown(levelName, v);
  SetShown(count, v);
}
bool BtnLevel::Locked() const { return Shows(loked); }
void BtnLevel::Locked(bool v) { SetShown(loked, v); }

void BtnLevel::GoToLevel() {
  SoundSet::Click();
  if (AdsManager::instance) AdsManager::instance->HideStandardBanner();
  if (ScrollMenu::instance) ScrollMenu::instance->GoToLevel(Id);
}

void BtnLevel::Animate() {
  _targetSequence.kill();
  _targetSequence = eng::tween::sequence(target);
  if (target) target->setLocalScale({0, 0, 0});
  _targetSequence.append(eng::tween::scaleUniform(target, 1, duration).ease(eng::Ease::OutBack));
  _targetSequence.onComplete([this] {
    // Read when the pop-in ends, not when it starts, so the look may still be set after the button
    // is shown.
    if (Last()) AnimateLastLevel();
  });
}

void BtnLevel::AnimateLastLevel() {
  _targetSequence.kill();
  _targetSequence = eng::tween::sequence(target);
  _targetSequence.appendInterval(1);
  _targetSequence.append(eng::tween::scaleUniform(target, 0.8f, duration).delay(0.1f).ease(eng::Ease::OutBounce));
  _targetSequence.append(eng::tween::scaleUniform(target, 1, duration).delay(0.1f).ease(eng::Ease::OutBounce));
  // Endless, with the one-second wait inside the loop to space the pulses; it runs until onHidden
  // or a new Animate kills it.
  _targetSequence.loops(-1, eng::LoopType::Restart);
}

// ------------------------------------------------------------------ the list panel

void MarahelAnim::onShown() {
  if (!target) return;
  target->setAnchoredPosition({0, 0});
  _targetHeight = target->height();
  _sceneHeight = gameObject()->height();
  AnimateIn();
}

void MarahelAnim::AnimateIn() {
  _targetSequence.kill();
  _targetSequence = eng::tween::sequence(target);
  _targetSequence.appendCallback([this] { SetShown(target, true); });
  _targetSequence.appendInterval(0.2f);
  // Half of each height is added up: a panel of 1200 in a parent of 1800 slides from 0 to -(600 +
  // 900) = -1500.
  _targetSequence.append(
      eng::tween::anchorPosY(target, -(_targetHeight / 2 + _sceneHeight / 2), duration).ease(eng::Ease::OutBack));
  _targetSequence.onComplete([this] { SlidIn(); });
}

void MarahelAnim::SlidIn() {
  if (ScrollMenu::instance) ScrollMenu::instance->EdameyeCreateFaslLevelBtns(faslName);
}

void MarahelAnim::AnimateOut() {
  SoundSet::Click();
  if (DialogController::instance && target) DialogController::instance->RemoveLastWindowFromList(target->parent());
  _targetSequence.kill();
  _targetSequence = eng::tween::sequence(target);
  _targetSequence.appendCallback([this] { SetShown(target, true); });
  _targetSequence.appendInterval(0.2f);
  // Back to 0, the position from which onShown starts the slide in.
  _targetSequence.append(eng::tween::anchorPosY(target, 0, duration).ease(eng::Ease::InBack));
  _targetSequence.onComplete([this] { SlidOut(); });
}

void MarahelAnim::SlidOut() {
  if (items)
    for (int i = 0; i < items->childCount(); ++i) items->child(i)->destroy();
  SetShown(target, false);
  SetShown(gameObject(), false);
  ExitMarahel();
}

void MarahelAnim::ExitMarahel() {
  ScrollMenu* menu = ScrollMenu::instance;
  if (!menu) return;
  menu->ExitMarahelPanel();
  for (eng::GameObject* slot : menu->bttn)
    if (slot)
      if (auto* b = slot->get<eng::Button>()) b->interactable = true;
  if (AdiveryAds* adivery = AdiveryAds::instance) {
    SetShown(adivery->AdiveryBtnClickedGame, false);
    adivery->AdiveryNativeBannerResave = false;
  }
  if (AdsManager::instance) SetShown(AdsManager::instance->BanerBtn, false);
}
