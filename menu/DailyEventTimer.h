#pragma once
// The daily-challenge clock. Skeleton: what the chapter map writes until the daily
// challenge is built.
#include <string>

#include "engine/Component.h"

class DailyEventTimer : public eng::Component {
 public:
  inline static DailyEventTimer* instance = nullptr;

  bool EndFasl = false;  // a chapter was just finished (copied by the menu)
  std::string DateInternet, DateInternetGardone;  // the server's date, from its reply
  int NumberOfDay = 0;                            // today's day of the month

  void onRegister() override { instance = this; }
  // Asks for the server time when the network is reachable.
  void onFirstFrame() override;
};
