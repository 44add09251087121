#pragma once
// The panel that lists the extra words found in the level being played. It grows out of
// the extra-words button and shrinks back into it.
#include "engine/Component.h"

namespace eng {
class Text;
}

class KalamatEzafePanel : public eng::Component {
 public:
  eng::GameObject* KalamatEzafehPanle = nullptr;  // the panel's frame (its parent is shown with it)
  eng::Text* txtKalamateInLevel = nullptr;        // the list of the level's extra words
  eng::GameObject* BtnKalamateEzafe = nullptr;    // the button it opens from

  void ShowKalamatPanelInLevel();
  void ExitKalamatEzafe();
};
