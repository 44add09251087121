// A long session on the player's path: the real main scene drawn (into the headless software
// surface, or with argument 1 into a real window: run it under Xvfb, see bench/window.sh),
// the file store, the real SDL_mixer back end (dummy audio driver) and the local server
// (started here, its clock pinned): the prize wheel that opens by itself on the first day
// and its free spin, then level after level played through to the next-level button with
// every effect played over and over (1,200 coin sounds among them), and after level 25 a
// day of the daily challenge (its five sub-levels) before play goes on. The counters give
// the process's resident size in MB after level 1 (every effect once, the wheel spun), at
// levels 40, 80 and the last, and the growth a level between level 80 and the last.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "engine/sdl/SdlAudio.h"
#include "menu/ScrollMenu.h"
#include "online/TimeManager.h"
#include "puzzle/GameManager.h"
#include "puzzle/GetAllWord.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"
#include "tests/e2e/Harness.h"
#include "tests/support/ServerProcess.h"

namespace {

constexpr const char* kNextLevel = "Canvas/GameScene/WinMenu/WinPanel/BtnNextLevel";
constexpr const char* kWheel = "Canvas/Gardone";
constexpr const char* kDailyEntry = "Canvas/Menu/BtnGameRozane";
constexpr const char* kDailyPanel = "Canvas/GameRozanePanel";
constexpr const char* kDailyStart = "Canvas/GameRozanePanel/AllObjecteGameRozane/Start/BtnStart";
constexpr const char* kDailyClose = "Canvas/GameRozanePanel/AllObjecteGameRozane/BtnClose";
constexpr const char* kResume = "Canvas/GameScene/WinMenu/WinPanel/BtnResume";
constexpr const char* kMedalPanel = "Canvas/GameScene/WinMenu/MedalRewardPanel";

double residentMB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void playEveryEffect(int times) {
  eng::AudioClip SoundSet::*const effects[] = {
      &SoundSet::ButtonClickSound, &SoundSet::ChanghClick, &SoundSet::HelpClick, &SoundSet::CorectWord,
      &SoundSet::WordTekrari, &SoundSet::KalameEzafe, &SoundSet::MissWord, &SoundSet::WinSound,
      &SoundSet::StarResave, &SoundSet::BreakLockFasl, &SoundSet::Gardone, &SoundSet::TablighShow,
      &SoundSet::Gardone1};
  for (int i = 0; i < times; ++i)
    for (auto clip : effects) SoundSet::Play(clip);
}

// An interstitial advert (the server's settings turn them on) closed as a player closes it,
// once its countdown lets them.
void closeAdvert(e2e::Harness& h) {
  if (!h.showing("Canvas/AdPlaceholder")) return;
  h.runUntil([&] { return h.ready("Canvas/AdPlaceholder/BtnClose"); }, 15);
  h.press("Canvas/AdPlaceholder/BtnClose");
  h.run(0.5f);
}

// A message box (a reward, a notice) closed by its button, as a player reads and closes it.
void closeMessages(e2e::Harness& h) {
  constexpr const char* kButton = "Canvas/MessageBoxPanel/BackMessageBox/CenterBtn";
  for (int i = 0; i < 5 && h.showing("Canvas/MessageBoxPanel"); ++i) {
    h.runUntil([&] { return h.ready(kButton); }, 10);
    h.press(kButton);
    h.run(1);
  }
}

// Finds every answer (each dragged twice: found, then "already found"), waits for the win and
// goes on by the next-level button. False when the level could not be played.
bool playLevel(e2e::Harness& h, int level) {
  h.startLevel(level);
  h.run(1);
  closeAdvert(h);
  closeMessages(h);
  GameManager* gm = GameManager::instance;
  if (!gm || gm->Answer.empty()) {
    std::fprintf(stderr, "level %d: no answers\n", level);
    return false;
  }
  const std::vector<std::string> answers = gm->Answer;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    if (!h.dragWord(answers[i])) {
      std::fprintf(stderr, "level %d: no drag across %s (daily %d)\n", level, answers[i].c_str(), int(Prefs::get(keys::StartGameRozane)));
      return false;
    }
    h.run(0.6f);
    if (i + 1 < answers.size() && h.dragWord(answers[i])) h.run(0.3f);
  }
  if (!h.runUntil([&] { return gm->Win; }, 2)) {
    std::fprintf(stderr, "level %d: no win; open:", level);
    for (auto* o : {"Canvas/MessageBox", "Canvas/AdPlaceholder", "Canvas/GameScene/Rahnama"}) if (h.showing(o)) std::fprintf(stderr, " %s", o);
    std::fprintf(stderr, "\n");
    return false;
  }
  // Some wins end on another panel (an offer, a chapter's end): the next level then starts
  // as the menu starts one.
  if (h.runUntil([&] { return h.showing(kNextLevel); }, 20)) {
    h.run(0.5f);
    h.press(kNextLevel);
    h.run(0.5f);
  }
  return true;
}

// The wheel's free spin, on the first reply of the server's day; closed after it stops.
std::string spinTheWheel(e2e::Harness& h) {
  if (!e2e::Await(h, [&] { return h.showing(kWheel); })) return "it never opened";
  h.run(1);
  if (!h.press("Canvas/Gardone/Target/BtnShowGardone")) return "its spin button took no press";
  h.run(12);
  // The offer of a second spin for a video, when it came, closes the wheel with it.
  const char* close = h.showing("Canvas/Gardone/TablighShow/Back") ? "Canvas/Gardone/TablighShow/Back/BtnClose"
                                                                   : "Canvas/Gardone/Target/BtnClose";
  if (!h.press(close)) return std::string(close) + " took no press";
  h.run(1.5f);
  return h.showing(kWheel) ? "it did not close" : "";
}

