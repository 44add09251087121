#include "ads/TapsellStart.h"

#include "ads/AdsManager.h"
#include "shell/CoinManager.h"
#include "shell/Prefs.h"

namespace {
// The 90 coins were stored with the flag that earned them (TapsellStart::Earn90); this only
// flies them in.
// From the rating or the channel button's coin position, as the reward was earned there.
eng::Routine Reward90(bool rating) {
  co_await eng::Seconds(1);
  if (TapsellStart::instance) TapsellStart::instance->incraceValue = 90;
  CoinManager* c = CoinManager::instance;
  if (!c) co_return;
  AdsManager* ads = AdsManager::instance;
  eng::GameObject* pos = ads ? (rating ? ads->CoinPosSabteNazar : ads->CoinPosJoinTelegram) : nullptr;
  if (!pos) pos = c->TargetGameSceneCoin;
  c->AddCoins(pos ? pos->position() : eng::Vec3{0, 0, 90}, 6, 90, c->TargetGameSceneCoin, nullptr, true);
}
}  // namespace

eng::Routine TapsellStart::RewardSabtNazar() { return Reward90(true); }
eng::Routine TapsellStart::RewardJoinTelegram() { return Reward90(false); }

void TapsellStart::Earn90(keys::Key<bool> flag) {
  Prefs::Transaction tx;
  Prefs::set(flag, true);
  if (CoinManager* c = CoinManager::instance) {
    c->Credit(90);
    c->HoldForFlight(90);
  }
}
