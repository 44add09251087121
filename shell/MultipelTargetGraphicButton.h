#pragma once
// A button whose children and grandchildren follow its enabled and disabled look: images take
// the button's normal or disabled colour, texts only that colour's alpha.
#include "engine/Component.h"
#include "engine/Widgets.h"

class MultipelTargetGraphicButton : public eng::Component {
 public:
  eng::Button* thisButton = nullptr;
  bool intract = true;  // the button's enabled state as last seen

  void onRegister() override;
  void update() override;

 private:
  void updateLook();
};
