// Daily play: the level controller's daily branches, the daily grid of found words and its
// rows. A day has five sub-levels, each built from one of the day's source words; every new
// answer scores by its length and a sub-level is won when the score reaches its target.
#include <algorithm>
#include <numeric>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "menu/DailyEventTimer.h"
#include "menu/GetGameLevel.h"
#include "menu/ScrollMenu.h"
#include "puzzle/CreateAndSetAnswersPos.h"
#include "puzzle/GameManager.h"
#include "puzzle/GetAllWord.h"
#include "puzzle/GmMaker.h"
#include "puzzle/GmMakerAnim.h"
#include "puzzle/Hints.h"
#include "puzzle/TextPreview.h"
#include "puzzle/WinMenuManager.h"
#include "ads/AdsManager.h"
#include "shell/CoinManager.h"
#include "shell/DialogController.h"
#include "shell/Fields.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"

namespace {

// Counts decoded characters, not bytes: a Persian letter takes two bytes in UTF-8, so the string's
// own size would double the count.
int Letters(const std::string& w) { return int(GetAllWord::Decode(w).size()); }

std::string WithoutBlanks(std::string s) {
  std::erase(s, ' ');
  return s;
}

// Each row gives the least letters, the target score, the message for a word that is too short and
// the star record a win stores. A null star leaves the day's record as it was. The first row needs
// no message, because the length check starts at sub-level 2.
constexpr GameManager::DailySubLevel kSubLevels[GameManager::kDailySubLevels] = {
    {2, 40, nullptr, "1"},
    {3, 50, "کلمه 3 و 4 حرفی بسازید", nullptr},
    {3, 70, "کلمه 3 تا 5 حرفی بسازید", "2"},
    {4, 100, "کلمه 4 تا 6 حرفی بسازید", nullptr},
    {4, 140, "کلمه 4 تا 7 حرفی بسازید", "3"},
};

}  // namespace

const GameManager::DailySubLevel& GameManager::SubLevelRozane(int k) {
  // Sub-levels count from 1. Clamping keeps the lookup inside the table when LevelRozaneName has
  // moved past the last one.
  return kSubLevels[std::clamp(k, 1, kDailySubLevels) - 1];
}

// Five points a letter: a word of four gives 20, so two of them reach the first target of 40.
// Lengths outside 2 to 7 give nothing.
int GameManager::PointsRozane(int letters) { return letters >= 2 && letters <= 7 ? 5 * letters : 0; }

// ------------------------------------------------------------------ level start

void GameManager::StartLevelRozane() {
  const std::string stars = Prefs::get(keys::starCount);
  // One entry for each day of a month. A record that does not pass the check is replaced by 31
  // zeros, so the sum and later writes have a full list to work on.
  starCount = GetGameLevel::ValidStarRecord(stars) ? fields::Split(stars, ',') : std::vector<std::string>(31, "0");
  int sum = 0;
  for (const std::string& s : starCount) sum += std::atoi(s.c_str());
  if (winMenuManager) winMenuManager->SumStar = sum;

  if (Prefs::has(keys::Day)) NumberOfDay = Prefs::get(keys::Day);
  if (!Prefs::has(keys::LevelRozaneName)) Prefs::set(keys::LevelRozaneName, 1);
  LevelRozaneName = Prefs::get(keys::LevelRozaneName);
  if (!Prefs::has(keys::Emteyaz)) Prefs::set(keys::Emteyaz, 0);
  Emteyaz = Prefs::get(keys::Emteyaz);
  const std::string words = Prefs::get(keys::RozaneLevels);
  if (words.size() > 1) AllAnswerRozane = fields::Split(words, '/');

  // Emptied before the early returns below, so a day without a usable source word starts with no
  // answers instead of the previous sub-level's.
  Answer.clear();
  HelpSlotRozane = -1;
  if (LevelRozaneName < 1 || LevelRozaneName > kDailySubLevels || LevelRozaneName > int(AllAnswerRozane.size())) {
    eng::logLine("daily: no source word for sub-level " + std::to_string(LevelRozaneName));
    return;
  }
  const std::string& source = AllAnswerRozane[LevelRozaneName - 1];
  if (source.empty()) return;
  std::vector<std::string> found =
      GetAllWord::GetAnswerFromAllWords(KalamatEzafi, source, SubLevelRozane(LevelRozaneName).minLetters);
  // A word the dictionary lists twice is one answer, in its first place.
  for (const std::string& w : found)
    if (std::find(Answer.begin(), Answer.end(), w) == Answer.end()) Answer.push_back(w);
  // Shortest first, which also sets the order in which hints pick words. The sort is stable so
  // that the same word list gives the same slots on every start; the saved answers are matched
  // slot by slot and depend on it.
  std::stable_sort(Answer.begin(), Answer.end(),
                   [](const std::string& a, const std::string& b) { return Letters(a) < Letters(b); });
  // Below the target: a stored score at or past it would win the sub-level with any word.
  Emteyaz = std::clamp(Emteyaz, 0, SubLevelRozane(LevelRozaneName).target - 1);
}

