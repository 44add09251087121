/*
 * Builds scenes from registered recipes and swaps them in, either at once or one step per frame
 * behind the active scene. A background build sits in a single pending slot, and step advances it
 * after the active scene has run. Replaced scenes are kept until the next step begins.
 */
#include "engine/SceneManager.h"

namespace eng {

SceneManager& SceneManager::instance() {
  static SceneManager m;
  return m;
}

void SceneManager::registerScene(int index, SceneBuilder builder) { builders_[index] = std::move(builder); }

void SceneManager::activate(std::unique_ptr<Scene> s) {
  // The old scene may be the caller of this very frame: keep it until the next step.
  if (active_) retired_.push_back(std::move(active_));
  active_ = std::move(s);
  Scene::setCurrent(active_.get());
  active_->setLive();
}

Scene* SceneManager::load(int index) {
  auto it = builders_.find(index);
  if (it == builders_.end()) return nullptr;
  SceneRecipe r = it->second();
  auto s = std::make_unique<Scene>(r.name);
  s->build([&] {
    for (auto& st : r.steps) st(*s);
  });
  activate(std::move(s));
  return active_.get();
}

std::shared_ptr<SceneLoad> SceneManager::loadAsync(int index) {
  if (pending_ && pending_->index == index && !pending_->requested) {
    pending_->requested = true;
    return pending_->op;
  }
  auto op = std::make_shared<SceneLoad>();
  auto it = builders_.find(index);
  if (it == builders_.end()) {
    // An unknown index gives an operation that is done from the start, so waiting on it ends,
    // though no scene changes.
    op->done_ = true;
    return op;
  }
  pending_ = std::make_unique<Pending>();
  pending_->index = index;
  pending_->recipe = it->second();
  pending_->scene = std::make_unique<Scene>(pending_->recipe.name);
  pending_->op = op;
  return op;
}

void SceneManager::prepare(int index) {
  // Does nothing while another build is pending.
  if (pending_ || !builders_.count(index)) return;
  loadAsync(index);
  if (pending_) pending_->requested = false;
}

void SceneManager::step(float dt) {
  retired_.clear();
  if (active_) active_->step(dt);
  if (!pending_) return;
  auto& p = *pending_;
  std::size_t total = p.recipe.steps.size();
  if (p.next < total) {
    Scene& s = *p.scene;
    s.build([&] { p.recipe.steps[p.next](s); });
    ++p.next;
    // With three steps, progress reads 0.3, 0.6 and 0.9; activation follows in the fourth frame.
    p.op->progress_ = 0.9f * float(p.next) / float(total);
    return;
  }
  if (!p.requested) return;
  p.op->progress_ = 1.f;
  p.op->done_ = true;
  auto op = p.op;
  // Taken out before the reset, which frees what p refers to. The slot is then empty when
  // activation runs component callbacks, so these can start another load.
  auto scene = std::move(p.scene);
  pending_.reset();
  activate(std::move(scene));
}

void SceneManager::reset() {
  pending_.reset();
  retired_.clear();
  active_.reset();
  Scene::setCurrent(nullptr);
  // Scenes must be registered again after a reset.
  builders_.clear();
}

}  // namespace eng
