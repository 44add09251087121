// Start-up as the player meets it: from the process's start (the moment before it is
// spawned) to the first frame on which the title page's start button takes a press, through
// the app's own real-time loop, in a real window when there is a display (run it under
// Xvfb: xvfb-run -a build/bench_startup), otherwise into the headless software surface.
// The loading scene holds the screen for its one second whatever the machine; the figure
// that matters is the time over that second. Beside it, in the same run, the reference: a
// fresh process that opens a bare window (or surface) and presents one cleared frame.
// Each start is a fresh process (this program started again with QUORVANE_BENCH_STARTUP
// set) on a fresh data folder, with the file store and the dummy audio driver.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "bench/RunSelf.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlBackends.h"

namespace {

double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool windowed() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

// The child: prints the steady-clock time (shared by every process of the machine) at
// which it was ready, then exits.
bool runChild() {
  const char* mode = std::getenv("QUORVANE_BENCH_STARTUP");
  if (!mode) return false;
  double ready = 0;
  if (std::strcmp(mode, "bare") == 0) {
    // SDL's own choice of renderer, whatever the game would choose.
    if (!windowed()) {
      auto out = eng::createHeadless(540, 960);
      if (out) out->beginFrame(eng::Color::black()), out->endFrame(), ready = nowMs();
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
      SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
      if (r) SDL_RenderClear(r), SDL_RenderPresent(r), ready = nowMs();
    }
  } else {
    app::AppOptions o;
    o.headless = !windowed();
    o.dataFolder = std::getenv("QUORVANE_BENCH_DIR");
    o.launchIntents = false;
    o.seed = 3;
    app::App game(o);
    if (game.start()) {
      game.run(10, [&] {
        eng::Scene* s = game.scene();
        eng::GameObject* start = s && s->name == "Main" ? s->findByPath("Canvas/MainPage/BtnStartGame") : nullptr;
        if (!start || !start->showing()) return false;
        eng::GameObject* hit = eng::InputSystem::raycast(*s, eng::InputSystem::canvasPointOf(*start));
        while (hit && hit != start) hit = hit->parent();
        if (hit) ready = nowMs();
        return hit != nullptr;
      });
    }
  }
  std::printf("%f\n", ready);
  std::fflush(stdout);
  _exit(0);
}

// Spawns this program in the given mode; the milliseconds from just before the spawn to the
// child's ready time, or a negative number when it gave none.
double spawnAndTime(const char* mode, const std::string& dir) {
  double t0 = 0;
  const std::optional<std::string> out =
      bench::runSelf({std::string("QUORVANE_BENCH_STARTUP=") + mode, "QUORVANE_BENCH_DIR=" + dir, "SDL_AUDIODRIVER=dummy"},
                     [&] { t0 = nowMs(); });
  if (!out) return -1;
  double ready = 0;
  if (std::sscanf(out->c_str(), "%lf", &ready) != 1 || ready <= 0) return -1;
  return ready - t0;
}

void BM_StartUpToTheTitlePage(benchmark::State& state) {
  double total = 0, bare = 0;
  for (auto _ : state) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX").string();
    std::filesystem::path dir = mkdtemp(tmpl.data()) ? tmpl : "";
    const double b = spawnAndTime("bare", dir.string());
    const double t = spawnAndTime("game", dir.string());
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (b < 0 || t < 0) return state.SkipWithError("a fresh process gave no time (no window?)");
    bare += b;
    total += t;
  }
  const double n = double(state.iterations());
  state.counters["start_to_title_ms"] = total / n;
  state.counters["over_the_wait_ms"] = total / n - 1000;
  state.counters["bare_window_ms"] = bare / n;
  state.SetLabel(windowed() ? "window" : "headless");
}
BENCHMARK(BM_StartUpToTheTitlePage)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// A fresh process started by the benchmark does its one run and exits before the benchmarks
// are even listed: every static of the program stands by then.
int main(int argc, char** argv) {
  if (runChild()) return 0;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
