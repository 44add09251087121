// Procedural landscapes: the 47 chapter pictures and the two screen backgrounds.
// Each chapter draws from its own seed, so a picture comes out the same on every run.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/spritegen/Sprites.h"

namespace art {
namespace {

// Paints layered landscapes from code: a palette is picked, then each layer covers the one before
// it, from the sky down to the foreground and a final tint. The ground lines are functions from x
// to y, used both to fill the land and to stand trees, buildings and flowers on it. One random
// generator is handed by reference through a picture, so adding, removing or reordering a draw
// changes what is drawn after it. The two entry points at the end create the images, have them
// painted and pass them to the output. Since y grows downward, a smaller value means higher in the
// picture.
enum class Biome { Meadow, Forest, Mountains, Lake, Desert, Coast, City, Snow, Autumn, Garden };
enum class TimeOfDay { Dawn, Day, Afternoon, Sunset, Night };

// The top, mid and horizon colours become the stops of the sky gradient. At night the sun colour
// paints the moon, and horizon doubles as the haze that distant land fades into.
struct Sky {
  RGBA top, mid, horizon, sun, light;  // light: the tint that sunlight gives the land
};

Sky skyFor(TimeOfDay t) {
  switch (t) {
    case TimeOfDay::Dawn:
      return {hex("#3B4E86"), hex("#C98BB0"), hex("#FFD2A1"), hex("#FFF1C9"), hex("#FFD9B0")};
    case TimeOfDay::Day:
      return {hex("#3F8FD2"), hex("#86C6EA"), hex("#E8F3EC"), hex("#FFFBE0"), hex("#FFF6DD")};
    case TimeOfDay::Afternoon:
      return {hex("#5A9BC9"), hex("#A9D0DE"), hex("#F8E6BE"), hex("#FFF3C0"), hex("#FFE7B5")};
    case TimeOfDay::Sunset:
      return {hex("#4A2F6B"), hex("#D2617A"), hex("#FFB35C"), hex("#FFE08A"), hex("#FFB27A")};
    case TimeOfDay::Night:
      return {hex("#0C1836"), hex("#1E3466"), hex("#46628F"), hex("#F4F1DC"), hex("#8FA3D6")};
  }
  return {};
}

// far, mid and near run from the range at the horizon to the ground at the viewer's feet. nearTop
// colours the crest of the near ground, and treeDark is the shaded side of a crown.
struct Land {
  RGBA far, mid, near, nearTop, tree, treeDark;
};

Land landFor(Biome b) {
  switch (b) {
    case Biome::Meadow: return {hex("#7F9FB0"), hex("#7DB85A"), hex("#5AA344"), hex("#9BD46A"), hex("#3F8A3A"), hex("#2C6A2E")};
    case Biome::Forest: return {hex("#6C8A9C"), hex("#3F7D4C"), hex("#2F6A3C"), hex("#5C9E55"), hex("#21583A"), hex("#163F2A")};
    case Biome::Mountains: return {hex("#8A8FB8"), hex("#7E8C9E"), hex("#6E9A58"), hex("#9CC070"), hex("#3C7440"), hex("#2A5530")};
    case Biome::Lake: return {hex("#7C95B8"), hex("#5E9C6A"), hex("#4E9150"), hex("#8CC866"), hex("#357A3E"), hex("#245A2E")};
    case Biome::Desert: return {hex("#D9A36E"), hex("#E8B878"), hex("#F0C889"), hex("#FBE0A8"), hex("#5E8A3A"), hex("#3E6A2A")};
    case Biome::Coast: return {hex("#86A8C0"), hex("#6FA86A"), hex("#EFD39A"), hex("#FBE8BC"), hex("#4E8C3A"), hex("#336A2A")};
    case Biome::City: return {hex("#A88FA0"), hex("#C99A6A"), hex("#B98552"), hex("#DDB27A"), hex("#3F7A48"), hex("#2A5A34")};
    case Biome::Snow: return {hex("#9FB2D0"), hex("#D8E4F0"), hex("#EEF4FA"), hex("#FFFFFF"), hex("#2E5E4A"), hex("#1E4636")};
    case Biome::Autumn: return {hex("#9A8AA8"), hex("#C98A4A"), hex("#A8743A"), hex("#D9A05A"), hex("#E0702E"), hex("#B8461E")};
    case Biome::Garden: return {hex("#8AA4B8"), hex("#6FAE5A"), hex("#5A9E48"), hex("#A6D67A"), hex("#2F6E3A"), hex("#1F4E2A")};
  }
  return {};
}

// ---------------------------------------------------------------- scene parts

void drawSky(Image& img, const Sky& s, float horizon) {
  img.paintAll(linear({0, 0}, {0, horizon}, {{0, s.top}, {0.62f, s.mid}, {1, s.horizon}}));
}

// The last factor dims stars toward maxY: a star at the top keeps its full alpha and one at maxY
// keeps 0.4 of it, so the brightest there is about 0.38. maxY is a divisor and must not be zero.
void drawStars(Image& img, Rng& rng, float maxY, int count) {
  for (int i = 0; i < count; ++i) {
    float x = rng.range(0, float(img.w())), y = rng.range(0, maxY);
    float r = rng.range(0.5f, 1.4f);
    img.fill(circle(x, y, r), withAlpha(hex("#FFFFFF"), rng.range(0.4f, 0.95f) * (1 - y / maxY * 0.6f)));
  }
}

// The glow goes down first so that the disc stays crisp on top of it. The moon is a disc with a
// smaller one cut out up and to the right, which leaves a crescent about 0.67 r thick at its lower
// left.
void drawSun(Image& img, float x, float y, float r, const Sky& s, bool moon) {
  img.glow(circle(x, y, r), withAlpha(s.sun, moon ? 0.25f : 0.45f), r * 4);
  if (moon) {
    Shape m = subtract(circle(x, y, r), circle(x + r * 0.45f, y - r * 0.25f, r * 0.85f));
    img.fill(m, s.sun);
  } else {
    img.fill(circle(x, y, r), radial({x, y}, r, {{0, hex("#FFFFFF")}, {1, s.sun}}));
  }
}

void drawCloud(Image& img, Rng& rng, float x, float y, float w, RGBA c) {
  // The corner radius is half the height, so the body of the cloud is a capsule with fully round
  // ends.
  Shape cl = roundRect(x - w / 2, y - w * 0.12f, w, w * 0.24f, w * 0.12f);
  int puffs = rng.irange(3, 6);
  for (int i = 0; i < puffs; ++i) {
    // Puffs sit in the middle of equal slots over 0.7 of the width, plus jitter. With w = 90 and 3
    // puffs the centres are at -21, 0 and +21 from x, each moved by up to 4.
    float px = x - w * 0.35f + w * 0.7f * (i + 0.5f) / puffs + rng.range(-4, 4);
    float pr = w * rng.range(0.13f, 0.22f);
    cl = unite(cl, circle(px, y - pr * 0.4f, pr));
  }
  // Gives the cloud a flat underside level with the capsule. A puff reaches 0.6 of its radius
  // below y, so those with a radius above 0.2 w would otherwise bulge out.
  cl = intersect(cl, roundRect(x - w, y - w, 2 * w, w + w * 0.12f, 0));
  // The shadow is the same shape 3 pixels lower, and it must be painted before the cloud so that
  // it mostly shows along the bottom.
  img.fill(translate(cl, 0, 3), withAlpha(shade(c, 0.85f), c.a * 0.6f));
  img.fill(cl, c);
}

using Height = std::function<float(float)>;

// Ridged peaks for mountains, soft rolls for hills, long swells for dunes.
Height mountains(float base, float amp, float scale, uint32_t seed) {
  // The parameters are captured by value because the returned function outlives this call.
  return [=](float x) {
    float n = fbm1(x / scale, seed, 4);
    // Folds the noise around 0.5: ridge is 1 where the noise is 0.5 and falls off in a straight
    // line on both sides, which makes a sharp crest. At 0.25 it is 0.5, and squaring takes that to
    // 0.25, so slopes get steeper. The other scale and seed keep the crests from following n.
    float ridge = 1 - std::fabs(2 * fbm1(x / (scale * 1.7f), seed + 7, 3) - 1);
    return base - amp * (0.45f * n + 0.65f * ridge * ridge);
  };
}

Height hills(float base, float amp, float scale, uint32_t seed) {
  return [=](float x) { return base - amp * fbm1(x / scale, seed, 3); };
}

Height dunes(float base, float amp, float scale, uint32_t seed) {
  return [=](float x) {
    float p = fbm1(x / scale, seed, 2);
    // The sine part swings between 0.2 and 0.8, so it never flattens a dune to nothing. With p =
    // 0.5 and amp = 30 the crest line runs 6 to 24 pixels above base. One swell is about 3 scale
    // long.
    return base - amp * (0.6f * std::sin(x / scale * 2.1f + seed) * 0.5f + 0.5f) * (0.5f + p);
  };
}

// y0 and y1 are fixed picture heights, not offsets from the ground line, so high crests take more
// of the top colour than the hollows do.
void drawLayer(Image& img, const Height& h, RGBA top, RGBA bottom, float y0, float y1) {
  img.fillBelow(h, linear({0, y0}, {0, y1}, {{0, top}, {1, bottom}}));
}

void pine(Image& img, float x, float y, float hgt, RGBA c, RGBA dark, bool snow) {
  // w is half the width of the lowest tier, so a pine is 0.84 of hgt wide at its foot.
  float w = hgt * 0.42f;
  img.fill(roundRect(x - hgt * 0.04f, y - hgt * 0.2f, hgt * 0.08f, hgt * 0.22f, 1), hex("#4A2E1C"));
  for (int i = 0; i < 3; ++i) {
    // Tiers go from the bottom up. Each is 0.42 hgt tall but starts only 0.27 above the last, so
    // it overlaps the one below by 0.15. The highest tip ends at 1.11 hgt, a little over the
    // nominal height.
    float ty = y - hgt * (0.15f + 0.27f * i), tw = w * (1 - 0.24f * i);
    Shape tri = polygon({{x, ty - hgt * 0.42f}, {x + tw, ty}, {x - tw, ty}});
    img.fill(tri, linear({x - tw, 0}, {x + tw, 0}, {{0, c}, {1, dark}}));
    if (snow) img.fill(intersect(tri, roundRect(x - tw, ty - hgt * 0.42f, 2 * tw, hgt * 0.17f, 0)), hex("#F4F8FF"));
  }
}

void roundTree(Image& img, float x, float y, float hgt, RGBA c, RGBA dark) {
  img.fill(roundRect(x - hgt * 0.05f, y - hgt * 0.45f, hgt * 0.1f, hgt * 0.47f, 2), hex("#5A3A22"));
  float r = hgt * 0.3f;
  Shape crown = unite(unite(circle(x, y - hgt * 0.66f, r), circle(x - r * 0.7f, y - hgt * 0.52f, r * 0.75f)),
                      circle(x + r * 0.7f, y - hgt * 0.52f, r * 0.75f));
  // The gradient centre lies up and to the left of the crown, so that side is bright and the lower
  // right falls into the dark colour.
  img.fill(crown, radial({x - r * 0.5f, y - hgt * 0.8f}, r * 2.4f, {{0, shade(c, 1.2f)}, {0.6f, c}, {1, dark}}));
}

void cypress(Image& img, float x, float y, float hgt, RGBA c, RGBA dark) {
  // The ellipse alone would end in a round top; the small triangle sharpens it and raises the tip
  // to 1.05 hgt.
  Shape s = unite(ellipse(x, y - hgt * 0.5f, hgt * 0.12f, hgt * 0.5f), polygon({{x, y - hgt * 1.05f}, {x + hgt * 0.06f, y - hgt * 0.8f}, {x - hgt * 0.06f, y - hgt * 0.8f}}));
  img.fill(s, linear({x - hgt * 0.12f, 0}, {x + hgt * 0.12f, 0}, {{0, c}, {1, dark}}));
}

void palm(Image& img, float x, float y, float hgt, RGBA c, RGBA dark, float lean) {
  std::vector<V2> trunk;
  for (int i = 0; i <= 8; ++i) {
    float t = i / 8.f;
    // Squaring t keeps the foot upright and bends the trunk more the higher it gets. With hgt = 88
    // and lean = 0.3 the top stands about 26 pixels to the side.
    trunk.push_back({x + lean * hgt * t * t, y - hgt * t});
  }
  img.fill(polyline(trunk, hgt * 0.06f), hex("#7A5632"));
  V2 top = trunk.back();
  for (int i = 0; i < 7; ++i) {
    // The seven fronds fan from -170 to -8 degrees, which is left to right over the top because y
    // grows downward.
    float a = (-170 + i * 27.f) * kPi / 180;
    float l = hgt * 0.45f;
    // The added 0.25 l makes the fronds droop: the middle one ends 0.35 l above the crown, while
    // the outermost left one ends about 0.15 l below it. midp lies above both ends, so each frond
    // arches.
    V2 tip{top.x + std::cos(a) * l, top.y + std::sin(a) * l * 0.6f + l * 0.25f};
    V2 midp{(top.x + tip.x) / 2, std::min(top.y, tip.y) - l * 0.12f};
    img.fill(polyline({top, midp, tip}, hgt * 0.07f), i % 2 ? c : dark);
  }
}

// One building of an old town: a dome on a drum, a minaret or a flat-roofed house.
void building(Image& img, Rng& rng, float x, float base, float s, RGBA c, RGBA domeColor, RGBA window, bool lit) {
  // Values other than 0 and 1 give a house. In all kinds x is the centre and base the foot, and
  // the walls go 2 pixels deeper so that no gap shows at the ground.
  int kind = rng.irange(0, 3);
  if (kind == 0) {
    float w = s * 1.2f, h = s * 0.6f;
    img.fill(roundRect(x - w / 2, base - h, w, h + 2, 0), c);
    float r = w * 0.42f;
    // Cutting the circle at the top of the drum leaves a half disc. The spike starts at 0.9 r,
    // inside the dome, so the two join without a gap, and ends at 1.45 r.
    Shape dome = unite(intersect(circle(x, base - h, r), roundRect(x - r, base - h - r, 2 * r, r, 0)),
                       polygon({{x, base - h - r * 1.45f}, {x + r * 0.12f, base - h - r * 0.9f}, {x - r * 0.12f, base - h - r * 0.9f}}));
    img.fill(dome, domeColor);
    if (lit) img.fill(roundRect(x - w * 0.1f, base - h * 0.7f, w * 0.2f, h * 0.5f, w * 0.1f), window);
  } else if (kind == 1) {
    float w = s * 0.22f, h = s * 1.9f;
    img.fill(roundRect(x - w / 2, base - h, w, h + 2, 0), c);
    img.fill(roundRect(x - w * 0.8f, base - h * 0.8f, w * 1.6f, s * 0.08f, 1), c);
    img.fill(polygon({{x, base - h - s * 0.35f}, {x + w * 0.6f, base - h + 1}, {x - w * 0.6f, base - h + 1}}), c);
    if (lit) img.fill(circle(x, base - h * 0.6f, w * 0.18f), window);
  } else {
    // Only houses take two more random numbers here, so the kind of one building also shifts the
    // draws of what follows it.
    float w = s * rng.range(0.6f, 1.0f), h = s * rng.range(0.45f, 0.8f);
    img.fill(roundRect(x - w / 2, base - h, w, h + 2, 0), c);
    if (lit) {
      Shape arch = unite(roundRect(x - w * 0.12f, base - h * 0.55f, w * 0.24f, h * 0.3f, 0), circle(x, base - h * 0.55f, w * 0.12f));
      img.fill(arch, window);
    }
  }
}

void vignette(Image& img, RGBA warm) {
  // r is the distance to a corner, so the edge darkening reaches its full 0.35 exactly there. In a
  // 400 by 300 picture r is 250 and the darkening starts 175 from the centre, so the middle of the
  // top and bottom edges stays clear.
  float cx = img.w() / 2.f, cy = img.h() / 2.f, r = std::hypot(cx, cy);
  img.paintAll(radial({cx, cy}, r, {{0, withAlpha(hex("#000000"), 0)}, {0.7f, withAlpha(hex("#000000"), 0)}, {1, withAlpha(hex("#1A0C04"), 0.35f)}}));
  img.paintAll(solid(withAlpha(warm, 0.07f)));
}

// ---------------------------------------------------------------- a chapter

void chapterPicture(Image& img, int chapter) {
  const Biome biomes[10] = {Biome::Meadow, Biome::Desert, Biome::Lake,  Biome::City,   Biome::Forest,
                            Biome::Coast,  Biome::Mountains, Biome::Garden, Biome::Autumn, Biome::Snow};
  const TimeOfDay times[5] = {TimeOfDay::Day, TimeOfDay::Sunset, TimeOfDay::Afternoon, TimeOfDay::Dawn, TimeOfDay::Night};
  // Chapters count from 1 and the tables from 0, so chapter must be at least 1.
  int i = chapter - 1;
  Biome biome = biomes[i % 10];
  // Ten is a multiple of five, so without the extra shift a biome would get the same hour each
  // time it returns. Moving by 2 per ten chapters gives Meadow Day in chapter 1, Afternoon in 11,
  // Night in 21, Sunset in 31 and Dawn in 41. Pairs repeat only after 50 chapters.
  TimeOfDay tod = times[(i + i / 10 * 2) % 5];
  Rng rng(uint64_t(chapter) * 7919 + 13);
  // The ground lines add their own small offset to this seed, which keeps their outlines from
  // following one another.
  uint32_t seed = uint32_t(chapter * 131 + 7);
  const float W = float(img.w()), H = float(img.h());
  Sky sky = skyFor(tod);
  Land land = landFor(biome);
  bool night = tod == TimeOfDay::Night;
  // fog is the share of horizon colour mixed in: about 0.5 for the far range, 0.2 for trees on the
  // middle hills and 0 for the nearest ground. Keep it falling toward the viewer, or the sense of
  // depth is lost.
  auto lit = [&](RGBA c, float fog) {
    // colours of the land take the light of the hour and fade toward the horizon
    RGBA l = mix(c, sky.light, 0.3f);
    if (night) l = mix(shade(c, 0.55f), hex("#2A3A68"), 0.3f);
    return mix(l, sky.horizon, fog);
  };

  float horizon = H * rng.range(0.55f, 0.64f);
  drawSky(img, sky, horizon + 30);
  if (night || tod == TimeOfDay::Dawn) drawStars(img, rng, horizon * 0.8f, night ? 90 : 25);
  float sunX = rng.range(W * 0.15f, W * 0.85f), sunY = rng.range(H * 0.14f, horizon - 40);
  // A low sun replaces the height drawn above, 10 to 40 pixels over the horizon. The land is
  // painted later and may hide part of it.
  if (tod == TimeOfDay::Sunset || tod == TimeOfDay::Dawn) sunY = horizon - rng.range(10, 40);
  drawSun(img, sunX, sunY, rng.range(18, 28), sky, night);
  int clouds = rng.irange(night ? 0 : 2, 5);
  for (int k = 0; k < clouds; ++k) {
    RGBA cc = night ? hex("#5A6A90", 0.5f) : tod == TimeOfDay::Sunset ? hex("#FFC2A0", 0.85f) : hex("#FFFFFF", 0.9f);
    drawCloud(img, rng, rng.range(0, W), rng.range(H * 0.08f, horizon * 0.6f), rng.range(60, 120), cc);
  }

  bool water = biome == Biome::Lake || biome == Biome::Coast || biome == Biome::Garden;
  // The random number is drawn only when none of the biome tests hold, so reordering these terms
  // would change the rest of the picture.
  bool bigMountains = biome == Biome::Mountains || biome == Biome::Snow || biome == Biome::Lake || rng.uniform() < 0.35f;

  // far range
  if (biome == Biome::Coast) {
    // a few islands on the open sea
    drawLayer(img, hills(horizon + 2, rng.range(8, 22), 40, seed + 1),
              lit(land.far, 0.55f), lit(land.far, 0.45f), horizon - 30, horizon + 10);
  } else {
    float amp = bigMountains ? rng.range(90, 130) : rng.range(35, 60);
    Height far = mountains(horizon + 10, amp, rng.range(70, 110), seed + 2);
    RGBA fc = lit(land.far, 0.45f);
    // With horizon = 180 and amp = 100 this is y = 128, while the range stands on 190 and can rise
    // to about 80. The noise added below makes the edge of the snow uneven.
    float snowLine = horizon + 10 - amp * 0.62f;
    bool snowy = bigMountains && (biome != Biome::Desert);
    img.fillBelow(far, [=](float x, float y) {
      // The clamp is needed because the tallest peaks can rise above horizon - amp and the foot
      // lies below the horizon.
      RGBA c = mix(shade(fc, 1.08f), shade(fc, 0.92f), clamp01((y - (horizon - amp)) / amp));
      float n = noise1(x / 9, seed) * 8;
      if (snowy && y < snowLine + n) c = mix(lit(hex("#FFFFFF"), 0.25f), c, 0.1f);
      return c;
    });
  }

  // Fills everything from waterTop down to the bottom edge, so whatever should stand in front of
  // the water has to be painted after this call. It also reads sunX, which must be settled by
  // then.
  auto drawWater = [&](float waterTop) {
    RGBA w0 = mix(sky.horizon, hex(night ? "#14264A" : "#3F8FB0"), 0.55f);
    RGBA w1 = hex(night ? "#0E1A36" : "#1F5F80");
    img.fill(roundRect(-1, waterTop, W + 2, H - waterTop + 1, 0), linear({0, waterTop}, {0, H}, {{0, w0}, {1, w1}}));
    for (int k = 0; k < 40; ++k) {
      float y = rng.range(waterTop + 4, H);
      // Glints grow toward the viewer. Halfway down the water they are 11 to 26 pixels long; at
      // the far edge they shrink to little more than 6.
      float x = rng.range(0, W), l = rng.range(10, 40) * (y - waterTop) / (H - waterTop) + 6;
      img.fill(segment({x, y}, {x + l, y}, 1.4f), withAlpha(hex("#FFFFFF"), rng.range(0.12f, 0.3f)));
    }
    // the sun's path on the water
    for (int k = 0; k < 18; ++k) {
      float y = waterTop + 4 + k * (H - waterTop) / 20.f;
      // The path widens from 10 to 52.5 pixels as it nears, while its alpha falls from 0.45 to
      // about 0.14 and so stays positive.
      float l = 10 + k * 2.5f;
      img.fill(segment({sunX - l / 2 + rng.range(-5, 5), y}, {sunX + l / 2 + rng.range(-5, 5), y}, 2.2f),
               withAlpha(sky.sun, 0.45f - k * 0.018f));
    }
  };
  // the open sea reaches the horizon; a lake lies in front of its far bank
  if (biome == Biome::Coast) drawWater(horizon + 8);

  // middle hills (and the town)
  float midBase = water ? horizon + rng.range(14, 30) : horizon + rng.range(20, 40);
  Height mid;
  if (biome == Biome::Desert)
    mid = dunes(midBase, rng.range(25, 40), rng.range(60, 90), seed + 3);
  else
    mid = hills(midBase, rng.range(20, 45), rng.range(50, 90), seed + 3);
  bool town = biome == Biome::City || (biome == Biome::Desert && rng.uniform() < 0.6f) || (biome == Biome::Garden);
  if (town) {
    RGBA bc = lit(biome == Biome::City ? hex("#8C5A3C") : hex("#A06A44"), 0.3f);
    if (night) bc = hex("#1A2340");
    // By day the windows are dark, half-clear openings; at night they glow. That is why the call
    // below asks for windows at any hour.
    RGBA win = night ? hex("#FFD36A") : withAlpha(hex("#3A2416"), 0.6f);
    // tiled domes in turquoise, as in the old towns
    RGBA dome = night ? hex("#22315A") : lit(hex("#2E9AA8"), 0.3f);
    int n = biome == Biome::City ? rng.irange(7, 11) : rng.irange(3, 6);
    float start = rng.range(20, 80), span = W - start - rng.range(20, 80);
    for (int k = 0; k < n; ++k) {
      // Each building keeps to its own slot, between 0.2 and 0.8 of it, so they spread over the
      // width and do not bunch up. With start = 50, span = 300 and n = 6, building 2 lands between
      // 160 and 190.
      float x = start + span * (k + rng.range(0.2f, 0.8f)) / n;
      // The feet go 4 pixels under the hill line, and the hills are painted afterwards to cover
      // them.
      building(img, rng, x, mid(x) + 4, rng.range(28, 44), bc, dome, win, true);
    }
  }
  // On the coast the sea is already painted here, and a middle layer reaching down to H would
  // cover it.
  if (!(water && biome == Biome::Coast)) {
    RGBA mtop = lit(land.mid, 0.25f), mbot = lit(shade(land.mid, 0.85f), 0.15f);
    drawLayer(img, mid, mtop, mbot, midBase - 40, H);
  }
  // Comes after the hills so that it covers their lower part and leaves the rest as the far bank.
  if (water && biome != Biome::Coast) drawWater(midBase + 4);

  // trees on the middle hills
  auto treeAt = [&](float x, float y, float h, float depthFog) {
    RGBA c = lit(land.tree, depthFog), d = lit(land.treeDark, depthFog);
    switch (biome) {
      case Biome::Forest:
      case Biome::Mountains: pine(img, x, y, h, c, d, false); break;
      case Biome::Snow: pine(img, x, y, h, c, d, true); break;
      case Biome::Coast:
      case Biome::Desert: palm(img, x, y, h * 1.1f, c, d, rng.range(-0.3f, 0.3f)); break;
      case Biome::Garden:
      case Biome::City: cypress(img, x, y, h * 1.1f, c, d); break;
      default: roundTree(img, x, y, h, c, d); break;
    }
  };
  if (biome != Biome::Coast && biome != Biome::Desert) {
    int n = biome == Biome::Forest ? 26 : 10;
    for (int k = 0; k < n; ++k) {
      float x = rng.range(0, W);
      treeAt(x, mid(x) + rng.range(2, 10), rng.range(18, 30), 0.2f);
    }
  }

  // near ground
  float nearBase = H * rng.range(0.84f, 0.9f);
  Height nearH;
  if (biome == Biome::Desert || biome == Biome::Coast)
    nearH = dunes(nearBase, rng.range(14, 26), rng.range(70, 120), seed + 4);
  else
    nearH = hills(nearBase, rng.range(20, 38), rng.range(60, 120), seed + 4);
  bool leftSide = rng.uniform() < 0.5f;
  if (water && biome != Biome::Coast) {
    // a shore on one side only, so the water shows
    Height base = nearH;
    // base keeps the earlier ground line, since nearH itself is being replaced. With W = 400 and
    // the shore on the left, the ground is unchanged up to x = 140, then sinks, and from x = 300
    // on it lies 90 pixels lower, which takes it out of the picture.
    nearH = [=](float x) {
      float t = leftSide ? x / W : 1 - x / W;
      return base(x) + smoothstep(0.35f, 0.75f, t) * 90;
    };
  }
  drawLayer(img, nearH, lit(land.nearTop, 0.05f), lit(land.near, 0), nearBase - 30, H);
  if (biome == Biome::Desert || biome == Biome::Coast) {
    for (int k = 0; k < 14; ++k) {
      float x = rng.range(0, W), y = nearH(x) + rng.range(8, 40);
      img.fill(arc(x, y + 30, 34, 235, 305, 1.6f), withAlpha(shade(land.near, 0.8f), 0.4f));
    }
  }
  int nearTrees = biome == Biome::Forest ? 6 : biome == Biome::Desert ? rng.irange(1, 3) : rng.irange(2, 5);
  if (biome == Biome::Snow || biome == Biome::Mountains) nearTrees = rng.irange(3, 6);
  for (int k = 0; k < nearTrees; ++k) {
    // Beside a lake or garden pond, trees stay in the 40 percent of the width on the shore side,
    // where the ground has sunk by only about 4 pixels. Elsewhere they may stand anywhere.
    float x = leftSide && water && biome != Biome::Coast ? rng.range(0, W * 0.4f)
              : water && biome != Biome::Coast            ? rng.range(W * 0.6f, W)
                                                          : rng.range(0, W);
    treeAt(x, nearH(x) + 6, rng.range(50, 80), 0);
  }
  // flowers and stones in the foreground
  if (biome == Biome::Meadow || biome == Biome::Garden || biome == Biome::Lake) {
    const char* flowers[4] = {"#FFFFFF", "#FFD34E", "#FF7A8A", "#C9A2FF"};
    for (int k = 0; k < 60; ++k) {
      float x = rng.range(0, W), y = nearH(x) + rng.range(6, H - nearH(x));
      // Skips spots past the bottom edge, as on the sunken side of a lake, where the ground line
      // itself lies below the picture.
      if (y >= H) continue;
      img.fill(circle(x, y, rng.range(1.2f, 2.6f)), night ? hex("#8090B0", 0.6f) : hex(flowers[rng.irange(0, 4)]));
    }
  }
  if (biome == Biome::Autumn) {
    for (int k = 0; k < 50; ++k) {
      float x = rng.range(0, W), y = nearH(x) + rng.range(4, H - nearH(x));
      if (y >= H) continue;
      img.fill(rotate(ellipse(x, y, 3, 1.6f), x, y, rng.range(0, 180)), lit(k % 2 ? hex("#E0702E") : hex("#F2B040"), 0));
    }
  }
  if (biome == Biome::Snow) {
    // Flakes fall over the whole picture, so they are painted after the land and the trees.
    for (int k = 0; k < 70; ++k)
      img.fill(circle(rng.range(0, W), rng.range(0, H), rng.range(0.8f, 2)), hex("#FFFFFF", rng.range(0.5f, 0.9f)));
  }
  // Has to be last, because it tints and darkens everything painted so far.
  vignette(img, night ? hex("#3A4A80") : hex("#FF9A40"));
}

// A faint eight-pointed-star lattice, the game screen's backdrop pattern.
void tilePattern(Image& img, float step, RGBA c) {
  // Rows start at half a step, so int(y / step) is the row number, and odd rows move sideways by
  // half a step. With step = 90 the row at y = 45 starts at x = 0 and the one at 135 starts at 45.
  // Both loops run a step past the edges so that cut-off stars are drawn too.
  for (float y = step / 2; y < img.h() + step; y += step)
    for (float x = (int(y / step) % 2) * step / 2; x < img.w() + step; x += step) {
      Shape a = roundRect(x - step * 0.18f, y - step * 0.18f, step * 0.36f, step * 0.36f, 2);
      // The two squares are joined before the outline is taken, so no lines cross inside the star.
      Shape st = unite(a, rotate(a, x, y, 45));
      img.fill(ring(st, 1.5f), c);
    }
}

Image gameBackground() {
  Image img(540, 960);
  img.paintAll(linear({0, 0}, {0, 960}, {{0, hex("#1D5664")}, {0.45f, hex("#133C4C")}, {1, hex("#0B2331")}}));
  // Each glow fades to zero alpha at the radius of its own circle, so its rim does not show.
  // Change both numbers together.
  img.fill(circle(270, 200, 420), radial({270, 200}, 420, {{0, hex("#3DB5AE", 0.22f)}, {1, hex("#3DB5AE", 0)}}));
  img.fill(circle(270, 730, 320), radial({270, 730}, 320, {{0, hex("#FFB35C", 0.10f)}, {1, hex("#FFB35C", 0)}}));
  tilePattern(img, 90, hex("#FFFFFF", 0.045f));
  img.paintAll(radial({270, 480}, 560, {{0, hex("#000000", 0)}, {0.75f, hex("#000000", 0)}, {1, hex("#000000", 0.3f)}}));
  return img;
}

Image menuBackground() {
  Image img(540, 960);
  Sky s{hex("#13274A"), hex("#3A5C86"), hex("#F2B27A"), hex("#FFE3A0"), hex("#FFB27A")};
  img.paintAll(linear({0, 0}, {0, 800}, {{0, s.top}, {0.55f, hex("#2E6678")}, {0.85f, hex("#D99A6A")}, {1, s.horizon}}));
  // Stars, town and trees share this generator, so changing the number of stars also moves the
  // buildings and cypresses.
  Rng rng(2024);
  drawStars(img, rng, 420, 80);
  drawSun(img, 390, 700, 46, s, false);
  Height far = mountains(790, 90, 120, 91);
  img.fillBelow(far, solid(hex("#5A4E78")));
  Height mid = hills(840, 40, 90, 17);
  for (int k = 0; k < 12; ++k) {
    float x = 20 + k * 45 + rng.range(-8, 8);
    // Buildings and hills have the same colour and the hills are painted over the feet, so the
    // town becomes one silhouette with only its windows standing out.
    building(img, rng, x, mid(x) + 4, rng.range(40, 62), hex("#2A2A4E"), hex("#2A2A4E"), hex("#FFD36A"), true);
  }
  img.fillBelow(mid, solid(hex("#2A2A4E")));
  Height nearH = hills(905, 30, 110, 5);
  img.fillBelow(nearH, linear({0, 870}, {0, 960}, {{0, hex("#1E2040")}, {1, hex("#141530")}}));
  for (int k = 0; k < 7; ++k) {
    float x = rng.range(0, 540);
    cypress(img, x, nearH(x) + 6, rng.range(60, 110), hex("#1A2A3A"), hex("#101A28"));
  }
  img.paintAll(radial({270, 480}, 560, {{0, hex("#000000", 0)}, {0.8f, hex("#000000", 0)}, {1, hex("#000000", 0.28f)}}));
  return img;
}

}  // namespace

void drawBackgrounds(Output& out) {
  out.sprite("background_game", gameBackground());
  out.sprite("background_menu", menuBackground());
}

// A count of zero or less writes nothing. The picture code mixes fractions of the size with fixed
// pixel distances, so another image size would change the composition, not just scale it.
void drawChapterPictures(Output& out, int count) {
  for (int c = 1; c <= count; ++c) {
    Image img(400, 300);
    chapterPicture(img, c);
    out.file("Manategh/" + std::to_string(c) + ".png", img);
  }
}

}  // namespace art
