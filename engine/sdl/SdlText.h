#pragma once
// Fonts (the resource folder's fonts/ unless set) and glyph-run textures for one SDL renderer. A glyph run is one line of text
// rendered white at one pixel size; it is tinted when drawn, so colour is not part of the key.
// Text is rendered exactly as given, left to right: strings arrive already shaped and in
// visual order, so no font is ever given a direction.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <string>

#include "engine/Backend.h"
#include "engine/sdl/LruCache.h"

namespace eng {

struct GlyphRun {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels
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

  // Pixel size of one line; false when no font could be opened.
  bool measure(const std::string& text, int pixelSize, FontStyle style, int& w, int& h);
  // The cached run, rendered on a miss; nullptr for empty text or no font.
  const GlyphRun* get(const std::string& text, int pixelSize, FontStyle style);

  void setLimits(std::size_t maxRuns, std::size_t maxBytes) { runs_.setLimits(maxRuns, maxBytes); }
  LruStats stats() const { return runs_.stats(); }
  void clear() { runs_.clear(); }

 private:
  struct RunKey {
    int style, size;
    std::string text;
    bool operator==(const RunKey&) const = default;
  };
  struct RunKeyHash {
    std::size_t operator()(const RunKey& k) const {
      return std::hash<std::string>()(k.text) ^ (std::size_t(k.size) * 31 + std::size_t(k.style)) * 0x9E3779B97F4A7C15ull;
    }
  };

  TTF_Font* font(int pixelSize, FontStyle style);

  SDL_Renderer* renderer_;
  std::string files_[2];
  std::string data_[2];  // font file bytes, read once; sizes open from memory
  bool loaded_[2] = {false, false};
  std::string problem_;
  bool ttfReady_ = false;
  LruCache<int, TTF_Font*> fonts_;
  LruCache<RunKey, GlyphRun, RunKeyHash> runs_;
};

}  // namespace eng
