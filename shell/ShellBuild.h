#pragma once
// Builders of the coin wallet, the message box with its top bar, the coin counters and the
// toast template.
//
// In the main scene: buildWallet before any screen that has a coin counter, buildMessageBox
// after the screens (the box and its top bar draw over them). A screen with the game's coin
// counter makes it with buildCoinCounter and hands it to the wallet:
//   eng::GameObject* c = buildCoinCounter(gameScreen, {330, 880});
//   useAsGameSceneCounter(c);   // TargetGameSceneCoin = its "Coin", coinUiGamesceneText = its "Text"
#include "engine/Math.h"
#include "engine/Object.h"

// A top-level "CoinWallet" holding the CoinManager and its pool of coin sprites (drawn over
// everything while coins fly). `managers` is unused: the wallet needs its own object.
void buildWallet(eng::GameObject* canvas, eng::GameObject* managers);

// The MessageBox component (on a child of `managers`), its hidden panel under the canvas
// (backdrop, frame, header, message, five reward rows, total row, centre button) and the
// hidden top bar with its level, middle and coin elements; the coin element is the menu's
// counter (TargetMenuSceneCoin, coinUiMenuSceneText).
void buildMessageBox(eng::GameObject* canvas, eng::GameObject* managers);

// A coin counter: background, coin icon (child "Coin", the flights' target) and the balance
// (child "Text"). Returned unattached.
eng::GameObject* buildCoinCounter(eng::GameObject* parent, eng::Vec2 pos);

// Makes the wallet show its balance on this counter and fly game-screen (or mission) rewards
// into it. The wallet must already be built (buildWallet).
void useAsGameSceneCounter(eng::GameObject* counter);
void useAsMissionsCounter(eng::GameObject* counter);

// The toast of the game screen: a bubble with its child "Text", animated by MsgBoxToastAnim.
// Give it to the level controller as its toast template.
eng::Template toastTemplate();

// A pooled coin sprite of the wallet.
eng::Template coinTemplate();
