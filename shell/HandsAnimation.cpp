/*
 * Puts the icon on the start object and runs an endless yoyo tween to the end object; with either
 * end unset, nothing moves.
 */
#include "shell/HandsAnimation.h"

#include "engine/Object.h"

void HandsAnimation::onShown() {
  btnSequence.kill();
  eng::GameObject* icon = Icon ? Icon : gameObject();
  if (!StartPos || !EndPos) return;
  gameObject()->setPosition(StartPos->position());
  icon->setLocalScale({1, 1, 1});
  icon->setPosition(StartPos->position());
  btnSequence = eng::tween::move(icon, EndPos->position(), duration).ease(ease).loops(-1, eng::LoopType::Yoyo);
}

void HandsAnimation::onHidden() { btnSequence.kill(); }
