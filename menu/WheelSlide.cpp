// The wheel panel's slide-in and the tick of its pegs.
#include <cmath>

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/RbtnsHGG.h"
#include "menu/SpinWheel.h"
#include "shell/MessageBox.h"
#include "shell/SoundSet.h"

namespace {

// Prefers MainGBtn of the buttons object and falls back to the wheel's own BtnShowGardone. With
// neither at hand, or no Button on the object found, nothing changes.
void SetSpinButton(bool on) {
  eng::GameObject* b = RbtnsHGG::instance ? RbtnsHGG::instance->MainGBtn : nullptr;
  if (!b && SpinWheel::instance && SpinWheel::instance->BtnShowGardone)
    b = SpinWheel::instance->BtnShowGardone->gameObject();
  if (auto* button = b ? b->get<eng::Button>() : nullptr) button->interactable = on;
}

}  // namespace

void PanelGardoneAnim::onShown() {
  SetSpinButton(false);
  // The coins fly into the top bar's counter.
  if (MessageBox::Instance) MessageBox::Instance->SetTopBrAndElementView(true, false, false, true);
  if (!target) return;
  // Position and size are set afresh on each showing, because the width measured here is also the
  // distance Animate travels.
  target->setAnchoredPosition({0, 0});
  _sceneWidth = gameObject()->width();
  _sceneHeight = gameObject()->height();
  target->setSizeDelta({_sceneWidth, _sceneHeight});
  Animate();
}

// An earlier slide is killed first, so two sequences never move the same panel.
void PanelGardoneAnim::Animate() {
  _targetSequence.kill();
  eng::GameObject* content = target;
  _targetSequence = eng::tween::sequence(gameObject());
  _targetSequence.appendCallback([content] { content->setActive(true); });
  // The end position is one full width from 0: a width of 1080 takes x from 0 to 1080. OutBack
  // runs a little past that and settles.
  _targetSequence.append(eng::tween::anchorPosX(content, _sceneWidth, duration).ease(eng::Ease::OutBack));
  _targetSequence.delay(0.2f);
  _targetSequence.onComplete([] {
    // A spin used already keeps the button off, whatever the slide left it at.
    SetSpinButton(!SpinWheel::instance || SpinWheel::instance->SpinAvailable());
    if (RbtnsHGG::instance) RbtnsHGG::instance->CheckHelpShowGardone();
  });
}

void PanelGardoneAnim::onHidden() {
  if (MessageBox::Instance) MessageBox::Instance->SetTopBrAndElementView(false, false, false, false);
  _targetSequence.kill();
  if (target) target->setActive(false);
}

// Floor gives the number of the gap the wheel stands in: firstPeg 10, pegAngle 30 and an angle of
// 75 give floor(65 / 30) = 2. The guard also keeps a spacing of 0 out of the division.
long long CollisionTrue::pegIndex() const {
  if (!wheel || pegAngle <= 0) return 0;
  return static_cast<long long>(std::floor((wheel->localEulerAngles().z - firstPeg) / pegAngle));
}

// Taking the current index as the start keeps the first update from ticking for a wheel that has
// not moved.
void CollisionTrue::onShown() { lastPeg_ = pegIndex(); }

void CollisionTrue::update() {
  const long long peg = pegIndex();
  // Only a change of index counts, so several pegs passed within one frame still give one sound.
  if (peg != lastPeg_) OnCollisionEnter2D();
  lastPeg_ = peg;
}

void CollisionTrue::OnCollisionEnter2D() { SoundSet::Play(&SoundSet::Gardone); }
