/*
 * Turns a line of text into a white texture with coverage in its alpha, and measures lines without
 * drawing them. Left-to-right text goes through SDL_ttf; right-to-left text is split into
 * directional runs, shaped by HarfBuzz and rasterised by FreeType into a surface. Both paths read
 * the same font bytes held in memory, so open fonts must be closed before those bytes change.
 * Fonts, faces, shaped lines and finished textures sit in separate LRU caches, and measuring
 * shares the shaped line with drawing, so the two agree on size. Pointers handed out belong to
 * those caches.
 */
#include "engine/sdl/SdlText.h"

#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/Utf8.h"
#include "engine/Widgets.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace eng {

namespace {
// Enough for every label of a busy screen; the byte bound keeps large paragraphs in check.
constexpr std::size_t kMaxRuns = 512;
constexpr std::size_t kMaxRunBytes = 48u << 20;
// Best fit probes several sizes; a handful of open faces covers a screen.
constexpr std::size_t kMaxFonts = 24;

// An empty file counts as a failure, so success means there are bytes to open. When the file
// cannot be opened, out keeps its old content; setFontFiles clears it then.
bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty();
}

// Rounds down to whole pixels from 1/64 units, where plain division would round negative values
// towards zero: 70 gives 1, -1 gives -1, -65 gives -2.
int floorDiv64(int v) { return v >= 0 ? v / 64 : -((-v + 63) / 64); }
}  // namespace

// The result is in code points, not bytes; run starts and glyph clusters index into it.
std::u32string rightToLeftLine(const std::string& utf8) { return withPersianDigits(utf8::decode(utf8)); }

std::string leftToRightLine(const std::string& utf8) { return utf8::encode(withPersianDigits(utf8::decode(utf8))); }

// Gives the runs in visual order, left to right, each with its logical start and length. For two
// right-to-left letters, a blank and "12" (indices 0 to 4), the visual order is 3 4 2 1 0, which
// makes {3, 2, left-to-right} and then {0, 3, right-to-left}.
std::vector<BidiRun> bidiRuns(const std::u32string& line) {
  std::vector<BidiRun> runs;
  const FriBidiStrIndex n = FriBidiStrIndex(line.size());
  if (n == 0) return runs;
  std::vector<FriBidiChar> str(line.begin(), line.end());
  std::vector<FriBidiCharType> types(n);
  std::vector<FriBidiBracketType> brackets(n);
  std::vector<FriBidiLevel> levels(n);
  std::vector<FriBidiStrIndex> map(n);
  fribidi_get_bidi_types(str.data(), n, types.data());
  fribidi_get_bracket_types(str.data(), n, types.data(), brackets.data());
  // A line of letters reads from the right; one of only digits, signs and blanks ("-45",
  // "12:30") is a number and reads from the left.
  FriBidiParType base = FRIBIDI_PAR_LTR;
  // A single letter is enough, even a Latin one: a Latin word in such a line still sits in a
  // right-to-left paragraph.
  for (FriBidiCharType t : types)
    if (FRIBIDI_IS_LETTER(t)) base = FRIBIDI_PAR_RTL;
  // On failure the whole line becomes one right-to-left run, so a line with text still gets drawn.
  if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()))
    return {{0, line.size(), true}};
  // The reordering permutes whatever the map holds, so it must start as the identity for map[v] to
  // be the logical index at visual position v.
  for (FriBidiStrIndex i = 0; i < n; ++i) map[i] = i;
  // Reordering also resets the levels of trailing blanks to the paragraph's (rule L1).
  if (!fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), n, 0, base, levels.data(), nullptr,
                            map.data()))
    return {{0, line.size(), true}};
  // Visual positions whose logical indices run on, one level throughout, make one run.
  for (FriBidiStrIndex v = 0; v < n;) {
    const FriBidiLevel lv = levels[map[v]];
    // Odd embedding levels read from the right; there the logical indices fall by one per visual
    // step.
    const bool rtl = lv & 1;
    FriBidiStrIndex e = v + 1;
    while (e < n && levels[map[e]] == lv && map[e] == map[e - 1] + (rtl ? -1 : 1)) ++e;
    // The lowest logical index is at the left end of a left-to-right run and at the right end of
    // the other kind.
    std::size_t lo = std::size_t(std::min(map[v], map[e - 1]));
    runs.push_back({lo, std::size_t(e - v), rtl});
    v = e;
  }
  return runs;
}

struct GlyphRuns::Face {
  FT_Face ft = nullptr;
  hb_font_t* hb = nullptr;
};

