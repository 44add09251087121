#pragma once
// The game screen of the main scene, for the 1080x1920 portrait canvas.
//
//   eng::GameObject* game = buildGameScreen(canvas, managers);
//
// Builds, hidden, the canvas-sized "GameScene" (the menu's ScrollMenu.GameScene): the
// background, the answer grid, the letter wheel with its bubble, line and shuffle button, the
// hints and extra words, the top bar with the back and options buttons, "LevelBar" with its
// "Text" and the game's coin counter (handed to the wallet, which must be built first), and
// the leave-level confirmation "ExitLevel" (child "Back"). The menu's win menu moves in over
// them. The level controller GameManager goes on a child of `managers`, wired to all of it.
#include "engine/Object.h"

eng::GameObject* buildGameScreen(eng::GameObject* canvas, eng::GameObject* managers);

// The rating and channel buttons of the game screen, at the bottom of its options panel
// ("OptionPanelG", built with the sound options after the screens).
void buildGameOptionsLinks(eng::GameObject* canvas);
