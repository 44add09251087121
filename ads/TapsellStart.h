#pragma once
// The Tapsell adapter. Skeleton: the one-time rewards for rating the game and joining the
// channel, which the level controller starts as its own routines.
#include "engine/Component.h"
#include "engine/Routine.h"

class TapsellStart {
 public:
  // 90 coins into the game screen's counter after 1 s.
  static eng::Routine RewardSabtNazar();
  static eng::Routine RewardJoinTelegram();
  static void DestroyStandardBanner() {}
};
