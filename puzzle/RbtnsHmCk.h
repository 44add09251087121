#pragma once
// The first-time guides of the game screen: an overlay with a copy of one real button at its
// place, a guide text and a pointing hand, until the player taps the copy. The missions
// button at level 2, the shuffle button at level 4, a walk through the hint menu at level 5
// (the first two hints free) and the extra-words button after the first extra word ever;
// level 21 tells once that the daily challenge is open. The handlers behind the copies close
// the overlay (BackToGame) and store their done-flag.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace eng {
class Text;
}

class RbtnsHmCk : public eng::Component {
 public:
  inline static RbtnsHmCk* instance = nullptr;

  eng::GameObject* RHelpPanel = nullptr;  // the overlay
  // The game screen's real missions, hint-menu, shuffle and extra-words buttons.
  eng::GameObject *MainMamoriyatBtn = nullptr, *MainHelpBtn = nullptr, *MainChengeBtn = nullptr,
                  *MainKalamatBtn = nullptr;
  // Their copies on the overlay; HelpBtn holds "MainButton" (with "Icon") and the items.
  eng::GameObject *MamoriyatBtn = nullptr, *HelpBtn = nullptr, *ChengeBtn = nullptr, *KalamatBtn = nullptr;
  // The hint-menu copy's items: letter hint, letter-count hint, word suggestion.
  eng::GameObject *HelpBtn1 = nullptr, *HelpBtn2 = nullptr, *HelpBtn3 = nullptr;
  eng::GameObject *HandUp = nullptr, *HandDown = nullptr, *HandLeft = nullptr, *HandRight = nullptr;
  eng::GameObject *txtRH = nullptr, *txtRH1 = nullptr, *txtRH2 = nullptr, *txtRH3 = nullptr;
  eng::GameObject *txtRM = nullptr, *txtRC = nullptr, *txtRK = nullptr;
  eng::Text* txtBtnKalamat = nullptr;  // the level's extra-word count on the extra-words copy

  bool RHelpShow = false;   // the overlay is showing
  bool FindKalame = false;  // the first extra word ever has landed
  int LevelName = 0;        // the level read at the last level start
  bool ShowedRH = false, ShowedRM = false, ShowedRC = false, ShowedRK = false;

  void onRegister() override { instance = this; }
  void update() override;

  // The guide decision of a level start.
  void Start1();
  // Hides every copy, hand and guide text.
  void UnvisibleAll();
  // Shows the overlay 0.5 s later (a little more while a first extra word is landing).
  eng::Routine ShowPanelCheck();
  // Shows the overlay.
  void ShowMamoriyatPanel();
  // Closes the overlay.
  void BackToGame();
  // The hint guide's step after the free letter-count hint: points at the suggestion item.
  void ShowHelp3();

  // Points a hand at target: its glide runs between target's "StartPos" and "EndPos".
  static void PointHand(eng::GameObject* hand, eng::GameObject* target);
  // The price text of a hint-menu copy item ("BackGheymat/txtGhaymat").
  static eng::Text* Price(eng::GameObject* item);
  static void SetInteractable(eng::GameObject* item, bool on);
};
