#include "engine/sdl/SdlRender.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/sdl/PictureSize.h"
#include "engine/sdl/SdlText.h"

namespace eng {

namespace {

SDL_Color toSdl(Color c) {
  auto q = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Vec2 normalized(Vec2 v) {
  float l = v.length();
  return l > 0 ? v * (1 / l) : Vec2{};
}

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
Vec2 rotated(Vec2 v, float ang) {
  float c = std::cos(ang), s = std::sin(ang);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

template <class T>
void put(std::string& key, const T& v) {
  key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Upright cells of a sprite: whole-pixel rectangles, the part of the texture each shows, and
// whether it is mirrored.
struct Cell {
  SDL_Rect src, dst;
  int flip;
};

int uprightCells(const Affine2& m, const float* xs, int nx, const float* ys, int ny, const float* us,
                 const float* vs, int tw, int th, Cell* out) {
  int n = 0;
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      float px0 = m.a * xs[i] + m.tx, px1 = m.a * xs[i + 1] + m.tx;
      float py0 = m.d * ys[j] + m.ty, py1 = m.d * ys[j + 1] + m.ty;
      // Edges rounded to whole pixels, so neighbouring cells of a nine-slice share them
      // exactly (rounding each rectangle's size on its own leaves one-pixel seams).
      int ex0 = int(std::lround(std::min(px0, px1))), ex1 = int(std::lround(std::max(px0, px1)));
      int ey0 = int(std::lround(std::min(py0, py1))), ey1 = int(std::lround(std::max(py0, py1)));
      SDL_Rect dst{ex0, ey0, ex1 - ex0, ey1 - ey0};
      if (dst.w <= 0 || dst.h <= 0) continue;
      float u0 = us[i] * tw, u1 = us[i + 1] * tw, v0 = vs[j] * th, v1 = vs[j + 1] * th;
      SDL_Rect src{int(std::lround(std::min(u0, u1))), int(std::lround(std::min(v0, v1))),
                   int(std::lround(std::fabs(u1 - u0))), int(std::lround(std::fabs(v1 - v0)))};
      if (tw && (src.w <= 0 || src.h <= 0)) continue;
      // Texture u grows with local x and v shrinks with local y; a mirrored transform flips.
      int flip = SDL_FLIP_NONE;
      if ((px1 - px0) * (u1 - u0) < 0) flip |= SDL_FLIP_HORIZONTAL;
      if ((py1 - py0) * (v1 - v0) < 0) flip |= SDL_FLIP_VERTICAL;
      out[n++] = {src, dst, flip};
    }
  return n;
}

// A GPU the kernel offers (a DRM device); without one, GL can only rasterise in software.
bool hasGpuDevice() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("card", 0) == 0 || n.rfind("renderD", 0) == 0) return true;
  }
  return false;
}

// Whether a GL renderer's driver is one of Mesa's software rasterisers.
bool rasterisesInSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!name) return false;
  std::string s(reinterpret_cast<const char*>(name));
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (s.find(soft) != std::string::npos) return true;
  return false;
}

}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createWindowed(int width, int height,
                                                                   const std::string& title) {
  std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    SDL_Log("video: SDL cannot start video: %s", SDL_GetError());
    return nullptr;
  }
  b->videoInit_ = true;
  b->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!b->window_) {
    SDL_Log("video: cannot open a window: %s", SDL_GetError());
    return nullptr;
  }
  // GL on a rasteriser in software (llvmpipe under a virtual display, a machine without a
  // GPU) costs several times SDL's own software renderer for the same frame, and holds
  // about a hundred megabytes more: there the software renderer draws, straight into the
  // window's pixels. A renderer the player names (SDL_RENDER_DRIVER) is taken as named.
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool choose = !named || !*named;
  if (!choose || hasGpuDevice()) {
    b->renderer_ = SDL_CreateRenderer(
        b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (b->renderer_ && choose && rasterisesInSoftware(b->renderer_)) {
      SDL_DestroyRenderer(b->renderer_);
      b->renderer_ = nullptr;
    }
  }
  if (!b->renderer_) {
    if (!choose) SDL_Log("video: no accelerated renderer (%s); using the software renderer", SDL_GetError());
    // The window's own pixels, not a GL texture standing in for them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
  }
  if (b->renderer_) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(b->renderer_, &info) == 0) SDL_Log("video: drawing with SDL's %s renderer", info.name);
  }
  if (!b->renderer_ || !b->init()) {
    SDL_Log("video: cannot create a renderer: %s", SDL_GetError());
    return nullptr;
  }
  return b;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createHeadless(int width, int height) {
  std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend);
  b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                               SDL_PIXELFORMAT_ARGB8888);
  if (b->surface_) b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
  if (!b->renderer_ || !b->init()) {
    SDL_Log("video: cannot create the headless renderer: %s", SDL_GetError());
    return nullptr;
  }
  return b;
}

