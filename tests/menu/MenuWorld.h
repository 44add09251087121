#pragma once
// The main scene as it is composed for play (wallet, sound, menu, game screen, message box)
// in a live scene over a resource folder with a small level table and dictionary; sprites,
// sounds and fonts are the game's. Prefs are in memory; a test stores what it needs before
// the scene is made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/Scenes.h"
#include "app/Instances.h"
#include "engine/Backend.h"
#include "engine/Input.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Widgets.h"
#include "menu/BtnFasl.h"
#include "menu/BtnLevel.h"
#include "menu/DailyEventTimer.h"
#include "menu/FaslMath.h"
#include "menu/MenuBuild.h"
#include "menu/RbtnsHGG.h"
#include "menu/ScrollMenu.h"
#include "ads/AdiveryAds.h"
#include "ads/AdsManager.h"
#include "puzzle/ChangeKeyboardPlace.h"
#include "puzzle/GameManager.h"
#include "puzzle/GameScreenBuild.h"
#include "puzzle/GetAllWord.h"
#include "puzzle/LineDrawer.h"
#include "puzzle/RbtnsHmCk.h"
#include "online/SaveInDb.h"
#include "puzzle/Tashvigh.h"
#include "puzzle/TextPreview.h"
#include "puzzle/WinMenuManager.h"
#include "shell/CoinManager.h"
#include "shell/DialogController.h"
#include "shell/Fa.h"
#include "shell/MessageBox.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/ShellBuild.h"
#include "shell/SoundBuild.h"
#include "shell/SoundSet.h"

namespace menutest {

// Chapter 2 (levels 6-15): every longest answer has 5 letters. Chapter 3 (16-30): 4, 5 and 6.
inline std::string LevelEntry(int level) {
  if (level >= 6 && level <= 15) return "بس,بست,بستنی";
  if (level >= 16 && level <= 30) {
    if (level % 3 == 0) return "بس,بست,بستنی";
    if (level % 3 == 1) return "بس,بست,بستن";
    return "سبد,دست,دستبند";
  }
  return "اب,بس,اسب";
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

struct Resources {
  std::filesystem::path dir;
  Resources() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quorvane-menu-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir = tmpl;
    const std::filesystem::path data = QUORVANE_DATA_DIR;
    for (const char* sub : {"sprites", "sounds", "fonts", "Manategh"})
      std::filesystem::create_directory_symlink(data / sub, dir / sub);
    std::string table;
    for (int k = 1; k <= GameManager::kLevelCount; ++k) table += LevelEntry(k) + "\n";
    WriteFile(dir / "levels.txt", table);
    const char* words[] = {"اب", "بس", "اسب", "بست", "سبد", "دست", "بستن", "بستنی", "دستبند", "سیب", "باد"};
    std::string list;
    for (const char* w : words) list += std::string(w) + "\n";
    WriteFile(dir / "Kalamat/Words.txt", list);
    WriteFile(dir / "Kalamat/WordsShow.txt", list);
  }
  ~Resources() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

struct Options {
  bool ads = true;          // an advert mediation with today's cap open
  bool invitePanel = true;  // a stand-in invite-code panel
  bool menuGuides = false;  // false: both menu guides count as done already
  bool guides = false;      // false: the game screen's guides count as done unless stored
};

struct World {
  eng::NullAudioBackend audio;
  eng::Scene s;
  eng::GameObject* managers = nullptr;
  eng::GameObject* canvas = nullptr;
  eng::GameObject* screen = nullptr;
  eng::GameObject* invitePanel = nullptr;
  GameManager* gm = nullptr;
  ScrollMenu* menu = nullptr;
  WinMenuManager* win = nullptr;

  explicit World(const std::filesystem::path& resources, Options o = {}) {
    app::forgetInstances();
    if (!o.guides) app::storeGuidesDone();
    eng::Paths::setResourceFolder(resources);
    eng::Services::install(nullptr, &audio);
    eng::Random::seed(7);
    if (!o.menuGuides)
      for (keys::Key<bool> k : {keys::ShowedRGh, keys::ShowedRG})
        if (!Prefs::has(k)) Prefs::set(k, true);
    s.build([&] {
      managers = s.create("Managers");
      canvas = app::makeCanvas(s);
      if (!s.findComponent<DialogController>(true)) managers->addChild("Dialogs")->add<DialogController>();
      if (!s.findComponent<PanelShowAndHideAnimation>(true))
        managers->addChild("Panels")->add<PanelShowAndHideAnimation>();
      if (o.ads) managers->addChild("Ads")->add<AdsManager>();
      if (o.invitePanel) {
        managers->addChild("Db")->add<SaveInDb>();
        invitePanel = canvas->addChild("InvitePanel");
        invitePanel->setActive(false);
      }
      buildWallet(canvas, managers);
      buildMenu(canvas, managers);
      buildMenuPanels(canvas, managers);
      screen = buildGameScreen(canvas, managers);
      shell::buildSound(canvas, managers);
      buildMessageBox(canvas, managers);
      gm = s.findComponent<GameManager>(true);
      menu = s.findComponent<ScrollMenu>(true);
      win = s.findComponent<WinMenuManager>(true);
      if (auto* db = s.findComponent<SaveInDb>(true)) db->InsertInviteCode = invitePanel;
    });
    s.setLive();
    step();
  }
  ~World() {
    app::forgetInstances();
    eng::Services::install(nullptr, nullptr);
    eng::Paths::setResourceFolder({});
  }

  void step(float dt = 1 / 60.f) { s.step(dt); }
  void run(float seconds, float dt = 1 / 60.f) {
    for (float t = 0; t < seconds - 1e-6f; t += dt) step(dt);
  }

  eng::GameObject* find(const std::string& path) const { return s.findByPath(path); }
  eng::GameObject* slot(int i) const { return menu->bttn[i]; }
  static bool shows(const eng::GameObject* o) { return o && o->showing(); }
  static bool on(const eng::GameObject* o) { return o && o->activeSelf(); }
  static eng::GameObject* child(eng::GameObject* o, const char* name) { return o ? o->find(name) : nullptr; }

  // A press and release at the centre of an object, a frame each.
  void tap(const eng::GameObject* o) {
    eng::Vec2 p = eng::InputSystem::canvasPointOf(*o);
    s.input().feed(p, true);
    step();
    s.input().feed(p, false);
    step();
  }

  std::vector<BtnLevel*> levelButtons() const {
    std::vector<BtnLevel*> out;
    eng::GameObject* items = menu->levelsList->find("BackMarahel/Items");
    for (int i = 0; items && i < items->childCount(); ++i)
      if (!items->child(i)->destroyed())
        if (auto* b = items->child(i)->get<BtnLevel>()) out.push_back(b);
    return out;
  }
  std::string listTitle() const {
    return menu->levelsList->find("BackMarahel/txtTitr1")->get<eng::Text>()->text;
  }

  // Every effect clip played since the last call, by file name ("break_lock_fasl").
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (auto& p : audio.played)
      if (p.channel == eng::AudioChannel::Effects) out.push_back(std::filesystem::path(p.clip).stem().string());
    audio.played.clear();
    return out;
  }

  // Starts a level from the menu's list as the level button does.
  void startLevel(int level) {
    menu->GoToLevel(level);
    run(0.7f);
  }
};

inline bool Contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace menutest
