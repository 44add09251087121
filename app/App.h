#pragma once
// The running game: back ends, stored settings, device services, the two scenes and the
// frame loop. The windowed app and the headless harness (tests, screenshots) share it.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/DrawList.h"
#include "engine/Input.h"
#include "engine/Scene.h"

#include "engine/sdl/SdlRender.h"

namespace app {

struct AppOptions {
  bool headless = false;
  int width = 540, height = 960;  // window or headless surface, in pixels
  std::string dataFolder;         // empty: the player's data folder
  bool realAudio = true;          // false: the recording null back end
  bool launchIntents = true;      // open web links in the browser
  std::uint32_t seed = 0;         // 0: from entropy
  bool inMemoryStore = false;
  bool drawHeadless = true;       // headless: draw into the software surface at all
  bool drawEveryFrame = true;     // headless: false draws only the frame a screenshot takes
  std::string webHost;            // empty: the build's web host
  std::string caBundle;           // empty: the build's CA bundle (by default the local server's CA)
};

// "ca.pem" in our own server's data folder ($XDG_DATA_HOME/quorvane-server/, by default
// ~/.local/share/quorvane-server/), which the game trusts unless the build names a bundle.
std::string LocalServerCa();

class App {
 public:
  explicit App(AppOptions o);
  ~App();

  // Opens the window (or surface), installs services and loads scene 0. False, with the
  // reason in error() (also on stderr and in the debug log), when no window can be opened,
  // the game's fonts cannot be read, or another game already runs on the same data folder.
  bool start();
  const std::string& error() const { return error_; }
  // One frame of dt seconds: events (windowed), the scene, drawing, device services.
  // False once the player closed the window or quit the game.
  bool frame(float dt);
  // Real-time loop until the window closes (or, with maxSeconds > 0, until that much real
  // time has passed), at most one frame per refresh of the display; between frames it waits
  // for input. Headless runs step frame() themselves, as fast as they like.
  // stop, when given, is asked after every frame and ends the loop when it says so.
  int run(double maxSeconds = 0, const std::function<bool()>& stop = {});
  // Windowed: frames drawn and presented since start (a frame in which nothing drawn
  // changed is neither).
  std::uint64_t framesPresented() const { return presented_; }

  eng::Scene* scene() const;
  eng::RenderBackend& render();
  eng::AudioBackend& audio();
  eng::SdlRenderBackend* sdl() const { return sdl_.get(); }
  // Writes the last drawn frame as PNG (headless without drawEveryFrame: draws it first).
  bool screenshot(const std::string& file);

 private:
  bool fail(const std::string& message);

  AppOptions opt_;
  std::unique_ptr<eng::SdlRenderBackend> sdl_;
  std::unique_ptr<eng::NullRenderBackend> nullRender_;
  std::unique_ptr<eng::AudioBackend> audio_;
  std::deque<eng::PointerSample> pointerQueue_;
  bool fedDown_ = false;
  // Windowed: the frame is recorded first and shown only when it differs from the last one.
  std::unique_ptr<eng::DrawList> drawList_;
  std::uint64_t shownHash_ = 0;
  bool mustRedraw_ = true;  // nothing shown yet, or the window lost or changed its pixels
  std::uint64_t presented_ = 0;
  bool mainPrepared_ = false;
  bool quit_ = false;
  int lockFd_ = -1;

  bool lockDataFolder(const std::filesystem::path& data);
  // True once the store is open (a busy file waits), after the start-up repairs ran.
  bool storeReady();
  bool repairDue_ = false;
  std::string error_;
};

// Feeds one frame's worth of queued pointer events: everything up to and including the next
// press or release, which thus gets a frame of its own — code that reads the pointer once a
// frame then sees where the finger went down and where it came up.
void feedPointer(std::deque<eng::PointerSample>& queue, bool& fedDown, eng::InputSystem& input);

// Registers the game's scenes with the scene manager (0 loading, 1 main).
void registerScenes();

}  // namespace app
