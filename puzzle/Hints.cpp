// The two hints of a normal level (a letter of the first unsolved row, and the letter counts
// on the keys), the restore of bought letters at level start and the hint menu's collapse.
#include "puzzle/Hints.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "puzzle/ChangeKeyboardPlace.h"
#include "puzzle/GameManager.h"
#include "puzzle/GetAllWord.h"
#include "puzzle/GmMaker.h"
#include "puzzle/RbtnsHmCk.h"
#include "puzzle/SettingMenu.h"
#include "puzzle/TextPreview.h"
#include "shell/CoinManager.h"
#include "shell/Prefs.h"
#include "shell/ReplaceChars.h"
#include "shell/SoundSet.h"

// A price equal to the balance is accepted: 45 coins pay for a letter and leave 0, while 44 return
// false and stay untouched. A negative price is refused because subtracting it would add coins.
bool Hints::Pay(int price) {
  CoinManager* wallet = CoinManager::instance;
  if (!wallet || price < 0 || wallet->Coins() < price) return false;
  wallet->Coins(wallet->Coins() - price);
  return true;
}

namespace {

GmMaker* RowMaker(GameManager& gm, int slot) {
  if (slot < 0 || slot >= int(gm.Array_GmMaker.size())) return nullptr;
  eng::GameObject* row = gm.Array_GmMaker[slot].get();
  return row ? row->get<GmMaker>() : nullptr;
}

// Returns the lowest unsolved index, or -1 when all rows are solved or the list is empty.
int FirstUnsolved(const GameManager& gm) {
  for (std::size_t i = 0; i < gm.Array_Gm.size(); ++i)
    if (!gm.Array_Gm[i]) return int(i);
  return -1;
}

void NotEnoughCoins(GameManager& gm) {
  eng::logLine("Not Enough Gold");
  gm.CreateMsgBox(Hints::kNotEnoughCoins);
}

eng::Text* KeyText(eng::GameObject* key, const char* child) {
  eng::GameObject* o = key ? key->find(child) : nullptr;
  return o ? o->getInChildren<eng::Text>(true) : nullptr;
}

}  // namespace

// ------------------------------------------------------------------ letter hint

void GameManager::GetHelp() {
  if (StartGameRozane) {
    GetHelpRozane();
    return;
  }
  HelpClick = false;
  // A won level takes no hint: it would only start another win check.
  if (Win) return;
  int NumChar = Prefs::has(keys::BuyChar, LevelName) ? Prefs::get(keys::BuyChar, LevelName) : 0;
  startRoutine(CheckWin());
  SoundSet::Play(&SoundSet::HelpClick);

  const bool guide = RbtnsHmCk::instance && RbtnsHmCk::instance->RHelpShow;
  // Tested ahead of the payment below so that the row's hint position isn't reset for a letter
  // that can't be paid for.
  if (!guide && (!CoinManager::instance || CoinManager::instance->Coins() < Hints::kLetterPrice)) {
    NotEnoughCoins(*this);
    return;
  }
  const int GetId = FirstUnsolved(*this);
  if (GetId < 0) return;  // every row solved: nothing to give, nothing charged
  GmMaker* row = RowMaker(*this, GetId);
  if (!row) return;
  // The first unsolved row is not the one helped last, so letters counted for the old row don't
  // apply. If two letters were bought for row 0 and the player then solves it, row 1 starts at its
  // letter 0.
  if (GetId != ArrayGmIndexHelp) {
    ArrayGmIndexHelp = GetId;
    row->MoveXHelp = 0;
    NumChar = 0;
  }
  // The coins and the letter they buy are stored together.
  Prefs::Transaction tx;
  if (!guide && !Hints::Pay(Hints::kLetterPrice)) {
    NotEnoughCoins(*this);
    return;
  }
  row->ShowHelp(GetId, NumChar, true);
  if (guide) {
    startRoutine(ShowHelp2());
    Prefs::set(keys::ShowedRH, true);
  }
}

// Works in two ways. A purchase (SavePlayerPrefes true) adds one letter, stores the new count and
// stops. A restore repeats until SetBuyChar: with 2 stored and a four-letter word it makes letters
// 0 and 1, then stops with NumChar at 2.
void GmMaker::ShowHelp(int GetId, int NumChar, bool SavePlayerPrefes) {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  // Decoded so that one index is one letter; in the encoded string a Persian letter takes more
  // than one byte.
  const std::u32string word = GetAllWord::Decode(Answer);
  const int length = int(word.size());
  // A restore goes on up to SetBuyChar letters and never past the word's last one.
  while (true) {
    if (NumChar < 0) NumChar = 0;
    if (NumChar < length) {
      makeLetterCell(GetAllWord::Encode(std::u32string(1, word[NumChar])), MoveXHelp);
      // The next cell goes further left, as the word is read from right to left.
      MoveXHelp -= GmMakerHeight;
      NumChar += 1;
      if (SavePlayerPrefes) Prefs::set(keys::BuyChar, gm->LevelName, NumChar);
    }
    if (NumChar >= length) {
      if (GetId >= 0 && GetId < int(gm->Array_Gm.size())) {
        gm->Array_Gm[GetId] = true;
        // AnswerEnter may be shorter than the row list, so it grows before the write. The entry
        // then tells GetNumberOfCharInAnswers that this row is solved.
        if (gm->AnswerEnter.size() < gm->Array_Gm.size()) gm->AnswerEnter.resize(gm->Array_Gm.size());
        if (GetId < int(gm->Answer.size())) gm->AnswerEnter[GetId] = gm->Answer[GetId];
        gm->sendJabahayGhabli();
      }
      // The word is complete, so the stored count returns to 0 and the next row begins at its
      // first letter.
      if (SavePlayerPrefes) Prefs::set(keys::BuyChar, gm->LevelName, 0);
      break;
    }
    if (SavePlayerPrefes || NumChar >= SetBuyChar) break;
  }
  if (!gm->StartGameRozane) gm->GetNumberOfCharInAnswers();
}

