#pragma once
// The main menu of the main scene, for the 1080x1920 portrait canvas.
//
//   buildMenu(canvas, managers);   // before the game screen, which draws above the menu
//   buildMenuPanels(canvas, managers);
//
// Builds the chapter map "Menu" (the pager "MainScene" with its chapter slots, page buttons
// and backgrounds, the top bar with the coin counter, the options and title-page buttons),
// the level-list window "LevelsList", the title page "MainPage" with its quit confirmation
// "ExitGame", and the hidden win menu "WinMenu". ScrollMenu and WinMenuManager go on
// children of `managers`. On its first frame the win menu moves into the game screen
// ("GameScene"), so that it draws over the level it follows.
#include <string>
#include <vector>

#include "engine/Object.h"

void buildMenu(eng::GameObject* canvas, eng::GameObject* managers);
// The level lists, title page, daily panel and win menu: right after buildMenu (a frame of
// its own while the main scene loads).
void buildMenuPanels(eng::GameObject* canvas, eng::GameObject* managers);

// The chapter names, one per chapter.
const std::vector<std::string>& faslNames();

// A level button as the lists make them: children "Loked", "Opened", "Last", the number
// (fourth child) and "Count", carrying a BtnLevel.
eng::Template levelButtonTemplate();