bool SdlRenderBackend::init() {
  if (SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND) != 0) return false;
  text_ = std::make_unique<GlyphRuns>(renderer_);
  SDL_RendererInfo info{};
  softwareRenderer_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  updateOutputSize();
  return true;
}

SdlRenderBackend::~SdlRenderBackend() {
  // Textures belong to the renderer: free them first.
  prepared_.clear();
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
  textures_.clear();
  text_.reset();
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlRenderBackend::updateOutputSize() {
  if (surface_) {
    outW_ = surface_->w;
    outH_ = surface_->h;
  } else if (SDL_GetRendererOutputSize(renderer_, &outW_, &outH_) != 0) {
    SDL_GetWindowSize(window_, &outW_, &outH_);
  }
  outW_ = std::max(1, outW_);
  outH_ = std::max(1, outH_);
  scale_ = std::min(outW_ / kCanvasWidth, outH_ / kCanvasHeight);
}

Vec2 SdlRenderBackend::canvasToPixel(Vec2 p) const { return canvasToPixelXf().apply(p); }

Vec2 SdlRenderBackend::pixelToCanvas(Vec2 px) const {
  return {(px.x - outW_ * 0.5f) / scale_, (outH_ * 0.5f - px.y) / scale_};
}

Vec2 SdlRenderBackend::windowToCanvas(Vec2 w) const {
  if (window_) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0 && wh > 0) w = {w.x * outW_ / ww, w.y * outH_ / wh};
  }
  return pixelToCanvas(w);
}

// ---- textures

TextureInfo SdlRenderBackend::adopt(SDL_Surface* surface) {
  if (!surface) return {};
  // In the output's pixel format, so copies need no conversion.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888)
    if (SDL_Surface* c = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
      SDL_FreeSurface(surface);
      surface = c;
    }
  bool opaque = surface->format->format == SDL_PIXELFORMAT_ARGB8888;
  if (opaque && SDL_LockSurface(surface) == 0) {
    for (int y = 0; y < surface->h && opaque; ++y) {
      auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < surface->w; ++x)
        if ((row[x] >> 24) != 0xFF) {
          opaque = false;
          break;
        }
    }
    SDL_UnlockSurface(surface);
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  int w = surface->w, h = surface->h;
  // Headless, the pixels stay for the blends the renderer does slowly (see blendScaled).
  std::shared_ptr<SDL_Surface> pixels;
  if (surface_ && t && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface))
    pixels.reset(surface, SDL_FreeSurface);
  else
    SDL_FreeSurface(surface);
  if (!t) {
    SDL_Log("video: cannot create a texture: %s", SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  int id = nextTexture_++;
  Uint32 format = 0;
  SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr);
  textures_[id] = {t, w, h, opaque && format == SDL_PIXELFORMAT_ARGB8888, std::move(pixels)};
  return {id, w, h};
}

TextureInfo SdlRenderBackend::loadTexture(const std::string& file) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (rw && !pictureFits(rw, file)) {
    SDL_RWclose(rw);
    return {};
  }
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) {
    SDL_Log("video: cannot load %s: %s", file.c_str(), IMG_GetError());
    return {};
  }
  return adopt(s);
}

TextureInfo SdlRenderBackend::textureFromPixels(const std::uint8_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0) return {};
  // The wrapper only borrows the pixels; the texture gets its own copy.
  return adopt(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height,
                                                  32, width * 4, SDL_PIXELFORMAT_RGBA32));
}

