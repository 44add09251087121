#pragma once
// A level button of a chapter's list, and the sliding of the list panel.
#include "engine/Component.h"
#include "engine/Tween.h"

class BtnLevel : public eng::Component {
 public:
  int Id = 0;                         // the level number
  eng::GameObject* target = nullptr;  // the part that pops in and pulses
  eng::SequenceRef _targetSequence;
  float duration = 0.6f;
  eng::GameObject* loked = nullptr;   // locked look
  eng::GameObject* opened = nullptr;  // solved look
  eng::GameObject* last = nullptr;    // newest look
  eng::GameObject* levelName = nullptr;
  eng::GameObject* count = nullptr;

  bool Last() const;
  void Last(bool v);
  bool Opened() const;
  void Opened(bool v);
  bool Locked() const;
  void Locked(bool v);

  void onShown() override { Animate(); }
  void onHidden() override { _targetSequence.kill(); }

  void GoToLevel();
  void Animate();
  void AnimateLastLevel();
};

class MarahelAnim : public eng::Component {
 public:
  static MarahelAnim* Instance;

  eng::GameObject* target = nullptr;  // the sliding panel
  eng::SequenceRef _targetSequence;
  float duration = 0.6f;
  eng::GameObject* items = nullptr;  // holds the level buttons
  int faslName = 0;                  // the chapter shown
  float _targetHeight = 0, _sceneHeight = 0;

  void onRegister() override { Instance = this; }
  void onShown() override;
  void onHidden() override { _targetSequence.kill(); }

  void AnimateIn();
  // Also the list's close button.
  void AnimateOut();
  void ExitMarahel();

 private:
  void SlidIn();
  void SlidOut();
};
