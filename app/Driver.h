#pragma once
// The whole game, headless: the real app (both scenes, every builder) on a fresh temporary
// data folder with an in-memory store, null audio and a seeded random source, played by
// object paths and wheel letters on a stepped clock. The end-to-end tests read the store and
// the texts through it; tools/snapshot plays its scenarios with it and takes pictures.
//
//   app::Driver h;
//   ASSERT_TRUE(h.start());                  // through the loading scene into the main scene
//   h.startLevel(1);                         // as the menu starts a level
//   h.run(1);                                // keys reach their slots
//   h.dragWord("اسب");                        // across the keys carrying these letters
//   h.press("Canvas/GameScene/TopBar/BtnBack");
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace app {

struct DriverOptions {
  std::uint32_t seed = 1;
  bool draw = false;            // a software surface to draw into (for screenshots)
  // A real window (needs a display) instead of the headless surface: events polled, frames
  // drawn and presented as the app does it; the driver still steps the clock and feeds the
  // pointer itself.
  bool window = false;
  bool drawEveryFrame = true;   // false: only the frame a screenshot takes is drawn
  int width = 540, height = 960;
  bool fileStore = false;  // the real SQLite store in the data folder instead of one in memory
  bool realAudio = false;  // SDL_mixer instead of the recording back end (soundsPlayed is empty)
  std::string webHost{};   // empty: the build's (a test server's "127.0.0.1:PORT")
  std::string caBundle{};  // empty: the build's (a test server's ca.pem)
  // false: the first launch's invite entry counts as skipped already, so plays start at the
  // menu; true: the invite panel shows as it does for a new player.
  bool inviteEntry = false;
  // false: the prize wheel's opening by itself counts as done in this run, so plays over a
  // server start at the menu; true: it opens as on a device.
  bool prizeWheel = false;
  // false: the menu's two first-time guides count as done, so plays are not stopped by them;
  // true: they show as they do for a new player.
  bool menuGuides = false;
  // false: the first-run guide and the in-level first-time guides count as done (their flags
  // are stored at the start unless stored already); true: they open as for a new player.
  bool guides = false;
  // The app's data folder, kept afterwards (a device played again later); empty: a fresh
  // temporary one, removed with the driver.
  std::string dataFolder{};
};

// Stores the guides' done-flags that are not stored yet ("FirstStart" false, the first-time
// guides done), so a play that is not about the guides meets none of them.
void storeGuidesDone();

class Driver {
 public:
  static constexpr float kFrame = 1.f / 60;

  explicit Driver(DriverOptions o = {});
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Starts the app and runs until the main scene is active; false when it never comes.
  bool start(float maxSeconds = 10);
  App& app() { return *app_; }
  eng::Scene& scene() const;
  const std::filesystem::path& dataFolder() const { return dir_; }

  // --- time: every step is one frame of the app
  void step(float dt = kFrame);
  void run(float seconds, float dt = kFrame);
  // Steps until done() holds (checked after every frame); false when maxSeconds pass first.
  bool runUntil(const std::function<bool()>& done, float maxSeconds, float dt = kFrame);
  double time() const;               // the scene's clock
  double elapsed() const { return elapsed_; }  // game time stepped since start()

  // --- objects and texts, by path from the scene root ("Canvas/GameScene/TopBar/BtnBack")
  eng::GameObject* find(std::string_view path) const;
  bool showing(std::string_view path) const;
  // The text of the object's Text, or of its child "Text"; "" when there is none.
  std::string text(std::string_view path) const;

  // --- pointer
  // Presses and releases at the centre of the object (two frames). False, and nothing
  // pressed, when the object is not showing or something else lies on top of it there.
  bool press(std::string_view path);
  // Shown and popped in to its full size (a button ready for a finger).
  bool ready(std::string_view path) const;
  // Presses the button of a level in the open level list, where a finger would.
  bool pressLevel(int level);
  void tap(eng::Vec2 canvasPoint);

  // --- the letter wheel
  std::vector<eng::GameObject*> wheelKeys() const;  // showing objects tagged "Keys"
  std::string keyLetter(const eng::GameObject* key) const;
  // Presses on the key of the first letter, moves onto the key of each next letter (one key a
  // frame, a different key for each letter) and lifts on the last. False, and nothing fed,
  // when the wheel has no such keys. Let the keys reach their slots first.
  bool dragWord(const std::string& letters);

  // --- a level, started as the menu starts one: the level to play, the game screen, set-up
  void startLevel(int level);

  // --- sound: the effect clips played since the last call, by name ("win_sound")
  std::vector<std::string> soundsPlayed();

  // Writes the picture of the last frame (needs draw).
  bool screenshot(const std::string& file);

 private:
  DriverOptions opt_;
  std::filesystem::path dir_;
  std::unique_ptr<App> app_;
  std::size_t soundsSeen_ = 0;
  double elapsed_ = 0;
};

}  // namespace app
