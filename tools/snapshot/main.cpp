// Renders the game headless and writes a PNG:
//   snapshot [out.png] [seconds] [level]
// Runs the app on a fresh temporary data folder for the given game time (default 1 s);
// with a level, that level is started on the game screen after 2 s.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "menu/ScrollMenu.h"
#include "puzzle/GameManager.h"
#include "shell/Prefs.h"

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : "snapshot.png";
  float seconds = argc > 2 ? std::strtof(argv[2], nullptr) : 1.f;
  int level = argc > 3 ? std::atoi(argv[3]) : 0;
  auto dir = std::filesystem::temp_directory_path() / "quorvane-snapshot";
  std::filesystem::remove_all(dir);
  app::AppOptions o;
  o.headless = true;
  o.dataFolder = dir.string();
  o.realAudio = false;
  o.launchIntents = false;
  o.seed = 1;
  app::App game(o);
  if (!game.start()) return 1;
  const float dt = 1.f / 60;
  float t = 0;
  if (level > 0) {
    for (; t < 2; t += dt) game.frame(dt);
    Prefs::set(keys::LevelNameStarted, level);
    if (ScrollMenu::instance && ScrollMenu::instance->GameScene) ScrollMenu::instance->GameScene->setActive(true);
    if (GameManager::instance) GameManager::instance->SetDefault(false);
    seconds += 2;
  }
  for (; t < seconds; t += dt) game.frame(dt);
  if (!game.screenshot(out)) {
    std::fprintf(stderr, "could not write %s\n", out.c_str());
    return 1;
  }
  std::printf("%s\n", out.c_str());
  return 0;
}
