#include "puzzle/GameManager.h"

#include "online/ForInApp.h"

#include <algorithm>
#include <cmath>

#include "platform/BuildSettings.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "platform/Platform.h"
#include "ads/AdiveryAds.h"
#include "ads/AdsManager.h"
#include "puzzle/ChangeKeyboardPlace.h"
#include "puzzle/CreateAndSetAnswersPos.h"
#include "puzzle/GetAllWord.h"
#include "puzzle/GmMaker.h"
#include "puzzle/GmMakerAnim.h"
#include "puzzle/LineDrawer.h"
#include "puzzle/RbtnsHmCk.h"
#include "online/SaveInDb.h"
#include "online/ShareImage.h"
#include "ads/TapsellStart.h"
#include "puzzle/Tashvigh.h"
#include "puzzle/TextPreview.h"
#include "puzzle/WinMenuManager.h"
#include "shell/CoinManager.h"
#include "shell/DialogController.h"
#include "shell/Fields.h"
#include "shell/MessageBox.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"
#include "shell/Toast.h"
#include "shell/Utility.h"

GameManager* GameManager::instance = nullptr;

namespace {


int Letters(const std::string& w) { return int(GetAllWord::Decode(w).size()); }

void SetShown(eng::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

// An object by name on the game screen (other screens may use the same names), else anywhere.
eng::GameObject* FindOnGameScreen(const std::string& name) {
  eng::GameObject* found = nullptr;
  if (::ScrollMenu* menu = ::ScrollMenu::instance; menu && menu->GameScene)
    menu->GameScene->forEachDescendant([&](eng::GameObject* o) {
      if (!found && o->name == name) found = o;
    });
  if (!found)
    if (eng::Scene* s = eng::Scene::current()) found = s->findByName(name, true);
  return found;
}

// The table as read from "levels": one level a line, in level order. Kept once read, so
// that every level start only copies it.
struct LevelTable {
  std::string folder;
  std::vector<std::string> entries;
};

// The letters an answer may hold: the matching spelling's 32 (plain alef, Persian yeh,
// keheh), nothing else.
constexpr std::u32string_view kBaseLetters = U"ابتثجحخدذرزسشصضطظعغفقلمنهوپچژکگی";

// What is wrong with one line of the table, or "" when it makes a playable level: 3 to 15
// answers of 2 to 7 base letters, none twice, the last one a longest one whose letters (the
// wheel) spell every other.
std::string LevelEntryFault(const std::string& entry) {
  if (entry.find('\0') != std::string::npos) return "a NUL byte";
  const std::u32string decoded = GetAllWord::Decode(entry);
  if (GetAllWord::Encode(decoded) != entry) return "bytes that are not UTF-8";
  const std::vector<std::string> answers = fields::Split(entry, ',');
  if (answers.size() < 3 || answers.size() > 15)
    return std::to_string(answers.size()) + " answers, not 3 to 15";
  const std::u32string wheel = GetAllWord::Decode(answers.back());
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const std::string& a = answers[i];
    const std::u32string letters = GetAllWord::Decode(a);
    const std::string which = "answer " + std::to_string(i + 1) + " \"" + a + "\"";
    if (letters.size() < 2 || letters.size() > 7) return which + ": not 2 to 7 letters";
    for (char32_t c : letters)
      if (kBaseLetters.find(c) == std::u32string_view::npos) return which + ": a letter outside the 32";
    if (std::find(answers.begin(), answers.begin() + i, a) != answers.begin() + i) return which + ": twice";
    if (letters.size() > wheel.size()) return which + ": longer than the last answer";
    for (char32_t c : letters)
      if (std::count(letters.begin(), letters.end(), c) > std::count(wheel.begin(), wheel.end(), c))
        return which + ": not spelled by the wheel \"" + answers.back() + "\"";
  }
  return {};
}

const std::vector<std::string>* ReadLevelTable(std::string& fault) {
  static LevelTable cache;
  const std::string folder = eng::Paths::resourceFolder().string();
  if (!cache.entries.empty() && cache.folder == folder) return &cache.entries;
  auto text = eng::Resources::loadText("levels");
  if (!text) {
    fault = "level table \"levels\" could not be read";
    return nullptr;
  }
  std::vector<std::string> lines = GetAllWord::LoadWordList(*text);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (int(lines.size()) != GameManager::kLevelCount) {
    fault = "level table holds " + std::to_string(lines.size()) + " lines, not " +
            std::to_string(GameManager::kLevelCount) + " levels";
    return nullptr;
  }
  // Every line is checked now: a bad one would give an unwinnable level or an empty screen
  // much later, and a huge one would slow every frame of its level.
  for (int k = 0; k < int(lines.size()); ++k) {
    const std::string why = LevelEntryFault(lines[k]);
    if (!why.empty()) {
      fault = "level table line " + std::to_string(k + 1) + ": " + why;
      return nullptr;
    }
  }
  cache.folder = folder;
  cache.entries = std::move(lines);
  return &cache.entries;
}

}  // namespace

