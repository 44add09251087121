/*
 * Moves a single wheel key with tweens, either through the middle of the wheel and out again or
 * straight to its slot. The key finds its slot by searching for itself in ChangeKeyboardPlace's
 * KeyboardKeys and using that index in LineDrawer's letterPositions, so both lists must be in step
 * before StartMove runs. The two move helpers fade the image while the position changes, and
 * StartMove chains them through their completion callbacks. Separately, the per-frame update takes
 * keys out of play once a sub-level is won.
 */
#include "puzzle/Btns.h"

#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "puzzle/ChangeKeyboardPlace.h"
#include "puzzle/GameManager.h"
#include "puzzle/LineDrawer.h"

namespace {
// The start alpha is set at once, so the first frame already shows it. The tween holds a Ref and
// tests it on each read and write, because the image may be gone before the duration ends.
void fade(eng::GameObject* target, float from, float to, float duration) {
  auto* img = target->get<eng::Image>();
  if (!img) return;
  img->setAlpha(from);
  auto imgRef = target->getRef<eng::Image>();
  eng::tween::floatTo(
      target, [imgRef] { return imgRef ? imgRef->alpha() : 0.f; },
      [imgRef](float a) {
        if (imgRef) imgRef->setAlpha(a);
      },
      to, duration);
}
void fadeIn(eng::GameObject* target, float duration) { fade(target, 0, 1, duration); }
}  // namespace

int Btns::indexInKeys() const {
  if (!ChangeKeyboardPlace::instance) return -1;
  auto& keys = ChangeKeyboardPlace::instance->KeyboardKeys;
  for (int i = 0; i < int(keys.size()); ++i)
    if (keys[i].get() == gameObject()) return i;
  return -1;
}

void Btns::StartMove(bool toCentaerAndAfterToPlace) {
  eng::GameObject* self = gameObject();
  if (toCentaerAndAfterToPlace) {
    auto me = refAs<Btns>(this);
    // The slot is remembered before the flight, because CheckKeyboardsEnable can drop this key
    // from the list while it is still moving to the centre.
    const int dealt = indexInKeys();
    if (LineDrawer::instance && dealt >= 0 && dealt < int(LineDrawer::instance->letterPositions.size()))
      dealtSlot_ = LineDrawer::instance->letterPositions[dealt];
    DoMoveToCenter(self, kMoveDuration, 0, eng::Ease::OutBack, [me] {
      Btns* b = me.get();
      if (!b) return;
      // The slot is looked up once the key is at the centre, so it is the newest shuffle's.
      if (const int i = b->indexInKeys(); i >= 0) {
        b->DoMoveToKeyPlace(b->gameObject(), i, kMoveDuration, 0, eng::Ease::OutBack, nullptr);
        return;
      }
      // Taken out of play on the way (the letter-count hint): it still belongs on the slot
      // it was dealt, which no kept key takes, and stays in sight there.
      fadeIn(b->gameObject(), kMoveDuration);
      eng::tween::move(b->gameObject(), b->dealtSlot_, kMoveDuration).ease(eng::Ease::OutBack);
    });
  } else {
    auto me = refAs<Btns>(this);
    DoMoveToKeyPlace(self, indexInKeys(), kMoveDuration, 0, eng::Ease::OutBack, [me] {
      Btns* b = me.get();
      if (!b || !ChangeKeyboardPlace::instance) return;
      auto& keys = ChangeKeyboardPlace::instance->KeyboardKeys;
      // All keys of a deal share this callback, so only the last one in the list triggers the
      // count, which keeps it to one call per deal.
      if (!keys.empty() && keys.back().get() == b->gameObject() && GameManager::instance)
        GameManager::instance->GetNumberOfCharInAnswers();
    });
  }
}


void Btns::DoMoveToCenter(eng::GameObject* target, float duration, float delay, eng::Ease ease,
                          std::function<void()> onComplet) {
  // Each early return here also drops onComplet, so the second leg of a shuffle doesn't start
  // without a centre to fly to.
  if (!target || !ChangeKeyboardPlace::instance) return;
  auto& keys = ChangeKeyboardPlace::instance->KeyboardKeys;
  if (keys.empty() || !keys[0] || !keys[0]->parent()) return;
  eng::Vec3 centre = keys[0]->parent()->position();
  fade(target, 1, 0, duration);
  auto t = eng::tween::move(target, centre, duration).delay(delay).ease(ease);
  if (onComplet) t.onComplete(std::move(onComplet));
}

void Btns::DoMoveToKeyPlace(eng::GameObject* target, int indexPlace, float duration, float delay, eng::Ease ease,
                            std::function<void()> onComplet) {
  if (!target || !LineDrawer::instance) return;
  auto& slots = LineDrawer::instance->letterPositions;
  // A key that is not in the list arrives here with index -1 and stays where it is, without a fade
  // or a completion call.
  if (indexPlace < 0 || indexPlace >= int(slots.size())) return;
  fadeIn(target, duration);
  auto t = eng::tween::move(target, slots[indexPlace], duration).delay(delay).ease(ease);
  if (onComplet) t.onComplete(std::move(onComplet));
}

void Btns::update() {
  GameManager* gm = GameManager::instance;
  if (!gm || !gm->WinGMR) return;
  eng::GameObject* count = gameObject()->find("Count");
  if (!count) return;
  auto* label = count->getInChildren<eng::Text>(true);
  if (label && label->text != "0") {
    // Clearing interactable also marks the key for removal the next time CheckKeyboardsEnable
    // filters the list.
    count->setActive(false);
    if (auto* button = gameObject()->get<eng::Button>()) button->interactable = false;
  }
}
