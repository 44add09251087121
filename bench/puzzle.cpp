// The game screen on the player's path: the real main scene, headless, with the file store,
// a new player's first launch (the invite panel over the title page, passed by its start
// button), the title page closed through its start button, each press hit-tested as a
// finger's, and a level started as the menu starts one. Each case checks that the screen
// it names is the one showing.
//   - a frame while the finger drags across the wheel with every key picked and the finger
//     off the keys (the line rebuilt through all of them), on levels of 3, 7, 11 and 15
//     answers: the frame's update and its draw into the 540x960 software surface, timed
//     apart inside the same drawn frame;
//   - the title page and the chapter map, drawn;
//   - a real level start (SetDefault, as the menu calls it) with the frame after it.
#include <benchmark/benchmark.h>

#include <SDL.h>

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
constexpr const char* kInviteStart = "Canvas/InsertInviteCode/BackInvite/BtnStart";
constexpr const char* kTitleStart = "Canvas/MainPage/BtnStartGame";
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
  bool showing(const char* path) {
    eng::GameObject* o = scene().findByPath(path);
    return o && o->showing();
  }
  // Whether a finger at the object's centre reaches it: the topmost element there is the
  // object or lies in it.
  bool reachable(eng::GameObject* o) {
    if (!o || !o->showing()) return false;
    for (eng::GameObject* hit = eng::InputSystem::raycast(scene(), eng::InputSystem::canvasPointOf(*o)); hit;
         hit = hit->parent())
      if (hit == o) return true;
    return false;
  }
  // A press as the player makes one: once the button can be reached (a panel popping in
  // first), down and up at its centre. False when it never could be.
  bool press(const char* path) {
    eng::GameObject* o = scene().findByPath(path);
    for (int i = 0; i < 180 && !reachable(o); ++i) app->frame(kFrame);
    if (!reachable(o)) return false;
    const eng::Vec2 p = eng::InputSystem::canvasPointOf(*o);
    scene().input().feed(p, true);
    app->frame(kFrame);
    scene().input().feed(p, false);
    app->frame(kFrame);
    return true;
  }
  // A new player's first launch: the invite panel over the title page, passed by its start
  // button. False unless the title page then shows, uncovered.
  bool passInvitePanel() {
    if (!press(kInviteStart)) return false;
    run(1);
    return !showing("Canvas/InsertInviteCode") && reachable(scene().findByPath(kTitleStart));
  }
  // False unless the chapter map then shows and the title page is gone.
  bool closeTitlePage() {
    if (!passInvitePanel() || !press(kTitleStart)) return false;
    run(1);
    return showing("Canvas/Menu") && !showing("Canvas/MainPage");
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
  if (!g.closeTitlePage()) return state.SkipWithError("the chapter map did not show");
  const int level = LevelWithAnswers(int(state.range(0)));
  g.start(level);
  if (!g.showing("Canvas/GameScene") || g.scene().findAllWithTag("Keys").empty())
    return state.SkipWithError("the game screen did not show its wheel");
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
  // 1: the chapter map; 0: the title page over it, the invite panel passed.
  if (!(state.range(0) ? g.closeTitlePage() : g.passInvitePanel()))
    return state.SkipWithError(state.range(0) ? "the chapter map did not show" : "the title page did not show");
  for (auto _ : state) g.timedFrame();
  const bool still = state.range(0) ? g.showing("Canvas/Menu") && !g.showing("Canvas/MainPage") : g.showing("Canvas/MainPage");
  if (!still) state.SkipWithError("the screen changed while it was timed");
  state.counters["update_us"] = g.updateUs / g.frames;
  state.counters["draw_us"] = g.drawUs / g.frames;
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A level start and the frame after it, on the 15-answer level; alternating with another
// level so each start builds its wheel and rows anew.
void BM_LevelStartWithNextFrame(benchmark::State& state) {
  Game g;
  if (!g.closeTitlePage()) return state.SkipWithError("the chapter map did not show");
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

namespace {

// The reference the frames above are read against, on the same machine in the same run:
// one blended copy of a half-transparent 540x960 picture over the whole 540x960 software
// surface, as SDL's software renderer makes it.
void BM_ReferenceBlendedCopy(benchmark::State& state) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = out ? SDL_CreateSoftwareRenderer(out) : nullptr;
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r || !pic) return state.SkipWithError("no software renderer");
  SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 200, 120, 40, 128));
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, pic);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  for (auto _ : state) {
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderFlush(r);
  }
  SDL_DestroyTexture(t);
  SDL_FreeSurface(pic);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(out);
}
BENCHMARK(BM_ReferenceBlendedCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
