#pragma once
// The advert parts of the main scene: the mediation, the three network adapters and the SDK
// stand-in on the managers; the free-coins and coins panels and the native-advert panel over
// the screens; the game screen's free-coins, multiplied-reward and native-advert buttons; the
// coin counters open the coins panel.
namespace eng {
class GameObject;
}

void buildAds(eng::GameObject* canvas, eng::GameObject* managers);
