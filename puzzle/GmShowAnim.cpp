/*
 * Restarts both scale tweens each time the cell is shown, the image growing from 0 and the text
 * shrinking from 2.5.
 */
#include "puzzle/GmShowAnim.h"

void GmShowAnim::onShown() {
  image_.kill();
  text_.kill();
  if (targetImage) {
    targetImage->setLocalScale({0, 0, 0});
    image_ = eng::tween::scaleUniform(targetImage, 1, durationImage).ease(eng::Ease::OutBack);
  }
  if (targetText) {
    targetText->setLocalScale({2.5f, 2.5f, 2.5f});
    text_ = eng::tween::scaleUniform(targetText, 1, durationText).ease(eng::Ease::InSine);
  }
}

void GmShowAnim::onHidden() {
  image_.kill();
  text_.kill();
}
