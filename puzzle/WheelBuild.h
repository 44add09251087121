#pragma once
// The letter wheel of the game screen, built for the 1080x1920 portrait canvas.
//
//   WheelParts w = buildWheel(gameScreen);
//
// gameScreen is the game screen's rect object (the canvas-sized object ScrollMenu.GameScene).
// What comes back:
//   panel         "KeyboardPanel" (also its tag): the wheel, centred 500 units below the
//                 screen's centre, 480 across in its own space and scaled by 1.15; the keys go
//                 in it as children at its centre, slots on a circle of 170 around it in its
//                 own space (GameManager.KeyboardPanel finds it by tag)
//   keyTemplate   a wheel key, for GameManager.Pref_Key1: a 140-unit "Key" tagged "Keys" with
//                 image "sprites/key_disc", a Button and a Btns; child 0 "Count" (badge image
//                 and the count's Text on the same object, hidden at first), child 1 "Text"
//                 (the letter, dark brown)
//   line          the drawn line (ScrollMenu.Line): a LineRenderer in world space and the
//                 LineDrawer, between the ring and the keys
//   lineDrawer, textPreview, changeKeyboardPlace: the wheel's three single components
//                 (each sets its instance when the game screen first shows)
//   preview       the bubble object (hidden until a word is formed), 45 units below centre
//   shuffleButton round button left of the wheel, bound to ChangeKeyboardPlaced(true)
#include "engine/Object.h"

namespace eng {
class Button;
}
class LineDrawer;
class TextPreview;
class ChangeKeyboardPlace;

struct WheelParts {
  eng::GameObject* panel = nullptr;
  eng::Template keyTemplate;
  eng::GameObject* line = nullptr;
  LineDrawer* lineDrawer = nullptr;
  TextPreview* textPreview = nullptr;
  ChangeKeyboardPlace* changeKeyboardPlace = nullptr;
  eng::GameObject* preview = nullptr;
  eng::Button* shuffleButton = nullptr;
};

WheelParts buildWheel(eng::GameObject* gameScreen);

// One wheel key under parent (what keyTemplate makes).
eng::GameObject* makeWheelKey(eng::GameObject* parent);
