/*
 * Runs the loading screen as one coroutine: a pause of a second, a wait while mayLoad refuses,
 * then an asynchronous scene load whose progress is copied to the bar frame by frame. LoadingAnim
 * works apart from it, looping three texts through a tween sequence that is started in onShown and
 * killed in onHidden. The two classes share no state.
 */
#include "shell/LoadingScene.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "shell/StoreNotice.h"

std::function<bool()> LoadingScene::mayLoad;

// A progress of 0.45 gives 0.5; from 0.9 on the bar is full.
float LoadingScene::BarValue(float progress) { return std::clamp(progress / 0.9f, 0.f, 1.f); }

void LoadingScene::onFirstFrame() {
  if (loading) loading->setValue(0);
  startRoutine(LoadRoutine());
}

eng::Routine LoadingScene::LoadRoutine() {
  if (waitNote) waitNote->gameObject()->setActive(false);
  co_await eng::Seconds(1);
  // The menu shows the player's progress: it waits for the saved game, and says why when
  // the wait lasts.
  for (float waited = 0; mayLoad && !mayLoad(); co_await eng::NextFrame()) {
    // Without a scene no time is counted, so the note stays off while the wait goes on.
    if (eng::Scene* s = scene()) waited += s->deltaTime();
    if (waitNote && waited >= StoreNotice::kBusyTellAfter) waitNote->gameObject()->setActive(true);
  }
  if (waitNote) waitNote->gameObject()->setActive(false);
  op_ = eng::SceneManager::instance().loadAsync(sceneToLoad);
  while (!op_->isDone()) {
    if (loading) loading->setValue(BarValue(op_->progress()));
    co_await eng::NextFrame();
  }
}

namespace {
// The tween keeps a Ref because the text may be destroyed before it ends.
eng::TweenRef fade(eng::Text* t, float to, float duration) {
  eng::Ref<eng::Text> r = t->gameObject()->getRef<eng::Text>();
  return eng::tween::floatTo(
             t->gameObject(), [r] { return r ? r->alpha() : 0.f; }, [r](float a) { if (r) r->setAlpha(a); }, to,
             duration)
      .ease(eng::Ease::OutBack);
}
}  // namespace

void LoadingAnim::onShown() {
  if (!target1 || !target2 || !target3) return;
  for (eng::Text* t : {target1, target2, target3}) t->setAlpha(0);
  // A repeated onShown must not leave the earlier endless sequence running beside the new one.
  anim_.kill();
  // Each cycle starts from transparent texts: the callback at its start clears them.
  anim_ = eng::tween::sequence(gameObject());
  anim_.appendCallback([this] {
    for (eng::Text* t : {target1, target2, target3}) t->setAlpha(0);
  });
  anim_.appendInterval(delay);
  anim_.append(fade(target1, 1, duration));
  anim_.append(fade(target2, 1, duration));
  anim_.append(fade(target3, 1, duration));
  anim_.loops(-1, eng::LoopType::Restart);
}

void LoadingAnim::onHidden() { anim_.kill(); }
