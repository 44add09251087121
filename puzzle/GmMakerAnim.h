#pragma once
// The shake of a row whose word is entered again.
#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Tween.h"

class GmMakerAnim : public eng::Component {
 public:
  eng::GameObject* target = nullptr;  // the object shaken (its local x rests at 0)
  float duration = 0.05f;
  eng::Ease easeToLeftOrRight = eng::Ease::OutBack;
  eng::Ease easeToCenter = eng::Ease::InSine;
  bool startAnim = false;  // shake on the next frame

  void update() override;
  void onHidden() override;

 private:
  eng::SequenceRef shake_;
};