void GameManager::Start1Rozane() {
  MaxEmteyaz = SubLevelRozane(LevelRozaneName).target;
  if (SliderRozane) {
    SliderRozane->gameObject()->setActive(true);
    // A fill still running from the previous sub-level would go on writing its old value over the
    // one set here.
    eng::tween::killTweensOf(SliderRozane->gameObject());
    SliderRozane->maxValue = float(MaxEmteyaz);
    SliderRozane->setValue(float(Emteyaz));
    if (eng::GameObject* tedad = SliderRozane->gameObject()->find("Tedad"))
      if (auto* t = tedad->get<eng::Text>()) t->text = std::to_string(Emteyaz) + "/" + std::to_string(MaxEmteyaz);
  }
  FirstValueSliderRozane = Emteyaz;
}

// Restores the answers found earlier in this sub-level; it needs Answer filled first, because the
// saved list is checked against it.
void GameManager::GetJabahayGhabliRozane() {
  Javabha = Prefs::get(keys::Javabha, keys::kDailyLevel);
  AnswerEnter.assign(Answer.size(), "");
  if (!Javabha.empty()) {
    std::vector<std::string> saved = fields::Split(Javabha, ',');
    bool fits = saved.size() == Answer.size();
    // A saved slot is either empty or holds exactly the answer of that slot. With answers a, b, c
    // the record "a,,c" fits, while "a,,d" drops the whole record, since its slots belong to
    // another list.
    for (std::size_t i = 0; fits && i < saved.size(); ++i) fits = saved[i].empty() || saved[i] == Answer[i];
    if (fits) {
      AnswerEnter = std::move(saved);
    } else {
      Javabha = "";
      Prefs::set(keys::Javabha, keys::kDailyLevel, "");
    }
  }
  SetValueAnswerEnterRozane();
  RebuildGridRozane();
}

// Packs the filled slots together in slot order, so an index here is a grid row and not an answer
// slot: with slots 0 and 3 filled, row 1 stands for slot 3.
void GameManager::SetValueAnswerEnterRozane() {
  AnswerEnterRozane.clear();
  for (const std::string& a : AnswerEnter)
    if (!a.empty()) AnswerEnterRozane.push_back(a);
}

int GameManager::SlotOfRozane(const std::string& w) const {
  auto it = std::find(Answer.begin(), Answer.end(), w);
  return it == Answer.end() ? -1 : int(it - Answer.begin());
}

