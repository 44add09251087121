#pragma once
// One reward row of the message box (and its total row): each time the row is switched on,
// its text and coin icon pop in, the coin turns a full circle, then onComplete runs.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Tween.h"

namespace eng {
class Text;
}

class CoinScoreAnim : public eng::Component {
 public:
  int count = 0;
  int score = 0;
  eng::SequenceRef sequence;
  eng::GameObject* icon = nullptr;
  eng::Text* txtScore = nullptr;
  float duration = 0.6f;
  float durationRotate = 0.8f;
  std::function<void()> onComplete;

  // "3 x 1,250" with a count, else "+1,250".
  static std::string ScoreText(int count, int score);

  void onShown() override;
  void onHidden() override { sequence.kill(); }
  void onDestroyed() override { sequence.kill(); }
};
