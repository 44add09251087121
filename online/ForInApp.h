#pragma once
// The store this build is published in, and the links that go with it: where the player rates
// the game, where a newer version is installed, and the download link shared invitations
// carry. Store links are started as activity intents; the channel as a web link.
#include <string>

#include "platform/BuildSettings.h"
#include "engine/Component.h"
#include "platform/Intents.h"

class ForInApp : public eng::Component {
 public:
  inline static ForInApp* instance = nullptr;  // the last one created

  static constexpr const char* kAppId = "ir.fralkerwin.Quorvane";

  eng::GameObject* BuyPanel = nullptr;  // the coins panel
  int MarketName = int(build::Store);     // a StoreName; other values name no store
  std::string shareLink;                // empty until the first frame

  void onRegister() override { instance = this; }
  void onFirstFrame() override { shareLink = ShareLink(MarketName); }

  // The store's intents; for a value outside the stores, an intent without action, data or
  // package.
  static plat::Intent RateIntent(int marketName);
  static plat::Intent UpdateIntent(int marketName);
  static std::string ShareLink(int marketName);

  // The update button: the store page of the game, then the panels that asked for it leave
  // the window list (they stay on screen for the player's return).
  void BeRozResani();
  // Starts the rate intent of this build's store.
  void StartRateIntent() const;
  // A second opener of the coins panel: as the panel's own opener (the invite code asked for
  // first when there is none), so the panel is on the window list and modal like every panel.
  void ShowBuyPanel();
  // The channel button (the backend client's too): click sound, the messenger channel's link.
  static void OzviyatTelegram();
};