// ------------------------------------------------------------------ table and dictionary

void GameManager::SetAllAnswer() {
  std::string fault;
  if (const auto* table = ReadLevelTable(fault)) {
    AllAnswer = *table;
  } else {
    AllAnswer.clear();
    ReportDataFault(fault);
  }
}

bool GameManager::LoadKalamat() {
  auto words = eng::Resources::loadText("Kalamat/Words");
  auto shown = eng::Resources::loadText("Kalamat/WordsShow");
  KalamatEzafi = words ? WordList::FromText(std::move(*words)) : WordList{};
  KalamatEzafiShow = shown ? WordList::FromText(std::move(*shown)) : WordList{};
  if (!words || !shown) {
    ReportDataFault(std::string("dictionary \"") + (!words ? "Kalamat/Words" : "Kalamat/WordsShow") +
                    "\" could not be read");
    return false;
  }
  if (KalamatEzafi.size() != KalamatEzafiShow.size()) {
    ReportDataFault("dictionary lists differ in length: " + std::to_string(KalamatEzafi.size()) + " and " +
                    std::to_string(KalamatEzafiShow.size()) + " lines");
    return false;
  }
  KalameIndex(std::string());  // the index is built now, not inside the first level start
  return true;
}

int GameManager::KalameIndex(const std::string& w) { return KalamatEzafi.Find(w); }

std::string GameManager::KalameShow(const std::string& w) {
  int i = KalameIndex(w);
  if (i < 0 || i >= int(KalamatEzafiShow.size())) return w;
  return std::string(KalamatEzafiShow[i]);
}

int GameManager::MaxKalamatEzafe() {
  if (Answer.empty()) return 0;
  const int minLetters = LevelName >= 6 ? 3 : 1;
  std::vector<std::string> words = GetAllWord::GetAnswerFromAllWords(KalamatEzafi, Answer.back(), minLetters);
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  int n = 0;
  for (const std::string& w : words)
    if (!w.empty() && std::find(Answer.begin(), Answer.end(), w) == Answer.end()) ++n;
  return n;
}

void GameManager::ReportDataFault(const std::string& what) {
  eng::logLine("game data: " + what);
  MessageBox::ShowNotice(this, "کوروان", "اطلاعات بازی خوانده نشد", MessageBox::ColorButton::Red, "متوجه شدم");
}

// ------------------------------------------------------------------ life cycle

void GameManager::onFirstFrame() {
  scrollMenu = ::ScrollMenu::instance;
  if (eng::Scene* s = scene()) {
    winMenuManager = s->findComponent<WinMenuManager>(true);
    panelShowAndHideAnimation = s->findComponent<PanelShowAndHideAnimation>(true);
  }
  if (::ScrollMenu::InGame()) return;
  SetAllAnswer();
  if (!Prefs::has(keys::LastLevelName)) Prefs::set(keys::LastLevelName, 1);
  LevelName = Prefs::get(keys::LastLevelName);
  LoadKalamat();
}

