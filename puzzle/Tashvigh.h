#pragma once
// The encouragement badge shown for a streak of answers found in a row, and its pop-in.
#include <string>

#include "engine/Component.h"
#include "engine/Tween.h"

namespace eng {
class Text;
}

class Tashvigh : public eng::Component {
 public:
  inline static Tashvigh* Instance = nullptr;

  eng::GameObject* tashvighImg = nullptr;  // the badge (carries a TashvighAnim)
  eng::Text* txtTashvigh = nullptr;        // its text

  void onRegister() override { Instance = this; }

  // The text for a streak of I answers: 2 to 14 have one, any other length none ("").
  static std::string TextFor(int I);

  // Shows the badge for streak I, unless there is no text for I or a badge is on screen.
  void ShowTashvigh(int I);
};

// On the badge: each time it is shown the icon pops in, holds and pops out again, and the
// effect behind it lights a little after the start; at the end both are hidden. The scene
// makes icon the badge itself, so the end hides the badge and the next streak can show.
class TashvighAnim : public eng::Component {
 public:
  eng::GameObject* icon = nullptr;
  eng::GameObject* effect = nullptr;
  float duration = 0.6f;           // each of the two pops
  float delay = 0.4f;              // the hold between them
  float delayActiveEffect = 0.3f;  // from the start until the effect shows

  void onShown() override;
  void onHidden() override;

 private:
  eng::SequenceRef sequence_;
};
