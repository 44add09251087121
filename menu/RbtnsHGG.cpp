/*
 * Runs two one-time guides that share one overlay. Other code arms a guide by setting its flag;
 * the chapter guide is then picked up in update, the wheel guide by a call to
 * CheckHelpShowGardone. Either one disarms itself, hides everything, places and shows its own
 * copy, caption and hand, and opens the overlay after a short delay.
 */
#include "menu/RbtnsHGG.h"

#include <algorithm>

#include "engine/Object.h"
#include "menu/BtnEtelaat.h"
#include "menu/ScrollMenu.h"
#include "shell/DialogController.h"
#include "shell/HandsAnimation.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"

namespace {

void SetShown(eng::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

// Points the hand from one child of the copied button to the other.
void Aim(eng::GameObject* hand, eng::GameObject* copy) {
  // The path is set before the hand is activated, so it does not appear without its end points.
  if (!hand || !copy) return;
  if (auto* h = hand->get<HandsAnimation>()) {
    h->StartPos = copy->find("StartPos");
    h->EndPos = copy->find("EndPos");
  }
  hand->setActive(true);
}

}  // namespace

void RbtnsHGG::update() {
  if (!ShowGhPanel) return;
  ShowedRGh = Prefs::getOrStore(keys::ShowedRGh, false);
  // Disarmed before the checks, so a player below level 3 is not checked again each frame, only
  // when the guide is next armed.
  ShowGhPanel = false;
  LevelName = Prefs::get(keys::LastLevelName);
  if (LevelName < 3 || ShowedRGh) return;

  UnvisibleAll();
  if (GhBtn && MainGhBtn) {
    const eng::Vec3 p = MainGhBtn->position();
    GhBtn->setPosition({0, p.y, p.z});
  }
  // The copy opens the newest chapter's information; with every chapter done "Fasl" stands
  // one past the last, whose information it then opens.
  const int chapters = ScrollMenu::instance ? std::max(1, ScrollMenu::instance->Tedadfaslha) : 47;
  // Chapters count from 1 but Id from 0. With 47 chapters and all of them done, a stored 48 is
  // clamped to 47 and gives Id 46.
  if (GhBtn)
    if (auto* e = GhBtn->get<BtnEtelaat>()) e->Id = std::clamp(Prefs::get(keys::Fasl), 1, chapters) - 1;
  SetShown(txtRGh, true);
  SetShown(GhBtn, true);
  Aim(HandUp, GhBtn);
  ShowPanelCheck();
}

void RbtnsHGG::CheckHelpShowGardone() {
  if (!ShowGardonePanel) return;
  ShowedRG = Prefs::getOrStore(keys::ShowedRG, false);
  ShowGardonePanel = false;
  if (ShowedRG) return;

  UnvisibleAll();
  // Unlike the information copy, which is centred, this one lies exactly over the real button.
  if (GBtn && MainGBtn) GBtn->setPosition(MainGBtn->position());
  SetShown(txtRG, true);
  SetShown(GBtn, true);
  Aim(HandDown, GBtn);
  ShowPanelCheck();
}

void RbtnsHGG::ShowPanelCheck() { startRoutine(showAfterDelay()); }

eng::Routine RbtnsHGG::showAfterDelay() {
  co_await eng::Seconds(0.2f);
  ShowMamoriyatPanel();
}

void RbtnsHGG::ShowMamoriyatPanel() {
  SoundSet::Click();
  if (DialogController::instance && RHelpPanel) DialogController::instance->AddWindowToList(RHelpPanel, false);
  RHelpShow = true;
  SetShown(RHelpPanel, true);
}

// Undoes ShowMamoriyatPanel: the overlay leaves the dialog list as well as the screen.
void RbtnsHGG::BackToGame() {
  SoundSet::Click();
  UnvisibleAll();
  if (DialogController::instance && RHelpPanel) DialogController::instance->RemoveLastWindowFromList(RHelpPanel);
  RHelpShow = false;
  SetShown(RHelpPanel, false);
}

void RbtnsHGG::UnvisibleAll() {
  for (eng::GameObject* o : {txtRG, GBtn, txtRGh, GhBtn, HandUp, HandDown, HandLeft, HandRight}) SetShown(o, false);
}
