#pragma once
// The menu's guide overlay. Skeleton: what the title page's start button arms until the
// menu guides are built.
#include "engine/Component.h"

class RbtnsHGG : public eng::Component {
 public:
  inline static RbtnsHGG* instance = nullptr;

  bool ShowGhPanel = false;  // the chapter-information guide is armed

  void onRegister() override { instance = this; }
};
