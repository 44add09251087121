#include "shell/PanelShowAndHideAnimation.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/Scene.h"

#include "engine/Tween.h"
#include "engine/Widgets.h"

PanelShowAndHideAnimation* PanelShowAndHideAnimation::instance = nullptr;

using eng::GameObject;

namespace {

// Fades the target's own image in from transparent; a target without one is only scaled.
void fadeIn(GameObject* target, float duration) {
  eng::Image* img = target->get<eng::Image>();
  if (!img) return;
  img->setAlpha(0);
  eng::Ref<eng::Image> ref = target->getRef<eng::Image>();
  eng::tween::floatTo(
      target, [ref] { return ref ? ref->alpha() : 1.f; }, [ref](float a) { if (ref) ref->setAlpha(a); }, 1.f,
      duration);
}

// The tweens of a close carry a name per target, so that showing the target again can drop a
// close still running: its end would otherwise switch off the panel just reopened, leaving it
// listed as a window while nothing shows.
std::string closeId(const GameObject* target) {
  return "panel-close-" + std::to_string(reinterpret_cast<std::uintptr_t>(target));
}

void dropPendingClose(GameObject* target) {
  if (eng::Scene* s = target->scene()) s->tweens().killById(closeId(target));
  eng::CanvasGroup::setAcceptsClicks(target, true);
}

// A closing panel's buttons take no more clicks: a second press on "yes" during the close
// would run its action again (leaving a level twice lands on the title page).
void beginClose(GameObject* target) { eng::CanvasGroup::setAcceptsClicks(target, false); }

void closeEnd(eng::Ref<GameObject> target, eng::Ref<GameObject> parent, bool parentHide,
              const std::function<void()>& done) {
  if (target) eng::CanvasGroup::setAcceptsClicks(target.get(), true);  // hidden now; clicks again once shown
  if (target) target->setActive(false);
  if (parentHide && parent) parent->setActive(false);
  if (done) done();
}

}  // namespace

void PanelShowAndHideAnimation::ShowPanel(GameObject* target, float duration, float delay, eng::Ease ease,
                                          Action onComplet) {
  if (!target) return;
  dropPendingClose(target);
  if (GameObject* p = target->parent()) p->setActive(true);
  target->setLocalScale({0, 0, 0});
  target->setActive(true);
  fadeIn(target, duration);
  auto t = eng::tween::scale(target, {1, 1, 1}, duration).delay(delay).ease(ease);
  if (onComplet) t.onComplete(std::move(onComplet));
}

void PanelShowAndHideAnimation::ClosePanel(GameObject* target, bool parentHide, float duration, float delay,
                                           eng::Ease ease, Action onComplet) {
  if (!target) return;
  eng::Ref<GameObject> parent = target->parent() ? target->parent()->ref() : eng::Ref<GameObject>();
  eng::Ref<GameObject> self = target->ref();
  beginClose(target);
  eng::tween::scale(target, {0, 0, 0}, duration)
      .delay(delay)
      .ease(ease)
      .id(closeId(target))
      .onComplete([self, parent, parentHide, onComplet] { closeEnd(self, parent, parentHide, onComplet); });
}

void PanelShowAndHideAnimation::ShowPanelFromCorner(GameObject* target, eng::Vec3 startPosition, float duration,
                                                    float delay, eng::Ease ease, Action onComplet) {
  if (!target) return;
  dropPendingClose(target);
  GameObject* parent = target->parent();
  if (parent) parent->setActive(true);
  target->setLocalScale({0, 0, 0});
  target->setPosition(startPosition);
  GameObject* center = parent ? parent->find("CenterPos") : nullptr;
  eng::Vec3 centerPos = center ? center->position() : target->position();
  target->setActive(true);
  fadeIn(target, duration);
  eng::tween::move(target, centerPos, duration);
  auto t = eng::tween::scale(target, {1, 1, 1}, duration).delay(delay).ease(ease);
  if (onComplet) t.onComplete(std::move(onComplet));
}

void PanelShowAndHideAnimation::ClosePanelToCorner(GameObject* target, eng::Vec3 endPosition, bool parentHide,
                                                   float duration, float delay, eng::Ease ease,
                                                   Action onComplet) {
  if (!target) return;
  eng::Ref<GameObject> parent = target->parent() ? target->parent()->ref() : eng::Ref<GameObject>();
  eng::Ref<GameObject> self = target->ref();
  beginClose(target);
  // The move starts at a fixed 0.3 s; a duration of 0.3 s or less leaves no time to move in,
  // so the target jumps there then instead of running a tween of negative length.
  eng::tween::move(target, endPosition, std::max(0.f, duration - 0.3f)).delay(0.3f).id(closeId(target));
  eng::tween::scale(target, {0, 0, 0}, duration)
      .delay(delay)
      .ease(ease)
      .id(closeId(target))
      .onComplete([self, parent, parentHide, onComplet] { closeEnd(self, parent, parentHide, onComplet); });
}

void PanelShowAndHideAnimation::AnimateItems(GameObject* target, float duration, float delay, eng::Ease ease,
                                             Action onComplet) {
  if (!target) return;
  auto t = eng::tween::scale(target, {1, 1, 1}, duration).delay(delay).ease(ease);
  if (onComplet) t.onComplete(std::move(onComplet));
}

void PanelShowAndHideAnimation::AnimateItemsMamoriyatha(GameObject* target, float duration, float delay,
                                                        eng::Ease ease, Action onComplet) {
  if (!target) return;
  auto t = eng::tween::anchorPosX(target, target->width() / 2, duration).delay(delay).ease(ease);
  if (onComplet) t.onComplete(std::move(onComplet));
}
