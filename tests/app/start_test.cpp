#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Instances.h"
#include "app/StartMessage.h"
#include "engine/sdl/SdlBackends.h"
#include "engine/Paths.h"

namespace fs = std::filesystem;

// A game folder without its fonts stops the game at the start, saying which file is missing
// on stderr and in the debug log, instead of a game with no text.
TEST(AppStart, MissingFontsStopTheGameWithAMessage) {
  const fs::path dir = fs::temp_directory_path() / ("app_start_" + std::to_string(::getpid()));
  fs::create_directories(dir / "player");
  fs::create_directories(dir / "content");
  eng::Paths::setResourceFolder(dir / "content");
  app::AppOptions o;
  o.headless = true;
  o.dataFolder = (dir / "player").string();
  o.realAudio = false;
  o.inMemoryStore = true;
  bool started = true;
  std::string err;
  {
    app::App game(o);
    testing::internal::CaptureStderr();
    started = game.start();
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(game.error().find("Vazirmatn-Regular.ttf"), std::string::npos) << game.error();
  }
  app::forgetInstances();
  eng::Paths::setResourceFolder({});
  eng::Paths::setDataFolder({});
  EXPECT_FALSE(started);
  EXPECT_NE(err.find("cannot start"), std::string::npos) << err;
  EXPECT_NE(err.find("Vazirmatn-Regular.ttf"), std::string::npos) << err;
  std::ifstream log(dir / "player" / "debug.log");
  std::stringstream all;
  all << log.rdbuf();
  EXPECT_NE(all.str().find("cannot start"), std::string::npos) << all.str();
  fs::remove_all(dir);
}

// The message window of a game that stops before its own: its lines are drawn (wrapped, the
// Persian one shaped) with the game's font, and with a font of the system when the game's
// own is what is missing.
TEST(AppStart, StartMessageWindowDrawsItsLines) {
  struct Case {
    const char* name;
    bool gameFont;
  };
  for (const Case c : {Case{"game font", true}, Case{"system font", false}}) {
    SCOPED_TRACE(c.name);
    bool anySystemFont = false;
    for (const std::string& f : app::systemFontFiles()) anySystemFont |= fs::exists(f);
    if (!c.gameFont && !anySystemFont) continue;
    std::unique_ptr<eng::SdlRenderBackend> r = eng::createHeadless(360, 640);
    ASSERT_TRUE(r);
    if (!c.gameFont) r->setFontFiles("/nonexistent/a.ttf", "/nonexistent/b.ttf");
    ASSERT_TRUE(app::drawStartMessage(
        *r, {"کوروان همین حالا باز است.", "The game is already running with this data folder, so it stops here."}));
    if (!c.gameFont) {
      EXPECT_EQ(r->fontProblem(), "");
    }
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(r->readFrame(px, w, h));
    // Light text on the dark ground, on several rows (the English line wraps).
    int textRows = 0;
    for (int y = 0; y < h; ++y) {
      bool light = false;
      for (int x = 0; x < w && !light; ++x) light = px[(std::size_t(y) * w + x) * 4] > 200;
      textRows += light;
    }
    EXPECT_GT(textRows, 40);
    if (c.gameFont) r->saveFramePNG((fs::temp_directory_path() / "quorvane-start-message.png").string());
  }
}