// ------------------------------------------------------------------ restore at level start

void GameManager::GetBuyAnswerd() {
  if (!Prefs::has(keys::BuyChar, LevelName)) return;
  // With this flag set the stored count is dropped, not restored.
  if (ChengeLevelAnswer) {
    Prefs::set(keys::BuyChar, LevelName, 0);
    return;
  }
  const int a = Prefs::get(keys::BuyChar, LevelName);
  if (a <= 0) return;
  const int i = FirstUnsolved(*this);
  if (i < 0) return;
  // Marks the row as the one already being helped. Without this the next GetHelp would take it for
  // a new row and start again at letter 0.
  ArrayGmIndexHelp = i;
  if (GmMaker* row = RowMaker(*this, i)) {
    // No letters are made here; the row's maker is just told which row it is and how many letters
    // to restore.
    row->BuyChar = true;
    row->Id = i;
    row->SetBuyChar = a;
  }
}

// ------------------------------------------------------------------ letter counts

void GameManager::HelpShowNumberChsr() {
  // A won level's keys are gone; the hint would only take the coins.
  if (Win) return;
  SoundSet::Click();
  RbtnsHmCk* guide = RbtnsHmCk::instance;
  // While the guide overlay is showing, the counts are given without payment and the guide moves
  // on to its next step.
  if (guide && guide->RHelpPanel && guide->RHelpPanel->showing()) {
    Prefs::set(keys::ShowNumberChar, LevelName, true);
    GetNumberOfCharInAnswers();
    guide->ShowHelp3();
    return;
  }
  {
    // Payment and purchase flag share one transaction, so they are stored together. The block
    // closes it before the keys are updated.
    Prefs::Transaction tx;
    if (!Hints::Pay(Hints::kCountPrice)) {
      NotEnoughCoins(*this);
      return;
    }
    Prefs::set(keys::ShowNumberChar, LevelName, true);
  }
  GetNumberOfCharInAnswers();
}

// Counts how often each letter of the preview word occurs in the answers still open. For letters
// a, b, c with "aba" and "cab" unsolved the counts are 3, 2 and 1. Until the counts are bought the
// badges stay hidden, though the numbers are still worked out.
void GameManager::GetNumberOfCharInAnswers() {
  const bool bought = Prefs::get(keys::ShowNumberChar, LevelName);
  if (bought) {
    SoundSet* sound = SoundSet::instance;
    if (!sound && scene()) sound = scene()->findComponent<SoundSet>(true);
    if (sound && sound->BtnHelp1) sound->BtnHelp1->interactable = false;
  }

  const std::u32string w = TextPreview::instance ? GetAllWord::Decode(TextPreview::instance->word) : U"";
  std::vector<std::u32string> unsolved;
  for (std::size_t i = 0; i < Answer.size(); ++i)
    if (i >= AnswerEnter.size() || AnswerEnter[i].empty())
      unsolved.push_back(GetAllWord::Decode(ReplaceChars::ReplacedChars(Answer[i])));
  CountChar.assign(w.size(), 0);
  for (std::size_t c = 0; c < w.size(); ++c)
    for (const std::u32string& a : unsolved) CountChar[c] += int(std::count(a.begin(), a.end(), w[c]));

  ChangeKeyboardPlace* keys = ChangeKeyboardPlace::instance;
  if (!keys) return;
  for (auto& ref : keys->KeyboardKeys) {
    eng::GameObject* key = ref.get();
    if (!key) continue;
    eng::Text* letter = KeyText(key, "Text");
    eng::GameObject* countObj = key->find("Count");
    eng::Text* count = KeyText(key, "Count");
    if (!letter || !countObj) continue;
    const std::u32string l = GetAllWord::Decode(ReplaceChars::ReplacedChars(letter->text));
    // A letter that stands twice in the word has the same total at both places, so it doesn't
    // matter which one a key matches last.
    for (std::size_t c = 0; c < w.size(); ++c)
      if (l.size() == 1 && l[0] == w[c] && count) count->text = std::to_string(CountChar[c]);
    // Three cases: not bought hides the badge; bought with 0 left hides it and locks the key, as
    // no open answer needs that letter; otherwise the badge is shown.
    if (!bought) {
      countObj->setActive(false);
    } else if (count && count->text == "0") {
      countObj->setActive(false);
      if (auto* button = key->get<eng::Button>()) button->interactable = false;
    } else {
      countObj->setActive(true);
    }
  }
  keys->CheckKeyboardsEnable();
}

// ------------------------------------------------------------------ hint menu

void GameManager::PanelHelpHide() {
  if (!::ScrollMenu::InGame()) return;
  SettingMenu* menu = scene() ? scene()->findComponent<SettingMenu>(true) : nullptr;
  // ToggleMenu would open a collapsed menu, hence the test for isExpanded.
  if (menu && menu->isExpanded) menu->ToggleMenu();
}
