#pragma once
// The composed game screen (tests/puzzle_main's fixture) over a level table and dictionary of
// our own, with helpers to read the hint menu, the rows' letters and the keys' counts.
#include <string>
#include <utility>
#include <vector>

#include "puzzle/GmMaker.h"
#include "puzzle/KalamatEzafePanel.h"
#include "puzzle/SettingMenu.h"
#include "puzzle/Tashvigh.h"
#include "tests/puzzle_main/GameFixture.h"

namespace hints {

// Levels the tests play; every other level is level 3 again.
//   3: the letter-count example (wheel ک ت ا ب)
//   4: the same letters again, for words found in another level
//   8: seven answers for streaks
inline const char* kLevel3 = "بت,تاب,کتاب";
inline const char* kLevel8 = "سیب,یاس,بیا,ابی,سبا,بسی,اسیب";

// Matching spelling, display spelling. Extra words of levels 3 and 4: "اب" (shown "آب"),
// "تاک", "باک"; of level 8: "سبی".
inline std::vector<std::pair<std::string, std::string>> Words() {
  return {{"بت", "بت"},   {"تاب", "تاب"}, {"کتاب", "کتاب"}, {"اب", "آب"},   {"تاک", "تاک"},
          {"باک", "باک"}, {"سیب", "سیب"}, {"یاس", "یاس"},   {"بیا", "بیا"}, {"ابی", "آبی"},
          {"سبا", "سبا"}, {"بسی", "بسی"}, {"اسیب", "آسیب"}, {"سبی", "سبی"}};
}

struct Data {
  fixture::Resources res{false};  // the game's sprites, sounds and fonts
  Data() {
    std::string table;
    for (int k = 1; k <= GameManager::kLevelCount; ++k) table += std::string(k == 8 ? kLevel8 : kLevel3) + "\n";
    fixture::WriteFile(res.dir / "levels.txt", table);
    std::string words, shown;
    for (auto& [m, s] : Words()) {
      words += m + "\n";
      shown += s + "\n";
    }
    fixture::WriteFile(res.dir / "Kalamat/Words.txt", words);
    fixture::WriteFile(res.dir / "Kalamat/WordsShow.txt", shown);
  }
};

// A fresh in-memory store for each world, set before the scene registers. The hint and
// extra-words guides' flags stay unstored (these tests read them); the other guides count as done.
struct FreshStore {
  FreshStore() {
    Prefs::useInMemory();
    Prefs::set(keys::FirstStart, false);
    Prefs::set(keys::ShowedRM, true);
    Prefs::set(keys::ShowedRC, true);
  }
};

struct World : FreshStore, fixture::Game {
  explicit World(const Data& d) : fixture::Game(d.res.dir, true, /*guides=*/true) {
    // The window list and the panel animations, as the main scene has them.
    if (!DialogController::instance) managers->addChild("Dialogs")->add<DialogController>();
    if (!PanelShowAndHideAnimation::instance) managers->addChild("Panels")->add<PanelShowAndHideAnimation>();
    step();
  }

  eng::GameObject* at(const std::string& path) const { return screen->find(path); }
  SettingMenu* menu() const { return at("HelpMenu")->get<SettingMenu>(); }
  CoinManager& wallet() const { return *CoinManager::instance; }
  void coins(int n) { wallet().Coins(n); }

  // The hint items as the player presses them (the main button first opens the menu).
  void letterHint() { GameManager::instance->GetHelp(); }
  void countHint() { GameManager::instance->HelpShowNumberChsr(); }

  // The letters a row shows, in the order made (empty cells show none).
  std::vector<std::string> rowLetters(int slot) const {
    std::vector<std::string> out;
    eng::GameObject* box = gm->Array_GmMaker.at(slot)->child(0);
    for (int i = 0; i < box->childCount(); ++i) {
      eng::GameObject* c = box->child(i);
      if (c->name == "Show" && c->activeSelf()) out.push_back(c->child(1)->get<eng::Text>()->text);
    }
    return out;
  }

  eng::GameObject* key(const std::string& letter) const {
    for (eng::GameObject* k : keys())
      if (k->find("Text")->get<eng::Text>()->text == letter) return k;
    return nullptr;
  }
  // A key's count label: its text, or "hidden".
  std::string count(const std::string& letter) const {
    eng::GameObject* c = key(letter)->find("Count");
    return c->activeSelf() ? c->get<eng::Text>()->text : "hidden";
  }

  // The toast now shown, or "".
  std::string toast() const { return gm->GmMsgbox && gm->Msg ? gm->Msg->text : ""; }
  eng::GameObject* badge() const { return Tashvigh::Instance ? Tashvigh::Instance->tashvighImg : nullptr; }
  std::string badgeText() const { return Tashvigh::Instance->txtTashvigh->text; }
  std::string counter() const { return gm->txtnumKalamateInLevel->text; }
};

}  // namespace hints
