// Start-up with the clock fast-forwarded (each frame is 1/60 s of game time, however long it
// takes): the longest frame while the loading scene shows, and the wall time from the end of
// the loading scene's own one-second wait until the title page takes a press. Drawn into the
// headless software surface, with the file store, as the player's machine runs it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "app/Instances.h"
#include "engine/Input.h"
#include "engine/Scene.h"

namespace {

void BM_StartUpToTheTitlePage(benchmark::State& state) {
  using clock = std::chrono::steady_clock;
  constexpr float kFrame = 1.f / 60;
  double worstLoading = 0, afterWait = 0, total = 0;
  for (auto _ : state) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX").string();
    std::filesystem::path dir = mkdtemp(tmpl.data()) ? tmpl : "";
    {
      app::forgetInstances();
      app::AppOptions o;
      o.headless = true;
      o.dataFolder = dir.string();
      o.realAudio = false;
      o.launchIntents = false;
      o.seed = 3;
      auto t0 = clock::now();
      app::App game(o);
      game.start();
      double gameTime = 0;
      clock::time_point waitEnd{};
      for (int i = 0; i < 600; ++i) {
        auto f0 = clock::now();
        game.frame(kFrame);
        auto f1 = clock::now();
        gameTime += kFrame;
        eng::Scene* s = game.scene();
        const bool loading = s && s->name == "Loading";
        if (loading) worstLoading = std::max(worstLoading, std::chrono::duration<double, std::milli>(f1 - f0).count());
        if (gameTime >= 1.0 && waitEnd == clock::time_point{}) waitEnd = f1;
        eng::GameObject* start = s ? s->findByPath("Canvas/MainPage/BtnStartGame") : nullptr;
        if (!loading && start && start->showing()) {
          const eng::Vec2 p = eng::InputSystem::canvasPointOf(*start);
          eng::GameObject* hit = eng::InputSystem::raycast(*s, p);
          while (hit && hit != start) hit = hit->parent();
          if (hit) {
            afterWait += std::chrono::duration<double, std::milli>(f1 - waitEnd).count();
            total += std::chrono::duration<double, std::milli>(f1 - t0).count();
            break;
          }
        }
      }
    }
    app::forgetInstances();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  state.counters["worst_loading_frame_ms"] = worstLoading;
  state.counters["after_wait_ms"] = afterWait / double(state.iterations());
  state.counters["start_to_title_ms"] = total / double(state.iterations());
}
BENCHMARK(BM_StartUpToTheTitlePage)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
