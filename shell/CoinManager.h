#pragma once
// The coin wallet: the balance and the running total of rewards, both stored on every
// change, shown on the three coin counters. A reward is stored when it is credited; the coin
// sprites that fly in afterwards only move the counters on, share by share as they land, so
// a game closed mid-flight has lost nothing.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace eng {
class Text;
}

// On every coin sprite of the pool: the wallet keeps its children in sorting order, and the
// wallet itself is drawn after everything else, so higher orders land on top.
class CoinSprite : public eng::Component {
 public:
  int sortingOrder = 0;
};

class CoinManager : public eng::Component {
 public:
  static CoinManager* instance;

  eng::Text* coinUiGamesceneText = nullptr;
  eng::Text* coinUiMenuSceneText = nullptr;
  eng::Text* coinUiMamoriyathaText = nullptr;
  eng::Template coinPrefab;  // a world-space sprite with a CoinSprite; bare objects when unset
  eng::GameObject* TargetGameSceneCoin = nullptr;
  eng::GameObject* TargetGameMamoriyathaCoin = nullptr;
  eng::GameObject* TargetMenuSceneCoin = nullptr;
  eng::GameObject* Target = nullptr;
  eng::Vec3 TargetPosFirst;
  int maxCoins = 24;
  std::deque<eng::GameObject*> coinQueue;
  float minAnimDuration = 0.6f, maxAnimDuration = 1.0f;
  eng::Ease coinAnimEase = eng::Ease::InOutBack;
  eng::Vec3 targetPosition;
  std::array<float, 10> xVal{0.298f, 0.347f, -0.135f, -0.116f, -0.25f, 0.298f, -0.308f, 0.212f, -0.587f, 0};
  std::array<float, 10> yVal{0.27f, -0.183f, 0.385f, -0.366f, 0.202f, 0.019f, -0.202f, -0.53f, -0.087f, 0};

  int Coins() const { return _coin; }
  void Coins(int v);
  int NumCoinResave() const { return _numCoinResave; }
  void NumCoinResave(int v);
  // A reward credited without a flight: the balance and the running total grow together, in
  // one write. Callers that store the progress earning it open the transaction around both.
  void Credit(int amount);
  // A reward credited already (stored) whose coins will fly in later: the counters hold it back
  // until its flight lands.
  void HoldForFlight(int amount);
  // Counters show the whole balance again (a panel whose flights will never come was left).
  void ShowAllCredited();
  // What the counters show now.
  int ShownCoins() const;

  void onRegister() override;

  // Flies coinCountForShow coins to TargetPos; the reward is credited (stored) at this call
  // unless `credited` says the caller stored it already (and held it with HoldForFlight).
  void AddCoins(eng::Vec3 collectedCoinPosition, int coinCountForShow, int rewardCoinCount,
                eng::GameObject* TargetPos, std::function<void()> onComplete = nullptr, bool credited = false);

  // Writes the balance into every counter text (after a counter is attached late).
  void RefreshTexts();

 private:
  struct Flight;
  struct Counter {
    eng::Ref<eng::GameObject> obj;
    eng::Vec2 restAnchored;
    eng::Vec3 restLocal;
    eng::TweenRef bounce;
  };
  Counter* counterFor(eng::GameObject* c, bool noteRest);
  void launch(const std::shared_ptr<Flight>& f, int i, eng::Vec3 from);
  void land(const std::shared_ptr<Flight>& f, eng::GameObject* sprite, eng::GameObject* counter);
  void landShare(const std::shared_ptr<Flight>& f);
  void Release(int amount);  // a landed share shows on the counters
  void bounceCounter(eng::GameObject* counter);
  void placeBySortingOrder(eng::GameObject* sprite);

  int _coin = 0;
  int _numCoinResave = 0;
  long long held_ = 0;  // credited, still to land
  std::vector<Counter> counters_;
};
