/*
 * Drawing here is lazy: a shape builder returns a closure and a box, combinators wrap those
 * closures, and no distance is worked out until an Image method asks for it at a pixel centre.
 * fill, shadow and glow turn that distance into a weight and pass it to blend, which composites
 * over what is already there, so the order of calls decides what lies on top. Pixels are held
 * premultiplied; get and set convert to and from straight alpha, and savePng reads through get.
 * The random and noise functions depend only on their seeds and arguments, so a picture built from
 * them can be repeated.
 */
#include "tools/spritegen/Raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace art {

// A character that is not a hex digit counts as 0, so a mistyped colour gives a wrong shade rather
// than an error.
static int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// Needs at least six digits after the optional '#'. With eight, the string's own alpha is
// multiplied by the argument: "80" and alpha 0.5 give 128 / 255 * 0.5, about 0.25.
RGBA hex(const char* s, float alpha) {
  if (*s == '#') ++s;
  auto byte = [&](int i) { return (hexDigit(s[i]) * 16 + hexDigit(s[i + 1])) / 255.f; };
  RGBA c{byte(0), byte(2), byte(4), alpha};
  if (std::strlen(s) >= 8) c.a = byte(6) * alpha;
  return c;
}

// Interpolates the straight components and does not clamp t; sampleStops passes it values from 0
// to 1.
RGBA mix(RGBA a, RGBA b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

RGBA withAlpha(RGBA c, float a) { return {c.r, c.g, c.b, a}; }

// Above 1 the excess is the share of white mixed in: 1.5 goes halfway, and 2 or more is pure
// white. Alpha is kept.
RGBA shade(RGBA c, float f) {
  if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
  float t = clamp01(f - 1);
  return {lerp(c.r, 1, t), lerp(c.g, 1, t), lerp(c.b, 1, t), c.a};
}

// ---------------------------------------------------------------- shapes

Shape circle(float cx, float cy, float r) {
  return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r, cy + r};
}

Shape ellipse(float cx, float cy, float rx, float ry) {
  // Not an exact distance, but close enough near the edge for coverage.
  float m = std::min(rx, ry);
  return {[=](float x, float y) {
            float u = (x - cx) / rx, v = (y - cy) / ry;
            float k = std::sqrt(u * u + v * v);
            // gradient length of k to turn the level value into pixels
            float gx = u / rx, gy = v / ry;
            float g = std::sqrt(gx * gx + gy * gy);
            // At the centre k and g are both 0 and the quotient below is undefined, so the smaller
            // radius is returned as the depth.
            if (g < 1e-6f) return -m;
            // k is 1 on the edge and its gradient has length g / k, so dividing k - 1 by that
            // gives pixels. With rx = 20 and ry = 10, a point 22 to the right of the centre has k
            // = 1.1 and g = 0.055, which gives 2.
            return (k - 1) * k / g;
          },
          cx - rx, cy - ry, cx + rx, cy + ry};
}

Shape roundRect(float x, float y, float w, float h, float r) {
  float cx = x + w / 2, cy = y + h / 2, hw = w / 2, hh = h / 2;
  // A radius above half the shorter side would turn the inner rectangle inside out; capped, it
  // gives a pill.
  r = std::min(r, std::min(hw, hh));
  return {[=](float px, float py) {
            // q is the offset from the rectangle left after shrinking by r. Past its corner the
            // straight-line length counts, which rounds the corner; inside it, the nearer side
            // counts.
            float qx = std::fabs(px - cx) - (hw - r), qy = std::fabs(py - cy) - (hh - r);
            float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
          },
          x, y, x + w, y + h};
}

// Needs at least one point, and neighbouring points must differ because each edge's squared length
// is a divisor. The last point joins back to the first, and either winding works.
Shape polygon(std::vector<V2> pts) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto p : pts) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {[pts = std::move(pts)](float x, float y) {
            V2 p{x, y};
            size_t n = pts.size();
            float d = dot(p - pts[0], p - pts[0]);
            float s = 1;
            // j trails i by one and starts at the last point, so the closing edge is handled too.
            // Squared distances are compared, leaving a single square root for the end.
            for (size_t i = 0, j = n - 1; i < n; j = i, i++) {
              V2 e = pts[j] - pts[i], w = p - pts[i];
              float t = std::clamp(dot(w, e) / dot(e, e), 0.f, 1.f);
              V2 b = w - e * t;
              d = std::min(d, dot(b, b));
              // The sign flips for each edge crossed by a horizontal ray from the point. The test
              // uses >= at one end and < at the other, so a vertex shared by two edges is not
              // counted twice.
              bool c1 = p.y >= pts[i].y, c2 = p.y < pts[j].y, c3 = e.x * w.y > e.y * w.x;
              if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
            }
            return s * std::sqrt(d);
          },
          x0, y0, x1, y1};
}

