#pragma once
// The encouragement badge. Skeleton: what the streak of new answers reaches.
#include "engine/Component.h"

class Tashvigh : public eng::Component {
 public:
  inline static Tashvigh* Instance = nullptr;

  eng::GameObject* tashvighImg = nullptr;

  void onRegister() override { Instance = this; }

  void ShowTashvigh(int) {}
};
