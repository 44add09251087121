// Small marks a player must read at a glance stand out from what lies under them by WCAG's
// 3:1 for such marks: the rate prompt's "don't ask again" tick on its white box, the
// registration's thanks check on the cream panel, the missions' white count on the bar's
// fill. Colours are the pictures' own pixels times the tints the scene gives them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Widgets.h"
#include "tests/e2e/Harness.h"

namespace {

float Linear(float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
float Luminance(eng::Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
float Contrast(eng::Color a, eng::Color b) {
  float x = Luminance(a), y = Luminance(b);
  return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}

// One opaque pixel of a sprite: the lightest, or the one at the centre.
eng::Color SpritePixel(const std::string& sprite, bool lightest) {
  SDL_Surface* raw = IMG_Load((std::string(QUORVANE_DATA_DIR) + "/" + sprite + ".png").c_str());
  if (!raw) return eng::Color::clear();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  eng::Color best = eng::Color::clear();
  float bestL = -1;
  auto at = [&](int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return eng::Color::rgb8(p[0], p[1], p[2], p[3]);
  };
  if (!lightest) {
    best = at(s->w / 2, s->h / 2);
  } else {
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        if (eng::Color c = at(x, y); c.a >= 0.99f && Luminance(c) > bestL) bestL = Luminance(c), best = c;
  }
  SDL_FreeSurface(s);
  return best;
}

eng::Color Times(eng::Color a, eng::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// What an image shows at its lightest (or at its centre): its picture times its colour.
eng::Color Shown(const eng::GameObject* o, bool lightest = true) {
  const auto* img = o ? o->get<eng::Image>() : nullptr;
  if (!img) return eng::Color::clear();
  return img->sprite.empty() ? img->color : Times(SpritePixel(img->sprite, lightest), img->color);
}

}  // namespace

TEST(MarksContrast, PaleMarksStandOutFromWhatIsUnderThem) {
  e2e::Harness h;
  ASSERT_TRUE(h.start());
  const std::string tick = "Canvas/SabtNazarPmPanel/BackSabteNazarEndFasl/BtnDontShow/Box";
  const std::string bar = "Canvas/GameScene/MamoriyatPanel/Back/allButtonsParent/Coins/Slider";
  struct Case {
    const char* name;
    eng::Color mark, under;
  };
  ASSERT_TRUE(h.find(bar + "/txtSlid"));
  const Case cases[] = {
      {"the rate prompt's tick", Shown(h.find(tick + "/Tick")), Shown(h.find(tick + "/Inside"))},
      {"the thanks panel's check", Shown(h.find("Canvas/SoravindPmPanel/BackSoravindPm/Check")),
       Shown(h.find("Canvas/SoravindPmPanel/BackSoravindPm"), false)},
      {"the missions' count", h.find(bar + "/txtSlid")->get<eng::Text>()->color, Shown(h.find(bar + "/Fill"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.mark.a, 0);
    ASSERT_GT(c.under.a, 0);
    EXPECT_GE(Contrast(c.mark, c.under), 3.0f);
  }
}