void GameManager::update() {
  if (!::ScrollMenu::InGame()) return;
  if (WinGameRozane) {
    WinGameRozane = false;
    if (AdsManager::instance) SetShown(AdsManager::instance->Btn50SekeyeRayegan, false);
    startRoutine(ShowWinMenu());
  }
  auto& reach = plat::Platform::get().reachability;
  if (SabtNazar && reach.reachable()) {
    SabtNazar = false;
    if (!Prefs::get(keys::SabtNazar)) {
      TapsellStart::Earn90(keys::SabtNazar);
      startRoutine(TapsellStart::RewardSabtNazar());
    }
  }
  if (Telegram && reach.reachable()) {
    Telegram = false;
    if (!Prefs::get(keys::Telegram)) {
      TapsellStart::Earn90(keys::Telegram);
      startRoutine(TapsellStart::RewardJoinTelegram());
    }
  }
}

// ------------------------------------------------------------------ level start

void GameManager::SetDefault(bool NextLevel) {
  if (eng::Scene* s = scene()) {
    if (auto* grid = s->findComponent<CreateAndSetAnswersPos>(true)) {
      for (eng::GameObject* column : {grid->rightColumn, grid->middleColumn, grid->leftColumn, grid->buttomColumn}) {
        if (!column) continue;
        for (int i = 0; i < column->childCount(); ++i) column->child(i)->destroy();
      }
    }
  }
  if (DialogController::instance) DialogController::instance->RemoveLastWindowFromList(WinMenu);
  if (winMenuManager && winMenuManager->winPanel) SetShown(winMenuManager->winPanel->parent(), false);
  Win = false;
  WinGameRozane = false;
  if (DialogController::instance) DialogController::instance->windowShow = false;
  Emteyaz = 0;
  if (NextLevel)
    NextLevelClick();
  else
    Start1();
}

void GameManager::Start1() {
  if (!::ScrollMenu::InGame()) return;
  ++starts_;
  // Flights of an earlier win panel that will not land any more.
  if (CoinManager::instance) CoinManager::instance->ShowAllCredited();
  if (eng::Scene* s = scene())
    if (auto* sound = s->findComponent<SoundSet>(true)) sound->CheckLukedUlukedHelp();

  StartLevel();
  if (Answer.empty()) return;  // no level to play: the data fault has been reported

  if (AdsManager* ads = AdsManager::instance) SetShown(ads->BanerBtn, false);
  if (AdiveryAds* adivery = AdiveryAds::instance) {
    SetShown(adivery->AdiveryBtnClickedGame, false);
    adivery->AdiveryNativeBannerResave = false;
  }
  if (AdsManager* ads = AdsManager::instance) {
    ads->RequestNativeBanner();
    ads->ForResetVideoCountInNewDate();
    if (Prefs::get(keys::LevelVideo2x3x) != LevelName && ads->forRewardedInterstitial())
      SetShown(ads->V2xKey, LevelName % 5 == 0 && LevelName != keys::kDailyLevel);
  }

  TextPreview* preview = TextPreview::instance;
  if (preview) preview->SetDefaultColor();
  Win = false;
  CountForTashvigh = 0;

  LevelNameText = nullptr;
  if (eng::GameObject* bar = FindOnGameScreen("LevelBar"))
    if (eng::GameObject* t = bar->find("Text")) LevelNameText = t->get<eng::Text>();
  if (StartGameRozane) {
    // The daily score bar replaces the header.
    if (LevelNameText) {
      LevelNameText->text.clear();
      SetShown(LevelNameText->gameObject(), false);
    }
    Start1Rozane();
  } else {
    if (LevelNameText) {
      LevelNameText->text = " مرحله " + std::to_string(LevelName);
      SetShown(LevelNameText->gameObject(), true);
    }
    if (SliderRozane) SetShown(SliderRozane->gameObject(), false);
  }

  SaveKalamatEzafiFinds("");

  const std::size_t n = Answer.size();
  AnswerEnter.assign(n, "");
  Array_GmMaker.assign(n, {});
  Array_Gm.assign(n, false);

  if (!StartGameRozane) {
    if (eng::Scene* s = scene())
      if (auto* grid = s->findComponent<CreateAndSetAnswersPos>(true)) {
        grid->SetSizeForNormalGame();
        grid->CreateWordNormalGame();
      }
  }

  GetJabahayGhabli();
  GetBuyAnswerd();
  CheckKalamatEzafe();
  if (StartGameRozane) GetHelpGhabliGameRozane();
  GetNumberOfCharInAnswers();

  if (DialogController::instance) DialogController::instance->windowShow = false;
  WinGMR = false;

  // Every row already found (the game closed between the last answer and the win): the win
  // is taken now rather than leaving a level that nothing but a paid hint could finish.
  if (!StartGameRozane && !Array_Gm.empty() && std::all_of(Array_Gm.begin(), Array_Gm.end(), [](bool b) { return b; }))
    startRoutine(CheckWin());
}

