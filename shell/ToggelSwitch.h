#pragma once
// The sliding on/off switch of the sound options. It only shows a state: a press on it does
// nothing by itself, the options' handlers flip it.
#include <string>

#include "engine/Component.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"

class ToggelSwitch : public eng::Component {
 public:
  bool _isOn = false;
  eng::GameObject* toggelHandle = nullptr;  // the handle's rectangle, with its image
  eng::Image* toggleBackground = nullptr;
  std::string onBackSprite, offBackSprite, onHandleSprite, offHandleSprite;
  float offX = 0, onX = 0;  // the handle's anchored x when off and when on
  float tweenTime = 0.25f;

  bool isOn() const { return _isOn; }

  void onRegister() override { measure(); }

  // Slides the handle to the other side when value differs from the state; the sprites
  // change when the slide ends.
  void Toggle(bool value);

 private:
  void measure();
  bool measured_ = false;
  eng::TweenRef slide_;
};
