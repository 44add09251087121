#pragma once
// A chapter button of the map, and the breaking of its lock once the chapter unlocks.
#include "engine/Component.h"
#include "engine/Tween.h"

class BtnFasl : public eng::Component {
 public:
  int Id = 0;  // 0-based index of the chapter shown (chapter Id + 1)

  // The button's click: opens the chapter's level list.
  void GetFaslLevelList();
};

class BtnFaslOpenAnim : public eng::Component {
 public:
  eng::GameObject* target = nullptr;  // the lock image that swells
  eng::GameObject* effect = nullptr;  // the breaking effect
  eng::SequenceRef _targetSequence;
  float duration = 0.09f;
  int fasl = 0;  // the chapter just unlocked

  void AnimateOpen();
  void EndAnim();

 private:
  void LockBroken();
};