void GameManager::StartLevel() {
  // The bought-letter reset applies to the level whose saved answers did not fit, only.
  ChengeLevelAnswer = false;
  Answer.clear();

  SetAllAnswer();

  if (!Prefs::has(keys::FirstStart)) {
    Prefs::set(keys::FirstStart, true);
    ShowRahnama();
  } else if (Prefs::get(keys::FirstStart)) {
    ShowRahnama();
  }

  if (!Prefs::has(keys::StartGameRozane)) Prefs::set(keys::StartGameRozane, false);
  StartGameRozane = Prefs::get(keys::StartGameRozane);

  LastLevelName = Prefs::has(keys::LastLevelName) ? Prefs::get(keys::LastLevelName) : 1;
  IncraceScoreInFasl = Prefs::get(keys::IncraceScoreInFasl);
  LevelName = Prefs::get(keys::LevelNameStarted);
  // A level number outside the table (a missing or damaged key) plays the frontier instead.
  const bool daily = StartGameRozane && LevelName == keys::kDailyLevel;
  if (!daily && (LevelName < 1 || LevelName > kLevelCount)) {
    eng::logLine("level start: stored level " + std::to_string(LevelName) + " is not in the table");
    LevelName = std::clamp(LastLevelName, 1, kLevelCount);
  }

  if (RbtnsHmCk::instance) RbtnsHmCk::instance->Start1();
  if (daily) StartLevelRozane();

  // Daily sub-levels take their answers from the word finder, with daily play.
  if (!daily && LevelName <= int(AllAnswer.size())) Answer = fields::Split(AllAnswer[LevelName - 1], ',');
  if (Answer.empty() || Answer.back().empty()) {
    Answer.clear();
    return;
  }

  // Wheel slots: counter-clockwise from the top on a circle of 170 in the wheel's space.
  const std::u32string wheel = GetAllWord::Decode(Answer.back());
  const int n = int(wheel.size());
  KeyboardKeyLocalPositions.clear();
  KeyboardKeyPositions.clear();
  eng::Scene* s = scene();
  KeyboardPanel = s ? s->findWithTag("KeyboardPanel") : nullptr;
  float angle = 90;
  for (int i = 0; i < n; ++i) {
    const float rad = angle * 3.1415927f / 180;
    eng::Vec3 local{170 * std::cos(rad), 170 * std::sin(rad), 0};
    KeyboardKeyLocalPositions.push_back(local);
    KeyboardKeyPositions.push_back(KeyboardPanel ? KeyboardPanel->transformPoint(local) : local);
    angle += 360.f / n;
  }
  if (LineDrawer::instance) LineDrawer::instance->letterPositions = KeyboardKeyPositions;
  ChangeKeyboardPlace* keys = ChangeKeyboardPlace::instance;
  if (keys) keys->KeyboardKeyLocalPositions = KeyboardKeyLocalPositions;

  // Keys of an earlier start that was never won or left would stay on the wheel, dead.
  if (s)
    for (eng::GameObject* old : s->findAllWithTag("Keys")) old->destroy();

  if (keys) keys->KeyboardKeys.assign(n, {});
  if (KeyboardPanel && Pref_Key1 && s) {
    for (int i = 0; i < n; ++i) {
      eng::GameObject* key = s->instantiate(Pref_Key1, KeyboardPanel);
      if (!key) continue;
      key->tag = "Keys";
      if (eng::GameObject* label = key->child(1))
        if (auto* t = label->get<eng::Text>()) t->text = GetAllWord::Encode(std::u32string(1, wheel[i]));
      key->setLocalPosition({0, 0, 0});
      key->setLocalEulerAngles({0, 0, float(eng::Random::range(-10, 10))});
      if (keys) keys->KeyboardKeys[i] = key->ref();
    }
  }

  if (TextPreview* preview = TextPreview::instance) {
    preview->ClearText();
    preview->SetDefaultColor();
  }
  // Level 1's keys fly straight out to their slots in letter order; while they fly the
  // shuffle below only plays its sound, so the wheel word is taken from that order here.
  if (keys && LevelName == 1) {
    keys->StartChange();
    keys->GetKeyboardsWord();
  }
  if (keys) keys->ChangeKeyboardPlaced(false);

  // The win panel's chapter bar: the levels of this chapter before this one.
  int max, value;
  if (LevelName < 6) {
    max = 5;
    value = LevelName - 1;
  } else if (LevelName < 16) {
    max = 10;
    value = LevelName - 6;
  } else if (LevelName < 31) {
    max = 15;
    value = LevelName - 16;
  } else {
    max = 20;
    value = (LevelName - 31) % 20;
  }
  SliderWinMenuValue = value;
  if (winMenuManager && winMenuManager->SliderWinPanel) {
    eng::Slider* bar = winMenuManager->SliderWinPanel;
    if (eng::GameObject* tedad = bar->gameObject()->find("Tedad"))
      if (auto* t = tedad->get<eng::Text>()) t->text = std::to_string(value) + "/" + std::to_string(max);
    bar->maxValue = float(max);
    bar->setValue(float(value));
  }
}

