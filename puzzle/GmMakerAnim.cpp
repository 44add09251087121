#include "puzzle/GmMakerAnim.h"

void GmMakerAnim::update() {
  if (!startAnim) return;
  startAnim = false;
  if (!target) return;
  // A shake still running would fight the new one over the same x.
  shake_.kill();
  shake_ = eng::tween::sequence(target);
  shake_.append(eng::tween::moveLocalX(target, 10, duration).ease(easeToLeftOrRight))
      .append(eng::tween::moveLocalX(target, 0, duration).ease(easeToCenter))
      .append(eng::tween::moveLocalX(target, -10, duration).ease(easeToLeftOrRight))
      .append(eng::tween::moveLocalX(target, 0, duration).ease(easeToCenter))
      .loops(2);
}

void GmMakerAnim::onHidden() { shake_.kill(); }
