/*
 * Shows a start-up error in Persian and English, first through SDL's message box and, if that
 * fails, in a small window drawn here. The drawing step makes sure there is a usable font, wraps
 * both texts by measured width, then centres the lines as one block in a single frame. The font
 * has to be settled before wrapping, since the wrapping measures with it.
 */
#include "app/StartMessage.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "engine/Log.h"
#include "engine/sdl/SdlBackends.h"

namespace app {

namespace {

constexpr float kWidth = 940;  // canvas units a line may take
constexpr int kPersianSize = 64, kEnglishSize = 52, kGap = 24;

std::vector<std::string> wrap(eng::SdlRenderBackend& r, const std::string& text, int size, bool rtl) {
  std::vector<std::string> lines;
  std::istringstream paragraphs(text);
  for (std::string para; std::getline(paragraphs, para);) {
    std::istringstream words(para);
    std::string line;
    for (std::string w; words >> w;) {
      const std::string longer = line.empty() ? w : line + " " + w;
      // A word is measured only when it would join a non-empty line, so one wider than kWidth
      // still gets a line of its own and is not split.
      if (!line.empty() && r.measureText(longer, size, eng::FontStyle::Regular, rtl).x > kWidth) {
        lines.push_back(line);
        line = w;
      } else {
        line = longer;
      }
    }
    // Blank paragraphs leave no line, so an empty text adds nothing to the block.
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::vector<std::string> systemFontFiles() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
          "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
          "/usr/share/fonts/truetype/freefont/FreeSans.ttf"};
}

bool drawStartMessage(eng::SdlRenderBackend& r, const StartMessage& m) {
  if (!r.fontProblem().empty()) {
    // Without the game's font: a font of the system, for the English lines at least.
    std::error_code ec;
    for (const std::string& f : systemFontFiles())
      if (std::filesystem::exists(f, ec)) {
        r.setFontFiles(f, f);
        break;
      }
    // The file found above merely exists; asking again tells whether the back end can use it.
    if (!r.fontProblem().empty()) return false;
  }
  struct Line {
    std::string text;
    int size;
    bool rtl;
  };
  std::vector<Line> lines;
  for (const std::string& l : wrap(r, m.persian, kPersianSize, true)) lines.push_back({l, kPersianSize, true});
  for (const std::string& l : wrap(r, m.english, kEnglishSize, false)) lines.push_back({l, kEnglishSize, false});
  float height = 0;
  for (const Line& l : lines) height += l.size + kGap;
  r.beginFrame(eng::Color::rgb8(0x3b, 0x2a, 0x20));
  float top = height / 2;
  for (const Line& l : lines) {
    eng::TextDraw d;
    d.text = l.text;
    d.rtl = l.rtl;
    d.fontSize = l.size;
    d.color = eng::Color::rgb8(0xfa, 0xf0, 0xdc);
    d.x = -r.measureText(l.text, l.size, eng::FontStyle::Regular, l.rtl).x / 2;
    // The block is centred on y = 0: one Persian and one English line give height 88 + 76 = 164,
    // so top starts at 82 and the lines land at -6 and -82.
    top -= l.size + kGap;
    d.y = top;
    r.drawText(d);
  }
  r.endFrame();
  return true;
}

bool showStartMessage(const StartMessage& m) {
  const std::string both = m.persian + "\n\n" + m.english;
  // SDL returns 0 once the box was shown, and the call blocks until it is closed.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quorvane - کوروان", both.c_str(), nullptr) == 0) return true;
  eng::logLine(std::string("app: no message box (") + SDL_GetError() + "); drawing the message in a window");
  std::unique_ptr<eng::SdlRenderBackend> w = eng::createWindowed(360, 640, "Quorvane - کوروان");
  if (!w || !drawStartMessage(*w, m)) return false;
  // Until the player closes it, presses or types; a message nobody reads still ends.
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(10);
  while (std::chrono::steady_clock::now() < end) {
    eng::SdlEvents e = w->pollEvents();
    if (e.quit || e.released || e.enter || !e.text.empty()) break;
    // The loop draws nothing by itself, so a new window size needs the frame laid out again.
    if (e.resized) drawStartMessage(*w, m);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  // Also reached when the ten minutes run out: true means shown, not read.
  return true;
}

}  // namespace app