void GameManager::GetJabahayGhabli() {
  if (StartGameRozane) {
    GetJabahayGhabliRozane();
    return;
  }
  const keys::LevelKey<std::string> key = keys::Javabha;
  Javabha = Prefs::has(key, LevelName) ? Prefs::get(key, LevelName) : "";
  if (!Javabha.empty()) AnswerEnter = fields::Split(Javabha, ',');

  // Stored words must be the answers of their slots; anything else is another level's list or
  // damage, and is dropped like a list of the wrong length.
  bool fits = AnswerEnter.size() == Answer.size();
  for (std::size_t i = 0; fits && i < AnswerEnter.size(); ++i)
    fits = AnswerEnter[i].empty() || AnswerEnter[i] == Answer[i];
  if (fits) {
    for (std::size_t i = 0; i < AnswerEnter.size(); ++i) {
      if (AnswerEnter[i].empty()) continue;
      if (eng::GameObject* row = Row(int(i)))
        if (auto* maker = row->get<GmMaker>()) {
          maker->ShowParticle = false;
          maker->ShowAnswer();
        }
      Array_Gm[i] = true;
    }
  } else {
    AnswerEnter.assign(Answer.size(), "");
    Javabha = "";
    Prefs::set(key, LevelName, "");
    ChengeLevelAnswer = true;
  }
}

void GameManager::sendJabahayGhabli() {
  Javabha = fields::Join(AnswerEnter, ',');
  SaveValue(keys::Javabha.name(LevelName), Javabha, 0, "string");
}

void GameManager::SaveValue(const std::string& Name, const std::string& S, int I,
                            const std::string& NoveplayerPrefes) {
  if (NoveplayerPrefes == "string")
    Prefs::store().setString(Name, S);
  else if (NoveplayerPrefes == "int")
    Prefs::store().setInt(Name, I);
  Prefs::flush();
}

