/*
 * Builds the shell's widgets in code: each builder adds a child to the given parent, places it and
 * attaches its components. rect and fill do the placing, image and text build on rect, and the
 * buttons, bars and panels are composed from those. Pictures go through setSprite, which also
 * picks the fallback colour and the slicing. Parents are dereferenced unchecked, so they must not
 * be null.
 */
#include "shell/Ui.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/Paths.h"

namespace ui {

// Both anchors share one point, so `size` is the actual size and `pos` the offset from that point.
GameObject* rect(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Vec2 anchor) {
  GameObject* o = parent->addChild(name);
  o->setAnchors(anchor, anchor);
  o->setSizeDelta(size);
  o->setAnchoredPosition(pos);
  return o;
}

// Anchors on opposite corners with a zero size delta make the object match its parent's size and
// follow its changes.
GameObject* fill(GameObject* parent, const std::string& name) {
  GameObject* o = parent->addChild(name);
  o->setAnchors({0, 0}, {1, 1});
  o->setSizeDelta({0, 0});
  o->setAnchoredPosition({0, 0});
  return o;
}

eng::Borders spriteBorders(const std::string& sprite) {
  // The table is read once, on the first call, and kept for the whole run. If borders.txt cannot
  // be opened the table stays empty and sprites are drawn unsliced.
  static std::map<std::string, eng::Borders> table = [] {
    std::map<std::string, eng::Borders> t;
    std::ifstream in(eng::Paths::resourceFolder() / "sprites" / "borders.txt");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream ls(line);
      std::string name;
      eng::Borders b;
      // The order is name, left, bottom, right, top: "panel 40 30 40 20" is stored under
      // "sprites/panel" with top 20. A line with fewer than four numbers is skipped, and a
      // repeated name keeps its last line.
      if (ls >> name >> b.left >> b.bottom >> b.right >> b.top) t["sprites/" + name] = b;
    }
    return t;
  }();
  std::string key = sprite;
  // Names match with or without the extension: "sprites/panel.png" becomes "sprites/panel". The
  // length test keeps the subtraction from wrapping on short names.
  if (key.size() > 4 && key.compare(key.size() - 4, 4, ".png") == 0) key.resize(key.size() - 4);
  auto it = table.find(key);
  return it == table.end() ? eng::Borders{} : it->second;
}

// Looked up by setSprite for the image's missingColor; a sprite not listed here gets white.
Color buttonColor(const std::string& sprite) {
  // The body colours of the button pictures (tools/spritegen), dark enough under a white caption.
  static const std::map<std::string, Color> table = {
      {"sprites/button_green", Color::rgb8(0x3F, 0xA3, 0x3A)},
      {"sprites/button_round_green", Color::rgb8(0x3F, 0xA3, 0x3A)},
      {"sprites/button_red", Color::rgb8(0xD6, 0x3A, 0x36)},
      {"sprites/button_orange", Color::rgb8(0xE0, 0x78, 0x14)},
      {"sprites/button_round", Color::rgb8(0xE0, 0x78, 0x14)},
      {"sprites/level_button_newest", Color::rgb8(0xE0, 0x78, 0x14)},
      {"sprites/button_blue", Color::rgb8(0x23, 0x93, 0x8F)},
      {"sprites/button_round_blue", Color::rgb8(0x23, 0x93, 0x8F)},
      {"sprites/level_button_solved", Color::rgb8(0x23, 0x93, 0x8F)},
      {"sprites/level_button_locked", Color::rgb8(0x7A, 0x85, 0x89)},
  };
  std::string key = sprite;
  if (key.size() > 4 && key.compare(key.size() - 4, 4, ".png") == 0) key.resize(key.size() - 4);
  auto it = table.find(key);
  return it == table.end() ? Color::white() : it->second;
}

void setSprite(eng::Image* img, const std::string& sprite) {
  if (!img) return;
  // An empty name clears the picture and resets type and fallback colour, so a reused image keeps
  // neither from its previous sprite.
  if (sprite.empty()) {
    img->setTexture({}, "");
    img->type = eng::ImageType::Simple;
    img->missingColor = Color::white();
    return;
  }
  img->setSprite(sprite);
  img->missingColor = buttonColor(sprite);
  eng::Borders b = spriteBorders(sprite);
  // Set in both directions because one image may change between sprites with and without borders.
  img->type = b.any() ? eng::ImageType::Sliced : eng::ImageType::Simple;
  img->borders = b;
}

