// The game screen of the real main scene, headless:
//   - one frame while the finger drags across a seven-key wheel (level 538) with every key
//     picked and the finger off the keys, so the line is rebuilt through all of them each
//     frame: the frame's update alone, and update plus drawing into the software surface;
//   - the set-up of a 15-answer level (689) by GameManager.Start1.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "menu/ScrollMenu.h"
#include "puzzle/CreateAndSetAnswersPos.h"
#include "puzzle/GameManager.h"
#include "puzzle/LineDrawer.h"
#include "shell/Prefs.h"

namespace {

constexpr float kFrame = 1.f / 60;

struct Game {
  std::filesystem::path dir;
  std::unique_ptr<app::App> app;

  explicit Game(bool draw) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir = tmpl;
    app::AppOptions o;
    o.headless = true;
    o.drawHeadless = draw;
    o.dataFolder = dir.string();
    o.realAudio = false;
    o.launchIntents = false;
    o.seed = 3;
    o.inMemoryStore = true;
    app = std::make_unique<app::App>(o);
    app->start();
    for (int i = 0; i < 600 && !(app->scene() && app->scene()->name == "Main"); ++i) app->frame(kFrame);
    app->frame(kFrame);
    app->frame(kFrame);
  }
  ~Game() {
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  eng::Scene& scene() { return *app->scene(); }
  void run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) app->frame(kFrame);
  }
  // As the menu starts a level.
  void start(int level) {
    Prefs::set(keys::LevelNameStarted, level);
    ScrollMenu::instance->GameScene->setActive(true);
    GameManager::instance->SetDefault(false);
    run(1);
  }
};

void DragFrame(benchmark::State& state, bool draw) {
  Game g(draw);
  g.start(538);
  auto& in = g.scene().input();
  // Press on the first key and move over every key, one a frame.
  for (eng::GameObject* key : g.scene().findAllWithTag("Keys")) {
    in.feed(eng::InputSystem::canvasPointOf(*key), true);
    g.app->frame(kFrame);
  }
  // The finger then wanders inside the ring, away from the keys.
  const eng::Vec2 centre = eng::InputSystem::canvasPointOf(*GameManager::instance->KeyboardPanel);
  const eng::Vec2 spots[2] = {centre + eng::Vec2{-40, 20}, centre + eng::Vec2{40, -20}};
  int i = 0;
  for (auto _ : state) {
    in.feed(spots[i++ & 1], true);
    g.app->frame(kFrame);
  }
  state.counters["picked"] = double(LineDrawer::instance->currentIndexes.size());
  state.counters["line_points"] = double(LineDrawer::instance->positions.size());
}

void BM_DragFrameUpdate(benchmark::State& state) { DragFrame(state, false); }
void BM_DragFrameUpdateAndDraw(benchmark::State& state) { DragFrame(state, true); }
BENCHMARK(BM_DragFrameUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragFrameUpdateAndDraw)->Unit(benchmark::kMicrosecond);

void BM_Start1FifteenAnswers(benchmark::State& state) {
  Game g(false);
  g.start(689);
  GameManager* gm = GameManager::instance;
  auto* grid = g.scene().findComponent<CreateAndSetAnswersPos>(true);
  for (auto _ : state) {
    gm->Start1();
    state.PauseTiming();
    // What the next level start clears first: the rows and the keys, gone at the frame's end.
    for (eng::GameObject* column : {grid->rightColumn, grid->middleColumn, grid->leftColumn, grid->buttomColumn})
      for (int c = 0; c < column->childCount(); ++c) column->child(c)->destroy();
    for (eng::GameObject* key : g.scene().findAllWithTag("Keys")) key->destroy();
    g.app->frame(kFrame);
    state.ResumeTiming();
  }
  state.counters["answers"] = double(gm->Answer.size());
}
BENCHMARK(BM_Start1FifteenAnswers)->Unit(benchmark::kMicrosecond);

}  // namespace