TextureInfo SdlRenderBackend::textureFromEncoded(const std::string& bytes) {
  if (bytes.empty()) return {};
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (rw && !pictureFits(rw, "a downloaded picture")) {
    SDL_RWclose(rw);
    return {};
  }
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) return {};
  return adopt(s);
}

void SdlRenderBackend::freeTexture(int id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second.texture);
  textures_.erase(it);
}

// ---- frames

void SdlRenderBackend::beginFrame(Color clear, bool covered) {
  updateOutputSize();
  if (window_) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    if (info.flags & SDL_RENDERER_TARGETTEXTURE) {
      if (!frame_ || frameW_ != outW_ || frameH_ != outH_) {
        if (frame_) SDL_DestroyTexture(frame_);
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   outW_, outH_);
        frameW_ = outW_;
        frameH_ = outH_;
      }
      if (frame_) SDL_SetRenderTarget(renderer_, frame_);
    }
  }
  // Bars first over the whole output (when the canvas leaves any), then the canvas, clipped
  // so nothing spills into them.
  Vec2 lo = canvasToPixel({-kCanvasWidth / 2, kCanvasHeight / 2});
  Vec2 hi = canvasToPixel({kCanvasWidth / 2, -kCanvasHeight / 2});
  int x0 = int(std::lround(lo.x)), y0 = int(std::lround(lo.y));
  SDL_Rect rc{x0, y0, int(std::lround(hi.x)) - x0, int(std::lround(hi.y)) - y0};
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (rc.x > 0 || rc.y > 0 || rc.x + rc.w < outW_ || rc.y + rc.h < outH_) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  clip_ = rc;
  std::swap(askedLastFrame_, askedThisFrame_);
  askedThisFrame_.clear();
  SDL_RenderSetClipRect(renderer_, &rc);
  if (!covered) {
    SDL_Color c = toSdl(clear);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &rc);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  inFrame_ = true;
}

void SdlRenderBackend::endFrame() {
  if (!inFrame_) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (frame_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
  inFrame_ = false;
  // A window without a frame texture has nothing readable once it is shown.
  haveFrame_ = surface_ || frame_;
}

bool SdlRenderBackend::readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (!haveFrame_ || inFrame_) return false;
  width = surface_ ? surface_->w : frameW_;
  height = surface_ ? surface_->h : frameH_;
  rgba.resize(std::size_t(width) * height * 4);
  SDL_Texture* prev = SDL_GetRenderTarget(renderer_);
  if (frame_) SDL_SetRenderTarget(renderer_, frame_);
  int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
  SDL_SetRenderTarget(renderer_, prev);
  return rc == 0;
}

bool SdlRenderBackend::saveFramePNG(const std::string& file) {
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  if (!readFrame(px, w, h)) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, file.c_str()) == 0;
  if (!ok) SDL_Log("video: cannot write %s: %s", file.c_str(), IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

// ---- drawing a sprite's grid

namespace {
// Texture ids are never handed out twice, so an id names one picture for good.
std::string imageName(int id) {
  std::string s = "i";
  put(s, id);
  return s;
}
}  // namespace

// Drawn once as it would be drawn into the frame, but into a transparent texture of the
// bounding box, copying rather than blending, so that copying the result over the frame
// with blending gives the same pixels. Made only for a picture asked for in two frames in a
// row, so one that changes every frame (a fade, a growing pulse) is drawn as before and
// does not push the still ones out.
SDL_Texture* SdlRenderBackend::prepared(const std::string& key, int w, int h,
                                        const std::function<void()>& draw) {
  // A GPU scales, tints and turns as it copies: keeping drawn copies there would only hold
  // memory.
  if (!softwareRenderer_) return nullptr;
  if (Prepared* p = prepared_.find(key)) return p->texture;
  if (w <= 0 || h <= 0 || w > 2048 || h > 2048) return nullptr;
  if (!askedLastFrame_.count(key) && askedThisFrame_.insert(key).second) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return nullptr;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, t) != 0) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  draw();
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, &clip_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  prepared_.insert(key, Prepared{t}, std::size_t(w) * h * 4);
  return t;
}

