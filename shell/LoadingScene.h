#pragma once
// The first scene: a progress bar and three texts fading in one after another, while the
// main scene loads in the background.
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

class LoadingScene : public eng::Component {
 public:
  eng::Slider* loading = nullptr;
  int sceneToLoad = 1;
  // Shown while the main scene waits for the saved game (held by another program) for long.
  eng::Text* waitNote = nullptr;

  // Set by the app: false while the main scene may not load yet (the saved game cannot be
  // read yet); asked once a frame.
  static std::function<bool()> mayLoad;

  void onFirstFrame() override;

  // The bar for a load progress: the engine stops at 0.9 until the scene is activated.
  static float BarValue(float progress);

 private:
  eng::Routine LoadRoutine();
  std::shared_ptr<eng::SceneLoad> op_;
};

class LoadingAnim : public eng::Component {
 public:
  eng::Text* target1 = nullptr;
  eng::Text* target2 = nullptr;
  eng::Text* target3 = nullptr;
  float duration = 0.6f;
  float delay = 0.5f;

  void onShown() override;
  void onHidden() override;

 private:
  eng::SequenceRef anim_;
};
