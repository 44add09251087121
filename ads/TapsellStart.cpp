#include "ads/TapsellStart.h"

#include "shell/CoinManager.h"

namespace {
eng::Routine Reward90() {
  co_await eng::Seconds(1);
  if (CoinManager* c = CoinManager::instance) {
    eng::Vec3 from = c->TargetGameSceneCoin ? c->TargetGameSceneCoin->position() : eng::Vec3{0, 0, 90};
    c->AddCoins(from, 6, 90, c->TargetGameSceneCoin);
  }
}
}  // namespace

eng::Routine TapsellStart::RewardSabtNazar() { return Reward90(); }
eng::Routine TapsellStart::RewardJoinTelegram() { return Reward90(); }
