#pragma once
// The coin wallet. Skeleton: the balance and what spenders and payers call.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

class CoinManager : public eng::Component {
 public:
  static CoinManager* instance;

  eng::GameObject* TargetGameSceneCoin = nullptr;
  eng::GameObject* TargetGameMamoriyathaCoin = nullptr;
  eng::GameObject* TargetMenuSceneCoin = nullptr;

  int Coins() const { return _coin; }
  void Coins(int v);
  int NumCoinResave() const { return _numCoinResave; }
  void NumCoinResave(int v);

  void onRegister() override;

  void AddCoins(eng::Vec3 collectedCoinPosition, int coinCountForShow, int rewardCoinCount,
                eng::GameObject* TargetPos, std::function<void()> onComplete = nullptr);

 private:
  int _coin = 0;
  int _numCoinResave = 0;
};
