/*
 * Compares the button's enabled state with the last one seen on each update and repaints two
 * levels of children only when it has changed.
 */
#include "shell/MultipelTargetGraphicButton.h"

namespace {
void recolour(eng::GameObject* o, const eng::Color& c) {
  if (auto* img = o->get<eng::Image>()) {
    img->color = c;
  } else if (auto* txt = o->get<eng::Text>()) {
    txt->color.a = c.a;
  }
}
}  // namespace

void MultipelTargetGraphicButton::onRegister() {
  thisButton = gameObject()->get<eng::Button>();
  // The starting state counts as already seen, so the children keep the colours they were built
  // with until the first change.
  if (thisButton) intract = thisButton->interactable;
}

void MultipelTargetGraphicButton::update() {
  if (thisButton && thisButton->interactable != intract) updateLook();
}

void MultipelTargetGraphicButton::updateLook() {
  intract = thisButton->interactable;
  const eng::Color& c = intract ? thisButton->normalColor : thisButton->disabledColor;
  eng::GameObject* self = gameObject();
  for (int i = 0; i < self->childCount(); ++i) {
    eng::GameObject* child = self->child(i);
    recolour(child, c);
    for (int j = 0; j < child->childCount(); ++j) recolour(child->child(j), c);
  }
}