// Finds the slot of a hint that was begun but not finished, from its stored word. HelpSlotRozane
// stays -1 when nothing is pending or the word is no answer of this sub-level.
void GameManager::GetHelpGhabliGameRozane() {
  HelpSlotRozane = -1;
  if (!Prefs::has(keys::HelpAnswerSelected)) return;
  const std::string shown = Prefs::get(keys::HelpAnswerSelected);
  // From the display spelling back to the matching one, and so to the answer's slot.
  auto it = std::find(KalamatEzafiShow.begin(), KalamatEzafiShow.end(), shown);
  if (it == KalamatEzafiShow.end()) return;
  // The two lists run in parallel: the same index gives a word's display spelling in one and its
  // matching spelling in the other. The check below covers a display list longer than the other.
  const std::size_t i = std::size_t(it - KalamatEzafiShow.begin());
  if (i >= KalamatEzafi.size()) return;
  const int slot = SlotOfRozane(std::string(KalamatEzafi[i]));
  if (slot < 0) return;
  HelpSlotRozane = slot;
  if (slot >= int(AnswerEnter.size())) AnswerEnter.resize(Answer.size());
  // The hinted word fills its slot before the player has found it, so that it gets a row.
  // HelpSlotRozane is what tells it from a found word.
  AnswerEnter[slot] = Answer[slot];
  SetValueAnswerEnterRozane();
  RebuildGridRozane();
}

void GameManager::RebuildGridRozane() {
  if (eng::Scene* s = scene())
    if (auto* grid = s->findComponent<CreateAndSetAnswersPos>(true)) grid->CreateWordRozaneGame();
}

// ------------------------------------------------------------------ word check and scoring

void GameManager::CheckAnswerRozane() {
  // The score has reached its target; another word must not score or store a second win.
  if (WinGMR) return;
  TextPreview* preview = TextPreview::instance;
  const std::string w = preview ? preview->userInputWord : std::string();
  const int letters = Letters(w);
  const DailySubLevel& sub = SubLevelRozane(LevelRozaneName);
  // A short word gets the message only and does not count as wrong. Sub-level 1 skips this, and an
  // empty word goes on to WrongWord.
  if (LevelRozaneName >= 2 && !w.empty() && letters < sub.minLetters) {
    if (sub.toast) CreateMsgBox(sub.toast);
    return;
  }
  const int slot = w.empty() ? -1 : SlotOfRozane(w);
  if (slot < 0) {
    WrongWord(w);
    return;
  }
  AnswerIndex = slot;
  GmMakerAnim = {};
  // Rows hold only the words in the grid, so the slot cannot index them and the row is looked up
  // by its Id. A new word has no row yet, and GmMakerAnim stays empty.
  for (std::size_t r = 0; r < Array_GmMaker.size(); ++r)
    if (eng::GameObject* row = Array_GmMaker[r].get())
      if (auto* maker = row->get<GmMaker>(); maker && maker->Id == slot) {
        AnswerIndexRozane = int(r);
        GmMakerAnim = row->getRef< ::GmMakerAnim>();
      }
  if (slot >= int(AnswerEnter.size())) AnswerEnter.resize(Answer.size());
  // Three cases: an empty slot is a new word; the hint's slot is a word the player finished alone,
  // which scores in full and ends the hint; any other filled slot was found before and scores
  // nothing.
  if (AnswerEnter[slot].empty()) {
    Prefs::Transaction tx;
    CorrectWordEnter();
    GetNumberOfCharInAnswers();
    CheckAnswerGameRozane();
  } else if (slot == HelpSlotRozane) {
    Prefs::Transaction tx;
    Prefs::remove(keys::HelpAnswerSelected);
    Prefs::set(keys::HelpAnswerSelectedShow, 0);
    // Cleared before the grid is rebuilt below, or the finished word would be drawn as a hint row
    // with only its bought letters.
    HelpSlotRozane = -1;
    CorrectWordEnter();
    CheckAnswerGameRozane();
  } else {
    AnswerFoundAgain(w);
  }
}

