// The file store on the main thread:
//   - as a frame that finds an answer uses it: the level's answers written and flushed, then
//     writes that change nothing;
//   - a whole frame of the real game (file store, drawn) in which the finger lifts off a
//     seven-key level's answer: the word check inside the frame, its writes committed with
//     the frame's batch, and the frame drawn; beside the same frame with the finger still down.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/App.h"
#include <algorithm>
#include <vector>
#include "engine/Input.h"
#include "puzzle/GetAllWord.h"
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
  app::DriverOptions o;
  o.fileStore = true;
  o.draw = true;  // drawn into the headless software surface, as every frame of the player
  o.seed = 3;
  app::Driver h(o);
  if (!h.start()) return state.SkipWithError("the game did not start");
  if (!Prefs::store().persistent()) return state.SkipWithError("not the file store");
  h.startLevel(538);
  h.run(1);
  GameManager* gm = GameManager::instance;
  const std::string word = gm->Answer.front();
  auto& in = h.scene().input();
  int found = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh start of the level each time, so that every timed frame finds its first answer.
    Prefs::remove(keys::Javabha, 538);
    gm->SetDefault(false);
    h.run(1);  // the keys reach their slots
    // The finger down on the word's keys, one a frame, as a drag goes.
    std::vector<eng::GameObject*> keysLeft = h.wheelKeys(), path;
    for (char32_t c : GetAllWord::Decode(word)) {
      const std::string letter = GetAllWord::Encode(std::u32string(1, c));
      for (auto it = keysLeft.begin(); it != keysLeft.end(); ++it)
        if (h.keyLetter(*it) == letter) {
          path.push_back(*it);
          keysLeft.erase(it);
          break;
        }
    }
    for (eng::GameObject* key : path) {
      in.feed(eng::InputSystem::canvasPointOf(*key), true);
      h.step();
    }
    const int before = int(gm->Answer.size()) - int(std::count(gm->Array_Gm.begin(), gm->Array_Gm.end(), false));
    state.ResumeTiming();
    // The timed frame: the finger lifts (argument 1), the word goes to the word check, its
    // writes commit with the frame's batch and the frame is drawn; or (0) it stays down.
    in.feed(eng::InputSystem::canvasPointOf(*path.back()), state.range(0) == 0);
    h.step();
    state.PauseTiming();
    const int after = int(gm->Answer.size()) - int(std::count(gm->Array_Gm.begin(), gm->Array_Gm.end(), false));
    found += after - before;
    in.feed(eng::InputSystem::canvasPointOf(*path.back()), false);
    h.step();
    state.ResumeTiming();
  }
  state.counters["found_per_frame"] = double(found) / double(state.iterations());
  state.counters["persistent"] = Prefs::store().persistent() ? 1 : 0;
}
// Argument 1: the frame finds an answer; 0: the same frame finding nothing, for comparison.
BENCHMARK(BM_FrameFindingAnswer)->Arg(1)->Arg(0)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