eng::GameObject* GameManager::Row(int slot) const {
  if (slot < 0 || slot >= int(Array_GmMaker.size())) return nullptr;
  return Array_GmMaker[slot].get();
}

// ------------------------------------------------------------------ word check

// An answer the player has already found: the bubble says so, with its sound and the grid's nudge.
void GameManager::AnswerFoundAgain(const std::string& w) {
  if (TextPreview* preview = TextPreview::instance) {
    preview->SetText(KalameShow(w));
    preview->SetExistColor();
  }
  SoundSet::Play(&SoundSet::WordTekrari);
  if (GmMakerAnim) GmMakerAnim->startAnim = true;
}

void GameManager::CheckAnswer() {
  if (StartGameRozane) {
    CheckAnswerRozane();
    return;
  }
  TextPreview* preview = TextPreview::instance;
  const std::string w = preview ? preview->userInputWord : std::string();
  const int letters = Letters(w);

  if (LevelName >= 6 && (letters == 1 || letters == 2)) {
    WrongWord(w);
    return;
  }

  auto slot = std::find(Answer.begin(), Answer.end(), w);
  if (!w.empty() && slot != Answer.end()) {
    AnswerIndex = int(slot - Answer.begin());
    eng::GameObject* row = Row(AnswerIndex);
    GmMakerAnim = row ? row->getRef< ::GmMakerAnim>() : eng::Ref< ::GmMakerAnim>();
    if (std::find(AnswerEnter.begin(), AnswerEnter.end(), w) == AnswerEnter.end()) {
      // The answer and the end of the row's bought letters are stored together.
      Prefs::Transaction tx;
      CorrectWordEnter();
      if (AnswerIndex == ArrayGmIndexHelp) {
        // The row's hint letters give way to the word's own reveal.
        if (row && row->childCount() > 0) {
          eng::GameObject* cells = row->child(0);
          for (int i = letters; i < cells->childCount(); ++i) cells->child(i)->setActive(false);
        }
        if (Prefs::has(keys::BuyChar, LevelName)) Prefs::set(keys::BuyChar, LevelName, 0);
      }
      if (row)
        if (auto* maker = row->get<GmMaker>()) {
          maker->ShowParticle = true;
          maker->ShowAnswer();
        }
      if (AnswerIndex < int(Array_Gm.size())) Array_Gm[AnswerIndex] = true;
      GetNumberOfCharInAnswers();
    } else {
      AnswerFoundAgain(w);
    }
    return;
  }

  // An empty word is no dictionary word, whatever empty lines the word list holds.
  if (!w.empty() && KalameIndex(w) >= 0) {
    const std::string shown = KalameShow(w);
    if (std::find(FindsKalamatEzafi.begin(), FindsKalamatEzafi.end(), w) != FindsKalamatEzafi.end()) {
      if (preview) preview->SetText(shown);
      CreateMsgBox("کلمه " + shown + " قبلا پيدا شده");
      if (preview) preview->SetExistColor();
    } else {
      SoundSet::Play(&SoundSet::KalameEzafe);
      if (preview) {
        preview->SetText(shown);
        preview->SetValidColor();
      }
      // The word, its place in the list and the level's count (what the win pays) together.
      Prefs::Transaction tx;
      SaveKalamatEzafiFinds(w);
      NewKalameEzafe(shown);
    }
    return;
  }

  WrongWord(w);
}

void GameManager::WrongWord(const std::string& w) {
  if (!w.empty()) SoundSet::Play(&SoundSet::MissWord);
  if (TextPreview::instance) TextPreview::instance->SetWrongColor();
  CountForTashvigh = 0;
}