void GameManager::CheckAnswerGameRozane() {
  // The scored word is read from the preview and not passed in, so a caller has to leave it there;
  // GetHelpRozane does that for a word finished by a hint.
  const std::string w = TextPreview::instance ? TextPreview::instance->userInputWord : std::string();
  const int target = SubLevelRozane(LevelRozaneName).target;
  FirstValueSliderRozane = Emteyaz;
  ValueIncrace = PointsRozane(Letters(w));
  Emteyaz += ValueIncrace;
  Prefs::Transaction tx;
  if (Emteyaz >= target) {
    // Only the part up to the target is added to the slider. At 35 of 40, a word of 20 points
    // makes 55, so the increase becomes 5 and the score stops at 40.
    ValueIncrace = target - FirstValueSliderRozane;
    Emteyaz = target;
    WinGameRozane = true;
    WinGMR = true;
    Prefs::remove(keys::ShowNumberChar, keys::kDailyLevel);
    Prefs::set(keys::Emteyaz, Emteyaz);
    // Puts the stored score back to 0 for the next sub-level, while Emteyaz in memory keeps the
    // target for the slider's label.
    StoreWinRozane();
  } else {
    Prefs::set(keys::Emteyaz, Emteyaz);
  }
  animateSliderRozaneValue(ValueIncrace);
  SetValueAnswerEnterRozane();
  RebuildGridRozane();
}

void GameManager::animateSliderRozaneValue(int value) {
  if (!SliderRozane) return;
  // The slider may be gone when the tween ends half a second later, so the callback holds a Ref
  // and tests it. Score and maximum are copied, so the label gets this word's result.
  eng::Ref<eng::Slider> ref = SliderRozane->gameObject()->getRef<eng::Slider>();
  const int shown = Emteyaz, max = MaxEmteyaz;
  eng::tween::sliderValue(SliderRozane, SliderRozane->value() + float(value), 0.5f)
      .onComplete([ref, shown, max] {
        if (!ref) return;
        if (eng::GameObject* tedad = ref->gameObject()->find("Tedad"))
          if (auto* t = tedad->get<eng::Text>()) t->text = std::to_string(shown) + "/" + std::to_string(max);
      });
}

void GameManager::SaveStarCount() { Prefs::set(keys::starCount, fields::Join(starCount, ',')); }

void GameManager::StoreWinRozane() {
  // Called inside the word's transaction: the win reaches the store with the word or not at all.
  const int k = LevelRozaneName;
  const DailySubLevel& sub = SubLevelRozane(k);
  if (starCount.size() != 31) starCount.assign(31, "0");
  // The star string replaces the day's entry and is not added to it: "1" after sub-level 1, "2"
  // after 3, "3" after 5. Days count from 1, and a day outside 1 to 31 is not recorded.
  if (sub.star && NumberOfDay >= 1 && NumberOfDay <= 31) starCount[std::size_t(NumberOfDay) - 1] = sub.star;
  SaveStarCount();
  Prefs::remove(keys::HelpAnswerSelected);
  Prefs::set(keys::HelpAnswerSelectedShow, 0);
  HelpSlotRozane = -1;
  Prefs::remove(keys::BuyChar, keys::kDailyLevel);
  Prefs::remove(keys::Javabha, keys::kDailyLevel);
  Prefs::set(keys::Emteyaz, 0);
  if (winMenuManager) winMenuManager->StoreWinDaily(k, sub.star != nullptr);
}

// ------------------------------------------------------------------ the daily hint

