/*
 * A press while the guide is showing closes it and stores that it was seen, before ScrollMenu
 * receives the Id.
 */
#include "menu/BtnEtelaat.h"

#include "menu/RbtnsHGG.h"
#include "menu/ScrollMenu.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"

void BtnEtelaat::GetMatnEtelaat() {
  SoundSet::Click();
  if (RbtnsHGG* guide = RbtnsHGG::instance; guide && guide->RHelpShow) {
    guide->BackToGame();
    Prefs::set(keys::ShowedRGh, true);
  }
  if (ScrollMenu::instance) ScrollMenu::instance->ClickSetMatnEtelaat(Id);
}
