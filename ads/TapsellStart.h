#pragma once
// The Tapsell adapter. Skeleton: the one-time rewards for rating the game and joining the
// channel, which the level controller starts as its own routines.
#include "engine/Component.h"
#include "engine/Routine.h"
#include "shell/Keys.h"

class TapsellStart {
 public:
  // Stores a one-time reward's flag and its 90 coins together; the routines below fly them
  // into the game screen's counter after 1 s.
  static void Earn90(keys::Key<bool> flag);
  static eng::Routine RewardSabtNazar();
  static eng::Routine RewardJoinTelegram();
  static void DestroyStandardBanner() {}
  static void ForVideoHemayat() {}
};