void GameManager::GetHelpRozane() {
  HelpClick = false;
  if (WinGMR) return;
  SoundSet::Play(&SoundSet::HelpClick);
  CoinManager* wallet = CoinManager::instance;
  if (!wallet || wallet->Coins() < kDailyHintPrice) {
    CreateMsgBox(Hints::kNotEnoughCoins);
    return;
  }
  int slot = -1;
  if (Prefs::has(keys::HelpAnswerSelected)) {
    // Finds the slot again from the stored word, which also puts the word back into the grid if it
    // was not there.
    GetHelpGhabliGameRozane();
    slot = HelpSlotRozane;
    if (slot < 0) return;  // a pending word that is no answer here: nothing to show or charge
  } else {
    // The first empty slot is the shortest answer still open, because the answers are sorted by
    // length.
    for (std::size_t i = 0; i < AnswerEnter.size() && i < Answer.size(); ++i)
      if (AnswerEnter[i].empty()) {
        slot = int(i);
        break;
      }
    if (slot < 0) return;  // every answer is in the grid
  }

  // The coins and the letter they buy are stored together, and so is the word that the last
  // letter enters.
  Prefs::Transaction tx;
  wallet->Coins(wallet->Coins() - kDailyHintPrice);
  if (!Prefs::has(keys::HelpAnswerSelected)) {
    // Stored in its display spelling; GetHelpGhabliGameRozane turns it back into a slot.
    Prefs::set(keys::HelpAnswerSelected, KalameShow(Answer[slot]));
    Prefs::set(keys::HelpAnswerSelectedShow, 0);
    HelpSlotRozane = slot;
    AnswerEnter[slot] = Answer[slot];
    SetValueAnswerEnterRozane();
  }
  // The count includes the letter just bought. For a three-letter word the first two presses store
  // 1 and 2; the third makes 3, which is no longer below the length, and enters the word.
  const int shown = Prefs::get(keys::HelpAnswerSelectedShow) + 1;
  HelpClick = true;
  if (shown < Letters(Answer[slot])) {
    Prefs::set(keys::HelpAnswerSelectedShow, shown);
    RebuildGridRozane();
  } else {
    // The last letter enters the word as if it had been dragged.
    Prefs::remove(keys::HelpAnswerSelected);
    Prefs::set(keys::HelpAnswerSelectedShow, 0);
    // The hint ends before the scoring rebuilds the grid, so the word is drawn as an entered one.
    HelpSlotRozane = -1;
    AnswerIndex = slot;
    // The scoring and the rebuilt grid both take the current word from here: one for its points,
    // the other to pick the row that gets the entry effect.
    if (TextPreview::instance) TextPreview::instance->userInputWord = Answer[slot];
    sendJabahayGhabli();
    CheckAnswerGameRozane();
  }
  // Set only while the grid is rebuilt for this press, so later rebuilds do not mark the hint row
  // as just clicked.
  HelpClick = false;
}

// ------------------------------------------------------------------ after the win panel

void GameManager::GoToMainMenuRozane() {
  DialogController* dialogs = DialogController::instance;
  if (CoinManager::instance) CoinManager::instance->ShowAllCredited();
  // While LevelRozaneName is within the day's five, only the win panel closes and SetDefault takes
  // over. Past the last one the day is marked as ended and the game scene gives way to the daily
  // panel.
  if (LevelRozaneName <= kDailySubLevels) {
    if (WinMenu && WinMenu->showing()) {
      if (dialogs) dialogs->RemoveLastWindowFromList(WinMenu);
      WinMenu->setActive(false);
    }
    SetDefault(false);
    return;
  }
  Prefs::set(keys::EndGameRozane, true);
  if (dialogs) dialogs->RemoveLastWindowFromList(WinMenu);
  if (WinMenu) WinMenu->setActive(false);
  ::ScrollMenu* menu = ::ScrollMenu::instance;
  if (menu && menu->GameScene) menu->GameScene->setActive(false);
  if (DailyEventTimer* timer = DailyEventTimer::instance) timer->StartCheckTime();
  if (menu) {
    menu->ShowGameRozanePanel();
    menu->Start1();
  }
}

// ------------------------------------------------------------------ the grid of found words

