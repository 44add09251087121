/*
 * Gives a test a live scene as soon as the constructor returns: services are installed first, the
 * objects are built and wired together, then the scene goes live and takes one step. From there a
 * test calls the wallet and moves time on with step() or run(). The destructor takes the services
 * away again, so only one world should exist at a time.
 */
#pragma once
// The shell's wallet, message box and toast as the main scene builds them, with the managers
// they reach, on a stepped clock, with recorded audio and an in-memory store.
#include <functional>

#include "app/Scenes.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "shell/CoinManager.h"
#include "shell/DialogController.h"
#include "shell/MessageBox.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/ShellBuild.h"
#include "shell/SoundSet.h"
#include "shell/Ui.h"

struct CoinsWorld {

  // Declared before the scene, so it is destroyed after it and outlasts the audio sources in it.
  eng::NullAudioBackend audio;
  eng::Scene s;
  eng::GameObject *canvas = nullptr, *managers = nullptr, *gameScreen = nullptr;
  eng::GameObject *gameCounter = nullptr, *missionsCounter = nullptr;
  CoinManager* wallet = nullptr;
  MessageBox* box = nullptr;
  DialogController* dc = nullptr;
  SoundSet* sound = nullptr;

  // beforeStart runs before the scene registers (store set-up).
  explicit CoinsWorld(int maxCoins = 24, bool inGame = true, const std::function<void()>& beforeStart = {}) {
    // Must come before beforeStart, whose writes would otherwise miss the new store.
    Prefs::useInMemory();
    eng::Random::seed(11);
    eng::Services::install(nullptr, &audio);
    if (beforeStart) beforeStart();
    s.build([&] {
      managers = s.create("Managers");
      dc = managers->add<DialogController>();
      managers->add<PanelShowAndHideAnimation>();
      sound = managers->add<SoundSet>();
      sound->SoundsAudioSurce = managers->add<eng::AudioSource>();
      sound->Gardone1 = eng::clipFromResource("sounds/gardone1");
      auto* menu = managers->add<ScrollMenu>();
      canvas = app::makeCanvas(s);
      buildWallet(canvas, managers);
      wallet = s.findComponent<CoinManager>(true);
      // Set while the scene is still being built, before setLive() starts the wallet.
      wallet->maxCoins = maxCoins;
      gameScreen = ui::fill(canvas, "GameScene");
      menu->GameScene = gameScreen;
      gameCounter = buildCoinCounter(gameScreen, {330, 860});
      useAsGameSceneCounter(gameCounter);
      missionsCounter = buildCoinCounter(canvas, {-330, 600});
      useAsMissionsCounter(missionsCounter);
      gameScreen->setActive(inGame);
      dc->Loading = ui::fill(canvas, "Loading");
      dc->Loading->setActive(false);
      buildMessageBox(canvas, managers);
      box = s.findComponent<MessageBox>(true);
    });
    s.setLive();
    step();
  }
  ~CoinsWorld() { eng::Services::install(nullptr, nullptr); }

  void step(float dt = 0.01f) { s.step(dt); }
  // Steps for `seconds`, calling each after every frame.
  void run(float seconds, const std::function<void()>& each = {}) {
    // Adding 0.5 rounds to the nearest count, since a quotient just under 45 would be cut to 44.
    // Zero seconds gives no step.
    int n = int(seconds / 0.01f + 0.5f);
    for (int i = 0; i < n; ++i) {
      step();
      if (each) each();
    }
  }
  // Counts from the creation of the world, launches and landings alike.
  int coinPlays() const {
    int n = 0;
    for (auto& p : audio.played)
      if (p.clip.find("gardone1") != std::string::npos) ++n;
    return n;
  }
  // Coins waiting in the queue, not those in flight, so its growth tells a test how many have
  // landed.
  int poolSize() const { return int(wallet->coinQueue.size()); }
  eng::GameObject* gameTarget() const { return wallet->TargetGameSceneCoin; }
  eng::GameObject* menuTarget() const { return wallet->TargetMenuSceneCoin; }
};
