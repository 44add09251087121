#pragma once
// The daily challenge's objects.
//
//   buildDailyPanel(canvas, managers);        // from buildMenu: the panel and the menu's entry
//   buildDailyWinParts(winPanel, manager);    // from the win menu's builder
//
// The panel "GameRozanePanel" (hidden) holds "AllObjecteGameRozane" with the month's name,
// the star total with its four medals and goal texts, the calendar "Days" (37 day cells in
// rows of seven from Saturday, on the right), the start button "BtnStart" with the day's
// stars "StarOk1".."StarOk3" beside it, the status line "txtTime" and "BtnClose". The menu's
// entry is "Menu/BtnGameRozane". DailyEventTimer and GetGameLevel are wired to them.
#include <string>
#include <vector>

#include "engine/Object.h"

class WinMenuManager;

void buildDailyPanel(eng::GameObject* canvas, eng::GameObject* managers);
// The month's star bar (of the daily panel or of the win panel) runs to the month's possible
// stars, three a day; its medals stand at their goals along it.
#include <array>
namespace eng {
class Slider;
}
void fitMonthStarBar(eng::Slider* bar, const std::array<eng::GameObject*, 4>& medals, int possibleStars);
// Three stars for each day of the month of a server date ("Y-M-D" split), 93 when unknown.
int MonthPossibleStars(const std::vector<std::string>& date, bool leap);
void buildDailyWinParts(eng::GameObject* winPanel, WinMenuManager* manager);
// The daily score bar "SliderRozane" (with its text "Tedad") in the game screen's top bar.
class GameManager;
void buildDailyScoreBar(eng::GameObject* gameScreen, GameManager* gm);