// A scaled or tinted copy that changes every frame (a pulse growing as it fades), blended
// straight into the headless surface: the software renderer stretches into a scratch
// surface and then tints and blends through its generic per-pixel path, several times
// slower. Bilinear as the renderer's linear scaling, tint and blend as its blend mode.
void SdlRenderBackend::blendScaled(const SDL_Surface& src, const SDL_Rect& s, const SDL_Rect& d, SDL_Color col) {
  SDL_Rect area;
  SDL_Rect out{0, 0, surface_->w, surface_->h};
  if (!SDL_IntersectRect(&d, &clip_, &area) || !SDL_IntersectRect(&area, &out, &area)) return;
  if (s.x < 0 || s.y < 0 || s.x + s.w > src.w || s.y + s.h > src.h) return;
  // Per output column and row: the first source texel and the weight (0..256) of the next.
  auto axis = [](int from, int count, int offset, int srcLen, int dstLen, std::vector<int>& at, std::vector<int>& w) {
    at.resize(count);
    w.resize(count);
    const float k = float(srcLen) / float(dstLen);
    for (int i = 0; i < count; ++i) {
      float f = std::clamp((float(from + i - offset) + 0.5f) * k - 0.5f, 0.f, float(srcLen - 1));
      int i0 = std::min(int(f), srcLen - 1);
      at[i] = i0;
      w[i] = i0 + 1 < srcLen ? int((f - float(i0)) * 256 + 0.5f) : 0;
    }
  };
  axis(area.x, area.w, d.x, s.w, d.w, colAt_, colW_);
  axis(area.y, area.h, d.y, s.h, d.h, rowAt_, rowW_);
  const Uint32 cr = col.r, cg = col.g, cb = col.b, ca = col.a;
  const auto* base = static_cast<const Uint8*>(src.pixels);
  for (int j = 0; j < area.h; ++j) {
    const int sy = s.y + rowAt_[j], wy = rowW_[j];
    const auto* r0 = reinterpret_cast<const Uint32*>(base + std::size_t(sy) * src.pitch) + s.x;
    const auto* r1 = wy ? reinterpret_cast<const Uint32*>(base + std::size_t(sy + 1) * src.pitch) + s.x : r0;
    auto* o = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) +
                                        std::size_t(area.y + j) * surface_->pitch) + area.x;
    for (int i = 0; i < area.w; ++i) {
      const int sx = colAt_[i], wx = colW_[i];
      const Uint32 p00 = r0[sx], p01 = wx ? r0[sx + 1] : p00, p10 = r1[sx], p11 = wx ? r1[sx + 1] : p10;
      if (((p00 | p01 | p10 | p11) >> 24) == 0) continue;  // wholly clear here
      auto lerp2 = [&](int shift) {
        Uint32 a = (p00 >> shift) & 0xFF, b = (p01 >> shift) & 0xFF, c = (p10 >> shift) & 0xFF, e = (p11 >> shift) & 0xFF;
        Uint32 top = a * Uint32(256 - wx) + b * Uint32(wx), bottom = c * Uint32(256 - wx) + e * Uint32(wx);
        return (top * Uint32(256 - wy) + bottom * Uint32(wy) + (1u << 15)) >> 16;
      };
      const Uint32 sa = lerp2(24) * ca / 255;
      if (!sa) continue;
      const Uint32 sr = lerp2(16) * cr / 255, sg = lerp2(8) * cg / 255, sb = lerp2(0) * cb / 255;
      const Uint32 dp = o[i], inv = 255 - sa;
      const Uint32 dr = (dp >> 16) & 0xFF, dg = (dp >> 8) & 0xFF, db = dp & 0xFF, da = dp >> 24;
      o[i] = ((sa + da * inv / 255) << 24) | (((sr * sa + dr * inv) / 255) << 16) | (((sg * sa + dg * inv) / 255) << 8) |
             ((sb * sa + db * inv) / 255);
    }
  }
}

