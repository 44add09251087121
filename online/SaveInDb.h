#pragma once
// The backend client. Skeleton: the end-of-game e-mail panel the level controller reaches.
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"

class SaveInDb : public eng::Component {
 public:
  inline static SaveInDb* instance = nullptr;

  eng::GameObject* EmailPanel = nullptr;
  eng::GameObject* InsertInviteCode = nullptr;  // the invite-code panel of a first launch
  std::string LastVersion;       // the version a due report will send
  bool SaveLastVersion = false;  // a version report is due

  void onRegister() override { instance = this; }

  // Until the panel is built, opening it only leaves a line in the debug log.
  void ShowEmailPanel() { eng::logLine("db: e-mail panel shown"); }
};
