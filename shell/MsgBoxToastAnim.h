#pragma once
// The toast's own animation: pops in, stays, pops out, then the toast destroys itself.
// Switched off or destroyed early, the animation stops where it stands.
#include "engine/Component.h"
#include "engine/Tween.h"

class MsgBoxToastAnim : public eng::Component {
 public:
  eng::GameObject* target = nullptr;  // the object that is scaled; the toast itself when unset
  eng::SequenceRef sequence;
  float duration = 0.6f;
  float delay = 2.f;

  void onShown() override;
  void onHidden() override { sequence.kill(); }
  void onDestroyed() override { sequence.kill(); }
};