// Even vertices are tips and odd ones notches. Five points make ten vertices 36 degrees apart, and
// a rotation of -90 puts the first tip at the top because y grows downward.
Shape star(float cx, float cy, float rOuter, float rInner, int points, float rotDeg) {
  std::vector<V2> pts;
  for (int i = 0; i < points * 2; ++i) {
    float a = (rotDeg + i * 180.f / points) * kPi / 180.f;
    float r = (i % 2 == 0) ? rOuter : rInner;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return polygon(std::move(pts));
}

static float segDist(V2 p, V2 a, V2 b) {
  V2 pa = p - a, ba = b - a;
  // The floor on the divisor lets a and b coincide; the result is then the distance to that single
  // point.
  float h = std::clamp(dot(pa, ba) / std::max(dot(ba, ba), 1e-9f), 0.f, 1.f);
  return len(pa - ba * h);
}

Shape segment(V2 a, V2 b, float thickness) {
  float r = thickness / 2;
  return {[=](float x, float y) { return segDist({x, y}, a, b) - r; }, std::min(a.x, b.x) - r,
          std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r};
}

// The closure holds its own copy of the points, so the caller's vector may go away. Joints come
// out round because the capsules overlap there. With fewer than two points the distance stays huge
// and nothing is drawn.
Shape polyline(const std::vector<V2>& pts, float thickness) {
  float r = thickness / 2;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto p : pts) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {[=](float x, float y) {
            float d = 1e9f;
            for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, segDist({x, y}, pts[i - 1], pts[i]));
            return d - r;
          },
          x0 - r, y0 - r, x1 + r, y1 + r};
}

// a1Deg should lie between a0Deg and a0Deg + 360. For an arc from 200 to 250, atan2 reports -150
// for a point that is wrapped to 210 and so falls on the arc. Outside the span, the distance to
// the nearer end gives round caps.
Shape arc(float cx, float cy, float r, float a0Deg, float a1Deg, float thickness) {
  float a0 = a0Deg * kPi / 180, a1 = a1Deg * kPi / 180;
  V2 e0{cx + r * std::cos(a0), cy + r * std::sin(a0)};
  V2 e1{cx + r * std::cos(a1), cy + r * std::sin(a1)};
  float t = thickness / 2;
  return {[=](float x, float y) {
            float a = std::atan2(y - cy, x - cx);
            // bring the angle into [a0, a0 + 2pi)
            while (a < a0) a += 2 * kPi;
            while (a >= a0 + 2 * kPi) a -= 2 * kPi;
            if (a <= a1) return std::fabs(std::hypot(x - cx, y - cy) - r) - t;
            return std::min(len(V2{x, y} - e0), len(V2{x, y} - e1)) - t;
          },
          cx - r - t, cy - r - t, cx + r + t, cy + r + t};
}

