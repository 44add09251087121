#pragma once
// Scenes by index. A scene is built by a recipe of steps; loading runs one step a frame
// in the background, reports progress, and activation replaces the current scene.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Async.h"
#include "engine/Scene.h"

namespace eng {

struct SceneRecipe {
  std::string name;
  // Each step runs in its own frame, with registrations held back until the last.
  std::vector<std::function<void(Scene&)>> steps;
};

using SceneBuilder = std::function<SceneRecipe()>;

class SceneLoad : public AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  // Like the engines the game was written for: 0..0.9 while building, 1 once active.
  float progress() const override { return progress_; }

 private:
  friend class SceneManager;
  bool done_ = false;
  float progress_ = 0;
};

class SceneManager {
 public:
  static SceneManager& instance();

  void registerScene(int index, SceneBuilder builder);
  // Builds and activates at once.
  Scene* load(int index);
  // Starts building in the background; one step per frame from the next pump().
  std::shared_ptr<SceneLoad> loadAsync(int index);
  // Builds a scene in the background ahead of its load, one step a frame, and keeps it
  // built without activating it: a later loadAsync of the same index takes it over, done
  // but for its activation. A start-up wait thus hides the main scene's build.
  void prepare(int index);

  Scene* active() const { return active_.get(); }
  // One frame: steps the active scene, then advances a background load.
  void step(float dt);
  void reset();  // drops every scene (tests)

 private:
  struct Pending {
    int index;
    SceneRecipe recipe;
    std::unique_ptr<Scene> scene;
    std::size_t next = 0;
    std::shared_ptr<SceneLoad> op;
    bool requested = true;  // false while only prepared: built, then held back
  };
  void activate(std::unique_ptr<Scene> s);
  std::map<int, SceneBuilder> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Pending> pending_;
  std::vector<std::unique_ptr<Scene>> retired_;
};

}  // namespace eng
