/*
 * Opens and closes the list of extra words for the level being played. Opening ends a guide that
 * is still up, refills the list from the store and registers the frame with the dialog list before
 * it is shown; closing takes it off that list and sends it back to the button. Both fall back to a
 * plain switch when there is no animation instance.
 */
#include "puzzle/KalamatEzafePanel.h"

#include "engine/Widgets.h"
#include "puzzle/GameManager.h"
#include "puzzle/RbtnsHmCk.h"
#include "shell/DialogController.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"

namespace {
eng::Vec3 cornerOf(eng::GameObject* button, eng::GameObject* panel) {
  // Without a button the panel grows from and shrinks to its own place.
  if (button) return button->position();
  return panel ? panel->position() : eng::Vec3{};
}

// Without the panel animations the panel and its parent just switch.
void shown(eng::GameObject* panel, bool on) {
  if (!panel) return;
  panel->setActive(on);
  if (eng::GameObject* parent = panel->parent()) parent->setActive(on);
}
}  // namespace

void KalamatEzafePanel::ShowKalamatPanelInLevel() {
  SoundSet::Click();
  if (RbtnsHmCk* guide = RbtnsHmCk::instance; guide && guide->RHelpShow) {
    guide->BackToGame();
    Prefs::set(keys::ShowedRK, true);
  }
  DialogController* dialogs = DialogController::instance;
  // LineDrawer::update returns while this is set, so no word is drawn under the panel.
  if (dialogs) dialogs->windowShow = true;
  GameManager* gm = GameManager::instance;
  // Read again at each opening, so words saved by NewKalameEzafe since the last one are listed.
  if (txtKalamateInLevel && gm) txtKalamateInLevel->text = Prefs::get(keys::KalamatInLevel, gm->LevelName);
  if (dialogs) dialogs->AddWindowToList(KalamatEzafehPanle, true);
  // Over everything the game screen holds, whatever was built after it.
  if (KalamatEzafehPanle && KalamatEzafehPanle->parent()) KalamatEzafehPanle->parent()->setAsLastSibling();
  if (PanelShowAndHideAnimation* anim = PanelShowAndHideAnimation::instance)
    anim->ShowPanelFromCorner(KalamatEzafehPanle, cornerOf(BtnKalamateEzafe, KalamatEzafehPanle), 0.6f, 0,
                              eng::Ease::OutBack);
  else
    shown(KalamatEzafehPanle, true);
  if (gm) gm->PanelHelpHide();
}

void KalamatEzafePanel::ExitKalamatEzafe() {
  SoundSet::Click();
  if (DialogController::instance) DialogController::instance->RemoveLastWindowFromList(KalamatEzafehPanle);
  if (PanelShowAndHideAnimation* anim = PanelShowAndHideAnimation::instance)
    anim->ClosePanelToCorner(KalamatEzafehPanle, cornerOf(BtnKalamateEzafe, KalamatEzafehPanle), true, 0.6f, 0,
                             eng::Ease::InBack);
  else
    shown(KalamatEzafehPanle, false);
}
