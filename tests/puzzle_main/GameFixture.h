#pragma once
// The game screen in a live scene, composed as the main scene composes it (wallet, menu,
// game screen, sound, message box), over a resource folder whose level table and dictionary
// are small fixtures; sprites, sounds and fonts are those of the game. Each test starts the
// level it wants, as the menu does.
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
#include "menu/ScrollMenu.h"
#include "puzzle/ChangeKeyboardPlace.h"
#include "puzzle/GameManager.h"
#include "puzzle/GameScreenBuild.h"
#include "puzzle/GetAllWord.h"
#include "puzzle/LineDrawer.h"
#include "puzzle/TextPreview.h"
#include "shell/MessageBox.h"
#include "shell/Prefs.h"
#include "shell/ShellBuild.h"
#include "shell/SoundBuild.h"
#include "shell/SoundSet.h"
#include "menu/BtnLevel.h"
#include "menu/MenuBuild.h"
#include "menu/DailyEventTimer.h"
#include "menu/RbtnsHGG.h"
#include "ads/AdiveryAds.h"
#include "ads/AdsManager.h"
#include "puzzle/RbtnsHmCk.h"
#include "online/SaveInDb.h"
#include "puzzle/Tashvigh.h"
#include "shell/CoinManager.h"
#include "shell/DialogController.h"
#include "shell/PanelShowAndHideAnimation.h"

namespace fixture {

// The table's entries that tests play; every other level gets `filler`.
inline std::map<int, std::string> Levels() {
  return {
      {1, "اب,بس,اسب"},
      {2, "کف,شک,کش,فک,کشف,کفش"},
      {5, "رم,امر,رام,مار,ارم"},
      {6, "ابی,سیب,یاس,اسیب"},
      {12, "سیب,یاس,اسیب"},
      {538, "گندم,میان,یگان,نژاد,مژگان,میدان,دینام,مژدگانی"},
      {689, "مدار,مادر,نادم,ارزن,نماد,دراز,دامن,نادر,زمان,رمان,ازرم,نماز,درمان,نامرد,مادرزن"},
  };
}
inline const char* kFiller = "ابی,سیب,اسیب";

// Matching spelling, display spelling. "بیا" is an extra word of level 6; "ابی" shows with
// alef madda; "سیب" is listed twice (the first line's display form counts).
inline std::vector<std::pair<std::string, std::string>> Words() {
  std::vector<std::pair<std::string, std::string>> w = {
      {"اب", "آب"}, {"بس", "بس"}, {"اسب", "اسب"}, {"ابی", "آبی"}, {"سیب", "سیب"}, {"یاس", "یاس"},
      {"اسیب", "آسیب"}, {"بیا", "بیا"}, {"سیب", "سیب دوم"}, {"سبا", "سبا"}};
  for (const auto& [level, entry] : Levels()) {
    std::size_t start = 0;
    while (start <= entry.size()) {
      std::size_t at = entry.find(',', start);
      std::string a = entry.substr(start, at == std::string::npos ? std::string::npos : at - start);
      bool known = false;
      for (auto& p : w) known = known || p.first == a;
      if (!known) w.push_back({a, a});
      if (at == std::string::npos) break;
      start = at + 1;
    }
  }
  return w;
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A resource folder: the game's sprites, sounds and fonts, and fixture data.
struct Resources {
  std::filesystem::path dir;
  explicit Resources(bool withData = true) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quorvane-puzzle-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir = tmpl;
    const std::filesystem::path data = QUORVANE_DATA_DIR;
    for (const char* sub : {"sprites", "sounds", "fonts"})
      std::filesystem::create_directory_symlink(data / sub, dir / sub);
    if (!withData) return;
    auto levels = Levels();
    std::string table;
    for (int k = 1; k <= GameManager::kLevelCount; ++k) table += (levels.count(k) ? levels[k] : kFiller) + "\n";
    WriteFile(dir / "levels.txt", table);
    std::string words, shown;
    for (auto& [m, s] : Words()) {
      words += m + "\n";
      shown += s + "\n";
    }
    WriteFile(dir / "Kalamat/Words.txt", words);
    WriteFile(dir / "Kalamat/WordsShow.txt", shown);
  }
  ~Resources() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// The composed scene.
struct Game {
  eng::NullAudioBackend audio;
  eng::Scene s;
  eng::GameObject* managers = nullptr;
  eng::GameObject* canvas = nullptr;
  eng::GameObject* screen = nullptr;
  GameManager* gm = nullptr;

  // Builds and runs the first frame. Prefs must already hold what the test wants stored.
  // Without the menu, the frontier starter stands in for it. Without guides, the first-run
  // guide and the first-time guides count as done unless the test stored their flags itself.
  explicit Game(const std::filesystem::path& resources, bool withMenu = true, bool guides = false) {
    app::forgetInstances();
    if (!guides) app::storeGuidesDone();
    eng::Paths::setResourceFolder(resources);
    eng::Services::install(nullptr, &audio);
    eng::Random::seed(7);
    s.build([&] {
      managers = s.create("Managers");
      canvas = app::makeCanvas(s);
      buildWallet(canvas, managers);
      if (withMenu) {
        buildMenu(canvas, managers);
        buildMenuPanels(canvas, managers);
      }
      screen = buildGameScreen(canvas, managers);
      shell::buildSound(canvas, managers);
      buildMessageBox(canvas, managers);
      gm = managers->find("GameManager")->get<GameManager>();
    });
    s.setLive();
    step();
  }
  ~Game() {
    app::forgetInstances();
    eng::Services::install(nullptr, nullptr);
    eng::Paths::setResourceFolder({});
  }

  void step(float dt = 1 / 60.f) { s.step(dt); }
  void run(float seconds, float dt = 1 / 60.f) {
    for (float t = 0; t < seconds - 1e-6f; t += dt) step(dt);
  }

  // As the menu starts a level; then lets the keys reach their slots.
  void start(int level) {
    Prefs::set(keys::LevelNameStarted, level);
    screen->setActive(true);
    gm->SetDefault(false);
    run(0.6f);
  }

  std::vector<eng::GameObject*> keys() const { return s.findAllWithTag("Keys"); }

  // Drags across the keys that carry the letters of w, in order, one key a frame, and lifts.
  bool drag(const std::string& w) {
    std::vector<eng::GameObject*> path, free = keys();
    for (char32_t c : GetAllWord::Decode(w)) {
      const std::string letter = GetAllWord::Encode(std::u32string(1, c));
      auto it = std::find_if(free.begin(), free.end(), [&](eng::GameObject* k) {
        eng::GameObject* t = k->find("Text");
        return t && t->get<eng::Text>() && t->get<eng::Text>()->text == letter;
      });
      if (it == free.end()) return false;
      path.push_back(*it);
      free.erase(it);
    }
    for (std::size_t i = 0; i < path.size(); ++i) {
      s.input().feed(eng::InputSystem::canvasPointOf(*path[i]), true);
      step();
    }
    s.input().feed(eng::InputSystem::canvasPointOf(*path.back()), false);
    step();
    return true;
  }

  // Judges a word as a release would, without the wheel.
  void judge(const std::string& w) {
    TextPreview::instance->userInputWord = w;
    gm->CheckAnswer();
  }

  // The clips played since the last call, by file name without folder ("miss_word").
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (auto& p : audio.played)
      if (p.channel == eng::AudioChannel::Effects) out.push_back(std::filesystem::path(p.clip).stem().string());
    audio.played.clear();
    return out;
  }

  eng::Color bubbleColor() const { return TextPreview::instance->backgroundImage->color; }
};

}  // namespace fixture
