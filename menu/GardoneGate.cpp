// The prize wheel's daily gate, on the server date the clock's replies bring.
#include "ads/TapsellStart.h"
#include "engine/Scene.h"
#include "menu/DailyEventTimer.h"
#include "menu/RbtnsHGG.h"
#include "menu/ScrollMenu.h"
#include "menu/SpinWheel.h"
#include "online/TimeManager.h"
#include "shell/DialogController.h"
#include "shell/Prefs.h"

// Can be called repeatedly: nothing happens until the clock has a reply; from then on the date
// check runs once and Gardone is looked up until it is found.
void DailyEventTimer::GardoneStep() {
  TimeManager* time = scene() ? scene()->findComponent<TimeManager>(true) : nullptr;
  if (!time || !time->TimeResaveFromNet) return;  // no reply yet: no reset, no opening
  if (!gardoneCheckShod) CheckDateForGardone();
  if (!Gardone)
    if (SpinWheel* wheel = scene()->findComponent<SpinWheel>(true)) Gardone = wheel->Gardone;
  ScrollMenu* menu = ScrollMenu::instance;
  const bool inGame = menu && menu->GameScene && menu->GameScene->activeSelf();
  if (Prefs::get(keys::InsertInviteCode) == "Insert" && !Prefs::get(keys::GardoneShow) && !inGame) GardoneShowOk();
}

void DailyEventTimer::CheckDateForGardone() {
  if (!Prefs::has(keys::GardoneShow)) Prefs::set(keys::GardoneShow, false);
  if (!DateInternetGardone.empty() && DateInternetGardone != Prefs::get(keys::DateInternetGardone) && !EndFasl) {
    // The date and both flags change together. A stored date without the cleared flags would match
    // on the next comparison, and that day's reset would be lost.
    Prefs::Transaction tx;
    Prefs::set(keys::DateInternetGardone, DateInternetGardone);
    Prefs::set(keys::GardoneShow, false);
    Prefs::set(keys::ShowTablighPanelGardone, false);
  }
  gardoneCheckShod = true;
}

void DailyEventTimer::GardoneShowOk() {
  // GardoneStep gets here on each call while keys::GardoneShow stays false, and nothing here sets
  // that key; StartedPanelGardone is what keeps the panel from being opened and the video
  // requested a second time.
  if (StartedPanelGardone || !Gardone) return;
  if (TapsellStart* t = scene()->findComponent<TapsellStart>(true)) t->RequestVideo(t->GardoneZoneId);
  StartedPanelGardone = true;
  if (RbtnsHGG::instance) RbtnsHGG::instance->ShowGardonePanel = true;  // the wheel's guide, once slid in
  if (DialogController::instance) DialogController::instance->AddWindowToList(Gardone, false);
  Gardone->setActive(true);
}
