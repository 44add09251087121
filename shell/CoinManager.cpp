#include "shell/CoinManager.h"

#include "shell/Prefs.h"

CoinManager* CoinManager::instance = nullptr;

void CoinManager::onRegister() {
  instance = this;
  if (Prefs::has(keys::Coin)) {
    Coins(Prefs::get(keys::Coin));
    NumCoinResave(Prefs::get(keys::NumCoinResave));
  } else {
    Coins(200);
    NumCoinResave(200);
  }
}

void CoinManager::Coins(int v) {
  _coin = v;
  Prefs::set(keys::Coin, v);
}

void CoinManager::NumCoinResave(int v) {
  _numCoinResave = v;
  Prefs::set(keys::NumCoinResave, v);
}

void CoinManager::AddCoins(eng::Vec3, int, int rewardCoinCount, eng::GameObject*, std::function<void()> onComplete) {
  Coins(_coin + rewardCoinCount);
  NumCoinResave(_numCoinResave + rewardCoinCount);
  if (onComplete) onComplete();
}
