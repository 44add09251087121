#pragma once
// The level controller: the level table and the dictionary, the set-up of a level (wheel,
// keys, rows, saved answers), the word check, the win and the way on to the next level or
// back to the menu.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "puzzle/WordList.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng
namespace plat {
struct Intent;
}
class ScrollMenu;
class WinMenuManager;
class PanelShowAndHideAnimation;
class GmMakerAnim;

class GameManager : public eng::Component {
 public:
  static GameManager* instance;

  // Levels of the built-in table; the daily challenge plays as kDailyLevel.
  static constexpr int kLevelCount = 910;

  std::vector<std::string> AllAnswer;        // level k at index k - 1, answers joined by ","
  std::vector<std::string> AllAnswerRozane;  // today's five daily source words
  std::vector<std::string> Answer;           // this level's answers by slot (matching spelling)
  std::vector<std::string> AnswerEnter;      // found answers by slot; "" = not found
  std::vector<std::string> AnswerEnterRozane;
  WordList KalamatEzafi;      // the dictionary, matching spelling
  WordList KalamatEzafiShow;  // the same words as shown, line for line
  std::vector<std::string> FindsKalamatEzafi;  // every extra word ever found
  std::vector<int> CountChar;
  int AnswerIndex = 0;
  int AnswerIndexRozane = 0;
  eng::GameObject* GameManagerGm = nullptr;  // the grid's area; toasts go into its parent
  eng::GameObject* Rahnama = nullptr;
  eng::GameObject* RahnamaS1 = nullptr;
  eng::GameObject* RahnamaS2 = nullptr;
  eng::GameObject* RahnamaS3 = nullptr;
  int LevelName = 0;
  std::string Javabha;
  float GmMakerHeight = 0;
  std::vector<eng::Ref<eng::GameObject>> Array_GmMaker;  // the rows by slot
  std::vector<bool> Array_Gm;                            // solved by slot
  eng::Template Pref_MsgBox;                             // the toast
  eng::Template Pref_Key1;                               // a wheel key
  eng::GameObject* WinMenu = nullptr;                    // the win menu window
  eng::Text* LevelNameText = nullptr;
  int LastLevelName = 1;
  int IncraceScoreInFasl = 0;
  int numKalame1 = 0;
  int numKalamateInLevel = 0;
  std::string KalamatInLevel;
  eng::Text* txtnumKalamateInLevel = nullptr;
  int SliderWinMenuValue = 0;
  int CountForTashvigh = 0;
  eng::Ref<eng::Text> Msg;             // the text of the toast now shown
  eng::Ref<eng::GameObject> GmMsgbox;  // the toast now shown
  eng::Ref< ::GmMakerAnim> GmMakerAnim;  // the shake of the row judged last
  bool Win = false;
  bool WinGMR = false;
  eng::GameObject* KeyboardPanel = nullptr;
  std::vector<eng::Vec3> KeyboardKeyLocalPositions, KeyboardKeyPositions;
  int ArrayGmIndexHelp = 0;
  bool HelpClick = false;
  eng::GameObject* ExitLevel = nullptr;  // holds the leave-level confirmation "Back"
  bool WinGameRozane = false;
  bool StartGameRozane = false;
  int Emteyaz = 0;
  int MaxEmteyaz = 0;
  int LevelRozaneName = 1;
  std::vector<std::string> starCount;
  int NumberOfDay = 0;
  eng::Slider* SliderRozane = nullptr;
  int FirstValueSliderRozane = 0;
  int ValueIncrace = 0;
  bool SabtNazar = false;
  bool Telegram = false;
  bool ChengeLevelAnswer = false;
  int ForShowVideo50SekeyeRayegan = 4;
  eng::Template txtKalameEzafeAnimate;
  eng::GameObject* TextAnimParent = nullptr;
  ScrollMenu* scrollMenu = nullptr;  // the menu (a field named like its class would hide it)
  WinMenuManager* winMenuManager = nullptr;
  PanelShowAndHideAnimation* panelShowAndHideAnimation = nullptr;

  void onRegister() override { instance = this; }
  void onFirstFrame() override;
  void update() override;