eng::Image* image(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
                  Color color) {
  GameObject* o = rect(parent, name, pos, size);
  auto* img = o->add<eng::Image>();
  img->color = color;
  setSprite(img, sprite);
  return img;
}

eng::Text* text(GameObject* parent, const std::string& name, const std::string& s, int fontSize, Vec2 pos,
                Vec2 size, Color color, eng::TextAnchor align) {
  GameObject* o = rect(parent, name, pos, size);
  auto* t = o->add<eng::Text>();
  t->text = s;
  t->fontSize = fontSize;
  t->maxSize = fontSize;
  t->color = color;
  t->alignment = align;
  // Applies to every text made here, button captions included.
  t->rtl = true;
  return t;
}

eng::Text* label(GameObject* parent, const std::string& name, const std::string& s, int fontSize, Vec2 pos,
                 Vec2 size, Color color, bool bold) {
  eng::Text* t = text(parent, name, s, fontSize, pos, size, color);
  if (bold) t->style = eng::FontStyle::Bold;
  return t;
}

eng::Image* deco(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
                 Color c) {
  eng::Image* img = image(parent, name, sprite, pos, size, c);
  // Decoration must not catch presses meant for the control it lies on.
  img->raycastTarget = false;
  return img;
}

eng::Slider* progressBar(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
  GameObject* o = deco(parent, name, "sprites/progress_bar_back", pos, size)->gameObject();
  eng::Image* fill = deco(o, "Fill", "sprites/progress_bar_fill", {0, 0}, {0, 0});
  fill->gameObject()->setAnchors({0, 0}, {1, 1});
  fill->gameObject()->setSizeDelta({0, 0});
  auto* slider = o->add<eng::Slider>();
  // The bar only displays a value, so the player cannot drag it. A non-interactable slider takes
  // its disabled colour, hence the white below, which leaves the fill untinted.
  slider->interactable = false;
  slider->direction = eng::Direction::RightToLeft;
  slider->fillRect = fill->gameObject()->ref();
  slider->targetGraphic = fill->gameObject()->getRef<eng::Image>();
  slider->disabledColor = Color::white();
  return slider;
}

eng::Image* backdrop(GameObject* parent, Color c) {
  // Made with image rather than deco, so it still catches presses that would otherwise reach the
  // screen behind.
  eng::Image* dim = image(parent, "Backdrop", "sprites/white", {0, 0}, {0, 0}, c);
  dim->gameObject()->setAnchors({0, 0}, {1, 1});
  dim->gameObject()->setSizeDelta({0, 0});
  return dim;
}

GameObject* modalPanel(GameObject* parent, const std::string& name, Color dim) {
  GameObject* panel = fill(parent, name);
  panel->setLayer(GameObject::Layer::Modal);
  // The backdrop is the first child, so whatever callers add to the panel comes after it.
  backdrop(panel, dim);
  return panel;
}

eng::Button* roundButton(GameObject* parent, const std::string& name, const std::string& sprite,
                         const std::string& icon, Vec2 pos, float side, std::function<void()> onClick) {
  // Empty text with font size 0 means no "Text" child, so caption() returns null for a round
  // button.
  eng::Button* b = button(parent, name, sprite, pos, {side, side}, "", std::move(onClick), 0);
  image(b->gameObject(), "Icon", icon, {0, 4}, {side * 0.64f, side * 0.64f})->raycastTarget = false;
  return b;
}

eng::Button* button(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
                    const std::string& captionText, std::function<void()> onClick, int fontSize,
                    Color captionColor) {
  eng::Image* img = image(parent, name, sprite, pos, size);
  auto* b = img->gameObject()->add<eng::Button>();
  // An empty caption with a positive font size still creates the child, so the text can be filled
  // in later through caption().
  if (!captionText.empty() || fontSize > 0) {
    eng::Text* t = text(img->gameObject(), "Text", captionText, fontSize, {0, 0}, size, captionColor);
    t->gameObject()->setAnchors({0, 0}, {1, 1});
    // Stretched over the button but 20 narrower, which leaves a margin of 10 on each side.
    t->gameObject()->setSizeDelta({-20, 0});
    t->gameObject()->setAnchoredPosition({0, 0});
  }
  // An empty std::function would throw when called, so it is never bound.
  if (onClick) b->onClick.bindListener(std::move(onClick));
  return b;
}

// Returns null for a null button or one built without a caption, so callers must check unless they
// know it has one.
eng::Text* caption(eng::Button* b) {
  if (!b) return nullptr;
  GameObject* t = b->gameObject()->find("Text");
  return t ? t->get<eng::Text>() : nullptr;
}

}  // namespace ui
