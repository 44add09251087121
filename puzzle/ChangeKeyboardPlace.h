#pragma once
// The wheel's keys by slot: shuffling them, sending them to their slots, the level-1 fly-in
// and dropping keys that no longer take input.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class ChangeKeyboardPlace : public eng::Component {
 public:
  static ChangeKeyboardPlace* instance;

  // KeyboardKeys[i] sits at, or is moving to, slot i and carries letter i of the wheel word.
  std::vector<eng::Ref<eng::GameObject>> KeyboardKeys;
  std::vector<eng::Vec3> KeyboardKeyLocalPositions;  // the slots in the wheel panel's space
  bool changeStart = false;  // the level-1 fly-in is running
  float fraction = 0;

  void onRegister() override { instance = this; }
  void update() override;

  // The shuffle (true: every key goes to the centre, then to its new slot); false sends
  // freshly made keys from the centre straight to their slots.
  void ChangeKeyboardPlaced(bool toCentaerAndAfterToPlace);
  static void Shuffle_ArrayGameobject(std::vector<eng::Ref<eng::GameObject>>& Gm);
  // TextPreview.word from the keys' letters, in key order.
  void GetKeyboardsWord();
  // Keeps only the keys whose button takes input, with their slots.
  void CheckKeyboardsEnable();
  // Arms the fly-in of level 1's keys.
  void StartChange();
};
