#pragma once
// The in-level guide overlay. Skeleton: what the level controller and the wheel reach until
// the guides are built.
#include "engine/Component.h"

class RbtnsHmCk : public eng::Component {
 public:
  inline static RbtnsHmCk* instance = nullptr;

  eng::GameObject* RHelpPanel = nullptr;  // the overlay
  eng::GameObject* MainHelpBtn = nullptr;  // the game screen's real hint-menu button
  bool RHelpShow = false;                 // the overlay is showing
  bool FindKalame = false;                // the first extra word ever has landed
  int LevelName = 0;

  void onRegister() override { instance = this; }

  // The guide decision of a level start.
  void Start1() {}
  // Closes the overlay.
  void BackToGame() {}
  // The hint guide's step after the free letter-count hint.
  void ShowHelp3() {}
};
