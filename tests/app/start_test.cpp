#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/Instances.h"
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
