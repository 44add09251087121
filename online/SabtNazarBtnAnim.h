#pragma once
// The rate-the-game button's pulse: twice up to maxScale and back, again and again, while
// the button shows. Each showing starts afresh from scale 1.
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

class SabtNazarBtnAnim : public eng::Component {
 public:
  eng::GameObject* target = nullptr;  // null: this object
  eng::SequenceRef anim;
  float duration = 0.6f;
  float delay = 1.0f;
  eng::Vec3 maxScale{1, 1, 1};
  eng::Ease ease = eng::Ease::OutQuad;   // growing
  eng::Ease ease1 = eng::Ease::OutQuad;  // shrinking

  void onShown() override;
  void onHidden() override;

 private:
  eng::Routine Pulse();
  eng::RoutineHandle start_;
};
