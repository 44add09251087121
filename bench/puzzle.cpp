// The game screen on the player's path: the real main scene, headless, with the file store,
// the title page closed through its start button and a level started as the menu starts one.
//   - a frame while the finger drags across the wheel with every key picked and the finger
//     off the keys (the line rebuilt through all of them), on levels of 3, 7, 11 and 15
//     answers: the frame's update and its draw into the 540x960 software surface, timed
//     apart inside the same drawn frame;
//   - the title page and the chapter map, drawn;
//   - a real level start (SetDefault, as the menu calls it) with the frame after it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/Driver.h"
#include "app/Instances.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "menu/ScrollMenu.h"
#include "platform/Platform.h"
#include "puzzle/GameManager.h"
#include "puzzle/LineDrawer.h"
#include "shell/Prefs.h"

namespace {

constexpr float kFrame = 1.f / 60;
using Clock = std::chrono::steady_clock;

struct Game {
  std::filesystem::path dir;
  std::unique_ptr<app::App> app;
  double updateUs = 0, drawUs = 0;
  int frames = 0;

  Game() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir = tmpl;
    app::forgetInstances();
    app::AppOptions o;
    o.headless = true;
    o.dataFolder = dir.string();
    o.realAudio = false;
    o.launchIntents = false;
    o.seed = 3;
    app = std::make_unique<app::App>(o);
    app->start();
    for (int i = 0; i < 600 && !(app->scene() && app->scene()->name == "Main"); ++i) app->frame(kFrame);
    app::storeGuidesDone();  // the frames measured are play, not the guides
    run(1);
  }
  ~Game() {
    app.reset();
    app::forgetInstances();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  eng::Scene& scene() { return *app->scene(); }
  void run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) app->frame(kFrame);
  }
  // One frame as the app runs it, its update and its draw timed apart.
  void timedFrame() {
    auto t0 = Clock::now();
    {
      eng::Store::Batch writes(Prefs::store());
      eng::SceneManager::instance().step(kFrame);
    }
    auto t1 = Clock::now();
    scene().draw(*app->sdl());
    auto t2 = Clock::now();
    plat::Platform::get().poll();
    updateUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
    drawUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
    ++frames;
  }
  void press(const char* path) {
    eng::GameObject* o = scene().findByPath(path);
    if (!o) return;
    const eng::Vec2 p = eng::InputSystem::canvasPointOf(*o);
    scene().input().feed(p, true);
    app->frame(kFrame);
    scene().input().feed(p, false);
    app->frame(kFrame);
  }
  void closeTitlePage() {
    press("Canvas/MainPage/BtnStartGame");
    run(1);
  }
  // As the menu starts a level.
  void start(int level) {
    Prefs::set(keys::LevelNameStarted, level);
    ScrollMenu::instance->GameScene->setActive(true);
    GameManager::instance->SetDefault(false);
    run(1.5f);
  }
};

// The first level of the table with this many answers.
int LevelWithAnswers(int answers) {
  const auto& table = GameManager::instance->AllAnswer;
  for (std::size_t i = 0; i < table.size(); ++i)
    if (std::count(table[i].begin(), table[i].end(), ',') + 1 == answers) return int(i) + 1;
  return 1;
}

void BM_DragFrame(benchmark::State& state) {
  Game g;
  g.closeTitlePage();
  const int level = LevelWithAnswers(int(state.range(0)));
  g.start(level);
  auto& in = g.scene().input();
  for (eng::GameObject* key : g.scene().findAllWithTag("Keys")) {
    in.feed(eng::InputSystem::canvasPointOf(*key), true);
    g.app->frame(kFrame);
  }
  const eng::Vec2 centre = eng::InputSystem::canvasPointOf(*GameManager::instance->KeyboardPanel);
  const eng::Vec2 spots[2] = {centre + eng::Vec2{-40, 20}, centre + eng::Vec2{40, -20}};
  int i = 0;
  for (auto _ : state) {
    in.feed(spots[i++ & 1], true);
    g.timedFrame();
  }
  state.counters["level"] = level;
  state.counters["update_us"] = g.updateUs / g.frames;
  state.counters["draw_us"] = g.drawUs / g.frames;
  state.counters["picked"] = double(LineDrawer::instance->currentIndexes.size());
}
BENCHMARK(BM_DragFrame)->Arg(3)->Arg(7)->Arg(11)->Arg(15)->Unit(benchmark::kMicrosecond);

void BM_MenuFrame(benchmark::State& state) {
  Game g;
  if (state.range(0)) g.closeTitlePage();  // 1: the chapter map; 0: the title page over it
  for (auto _ : state) g.timedFrame();
  state.counters["update_us"] = g.updateUs / g.frames;
  state.counters["draw_us"] = g.drawUs / g.frames;
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A level start and the frame after it, on the 15-answer level; alternating with another
// level so each start builds its wheel and rows anew.
void BM_LevelStartWithNextFrame(benchmark::State& state) {
  Game g;
  g.closeTitlePage();
  const int levels[2] = {LevelWithAnswers(15), LevelWithAnswers(14)};
  int i = 0;
  for (auto _ : state) {
    Prefs::set(keys::LevelNameStarted, levels[i++ & 1]);
    ScrollMenu::instance->GameScene->setActive(true);
    GameManager::instance->SetDefault(false);
    g.timedFrame();
    state.PauseTiming();
    g.run(0.5f);
    state.ResumeTiming();
  }
  state.counters["answers"] = double(GameManager::instance->Answer.size());
}
BENCHMARK(BM_LevelStartWithNextFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
