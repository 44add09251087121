#pragma once
// The pop-in of a revealed letter cell, each time it is shown.
#include "engine/Component.h"
#include "engine/Tween.h"

class GmShowAnim : public eng::Component {
 public:
  eng::GameObject* targetImage = nullptr;
  eng::GameObject* targetText = nullptr;
  float durationImage = 0.6f;
  float durationText = 0.6f;

  void onShown() override;
  void onHidden() override;

 private:
  eng::TweenRef image_, text_;
};
