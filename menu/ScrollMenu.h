#pragma once
// The main menu: the title page, the chapter map (five chapters a page on a pager that
// glides to the chapter nearest its centre), the chapter locks and their breaking, the
// level lists and the start of a level. It also owns the game screen object.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace eng {
class Image;
class Text;
class Button;
class ScrollView;
class Scrollbar;
}  // namespace eng
class BtnFasl;

class ScrollMenu : public eng::Component {
 public:
  static ScrollMenu* instance;
  static constexpr int kSlots = 5;

  // --- the chapter map
  int Tedadfaslha = 47;                                // number of chapters
  eng::GameObject* Panel = nullptr;                    // the pager's content, moved horizontally
  std::array<eng::GameObject*, kSlots> bttn{};         // the chapter slots of a page
  std::array<eng::GameObject*, kSlots> bttnEtelaat{};  // each slot's chapter-information button
  eng::GameObject* NextBtn = nullptr;                  // next page; child "Locked"
  eng::GameObject* BackBtn = nullptr;                  // previous page
  eng::GameObject* center = nullptr;                   // where the pager centres a chapter
  float Speed = 8;                                     // glide speed of the pager
  // The chapter buttons of the slots (here the slot objects themselves); each has the
  // children "Locked" and "MovjEffect" and carries a BtnFasl and a BtnFaslOpenAnim.
  std::array<eng::GameObject*, kSlots> BtnFasl{};
  eng::GameObject* levelsList = nullptr;       // the level-list window
  eng::GameObject* GameRozanePanel = nullptr;  // the daily-challenge panel
  std::array<eng::Image*, kSlots> Ghabha{}, ImageGhabha{};
  std::array<eng::Text*, kSlots> TextGhabha{};
  std::vector<std::string> MatnTextGhabha;  // chapter names, index chapter - 1
  eng::GameObject* SabtNazarPmPanel = nullptr;  // the rating prompt; child "BackSabteNazarEndFasl"
  eng::GameObject* GameScene = nullptr;         // the game screen: showing while a level is played
  std::vector<float> distance;                  // per shown slot, its distance from center
  bool dragging = false;
  int bttnDistance = 0;
  int minButtonNum = 1;  // the pager's target slot, from 1
  bool transformNeareButton = false;
  std::array<bool, kSlots> BtnFaslLocked{};
  float MoveX = -190, MoveY = 216;  // layout cursor of the level buttons
  bool SolveLevelAndReturn = false;
  int StageNumber = 0;  // page shown
  int LastStage = 0;    // newest unlocked page
  bool EndFasl = false;
  bool ReturnFromeSceneGame = false;
  int fasl = 1;       // copy of the stored highest unlocked chapter
  int LevelName = 1;  // copy of the stored frontier
  bool StartGamePlay = false;
  eng::GameObject* MainPage = nullptr;  // the title page
  float WidthCanvase = 1080, HeigthCanvase = 1920;

  // --- level lists
  eng::Template Pref_BtnLevel;           // a level button, carrying a BtnLevel
  eng::GameObject* Line = nullptr;       // the letter wheel's drawn line
  eng::GameObject* NoSelect = nullptr;   // input blocker, hidden 0.5 s after a list closes
  eng::Ref<eng::GameObject> gmBtns;      // the level button made last
  int Se = 0, Ch = 0, Pa = 0, Sh = 0, Ha = 0;  // levels whose longest answer has 3..7 letters

  // --- title page
  eng::GameObject* ExitGame = nullptr;         // the quit confirmation; child "Back"
  eng::GameObject* NewVersionPanel = nullptr;  // the new-version prompt; child "BackNewVersion"

  // --- chapter information
  eng::GameObject* EtelaatAksPanel = nullptr;  // the panel; child "BackEtelaat" is its frame
  eng::Text* txtHeaderEtelaat = nullptr;
  std::vector<std::string> EtelaatGhabha;      // each chapter's information, index chapter - 1
  eng::GameObject* TextEtelaatGhabha = nullptr;  // the body text, the scroll view's content
  eng::ScrollView* EtelaatScrollRect = nullptr;
  eng::Scrollbar* ScrollMatnEtelaat = nullptr;

  void onRegister() override { instance = this; }
  void onFirstFrame() override;
  void update() override;

  // Lays out the menu from the stored progress and focuses the current chapter; runs again
  // whenever the game screen is left.
  void Start1();
  void SetDistanceArraySize();
  void setImageAndBouttonFaslView();
  eng::Routine MoveToLastFasl(int FaslStart, bool EndFaslValue);
  void StartDrag();
  void EndDrag();
  void NextStage();
  void BackStage();
  void GoToLastFasl(int IndexButton);
  void LearpToBttn(int position);
  static void LoadImage(eng::Image* Img, const std::string& Img1, const std::string& FolderName);

  void GoToFaslLevelList(int GetId);
  void CreateFaslLevelBtns(int FaslName);
  void EdameyeCreateFaslLevelBtns(int FaslName);
  void CreateAndTransformBtns(int i, int BtnId);
  void ExitMarahelPanel();
  void GoToLevel(int LevelNameStart);

  void StartGame();
  void BackToMain();
  void ExitGameApp();
  // The new-version prompt's decline, and the rate prompt's buttons.
  void NoUpdateGame();
  void SabtNazarDarBazar();
  void DontShowPmSabteNazar();
  void NoSabtNazar();
  // Opens a chapter's information (index from 0).
  void ClickSetMatnEtelaat(int Index);
  eng::Routine SetMatnEtelaat(int Index);
  // A chapter's information as the panel shows it: a blank inside each parenthesis, straight
  // quotes for the Persian ones. Zero-width non-joiners stay: our shaper draws them, and a
  // blank in their place would split "شب‌های" in two and let a line break inside a word.
  static std::string EtelaatBody(const std::string& text);
  // The daily challenge's entry (the menu's daily button) and the daily panel's close button
  // (menu/DailyPanel.cpp).
  void ShowGameRozanePanel();
  void ExitGameRozanePanel();

  // The page a chapter count opens on: the page of chapter min(fasl, Tedadfaslha).
  static int LastStageFor(int fasl, int chapters);
  // Coins for winning the newest level, by the frontier at the level's start.
  static int LevelReward(int frontier);
  // The title line of a chapter's list from the counts of its levels by longest answer.
  static std::string TitleLine(int se, int ch, int pa, int sh, int ha);

  // True while the game screen shows (false when there is no menu at all).
  static bool InGame() { return instance && instance->GameScene && instance->GameScene->showing(); }

 private:
  int shownSlots() const;
  bool lastPage(int stage) const;
  eng::Routine ExitMarahelRoutine();
  eng::RoutineHandle focusing_;
};

// The pager's drag: moves the content with the finger and tells the menu when a drag
// begins and ends.
class ScrollMenuDrag : public eng::Component, public eng::DragHandler {
 public:
  ScrollMenu* menu = nullptr;
  void onBeginDrag(eng::PointerEvent&) override;
  void onDrag(eng::PointerEvent& e) override;
  void onEndDrag(eng::PointerEvent&) override;
};
