#pragma once
// The advert networks, in the fixed order the mediation falls back along.
enum class NetWorkSelected { Admob = 0, Tapsell = 1, Adivery = 2, NoAd = 3 };

inline const char* NetworkName(NetWorkSelected n) {
  switch (n) {
    case NetWorkSelected::Admob: return "AdMob";
    case NetWorkSelected::Tapsell: return "Tapsell";
    case NetWorkSelected::Adivery: return "Adivery";
    case NetWorkSelected::NoAd: break;
  }
  return "NoAd";
}