// From the game screen to the menu, the daily panel, the day's five sub-levels and back.
std::string playTheDay(e2e::Harness& h) {
  if (ScrollMenu::instance && ScrollMenu::instance->GameScene) ScrollMenu::instance->GameScene->setActive(false);
  ScrollMenu::instance->Start1();
  h.run(1);
  if (h.showing("Canvas/MainPage")) {
    h.press("Canvas/MainPage/BtnStartGame");
    h.run(1);
  }
  closeMessages(h);
  if (!h.press(kDailyEntry)) {
    std::string why = "the daily button took no press:";
    if (eng::GameObject* b = h.find(kDailyEntry)) {
      if (!b->showing()) why += " not showing";
      for (eng::GameObject* hit = eng::InputSystem::raycast(h.scene(), eng::InputSystem::canvasPointOf(*b)); hit; hit = hit->parent())
        why += " " + hit->name;
    }
    return why;
  }
  if (!h.runUntil([&] { return h.showing(kDailyPanel); }, 10)) return "no daily panel";
  if (!h.runUntil([&] { eng::GameObject* b = h.find(kDailyStart); return b && b->get<eng::Button>()->interactable; }, 10))
    return "the daily start button stayed shut";
  if (!h.press(kDailyStart)) return "the daily start button took no press";
  GameManager& gm = *GameManager::instance;
  for (int k = 1; k <= 5; ++k) {
    h.run(1);
    std::vector<std::string> words = gm.Answer;
    std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
      return GetAllWord::Decode(a).size() > GetAllWord::Decode(b).size();
    });
    for (const std::string& w : words) {
      if (gm.WinGMR) break;
      if (!h.dragWord(w)) return "no drag across " + w;
      h.run(0.3f);
    }
    if (!h.runUntil([&] { return h.showing(kResume) && h.find(kResume)->localScale().x > 0.99f; }, 15))
      return "no continue button after sub-level " + std::to_string(k);
    h.run(0.5f);
    if (h.showing(kMedalPanel)) h.press(std::string(kMedalPanel) + "/btnResume");
    if (!h.press(kResume)) return "the continue button took no press";
    h.run(0.5f);
  }
  if (!h.runUntil([&] { return h.showing(kDailyPanel); }, 10)) return "no daily panel after the day";
  h.press(kDailyClose);
  h.run(1);
  // Play goes on from the level list, whose levels are never the daily game.
  Prefs::set(keys::StartGameRozane, false);
  return "";
}

void BM_LongSessionResidentSize(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const bool window = state.range(0) != 0;
  const int levels = int(state.range(1));
  if (window && !(std::getenv("DISPLAY") && *std::getenv("DISPLAY"))) {
    state.SkipWithError("no display (run it under xvfb-run)");
    return;
  }
  for (auto _ : state) {
    testsupport::ServerProcess server;
    if (!server.ok()) {
      state.SkipWithError("the local server did not start");
      return;
    }
    server.control("clock", "pin=2025-04-13T12:00:00");
    e2e::HarnessOptions o;
    o.realAudio = true;
    o.fileStore = true;
    o.window = window;
    o.draw = !window;
    o.prizeWheel = true;
    e2e::UseServer(o, server);
    e2e::Harness h(o);
    if (!h.start() || !dynamic_cast<eng::SdlAudioBackend*>(&h.app().audio())) {
      state.SkipWithError("the game did not start with SDL_mixer sound");
      return;
    }
    const auto t0 = std::chrono::steady_clock::now();
    if (const std::string why = spinTheWheel(h); !why.empty()) {
      state.SkipWithError(("the prize wheel: " + why).c_str());
      return;
    }
    // The first level and every effect once: what a session holds from its start.
    if (!playLevel(h, 1)) {
      state.SkipWithError("level 1 could not be played");
      return;
    }
    playEveryEffect(1);
    state.counters["rss_L1_MB"] = residentMB();
    double at80 = 0;
    for (int level = 2; level <= levels; ++level) {
      if (!playLevel(h, level)) {
        state.SkipWithError(("level " + std::to_string(level) + " could not be played").c_str());
        return;
      }
      playEveryEffect(1200 / levels + 1);
      if (level == 25) {
        const std::string why = playTheDay(h);
        if (!why.empty()) {
          state.SkipWithError(("the daily: " + why).c_str());
          return;
        }
      }
      if (level == 40) state.counters["rss_L40_MB"] = residentMB();
      if (level == 80) at80 = state.counters["rss_L80_MB"] = residentMB();
    }
    const double end = residentMB();
    state.counters["levels"] = levels;
    state.counters["rss_end_MB"] = end;
    if (at80 > 0 && levels > 80) state.counters["MB_per_level_after_80"] = (end - at80) / (levels - 80);
    state.counters["wall_s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
}
// Headless drawn over 150 levels; in a window over 150 levels.
BENCHMARK(BM_LongSessionResidentSize)->Args({0, 150})->Args({1, 150})->Args({1, 40})->Args({0, 30})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