struct GlyphRuns::Shaper {
  FT_Library lib = nullptr;
  // The HarfBuzz font holds the only reference to its FreeType face.
  LruCache<int, Face> faces{kMaxFonts, SIZE_MAX, [](Face& f) { hb_font_destroy(f.hb); }};
  hb_buffer_t* buffer = hb_buffer_create();
  Shaper() {
    if (FT_Init_FreeType(&lib) != 0) {
      lib = nullptr;
      SDL_Log("text: FreeType does not start");
    }
  }
  // Faces belong to the FreeType library, so they go before it is shut down.
  ~Shaper() {
    faces.clear();
    hb_buffer_destroy(buffer);
    if (lib) FT_Done_FreeType(lib);
  }
};

// The cached textures belong to this renderer, so it must still be alive when they are dropped.
// Fonts and shaped lines are inserted with size 0 and are bounded by count alone.
GlyphRuns::GlyphRuns(SDL_Renderer* renderer)
    : renderer_(renderer),
      fonts_(kMaxFonts, SIZE_MAX, [](TTF_Font*& f) { TTF_CloseFont(f); }),
      runs_(kMaxRuns, kMaxRunBytes, [](GlyphRun& r) { SDL_DestroyTexture(r.texture); }),
      shaper_(std::make_unique<Shaper>()),
      shaped_(kMaxRuns, SIZE_MAX, [](ShapedLine&) {}) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) SDL_Log("text: TTF_Init failed: %s", SDL_GetError());
  const std::filesystem::path fonts = Paths::resourceFolder() / "fonts";
  setFontFiles((fonts / "Vazirmatn-Regular.ttf").string(), (fonts / "Vazirmatn-Bold.ttf").string());
}

// Fonts have to be closed before TTF_Quit, which is called only when TTF_Init succeeded.
GlyphRuns::~GlyphRuns() {
  runs_.clear();
  shaped_.clear();
  shaper_->faces.clear();
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

// Slot 0 is regular and slot 1 bold, matching the integer value of the style. Pointers obtained
// earlier from the caches are invalid after this call.
void GlyphRuns::setFontFiles(const std::string& regular, const std::string& bold) {
  // Open faces read from the old bytes; close them before the bytes go.
  runs_.clear();
  shaped_.clear();
  shaper_->faces.clear();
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
      // The 1 hands the stream to SDL_ttf, which closes it even when opening fails.
      TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, 16) : nullptr;
      if (f) TTF_CloseFont(f);
      else why = "the font " + files_[i] + " is damaged (" + SDL_GetError() + ")";
      loaded_[i] = f != nullptr;
    }
    if (!loaded_[i]) {
      data_[i].clear();
      logLine("text: " + why);
      // The first failure is kept, so a problem with the regular font is reported ahead of one
      // with the bold.
      if (problem_.empty()) problem_ = why;
    }
  }
  if (!ttfReady_ && problem_.empty()) problem_ = "the text library did not start";
}

