/*
 * Passes a chapter button's press to ScrollMenu, and plays a chapter's unlocking as a chain of
 * stages. AnimateOpen pulses the lock, LockBroken swaps it for the breaking effect, and EndAnim
 * makes the button on the same object pressable. Each stage starts the next one.
 */
#include "menu/BtnFasl.h"

#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "shell/DialogController.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"
#include "shell/Utility.h"

void BtnFasl::GetFaslLevelList() {
  SoundSet::Click();
  if (ScrollMenu::instance) ScrollMenu::instance->GoToFaslLevelList(Id);
}

void BtnFaslOpenAnim::AnimateOpen() {
  _targetSequence.kill();
  _targetSequence = eng::tween::sequence(target);
  if (target) {
    target->setLocalScale({1, 1, 1});
    target->setActive(true);
  }
  if (effect) effect->setActive(false);
  _targetSequence.append(eng::tween::scaleUniform(target, 1.1f, duration).ease(eng::Ease::InOutSine));
  // The loop count has to be finite, because LockBroken runs from the sequence's completion.
  _targetSequence.loops(16, eng::LoopType::Yoyo);
  _targetSequence.onComplete([this] { LockBroken(); });
}

void BtnFaslOpenAnim::LockBroken() {
  SoundSet::Play(&SoundSet::BreakLockFasl);
  if (target) target->setActive(false);
  if (effect) effect->setActive(true);
  if (eng::GameObject* wave = gameObject()->find("MovjEffect")) wave->setActive(true);
  Utility::Invoke(this, [this] { EndAnim(); }, 3);
}

void BtnFaslOpenAnim::EndAnim() {
  if (effect) effect->setActive(false);
  _targetSequence.kill();
  if (auto* b = gameObject()->get<eng::Button>()) b->interactable = true;
  // From chapter 3 on, and while neither flag is stored, the unlocking ends by showing this frame;
  // for chapter 2 the button just becomes pressable.
  if (fasl >= 3 && !Prefs::get(keys::SabtNazar) && !Prefs::get(keys::SabtNazarPm)) {
    ScrollMenu* menu = ScrollMenu::instance;
    eng::GameObject* frame = menu && menu->SabtNazarPmPanel ? menu->SabtNazarPmPanel->find("BackSabteNazarEndFasl")
                                                            : nullptr;
    if (frame && PanelShowAndHideAnimation::instance)
      PanelShowAndHideAnimation::instance->ShowPanel(frame, 0.6f, 0, eng::Ease::OutBack);
  }
}
