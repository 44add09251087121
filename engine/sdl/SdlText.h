#pragma once
// Fonts (the resource folder's fonts/ unless set) and glyph-run textures for one SDL renderer. A glyph run is one line of text
// rendered white at one pixel size; it is tinted when drawn, so colour is not part of the key.
// Left-to-right text is rendered by SDL_ttf as given, its numbers in Persian digits. Right-to-left text arrives in
// logical order: FriBidi splits the line into directional runs in visual order, HarfBuzz
// shapes each run and FreeType draws the glyphs (SDL_ttf hides the glyphs it shapes, and the
// line's glyphs are what the tests check).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/sdl/LruCache.h"

namespace eng {

struct GlyphRun {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels
};

// A right-to-left line as its code points, and a left-to-right line as SDL_ttf draws it:
// numbers in Persian digits (withPersianDigits).
std::u32string rightToLeftLine(const std::string& utf8);
std::string leftToRightLine(const std::string& utf8);

// One directional run of a line: code points [start, start + length) of the logical line.
struct BidiRun {
  std::size_t start = 0, length = 0;
  bool rtl = false;
  bool operator==(const BidiRun&) const = default;
};
// The runs of one line of a right-to-left paragraph, in visual order from the left. A line
// without letters (a signed number) keeps left-to-right order.
std::vector<BidiRun> bidiRuns(const std::u32string& line);

struct ShapedGlyph {
  std::uint32_t glyph = 0;    // index in the face
  std::uint32_t cluster = 0;  // the logical code point it comes from
  int x = 0, y = 0;           // origin from the line's left end and baseline, 1/64 px
  bool rtl = false;           // shaped in a right-to-left run
};

// A shaped right-to-left line, glyphs in visual order from the left.
struct ShapedLine {
  std::u32string logical;
  std::vector<BidiRun> runs;
  std::vector<ShapedGlyph> glyphs;
  int width = 0, height = 0;  // pixels of the rendered run
  int inkLeft = 0;            // pixels the ink reaches left of the first origin
};

class GlyphRuns {
 public:
  explicit GlyphRuns(SDL_Renderer* renderer);
  ~GlyphRuns();
  GlyphRuns(const GlyphRuns&) = delete;
  GlyphRuns& operator=(const GlyphRuns&) = delete;

  // Bold falls back to the regular face when its file cannot be read.
  void setFontFiles(const std::string& regular, const std::string& bold);
  // Why a font file of the last setFontFiles cannot be used; empty when both open.
  const std::string& problem() const { return problem_; }

  // Pixel size of one line; false when no font could be opened. rtl: text is logical
  // right-to-left text, ordered and shaped here.
  bool measure(const std::string& text, int pixelSize, FontStyle style, bool rtl, int& w, int& h);
  // The cached run, rendered on a miss; nullptr for empty text or no font.
  const GlyphRun* get(const std::string& text, int pixelSize, FontStyle style, bool rtl = false);
  // The shaped right-to-left line (cached); nullptr when no font could be opened.
  const ShapedLine* shapeRightToLeft(const std::string& text, int pixelSize, FontStyle style);
  // The face's glyph for a code point (0: none) and a glyph's name in the font ("" when it
  // has none), for comparing shaped lines.
  std::uint32_t glyphIndex(char32_t cp, int pixelSize, FontStyle style);
  std::string glyphName(std::uint32_t glyph, int pixelSize, FontStyle style);

  void setLimits(std::size_t maxRuns, std::size_t maxBytes) { runs_.setLimits(maxRuns, maxBytes); }
  LruStats stats() const { return runs_.stats(); }
  void clear() { runs_.clear(); }

 private:
  struct RunKey {
    int style, size;  // style carries a right-to-left flag in its second bit
    std::string text;
    bool operator==(const RunKey&) const = default;
  };
  struct RunKeyHash {
    std::size_t operator()(const RunKey& k) const {
      return std::hash<std::string>()(k.text) ^ (std::size_t(k.size) * 31 + std::size_t(k.style)) * 0x9E3779B97F4A7C15ull;
    }
  };

  struct Shaper;  // FreeType and HarfBuzz faces, kept out of this header
  struct Face;

  TTF_Font* font(int pixelSize, FontStyle style);
  Face* face(int pixelSize, FontStyle style);
  SDL_Surface* renderRightToLeft(const ShapedLine& line, int pixelSize, FontStyle style);

  SDL_Renderer* renderer_;
  std::string files_[2];
  std::string data_[2];  // font file bytes, read once; sizes open from memory
  bool loaded_[2] = {false, false};
  std::string problem_;
  bool ttfReady_ = false;
  LruCache<int, TTF_Font*> fonts_;
  LruCache<RunKey, GlyphRun, RunKeyHash> runs_;
  std::unique_ptr<Shaper> shaper_;
  LruCache<RunKey, ShapedLine, RunKeyHash> shaped_;
};

}  // namespace eng
