#include "app/App.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <thread>

#include "platform/BuildSettings.h"
#include "app/Instances.h"
#include "app/StartMessage.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Services.h"
#include "engine/Widgets.h"
#include "engine/sdl/SdlBackends.h"
#include "platform/CurlTransport.h"
#include "platform/Platform.h"
#include "menu/ProgressCheck.h"
#include "shell/ExitPanle.h"
#include "shell/LoadingScene.h"
#include "shell/Prefs.h"
#include "shell/StoreNotice.h"
#include "shell/Ui.h"

namespace app {

App::App(AppOptions o) : opt_(std::move(o)) {}

std::string LocalServerCa() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path base = xdg && *xdg == '/' ? std::filesystem::path(xdg)
                               : home && *home  ? std::filesystem::path(home) / ".local/share"
                                                : std::filesystem::path(".");
  return (base / "quorvane-server" / "ca.pem").string();
}

bool App::lockDataFolder(const std::filesystem::path& data) {
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  const std::string file = (data / "quorvane.lock").string();
  lockFd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // A folder we may not write: the lock file is taken as it is, or the game runs without
  // it; nothing is stored from this run either way (the store finds the folder read-only).
  if (lockFd_ < 0 && (errno == EROFS || errno == EACCES || errno == EPERM || errno == ENOSPC)) {
    const int why = errno;
    lockFd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (lockFd_ < 0) {
      eng::logLine("app: no lock file in " + data.string() + " (" + std::strerror(why) + "); running without it");
      return true;
    }
  }
  if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
  const bool running = lockFd_ >= 0 && errno == EWOULDBLOCK;
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
  if (running) {
    // Started from a desktop, nobody reads stderr: the player is told in a window too.
    fail("کوروان is already running with this data folder (" + data.string() + ")");
    if (!opt_.headless) showStartMessage({"کوروان همین حالا باز است.", "The game is already running."});
    return false;
  }
  return fail("The game cannot lock its data folder " + data.string() + ": " + std::strerror(errno));
}

App::~App() {
  ExitPanle::quitApp = nullptr;
  LoadingScene::mayLoad = nullptr;
  eng::SceneManager::instance().reset();
  forgetInstances();
  eng::Text::setMeasurer(nullptr);
  eng::Services::install(nullptr, nullptr);
  if (lockFd_ >= 0) {
    Prefs::useInMemory();  // the file store closes before the lock is let go
    ::close(lockFd_);
  }
}

bool App::start() {
  if (!opt_.dataFolder.empty()) eng::Paths::setDataFolder(opt_.dataFolder);
  std::filesystem::path data = eng::Paths::dataFolder();
  eng::setLogFile((data / "debug.log").string());
  if (opt_.seed) eng::Random::seed(opt_.seed);

  // One game a data folder: a second one would overwrite the first one's progress with its own.
  if (!opt_.inMemoryStore && !lockDataFolder(data)) return false;

  if (opt_.headless) {
    if (opt_.drawHeadless) sdl_ = eng::createHeadless(opt_.width, opt_.height);
    if (!sdl_) nullRender_ = std::make_unique<eng::NullRenderBackend>();
  } else {
    sdl_ = eng::createWindowed(opt_.width, opt_.height);
    if (!sdl_) return fail("The game window could not be opened (is a display available?)");
  }
  // Without its fonts the game shows no word at all: better to stop and say why.
  if (sdl_ && !sdl_->fontProblem().empty()) {
    if (!opt_.headless) {
      const std::string problem = sdl_->fontProblem();
      sdl_.reset();  // the message's own window takes the screen
      const std::string why = "The game cannot start: " + problem + " (game data folder: " +
                              eng::Paths::resourceFolder().string() + ")";
      fail(why);
      showStartMessage({"قلم بازی خوانده نمی‌شود؛ بازی نمی‌تواند شروع شود.", why});
      return false;
    }
    return fail("The game cannot start: " + sdl_->fontProblem() + " (game data folder: " +
                eng::Paths::resourceFolder().string() + ")");
  }
  if (opt_.realAudio) audio_ = eng::createAudio();
  if (!audio_) audio_ = std::make_unique<eng::NullAudioBackend>();
  eng::Services::install(&render(), audio_.get());
  eng::Text::setMeasurer(&render());

  std::unique_ptr<eng::Store> store = opt_.inMemoryStore ? eng::Store::inMemory() : eng::Store::open(data / "store.db");
  StoreNotice::writeFailed = false;
  store->onWriteFailure = [] { StoreNotice::writeFailed = true; };
  Prefs::setStore(std::move(store));
  // A file busy at open is opened by the frames' commits; the menu waits for it.
  repairDue_ = true;
  LoadingScene::mayLoad = [this] { return storeReady(); };
  storeReady();

  plat::Platform::Options po;
  po.dataFolder = data.string();
  plat::CurlTransport::Options co;
  co.caBundle = !opt_.caBundle.empty() ? opt_.caBundle : !build::CaBundle.empty() ? std::string(build::CaBundle) : LocalServerCa();
  po.transport = std::make_shared<plat::CurlTransport>(co);
  po.webHost = opt_.webHost.empty() ? std::string(build::WebHost) : opt_.webHost;
  po.launchIntents = opt_.launchIntents;
  plat::Platform::install(std::make_unique<plat::Platform>(po));

  ExitPanle::quitApp = [this] { quit_ = true; };
  registerScenes();
  eng::SceneManager::instance().load(0);
  return true;
}

