#pragma once
// Sharing and promotional banners. Skeleton: what the win reaches.
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Widgets.h"

class ShareImage : public eng::Component {
 public:
  inline static ShareImage* instance = nullptr;
  void onRegister() override {
    if (!instance) instance = this;
  }
  // Compares the banner cache with the server's set, after every server reply.
  void CheckMyBanner() {}

  eng::GameObject* MyBanner = nullptr;  // the promotional banner of the game screen

  // Chooses the banner shown on the win panel.
  void ShowBannerInWinpanel() {}
  // Fetches the next missing promotional banner.
  void DownloadBanner() {}

  std::string InviteCod;       // the device's invite code, for sharing
  eng::Text* txt1 = nullptr;   // its label on the invite-friends panel
  void SetInviteCode(const std::string& code) {
    InviteCod = code;
    if (txt1) txt1->text = code;
  }
  // Until sharing is built these leave a line in the debug log.
  void takeScreenShotAndShare() { eng::logLine("share: screenshot shared"); }
  void InviteFrendPanelShow() { eng::logLine("share: invite-friends panel shown"); }
};