void GameManager::CorrectWordEnter() {
  SoundSet::Play(&SoundSet::CorectWord);
  TextPreview* preview = TextPreview::instance;
  const std::string w = preview ? preview->userInputWord : std::string();
  if (preview) {
    preview->SetText(KalameShow(w));
    preview->SetAnswerColor();
  }
  startRoutine(ForTashvigh());
  if (AnswerIndex >= 0) {
    if (AnswerIndex >= int(AnswerEnter.size())) AnswerEnter.resize(AnswerIndex + 1);
    AnswerEnter[AnswerIndex] = w;
  }
  sendJabahayGhabli();
}

void GameManager::CreateMsgBox(const std::string& St) {
  eng::Text* text = Toast::Create(Pref_MsgBox, GameManagerGm, GmMsgbox, St);
  Msg = text ? text->gameObject()->getRef<eng::Text>() : eng::Ref<eng::Text>();
}

// ------------------------------------------------------------------ win

eng::Routine GameManager::CheckWin() {
  if (StartGameRozane) co_return;
  co_await eng::Seconds(0.01f);
  // Every release and every letter hint starts a check: only the first may win.
  if (Win || Array_Gm.empty()) co_return;
  if (std::all_of(Array_Gm.begin(), Array_Gm.end(), [](bool b) { return b; })) {
    Win = true;
    // Progress and rewards are stored now: leaving or closing before the panel loses nothing.
    if (winMenuManager) winMenuManager->StoreWin();
    startRoutine(ShowWinMenu());
  }
}

eng::Routine GameManager::ShowWinMenu() {
  if (eng::Scene* s = scene())
    if (auto* share = s->findComponent<ShareImage>(true)) {
      SetShown(share->MyBanner, false);
      share->ShowBannerInWinpanel();
    }
  if (DialogController::instance) DialogController::instance->windowShow = true;
  const int start = starts_;

  co_await eng::Seconds(0.5f);
  // The player left (or another level started) in the meantime: the win is stored already,
  // so only the panel is dropped, and the wheel is not left blocked by it.
  if (!::ScrollMenu::InGame() || start != starts_) {
    if (DialogController* dc = DialogController::instance) dc->windowShow = !dc->windowOpend.empty();
    if (CoinManager::instance) CoinManager::instance->ShowAllCredited();
    co_return;
  }
  SoundSet::Play(&SoundSet::WinSound);
  if (!StartGameRozane) {
    if (winMenuManager) winMenuManager->ShowWinPanel();
  } else if (winMenuManager) {
    Javabha = "";
    winMenuManager->ShowWinPanelDaily();
  }
  if (eng::Scene* s = scene())
    for (eng::GameObject* key : s->findAllWithTag("Keys")) key->destroy();
}

bool GameManager::IsChapterEnd(int level) {
  if (level == 5 || level == 15 || level == 30) return true;
  return level >= 50 && level <= kLevelCount && (level - 50) % 20 == 0;
}

void GameManager::EndLevel(int NameLavel) {
  Prefs::remove(keys::BuyChar, LevelName);
  Prefs::remove(keys::Javabha, LevelName);
  if (!StartGameRozane) Prefs::remove(keys::ShowNumberChar, LevelName);
  if (!Prefs::has(keys::LastLevelName) || NameLavel == LastLevelName)
    Prefs::set(keys::LastLevelName, NameLavel + 1);
  if (!IsChapterEnd(LevelName)) {
    if (AdsManager::instance) AdsManager::instance->RequestInterstitial();
    return;
  }
  if (LevelName == LastLevelName) {
    Prefs::set(keys::Fasl, Prefs::addSat(Prefs::get(keys::Fasl), 1));
    Prefs::set(keys::EndFasl, true);
  }
}

void GameManager::ShowEndGamePm() {
  const int last = Prefs::get(keys::LastLevelName);
  const int lastGame = Prefs::get(keys::LastLevelGame);
  if (last == lastGame && lastGame == Prefs::addSat(Prefs::get(keys::LevelNameStarted), 1))
    if (eng::Scene* s = scene())
      if (auto* db = s->findComponent<SaveInDb>(true)) db->ShowEmailPanel();
}

