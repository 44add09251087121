// The level controller's side of the guides: the first-run guide's three pages, and the
// steps of the hint guide that run on the controller.
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "puzzle/GameManager.h"
#include "puzzle/RbtnsHmCk.h"
#include "shell/DialogController.h"
#include "shell/Keys.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"
#include "shell/Utility.h"

namespace {

// Looked up by name on each call. The result is null both when Rahnama is unset and when the child
// is not found, so callers test this one pointer.
eng::GameObject* backRahnama(const GameManager& gm) { return gm.Rahnama ? gm.Rahnama->find("BackRahnama") : nullptr; }

// Takes a page number from 1 to 3 and compares it with i + 1: page 2 turns index 1 on and indexes
// 0 and 2 off. One call therefore swaps pages without knowing which was open.
void showPage(GameManager& gm, int page) {
  SoundSet::Click();
  eng::GameObject* pages[3] = {gm.RahnamaS1, gm.RahnamaS2, gm.RahnamaS3};
  for (int i = 0; i < 3; ++i)
    if (pages[i]) pages[i]->setActive(i + 1 == page);
}

}  // namespace

void GameManager::ShowRahnama() {
  // The pages are hidden first, so the panel opens empty and the delayed call at the end brings in
  // the first one.
  for (eng::GameObject* page : {RahnamaS1, RahnamaS2, RahnamaS3})
    if (page) page->setActive(false);
  DialogController* dialogs = DialogController::instance;
  if (SoundSet* sound = SoundSet::instance) {
    eng::GameObject* frame = sound->PanelOption;
    if (!frame && sound->OptionPanelG) frame = sound->OptionPanelG->find("BackSettingMenu");
    // The settings frame leaves the dialog list before its panel is hidden; otherwise the list
    // would still hold a window that is no longer on screen.
    if (dialogs && dialogs->IsOpen(frame)) dialogs->RemoveLastWindowFromList(frame);
    if (sound->OptionPanelG) sound->OptionPanelG->setActive(false);
  }
  eng::GameObject* back = backRahnama(*this);
  if (!back) return;
  if (dialogs) dialogs->AddWindowToList(back, false);
  // In front of whatever the game screen shows.
  if (Rahnama) Rahnama->setAsLastSibling();
  if (PanelShowAndHideAnimation* anim = PanelShowAndHideAnimation::instance) {
    anim->ShowPanel(back, 0.6f, 0, eng::Ease::OutBack);
  } else {
    // Rahnama needs no test here: back was found under it, so it can't be null at this point.
    Rahnama->setActive(true);
    back->setActive(true);
  }
  Utility::Invoke(this, [this] { ShowRahnamaSafheye1(); }, 0.4f);
}

void GameManager::ShowRahnamaSafheye1() {
  // Set again when page 2 leads back to page 1, which changes nothing as the flag is already true
  // by then.
  if (DialogController::instance) DialogController::instance->windowShow = true;
  showPage(*this, 1);
}

void GameManager::ShowRahnamaSafheye2() { showPage(*this, 2); }

void GameManager::ShowRahnamaSafheye3() { showPage(*this, 3); }

void GameManager::ExitRahnama() {
  SoundSet::Click();
  // Stored before the null check below, so leaving the guide is remembered even if its panel can't
  // be found.
  Prefs::set(keys::FirstStart, false);
  eng::GameObject* back = backRahnama(*this);
  if (DialogController* dialogs = DialogController::instance) {
    dialogs->RemoveLastWindowFromList(back);
    // A guide overlay that opened behind the pages still holds word input.
    RbtnsHmCk* guide = RbtnsHmCk::instance;
    dialogs->windowShow = guide && guide->RHelpShow;
  }
  if (!back) return;
  if (PanelShowAndHideAnimation* anim = PanelShowAndHideAnimation::instance)
    anim->ClosePanel(back, true, 0.6f, 0, eng::Ease::InBack);
  else if (Rahnama)
    Rahnama->setActive(false);
}

// The hint guide's first tap, on the hint-menu copy's main button.
void GameManager::PanelHelpShow() {
  RbtnsHmCk* guide = RbtnsHmCk::instance;
  if (!guide || !guide->RHelpPanel || !guide->RHelpPanel->showing()) return;
  guide->UnvisibleAll();
  if (guide->MainHelpBtn) guide->MainHelpBtn->setActive(false);
  if (eng::GameObject* main = guide->HelpBtn ? guide->HelpBtn->find("MainButton") : nullptr) {
    if (eng::GameObject* icon = main->find("Icon")) icon->setActive(false);
    // The tapped button is locked so that a second tap can't run this step again while the delayed
    // hand is on its way.
    RbtnsHmCk::SetInteractable(main, false);
  }
  // The copy's items come out as the real menu's would.
  if (guide->HelpBtn1 && guide->HelpBtn1->parent()) guide->HelpBtn1->parent()->setActive(true);
  if (guide->txtRH1) guide->txtRH1->setActive(true);
  if (guide->HandDown) guide->HandDown->setActive(false);
  Utility::Invoke(guide, [this] { SetHandForHelp(); }, 0.4f);
}

void GameManager::SetHandForHelp() {
  // Runs after a delay, so the instance is fetched and tested again. The first item then shows the
  // word for "free" and is unlocked, which matches GetHelp taking no coins while RHelpShow is set.
  RbtnsHmCk* guide = RbtnsHmCk::instance;
  if (!guide) return;
  if (eng::Text* t = RbtnsHmCk::Price(guide->HelpBtn1)) t->text = "رایگان";
  RbtnsHmCk::SetInteractable(guide->HelpBtn1, true);
  RbtnsHmCk::PointHand(guide->HandRight, guide->HelpBtn1);
}

// Started by GetHelp after the free letter. The overlay is tested on both sides of the pause
// because it may close during that half second, and the guide pointer is fetched afresh for the
// same reason.
eng::Routine GameManager::ShowHelp2() {
  RbtnsHmCk* guide = RbtnsHmCk::instance;
  if (!guide || !guide->RHelpPanel || !guide->RHelpPanel->showing()) co_return;
  guide->UnvisibleAll();
  co_await eng::Seconds(0.5f);
  guide = RbtnsHmCk::instance;
  if (!guide || !guide->RHelpPanel || !guide->RHelpPanel->showing()) co_return;
  guide->UnvisibleAll();
  // The hand is switched off before PointHand sends it from the first item to the second.
  if (guide->HandRight) guide->HandRight->setActive(false);
  if (guide->txtRH2) guide->txtRH2->setActive(true);
  if (eng::Text* t = RbtnsHmCk::Price(guide->HelpBtn2)) t->text = "رایگان";
  RbtnsHmCk::SetInteractable(guide->HelpBtn2, true);
  RbtnsHmCk::PointHand(guide->HandRight, guide->HelpBtn2);
}
