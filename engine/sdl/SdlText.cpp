#include "engine/sdl/SdlText.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace eng {

namespace {
// Enough for every label of a busy screen; the byte bound keeps large paragraphs in check.
constexpr std::size_t kMaxRuns = 512;
constexpr std::size_t kMaxRunBytes = 48u << 20;
// Best fit probes several sizes; a handful of open faces covers a screen.
constexpr std::size_t kMaxFonts = 24;

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty();
}
}  // namespace

GlyphRuns::GlyphRuns(SDL_Renderer* renderer)
    : renderer_(renderer),
      fonts_(kMaxFonts, SIZE_MAX, [](TTF_Font*& f) { TTF_CloseFont(f); }),
      runs_(kMaxRuns, kMaxRunBytes, [](GlyphRun& r) { SDL_DestroyTexture(r.texture); }) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) SDL_Log("text: TTF_Init failed: %s", SDL_GetError());
  const std::filesystem::path fonts = Paths::resourceFolder() / "fonts";
  setFontFiles((fonts / "Vazirmatn-Regular.ttf").string(), (fonts / "Vazirmatn-Bold.ttf").string());
}

GlyphRuns::~GlyphRuns() {
  runs_.clear();
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

void GlyphRuns::setFontFiles(const std::string& regular, const std::string& bold) {
  // Open faces read from the old bytes; close them before the bytes go.
  runs_.clear();
  fonts_.clear();
  files_[0] = regular;
  files_[1] = bold;
  problem_.clear();
  for (int i = 0; i < 2; ++i) {
    std::string why;
    loaded_[i] = readFile(files_[i], data_[i]);
    if (!loaded_[i]) {
      why = "cannot read the font " + files_[i];
    } else if (ttfReady_) {
      // Open it once now: a damaged file is found at the start, not on every draw.
      SDL_RWops* rw = SDL_RWFromConstMem(data_[i].data(), int(data_[i].size()));
      TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, 16) : nullptr;
      if (f) TTF_CloseFont(f);
      else why = "the font " + files_[i] + " is damaged (" + SDL_GetError() + ")";
      loaded_[i] = f != nullptr;
    }
    if (!loaded_[i]) {
      data_[i].clear();
      logLine("text: " + why);
      if (problem_.empty()) problem_ = why;
    }
  }
  if (!ttfReady_ && problem_.empty()) problem_ = "the text library did not start";
}

TTF_Font* GlyphRuns::font(int pixelSize, FontStyle style) {
  if (!ttfReady_) return nullptr;
  int s = loaded_[int(style)] ? int(style) : 0;
  if (!loaded_[s]) return nullptr;
  int key = s << 16 | (pixelSize & 0xFFFF);
  if (TTF_Font** f = fonts_.find(key)) return *f;
  SDL_RWops* rw = SDL_RWFromConstMem(data_[s].data(), int(data_[s].size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!f) {
    // Not again at every draw: the face is given up (bold then falls back to regular).
    logLine("text: cannot open " + files_[s] + " at " + std::to_string(pixelSize) + " px: " + SDL_GetError());
    loaded_[s] = false;
    return s == 0 ? nullptr : font(pixelSize, FontStyle::Regular);
  }
  return fonts_.insert(key, f, 0);
}

bool GlyphRuns::measure(const std::string& text, int pixelSize, FontStyle style, int& w, int& h) {
  TTF_Font* f = font(pixelSize, style);
  if (!f) return false;
  if (text.empty()) {
    w = 0;
    h = TTF_FontHeight(f);
    return true;
  }
  return TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0;
}

const GlyphRun* GlyphRuns::get(const std::string& text, int pixelSize, FontStyle style) {
  if (text.empty()) return nullptr;
  RunKey key{int(style), pixelSize, text};
  if (GlyphRun* r = runs_.find(key)) return r;
  TTF_Font* f = font(pixelSize, style);
  if (!f) return nullptr;
  SDL_Surface* surf = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surf) return nullptr;
  GlyphRun run{SDL_CreateTextureFromSurface(renderer_, surf), surf->w, surf->h};
  SDL_FreeSurface(surf);
  if (!run.texture) return nullptr;
  SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(run.texture, SDL_ScaleModeLinear);
  return &runs_.insert(key, run, std::size_t(run.width) * run.height * 4);
}

}  // namespace eng