void GameManager::NextLevelClick() {
  // The table ends at its last level: there the button leads back to the menu.
  if (StartGameRozane || LevelName >= kLevelCount) {
    GoToMainMenu();
    return;
  }
  GoToLevel(LevelName + 1);
  if (AdsManager::instance) AdsManager::instance->ShowInterstitial();
}

void GameManager::GoToLevel(int LevelNameStart) {
  SoundSet::Click();
  Prefs::set(keys::SolveLevelAndReturn, false);
  Prefs::set(keys::ReturnFromeSceneGame, false);
  Prefs::set(keys::LevelNameStarted, LevelNameStart);
  Start1();
}

void GameManager::GoToMainMenu() {
  if (TextPreview::instance && !TextPreview::instance->userInputWord.empty()) SoundSet::Click();
  DialogController* dialogs = DialogController::instance;
  if (SaveInDb* db = SaveInDb::instance)
    if (db->EmailPanel && db->EmailPanel->showing()) {
      if (dialogs) dialogs->RemoveLastWindowFromList(db->EmailPanel);
      db->EmailPanel->setActive(false);
    }
  if (StartGameRozane) {
    GoToMainMenuRozane();
    return;
  }

  if (CoinManager::instance) CoinManager::instance->ShowAllCredited();
  if (LevelName < kLevelCount) ++LevelName;
  Prefs::set(keys::ReturnFromeSceneGame, true);
  if (!Prefs::get(keys::EndFasl)) Prefs::set(keys::SolveLevelAndReturn, true);
  if (WinMenu && WinMenu->showing()) {
    if (dialogs) dialogs->RemoveLastWindowFromList(WinMenu);
    WinMenu->setActive(false);
  }
  if (::ScrollMenu* menu = ::ScrollMenu::instance) {
    SetShown(menu->GameScene, false);
    menu->Start1();
  }
}

void GameManager::GoToMain() {
  SoundSet::Click();
  if (!ExitLevel) return;
  eng::GameObject* back = ExitLevel->find("Back");
  if (!back) return;
  if (DialogController::instance) DialogController::instance->AddWindowToList(back, true);
  PanelShowAndHideAnimation* anim =
      panelShowAndHideAnimation ? panelShowAndHideAnimation : PanelShowAndHideAnimation::instance;
  if (anim) {
    anim->ShowPanel(back, 0.6f, 0, eng::Ease::OutBack);
  } else {
    ExitLevel->setActive(true);
    back->setActive(true);
  }
}

// ------------------------------------------------------------------ rating and channel

void GameManager::SabtNazarDarBazar() {
  SabtNazar = true;
  plat::Platform::get().intents.startActivity(
      ForInApp::RateIntent(ForInApp::instance ? ForInApp::instance->MarketName : int(build::Store)));
}

void GameManager::OzviyatTelegram() {
  plat::Platform::get().intents.openUrl(std::string(build::TelegramLink));
  Telegram = true;
}

void GameManager::OzviyatTelegramForEndGame() { plat::Platform::get().intents.openUrl(std::string(build::TelegramLink)); }

// ------------------------------------------------------------------ extra words and streak

void GameManager::SaveKalamatEzafiFinds(const std::string& KalameJadid) {
  std::string s = Prefs::has(keys::FindsKalamatEzafi) ? Prefs::get(keys::FindsKalamatEzafi) : "";
  if (!KalameJadid.empty()) s = s.empty() ? KalameJadid : s + "," + KalameJadid;
  if (s.empty()) return;
  FindsKalamatEzafi = fields::Split(s, ',');
  SaveValue(keys::FindsKalamatEzafi.name, s, 0, "string");
}

eng::Routine GameManager::ForTashvigh() {
  co_await eng::Seconds(0.2f);
  ++CountForTashvigh;
  if (CountForTashvigh > 1 && !Win && !StartGameRozane && Tashvigh::Instance)
    Tashvigh::Instance->ShowTashvigh(CountForTashvigh);
}