void SdlRenderBackend::drawGrid(const Texture* tex, const std::string& name, const Affine2& m, const float* xs, int nx, const float* ys,
                                int ny, const float* us, const float* vs, SDL_Color col) {
  SDL_Texture* t = tex ? tex->texture : nullptr;
  if (m.b == 0 && m.c == 0) {
    Cell cells[9];
    int n = uprightCells(m, xs, nx, ys, ny, us, vs, tex ? tex->width : 0, tex ? tex->height : 0, cells);
    if (!n) return;
    SDL_Rect box = cells[0].dst;
    for (int k = 1; k < n; ++k) SDL_UnionRect(&box, &cells[k].dst, &box);
    if (!overlaps(box, clip_)) return;
    if (!t) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
      for (int k = 0; k < n; ++k) SDL_RenderFillRect(renderer_, &cells[k].dst);
      return;
    }
    const bool white = col.r == 255 && col.g == 255 && col.b == 255;
    // An opaque picture drawn as it is is copied; blending it would give the same pixels.
    const bool opaque = tex->opaque && col.a == 255;
    auto drawCells = [&](int dx, int dy, SDL_BlendMode mode) {
      SDL_SetTextureColorMod(t, col.r, col.g, col.b);
      SDL_SetTextureAlphaMod(t, col.a);
      SDL_SetTextureBlendMode(t, mode);
      for (int k = 0; k < n; ++k) {
        SDL_Rect d = cells[k].dst;
        d.x -= dx;
        d.y -= dy;
        SDL_RenderCopyEx(renderer_, t, &cells[k].src, &d, 0, nullptr, SDL_RendererFlip(cells[k].flip));
      }
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    };
    const Cell& c0 = cells[0];
    if (n == 1 && c0.flip == 0 && c0.src.w == c0.dst.w && c0.src.h == c0.dst.h && white && col.a == 255) {
      drawCells(0, 0, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      return;
    }
    // Scaled, mirrored, sliced or tinted (the software renderer tints pixel by pixel at
    // several times the cost of a copy): kept at its drawn size, tint included.
    std::string key = name;
    put(key, col);
    put(key, box.w);
    put(key, box.h);
    for (int k = 0; k < n; ++k) {
      SDL_Rect d{cells[k].dst.x - box.x, cells[k].dst.y - box.y, cells[k].dst.w, cells[k].dst.h};
      put(key, cells[k].src);
      put(key, d);
      put(key, cells[k].flip);
    }
    if (SDL_Texture* p = prepared(key, box.w, box.h, [&] { drawCells(box.x, box.y, SDL_BLENDMODE_NONE); })) {
      SDL_SetTextureBlendMode(p, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(renderer_, p, nullptr, &box);
      return;
    }
    if (n == 1 && c0.flip == 0 && tex->pixels && surface_ && SDL_GetRenderTarget(renderer_) == nullptr) {
      SDL_RenderFlush(renderer_);
      blendScaled(*tex->pixels, c0.src, c0.dst, col);
      return;
    }
    drawCells(0, 0, SDL_BLENDMODE_BLEND);
    return;
  }

  SDL_Vertex grid[16];
  float lox = INFINITY, loy = INFINITY, hix = -INFINITY, hiy = -INFINITY;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      Vec2 p = m.apply({xs[i], ys[j]});
      grid[j * nx + i] = SDL_Vertex{{p.x, p.y}, col, {us[i], vs[j]}};
      lox = std::min(lox, p.x), hix = std::max(hix, p.x);
      loy = std::min(loy, p.y), hiy = std::max(hiy, p.y);
    }
  int idx[54];
  int ni = 0;
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      // Cells squeezed to nothing (a border wider than its share) are skipped.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      int a = j * nx + i, b = a + 1, c = a + nx, d = c + 1;
      for (int k : {a, b, d, a, d, c}) idx[ni++] = k;
    }
  if (!ni) return;
  SDL_Rect box{int(std::floor(lox)), int(std::floor(loy)), 0, 0};
  box.w = int(std::ceil(hix)) - box.x + 1;
  box.h = int(std::ceil(hiy)) - box.y + 1;
  if (!overlaps(box, clip_)) return;
  // SDL's software renderer takes two triangles in a row that make an upright rectangle of
  // one colour for a plain copy from the top-left to the bottom-right texture corner, which
  // loses a quarter turn. A degenerate triangle between the two keeps them apart.
  int sep[54 + 51];  // 18 triangles and the 17 between them
  int ns = 0;
  for (int k = 0; k < ni; k += 3) {
    if (k) sep[ns++] = idx[k], sep[ns++] = idx[k], sep[ns++] = idx[k];
    sep[ns++] = idx[k], sep[ns++] = idx[k + 1], sep[ns++] = idx[k + 2];
  }
  const int nv = nx * ny;
  if (t) {
    // A turned picture (a tilted key and its letter): the triangle rasteriser costs tens of
    // nanoseconds a pixel, so it is drawn once where it stands and copied after.
    std::string key = name;
    put(key, ns);
    for (int k = 0; k < nv; ++k) {
      put(key, grid[k].position.x - box.x);
      put(key, grid[k].position.y - box.y);
      put(key, grid[k].color);
      put(key, grid[k].tex_coord);
    }
    auto draw = [&] {
      SDL_Vertex local[16];
      for (int k = 0; k < nv; ++k) {
        local[k] = grid[k];
        local[k].position.x -= box.x;
        local[k].position.y -= box.y;
      }
      SDL_SetTextureColorMod(t, 255, 255, 255);
      SDL_SetTextureAlphaMod(t, 255);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
      SDL_RenderGeometry(renderer_, t, local, nv, sep, ns);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    };
    if (SDL_Texture* p = prepared(key, box.w, box.h, draw)) {
      SDL_RenderCopy(renderer_, p, nullptr, &box);
      return;
    }
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
  }
  SDL_RenderGeometry(renderer_, t, grid, nv, sep, ns);
}

