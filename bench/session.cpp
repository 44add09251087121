// A long headless session with the real SDL_mixer back end (dummy audio driver): level after
// level played through to the next-level button, with every effect played over and over
// (1,200 coin sounds among them). The counters give the process's resident size after the
// first level and at the end, in MB; a clip kept in memory once leaves them level.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sdl/SdlAudio.h"
#include "puzzle/GameManager.h"
#include "shell/SoundSet.h"
#include "tests/e2e/Harness.h"

namespace {

constexpr const char* kNextLevel = "Canvas/GameScene/WinMenu/WinPanel/BtnNextLevel";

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

// Finds every answer (each dragged twice: found, then "already found"), waits for the win and
// goes on by the next-level button. False when the level could not be played.
bool playLevel(e2e::Harness& h, int level) {
  h.startLevel(level);
  h.run(1);
  GameManager* gm = GameManager::instance;
  if (!gm || gm->Answer.empty()) return false;
  const std::vector<std::string> answers = gm->Answer;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    if (!h.dragWord(answers[i])) return false;
    h.run(0.6f);
    if (i + 1 < answers.size() && h.dragWord(answers[i])) h.run(0.3f);
  }
  if (!h.runUntil([&] { return gm->Win; }, 2)) return false;
  // Some wins end on another panel (an offer, a chapter's end): the next level then starts
  // as the menu starts one.
  if (h.runUntil([&] { return h.showing(kNextLevel); }, 20)) {
    h.run(0.5f);
    h.press(kNextLevel);
    h.run(0.5f);
  }
  return true;
}

void BM_LongSessionResidentSize(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const int levels = int(state.range(0));
  for (auto _ : state) {
    e2e::HarnessOptions o;
    o.realAudio = true;
    e2e::Harness h(o);
    if (!h.start() || !dynamic_cast<eng::SdlAudioBackend*>(&h.app().audio())) {
      state.SkipWithError("the game did not start with SDL_mixer sound");
      return;
    }
    // The first level and every effect once: what a session holds from its start.
    if (!playLevel(h, 1)) {
      state.SkipWithError("level 1 could not be played");
      return;
    }
    playEveryEffect(1);
    const double start = residentMB();
    int played = 1;
    for (int level = 2; level <= levels; ++level, ++played) {
      if (!playLevel(h, level)) {
        state.SkipWithError(("level " + std::to_string(level) + " could not be played").c_str());
        return;
      }
      playEveryEffect(1200 / levels + 1);
    }
    const double end = residentMB();
    state.counters["levels"] = played;
    state.counters["rss_start_MB"] = start;
    state.counters["rss_end_MB"] = end;
    state.counters["rss_growth_MB"] = end - start;
  }
}
BENCHMARK(BM_LongSessionResidentSize)->Arg(40)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
