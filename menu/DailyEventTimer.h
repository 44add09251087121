#pragma once
// The daily-challenge clock. Skeleton: what the chapter map writes until the daily
// challenge is built.
#include "engine/Component.h"

class DailyEventTimer : public eng::Component {
 public:
  inline static DailyEventTimer* instance = nullptr;

  bool EndFasl = false;  // a chapter was just finished (copied by the menu)

  void onRegister() override { instance = this; }
};
