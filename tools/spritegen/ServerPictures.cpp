// The pictures the local server hands out: the invitation picture that a player
// shares, and the promotional banners shown in the win panel.
#include <string>

#include "tools/spritegen/Sprites.h"

namespace art {

namespace {

const RGBA kShadow = hex("#0A1A24", 0.40f);
const RGBA kWhite = hex("#FFFFFF");
const RGBA kGold = hex("#FFC83D");
const RGBA kGoldDark = hex("#C4820E");
const RGBA kCream = hex("#FFF8EA");
const RGBA kCream2 = hex("#FAE3BA");

// Both ends share x = 0, so only y matters. y0 and y1 are canvas coordinates, not offsets within
// the shape, and rows beyond them take the end colours.
Paint vgrad(float y0, float y1, RGBA a, RGBA b) { return linear({0, y0}, {0, y1}, {{0, a}, {1, b}}); }

// Sizes are fractions of r, so the coin scales as a whole. The dark disc sits 0.08 r lower and the
// face then covers all but a crescent at the bottom, which reads as thickness: about 5 pixels for
// r = 62.
void coin(Image& img, float cx, float cy, float r) {
  Shape disc = circle(cx, cy, r);
  img.shadow(disc, kShadow, r * 0.15f, 0, r * 0.1f);
  img.fill(translate(disc, 0, r * 0.08f), kGoldDark);
  img.fill(disc, linear({cx - r, cy - r}, {cx + r, cy + r}, {{0, hex("#FFE68A")}, {0.5f, kGold}, {1, hex("#E89A12")}}));
  Shape inner = circle(cx, cy, r * 0.74f);
  img.fill(ring(inner, r * 0.07f), withAlpha(kGoldDark, 0.8f));
  // A square joined with its copy turned by 45 degrees makes an eight-pointed mark.
  Shape mark = unite(roundRect(cx - r * 0.3f, cy - r * 0.3f, r * 0.6f, r * 0.6f, r * 0.04f),
                     rotate(roundRect(cx - r * 0.3f, cy - r * 0.3f, r * 0.6f, r * 0.6f, r * 0.04f), cx, cy, 45));
  img.fill(mark, hex("#FFEFA8"));
  // With y growing downward, 200 to 250 degrees lies at the upper left, where the face gradient is
  // also lightest.
  img.fill(intersect(disc, arc(cx, cy, r * 0.86f, 200, 250, r * 0.08f)), withAlpha(kWhite, 0.8f));
}

void goldStar(Image& img, float cx, float cy, float r, float rot) {
  // The star is built at 0.9 r and grown by 0.1 r, which rounds the tips and brings them out to r.
  // For r = 44 that is 39.6 plus 4.4.
  Shape s = inset(star(cx, cy, r * 0.9f, r * 0.45f, 5, -90 + rot), -r * 0.1f);
  img.shadow(s, kShadow, r * 0.12f, 0, r * 0.08f);
  img.fill(s, kGoldDark);
  // Shrinking by the same amount cancels the growth and gives back the sharp star, leaving the
  // dark one visible as a rim 0.1 r wide.
  img.fill(inset(s, r * 0.1f), vgrad(cy - r, cy + r, hex("#FFF2A0"), hex("#F39A16")));
}

// x, y and w place the box body; the height is 0.8 w. The lid overhangs by 0.06 w on both sides,
// and the bow rises slightly above y, so leave a little room around it.
void gift(Image& img, float x, float y, float w) {
  float h = w * 0.8f;
  Shape box = roundRect(x, y + h * 0.28f, w, h * 0.72f, w * 0.07f);
  img.shadow(box, kShadow, w * 0.05f, 0, w * 0.04f);
  img.fill(box, linear({x, 0}, {x + w, 0}, {{0, hex("#E2453E")}, {0.5f, hex("#F0605A")}, {1, hex("#B52A2A")}}));
  Shape lid = roundRect(x - w * 0.06f, y + h * 0.14f, w * 1.12f, h * 0.22f, w * 0.07f);
  img.fill(lid, vgrad(y + h * 0.14f, y + h * 0.36f, hex("#F46A62"), hex("#C43230")));
  Paint band = linear({x + w * 0.42f, 0}, {x + w * 0.58f, 0},
                      {{0, hex("#F0A81E")}, {0.5f, hex("#FFE27A")}, {1, hex("#E0920F")}});
  // Clipping the strip to the box and lid together lets one ribbon run over both without showing
  // above the lid or in the corners beside it.
  img.fill(intersect(unite(box, lid), roundRect(x + w * 0.42f, y, w * 0.16f, h, 0)), band);
  float bx = x + w * 0.5f, by = y + h * 0.12f;
  // Each loop turns about its own centre, in opposite directions, so the outer ends rise and the
  // inner ends dip toward the knot. The knot is drawn last to cover the place where they meet.
  Shape loops = unite(rotate(ellipse(bx - w * 0.16f, by, w * 0.17f, w * 0.1f), bx - w * 0.16f, by, 20),
                      rotate(ellipse(bx + w * 0.16f, by, w * 0.17f, w * 0.1f), bx + w * 0.16f, by, -20));
  img.fill(loops, kGoldDark);
  img.fill(inset(loops, w * 0.025f), vgrad(by - w * 0.1f, by + w * 0.1f, hex("#FFE27A"), hex("#F2A22C")));
  img.fill(circle(bx, by + w * 0.02f, w * 0.06f), hex("#FFD24E"));
}

// A phone with a form on its screen: the banner leads to the registration form.
void phone(Image& img, float x, float y, float w) {
  // The height follows from the width: 104 gives about 187, so a phone placed at y = 22 ends near
  // 209 on the 240-pixel banner.
  float h = w * 1.8f;
  Shape body = roundRect(x, y, w, h, w * 0.16f);
  img.shadow(body, kShadow, w * 0.08f, 0, w * 0.05f);
  img.fill(body, vgrad(y, y + h, hex("#2B3A44"), hex("#121C22")));
  // Starting 0.2 w down and taking 0.4 w off the height leaves equal bars above and below the
  // screen; the small dot goes in the upper one.
  Shape screen = roundRect(x + w * 0.08f, y + w * 0.2f, w * 0.84f, h - w * 0.4f, w * 0.06f);
  img.fill(screen, vgrad(y, y + h, kCream, kCream2));
  for (int i = 0; i < 2; ++i) {
    float ly = y + w * 0.45f + i * w * 0.36f;
    img.fill(roundRect(x + w * 0.18f, ly, w * 0.64f, w * 0.18f, w * 0.05f), hex("#FFFFFF"));
    img.fill(ring(roundRect(x + w * 0.18f, ly, w * 0.64f, w * 0.18f, w * 0.05f), 1.5f), hex("#C9A878"));
  }
  img.fill(roundRect(x + w * 0.24f, y + h - w * 0.62f, w * 0.52f, w * 0.2f, w * 0.1f),
           vgrad(0, 1, hex("#7CD66A"), hex("#3FA33A")));
  img.fill(circle(x + w * 0.5f, y + w * 0.1f, w * 0.03f), hex("#5A6A74"));
}

// Every piece draws from rng in a fixed order: x, y, size, angle, colour. Adding or moving a draw
// changes all later pieces. Only the centres are kept within the rectangle, so pieces can stick
// out of it.
void confetti(Image& img, Rng& rng, int n, float x0, float y0, float x1, float y1) {
  const RGBA colours[] = {hex("#FFC83D"), hex("#F46A62"), hex("#7CD66A"), hex("#5FD0C8"), hex("#FFFFFF")};
  for (int i = 0; i < n; ++i) {
    float cx = rng.range(x0, x1), cy = rng.range(y0, y1), s = rng.range(3, 7);
    Shape piece = rotate(roundRect(cx - s, cy - s * 0.4f, s * 2, s * 0.8f, s * 0.3f), cx, cy, rng.range(0, 180));
    // The upper bound is exclusive and must match the number of colours in the array.
    img.fill(piece, colours[rng.irange(0, 5)], 0.85f);
  }
}

struct Scheme {
  RGBA top, bottom, edge;
};

Image banner(const Scheme& c, int variant) {
  const int w = 720, h = 240;
  Image img(w, h);
  // The card spans 6 to 232 vertically, leaving 8 pixels below it against 6 on the other sides,
  // since the shadow is shifted 4 down. The gradient below uses the same two limits.
  Shape card = roundRect(6, 6, w - 12, h - 14, 36);
  img.shadow(card, kShadow, 6, 0, 4);
  img.fill(card, vgrad(6, h - 8, c.top, c.bottom));
  // The ellipse is centred above the canvas and reaches down to y = 110; intersecting it with the
  // card keeps the sheen inside the rounded corners.
  img.fill(intersect(card, ellipse(w * 0.72f, -40, w * 0.55f, 150)), withAlpha(kWhite, 0.10f));
  img.fill(ring(inset(card, 4), 4), withAlpha(c.edge, 0.9f));
  // Seeding from the variant gives each banner its own scatter that is the same on every run. The
  // confetti goes down before the prizes, so they cover it.
  Rng rng(uint64_t(variant) * 977 + 5);
  confetti(img, rng, 40, 30, 20, w - 30, h - 30);
  // Prize on the left (in a right-to-left layout the eye ends there), the form on the right.
  switch (variant) {
    case 1:
      gift(img, 70, 46, 160);
      coin(img, 280, 150, 34);
      coin(img, 330, 120, 26);
      break;
    case 2:
      // The middle star is larger and 24 pixels higher than its neighbours.
      for (int i = 0; i < 3; ++i) goldStar(img, 110 + i * 95.f, 120 - (i == 1 ? 24.f : 0.f), i == 1 ? 56.f : 44.f, 0);
      break;
    default:
      coin(img, 120, 120, 62);
      coin(img, 215, 150, 44);
      coin(img, 290, 105, 34);
      goldStar(img, 330, 170, 26, 12);
      break;
  }
  // An arrow from the prize to the form.
  img.fill(polyline({{400, 120}, {470, 120}}, 12), withAlpha(kWhite, 0.85f));
  // The head starts at x = 466, before the shaft ends at 470, so no gap shows between them.
  img.fill(polygon({{466, 98}, {496, 120}, {466, 142}}), withAlpha(kWhite, 0.85f));
  phone(img, 540, 22, 104);
  return img;
}

Image invitation() {
  const int s = 720;
  Image img(s, s);
  img.paintAll(radial({s * 0.5f, s * 0.42f}, s * 0.75f, {{0, hex("#3DB5AE")}, {0.6f, hex("#1C6E73")}, {1, hex("#0F2D3D")}}));
  Rng rng(42);
  confetti(img, rng, 70, 20, 20, s - 20, s - 20);
  // The letter wheel: a ring of key discs, as on the game screen.
  float cx = s * 0.5f, cy = s * 0.52f, r = s * 0.3f;
  Shape wheel = circle(cx, cy, r);
  img.fill(wheel, withAlpha(kWhite, 0.16f));
  img.fill(ring(inset(wheel, 3), 5), withAlpha(kWhite, 0.45f));
  for (int i = 0; i < 5; ++i) {
    // Keys sit 72 degrees apart, starting at the top and going clockwise. The path below repeats
    // this formula and the 0.62 factor, so change both together or the line will miss the keys.
    float a = (-90 + i * 72) * kPi / 180;
    float kx = cx + std::cos(a) * r * 0.62f, ky = cy + std::sin(a) * r * 0.62f;
    Shape d = circle(kx, ky, r * 0.24f);
    img.shadow(d, kShadow, 6, 0, 5);
    img.fill(translate(d, 0, 4), hex("#C98E4A"));
    img.fill(d, radial({kx - 10, ky - 12}, r * 0.3f, {{0, kCream}, {0.8f, kCream2}, {1, hex("#EFCB92")}}));
  }
  // A traced word across three keys.
  std::vector<V2> path;
  // Keys 4, 0 and 1 are neighbours on the wheel: upper left, top and upper right.
  for (int i : {4, 0, 1}) {
    float a = (-90 + i * 72) * kPi / 180;
    path.push_back({cx + std::cos(a) * r * 0.62f, cy + std::sin(a) * r * 0.62f});
  }
  img.fill(polyline(path, 14), hex("#F58A1F"), 0.9f);
  for (const auto& p : path) img.fill(circle(p.x, p.y, 14), hex("#F58A1F"));
  goldStar(img, s * 0.2f, s * 0.16f, 46, -12);
  goldStar(img, s * 0.8f, s * 0.16f, 46, 12);
  goldStar(img, s * 0.5f, s * 0.1f, 58, 0);
  coin(img, s * 0.16f, s * 0.86f, 48);
  coin(img, s * 0.84f, s * 0.86f, 48);
  // The wheel reaches down to about y = 590 and the gift starts near 569, so the gift has to be
  // drawn after it to sit in front.
  gift(img, s * 0.4f, s * 0.79f, 140);
  return img;
}

}  // namespace

// Banner numbers start at 1, and a count of 0 or less produces just the invitation. Colour schemes
// repeat every three, but variants from 3 up share one prize layout: banner 4 has the colours of
// banner 1, the coins of banner 3 and its own confetti.
void drawServerPictures(Output& out, int bannerCount) {
  out.file("Quorvane.png", invitation());
  const Scheme schemes[] = {{hex("#5FD0C8"), hex("#146563"), hex("#FFE27A")},
                            {hex("#FFC35A"), hex("#B65C0A"), hex("#FFF2A0")},
                            {hex("#7CD66A"), hex("#277A26"), hex("#FFE27A")}};
  for (int i = 1; i <= bannerCount; ++i) out.file("Banner" + std::to_string(i) + ".png", banner(schemes[(i - 1) % 3], i));
}

}  // namespace art
