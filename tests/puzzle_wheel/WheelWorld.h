#pragma once
// The game screen's wheel and grid as the builders make them, with the level controller and
// the managers they reach, on a stepped clock with recorded audio and an in-memory store.
// A level is set up by hand (answers, dictionary, keys at their slots), so no data files
// are needed.
#include <cmath>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "engine/Backend.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "puzzle/ChangeKeyboardPlace.h"
#include "puzzle/CreateAndSetAnswersPos.h"
#include "puzzle/GameManager.h"
#include "puzzle/GetAllWord.h"
#include "puzzle/GmMaker.h"
#include "puzzle/GridBuild.h"
#include "puzzle/LineDrawer.h"
#include "puzzle/TextPreview.h"
#include "puzzle/WheelBuild.h"
#include "shell/DialogController.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"
#include "shell/Ui.h"

struct WheelWorld {
  static constexpr float kDt = 1.f / 60;

  eng::NullAudioBackend audio;
  eng::Scene s;
  eng::GameObject *canvas = nullptr, *managers = nullptr, *screen = nullptr;
  GameManager* gm = nullptr;
  DialogController* dc = nullptr;
  SoundSet* sound = nullptr;
  WheelParts wheel;
  GridParts grid;

  // render: the back end sprites load through and texts are measured by (null: none).
  explicit WheelWorld(eng::RenderBackend* render = nullptr, bool backdrop = false) {
    Prefs::useInMemory();
    eng::Random::seed(7);
    eng::Services::install(render, &audio);
    s.build([&] {
      managers = s.create("Managers");
      dc = managers->add<DialogController>();
      sound = managers->add<SoundSet>();
      sound->SoundsAudioSurce = managers->add<eng::AudioSource>();
      sound->ChanghClick = eng::clipFromResource("sounds/changh_click");
      auto* menu = managers->add<ScrollMenu>();
      gm = managers->add<GameManager>();
      canvas = app::makeCanvas(s);
      screen = ui::fill(canvas, "GameScene");
      menu->GameScene = screen;
      if (backdrop) ui::image(screen, "Background", "sprites/background_game", {0, 0}, {1080, 1920});
      grid = buildGrid(screen);
      wheel = buildWheel(screen);
      gm->Pref_Key1 = wheel.keyTemplate;
      gm->GameManagerGm = grid.area;
    });
    s.setLive();
    frame();
  }
  ~WheelWorld() { eng::Services::install(nullptr, nullptr); }

  void frame() { s.step(kDt); }
  void run(float seconds) {
    for (int i = 0, n = int(std::lround(seconds / kDt)); i < n; ++i) frame();
  }
  // One pointer sample, then one frame.
  void pointer(eng::Vec2 canvasPoint, bool down) {
    s.input().feed(canvasPoint, down);
    frame();
  }

  LineDrawer& drawer() { return *LineDrawer::instance; }
  TextPreview& preview() { return *TextPreview::instance; }
  ChangeKeyboardPlace& keys() { return *ChangeKeyboardPlace::instance; }

  // A normal level: its answers (matching spelling), the dictionary (display spelling equal
  // to the matching one unless given), the grid, and the wheel of the last answer with key i
  // sitting at slot i (no shuffle).
  void level(int number, const std::vector<std::string>& answers, std::vector<std::string> shown = {}) {
    gm->LevelName = number;
    gm->Answer = answers;
    gm->KalamatEzafi = answers;
    gm->KalamatEzafiShow = shown.empty() ? answers : shown;
    gm->AnswerEnter.assign(answers.size(), "");
    gm->Array_Gm.assign(answers.size(), false);
    gm->Array_GmMaker.assign(answers.size(), {});
    grid.builder->SetSizeForNormalGame();
    grid.builder->CreateWordNormalGame();
    wheelOf(answers.back());
  }

  // Keys for the letters of word at their slots, as the level start lays the slots out.
  void wheelOf(const std::string& word) {
    const std::u32string letters = GetAllWord::Decode(word);
    const int n = int(letters.size());
    std::vector<eng::Vec3> local, world;
    float angle = 90;
    for (int i = 0; i < n; ++i) {
      float rad = angle * 3.1415927f / 180;
      local.push_back({170 * std::cos(rad), 170 * std::sin(rad), 0});
      world.push_back(wheel.panel->transformPoint(local.back()));
      angle += 360.f / n;
    }
    drawer().letterPositions = world;
    keys().KeyboardKeyLocalPositions = local;
    keys().KeyboardKeys.clear();
    for (int i = 0; i < n; ++i) {
      eng::GameObject* key = s.instantiate(wheel.keyTemplate, wheel.panel);
      key->child(1)->get<eng::Text>()->text = GetAllWord::Encode(std::u32string(1, letters[i]));
      key->setLocalPosition(local[i]);
      keys().KeyboardKeys.push_back(key->ref());
    }
    keys().GetKeyboardsWord();
    frame();
  }

  // Canvas point of slot i, moved by (dx, dy) world units.
  eng::Vec2 slot(int i, float dx = 0, float dy = 0) const {
    eng::Vec3 p = LineDrawer::instance->letterPositions.at(i);
    return eng::InputSystem::worldToScreen({p.x + dx, p.y + dy, p.z});
  }
  eng::Vec2 wheelCentre() const { return eng::InputSystem::canvasPointOf(*wheel.panel); }

  std::string keyLetter(int i) { return keys().KeyboardKeys.at(i)->child(1)->get<eng::Text>()->text; }
  std::string wordOf(const std::vector<int>& slots) {
    std::u32string w = GetAllWord::Decode(preview().word), out;
    for (int k : slots) out.push_back(w.at(k));
    return GetAllWord::Encode(out);
  }
};
