#pragma once
// The win panel of levels. Skeleton until the menu's win panel is built: it stores the
// progress and offers the next level and the way back to the menu.
#include "engine/Component.h"

namespace eng {
class Button;
class Slider;
}  // namespace eng

class WinMenuManager : public eng::Component {
 public:
  eng::GameObject* winPanel = nullptr;       // the panel; its parent is the window
  eng::Slider* SliderWinPanel = nullptr;     // the chapter's progress, child "Tedad"
  eng::Button* btnNexeLevel = nullptr;
  eng::Button* btnGoToMain = nullptr;
  int SumStar = 0;

  void ShowWinPanel();
  void ShowWinPanelDaily() {}
};