// The cache owns the font; asking for further sizes may evict it, so fetch it again rather than
// keep it.
TTF_Font* GlyphRuns::font(int pixelSize, FontStyle style) {
  if (!ttfReady_) return nullptr;
  int s = loaded_[int(style)] ? int(style) : 0;
  if (!loaded_[s]) return nullptr;
  // The slot sits above the 16 bits of the size: bold at 40 px is 65536 + 40 = 65576.
  int key = s << 16 | (pixelSize & 0xFFFF);
  if (TTF_Font** f = fonts_.find(key)) return *f;
  SDL_RWops* rw = SDL_RWFromConstMem(data_[s].data(), int(data_[s].size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!f) {
    // Not again at every draw: the face is given up (bold then falls back to regular).
    logLine("text: cannot open " + files_[s] + " at " + std::to_string(pixelSize) + " px: " + SDL_GetError());
    // The bytes stay, since cached fonts of other sizes still read from them.
    loaded_[s] = false;
    return s == 0 ? nullptr : font(pixelSize, FontStyle::Regular);
  }
  return fonts_.insert(key, f, 0);
}

// Picks slot and key as font() does, so shaping and SDL_ttf's line metrics come from the same file
// and size.
GlyphRuns::Face* GlyphRuns::face(int pixelSize, FontStyle style) {
  if (!shaper_->lib) return nullptr;
  int s = loaded_[int(style)] ? int(style) : 0;
  if (!loaded_[s]) return nullptr;
  int key = s << 16 | (pixelSize & 0xFFFF);
  if (Face* f = shaper_->faces.find(key)) return f;
  Face f;
  if (FT_New_Memory_Face(shaper_->lib, reinterpret_cast<const FT_Byte*>(data_[s].data()),
                         FT_Long(data_[s].size()), 0, &f.ft) != 0) {
    SDL_Log("text: FreeType cannot open %s", files_[s].c_str());
    return nullptr;
  }
  // SDL_ttf opens its sizes at 72 dpi, so points are pixels there too.
  FT_Set_Pixel_Sizes(f.ft, 0, FT_UInt(pixelSize));
  // The size must be set before this: HarfBuzz takes its scale from the face at creation, which
  // makes its positions 1/64 pixels.
  f.hb = hb_ft_font_create_referenced(f.ft);
  FT_Done_Face(f.ft);  // drops ours; the HarfBuzz font keeps its own
  return &shaper_->faces.insert(key, f, 0);
}

// 0 is also FreeType's index for a character the font lacks, so it does not tell that apart from a
// font that cannot be opened.
std::uint32_t GlyphRuns::glyphIndex(char32_t cp, int pixelSize, FontStyle style) {
  Face* f = face(pixelSize, style);
  return f ? FT_Get_Char_Index(f->ft, FT_ULong(cp)) : 0;
}

std::string GlyphRuns::glyphName(std::uint32_t glyph, int pixelSize, FontStyle style) {
  Face* f = face(pixelSize, style);
  char name[128] = "";
  if (!f || !FT_HAS_GLYPH_NAMES(f->ft) || FT_Get_Glyph_Name(f->ft, glyph, name, sizeof name) != 0) return "";
  return name;
}

// Lays the line out once and caches it for both measuring and drawing. Pen, offsets and ink bounds
// are in 1/64 pixels; width, height and inkLeft are whole pixels.
const ShapedLine* GlyphRuns::shapeRightToLeft(const std::string& text, int pixelSize, FontStyle style) {
  RunKey key{int(style), pixelSize, text};
  if (ShapedLine* l = shaped_.find(key)) return l;
  Face* f = face(pixelSize, style);
  TTF_Font* tf = font(pixelSize, style);
  if (!f || !tf) return nullptr;
  ShapedLine line;
  line.logical = rightToLeftLine(text);
  line.runs = bidiRuns(line.logical);
  line.height = TTF_FontHeight(tf);
  hb_buffer_t* buf = shaper_->buffer;
  const auto* cps = reinterpret_cast<const std::uint32_t*>(line.logical.data());
  // One pen serves all the runs because they come in visual order. The ink bounds start at 0, so
  // inkMin never ends up positive.
  int pen = 0, inkMin = 0, inkMax = 0;
  for (const BidiRun& run : line.runs) {
    hb_buffer_clear_contents(buf);
    // The whole line goes in as context, so letters join (or not) across run edges as they
    // would in one piece.
    hb_buffer_add_utf32(buf, cps, int(line.logical.size()), unsigned(run.start), int(run.length));
    hb_buffer_set_direction(buf, run.rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_language(buf, hb_language_from_string("fa", -1));
    // Fills in only what is still unset, here the script; direction and language stay as given
    // above.
    hb_buffer_guess_segment_properties(buf);
    hb_shape(f->hb, buf, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, nullptr);
    for (unsigned i = 0; i < n; ++i) {
      ShapedGlyph g{info[i].codepoint, info[i].cluster, pen + pos[i].x_offset, pos[i].y_offset, run.rtl};
      // The flags must match those in renderRightToLeft, or the ink measured here would differ
      // from the ink drawn.
      if (FT_Load_Glyph(f->ft, g.glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
        const FT_Glyph_Metrics& m = f->ft->glyph->metrics;
        if (m.width > 0) {
          inkMin = std::min(inkMin, g.x + int(m.horiBearingX));
          inkMax = std::max(inkMax, g.x + int(m.horiBearingX + m.width));
        }
      }
      line.glyphs.push_back(g);
      pen += pos[i].x_advance;
    }
  }
  // Ink may reach left of the origin or past the last advance, and the width makes room for both.
  // With inkMin -70, pen 640 and inkMax 650, inkLeft is 2 and the width 2 + 713 / 64 = 13.
  line.inkLeft = (-floorDiv64(inkMin));
  line.width = std::max(1, line.inkLeft + (std::max(pen, inkMax) + 63) / 64);
  return &shaped_.insert(key, std::move(line), 0);
}

// The size and style must be those the line was shaped with, since glyph indices and positions
// depend on them. The caller frees the surface.
SDL_Surface* GlyphRuns::renderRightToLeft(const ShapedLine& line, int pixelSize, FontStyle style) {
  Face* f = face(pixelSize, style);
  TTF_Font* tf = font(pixelSize, style);
  if (!f || !tf) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, line.width, std::max(1, line.height), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, 0x00FFFFFFu);  // white, clear: coverage goes into alpha
  const int baseline = TTF_FontAscent(tf);
  auto* px = static_cast<std::uint8_t*>(s->pixels);
  for (const ShapedGlyph& g : line.glyphs) {
    if (FT_Load_Glyph(f->ft, g.glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
    FT_GlyphSlot slot = f->ft->glyph;
    // Joined letters meet at fractional pens: the outline moves by the fraction before it
    // is rasterised, so neighbouring glyphs leave no seam.
    int ox = g.x + line.inkLeft * 64, oy = g.y;
    // With g.x 70 and inkLeft 2, ox is 198: the bitmap goes to pixel 3 and the outline moves by
    // the remaining 6/64.
    int ix = floorDiv64(ox), iy = floorDiv64(oy);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE)
      FT_Outline_Translate(&slot->outline, ox - ix * 64, oy - iy * 64);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) continue;
    const FT_Bitmap& bm = slot->bitmap;
    // The loop below reads one coverage byte per pixel, which holds for this mode.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
    // FreeType measures upwards from the baseline while surface rows run down, hence the
    // subtractions.
    const int left = ix + slot->bitmap_left, top = baseline - iy - slot->bitmap_top;
    for (unsigned r = 0; r < bm.rows; ++r) {
      const int y = top + int(r);
      // Marks can reach beyond the font's height; what falls outside the surface is cut off.
      if (y < 0 || y >= s->h) continue;
      const unsigned char* src = bm.buffer + std::ptrdiff_t(r) * bm.pitch;
      for (unsigned c = 0; c < bm.width; ++c) {
        const int x = left + int(c);
        if (x < 0 || x >= s->w || !src[c]) continue;
        std::uint8_t& a = px[std::size_t(y) * s->pitch + std::size_t(x) * 4 + 3];
        // Two coverages of 128 give 128 + 128 - 64 = 192, and the sum never passes 255, so the
        // byte cannot wrap.
        a = std::uint8_t(a + src[c] - a * src[c] / 255);  // overlapping ink adds up
      }
    }
  }
  return s;
}

bool GlyphRuns::measure(const std::string& text, int pixelSize, FontStyle style, bool rtl, int& w, int& h) {
  TTF_Font* f = font(pixelSize, style);
  if (!f) return false;
  // Empty text still has the height of a line, so an empty field keeps its size.
  if (text.empty()) {
    w = 0;
    h = TTF_FontHeight(f);
    return true;
  }
  if (rtl) {
    const ShapedLine* l = shapeRightToLeft(text, pixelSize, style);
    if (!l) return false;
    w = l->width;
    h = l->height;
    return true;
  }
  return TTF_SizeUTF8(f, leftToRightLine(text).c_str(), &w, &h) == 0;
}

const GlyphRun* GlyphRuns::get(const std::string& text, int pixelSize, FontStyle style, bool rtl) {
  if (text.empty()) return nullptr;
  // Bit 1 marks right-to-left, as the same text looks different in each direction; bold
  // right-to-left is 3.
  RunKey key{int(style) | (rtl ? 2 : 0), pixelSize, text};
  if (GlyphRun* r = runs_.find(key)) return r;
  TTF_Font* f = font(pixelSize, style);
  if (!f) return nullptr;
  SDL_Surface* surf = nullptr;
  if (rtl) {
    if (const ShapedLine* l = shapeRightToLeft(text, pixelSize, style))
      surf = renderRightToLeft(*l, pixelSize, style);
  } else {
    surf = TTF_RenderUTF8_Blended(f, leftToRightLine(text).c_str(), SDL_Color{255, 255, 255, 255});
  }
  if (!surf) return nullptr;
  GlyphRun run{SDL_CreateTextureFromSurface(renderer_, surf), surf->w, surf->h};
  SDL_FreeSurface(surf);
  // Nothing is cached on failure, so the next call tries again.
  if (!run.texture) return nullptr;
  SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(run.texture, SDL_ScaleModeLinear);
  // The size counted against the byte limit is four bytes per pixel: a 300x50 run counts as 60000.
  return &runs_.insert(key, run, std::size_t(run.width) * run.height * 4);
}

}  // namespace eng
