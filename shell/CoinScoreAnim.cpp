/*
 * Writes the row's text and plays its entrance as one sequence: text and icon grow together, the
 * icon turns, then the stored action runs. Count and score are read once at showing, so they must
 * be set before the row is switched on.
 */
#include "shell/CoinScoreAnim.h"

#include <cstdlib>

#include "engine/Widgets.h"

namespace {
// Digits grouped by thousands with commas, at least one digit.
std::string grouped(int v) {
  // Widened first, because the absolute value of the lowest int does not fit in an int.
  std::string digits = std::to_string(std::llabs(static_cast<long long>(v)));
  std::string out;
  int n = int(digits.size());
  for (int i = 0; i < n; ++i) {
    // For 1250, n is 4: at i = 1 three digits remain, so the comma goes there and gives 1,250.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[std::size_t(i)];
  }
  return v < 0 ? "-" + out : out;
}
}  // namespace

std::string CoinScoreAnim::ScoreText(int count, int score) {
  if (count != 0) return std::to_string(count) + " x " + grouped(score);
  return "+" + grouped(score);
}

void CoinScoreAnim::onShown() {
  sequence.kill();
  eng::GameObject* txt = txtScore ? txtScore->gameObject() : nullptr;
  if (txt) txt->setLocalScale({0, 0, 0});
  if (icon) {
    icon->setLocalScale({0, 0, 0});
    icon->setLocalEulerAngles({0, 0, 0});  // so that a row shown again turns again
  }
  if (txtScore) txtScore->text = ScoreText(count, score);

  sequence = eng::tween::sequence(gameObject());
  if (txt)
    sequence.append(eng::tween::scale(txt, {1, 1, 1}, duration).ease(eng::Ease::OutBack));
  else
    sequence.appendInterval(duration);
  if (icon) {
    // Runs beside the text's pop, or beside the equally long pause when there is no text; the icon
    // comes to rest mirrored.
    sequence.join(eng::tween::scale(icon, {-1, 1, 1}, duration).ease(eng::Ease::OutBack));
    sequence.append(eng::tween::rotate(icon, {0, 360, 0}, durationRotate).ease(eng::Ease::OutBack));
  }
  eng::Ref<CoinScoreAnim> self = refAs(this);
  sequence.appendCallback([self] {
    if (self && self->onComplete) {
      auto f = self->onComplete;  // the action may replace onComplete
      f();
    }
  });
}
