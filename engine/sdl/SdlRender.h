#pragma once
// Drawing over SDL2's renderer, into a window or, headless, into a memory surface through
// the software renderer. The 1080x1920 canvas is fitted into the output with bars. Upright
// sprites are copied; turned ones and lines are triangles (SDL_RenderGeometry). On SDL's
// software renderer a picture that needs scaling, slicing, mirroring, tinting or turning is
// kept as drawn once it is asked for twice, and copied from then on: that renderer does all
// of that pixel by pixel on every draw (a GPU does it as it copies).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Backend.h"
#include "engine/sdl/LruCache.h"

namespace eng {

class GlyphRuns;

// What one poll of the window's events brought.
struct PointerSample {
  Vec2 position;  // canvas space
  bool down = false;
};

struct SdlEvents {
  bool quit = false;
  bool resized = false;
  bool exposed = false;      // the window's pixels need drawing again
  Vec2 pointer;              // canvas space; the last known position
  bool pointerDown = false;  // left button or first finger held after the poll
  bool pressed = false;      // went down during the poll (also when it came up again)
  bool released = false;     // came up during the poll
  std::string text;          // typed text (UTF-8), in order
  int backspaces = 0;        // Backspace presses, for editing typed text
  bool enter = false;        // Return pressed
  std::vector<PointerSample> samples;  // every pointer event of the poll, in order
};

class SdlRenderBackend : public RenderBackend {
 public:
  // A resizable window of the given size; nullptr (with a log line) when SDL cannot make one.
  static std::unique_ptr<SdlRenderBackend> createWindowed(int width, int height,
                                                          const std::string& title);
  // A memory surface of the given pixel size, drawn by the software renderer; needs no
  // video driver.
  static std::unique_ptr<SdlRenderBackend> createHeadless(int width, int height);
  ~SdlRenderBackend() override;

  TextureInfo loadTexture(const std::string& file) override;
  TextureInfo textureFromPixels(const std::uint8_t* rgba, int width, int height) override;
  TextureInfo textureFromEncoded(const std::string& bytes) override;
  void freeTexture(int id) override;
  Vec2 measureText(const std::string& text, int fontSize, FontStyle style, bool rtl = false) override;
  void beginFrame(Color clear, bool covered = false) override;
  void drawImage(const ImageDraw& d) override;
  void drawText(const TextDraw& d) override;
  void drawLine(const LineDraw& d) override;
  void endFrame() override;
  bool saveFramePNG(const std::string& file) override;

  // The last finished frame as RGBA8, top row first; false before the first frame.
  bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);

  // Window events since the last poll; pointer positions come out in canvas space.
  SdlEvents pollEvents();

  // Output pixels (the window's drawable size, or the surface) and the fitted canvas.
  int pixelWidth() const { return outW_; }
  int pixelHeight() const { return outH_; }
  float canvasScale() const { return scale_; }  // pixels per canvas unit
  Vec2 canvasToPixel(Vec2 p) const;
  Vec2 pixelToCanvas(Vec2 px) const;
  // Window coordinates (those of mouse events) to canvas space; the same as pixelToCanvas
  // headless, and on high-density screens where they differ from drawable pixels.
  Vec2 windowToCanvas(Vec2 windowPoint) const;

  void setFontFiles(const std::string& regular, const std::string& bold);
  // Why the fonts cannot be used (missing or damaged); empty when they can.
  const std::string& fontProblem() const;
  void setTextCacheLimits(std::size_t maxRuns, std::size_t maxBytes);
  LruStats textCacheStats() const;
  // Pictures kept as drawn (scaled, sliced, mirrored, tinted or turned) for the next frames.
  LruStats preparedStats() const { return prepared_.stats(); }
  // The fonts and glyph runs behind drawText, to look at how a line was shaped.
  GlyphRuns& glyphRuns() { return *text_; }
  int fontPixelSize(int fontSize) const;

  static constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  SdlRenderBackend() = default;
  bool init();
  void updateOutputSize();
  TextureInfo adopt(SDL_Surface* surface);  // takes the surface
  Affine2 canvasToPixelXf() const { return {scale_, 0, 0, -scale_, outW_ * 0.5f, outH_ * 0.5f}; }

  struct Texture {
    SDL_Texture* texture;
    int width, height;
    bool opaque;  // no pixel lets what lies under it through
    std::shared_ptr<SDL_Surface> pixels;  // headless: the picture, ARGB8888
  };
  void blendScaled(const SDL_Surface& src, const SDL_Rect& s, const SDL_Rect& d, SDL_Color col);
  std::vector<int> colAt_, colW_, rowAt_, rowW_;
  struct Prepared {
    SDL_Texture* texture;
  };
  void drawGrid(const Texture* tex, const std::string& name, const Affine2& m, const float* xs, int nx, const float* ys, int ny,
                const float* us, const float* vs, SDL_Color col);
  SDL_Texture* prepared(const std::string& key, int w, int h, const std::function<void()>& draw);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;    // windowed: the frame is drawn here, then shown
  bool videoInit_ = false;
  int outW_ = 0, outH_ = 0, frameW_ = 0, frameH_ = 0;
  float scale_ = 1;
  bool inFrame_ = false;
  bool softwareRenderer_ = false;  // SDL's own rasteriser (headless, or chosen for the window)
  bool haveFrame_ = false;
  std::unique_ptr<GlyphRuns> text_;
  std::unordered_map<int, Texture> textures_;
  SDL_Rect clip_{0, 0, 0, 0};  // the canvas, in output pixels
  // Pictures as drawn (scaled, sliced, mirrored, tinted or turned), by what was drawn.
  LruCache<std::string, Prepared> prepared_{256, 32u << 20, [](Prepared& p) { SDL_DestroyTexture(p.texture); }};
  std::unordered_set<std::string> askedLastFrame_, askedThisFrame_;
  int nextTexture_ = 1;

  // Pointer state carried between polls.
  Vec2 pointer_;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
};

}  // namespace eng
