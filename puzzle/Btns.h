#pragma once
// One wheel key: its moves between the centre and its slot, and the rule after a won daily
// sub-level.
#include <functional>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"

class Btns : public eng::Component {
 public:
  static constexpr float kMoveDuration = 0.4f;

  void update() override;

  void StartMove(bool toCentaerAndAfterToPlace);
  void DoMoveToCenter(eng::GameObject* target, float duration, float delay, eng::Ease ease,
                      std::function<void()> onComplet);
  void DoMoveToKeyPlace(eng::GameObject* target, int indexPlace, float duration, float delay, eng::Ease ease,
                        std::function<void()> onComplet);

 private:
  int indexInKeys() const;  // this key's index in ChangeKeyboardPlace.KeyboardKeys, -1 if none
  eng::Vec3 dealtSlot_;     // the slot the running shuffle dealt it, in world space
};