// ---- images

void SdlRenderBackend::drawImage(const ImageDraw& d) {
  if (!inFrame_ || d.w <= 0 || d.h <= 0) return;
  SDL_Color col = toSdl(d.color);
  if (col.a == 0) return;
  const Texture* tex = nullptr;
  float tw = 1, th = 1;
  if (d.texture != 0) {
    auto it = textures_.find(d.texture);
    if (it == textures_.end()) return;
    tex = &it->second;
    tw = float(it->second.width);
    th = float(it->second.height);
  }
  Affine2 m = canvasToPixelXf() * d.xf;
  if (!tex || !d.borders.any()) {
    float xs[2] = {d.x, d.x + d.w}, ys[2] = {d.y, d.y + d.h};
    float us[2] = {0, 1}, vs[2] = {1, 0};  // texture rows run top down, local y up
    drawGrid(tex, imageName(d.texture), m, xs, 2, ys, 2, us, vs, col);
    return;
  }
  // Borders keep their size; when the rectangle is smaller than two borders they shrink
  // together so the corners still meet.
  const Borders& b = d.borders;
  float l = b.left * d.borderScale, r = b.right * d.borderScale;
  float bo = b.bottom * d.borderScale, t = b.top * d.borderScale;
  if (l + r > d.w) {
    float k = d.w / (l + r);
    l *= k;
    r *= k;
  }
  if (bo + t > d.h) {
    float k = d.h / (bo + t);
    bo *= k;
    t *= k;
  }
  float xs[4] = {d.x, d.x + l, d.x + d.w - r, d.x + d.w};
  float ys[4] = {d.y, d.y + bo, d.y + d.h - t, d.y + d.h};
  float us[4] = {0, b.left / tw, 1 - b.right / tw, 1};
  float vs[4] = {1, 1 - b.bottom / th, b.top / th, 0};
  drawGrid(tex, imageName(d.texture), m, xs, 4, ys, 4, us, vs, col);
}

// ---- text

int SdlRenderBackend::fontPixelSize(int fontSize) const {
  return std::clamp(int(std::lround(fontSize * scale_)), 1, 2048);
}

Vec2 SdlRenderBackend::measureText(const std::string& text, int fontSize, FontStyle style, bool rtl) {
  int w = 0, h = 0;
  if (fontSize <= 0 || !text_->measure(text, fontPixelSize(fontSize), style, rtl, w, h))
    return {0, float(std::max(fontSize, 0))};
  return {w / scale_, h / scale_};
}

