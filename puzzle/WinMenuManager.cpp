#include "puzzle/WinMenuManager.h"

#include "engine/Widgets.h"
#include "puzzle/GameManager.h"
#include "shell/DialogController.h"
#include "shell/PanelShowAndHideAnimation.h"

void WinMenuManager::ShowWinPanel() {
  GameManager* gm = GameManager::instance;
  if (!winPanel || !gm) return;
  eng::GameObject* window = winPanel->parent();
  if (DialogController::instance) DialogController::instance->AddWindowToList(window, true);
  if (window) window->setActive(true);
  gm->EndLevel(gm->LevelName);
  if (PanelShowAndHideAnimation::instance)
    PanelShowAndHideAnimation::instance->ShowPanel(winPanel, 0.4f, 0.4f);
  else
    winPanel->setActive(true);
  if (SliderWinPanel) SliderWinPanel->gameObject()->setActive(true);
  if (btnNexeLevel) btnNexeLevel->gameObject()->setActive(true);
  if (btnGoToMain) btnGoToMain->gameObject()->setActive(true);
  gm->ShowEndGamePm();
}