bool App::storeReady() {
  if (!repairDue_) return true;
  if (Prefs::store().opening()) return false;
  repairDue_ = false;
  StoreNotice::opened = Prefs::store().openReport();
  ProgressCheck::Repair();
  return true;
}

bool App::fail(const std::string& message) {
  error_ = message;
  eng::logLine(message);
  std::fprintf(stderr, "%s\n", message.c_str());
  return false;
}

eng::Scene* App::scene() const { return eng::SceneManager::instance().active(); }

eng::RenderBackend& App::render() {
  if (sdl_) return *sdl_;
  return *nullRender_;
}

eng::AudioBackend& App::audio() { return *audio_; }

void feedPointer(std::deque<eng::PointerSample>& queue, bool& fedDown, eng::InputSystem& input) {
  while (!queue.empty()) {
    eng::PointerSample p = queue.front();
    queue.pop_front();
    input.feed(p.position, p.down);
    bool changed = p.down != fedDown;
    fedDown = p.down;
    if (changed) break;
  }
}

bool App::frame(float dt) {
  if (quit_) return false;
  auto& sm = eng::SceneManager::instance();
  if (!opt_.headless && sdl_) {
    eng::SdlEvents in = eng::pollEvents(*sdl_);
    if (in.quit) return false;
    if (in.resized || in.exposed) mustRedraw_ = true;
    pointerQueue_.insert(pointerQueue_.end(), in.samples.begin(), in.samples.end());
    if (eng::Scene* s = sm.active()) {
      auto& input = s->input();
      feedPointer(pointerQueue_, fedDown_, input);
      if (!in.text.empty()) input.typeText(in.text);
      for (int i = 0; i < in.backspaces; ++i) input.pressKey(eng::Key::Backspace);
      if (in.enter) input.pressKey(eng::Key::Enter);
    }
  }
  // The main scene is built while the loading scene's wait runs (from its second frame, so
  // that the first one shows at once), and is ready the moment the wait ends.
  if (!mainPrepared_ && sm.active() && sm.active()->frameCount() > 0) {
    mainPrepared_ = true;
    sm.prepare(1);
  }
  {
    // A frame's writes reach the file in one commit, before the frame is drawn.
    eng::Store::Batch frameWrites(Prefs::store());
    sm.step(dt);
  }
  if (eng::Scene* s = sm.active()) {
    auto& p = plat::Platform::get();
    // A screen capture asked for in this frame needs the frame drawn, headless or not.
    if (sdl_ && !opt_.headless) {
      // Recording a frame costs a walk of the tree; drawing and presenting it costs the
      // rasteriser a pass over every pixel. A frame equal to the one on screen is not sent.
      if (!drawList_) drawList_ = std::make_unique<eng::DrawList>(*sdl_);
      s->draw(*drawList_);
      if (mustRedraw_ || drawList_->hash() != shownHash_ || p.files.capturePending()) {
        drawList_->replay();
        shownHash_ = drawList_->hash();
        mustRedraw_ = false;
        ++presented_;
      }
    } else if (sdl_ && (opt_.drawEveryFrame || p.files.capturePending())) {
      s->draw(*sdl_);
    }
    if (sdl_ && p.files.capturePending()) p.files.savePendingCapture(*sdl_);
    p.poll();
  }
  return true;
}

namespace {
// The refresh rate of the display the window is on; 60 Hz when it is not known.
int refreshRate(SDL_Window* window) {
  SDL_DisplayMode mode{};
  if (window && SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  const int display = window ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
  if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}
}  // namespace

int App::run(double maxSeconds, const std::function<bool()>& stop) {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  auto next = last;
  const auto end = last + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(maxSeconds));
  while (maxSeconds <= 0 || clock::now() < end) {
    auto now = clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (dt > 0.1f) dt = 0.1f;  // a stall (window drag) is not a jump in game time
    if (!frame(dt)) break;
    if (stop && stop()) break;
    // No more frames than the display shows. Vertical sync paces the present where the
    // renderer has it; where it does not (a virtual display, the software renderer) the
    // loop would otherwise spin as fast as it can draw.
    const auto period = std::chrono::duration_cast<clock::duration>(
        std::chrono::duration<double>(1.0 / refreshRate(sdl_ ? sdl_->window() : nullptr)));
    next += period;
    now = clock::now();
    if (next > now) {
      // Input wakes the loop early, so a press is handled without waiting for the tick; but
      // no sooner than half a period after this frame, or a moving mouse would set the pace.
      const auto earliest = last + period / 2;
      const int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count());
      if (sdl_ && ms > 0 && SDL_WaitEventTimeout(nullptr, ms) == 1) {
        next = std::max(clock::now(), earliest);
        std::this_thread::sleep_until(next);
      } else {
        std::this_thread::sleep_until(next);
      }
    } else {
      next = now;  // late (or vsync waited): start the count again from here
    }
  }
  return 0;
}

bool App::screenshot(const std::string& file) {
  if (!sdl_) return false;
  if (opt_.headless && !opt_.drawEveryFrame)
    if (eng::Scene* s = scene()) s->draw(*sdl_);
  return sdl_->saveFramePNG(file);
}

}  // namespace app
