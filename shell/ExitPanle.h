#pragma once
// Handlers of the buttons that close a panel: each closes targetPanle with the standard
// animation and then, depending on the button, leaves the level, puts the native advert
// away or quits the app.
#include <functional>

#include "engine/Component.h"

class PanelShowAndHideAnimation;

class ExitPanle : public eng::Component {
 public:
  PanelShowAndHideAnimation* panelShowAndHideAnimation = nullptr;  // found on the first frame
  eng::GameObject* targetPanle = nullptr;                          // the frame to close

  // Quits the app; the app sets it (a test may record instead). Unset: a log line only.
  static std::function<void()> quitApp;

  void onFirstFrame() override;

  void ExitTargetPanel();
  void ExitLevel();
  void ExitBanerPanel();
  void ExitGame();

 private:
  // Removes targetPanle from the window list and closes it; then runs after.
  void closeTarget(std::function<void()> after);
};
