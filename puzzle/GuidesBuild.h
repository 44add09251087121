#pragma once
// The guides of the game screen, for the 1080x1920 portrait canvas.
//
//   buildGuides(gameScreen, managers, gameManager);   // after the screen's buttons
//
// Builds, hidden, over everything built before it:
//   "RHelpPanel"  the first-time guide overlay: a backdrop, the copies "MamoriyatBtn",
//                 "ChengeBtn", "KalamatBtn" (count "Count/Text") and "HelpBtn" ("MainButton",
//                 "Items/HelpBtn1..3" with prices "BackGheymat/txtGhaymat"), the hands
//                 "HandUp", "HandDown", "HandRight", "HandLeft" and the texts "txtRM", "txtRC",
//                 "txtRK", "txtRH", "txtRH1".."txtRH3"; its RbtnsHmCk goes on a child of
//                 `managers` and takes the real buttons found on the game screen
//   "Rahnama"     the first-run guide: "BackRahnama" with the pages "RahnamaS1" (the drag
//                 demonstration "Demo"), "RahnamaS2", "RahnamaS3" and the close button
#include "engine/Object.h"

class GameManager;

void buildGuides(eng::GameObject* gameScreen, eng::GameObject* managers, GameManager* gm);
