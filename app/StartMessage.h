#pragma once
// The message of a game that stops before its window (a second game on the data folder, a
// missing font). SDL's message box first; where it cannot show one (it needs zenity on some
// desktops and X core fonts on others), a small window of our own draws the text with the
// game's font, or a font of the system when the game's own is what is missing, until the
// player closes it or presses.
#include <string>
#include <vector>

namespace eng {
class SdlRenderBackend;
}

namespace app {

struct StartMessage {
  std::string persian;  // logical order; shaped by the back end
  std::string english;
};

// False when neither way could show it (no display): stderr and debug.log have it already.
bool showStartMessage(const StartMessage& m);

// Draws one frame of the message window into `to` (also headless, for tests); the lines
// are wrapped to the canvas width. False when the back end has no usable font.
bool drawStartMessage(eng::SdlRenderBackend& to, const StartMessage& m);

// The font files tried when the game's own cannot be read.
std::vector<std::string> systemFontFiles();

}  // namespace app
