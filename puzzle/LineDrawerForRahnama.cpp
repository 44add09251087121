/*
 * Acts out a drag over the first three keys, again and again. A tween sequence moves the hand, and
 * update takes the hand's position for the finger, picking keys and drawing the line through
 * LineDrawer's static functions. The sequence's callbacks switch isDragging, which decides when
 * update follows the hand.
 */
#include "puzzle/LineDrawerForRahnama.h"

#include "engine/Ease.h"
#include "puzzle/LineDrawer.h"
#include "puzzle/TextPreview.h"
#include "shell/Utility.h"

void LineDrawerForRahnama::readKeys() {
  letterPositions.clear();
  // Null keys are left out here and from word in onShown, so a slot index matches its letter as
  // long as each remaining key has its text.
  for (eng::GameObject* key : Keys)
    if (key) letterPositions.push_back(key->position());
}

void LineDrawerForRahnama::onShown() {
  readKeys();
  word.clear();
  for (eng::GameObject* key : Keys) {
    eng::GameObject* t = key ? key->find("Text") : nullptr;
    if (auto* text = t ? t->get<eng::Text>() : nullptr) word += text->text;
  }
  // Kept before any tween moves the hand: each loop returns here, and so does onHidden.
  if (Hand) handStart_ = Hand->localPosition();
  startAnimation();
}

void LineDrawerForRahnama::onHidden() {
  HandSequence.kill();
  isDragging = false;
  if (Hand) Hand->setLocalPosition(handStart_);
  Clear();
}

void LineDrawerForRahnama::Clear() {
  if (backgroundRT) backgroundRT->setActive(false);
  if (txtShow) txtShow->text.clear();
  userInputWord.clear();
  currentIndexes.clear();
  points.clear();
  positions.clear();
  if (lineRenderer) lineRenderer->points.clear();
}

void LineDrawerForRahnama::showClick(int key) {
  if (key >= int(Keys.size()) || !Keys[key]) return;
  eng::GameObject* click = Keys[key]->find("clickImage");
  if (!click) return;
  click->setActive(true);
  // The image may be destroyed before the 0.1 seconds are over, so the callback holds a reference
  // and checks it.
  eng::Ref<eng::GameObject> ref = click->ref();
  Utility::Invoke(this, [ref] {
    if (eng::GameObject* c = ref.get()) c->setActive(false);
  }, 0.1f);
}

void LineDrawerForRahnama::startAnimation() {
  Clear();
  HandSequence.kill();
  if (!Hand || Keys.size() < 3) return;
  auto to = [this](eng::Vec3 local) {
    return eng::tween::moveLocal(Hand, local, duration).ease(eng::Ease::InOutSine);
  };
  // With duration 0.6 a round takes 3.4 seconds: four moves and a one-second pause that leaves the
  // finished word readable. isDragging goes off before Clear, or update would pick keys again on
  // the way back.
  HandSequence = eng::tween::sequence(gameObject());
  HandSequence.append(to(Keys[0]->localPosition()))
      .appendCallback([this] {
        isDragging = true;
        showClick(0);
      })
      .append(to(Keys[1]->localPosition()))
      .append(to(Keys[2]->localPosition()))
      .appendCallback([this] { isDragging = false; })
      .appendInterval(1)
      .appendCallback([this] { Clear(); })
      .append(to(handStart_));
  HandSequence.delay(1).loops(-1, eng::LoopType::Restart);
}

void LineDrawerForRahnama::update() {
  if (!isDragging || !Hand) return;
  // Read every frame: the guide's panel may still be popping in.
  readKeys();
  mousePoint = Hand->position();
  mousePoint.z = 90;
  if (LineDrawer::PickAt(mousePoint, letterPositions, RADIUS, currentIndexes)) {
    userInputWord = TextPreview::PickedLetters(word, currentIndexes, isWordRightToLeft);
    if (txtShow) txtShow->text = userInputWord;
    TextPreview::FitBubble(backgroundRT, txtShow);
    if (backgroundRT) backgroundRT->setActive(!userInputWord.empty());
  }
  points = LineDrawer::LinePoints(currentIndexes, letterPositions, mousePoint, RADIUS);
  if (points.size() > 1) {
    positions = LineDrawer::GetSmoothPoints(points, 8);
    if (lineRenderer) lineRenderer->setPositions(positions);
  }
}
