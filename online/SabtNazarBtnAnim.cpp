#include "online/SabtNazarBtnAnim.h"

#include "engine/Object.h"

void SabtNazarBtnAnim::onShown() {
  eng::GameObject* t = target ? target : gameObject();
  anim.kill();
  stopRoutine(start_);
  t->setLocalScale({1, 1, 1});
  start_ = startRoutine(Pulse());
}

void SabtNazarBtnAnim::onHidden() {
  // Stopped where it is; the next showing puts it back to 1.
  stopRoutine(start_);
  anim.kill();
}

eng::Routine SabtNazarBtnAnim::Pulse() {
  // The wait comes once; every repetition starts again at the first step.
  co_await eng::Seconds(delay);
  eng::GameObject* t = target ? target : gameObject();
  const eng::Vec3 one{1, 1, 1};
  anim = eng::tween::sequence(t);
  anim.append(eng::tween::scale(t, maxScale, duration).ease(ease))
      .append(eng::tween::scale(t, one, duration).ease(ease1))
      .append(eng::tween::scale(t, maxScale, duration).ease(ease))
      .append(eng::tween::scale(t, one, duration).ease(ease1))
      .loops(-1, eng::LoopType::Restart);
}
