#include "puzzle/FrontierStart.h"

#include <algorithm>

#include "menu/ScrollMenu.h"
#include "puzzle/GameManager.h"
#include "shell/Prefs.h"

int FrontierStart::FrontierLevel() {
  int last = Prefs::has(keys::LastLevelName) ? Prefs::get(keys::LastLevelName) : 1;
  return std::clamp(last, 1, GameManager::kLevelCount);
}

void FrontierStart::update() {
  ScrollMenu* menu = ScrollMenu::instance;
  if (menu && menu->MainPage) return;  // the real menu starts levels
  if (!gameScene || !GameManager::instance) return;
  if (!menu) menu = gameObject()->add<ScrollMenu>();
  if (!menu->GameScene) menu->GameScene = gameScene;
  if (!menu->Line) menu->Line = line;
  if (gameScene->activeSelf()) return;
  // As the menu starts a level: the level to play, the game screen, then the set-up.
  Prefs::set(keys::LevelNameStarted, FrontierLevel());
  gameScene->setActive(true);
  GameManager::instance->SetDefault(false);
}

void addFrontierStart(eng::GameObject* on, eng::GameObject* gameScene, eng::GameObject* line) {
  auto* s = on->add<FrontierStart>();
  s->gameScene = gameScene;
  s->line = line;
}