void SdlRenderBackend::drawText(const TextDraw& d) {
  if (!inFrame_ || d.text.empty() || d.fontSize <= 0) return;
  SDL_Color col = toSdl(d.color);
  if (col.a == 0) return;
  const GlyphRun* run = text_->get(d.text, fontPixelSize(d.fontSize), d.style, d.rtl);
  if (!run) return;
  float w = run->width / scale_, h = run->height / scale_;
  Affine2 m = canvasToPixelXf() * d.xf;
  // Unrotated, unscaled text lands on whole pixels so the glyphs stay sharp.
  if (d.xf.a == 1 && d.xf.d == 1 && d.xf.b == 0 && d.xf.c == 0) {
    Vec2 p = m.apply({d.x, d.y + h});
    m.tx += std::round(p.x) - p.x;
    m.ty += std::round(p.y) - p.y;
  }
  float xs[2] = {d.x, d.x + w}, ys[2] = {d.y, d.y + h};
  float us[2] = {0, 1}, vs[2] = {1, 0};
  Texture glyphs{run->texture, run->width, run->height, false, nullptr};
  // Glyph textures come and go with the text cache: the line itself names the picture.
  std::string name = "t";
  put(name, run->width);
  put(name, run->height);
  put(name, int(d.style));
  put(name, d.rtl);
  put(name, fontPixelSize(d.fontSize));
  name += d.text;
  name += '\0';
  drawGrid(&glyphs, name, m, xs, 2, ys, 2, us, vs, col);
}

void SdlRenderBackend::setFontFiles(const std::string& regular, const std::string& bold) {
  prepared_.clear();  // kept lines are named by their text, not by their glyphs
  text_->setFontFiles(regular, bold);
}

const std::string& SdlRenderBackend::fontProblem() const { return text_->problem(); }

void SdlRenderBackend::setTextCacheLimits(std::size_t maxRuns, std::size_t maxBytes) {
  text_->setLimits(maxRuns, maxBytes);
}

LruStats SdlRenderBackend::textCacheStats() const { return text_->stats(); }

// ---- lines

