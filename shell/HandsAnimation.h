#pragma once
// A pointing hand that glides back and forth between two objects while it shows. Callers set
// StartPos and EndPos before showing it; hiding and showing it again restarts the glide with
// the ends as they are then.
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Tween.h"

class HandsAnimation : public eng::Component {
 public:
  eng::GameObject* Icon = nullptr;      // the image that moves (the hand's own object when null)
  eng::GameObject* StartPos = nullptr;  // one end of the glide
  eng::GameObject* EndPos = nullptr;    // the other end
  eng::Ease ease = eng::Ease::InOutSine;
  float duration = 0.6f;
  eng::TweenRef btnSequence;

  void onShown() override;
  void onHidden() override;
};
