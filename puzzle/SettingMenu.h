#pragma once
// The expanding hint menu of the game screen. Its first child is the main button
// "MainButton" (with the images "Icon", shown while collapsed, and "Icon1", shown while
// expanded); every further child is an item carrying a SettingMenuItem, laid out in the
// scene where it sits when the menu is expanded. Collapsed, the items hide under the main
// button, faded out.
#include <vector>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Widgets.h"

class SettingMenuItem : public eng::Component, public eng::DrawPrep {
 public:
  eng::Image* img = nullptr;         // the item's image, faded by the menu
  eng::GameObject* trans = nullptr;  // the item's object, moved by the menu

  void onRegister() override;
  // What the item holds (its icon, its price) fades with its image.
  void prepareDraw() override;
};

class SettingMenu : public eng::Component {
 public:
  // Set by the scene.
  float expandDuration = 0, collupseDuration = 0, expandFadeDuration = 0;
  eng::Ease expandEase = eng::Ease::Linear, collupseEase = eng::Ease::Linear;

  eng::Button* mainButton = nullptr;
  std::vector<SettingMenuItem*> menuItems;
  bool isExpanded = false;
  eng::Vec2 mainButtonPosition;                // world
  std::vector<eng::Vec2> itemsButtonPosition;  // world, each item's expanded place
  int itemsCount = 0;

  void onFirstFrame() override;
  void onDestroyed() override;

  void ToggleMenu();
  // Every item back under the main button at once.
  void ResetPositions();

 private:
  void moveItem(SettingMenuItem* item, eng::Vec2 to, float duration, eng::Ease ease);
  void fade(eng::Image* image, float from, float to, float duration);
  eng::Image* mainIcon(const char* name) const;
  void giveWay(bool expanded);
  int listener_ = 0;
  // The screen's buttons an expanded item would lie under, hidden while the items are out.
  struct GaveWay {
    eng::Ref<eng::CanvasGroup> group;
    float alpha;
    bool blocks;
  };
  std::vector<GaveWay> gaveWay_;
};
