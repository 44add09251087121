/*
 * Builds a small live scene for a test and swaps the advert adapters in it, so that a test can see
 * which network was asked and when. A request made through the mediation reaches an adapter by its
 * static instance pointer; the fakes standing there write into one shared log, in call order, and
 * load nothing. The world works on process-wide state (instances, preferences, services,
 * reachability), so two must not exist at once. Construction sets that state, builds, steps once
 * and only then caches its pointers; after that, time moves only when a test calls step or run.
 */
#pragma once
// The advert parts as the main scene builds them (mediation, coin panels, game-screen
// buttons) over the wallet, the message box and the loading overlay, with recording fakes in
// place of the three network adapters, a pinned server date and a stepped clock.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdiveryAds.h"
#include "ads/AdmobAds.h"
#include "ads/AdsBuild.h"
#include "ads/AdsManager.h"
#include "ads/TapsellStart.h"
#include "app/Instances.h"
#include "app/Scenes.h"
#include "engine/Backend.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "online/TimeManager.h"
#include "platform/Platform.h"
#include "platform/adsdk/AdSdk.h"
#include "puzzle/GameManager.h"
#include "shell/CoinManager.h"
#include "shell/CoreBuild.h"
#include "shell/DialogController.h"
#include "shell/Fa.h"
#include "shell/MessageBox.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/ShellBuild.h"
#include "shell/Ui.h"

// What the mediation asked of the networks, one line a call ("AdMob rewarded"), with the
// request generation current at the call.
struct AskLog {
  std::vector<std::string> lines;
  std::vector<int> gens;
  void add(const std::string& s) {
    lines.push_back(s);
    // Both vectors grow together, so gens[i] belongs to lines[i]. A call made while no AdsManager
    // is registered gets -1.
    gens.push_back(AdsManager::instance ? AdsManager::instance->VideoGeneration() : -1);
  }
  int lastGen() const { return gens.empty() ? -1 : gens.back(); }
};

class FakeAdmob : public AdmobAds {
 public:
  // Borrowed from the world and used unchecked, so it must be set before the first request.
  AskLog* log = nullptr;
  void RequestStandardBanner() override { log->add("AdMob banner"); }
  void HideStandardBanner() override { log->add("AdMob hide banner"); }
  void RequestNativeAd() override { log->add("AdMob native"); }
  void RequestInterstitial() override { log->add("AdMob interstitial"); }
  void ShowInterstitialAd() override { log->add("AdMob show interstitial"); }
  void RequestRewarded() override { log->add("AdMob rewarded"); }
  void RequestRewardedInterstitial() override {
    // The amount is read from the inherited field at the call: with 90 set, the line ends in "90".
    log->add("AdMob rewarded interstitial " + std::to_string(rewardedInterstitialCoinCount));
  }
};

class FakeTapsell : public TapsellStart {
 public:
  AskLog* log = nullptr;
  void RequestVideo(const std::string& zone) override { log->add("Tapsell video " + zone); }
  void RequestAndShowStandardBanner(const std::string& zone) override { log->add("Tapsell banner " + zone); }
  void HideStandardBanner() override { log->add("Tapsell hide banner"); }
  void RequestNativeBanner(const std::string& zone) override { log->add("Tapsell native " + zone); }
  void RequestInterstitial(const std::string& zone) override { log->add("Tapsell interstitial " + zone); }
  void ShowInterstitital() override { log->add("Tapsell show interstitial"); }
};

class FakeAdivery : public AdiveryAds {
 public:
  AskLog* log = nullptr;
  // Set by the test; ShowVideo does not clear it, so a test that wants a used-up video resets it
  // itself.
  bool loaded = false;
  void RequestStandardBanner() override { log->add("Adivery banner"); }
  void HideStandardBanner() override { log->add("Adivery hide banner"); }
  void RequestNativeAd() override { log->add("Adivery native"); }
  void RequestInterstitial() override { log->add("Adivery interstitial"); }
  void ShowAdiveryInterstitial() override { log->add("Adivery show interstitial"); }
  bool VideoIsLoaded() override { return loaded; }
  void ShowVideo() override { log->add("Adivery show video"); }
  // The suffix tells a load meant to play on arrival from one that is kept, so the caller must set
  // adiveryVideoShow before asking.
  void RequestVideo() override { log->add(std::string("Adivery request video") + (adiveryVideoShow ? " to show" : "")); }
  void onFirstFrame() override {}  // no video prepared at start: the logs hold the mediation's asks only
};

struct AdsWorld {
  // Declared before the scene, so it is destroyed after it.
  eng::NullAudioBackend audio;
  eng::Scene s;
  eng::GameObject *canvas = nullptr, *managers = nullptr, *game = nullptr;
  AdsManager* ads = nullptr;
  CoinManager* wallet = nullptr;
  MessageBox* box = nullptr;
  DialogController* dc = nullptr;
  TimeManager* time = nullptr;
  // The three fakes stay null, and the log empty, when the real adapters are used.
  FakeAdmob* admob = nullptr;
  FakeTapsell* tapsell = nullptr;
  FakeAdivery* adivery = nullptr;
  adsdk::AdSdk* sdk = nullptr;
  std::unique_ptr<GameManager> gm = std::make_unique<GameManager>();
  AskLog asked;

