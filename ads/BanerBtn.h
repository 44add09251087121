#pragma once
// The looping animation of the native-advert button: its two icons pop in and out in turn
// for as long as the button shows.
#include "engine/Component.h"
#include "engine/Tween.h"

class BanerBtn : public eng::Component {
 public:
  eng::GameObject* Icon = nullptr;
  eng::GameObject* Icon1 = nullptr;
  eng::SequenceRef btnSequence;
  float duration = 0.6f;
  float delay = 2;

  void onShown() override;
  void onHidden() override { btnSequence.kill(); }
};