void SdlRenderBackend::drawLine(const LineDraw& d) {
  if (!inFrame_) return;
  std::vector<Vec2> p;
  p.reserve(d.points.size());
  for (Vec2 q : d.points)
    if (p.empty() || (q - p.back()).length() > 1e-3f) p.push_back(q);
  if (p.size() < 2) return;
  const std::size_t n = p.size();

  std::vector<float> along(n, 0);
  for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + (p[i] - p[i - 1]).length();
  std::vector<Vec2> dir(n - 1), nrm(n - 1);
  for (std::size_t j = 0; j + 1 < n; ++j) {
    dir[j] = normalized(p[j + 1] - p[j]);
    nrm[j] = {-dir[j].y, dir[j].x};
  }

  const Affine2 m = canvasToPixelXf();
  std::vector<SDL_Vertex> vs;
  std::vector<int> idx;
  SDL_Color col{};
  auto add = [&](Vec2 q) {
    Vec2 px = m.apply(q);
    vs.push_back(SDL_Vertex{{px.x, px.y}, col, {0, 0}});
    return int(vs.size()) - 1;
  };
  auto tri = [&](int a, int b, int c) { idx.insert(idx.end(), {a, b, c}); };
  // One piece between two cross edges (l0-r0 and l1-r1). After a round joint its start edge
  // has the joint's centre on it, and before one its end edge does; fanning from that point
  // keeps every edge shared whole with the joint's fan, so the rasteriser leaves no cracks.
  int prevL = 0, prevR = 0, prevC = -1;
  auto piece = [&](int l1, int r1, int c1) {
    int l0 = prevL, r0 = prevR, c0 = prevC;
    if (c0 >= 0) {
      tri(c0, r0, r1);
      if (c1 >= 0) tri(c0, r1, c1), tri(c0, c1, l1);
      else tri(c0, r1, l1);
      tri(c0, l1, l0);
    } else if (c1 >= 0) {
      tri(c1, l1, l0);
      tri(c1, l0, r0);
      tri(c1, r0, r1);
    } else {
      tri(l0, r0, r1);
      tri(l0, r1, l1);
    }
  };
  for (std::size_t i = 0; i < n; ++i) {
    float t = along[i] / along[n - 1];
    float hw = lerp(d.startWidth, d.endWidth, t) * 0.5f;
    col = toSdl(lerp(d.startColor, d.endColor, t));
    if (i == 0 || i == n - 1) {
      Vec2 nv = nrm[i == 0 ? 0 : n - 2];
      int l = add(p[i] + nv * hw), r = add(p[i] - nv * hw);
      if (i) piece(l, r, -1);
      prevL = l;
      prevR = r;
      prevC = -1;
      continue;
    }
    Vec2 a = nrm[i - 1], b = nrm[i];
    Vec2 mid = a + b;
    float cosHalf = mid.length() > 1e-4f ? dot(normalized(mid), b) : 0;
    if (cosHalf > 0.5f) {
      // Gentle turn: a mitre, at most twice the half width long, keeps the strip seamless.
      Vec2 off = normalized(mid) * (hw / cosHalf);
      int l = add(p[i] + off), r = add(p[i] - off);
      piece(l, r, -1);
      prevL = l;
      prevR = r;
      prevC = -1;
      continue;
    }
    // Sharp turn: square off the incoming piece and round the outer corner with a fan.
    int c = add(p[i]);
    int l1 = add(p[i] + a * hw), r1 = add(p[i] - a * hw);
    piece(l1, r1, c);
    int l2 = add(p[i] + b * hw), r2 = add(p[i] - b * hw);
    bool left = cross(dir[i - 1], dir[i]) >= 0;  // turning left puts the outer side on the right
    Vec2 o0 = left ? a * -1 : a, o1 = left ? b * -1 : b;
    float sweep = std::atan2(cross(o0, o1), dot(o0, o1));
    int steps = std::max(1, int(std::ceil(std::fabs(sweep) / (kPi / 8))));
    int prev = left ? r1 : l1;
    for (int s = 1; s < steps; ++s) {
      int q = add(p[i] + rotated(o0, sweep * s / steps) * hw);
      tri(c, prev, q);
      prev = q;
    }
    tri(c, prev, left ? r2 : l2);
    prevL = l2;
    prevR = r2;
    prevC = c;
  }
  SDL_RenderGeometry(renderer_, nullptr, vs.data(), int(vs.size()), idx.data(), int(idx.size()));
}

// ---- events

SdlEvents SdlRenderBackend::pollEvents() {
  SdlEvents in;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        in.quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          in.resized = true;
          updateOutputSize();
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                   e.window.event == SDL_WINDOWEVENT_RESTORED) {
          in.exposed = true;
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          in.quit = true;
        }
        break;
      // Mouse events that SDL makes up from touches are skipped: the finger events carry them.
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
          pointer_ = windowToCanvas({float(e.motion.x), float(e.motion.y)});
          in.samples.push_back({pointer_, mouseDown_ || fingerDown_});
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        pointer_ = windowToCanvas({float(e.button.x), float(e.button.y)});
        mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
        (mouseDown_ ? in.pressed : in.released) = true;
        in.samples.push_back({pointer_, mouseDown_});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // One pointer: the first finger down until it lifts.
        if (e.type == SDL_FINGERDOWN && !fingerDown_) {
          fingerDown_ = true;
          finger_ = e.tfinger.fingerId;
          in.pressed = true;
        } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
          break;
        }
        int ww = outW_, wh = outH_;
        if (window_) SDL_GetWindowSize(window_, &ww, &wh);
        pointer_ = windowToCanvas({e.tfinger.x * ww, e.tfinger.y * wh});
        if (e.type == SDL_FINGERUP) {
          fingerDown_ = false;
          in.released = true;
        }
        in.samples.push_back({pointer_, fingerDown_});
        break;
      }
      case SDL_TEXTINPUT:
        in.text += e.text.text;
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_BACKSPACE) ++in.backspaces;
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) in.enter = true;
        break;
      default:
        break;
    }
  }
  in.pointer = pointer_;
  in.pointerDown = mouseDown_ || fingerDown_;
  return in;
}

}  // namespace eng
