#pragma once
// The main menu. Filled in with the chapter map; for now what other screens reach.
#include "engine/Component.h"

class ScrollMenu : public eng::Component {
 public:
  static ScrollMenu* instance;

  eng::GameObject* GameScene = nullptr;  // the game screen: showing while a level is played
  eng::GameObject* MainPage = nullptr;   // the title page

  void onRegister() override { instance = this; }

  // Re-runs the menu after leaving the game screen.
  void Start1() {}
  void ShowGameRozanePanel() {}

  // True while the game screen shows (false when there is no menu at all).
  static bool InGame() { return instance && instance->GameScene && instance->GameScene->showing(); }
};
