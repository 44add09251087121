/*
 * Picks a praise text by streak length and plays its badge. ShowTashvigh activates the badge
 * object, and being shown is what starts TashvighAnim, which hides the badge again when its
 * sequence ends. That hiding matters, since a badge still active blocks the next one.
 */
#include "puzzle/Tashvigh.h"

#include "engine/Widgets.h"
#include "shell/Utility.h"

std::string Tashvigh::TextFor(int I) {
  // By streak, from 2.
  static const char* const texts[] = {
      "آفرین!!!",  // 2
      "عالیه !!!",  // 3
      "محشره!!!",  // 4
      "فوق العاده س!!!",  // 5
      "خارق العاده س !!!",  // 6
      "چطور ممکنه؟!!!",  // 7
      "ترکوندی !!!",  // 8
      "احسنت !!!",  // 9
      "چه میکنه ؟!!!",  // 10
      "دمت گرم !!!",  // 11
      "مگه میشه !!!",  // 12
      "مگه داریم ؟!!!",  // 13
      "گل کاشتی !!!",  // 14
  };
  if (I < 2 || I > 14) return {};
  // A streak of 2 reads entry 0 and one of 14 reads entry 12, the last.
  return texts[I - 2];
}

void Tashvigh::ShowTashvigh(int I) {
  const std::string text = TextFor(I);
  // A streak arriving while a badge is up is dropped, not queued, and the badge keeps its text.
  if (text.empty() || !tashvighImg || tashvighImg->activeSelf()) return;
  if (txtTashvigh) txtTashvigh->text = text;
  tashvighImg->setActive(true);
}

void TashvighAnim::onShown() {
  sequence_.kill();
  if (!icon) return;
  icon->setLocalScale({0, 0, 0});
  if (effect) effect->setActive(false);
  icon->setActive(true);
  eng::GameObject* fx = effect;
  Utility::Invoke(
      this,
      [fx] {
        if (fx) fx->setActive(true);
      },
      delayActiveEffect);

  eng::Ref<eng::GameObject> iconRef = icon->ref();
  eng::Ref<eng::GameObject> effectRef = effect ? effect->ref() : eng::Ref<eng::GameObject>();
  sequence_ = eng::tween::sequence(icon);
  // With the default times this takes 0.6 + 0.4 + 0.6 = 1.6 s, and the effect joins at 0.3 s.
  sequence_.append(eng::tween::scaleUniform(icon, 1, duration).ease(eng::Ease::OutBack))
      .appendInterval(delay)
      .append(eng::tween::scaleUniform(icon, 0, duration).ease(eng::Ease::InBack))
      .appendCallback([iconRef, effectRef] {
        if (effectRef) effectRef->setActive(false);
        if (iconRef) iconRef->setActive(false);
      });
}

void TashvighAnim::onHidden() {
  sequence_.kill();
  // Hidden with the screen before its end: it would pop up again, stale, when the screen next
  // shows. It ends here instead.
  if (icon && icon->activeSelf()) icon->setActive(false);
  if (effect) effect->setActive(false);
}
