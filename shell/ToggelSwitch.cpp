#include "shell/ToggelSwitch.h"

#include "shell/Ui.h"

void ToggelSwitch::measure() {
  if (measured_ || !toggelHandle) return;
  measured_ = true;
  offX = toggelHandle->anchoredPosition().x;
  float backWidth = toggleBackground ? toggleBackground->gameObject()->width() : 0;
  onX = backWidth - (toggelHandle->width() + 12);
}

void ToggelSwitch::Toggle(bool value) {
  if (value == _isOn) return;
  _isOn = value;
  if (!toggelHandle) return;
  measure();  // a switch flipped before it first showed
  // A slide still running goes the other way now; only the last one may set the sprites.
  slide_.kill();
  eng::Ref<eng::Image> back = toggleBackground ? toggleBackground->refAs(toggleBackground) : eng::Ref<eng::Image>();
  eng::Ref<eng::Image> handle = toggelHandle->getRef<eng::Image>();
  std::string backSprite = value ? onBackSprite : offBackSprite;
  std::string handleSprite = value ? onHandleSprite : offHandleSprite;
  slide_ = eng::tween::anchorPosX(toggelHandle, value ? onX : offX, tweenTime).onComplete([=] {
    if (back && !backSprite.empty()) ui::setSprite(back.get(), backSprite);
    if (handle && !handleSprite.empty()) ui::setSprite(handle.get(), handleSprite);
  });
}
