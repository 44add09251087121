#pragma once
// Sharing and promotional banners. Skeleton: what the win reaches.
#include "engine/Component.h"

class ShareImage : public eng::Component {
 public:
  eng::GameObject* MyBanner = nullptr;  // the promotional banner of the game screen

  // Chooses the banner shown on the win panel.
  void ShowBannerInWinpanel() {}
  // Fetches the next missing promotional banner.
  void DownloadBanner() {}
};
