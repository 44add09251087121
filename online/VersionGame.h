#pragma once
// The version check: is the version the server announces newer than this build, and is a
// version report due because this build's version changed since the last one reached the
// backend.
#include <string>
#include <string_view>

#include "engine/Component.h"

class VersionGame : public eng::Component {
 public:
  inline static VersionGame* instance = nullptr;

  void onRegister() override {
    if (!instance) instance = this;
  }

  void CheckVersion();

  // A version as the number its text makes without its dots ("1.10.0" is 1100); characters
  // that are not digits are left out, and a text without digits reads as 0.
  static long long Dotless(std::string_view version);
};
