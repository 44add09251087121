#include "ads/TapsellStart.h"

#include "shell/CoinManager.h"
#include "shell/Prefs.h"

namespace {
// The 90 coins were stored with the flag that earned them (TapsellStart::Earn90); this only
// flies them in.
eng::Routine Reward90() {
  co_await eng::Seconds(1);
  if (CoinManager* c = CoinManager::instance) {
    eng::Vec3 from = c->TargetGameSceneCoin ? c->TargetGameSceneCoin->position() : eng::Vec3{0, 0, 90};
    c->AddCoins(from, 6, 90, c->TargetGameSceneCoin, nullptr, true);
  }
}
}  // namespace

eng::Routine TapsellStart::RewardSabtNazar() { return Reward90(); }
eng::Routine TapsellStart::RewardJoinTelegram() { return Reward90(); }

void TapsellStart::Earn90(keys::Key<bool> flag) {
  Prefs::Transaction tx;
  Prefs::set(flag, true);
  if (CoinManager* c = CoinManager::instance) {
    c->Credit(90);
    c->HoldForFlight(90);
  }
}