Shape unite(Shape a, Shape b) {
  return {[=](float x, float y) { return std::min(a(x, y), b(x, y)); }, std::min(a.x0, b.x0),
          std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Disjoint shapes can give a box whose start lies past its end; forBox then simply has no pixels
// to visit.
Shape intersect(Shape a, Shape b) {
  return {[=](float x, float y) { return std::max(a(x, y), b(x, y)); }, std::max(a.x0, b.x0),
          std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Shape subtract(Shape a, Shape b) {
  return {[=](float x, float y) { return std::max(a(x, y), -b(x, y)); }, a.x0, a.y0, a.x1, a.y1};
}

// Folding the distance around the edge leaves a band reaching half the width to either side, hence
// the larger box.
Shape ring(Shape a, float width) {
  float h = width / 2;
  return {[=](float x, float y) { return std::fabs(a(x, y)) - h; }, a.x0 - h, a.y0 - h, a.x1 + h, a.y1 + h};
}

// Adding a constant moves the zero line. The box has to grow when by is negative; when shrinking,
// the old box is merely larger than needed.
Shape inset(Shape a, float by) {
  float g = std::max(0.f, -by);
  return {[=](float x, float y) { return a(x, y) + by; }, a.x0 - g, a.y0 - g, a.x1 + g, a.y1 + g};
}

Shape translate(Shape a, float dx, float dy) {
  return {[=](float x, float y) { return a(x - dx, y - dy); }, a.x0 + dx, a.y0 + dy, a.x1 + dx, a.y1 + dy};
}

Shape rotate(Shape a, float cx, float cy, float deg) {
  float r = deg * kPi / 180, c = std::cos(r), s = std::sin(r);
  // bounding box of the rotated box
  float xs[4] = {a.x0, a.x1, a.x1, a.x0}, ys[4] = {a.y0, a.y0, a.y1, a.y1};
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int i = 0; i < 4; ++i) {
    float dx = xs[i] - cx, dy = ys[i] - cy;
    float rx = cx + dx * c - dy * s, ry = cy + dx * s + dy * c;
    x0 = std::min(x0, rx), y0 = std::min(y0, ry), x1 = std::max(x1, rx), y1 = std::max(y1, ry);
  }
  // The corners above were turned forward, while the sample point is turned back by the same angle
  // to look up the unrotated shape.
  return {[=](float x, float y) {
            float dx = x - cx, dy = y - cy;
            return a(cx + dx * c + dy * s, cy - dx * s + dy * c);
          },
          x0, y0, x1, y1};
}

// ---------------------------------------------------------------- paints

Paint solid(RGBA c) {
  return [=](float, float) { return c; };
}

// Stops must be non-empty and sorted by t. Values outside the range take the end colours. With
// stops at 0, 0.5 and 1, t = 0.75 lies halfway between the second and third.
RGBA sampleStops(const std::vector<Stop>& stops, float t) {
  if (t <= stops.front().t) return stops.front().c;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].t) {
      float u = (t - stops[i - 1].t) / std::max(stops[i].t - stops[i - 1].t, 1e-6f);
      return mix(stops[i - 1].c, stops[i].c, u);
    }
  }
  return stops.back().c;
}

// t is the projection onto p0-p1, 0 at p0 and 1 at p1. If the points coincide, t is 0 and the
// first stop fills everything.
Paint linear(V2 p0, V2 p1, std::vector<Stop> stops) {
  V2 d = p1 - p0;
  float l2 = std::max(dot(d, d), 1e-6f);
  return [=](float x, float y) { return sampleStops(stops, dot(V2{x, y} - p0, d) / l2); };
}

Paint radial(V2 c, float r, std::vector<Stop> stops) {
  return [=](float x, float y) { return sampleStops(stops, len(V2{x, y} - c) / r); };
}

// ---------------------------------------------------------------- image

Image::Image(int w, int h) : w_(w), h_(h), px_(size_t(w) * h) {}

// Source-over on premultiplied values. Alpha 0.5 at coverage 0.5 gives a = 0.25, so 0.75 of the
// old pixel remains. Off-canvas pixels are skipped here, whereas get and set do no range check.
void Image::blend(int x, int y, RGBA c, float cov) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || cov <= 0) return;
  float a = c.a * cov;
  RGBA& d = px_[size_t(y) * w_ + x];
  d.r = c.r * a + d.r * (1 - a);
  d.g = c.g * a + d.g * (1 - a);
  d.b = c.b * a + d.b * (1 - a);
  d.a = a + d.a * (1 - a);
}

RGBA Image::get(int x, int y) const {
  const RGBA& p = px_[size_t(y) * w_ + x];
  if (p.a <= 0) return {0, 0, 0, 0};
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Image::set(int x, int y, RGBA c) { px_[size_t(y) * w_ + x] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

template <class F>
static void forBox(int w, int h, float x0, float y0, float x1, float y1, float grow, F f) {
  int ix0 = std::max(0, int(std::floor(x0 - grow))), iy0 = std::max(0, int(std::floor(y0 - grow)));
  int ix1 = std::min(w - 1, int(std::ceil(x1 + grow))), iy1 = std::min(h - 1, int(std::ceil(y1 + grow)));
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) f(x, y);
}

void Image::fill(const Shape& s, const Paint& p, float opacity) {
  forBox(w_, h_, s.x0, s.y0, s.x1, s.y1, 2, [&](int x, int y) {
    float fx = x + 0.5f, fy = y + 0.5f;
    // Coverage is 0.5 on the edge, full half a pixel inside and zero half a pixel outside.
    float cov = clamp01(0.5f - s(fx, fy));
    if (cov > 0) blend(x, y, p(fx, fy), cov * opacity);
  });
}

// The weight is 1 at blur pixels inside the edge, 0.5 on it and 0 at blur pixels outside, so the
// box grows by blur too. The area under the shape is also darkened, so draw the shadow before the
// shape.
void Image::shadow(const Shape& s, RGBA c, float blur, float dx, float dy) {
  forBox(w_, h_, s.x0 + dx, s.y0 + dy, s.x1 + dx, s.y1 + dy, blur + 2, [&](int x, int y) {
    float d = s(x + 0.5f - dx, y + 0.5f - dy);
    float cov = 1 - smoothstep(-blur, blur, d);
    if (cov > 0) blend(x, y, c, cov);
  });
}

void Image::glow(const Shape& s, RGBA c, float radius) {
  forBox(w_, h_, s.x0, s.y0, s.x1, s.y1, radius + 2, [&](int x, int y) {
    float d = s(x + 0.5f, y + 0.5f);
    float t = d <= 0 ? 1.f : 1 - clamp01(d / radius);
    // Squaring makes the glow fade quickly: at half the radius the weight is 0.25.
    if (t > 0) blend(x, y, c, t * t);
  });
}

void Image::paintAll(const Paint& p) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) blend(x, y, p(x + 0.5f, y + 0.5f), 1);
}

