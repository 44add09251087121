// The game in a real window (run it under Xvfb: bench/window.sh), through the app's own
// real-time loop: the processor time per second of wall time (every thread of the process:
// the GL rasteriser has its own) and the resident size.
//   - BM_BareWindow: the reference, a window that only clears and presents 60 times a
//     second through SDL's own choice of renderer (0) or its software renderer (1);
//   - BM_WindowScreen: the title page (0), a dialog open over it (1), the chapter map with
//     its pulse ring (2), each after two seconds to settle, with the frames presented a
//     second (a screen in which nothing drawn changes presents none).
// Each screen is checked to be the one showing. Without a display every case is skipped.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "app/Driver.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlRender.h"

namespace {

constexpr double kSeconds = 10;

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double residentMB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool haveDisplay(benchmark::State& state) {
  const char* d = std::getenv("DISPLAY");
  if (d && *d) return true;
  state.SkipWithError("no display (run bench/window.sh, which starts Xvfb)");
  return false;
}

std::string rendererName(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  return r && SDL_GetRendererInfo(r, &info) == 0 ? info.name : "?";
}

void BM_BareWindow(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  for (auto _ : state) {
    // The software renderer straight into the window's pixels, as the game uses it.
    if (state.range(0)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, state.range(0) ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC);
    if (!r) {
      state.SkipWithError("no renderer");
      return;
    }
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(16667);
    auto frame = [&] {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      SDL_SetRenderDrawColor(r, 20, 30, 40, 255);
      SDL_RenderClear(r);
      SDL_RenderPresent(r);
    };
    for (auto end = clock::now() + std::chrono::seconds(2), next = clock::now(); clock::now() < end;)
      frame(), std::this_thread::sleep_until(next += period);
    const double cpu0 = cpuSeconds();
    const auto t0 = clock::now();
    int frames = 0;
    for (auto end = t0 + std::chrono::seconds(int(kSeconds)), next = t0; clock::now() < end; ++frames)
      frame(), std::this_thread::sleep_until(next += period);
    const double wall = std::chrono::duration<double>(clock::now() - t0).count();
    state.counters["cores"] = (cpuSeconds() - cpu0) / wall;
    state.counters["frames_per_s"] = frames / wall;
    state.counters["rss_MB"] = residentMB();
    state.SetLabel(rendererName(r));
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}
BENCHMARK(BM_BareWindow)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

void BM_WindowScreen(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  for (auto _ : state) {
    app::DriverOptions o;
    o.window = true;
    o.fileStore = true;
    app::Driver h(o);
    if (!h.start()) {
      state.SkipWithError("the game did not start in a window");
      return;
    }
    h.run(1);
    const char* expect = "Canvas/MainPage";
    switch (state.range(0)) {
      case 1:
        h.press("Canvas/MainPage/BtnOptions");
        expect = "Canvas/OptionPanelM";
        break;
      case 2:
        h.press("Canvas/MainPage/BtnStartGame");
        expect = "Canvas/Menu";
        break;
      default: break;
    }
    h.app().run(2);
    if (!h.showing(expect) || (state.range(0) == 2 && h.showing("Canvas/MainPage"))) {
      state.SkipWithError((std::string(expect) + " is not showing").c_str());
      return;
    }
    const auto presented = h.app().framesPresented();
    const double cpu0 = cpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    h.app().run(kSeconds);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["cores"] = (cpuSeconds() - cpu0) / wall;
    state.counters["presented_per_s"] = double(h.app().framesPresented() - presented) / wall;
    state.counters["rss_MB"] = residentMB();
    state.SetLabel(std::string(expect) + " " + rendererName(h.app().sdl()->renderer()));
  }
}
BENCHMARK(BM_WindowScreen)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
