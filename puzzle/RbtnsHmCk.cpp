/*
 * Runs the guides that show a first-time player one button on an overlay. Start1 picks at most one
 * guide from the level number and the done-flags, lays out its copy, text and hand, and leaves
 * ShowPanelCheck to open the overlay after a pause. update does the same for the extra-words guide
 * once FindKalame is set. BackToGame closes whichever guide is open, and RHelpShow tells
 * UnvisibleAll whether the hint-menu copy must stay.
 */
#include "puzzle/RbtnsHmCk.h"

#include <string>

#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "puzzle/GameManager.h"
#include "shell/DialogController.h"
#include "shell/HandsAnimation.h"
#include "shell/Keys.h"
#include "shell/MessageBox.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"

namespace {

void show(eng::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

// The copy sits where the real button is.
void placeOver(eng::GameObject* copy, eng::GameObject* real) {
  if (copy && real) copy->setPosition(real->position());
}

}  // namespace

// The ends are looked up on the target at each call, so one hand can serve several targets:
// HandDown points at the shuffle copy, the hint menu's main button and the extra-words copy.
void RbtnsHmCk::PointHand(eng::GameObject* hand, eng::GameObject* target) {
  if (!hand || !target) return;
  if (auto* anim = hand->get<HandsAnimation>()) {
    anim->StartPos = target->find("StartPos");
    anim->EndPos = target->find("EndPos");
  }
  // Off and on again: the glide restarts between the new ends.
  hand->setActive(false);
  hand->setActive(true);
}

eng::Text* RbtnsHmCk::Price(eng::GameObject* item) {
  eng::GameObject* t = item ? item->find("BackGheymat/txtGhaymat") : nullptr;
  return t ? t->get<eng::Text>() : nullptr;
}

void RbtnsHmCk::SetInteractable(eng::GameObject* item, bool on) {
  if (auto* b = item ? item->get<eng::Button>() : nullptr) b->interactable = on;
}

void RbtnsHmCk::Start1() {
  placeOver(MamoriyatBtn, MainMamoriyatBtn);
  placeOver(HelpBtn, MainHelpBtn);
  placeOver(ChengeBtn, MainChengeBtn);
  placeOver(KalamatBtn, MainKalamatBtn);
  UnvisibleAll();

  ShowedRH = Prefs::getOrStore(keys::ShowedRH, false);
  ShowedRM = Prefs::getOrStore(keys::ShowedRM, false);
  ShowedRC = Prefs::getOrStore(keys::ShowedRC, false);
  ShowedRK = Prefs::getOrStore(keys::ShowedRK, false);

  GameManager* gm = GameManager::instance;
  LevelName = gm ? gm->LevelName : 0;
  eng::GameObject* hand = nullptr;
  if (LevelName == 2 && !ShowedRM) {
    show(txtRM, true);
    show(MamoriyatBtn, true);
    hand = HandUp;
    PointHand(hand, MamoriyatBtn);
  } else if (LevelName == 4 && !ShowedRC) {
    show(txtRC, true);
    show(ChengeBtn, true);
    hand = HandDown;
    PointHand(hand, ChengeBtn);
  } else if (LevelName == 5 && !ShowedRH) {
    show(txtRH, true);
    show(HelpBtn, true);
    // The items' parent is hidden below only when it is not HelpBtn itself; hiding HelpBtn would
    // take away the main button the hand points at.
    eng::GameObject* main = HelpBtn ? HelpBtn->find("MainButton") : nullptr;
    if (main) {
      show(main->find("Icon"), true);
      SetInteractable(main, true);
    }
    // The items fly out when the player opens the copy.
    if (HelpBtn1 && HelpBtn1->parent() != HelpBtn) show(HelpBtn1->parent(), false);
    hand = HandDown;
    PointHand(hand, main);
  } else if (LevelName == 21 && !Prefs::get(keys::ShowPmStartGamerozane)) {
    MessageBox::ShowNotice(this, "چالش روزانه", "شما از مرحله 20 عبور کردید\nچالش روزانه برای شما باز شد",
                           MessageBox::ColorButton::Green, "متوجه شدم");
    Prefs::set(keys::ShowPmStartGamerozane, true);
  }
  // hand is still null when no guide is due, as at level 21, and then the overlay stays closed.
  if (hand) startRoutine(ShowPanelCheck());
}

// With the overlay up the hint-menu copy stays, because its guide has several steps: its three
// items are locked so that a step can unlock just its own, and the first two price texts are set
// to -45 and -120. Otherwise the whole copy is hidden.
void RbtnsHmCk::UnvisibleAll() {
  if (!RHelpShow) {
    show(HelpBtn, false);
  } else if (HelpBtn && HelpBtn->showing()) {
    for (eng::GameObject* item : {HelpBtn1, HelpBtn2, HelpBtn3}) SetInteractable(item, false);
    if (eng::Text* t = Price(HelpBtn1)) t->text = "-45";
    if (eng::Text* t = Price(HelpBtn2)) t->text = "-120";
  }
  for (eng::GameObject* o : {HandUp, HandDown, HandLeft, HandRight, MamoriyatBtn, ChengeBtn, KalamatBtn, txtRH,
                             txtRH1, txtRH2, txtRH3, txtRM, txtRC, txtRK})
    show(o, false);
}

eng::Routine RbtnsHmCk::ShowPanelCheck() {
  co_await eng::Seconds(0.5f);
  if (FindKalame) co_await eng::Seconds(0.5f);
  // The level was left meanwhile: its guide comes at its next start.
  if (!ScrollMenu::InGame()) co_return;
  ShowMamoriyatPanel();
}

void RbtnsHmCk::ShowMamoriyatPanel() {
  SoundSet::Click();
  if (DialogController::instance) DialogController::instance->AddWindowToList(RHelpPanel, false);
  RHelpShow = true;
  if (!RHelpPanel) return;
  RHelpPanel->setAsLastSibling();
  RHelpPanel->setActive(true);
  // The first-run guide stays in front: it is read first.
  if (GameManager* gm = GameManager::instance; gm && gm->Rahnama && gm->Rahnama->activeSelf() &&
                                              gm->Rahnama->parent() == RHelpPanel->parent())
    gm->Rahnama->setAsLastSibling();
}

void RbtnsHmCk::BackToGame() {
  SoundSet::Click();
  if (DialogController::instance) DialogController::instance->RemoveLastWindowFromList(RHelpPanel);
  // Runs while RHelpShow is still true, so it locks the items and sets the prices instead of
  // hiding HelpBtn, which goes out of sight with the panel.
  UnvisibleAll();
  RHelpShow = false;
  show(RHelpPanel, false);
}

void RbtnsHmCk::ShowHelp3() {
  UnvisibleAll();
  show(txtRH3, true);
  // Must follow UnvisibleAll, which locks all three items.
  SetInteractable(HelpBtn3, true);
  PointHand(HandRight, HelpBtn3);
}

void RbtnsHmCk::update() {
  if (!FindKalame) return;
  // Lowered before the done-flag is tested, so one landing is handled once and a finished guide
  // does not leave it raised.
  FindKalame = false;
  if (ShowedRK) return;
  if (txtBtnKalamat) txtBtnKalamat->text = std::to_string(Prefs::get(keys::numKalamateInLevel, LevelName));
  show(txtRK, true);
  show(KalamatBtn, true);
  PointHand(HandDown, KalamatBtn);
  startRoutine(ShowPanelCheck());
}
