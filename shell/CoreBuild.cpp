/*
 * Puts the shell's shared components on the managers object, then builds a hidden loading overlay
 * and hands it to the DialogController found there, so buildShellCore has to run before
 * buildLoadingOverlay.
 */
#include "shell/CoreBuild.h"

#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "shell/DialogController.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/ReplaceChars.h"
#include "shell/Ui.h"

namespace shell {

namespace {
// Turns the overlay's spinner while it shows.
class Spinner : public eng::Component {
 public:
  void onShown() override {
    // Each show starts upright, whatever angle the last spin stopped at.
    gameObject()->setLocalEulerAngles({0, 0, 0});
    // Linear easing holds 360 degrees per 1.2 s, or 300 a second, so no slowing shows where one
    // loop meets the next.
    spin_ = eng::tween::rotate(gameObject(), {0, 0, -360}, 1.2f).ease(eng::Ease::Linear).loops(-1);
  }
  void onHidden() override { spin_.kill(); }

 private:
  eng::TweenRef spin_;
};
}  // namespace

void buildShellCore(eng::GameObject*, eng::GameObject* managers) {
  managers->add<DialogController>();
  managers->add<PanelShowAndHideAnimation>();
  managers->add<ReplaceChars>();
}

void buildLoadingOverlay(eng::GameObject* canvas, eng::GameObject* managers) {
  eng::GameObject* overlay = ui::fill(canvas, "Loading");
  overlay->setLayer(eng::GameObject::Layer::Modal);  // over every panel the request came from
  auto* dim = overlay->add<eng::Image>();
  dim->color = eng::Color(0, 0, 0, 0.55f);  // and it catches every press under it
  eng::Image* spinner = ui::image(overlay, "Spinner", "sprites/spinner", {0, 0}, {160, 160});
  spinner->gameObject()->add<Spinner>();
  overlay->setActive(false);
  // With no DialogController on managers the overlay still exists but stays hidden, its pointer
  // stored nowhere.
  if (auto* dc = managers->get<DialogController>()) dc->Loading = overlay;
}

}  // namespace shell
