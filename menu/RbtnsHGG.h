#pragma once
// The menu's first-time guides: an overlay that shows a copy of one button (the chapter
// information of the newest chapter, or the prize wheel's spin button) with a pointing hand
// and a caption. Pressing the copy does what the real button does and ends the guide.
#include "engine/Component.h"
#include "engine/Routine.h"

class RbtnsHGG : public eng::Component {
 public:
  inline static RbtnsHGG* instance = nullptr;

  eng::GameObject* RHelpPanel = nullptr;  // the overlay
  eng::GameObject* MainGBtn = nullptr;    // the wheel's real spin button
  eng::GameObject* MainGhBtn = nullptr;   // the menu's real chapter-information button
  eng::GameObject* GBtn = nullptr;        // copy of the spin button; children "StartPos", "EndPos"
  eng::GameObject* GhBtn = nullptr;       // copy of the information button, with a BtnEtelaat
  eng::GameObject *HandUp = nullptr, *HandDown = nullptr, *HandLeft = nullptr, *HandRight = nullptr;
  eng::GameObject *txtRG = nullptr, *txtRGh = nullptr;  // captions of the two guides

  bool RHelpShow = false;         // the overlay is showing
  bool ShowGardonePanel = false;  // the wheel guide is armed
  bool ShowGhPanel = false;       // the chapter-information guide is armed
  int LevelName = 0;
  bool ShowedRG = false, ShowedRGh = false;

  void onRegister() override { instance = this; }
  // The chapter-information guide, once armed.
  void update() override;

  // The wheel guide, when the wheel has slid in.
  void CheckHelpShowGardone();
  void ShowPanelCheck();
  void ShowMamoriyatPanel();
  void BackToGame();
  void UnvisibleAll();

 private:
  eng::Routine showAfterDelay();
};