void CreateAndSetAnswersPos::CreateWordRozaneGame() {
  ::GameManager* gm = gameManager();
  if (!gm || !scene()) return;
  // Has to come before the rows are made, because their size is taken from GmMakerHeight.
  SetSizeForRozaneGame();
  for (eng::GameObject* column : {rightColumn, middleColumn, leftColumn, buttomColumn}) {
    if (!column) continue;
    for (int i = 0; i < column->childCount(); ++i) column->child(i)->destroy();
  }
  const std::vector<std::string>& words = gm->AnswerEnterRozane;
  const int n = int(words.size());
  // Sized by rows, not by answers. A row that cannot be made leaves its entry empty, which is why
  // readers test the Ref.
  gm->Array_GmMaker.assign(std::size_t(n), {});
  gm->Array_Gm.assign(std::size_t(n), false);
  const std::string entered = TextPreview::instance ? TextPreview::instance->userInputWord : std::string();

  // Each found word's slot, in slot order (the words are AnswerEnter's filled slots).
  std::vector<int> slots;
  for (std::size_t i = 0; i < gm->AnswerEnter.size(); ++i)
    if (!gm->AnswerEnter[i].empty()) slots.push_back(int(i));

  for (int i = 0; i < n; ++i) {
    eng::GameObject* column = columnFor(i, n);
    if (!column) continue;
    eng::GameObject* row = scene()->instantiate(Pref_GmMaker, column);
    if (!row) continue;
    gm->Array_GmMaker[std::size_t(i)] = row->ref();
    const std::string shown = WithoutBlanks(gm->KalameShow(words[std::size_t(i)]));
    // One square cell for each displayed letter: a word of four is four cells wide and one high.
    row->setSizeDelta({GmMakerHeight * float(GetAllWord::Decode(shown).size()), GmMakerHeight});
    GmMaker* maker = row->get<GmMaker>();
    if (!maker) continue;
    maker->Answer = shown;
    maker->Id = i < int(slots.size()) ? slots[std::size_t(i)] : -1;
    // Tested before the entered word, so a hint row shows only its bought letters even when the
    // preview still holds the same word.
    const bool hintRow = maker->Id >= 0 && maker->Id == gm->HelpSlotRozane;
    if (!hintRow && words[std::size_t(i)] == entered) {
      maker->ShowParticle = true;
      maker->ShowAnswer();
    } else {
      maker->ShowParticle = false;
      maker->ShowHelpClick = hintRow && gm->HelpClick;
      maker->ShowAnswerRozane();
    }
  }
}

// ------------------------------------------------------------------ a daily row

void GmMaker::ShowAnswerRozane() {
  GameManager* gm = GameManager::instance;
  if (gm && Id >= 0 && Id == gm->HelpSlotRozane) {
    AnswerHelp = Prefs::get(keys::HelpAnswerSelected);
    startRoutine(ShowAnswerRozaneForHelp());
  } else {
    n = 0;
    startRoutine(ShowAnswerRozaneIE());
  }
}

eng::Routine GmMaker::ShowAnswerRozaneIE() {
  co_await eng::Seconds(0.1f);
  const std::u32string word = GetAllWord::Decode(Answer);
  for (char32_t c : word) {
    makeLetterCell(GetAllWord::Encode(std::u32string(1, c)), MoveX);
    // Persian reads from right to left, so each following letter goes one cell further left: 0,
    // -h, -2h when MoveX starts at 0.
    MoveX -= GmMakerHeight;
  }
}

eng::Routine GmMaker::ShowAnswerRozaneForHelp() {
  co_await eng::Seconds(0.1f);
  // The bought letters were stored with their coins at the press; the row only shows them.
  ShowHelpRozane(Prefs::get(keys::HelpAnswerSelectedShow));
}

void GmMaker::ShowHelpRozane(int letters) {
  const std::u32string word = GetAllWord::Decode(Answer);
  MoveXHelp = 0;
  // Bounded by the word as well as by the count, so a stored count larger than the word shows the
  // whole word and stops.
  for (int i = 0; i < letters && i < int(word.size()); ++i) {
    makeLetterCell(GetAllWord::Encode(std::u32string(1, word[std::size_t(i)])), MoveXHelp);
    MoveXHelp -= GmMakerHeight;
  }
}
