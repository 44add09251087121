#pragma once
// Stands in for the main menu until the menu is built: opens the game screen on the
// frontier level ("LastLevelName") once the scene runs, and again whenever the game screen
// has been left. Does nothing once a real menu (one with a title page) is in the scene.
#include "engine/Component.h"

class FrontierStart : public eng::Component {
 public:
  eng::GameObject* gameScene = nullptr;
  eng::GameObject* line = nullptr;  // the wheel's drawn line, for the menu's reference

  void update() override;

  // The level it opens: the stored frontier, within the table.
  static int FrontierLevel();
};

void addFrontierStart(eng::GameObject* on, eng::GameObject* gameScene, eng::GameObject* line);
