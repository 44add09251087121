#pragma once
// The level controller. Only what other screens call so far; the puzzle code fills it in.
#include <string>
#include <vector>

#include "engine/Component.h"

class GameManager : public eng::Component {
 public:
  static GameManager* instance;

  int LevelName = 0;
  int LastLevelName = 1;
  bool StartGameRozane = false;
  int LevelRozaneName = 1;
  std::vector<std::string> AllAnswer;

  void onRegister() override { instance = this; }

  void PanelHelpHide() {}
  void GoToMain() {}
  void CreateMsgBox(const std::string&) {}
};
