#pragma once
// Small builders for interface objects made in code: a rect object, an image, a Persian
// text, a button. Positions and sizes are canvas units in the parent's rectangle.
#include <functional>
#include <string>

#include "engine/Widgets.h"

namespace ui {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

// A rect object anchored at the parent's centre (or at `anchor`), placed at pos.
GameObject* rect(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size,
                 Vec2 anchor = {0.5f, 0.5f});
// A rect object that fills its parent.
GameObject* fill(GameObject* parent, const std::string& name);

// An image; sprite "" gives a plain colour rectangle. Sprites listed with nine-slice
// borders in data/sprites/borders.txt are drawn sliced.
eng::Image* image(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
                  Color color = Color::white());
// A button picture that cannot be loaded is drawn as a flat box of that button's colour.
void setSprite(eng::Image* img, const std::string& sprite);
// The flat colour of a button picture (white for any other sprite).
Color buttonColor(const std::string& sprite);

// A right-to-left Persian text, shaped as it is drawn.
eng::Text* text(GameObject* parent, const std::string& name, const std::string& s, int fontSize, Vec2 pos,
                Vec2 size, Color color = Color::black(),
                eng::TextAnchor align = eng::TextAnchor::MiddleCenter);

// A button with a background sprite and an optional caption (child "Text"); onClick is bound
// as the scene's own listener, so removing run-time listeners keeps it.
eng::Button* button(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
                    const std::string& caption = "", std::function<void()> onClick = nullptr,
                    int fontSize = 44, Color captionColor = Color::white());

// The caption text of a button made by button() (its child "Text").
eng::Text* caption(eng::Button* b);

// A picture that takes no presses.
eng::Image* deco(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos, Vec2 size,
                 Color c = Color::white());

// The game's progress bar: a slider named `name` whose fill grows from the right (a
// right-to-left reader's way), taking no presses; maximum 1 until set.
eng::Slider* progressBar(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size);

// A full-screen tint over what lies under it, which also takes every press meant for it.
eng::Image* backdrop(GameObject* parent, Color c = Color(0, 0, 0, 0.62f));

// A panel, message box or confirmation: a holder filling its parent, in the canvas's modal
// layer (while it shows it draws over every button of the screens, whichever builder added
// them, and takes every press), with a backdrop that dims all of them.
GameObject* modalPanel(GameObject* parent, const std::string& name, Color dim = Color(0, 0, 0, 0.62f));

// A round button with an icon (child "Icon", which takes no presses) and no caption.
eng::Button* roundButton(GameObject* parent, const std::string& name, const std::string& sprite,
                         const std::string& icon, Vec2 pos, float side, std::function<void()> onClick);

// Nine-slice borders of a sprite from data/sprites/borders.txt (all zero when not listed).
eng::Borders spriteBorders(const std::string& sprite);

// Colours the interface shares.
namespace palette {
inline constexpr Color ink = Color::rgb8(0x2B, 0x2B, 0x3A);
inline constexpr Color cream = Color::rgb8(0xFF, 0xF7, 0xE8);
inline constexpr Color gold = Color::rgb8(0xF5, 0xB8, 0x2E);
inline constexpr Color teal = Color::rgb8(0x1F, 0x5F, 0x6B);
inline constexpr Color white = Color::white();
inline constexpr Color brown = Color::rgb8(0x5A, 0x34, 0x12);    // text on the cream panels
inline constexpr Color hint = Color::rgb8(0x5A, 0x34, 0x12, 0x80);  // a field's placeholder
inline constexpr Color success = Color::rgb8(0x27, 0x7A, 0x26);  // done marks and notices
inline constexpr Color error = Color::rgb8(0xB0, 0x2A, 0x1E);    // a panel's line for a failure
}  // namespace palette

// Text of the cream panels: brown unless given, bold when asked.
eng::Text* label(GameObject* parent, const std::string& name, const std::string& s, int fontSize, Vec2 pos,
                 Vec2 size, Color color = palette::brown, bool bold = false);

}  // namespace ui
