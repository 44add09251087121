/*
 * Resets to null the static pointers through which the game's managers are reached, so that none
 * of them outlives its scene and is mistaken for a manager of the next one.
 */
#include "app/Instances.h"

#include "menu/BtnLevel.h"
#include "menu/DailyEventTimer.h"
#include "menu/RbtnsHGG.h"
#include "menu/ScrollMenu.h"
#include "ads/AdiveryAds.h"
#include "ads/AdsManager.h"
#include "ads/AdmobAds.h"
#include "ads/TapsellStart.h"
#include "platform/adsdk/AdSdk.h"
#include "puzzle/ChangeKeyboardPlace.h"
#include "puzzle/GameManager.h"
#include "puzzle/LineDrawer.h"
#include "puzzle/RbtnsHmCk.h"
#include "online/ForInApp.h"
#include "online/SaveInDb.h"
#include "online/ShareImage.h"
#include "online/TimeManager.h"
#include "online/VersionGame.h"
#include "puzzle/Tashvigh.h"
#include "puzzle/TextPreview.h"
#include "shell/CoinManager.h"
#include "shell/DialogController.h"
#include "shell/MessageBox.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/SoundSet.h"

namespace app {

// The benchmarks call this before building an App and again once that App is destroyed. Repeating
// it is harmless, and the order of the lines carries no meaning. A new manager with such a pointer
// needs its own line here, or the old address survives into the next scene.
void forgetInstances() {
  GameManager::instance = nullptr;
  ScrollMenu::instance = nullptr;
  LineDrawer::instance = nullptr;
  TextPreview::instance = nullptr;
  ChangeKeyboardPlace::instance = nullptr;
  SoundSet::instance = nullptr;
  CoinManager::instance = nullptr;
  DialogController::instance = nullptr;
  MessageBox::Instance = nullptr;
  PanelShowAndHideAnimation::instance = nullptr;
  AdsManager::instance = nullptr;
  AdiveryAds::instance = nullptr;
  AdmobAds::instance = nullptr;
  TapsellStart::instance = nullptr;
  adsdk::AdSdk::instance = nullptr;
  SaveInDb::instance = nullptr;
  ForInApp::instance = nullptr;
  RbtnsHmCk::instance = nullptr;
  Tashvigh::Instance = nullptr;
  // MarahelAnim is declared by one of the headers above that bears another name, so check this
  // line before dropping an include.
  MarahelAnim::Instance = nullptr;
  DailyEventTimer::instance = nullptr;
  RbtnsHGG::instance = nullptr;
  TimeManager::instance = nullptr;
  VersionGame::instance = nullptr;
  ShareImage::instance = nullptr;
}

}  // namespace app
