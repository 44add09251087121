#pragma once
// Sharing and promotional banners. Skeleton: what the win reaches.
#include "engine/Component.h"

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
};
