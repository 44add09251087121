#pragma once
// The Adivery adapter. Skeleton: the native-advert state the level start resets.
#include "engine/Component.h"

class AdiveryAds : public eng::Component {
 public:
  inline static AdiveryAds* instance = nullptr;

  eng::GameObject* AdiveryBtnClickedGame = nullptr;
  bool AdiveryNativeBannerResave = false;

  void onRegister() override { instance = this; }
};