  // realAdapters: the minimal adapters and the SDK stand-in instead of the fakes.
  explicit AdsWorld(const std::string& today = "1405-10-7", bool realAdapters = false) {
    // Must come before the build: an adapter that keeps the first instance would otherwise keep
    // one from an earlier world.
    app::forgetInstances();
    Prefs::useInMemory();
    eng::Random::seed(3);
    eng::Services::install(nullptr, &audio);
    plat::Platform::get().reachability.force(true);
    GameManager::instance = gm.get();
    // A multiple of three, so an interstitial is due. With three networks on, 12 mod 3 = 0 gives
    // Adivery's banner, and q = 12 / 3 = 4, 4 mod 3 = 1 gives AdMob's interstitial.
    gm->LevelName = 12;
    s.build([&] {
      managers = s.create("Managers");
      canvas = app::makeCanvas(s);
      shell::buildShellCore(canvas, managers);
      buildWallet(canvas, managers);
      time = managers->addChild("Time")->add<TimeManager>();
      auto* menu = managers->add<ScrollMenu>();
      // Left active, so a world starts on the game screen; tests of the chapter menu switch it off
      // first.
      game = ui::fill(canvas, "GameScene");
      menu->GameScene = game;
      useAsGameSceneCounter(buildCoinCounter(game, {-360, 860}));
      buildAds(canvas, managers);
      if (!realAdapters) {
        // Registered after the real ones; AdMob and Adivery keep the first instance, so the
        // fakes take their place below.
        eng::GameObject* holder = managers->addChild("Fakes");
        (admob = holder->add<FakeAdmob>())->log = &asked;
        (tapsell = holder->add<FakeTapsell>())->log = &asked;
        // Readable zones in the logs in place of the build's hexadecimal ones.
        tapsell->SekeyeRayeganZoneId = "tapsell-free-coins";
        tapsell->Video2XZoneId = "tapsell-video-2x";
        tapsell->Video3XZoneId = "tapsell-video-3x";
        tapsell->SekeyeRayeganWinZoneId = "tapsell-free-coins-win";
        // Tests compare whole log lines, such as "Tapsell banner tapsell-standard", so these words
        // must match theirs.
        tapsell->StandardZoneId = "tapsell-standard";
        tapsell->bannerZoneId = "tapsell-native";
        tapsell->InterstititalZoneId = "tapsell-interstitial";
        (adivery = holder->add<FakeAdivery>())->log = &asked;
      }
      buildMessageBox(canvas, managers);
      shell::buildLoadingOverlay(canvas, managers);
    });
    s.setLive();
    // Set before the first step, so code running in that frame already sees the test's date.
    time->_currentDate = today;
    step();
    if (!realAdapters) {
      // Done after the first step, so a registration during it cannot undo the swap. The built
      // adapters stay in the scene.
      AdmobAds::instance = admob;
      AdiveryAds::instance = adivery;
    }
    ads = AdsManager::instance;
    wallet = CoinManager::instance;
    box = MessageBox::Instance;
    dc = DialogController::instance;
    sdk = adsdk::AdSdk::instance;
    // A fake that is not registered would leave the log empty, and a test expecting no request
    // would pass for the wrong reason. Only Tapsell's comparison can really differ, as the other
    // two were assigned just above.
    if (!realAdapters && (AdmobAds::instance != admob || TapsellStart::instance != tapsell ||
                          AdiveryAds::instance != adivery))
      std::abort();
  }
  // The body runs before the members are destroyed, so the global pointers to gm and audio are
  // cleared while both still exist.
  ~AdsWorld() {
    plat::Platform::get().reachability.unforce();
    app::forgetInstances();
    GameManager::instance = nullptr;
    eng::Services::install(nullptr, nullptr);
  }

  void step(float dt = 0.01f) { s.step(dt); }
  void run(float seconds) {
    // The added half rounds to the nearest step: 1.1 s gives 110 steps even if the float quotient
    // falls just below 110.
    int n = int(seconds / 0.01f + 0.5f);
    for (int i = 0; i < n; ++i) step();
  }
  bool loading() const { return dc->Loading->showing(); }
  bool messageShowing() const { return box->rectTransformBackMessageBox->showing(); }
  // Counts exact whole-line matches. The lines belong to the engine, not to this world, so
  // comparing counts before and after an action is surer than one total.
  static int logCount(const std::string& line) {
    const auto& lines = eng::recentLogLines();
    return int(std::count(lines.begin(), lines.end(), line));
  }
  std::string message() const { return box->Message(); }
  // The coin panels as their buttons open them, after the pop-in.
  void PanelSekeOpen() {
    ads->ShowSekeyeRayeganPanel();
    run(1.1f);
  }
  void BuyPanelOpen() {
    ads->ShowBuyPanle();
    run(1.1f);
  }
  // Coins waiting in the wallet's queue; the number drops as coins take off, so an unchanged value
  // means none has left.
  int pool() const { return int(wallet->coinQueue.size()); }
};
