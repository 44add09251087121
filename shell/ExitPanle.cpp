/*
 * Gives the closing buttons one common path: a click sound, then closeTarget, which takes the
 * frame off the window list, closes it and runs a follow-up action. What must happen at once, such
 * as storing how a level was left, comes before closeTarget; what has to wait for the close goes
 * into the action. The actions capture nothing and look up the singletons when they run.
 */
#include "shell/ExitPanle.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "menu/ScrollMenu.h"
#include "ads/AdiveryAds.h"
#include "ads/AdsManager.h"
#include "puzzle/GameManager.h"
#include "shell/DialogController.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"

std::function<void()> ExitPanle::quitApp;

void ExitPanle::onFirstFrame() {
  if (scene()) panelShowAndHideAnimation = scene()->findComponent<PanelShowAndHideAnimation>();
}

void ExitPanle::closeTarget(std::function<void()> after) {
  // With no frame to close, the action still runs at once, so the button keeps its effect.
  if (!targetPanle) {
    if (after) after();
    return;
  }
  if (DialogController::instance) DialogController::instance->RemoveLastWindowFromList(targetPanle);
  PanelShowAndHideAnimation* anim =
      panelShowAndHideAnimation ? panelShowAndHideAnimation : PanelShowAndHideAnimation::instance;
  if (anim) {
    anim->ClosePanel(targetPanle, true, 0.6f, 0, eng::Ease::InBack, std::move(after));
    return;
  }
  // Without an animator the frame and its parent are switched off directly, and the action follows
  // in the same call.
  targetPanle->setActive(false);
  if (eng::GameObject* p = targetPanle->parent()) p->setActive(false);
  if (after) after();
}

void ExitPanle::ExitTargetPanel() {
  SoundSet::Click();
  closeTarget(nullptr);
}

void ExitPanle::ExitLevel() {
  SoundSet::Click();
  // Just one of the two flags is set, chosen by the stored StartGameRozane.
  if (Prefs::get(keys::StartGameRozane))
    Prefs::set(keys::EndGameRozane, true);
  else
    Prefs::set(keys::ReturnFromeSceneGame, true);
  if (scene())
    for (eng::GameObject* key : scene()->findAllWithTag("Keys")) key->destroy();
  if (GameManager::instance) GameManager::instance->LeavingLevel();
  closeTarget([] {
    ScrollMenu* menu = ScrollMenu::instance;
    if (!menu) return;
    if (menu->GameScene) menu->GameScene->setActive(false);
    // This tests the running GameManager's field, not the stored key read above.
    if (GameManager::instance && GameManager::instance->StartGameRozane) menu->ShowGameRozanePanel();
    menu->Start1();
  });
}

void ExitPanle::ExitBanerPanel() {
  SoundSet::Click();
  closeTarget([] {
    if (AdiveryAds* adivery = AdiveryAds::instance) {
      if (adivery->AdiveryBtnClickedGame) adivery->AdiveryBtnClickedGame->setActive(false);
      adivery->AdiveryNativeBannerResave = false;
    }
    if (AdsManager* ads = AdsManager::instance) {
      if (ads->BanerBtn) ads->BanerBtn->setActive(false);
      ads->RequestNativeBanner();
    }
  });
}

void ExitPanle::ExitGame() {
  SoundSet::Click();
  closeTarget([] {
    if (quitApp)
      quitApp();
    else
      eng::logLine("quit requested, but the app set no way to quit");
  });
}
