// A tiny anti-aliased rasteriser: shapes are signed-distance functions (negative
// inside, in pixels), paints map a point to a colour, and a fill blends the
// paint into the image with the pixel's coverage taken from the distance.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

struct RGBA {
  float r = 0, g = 0, b = 0, a = 0;  // straight (not premultiplied) alpha
};

// "#RRGGBB" or "#RRGGBBAA".
RGBA hex(const char* s, float alpha = 1.f);
RGBA mix(RGBA a, RGBA b, float t);
RGBA withAlpha(RGBA c, float a);
RGBA shade(RGBA c, float f);  // f < 1 darkens, f > 1 lightens toward white

struct V2 {
  float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
inline float dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline float len(V2 a) { return std::sqrt(dot(a, a)); }

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float smoothstep(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
constexpr float kPi = 3.14159265358979f;

// A shape: its distance function and a bounding box (pixels) outside which
// the distance is known to be positive, so fills can skip those pixels.
struct Shape {
  std::function<float(float, float)> d;
  float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
  float operator()(float x, float y) const { return d(x, y); }
};

Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
Shape roundRect(float x, float y, float w, float h, float r);  // top-left corner and size
Shape polygon(std::vector<V2> pts);
Shape star(float cx, float cy, float rOuter, float rInner, int points, float rotDeg = -90);
Shape segment(V2 a, V2 b, float thickness);  // capsule
Shape polyline(const std::vector<V2>& pts, float thickness);
// Arc of a circle between two angles (degrees, counter-clockwise from +x in
// screen space where y grows downward, so positive angles turn clockwise on screen).
Shape arc(float cx, float cy, float r, float a0Deg, float a1Deg, float thickness);

Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape ring(Shape a, float width);     // outline of width centred on the edge
Shape inset(Shape a, float by);       // grow (by < 0) or shrink (by > 0)
Shape translate(Shape a, float dx, float dy);
Shape rotate(Shape a, float cx, float cy, float deg);

using Paint = std::function<RGBA(float, float)>;
Paint solid(RGBA c);
struct Stop {
  float t;
  RGBA c;
};
RGBA sampleStops(const std::vector<Stop>& stops, float t);
Paint linear(V2 p0, V2 p1, std::vector<Stop> stops);
Paint radial(V2 c, float r, std::vector<Stop> stops);

class Image {
 public:
  Image(int w, int h);
  int w() const { return w_; }
  int h() const { return h_; }
  // Blends a straight-alpha colour over the pixel with weight `cov`.
  void blend(int x, int y, RGBA c, float cov);
  RGBA get(int x, int y) const;
  void set(int x, int y, RGBA c);

  void fill(const Shape& s, const Paint& p, float opacity = 1.f);
  void fill(const Shape& s, RGBA c, float opacity = 1.f) { fill(s, solid(c), opacity); }
  // A soft shadow: the shape offset by (dx, dy), its edge blurred over `blur` pixels.
  void shadow(const Shape& s, RGBA c, float blur, float dx, float dy);
  // Soft glow: like a shadow but without offset and with a wider falloff.
  void glow(const Shape& s, RGBA c, float radius);
  // Paints every pixel (the whole canvas).
  void paintAll(const Paint& p);
  // Fills everything below the curve y = h(x) (terrain), anti-aliased by slope.
  void fillBelow(const std::function<float(float)>& h, const Paint& p, float opacity = 1.f);
  // Uses `alphaOf` as a mask: multiplies every pixel's alpha by it.
  void maskBy(const Shape& s);

  bool savePng(const std::string& path) const;

 private:
  int w_, h_;
  std::vector<RGBA> px_;  // premultiplied
};

// Deterministic random numbers, the same on every machine.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t next();
  float uniform();                       // [0, 1)
  float range(float a, float b) { return a + (b - a) * uniform(); }
  int irange(int a, int bExclusive);     // [a, b)

 private:
  uint64_t s_;
};

// Smooth 1D value noise in [0, 1], period-free.
float noise1(float x, uint32_t seed);
float fbm1(float x, uint32_t seed, int octaves);

}  // namespace art