void Image::fillBelow(const std::function<float(float)>& hf, const Paint& p, float opacity) {
  for (int x = 0; x < w_; ++x) {
    float fx = x + 0.5f;
    float h = hf(fx);
    float slope = hf(fx + 0.5f) - hf(fx - 0.5f);
    // Dividing the vertical gap by this approximates the distance at right angles to the curve.
    // With slope 0.75 it is 1.25, so a centre 0.5 above the curve has d = 0.4 and coverage 0.1.
    float norm = std::sqrt(1 + slope * slope);
    int y0 = std::max(0, int(std::floor(h - 2 - std::fabs(slope))));
    for (int y = y0; y < h_; ++y) {
      float fy = y + 0.5f;
      float d = (h - fy) / norm;
      float cov = clamp01(0.5f - d);
      if (cov > 0) blend(x, y, p(fx, fy), cov * opacity);
    }
  }
}

// Visits the whole canvas instead of the shape's box, because pixels outside the shape must be
// cleared. Colour is scaled along with alpha to stay premultiplied.
void Image::maskBy(const Shape& s) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      float cov = clamp01(0.5f - s(x + 0.5f, y + 0.5f));
      RGBA& d = px_[size_t(y) * w_ + x];
      d.r *= cov, d.g *= cov, d.b *= cov, d.a *= cov;
    }
}

bool Image::savePng(const std::string& path) const {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  SDL_LockSurface(s);
  for (int y = 0; y < h_; ++y) {
    // Rows are stepped by pitch, which may be larger than four bytes per pixel. RGBA32 fixes the
    // byte order in memory as R, G, B, A on any machine.
    auto* row = static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch;
    for (int x = 0; x < w_; ++x) {
      RGBA c = get(x, y);
      auto q = [](float v) { return uint8_t(std::lround(clamp01(v) * 255)); };
      // Fully transparent pixels are written as black so the files compress well.
      if (c.a < 0.5f / 255) c = {0, 0, 0, 0};
      row[x * 4 + 0] = q(c.r);
      row[x * 4 + 1] = q(c.g);
      row[x * 4 + 2] = q(c.b);
      row[x * 4 + 3] = q(c.a);
    }
  }
  SDL_UnlockSurface(s);
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

// ---------------------------------------------------------------- randomness

uint64_t Rng::next() {
  // splitmix64
  uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, so rounding can never produce 1.
float Rng::uniform() { return float(next() >> 40) / float(1ull << 24); }

// An empty or reversed range returns a.
int Rng::irange(int a, int b) { return a + int(next() % uint64_t(std::max(1, b - a))); }

static float hashf(int32_t i, uint32_t seed) {
  uint32_t h = uint32_t(i) * 374761393u + seed * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

float noise1(float x, uint32_t seed) {
  float fl = std::floor(x);
  int32_t i = int32_t(fl);
  float t = x - fl;
  // Smoothing t makes the slope zero at whole numbers, so neighbouring cells join without a kink.
  t = t * t * (3 - 2 * t);
  return lerp(hashf(i, seed), hashf(i + 1, seed), t);
}

float fbm1(float x, uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * noise1(x, seed + o * 101);
    norm += amp;
    x *= 2.03f;
    amp *= 0.5f;
  }
  // Dividing by the summed amplitudes keeps the result in [0, 1]; three octaves add up to 0.875.
  // octaves must be at least 1, or this is 0 / 0.
  return sum / norm;
}

}  // namespace art