  // --- level table and dictionary
  void SetAllAnswer();
  // Loads both dictionary lists; false (logged, and the player told) when they cannot be read.
  bool LoadKalamat();
  // The display spelling of a matching word (its first line); the word itself when it is not
  // in the dictionary.
  std::string KalameShow(const std::string& w);
  // Index of a word in KalamatEzafi (its first line), or -1.
  int KalameIndex(const std::string& w);
  // How many extra words this level can give at most: the dictionary words its wheel spells
  // that the level takes as extra words and that are not its answers.
  int MaxKalamatEzafe();

  // --- level start
  void SetDefault(bool NextLevel);
  void Start1();
  void StartLevel();
  void GetJabahayGhabli();
  void sendJabahayGhabli();
  void SaveValue(const std::string& Name, const std::string& S, int I, const std::string& NoveplayerPrefes);

  // --- word check, win and progression
  void CheckAnswer();
  void CorrectWordEnter();
  void AnswerFoundAgain(const std::string& w);
  void CreateMsgBox(const std::string& St);
  eng::Routine CheckWin();
  eng::Routine ShowWinMenu();
  void EndLevel(int NameLavel);
  void ShowEndGamePm();
  void NextLevelClick();
  void GoToLevel(int LevelNameStart);
  void GoToMainMenu();
  void GoToMain();
  // The level on screen is being left (the leave confirmation was accepted): a win step still
  // waiting for it shows nothing.
  void LeavingLevel() { ++starts_; }
  void SabtNazarDarBazar();
  void OzviyatTelegram();
  void OzviyatTelegramForEndGame();
  // The store page on which the player rates the game, for a store of the build.

  // The last level of a chapter: 5, 15, 30, then every 20th from 50 to 910.
  static bool IsChapterEnd(int level);

  // --- extra words and streak (counts and the flying word: puzzle/KalamatEzafe.cpp)
  void SaveKalamatEzafiFinds(const std::string& KalameJadid);
  void CheckKalamatEzafe();
  // A new extra word, shown as `shown`: counted for the level and flown to its button.
  void NewKalameEzafe(const std::string& shown);
  eng::Routine ForTashvigh();

  // --- hints (puzzle/Hints.cpp)
  void GetHelp();
  void GetBuyAnswerd();
  void HelpShowNumberChsr();
  void GetNumberOfCharInAnswers();
  void PanelHelpHide();

  // --- guides (puzzle/Guides.cpp): the first-run guide's pages and the hint guide's steps
  void ShowRahnama();
  void ShowRahnamaSafheye1();
  void ShowRahnamaSafheye2();
  void ShowRahnamaSafheye3();
  void ExitRahnama();
  void PanelHelpShow();
  void SetHandForHelp();
  eng::Routine ShowHelp2();

  // --- daily play (puzzle/DailyPlay.cpp): the daily branches of the level start, the word
  // check, the hint, the win and the way back
  struct DailySubLevel {
    int minLetters;       // shortest answer
    int target;           // points that win it
    const char* toast;    // for a shorter word; null: none
    const char* star;     // today's stars once won; null: unchanged
  };
  static constexpr int kDailySubLevels = 5;
  static constexpr int kDailyHintPrice = 45;
  // Sub-level k, 1..5 (clamped).
  static const DailySubLevel& SubLevelRozane(int k);
  // Points of a new answer of this many letters.
  static int PointsRozane(int letters);
  // The month's medals: the thresholds of the star total and what each pays.
  static constexpr int kMedalStars[4] = {6, 26, 50, 78};
  static constexpr int kMedalCoins[4] = {30, 40, 60, 100};

  int HelpSlotRozane = -1;  // slot of the pending hint word, -1 when none

  void CheckAnswerGameRozane();
  void SetValueAnswerEnterRozane();
  void animateSliderRozaneValue(int value);
  void GetHelpGhabliGameRozane();
  void SaveStarCount();

 private:
  void StartLevelRozane();
  void Start1Rozane();
  void GetJabahayGhabliRozane();
  void CheckAnswerRozane();
  void GetHelpRozane();
  void GoToMainMenuRozane();
  // The sub-level won now: stars, progress and coins stored at once (the panel shows them later).
  void StoreWinRozane();
  void RebuildGridRozane();
  int SlotOfRozane(const std::string& w) const;

 public:

 private:
  void WrongWord(const std::string& w);
  void ReportDataFault(const std::string& what);
  eng::GameObject* Row(int slot) const;

  int starts_ = 0;  // level starts so far: a win step of an earlier start finds it changed
};
