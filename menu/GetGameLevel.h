#pragma once
// The daily calendar. Skeleton: what the server's reply hands it until the daily challenge
// is built.
#include <string>
#include <vector>

#include "engine/Component.h"

class GetGameLevel : public eng::Component {
 public:
  std::vector<std::string> Date;  // the server date: year, month, day
  std::string NameDayOfWeek;
  bool Kabiseh = false;
};
