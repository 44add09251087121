#pragma once
// The extra words and hints of the game screen, for the 1080x1920 portrait canvas.
//
//   buildHints(gameScreen, gameManager);
//
// gameManager gets its extra-word fields (counter, flying-word template and parent) set here.
// The extra-words panel comes to the front of the game screen when it opens. Builds:
//   "LeftButton"    the extra-words button at the lower left, with its counter "Count/Text"
//                   (GameManager.txtnumKalamateInLevel) and a KalamatEzafePanel
//   "HelpMenu"      the hint menu (SettingMenu) at the right of the wheel: "MainButton"
//                   ("Icon", "Icon1") and the items "BtnHelp" (letter hint, "-45") and
//                   "BtnHelp1" (letter-count hint, "-120"), each price in
//                   "BackGheymat/txtGhaymat"; on the scene's first frame the items become
//                   SoundSet.BtnHelp and BtnHelp1 (the sound may be built after this)
//   "Tashvigh"      the encouragement badge "TashvighImg" (hidden) over the grid
//   "TextAnimParent" where the flying extra words go (GameManager.TextAnimParent, and the
//                   template GameManager.txtKalameEzafeAnimate)
//   "KalamatEzafe"  the extra-words panel (hidden): backdrop, "CenterPos", the frame
//                   "KalamatEzafehPanle" with its list "Words" and its close button
#include "engine/Object.h"

class GameManager;

void buildHints(eng::GameObject* gameScreen, GameManager* gm);
