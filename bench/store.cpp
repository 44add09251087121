// The file store on the main thread:
//   - as a frame that finds an answer uses it: the level's answers written and flushed, then
//     writes that change nothing;
//   - a whole frame of the real game (file store, no drawing) in which an answer of a
//     seven-key level is found: the word check, its writes and the frame's commit.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "app/Driver.h"
#include "engine/Scene.h"
#include "engine/Store.h"
#include "menu/ScrollMenu.h"
#include "puzzle/GameManager.h"
#include "puzzle/TextPreview.h"
#include "shell/Prefs.h"

namespace {

struct TempStore {
  std::filesystem::path dir;
  std::unique_ptr<eng::Store> store;
  TempStore() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quorvane-bench-store-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir = tmpl;
    store = eng::Store::open(dir / "store.db");
    // A played-in store: a few hundred keys.
    for (int i = 1; i <= 300; ++i) store->setString("Javabha" + std::to_string(i), "اسب,بس,اب");
    store->flush();
  }
  ~TempStore() {
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_StoreFoundAnswer(benchmark::State& state) {
  TempStore t;
  eng::Store& s = *t.store;
  int n = 0;
  for (auto _ : state) {
    ++n;
    s.setString("Javabha538", n % 2 ? ",سیب,,اسیب,,,," : ",سیب,یاس,اسیب,,,,");
    s.flush();
    s.setBool("ShowNumberChar538", false);  // unchanged
    s.setInt("BuyChar538", 0);              // unchanged
  }
}
BENCHMARK(BM_StoreFoundAnswer)->Unit(benchmark::kMicrosecond);

void BM_FrameFindingAnswer(benchmark::State& state) {
  constexpr float kFrame = 1.f / 60;
  std::string tmpl = (std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX").string();
  std::filesystem::path dir = mkdtemp(tmpl.data()) ? tmpl : "";
  {
    app::AppOptions o;
    o.headless = true;
    o.drawHeadless = false;
    o.dataFolder = dir.string();
    o.realAudio = false;
    o.launchIntents = false;
    o.seed = 3;
    app::App app(o);
    app.start();
    for (int i = 0; i < 600 && !(app.scene() && app.scene()->name == "Main"); ++i) app.frame(kFrame);
    app::storeGuidesDone();  // the writes measured are play, not the guides
    app.frame(kFrame);
    app.frame(kFrame);
    Prefs::set(keys::LevelNameStarted, 538);
    ScrollMenu::instance->GameScene->setActive(true);
    GameManager* gm = GameManager::instance;
    gm->SetDefault(false);
    for (int i = 0; i < 60; ++i) app.frame(kFrame);
    const std::string word = gm->Answer.front();
    for (auto _ : state) {
      state.PauseTiming();
      // A fresh start of the level each time, so that every timed frame finds its first answer.
      Prefs::remove(keys::Javabha, 538);
      gm->SetDefault(false);
      for (int i = 0; i < 3; ++i) app.frame(kFrame);
      TextPreview::instance->userInputWord = word;
      state.ResumeTiming();
      if (state.range(0)) gm->CheckAnswer();
      app.frame(kFrame);
    }
    state.counters["persistent"] = Prefs::store().persistent() ? 1 : 0;
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
// Argument 1: the frame finds an answer; 0: the same frame finding nothing, for comparison.
BENCHMARK(BM_FrameFindingAnswer)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

