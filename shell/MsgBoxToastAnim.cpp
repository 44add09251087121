/*
 * Plays the toast as one tween sequence, replacing any earlier one; with the default times the
 * object is destroyed 0.6 + 2 + 0.6 = 3.2 seconds after it is shown.
 */
#include "shell/MsgBoxToastAnim.h"

void MsgBoxToastAnim::onShown() {
  sequence.kill();
  eng::GameObject* t = target ? target : gameObject();
  t->setLocalScale({0, 0, 0});
  eng::Ref<eng::GameObject> self = gameObject()->ref();
  sequence = eng::tween::sequence(gameObject());
  sequence.append(eng::tween::scale(t, {1, 1, 1}, duration).ease(eng::Ease::OutBack))
      .appendInterval(delay)
      .append(eng::tween::scale(t, {0, 0, 0}, duration).ease(eng::Ease::InBack))
      .appendCallback([self] {
        if (self) self->destroy();
      });
}
