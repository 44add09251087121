/*
 * Rebuilds the two-icon loop from scratch on each show, so a button hidden in mid-animation starts
 * again with the first icon.
 */
#include "ads/BanerBtn.h"

void BanerBtn::onShown() {
  btnSequence.kill();
  for (eng::GameObject* i : {Icon, Icon1})
    if (i) {
      i->setLocalScale({0, 0, 0});
      i->setActive(true);
    }
  // With one icon missing, the other stays at scale zero, because the loop needs both.
  if (!Icon || !Icon1) return;
  btnSequence = eng::tween::sequence(gameObject());
  btnSequence.append(eng::tween::scale(Icon, {1, 1, 1}, duration).ease(eng::Ease::OutBack))
      .append(eng::tween::scale(Icon, {0, 0, 0}, duration).delay(delay).ease(eng::Ease::InBack))
      .append(eng::tween::scale(Icon1, {1, 1, 1}, duration).from({0, 0, 0}).delay(0.2f).ease(eng::Ease::OutBack))
      .append(eng::tween::scale(Icon1, {0, 0, 0}, duration).delay(delay).ease(eng::Ease::InBack))
      .delay(0.2f)
      .loops(-1);
}
