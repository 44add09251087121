// The interface sprites: panels, buttons, coin, stars, wheel, cells, icons,
// gift box, medals, prize wheel and the small effect textures.
#include <cmath>
#include <functional>

#include "tools/spritegen/Sprites.h"

namespace art {
namespace {

// The palette every sprite draws from.
const RGBA kShadow = hex("#0A1A24", 0.40f);
const RGBA kCream = hex("#FFF8EA");
const RGBA kCream2 = hex("#FAE3BA");
const RGBA kCopper = hex("#E2A55A");
const RGBA kCopperDark = hex("#A86A2A");
const RGBA kBrown = hex("#6E4220");
const RGBA kGold = hex("#FFC83D");
const RGBA kGoldDark = hex("#C4820E");
const RGBA kGoldLight = hex("#FFF0B0");
const RGBA kNavy = hex("#0F2D3D");
const RGBA kTeal = hex("#1C6E73");
const RGBA kTealLight = hex("#3DB5AE");
const RGBA kWhite = hex("#FFFFFF");
const RGBA kGrey = hex("#8A9499");

// A button is painted from these three colours: top and bottom are the ends of the face's vertical
// gradient, and lip is the strip that shows below the face. In the sets defined here lip is the
// darkest of the three, which makes the face look raised.
struct ButtonColors {
  RGBA top, bottom, lip;
};
// The sets are shared, so one edit changes several sprites. Green serves the long and the round
// button, red the long button and the close icon, and orange and blue the long, round and level
// buttons.
const ButtonColors kGreen{hex("#7CD66A"), hex("#3FA33A"), hex("#277A26")};
const ButtonColors kRed{hex("#F47C6E"), hex("#D63A36"), hex("#97201F")};
const ButtonColors kOrange{hex("#FFC35A"), hex("#F58A1F"), hex("#B65C0A")};
const ButtonColors kBlue{hex("#5FD0C8"), hex("#23938F"), hex("#146563")};

// y0 and y1 are image pixels, not fractions of a shape, so callers pass the shape's own top and
// bottom. The panel, for example, starts at 10 and is 168 high, so it passes 10 and 178. Moving or
// resizing a shape means changing its gradient numbers too.
Paint vgrad(float y0, float y1, RGBA a, RGBA b) { return linear({0, y0}, {0, y1}, {{0, a}, {1, b}}); }

// A raised, glossy rounded button face with a darker lip below it.
void drawButtonFace(Image& img, float x, float y, float w, float h, float r, const ButtonColors& c,
                    float lip = 6) {
  // The lip is the same outline moved down, so once the face is painted over it only a strip of
  // `lip` pixels stays visible. For button() the face covers 4 to 108 and the lip ends at 114,
  // inside an image 120 high.
  Shape lipShape = roundRect(x, y + lip, w, h, r);
  Shape face = roundRect(x, y, w, h, r);
  // The shadow is cast from the lip, not the face, because the lip is the lower outline of the
  // two. It has to come first, so that the fills cover it.
  img.shadow(lipShape, kShadow, 4, 0, 3);
  img.fill(lipShape, c.lip);
  img.fill(face, vgrad(y, y + h, c.top, c.bottom));
  // gloss over the upper part of the face
  Shape gloss = intersect(inset(face, 4), roundRect(x, y, w, h * 0.48f, r));
  // The gradient runs over 50% of the height but the gloss shape stops at 48%, so its opacity has
  // dropped from 0.38 to about 0.07 where it ends, and the cut hardly shows.
  img.fill(gloss, vgrad(y, y + h * 0.5f, withAlpha(kWhite, 0.38f), withAlpha(kWhite, 0.06f)));
  img.fill(ring(inset(face, 1.5f), 1.5f), withAlpha(kWhite, 0.22f));
}

Image button(const ButtonColors& c) {
  Image img(160, 120);
  drawButtonFace(img, 8, 4, 144, 104, 32, c);
  return img;
}

Image roundButton(const ButtonColors& c, int size = 128) {
  Image img(size, size);
  // Face and lip together fill a d by d square: the lip takes 5% of the size and the face is
  // shortened by as much. At size 128, m is 8.96, d is 110.08, the face is 103.68 high and the lip
  // 6.4, so the button ends at about 115.5.
  float m = size * 0.07f, d = size - 2 * m;
  drawButtonFace(img, m, m * 0.6f, d, d - size * 0.05f, d / 2, c, size * 0.05f);
  return img;
}

// The corners must fit inside the 64-pixel nine-slice borders that drawInterface gives this frame.
// The left margin of 12 plus the radius of 44 makes 56, and the bottom margin of 14 plus 44 makes
// 58, so only straight edges get stretched. A larger radius needs larger borders.
Image panel() {
  Image img(192, 192);
  Shape outer = roundRect(12, 10, 168, 168, 44);
  img.shadow(outer, kShadow, 10, 0, 6);
  img.fill(outer, vgrad(10, 178, kCopper, kCopperDark));
  Shape inner = inset(outer, 7);
  // 17 and 171 are the outer edges 10 and 178 moved in by the same 7 pixels as the inner shape.
  // What stays uncovered around it is the copper rim.
  img.fill(inner, vgrad(17, 171, kCream, kCream2));
  img.fill(ring(inset(outer, 8.5f), 2), withAlpha(kWhite, 0.55f));
  img.fill(ring(inset(outer, 1), 1.5f), withAlpha(hex("#FFE0A8"), 0.6f));
  return img;
}

// Both ends of the fill have an opacity of 0.92, so what lies behind the panel shines through
// slightly. The margin of 6 plus the radius of 30 stays within the 40-pixel borders.
Image panelDark() {
  Image img(128, 128);
  Shape outer = roundRect(6, 6, 116, 116, 30);
  img.shadow(outer, kShadow, 6, 0, 3);
  img.fill(outer, vgrad(6, 122, hex("#17475A", 0.92f), hex("#0D2836", 0.92f)));
  img.fill(ring(inset(outer, 1.5f), 2), withAlpha(kTealLight, 0.55f));
  return img;
}

Image header() {
  Image img(160, 96);
  Shape s = roundRect(8, 8, 144, 76, 26);
  img.shadow(s, kShadow, 5, 0, 4);
  // The copy moved down by 5 forms the lower edge, ending at 89 instead of 84. The bottom border
  // in drawInterface is therefore 44, while the other sides have 40.
  img.fill(translate(s, 0, 5), kGoldDark);
  img.fill(s, vgrad(8, 84, hex("#FFD76A"), hex("#F2A22C")));
  img.fill(intersect(inset(s, 4), roundRect(8, 8, 144, 34, 26)), withAlpha(kWhite, 0.25f));
  return img;
}

Image chapterFrame() {
  // A gilded frame with an open middle: the chapter picture shows through it.
  Image img(160, 128);
  Shape outer = roundRect(6, 5, 148, 116, 24);
  // Cutting the inset outline out of the outer one leaves a band 12 pixels wide and a transparent
  // middle. The shadow below is cast from the band, since one cast from the whole outline would
  // darken the opening as well.
  Shape band = subtract(outer, inset(outer, 12));
  img.shadow(band, kShadow, 4, 0, 3);
  img.fill(band, linear({0, 5}, {0, 121}, {{0, hex("#FFE08A")}, {0.5f, kGold}, {1, kGoldDark}}));
  img.fill(ring(inset(outer, 12), 2.5f), withAlpha(kBrown, 0.8f));
  img.fill(ring(inset(outer, 1.5f), 1.5f), withAlpha(kWhite, 0.5f));
  img.fill(ring(inset(outer, 6), 1.5f), withAlpha(kGoldDark, 0.6f));
  return img;
}

Image row() {
  Image img(96, 96);
  Shape s = roundRect(4, 4, 88, 88, 24);
  img.fill(s, hex("#EED3A2"));
  // inner shadow along the top edge makes the row look pressed in
  img.fill(inset(s, 2), vgrad(6, 90, hex("#E2C08A"), hex("#F7E5C2")));
  img.fill(ring(inset(s, 0.75f), 1.5f), withAlpha(hex("#C99A5B"), 0.6f));
  return img;
}

// The same outline, image size and borders as bubble(), so the two stretch alike; keep them in
// step when changing one.
Image toast() {
  Image img(112, 104);
  Shape s = roundRect(6, 6, 100, 88, 40);
  img.shadow(s, kShadow, 6, 0, 4);
  img.fill(s, vgrad(6, 94, hex("#24414F", 0.94f), hex("#132834", 0.94f)));
  img.fill(ring(inset(s, 1.5f), 1.5f), withAlpha(kGold, 0.5f));
  return img;
}

Image bubble() {
  // Drawn white: the game tints it with the verdict colours.
  Image img(112, 104);
  Shape s = roundRect(6, 6, 100, 88, 40);
  img.shadow(s, withAlpha(kShadow, 0.3f), 5, 0, 4);
  // The shading is neutral grey, so it carries no hue of its own into the tint. With a multiplying
  // tint, the bottom at E6 (230 of 255) comes out at about 90% of the brightness of the top.
  img.fill(s, vgrad(6, 94, kWhite, hex("#E6E6E6")));
  img.fill(intersect(inset(s, 4), roundRect(6, 6, 100, 36, 40)), withAlpha(kWhite, 0.5f));
  return img;
}

Image inputField() {
  Image img(96, 96);
  Shape s = roundRect(4, 4, 88, 88, 20);
  img.fill(s, hex("#B98A50"));
  // Darker at the top and white at the bottom, the reverse of the buttons, so the field looks sunk
  // in rather than raised.
  img.fill(inset(s, 2.5f), vgrad(6, 90, hex("#F1E6D2"), kWhite));
  return img;
}

Image counterBack() {
  Image img(128, 80);
  // A radius of 34 is half the height of 68, which makes a pill. Borders of 38 at top and bottom
  // leave only rows 38 to 42 to stretch, right around the pill's widest row at 40.
  Shape s = roundRect(4, 6, 120, 68, 34);
  img.shadow(s, kShadow, 4, 0, 3);
  img.fill(s, vgrad(6, 74, hex("#0B2230", 0.85f), hex("#163A4A", 0.85f)));
  img.fill(ring(inset(s, 1), 2), withAlpha(kGold, 0.55f));
  return img;
}

Image progressBack() {
  Image img(96, 44);
  Shape s = roundRect(2, 2, 92, 40, 20);
  img.fill(s, hex("#3A2414", 0.85f));
  // The trough is the outline inset by 2, so it covers 4 to 92 across and 4 to 40 down.
  // progressFill() draws its bar at exactly this place in an image of the same size, so the bar
  // fills the trough when both are drawn over the same rectangle.
  img.fill(inset(s, 2), vgrad(4, 40, hex("#1B1008", 0.9f), hex("#4A3220", 0.9f)));
  return img;
}

Image progressFill() {
  Image img(96, 44);
  // These numbers follow the trough in progressBack(), and both sprites use the same nine-slice
  // borders. Change the two together, or the bar no longer sits inside its rim.
  Shape s = roundRect(4, 4, 88, 36, 18);
  img.fill(s, vgrad(4, 40, hex("#FFE27A"), hex("#F29A1D")));
  img.fill(intersect(inset(s, 3), roundRect(4, 4, 88, 16, 18)), withAlpha(kWhite, 0.4f));
  return img;
}

Image toggle(bool on) {
  Image img(128, 68);
  Shape s = roundRect(4, 4, 120, 60, 30);
  img.fill(s, on ? hex("#2E8F2E") : hex("#5B6468"));
  img.fill(inset(s, 3), vgrad(7, 61, on ? hex("#4FB546") : hex("#7D878B"), on ? hex("#79D86B") : hex("#A3ACAF")));
  // A dark band over the top 14 pixels makes the track look recessed, so that the separate handle
  // seems to lie in it.
  img.fill(intersect(inset(s, 3), roundRect(4, 4, 120, 14, 30)), withAlpha(kShadow, 0.25f));
  return img;
}

Image toggleHandle(bool on) {
  Image img(52, 52);
  // The handle is 44 across, while the inner track of toggle() is 54 high, which leaves 5 pixels
  // above and below when both are drawn at the same scale.
  Shape s = circle(26, 25, 22);
  img.shadow(s, kShadow, 3, 0, 2);
  img.fill(s, radial({20, 18}, 30, {{0, kWhite}, {1, on ? hex("#E2F5DC") : hex("#DADFE1")}}));
  // The edge uses the same two colours as the rim of the matching track in toggle(), so
  // recolouring a state means changing both functions.
  img.fill(ring(inset(s, 0.75f), 1.5f), withAlpha(on ? hex("#2E8F2E") : hex("#5B6468"), 0.7f));
  return img;
}

// An eight-pointed star, the old tile motif.
Shape khatam(float cx, float cy, float r) {
  // Two equal squares, one upright and one turned by 45 degrees, give the eight points. Half a
  // side is 0.7 r, so before the slight rounding a corner lies 0.7 times the square root of 2, or
  // about 0.99 r, from the centre: r is in effect the outer radius.
  return unite(rotate(roundRect(cx - r * 0.7f, cy - r * 0.7f, r * 1.4f, r * 1.4f, r * 0.08f), cx, cy, 0),
               rotate(roundRect(cx - r * 0.7f, cy - r * 0.7f, r * 1.4f, r * 1.4f, r * 0.08f), cx, cy, 45));
}

// Every length here is a multiple of r, so the coin keeps its look at any size: coin() uses a
// radius of 42 and iconCoins() one of 22. The lower edge adds 0.08 r, so with r = 42 and the
// centre at 46 the coin ends at about 91.4.
void drawCoin(Image& img, float cx, float cy, float r) {
  Shape disc = circle(cx, cy, r);
  img.fill(translate(disc, 0, r * 0.08f), kGoldDark);
  img.fill(disc, linear({cx - r, cy - r}, {cx + r, cy + r}, {{0, hex("#FFE68A")}, {0.5f, kGold}, {1, hex("#E89A12")}}));
  Shape inner = circle(cx, cy, r * 0.76f);
  img.fill(ring(inner, r * 0.07f), withAlpha(kGoldDark, 0.8f));
  // The gradient runs opposite to that of the disc, from bottom right to top left, so the inner
  // field looks pressed in while the rim looks raised.
  img.fill(inner, linear({cx + r, cy + r}, {cx - r, cy - r}, {{0, hex("#FFDB5C")}, {1, hex("#F0A81E")}}));
  Shape mark = khatam(cx, cy, r * 0.42f);
  img.fill(translate(mark, r * 0.03f, r * 0.05f), withAlpha(kGoldDark, 0.8f));
  img.fill(mark, hex("#FFEFA8"));
  // shine
  img.fill(intersect(disc, arc(cx, cy, r * 0.88f, 200, 250, r * 0.08f)), withAlpha(kWhite, 0.8f));
}

Image coin() {
  Image img(96, 96);
  drawCoin(img, 48, 46, 42);
  return img;
}

Shape roundStar(float cx, float cy, float r) {
  // A five-pointed star with softened points.
  float round = r * 0.1f;
  // A smaller star is drawn and then grown by `round`, which rounds the tips without making the
  // star larger than r. For r = 58, round is 5.8: the star is drawn with radius 52.2 and grown
  // back to 58. The angle of -90 puts one point at the top, since y grows downwards.
  return inset(star(cx, cy, r - round, (r - round) * 0.5f, 5, -90), -round);
}

Image starSprite(bool filled) {
  Image img(128, 128);
  // Both variants use this one outline and image size, so an earned star drawn over an empty one
  // covers it exactly.
  Shape s = roundStar(64, 68, 58);
  if (filled) {
    img.shadow(s, kShadow, 4, 0, 4);
    img.fill(s, kGoldDark);
    Shape in = inset(s, 5);
    img.fill(in, linear({64, 14}, {64, 120}, {{0, hex("#FFF2A0")}, {0.45f, kGold}, {1, hex("#F39A16")}}));
    img.fill(intersect(in, roundRect(0, 0, 128, 66, 0)), withAlpha(kWhite, 0.22f));
  } else {
    img.fill(s, hex("#0B1E28", 0.45f));
    img.fill(ring(inset(s, 2), 3), withAlpha(kWhite, 0.35f));
  }
  return img;
}

Image keyDisc() {
  Image img(160, 160);
  // The centre lies 2 pixels above the middle of the image to leave room below: the disc ends at
  // 148 and its lower edge at 152, with the rest of the 160 for the shadow.
  Shape d = circle(80, 78, 70);
  img.shadow(d, kShadow, 6, 0, 5);
  img.fill(translate(d, 0, 4), hex("#C98E4A"));
  // The gradient's centre is up and to the left of the disc's, which places the highlight there.
  // The last stop darkens only the part of the rim farthest from it.
  img.fill(d, radial({70, 60}, 90, {{0, kCream}, {0.8f, kCream2}, {1, hex("#EFCB92")}}));
  img.fill(ring(inset(d, 2), 3), withAlpha(kWhite, 0.7f));
  return img;
}

Image keyBadge() {
  Image img(56, 56);
  Shape d = circle(28, 27, 24);
  img.shadow(d, kShadow, 3, 0, 2);
  img.fill(d, kWhite);
  img.fill(inset(d, 3), vgrad(6, 50, hex("#F5685A"), hex("#C9302C")));
  return img;
}

Image wheelRing() {
  Image img(480, 480);
  Shape d = circle(240, 240, 232);
  // The opacity rises from 0.10 in the middle to 0.26 at the rim, so the wheel stays see-through
  // where the picture behind it shows and is clearest at its edge.
  img.fill(d, radial({240, 240}, 232, {{0, hex("#FFFFFF", 0.10f)}, {0.75f, hex("#FFFFFF", 0.16f)}, {1, hex("#FFFFFF", 0.26f)}}));
  img.fill(ring(inset(d, 3), 5), withAlpha(kWhite, 0.45f));
  img.fill(ring(inset(d, 14), 2), withAlpha(kWhite, 0.18f));
  return img;
}

Image cell(bool filled) {
  Image img(128, 128);
  // Empty and filled cells share this outline, so filling a cell does not shift it. The filled one
  // gets a lower edge and a gloss to look raised; the empty one is darker at the top and looks
  // sunk in.
  Shape s = roundRect(6, 4, 116, 116, 22);
  if (filled) {
    img.shadow(s, kShadow, 4, 0, 4);
    img.fill(translate(s, 0, 4), hex("#B55F0C"));
    img.fill(s, vgrad(4, 120, hex("#FFC25C"), hex("#F2861C")));
    img.fill(intersect(inset(s, 5), roundRect(6, 4, 116, 50, 22)), withAlpha(kWhite, 0.28f));
  } else {
    img.fill(s, hex("#FFFFFF", 0.92f));
    img.fill(inset(s, 3), vgrad(7, 117, hex("#E2D6C2"), hex("#FBF6EE")));
  }
  return img;
}

Image levelButton(int kind) {  // 0 solved, 1 newest, 2 locked
  Image img(128, 128);
  Shape s = roundRect(8, 6, 112, 112, 26);
  // 0 and 1 choose blue and orange, and any other value gets the grey set. The lock below is drawn
  // for 2 only, so a new kind needs its own branch in both places.
  ButtonColors c = kind == 0 ? kBlue : kind == 1 ? kOrange : ButtonColors{hex("#A9B2B6"), hex("#7A8589"), hex("#535C60")};
  // The glow is painted before the face, which then covers its middle and leaves a halo around the
  // button.
  if (kind == 1) img.glow(s, withAlpha(hex("#FFE27A"), 0.7f), 8);
  drawButtonFace(img, 8, 4, 112, 110, 26, c, 6);
  if (kind == 0) {
    // small check in the corner marks a solved level
    Shape ck = polyline({{86, 94}, {94, 102}, {108, 86}}, 7);
    // Painting the same shape first in a dark tone 2 pixels lower gives the mark a drop edge, so
    // it stays readable on the coloured face. The lock below is done the same way.
    img.fill(translate(ck, 0, 2), withAlpha(kShadow, 0.4f));
    img.fill(ck, kGoldLight);
  }
  if (kind == 2) {
    Shape body = roundRect(42, 56, 44, 36, 8);
    Shape shackle = arc(64, 56, 14, 180, 360, 8);
    // The keyhole is cut out of the joined body and shackle, not painted over them, so the grey
    // face shows through it.
    Shape lock = subtract(unite(body, shackle), unite(circle(64, 70, 5), roundRect(62, 70, 4, 12, 2)));
    img.fill(translate(lock, 0, 2), withAlpha(kShadow, 0.5f));
    img.fill(lock, hex("#EEF1F2"));
  }
  return img;
}

Image lockSprite() {
  Image img(128, 128);
  Shape shackle = arc(64, 52, 26, 180, 360, 13);
  // The legs carry on the ends of the arc. With a radius of 26 around x = 64 the arc ends at x =
  // 38 and 90, and a stroke 13 wide covers 31.5 to 44.5 and 83.5 to 96.5, exactly the two
  // rectangles. They run down to 66, behind the body that starts at 56, so no gap opens between
  // shackle and body.
  Shape legs = unite(roundRect(31.5f, 50, 13, 16, 0), roundRect(83.5f, 50, 13, 16, 0));
  Shape steel = unite(shackle, legs);
  img.shadow(steel, kShadow, 3, 0, 3);
  img.fill(steel, linear({30, 20}, {98, 70}, {{0, hex("#F2F4F5")}, {1, hex("#8E9CA3")}}));
  Shape body = roundRect(20, 56, 88, 64, 16);
  img.shadow(body, kShadow, 5, 0, 4);
  img.fill(body, kGoldDark);
  img.fill(inset(body, 4), vgrad(60, 116, hex("#FFDE6E"), hex("#EE9A18")));
  Shape hole = unite(circle(64, 82, 9), polygon({{59, 84}, {69, 84}, {72, 104}, {56, 104}}));
  img.fill(hole, hex("#6B3C0C"));
  img.fill(intersect(inset(body, 6), roundRect(20, 56, 88, 20, 16)), withAlpha(kWhite, 0.3f));
  return img;
}

Image lockBreak() {
  // The burst shown when a chapter's lock breaks: shards and sparkles.
  Image img(256, 256);
  // The fixed seed makes the burst repeatable between runs. All the shards and sparkles draw from
  // this one sequence, so adding or removing a range() call changes every piece painted after it.
  Rng rng(77);
  img.fill(circle(128, 128, 60), radial({128, 128}, 120, {{0, hex("#FFF6C0", 0.9f)}, {1, hex("#FFC83D", 0.0f)}}));
  img.glow(circle(128, 128, 10), withAlpha(hex("#FFF2B0"), 0.6f), 110);
  for (int i = 0; i < 12; ++i) {
    // The draws stand in separate declarators, which C++ evaluates from left to right. Moved into
    // the arguments of a single call, their order would be unspecified and the picture could
    // differ between compilers.
    float a = i * 30 + rng.range(-8, 8), r0 = rng.range(40, 60), r1 = rng.range(90, 118);
    float ar = a * kPi / 180;
    // The shard's centre lies midway between its inner and outer distance. With r0 = 50 and r1 =
    // 100 it sits 75 from the middle with a half length of 25, so it reaches from 50 to 100.
    float cx = 128 + std::cos(ar) * (r0 + r1) / 2, cy = 128 + std::sin(ar) * (r0 + r1) / 2;
    float l = (r1 - r0) / 2, wdt = rng.range(6, 11);
    // The shard is built lying along the x axis and then turned about its own centre, so that it
    // points outwards. rotate() takes degrees, hence `a` here, while the cosine and sine above
    // need the radians in `ar`. One side is only 0.6 as wide, for a ragged look.
    Shape shard = rotate(polygon({{cx - l, cy}, {cx, cy - wdt}, {cx + l, cy}, {cx, cy + wdt * 0.6f}}), cx, cy, a);
    img.fill(shard, i % 2 ? kGold : hex("#FFF1B8"));
  }
  for (int i = 0; i < 8; ++i) {
    float a = rng.range(0, 2 * kPi), r = rng.range(50, 110);
    img.fill(star(128 + std::cos(a) * r, 128 + std::sin(a) * r, rng.range(6, 12), 2.5f, 4, 0), kWhite);
  }
  return img;
}

Image giftBody() {
  Image img(200, 160);
  Shape box = roundRect(16, 6, 168, 146, 14);
  img.shadow(box, kShadow, 6, 0, 5);
  img.fill(box, linear({16, 0}, {184, 0}, {{0, hex("#E2453E")}, {0.5f, hex("#F0605A")}, {1, hex("#B52A2A")}}));
  img.fill(intersect(box, roundRect(16, 6, 168, 22, 0)), withAlpha(hex("#5A0E0E"), 0.35f));  // under the lid
  // The ribbon is 32 wide and centred in the 200-pixel image, as the lid's ribbon is in its 232
  // pixels. The two line up when the sprites are centred on each other at the same scale, and the
  // lid then overhangs the box by 24 on each side.
  Shape band = roundRect(84, 6, 32, 146, 0);
  img.fill(intersect(box, band), linear({84, 0}, {116, 0}, {{0, hex("#F0A81E")}, {0.5f, hex("#FFE27A")}, {1, hex("#E0920F")}}));
  img.fill(ring(inset(box, 1), 2), withAlpha(kWhite, 0.15f));
  return img;
}

Image giftLid() {
  Image img(232, 132);
  // bow loops first, the lid above them
  Shape loopL = ellipse(86, 44, 34, 22), loopR = ellipse(146, 44, 34, 22);
  // The loops lie 30 pixels either side of the middle at 116 and are turned by opposite angles,
  // which keeps the bow symmetrical. Joining them before the inset gives both one common gold rim.
  Shape loops = unite(rotate(loopL, 86, 44, 20), rotate(loopR, 146, 44, -20));
  img.shadow(loops, kShadow, 3, 0, 3);
  img.fill(loops, kGoldDark);
  img.fill(inset(loops, 4), vgrad(20, 70, hex("#FFE27A"), hex("#F2A22C")));
  img.fill(unite(rotate(ellipse(90, 44, 16, 8), 90, 44, 20), rotate(ellipse(142, 44, 16, 8), 142, 44, -20)),
           withAlpha(hex("#B06A08"), 0.7f));
  img.fill(circle(116, 58, 13), kGoldDark);
  img.fill(circle(116, 57, 10), hex("#FFD24E"));
  // The lid is painted after the bow, so it hides the bottom of the knot, which reaches down to 71
  // while the lid starts at 64.
  Shape lid = roundRect(8, 64, 216, 56, 14);
  img.shadow(lid, kShadow, 5, 0, 4);
  img.fill(lid, vgrad(64, 120, hex("#F46A62"), hex("#C43230")));
  img.fill(intersect(lid, roundRect(100, 64, 32, 56, 0)),
           linear({100, 0}, {132, 0}, {{0, hex("#F0A81E")}, {0.5f, hex("#FFE27A")}, {1, hex("#E0920F")}}));
  img.fill(intersect(inset(lid, 4), roundRect(8, 64, 216, 18, 14)), withAlpha(kWhite, 0.25f));
  return img;
}

Image medal(RGBA light, RGBA mid, RGBA dark, RGBA ribbonA, RGBA ribbonB) {
  Image img(128, 160);
  Shape rl = polygon({{30, 0}, {56, 0}, {76, 70}, {50, 70}});
  // The mirror image of the first ribbon about x = 64: 30 and 56 become 98 and 72. It is painted
  // second, so it lies on top where they cross, and the disc, whose top is at 52, covers the ends
  // of both at 70.
  Shape rr = polygon({{72, 0}, {98, 0}, {78, 70}, {52, 70}});
  img.fill(rl, ribbonA);
  img.fill(rr, ribbonB);
  img.fill(intersect(rl, roundRect(0, 0, 128, 10, 0)), withAlpha(kShadow, 0.25f));
  Shape disc = circle(64, 102, 50);
  img.shadow(disc, kShadow, 5, 0, 4);
  img.fill(disc, dark);
  // `dark` fills the whole disc first and this inset gradient leaves 4 pixels of it as a rim.
  // `light` is both the gradient's start and the star's colour, so the star stands out against
  // `mid`.
  img.fill(inset(disc, 4), linear({20, 55}, {108, 150}, {{0, light}, {0.5f, mid}, {1, dark}}));
  Shape in = circle(64, 102, 36);
  img.fill(ring(in, 3), withAlpha(dark, 0.8f));
  Shape st = roundStar(64, 104, 26);
  img.fill(translate(st, 1, 2), withAlpha(dark, 0.8f));
  img.fill(st, light);
  img.fill(intersect(disc, arc(64, 102, 44, 200, 250, 4)), withAlpha(kWhite, 0.7f));
  return img;
}

Image prizeWheel() {
  // Eight segments; segment i is centred i * 45 degrees clockwise from the top.
  const int n = 8;
  // One colour per segment, in the order of the segment index. The count also fixes the 45 and
  // 22.5 degree steps in the loops below, so these have to change together.
  const char* colors[n] = {"#F25F5C", "#FFB23F", "#3DB5AE", "#8E6CCF", "#F28A3C", "#4FB546", "#2F8FD8", "#F0609E"};
  Image img(640, 640);
  float c = 320, R = 300;
  Shape rim = circle(c, c, R + 14);
  img.shadow(rim, kShadow, 10, 0, 8);
  img.fill(rim, linear({0, 0}, {640, 640}, {{0, hex("#FFE27A")}, {0.5f, kGoldDark}, {1, hex("#FFD24E")}}));
  img.fill(circle(c, c, R), hex("#7A3E12"));
  for (int i = 0; i < n; ++i) {
    // With y pointing down, -90 degrees is the top and growing angles go clockwise: segment 0 is
    // at the top and segment 2, at 0 degrees, on the right.
    float mid = -90 + i * 45.f;
    float a0 = (mid - 22.5f) * kPi / 180, a1 = (mid + 22.5f) * kPi / 180;
    // The slice is a fan of the centre and 17 points along its arc. Steps of 45 / 16, about 2.8
    // degrees, keep the straight edges within 0.1 pixel of the true circle of radius 296.
    std::vector<V2> pts{{c, c}};
    for (int k = 0; k <= 16; ++k) {
      float a = a0 + (a1 - a0) * k / 16;
      pts.push_back({c + std::cos(a) * (R - 4), c + std::sin(a) * (R - 4)});
    }
    RGBA col = hex(colors[i]);
    img.fill(polygon(pts), radial({c, c}, R, {{0, shade(col, 1.35f)}, {0.6f, col}, {1, shade(col, 0.85f)}}));
  }
  // dividers and pegs at segment edges
  for (int i = 0; i < n; ++i) {
    // Edge i is the one that comes before segment i clockwise, so edge 0 is at -112.5 degrees.
    // This needs its own loop after the slices: a line straddles two of them, and the slice
    // painted later would cover half of it.
    float a = (-90 + i * 45.f - 22.5f) * kPi / 180;
    img.fill(segment({c, c}, {c + std::cos(a) * (R - 4), c + std::sin(a) * (R - 4)}, 5), withAlpha(kWhite, 0.85f));
    // The pegs sit 302 from the centre with a radius of 10, so they span 292 to 312 and stay just
    // inside the gold rim, which ends at 314.
    Shape peg = circle(c + std::cos(a) * (R + 2), c + std::sin(a) * (R + 2), 10);
    img.shadow(peg, kShadow, 2, 0, 2);
    img.fill(peg, radial({c + std::cos(a) * (R + 2) - 3, c + std::sin(a) * (R + 2) - 3}, 12,
                         {{0, kWhite}, {1, hex("#C9CED1")}}));
  }
  img.fill(ring(circle(c, c, R - 2), 4), withAlpha(hex("#5A2A08"), 0.6f));
  return img;
}

Image prizeHub() {
  Image img(160, 160);
  Shape d = circle(80, 78, 66);
  img.shadow(d, kShadow, 6, 0, 5);
  img.fill(d, kGoldDark);
  img.fill(inset(d, 6), radial({66, 62}, 80, {{0, hex("#FFF2A0")}, {1, hex("#F2A22C")}}));
  Shape s = khatam(80, 78, 30);
  img.fill(s, withAlpha(kGoldDark, 0.5f));
  return img;
}

Image prizePointer() {
  Image img(96, 128);
  // The round head and the downward tip are joined before painting, so the inset below yields one
  // even rim with no seam between them.
  Shape p = unite(circle(48, 40, 34), polygon({{22, 56}, {74, 56}, {48, 120}}));
  img.shadow(p, kShadow, 4, 0, 4);
  img.fill(p, kGoldDark);
  img.fill(inset(p, 5), vgrad(10, 118, hex("#FF8A7A"), hex("#D93A32")));
  img.fill(circle(48, 40, 12), hex("#FFE27A"));
  return img;
}

Image calendarDay(bool today) {
  Image img(96, 96);
  Shape s = roundRect(4, 4, 88, 88, 18);
  if (today) {
    // Today's frame is drawn 6 pixels further in than the plain tile, which leaves room for its
    // glow within the image. Its middle is only a faint tint, unlike the nearly opaque tile of the
    // other days.
    img.glow(ring(inset(s, 6), 6), withAlpha(kGold, 0.5f), 4);
    img.fill(inset(s, 6), withAlpha(kGoldLight, 0.25f));
    img.fill(ring(inset(s, 6), 6), kGold);
  } else {
    img.fill(s, vgrad(4, 92, hex("#FFFFFF", 0.85f), hex("#F1E2C6", 0.85f)));
    img.fill(ring(inset(s, 1), 2), withAlpha(hex("#C99A5B"), 0.6f));
  }
  return img;
}

Image hand() {
  // A cartoon hand pointing up, index finger at the top centre.
  Image img(128, 160);
  Shape finger = roundRect(50, 6, 26, 84, 13);
  Shape palm = roundRect(34, 62, 68, 72, 22);
  Shape f2 = roundRect(72, 56, 22, 44, 11), f3 = roundRect(86, 64, 20, 42, 10);
  Shape thumb = rotate(roundRect(14, 74, 44, 22, 11), 36, 85, 35);
  Shape cuff = roundRect(38, 128, 60, 26, 8);
  // All the parts are joined first, so growing the result by 4 gives a single outline around the
  // hand with no lines where the fingers overlap. The short strokes below then mark the fingers.
  Shape handS = unite(unite(unite(finger, palm), unite(f2, f3)), thumb);
  img.shadow(unite(handS, cuff), kShadow, 5, 0, 5);
  img.fill(inset(handS, -4), hex("#3A2A20"));
  img.fill(handS, vgrad(6, 134, kWhite, hex("#E8E4DE")));
  img.fill(segment({83, 64}, {83, 84}, 2.5f), withAlpha(hex("#3A2A20"), 0.5f));
  img.fill(segment({96, 72}, {96, 90}, 2.5f), withAlpha(hex("#3A2A20"), 0.5f));
  // The cuff is outlined and filled after the hand, so its border crosses the palm, which reaches
  // down to 134, and closes it off.
  img.fill(inset(cuff, -4), hex("#3A2A20"));
  img.fill(cuff, vgrad(128, 154, hex("#3DB5AE"), hex("#1C6E73")));
  return img;
}

Image spinner() {
  Image img(128, 128);
  for (int i = 0; i < 12; ++i) {
    float a = (-90 + i * 30.f) * kPi / 180;
    // The opacity rises from 0.2 on the dot at the top to 1 on the last, just left of the top. The
    // brightest dot thus leads and the others trail behind it when the sprite turns clockwise.
    img.fill(circle(64 + std::cos(a) * 46, 64 + std::sin(a) * 46, 9), withAlpha(kWhite, 0.2f + 0.8f * i / 11.f));
  }
  return img;
}

Image rays() {
  Image img(512, 512);
  for (int i = 0; i < 16; ++i) {
    // Sixteen wedges 22.5 degrees apart, each 10 degrees wide, which leaves gaps of 12.5 degrees.
    float a0 = (i * 22.5f - 5) * kPi / 180, a1 = (i * 22.5f + 5) * kPi / 180;
    Shape r = polygon({{256, 256}, {256 + std::cos(a0) * 256, 256 + std::sin(a0) * 256},
                       {256 + std::cos(a1) * 256, 256 + std::sin(a1) * 256}});
    // The opacity reaches 0 at 256 pixels, half the image's width, so the rays fade out before its
    // border and show no cut edge there when the sprite turns.
    img.fill(r, radial({256, 256}, 256, {{0, hex("#FFF2B0", 0.75f)}, {1, hex("#FFC83D", 0)}}));
  }
  img.fill(circle(256, 256, 256), radial({256, 256}, 200, {{0, hex("#FFF6D0", 0.6f)}, {1, hex("#FFF6D0", 0)}}));
  return img;
}

// ---------------------------------------------------------------- icons
// Icons are white glyphs with a soft shadow, to sit on any coloured button.

Image glyph(const Shape& s, int size = 96) {
  // The icon shapes are laid out on a 96 by 96 grid. `size` changes only the canvas and does not
  // scale the shape. Since the whole shape is filled in one colour, any detail inside an icon has
  // to be a hole made with subtract(), through which the button shows.
  Image img(size, size);
  img.shadow(s, withAlpha(hex("#000000"), 0.35f), 2.5f, 0, 3);
  img.fill(s, kWhite);
  return img;
}

Shape arrowHead(V2 tip, float dirDeg, float size) {
  // The base lies `size` behind the tip and reaches 0.75 size to either side. iconBack() passes
  // the tip (12, 48), 180 degrees and size 30: the base is then at x = 42 and its corners at y =
  // 25.5 and 70.5. Angles are in degrees, 0 to the right and 90 down.
  float a = dirDeg * kPi / 180;
  V2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
  V2 base = tip - d * size;
  return polygon({tip, base + n * (size * 0.75f), base - n * (size * 0.75f)});
}

Shape iconBulb() {
  Shape glass = unite(circle(48, 38, 24), polygon({{32, 48}, {64, 48}, {58, 66}, {38, 66}}));
  // The highlight is a hole in the glass, cut before the base and rays are joined on, so it cannot
  // touch them.
  glass = subtract(glass, arc(48, 38, 15, 195, 255, 4.5f));
  Shape base = unite(roundRect(37, 69, 22, 7, 3.5f), roundRect(40, 79, 16, 6, 3));
  Shape raysS = unite(unite(segment({48, 4}, {48, 8}, 4), segment({16, 18}, {19, 21}, 4)),
                      unite(segment({80, 18}, {77, 21}, 4), unite(segment({10, 42}, {14, 42}, 4), segment({82, 42}, {86, 42}, 4))));
  return unite(unite(glass, base), raysS);
}

Shape iconHintLetter() {
  // a letter tile with a sparkle: "show me a letter"
  Shape tile = roundRect(12, 24, 58, 60, 12);
  // the letter be: a shallow bowl with its dot below
  Shape letter = unite(polyline({{60, 40}, {58, 52}, {24, 52}, {22, 44}}, 7), circle(41, 66, 5));
  Shape sparkle = star(74, 22, 17, 5, 4, -90);
  // The tile first loses the sparkle's outline grown by 5 pixels, and only then is the sparkle
  // added. Without that clear gap the two white shapes would merge. iconHintCount(), iconInvite()
  // and iconCalendar() separate their parts in the same way.
  return unite(subtract(subtract(tile, inset(sparkle, -5)), letter), sparkle);
}

Shape iconHintCount() {
  // a wheel key with a number badge
  Shape key = circle(42, 54, 30);
  Shape letter = unite(polyline({{58, 46}, {56, 56}, {28, 56}, {26, 49}}, 6), circle(42, 68, 4.5f));
  Shape badge = circle(72, 26, 18);
  Shape one = rotate(roundRect(68.5f, 15, 7, 22, 3), 72, 26, -5.f);  // a Persian one: a plain stroke
  // The digit is cut from the badge and the letter from the key, each before the two are joined.
  // Cutting after the join would let one hole run into the other part.
  return unite(subtract(subtract(key, inset(badge, -5)), letter), subtract(badge, one));
}

Shape iconShuffle() {
  Shape a = unite(arc(48, 48, 28, 200, 330, 10), arrowHead({82, 40}, 60, 16));
  // The first arrow turned by 180 degrees about the centre (48, 48): the tip (82, 40) becomes (14,
  // 56), and each angle grows or shrinks by 180. Move both arrows together to keep the icon
  // balanced.
  Shape b = unite(arc(48, 48, 28, 20, 150, 10), arrowHead({14, 56}, 240, 16));
  return unite(a, b);
}

Shape iconBook() {
  Shape left = polygon({{10, 22}, {44, 28}, {44, 80}, {10, 74}});
  Shape right = polygon({{52, 28}, {86, 22}, {86, 74}, {52, 80}});
  Shape pages = unite(left, right);
  Shape lines = unite(unite(segment({18, 38}, {36, 41}, 3.5f), segment({18, 50}, {36, 53}, 3.5f)),
                      unite(segment({60, 41}, {78, 38}, 3.5f), segment({60, 53}, {78, 50}, 3.5f)));
  Shape base = polygon({{6, 78}, {48, 86}, {90, 78}, {90, 84}, {48, 92}, {6, 84}});
  return unite(subtract(inset(pages, -1), lines), base);
}

Shape iconGear() {
  Shape g = circle(48, 48, 27);
  // Each tooth starts inside the body, whose top is at 21, and reaches up to 8, so it stays
  // attached as it is turned in steps of 45 degrees.
  for (int i = 0; i < 8; ++i) g = unite(g, rotate(roundRect(41, 8, 14, 22, 4), 48, 48, i * 45.f));
  return subtract(g, circle(48, 48, 11));
}

Shape iconMissions() {
  Shape board = roundRect(18, 16, 60, 74, 10);
  Shape clip = roundRect(34, 8, 28, 16, 6);
  Shape check = polyline({{32, 54}, {44, 66}, {66, 40}}, 9);
  // The order matters: the notch, 4 pixels larger than the clip at the sides and below, is cut
  // from the board, then the clip is put into it, and the check is cut last. Adding the clip first
  // would cut it away with the notch.
  return subtract(unite(subtract(board, roundRect(30, 12, 36, 16, 6)), clip), check);
}

Shape iconBack() {
  return unite(segment({36, 48}, {80, 48}, 14), arrowHead({12, 48}, 180, 30));
}

Shape iconHome() {
  Shape roof = polygon({{48, 10}, {88, 46}, {78, 46}, {78, 86}, {18, 86}, {18, 46}, {8, 46}});
  return subtract(roof, roundRect(40, 58, 16, 28, 3));
}

// Growing the triangle by 4 pixels rounds its corners, the same trick as in roundStar().
Shape iconNext() { return inset(polygon({{28, 20}, {78, 48}, {28, 76}}), -4); }

Shape iconMusic() {
  Shape h1 = rotate(ellipse(28, 72, 13, 10), 28, 72, -20), h2 = rotate(ellipse(70, 64, 13, 10), 70, 64, -20);
  Shape stems = unite(roundRect(35, 20, 7, 52, 2), roundRect(77, 12, 7, 52, 2));
  Shape beam = polygon({{35, 18}, {84, 8}, {84, 22}, {35, 32}});
  return unite(unite(h1, h2), unite(stems, beam));
}

Shape iconSound() {
  Shape sp = polygon({{10, 36}, {28, 36}, {50, 16}, {50, 80}, {28, 60}, {10, 60}});
  // Both waves are centred on the speaker's right edge, x = 50. With strokes 7 wide the first
  // spans 14.5 to 21.5 from there and the second 28.5 to 35.5, so the gap between them is as wide
  // as a stroke.
  return unite(unite(inset(sp, -1), arc(50, 48, 18, -45, 45, 7)), arc(50, 48, 32, -50, 50, 7));
}

Shape iconKeyboard() {
  Shape body = roundRect(6, 24, 84, 52, 10);
  // The space bar starts a union that collects all the keys, so the body is cut once with the
  // whole set.
  Shape keys = roundRect(24, 60, 48, 7, 3);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 6; ++c) keys = unite(keys, roundRect(15 + c * 12, 33 + r * 12, 8, 8, 2));
  return subtract(body, keys);
}

Shape iconInfo() {
  Shape d = circle(48, 48, 40);
  return subtract(d, unite(circle(48, 28, 7), roundRect(42, 40, 12, 34, 5)));
}

Shape iconVideo() {
  Shape body = roundRect(8, 26, 56, 44, 10);
  Shape lens = polygon({{60, 48}, {88, 28}, {88, 68}});
  return subtract(unite(body, lens), polygon({{28, 36}, {46, 48}, {28, 60}}));
}

Shape iconGift() {
  Shape box = roundRect(14, 44, 68, 44, 6), lid = roundRect(8, 30, 80, 16, 5);
  Shape bow = unite(rotate(ellipse(36, 20, 14, 8), 36, 20, 25), rotate(ellipse(60, 20, 14, 8), 60, 20, -25));
  Shape gifts = unite(unite(box, lid), bow);
  // The lid overlaps the box by 2 pixels, so joined they would read as one block. The horizontal
  // slit from 44 to 48 parts them again, and the vertical one forms the ribbon.
  return subtract(gifts, unite(roundRect(44, 30, 8, 58, 0), roundRect(8, 44, 80, 4, 0)));
}

Shape iconInvite() {
  // The ellipse is centred at y = 78 and clipped there, so only its upper half is left, as
  // shoulders with a flat base.
  Shape p1 = unite(circle(36, 30, 14), intersect(ellipse(36, 78, 26, 28), roundRect(0, 0, 96, 78, 0)));
  Shape p2 = unite(circle(66, 36, 11), intersect(ellipse(66, 78, 21, 24), roundRect(0, 0, 96, 78, 0)));
  return unite(subtract(p2, inset(p1, -5)), p1);
}

Shape iconCalendar() {
  Shape body = roundRect(10, 18, 76, 70, 10);
  // This is already the cell of row 0 and column 0, which gives the union something to start from;
  // the loop below skips that one.
  Shape cells = roundRect(20, 40, 12, 10, 2);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      if (r || c) cells = unite(cells, roundRect(20 + c * 15, 40 + r * 14, 12, 10, 2));
  Shape rings = unite(roundRect(26, 8, 8, 20, 4), roundRect(62, 8, 8, 20, 4));
  return unite(subtract(body, unite(cells, inset(rings, -4))), rings);
}

Shape iconWheel() {
  Shape w = ring(circle(48, 52, 32), 8);
  // Each bar runs through the centre to both sides of the rim, so four bars 45 degrees apart make
  // eight spokes.
  for (int i = 0; i < 4; ++i) w = unite(w, rotate(roundRect(45, 20, 6, 64, 3), 48, 52, i * 45.f));
  w = unite(w, circle(48, 52, 9));
  return unite(w, polygon({{38, 4}, {58, 4}, {48, 22}}));
}

Shape iconShare() {
  Shape dots = unite(unite(circle(70, 22, 13), circle(26, 48, 13)), circle(70, 74, 13));
  return unite(dots, unite(segment({26, 48}, {70, 22}, 7), segment({26, 48}, {70, 74}, 7)));
}

Shape iconRate() { return roundStar(48, 51, 42); }

Shape iconMail() {
  Shape env = roundRect(8, 22, 80, 56, 8);
  return subtract(env, polyline({{14, 28}, {48, 54}, {82, 28}}, 6));
}

Shape iconCheck() { return polyline({{16, 50}, {38, 72}, {82, 24}}, 15); }

Shape iconCross() { return unite(segment({24, 24}, {72, 72}, 15), segment({72, 24}, {24, 72}, 15)); }

Shape iconPlus() { return unite(roundRect(40, 12, 16, 72, 8), roundRect(12, 40, 72, 16, 8)); }

Shape iconLevels() {
  Shape pole = roundRect(20, 8, 8, 82, 4);
  Shape flag = polygon({{28, 12}, {82, 24}, {28, 52}});
  return unite(unite(pole, inset(flag, -2)), roundRect(10, 84, 30, 8, 4));
}

Shape iconLock() {
  Shape body = roundRect(18, 42, 60, 46, 10);
  Shape shackle = arc(48, 42, 18, 180, 360, 9);
  // The two small rectangles lead the shackle's ends, at x = 30 and 66, down into the body. They
  // are 9 wide like the arc's stroke and overlap the body, which starts at 42, as the legs do in
  // lockSprite().
  return subtract(unite(body, unite(shackle, unite(roundRect(25.5f, 40, 9, 6, 0), roundRect(61.5f, 40, 9, 6, 0)))),
                  unite(circle(48, 60, 6), roundRect(45, 60, 6, 16, 3)));
}

// This icon is painted directly rather than through glyph(), because it carries its own colours;
// drawInterface() therefore passes it on as it is.
Image iconClose() {
  Image img(96, 96);
  Shape d = circle(48, 46, 40);
  img.shadow(d, kShadow, 4, 0, 4);
  img.fill(translate(d, 0, 3), kRed.lip);
  img.fill(d, vgrad(6, 86, kRed.top, kRed.bottom));
  img.fill(ring(inset(d, 2), 3), withAlpha(kWhite, 0.9f));
  Shape x = unite(segment({32, 30}, {64, 62}, 11), segment({64, 30}, {32, 62}, 11));
  img.fill(translate(x, 0, 2), withAlpha(kShadow, 0.4f));
  img.fill(x, kWhite);
  return img;
}

Image iconCoins() {
  Image img(96, 96);
  for (int i = 0; i < 3; ++i) {
    // The stack is built from the bottom up, at y = 74, 62 and 50, so each coin overlaps the one
    // below it.
    float y = 74 - i * 12;
    Shape e = ellipse(40, y, 28, 11);
    img.fill(translate(e, 0, 5), kGoldDark);
    // This fills the side between the edge's ellipse and the top face. It starts at 12 and is 56
    // wide because the ellipse covers 40 minus 28 to 40 plus 28.
    img.fill(roundRect(12, y, 56, 5, 0), kGoldDark);
    img.fill(e, vgrad(y - 11, y + 11, hex("#FFE68A"), kGold));
  }
  drawCoin(img, 68, 36, 22);
  return img;
}

// ---------------------------------------------------------------- effects

Image whiteSquare() {
  Image img(8, 8);
  // Every pixel is painted, with no rounded or softened edge, so the sprite stays solid at any
  // stretch.
  img.paintAll(solid(kWhite));
  return img;
}

Image dot() {
  Image img(64, 64);
  img.fill(circle(32, 32, 30), kWhite);
  return img;
}

Image ringSprite() {
  Image img(128, 128);
  img.fill(ring(circle(64, 64, 56), 8), kWhite);
  img.glow(ring(circle(64, 64, 56), 8), withAlpha(kWhite, 0.35f), 6);
  return img;
}

Image particle() {
  Image img(64, 64);
  // The opacity falls quickly to 0.7 at about a third of the radius and reaches 0 at the rim, so
  // the particle shows no outline.
  img.fill(circle(32, 32, 32), radial({32, 32}, 32, {{0, kWhite}, {0.35f, withAlpha(kWhite, 0.7f)}, {1, withAlpha(kWhite, 0)}}));
  return img;
}

Image sparkle() {
  Image img(64, 64);
  img.glow(circle(32, 32, 4), withAlpha(kWhite, 0.7f), 18);
  img.fill(star(32, 32, 30, 5, 4, -90), kWhite);
  return img;
}

Image particleStar() {
  Image img(64, 64);
  Shape s = roundStar(32, 34, 28);
  img.glow(s, withAlpha(kGoldLight, 0.5f), 4);
  img.fill(s, linear({32, 6}, {32, 62}, {{0, hex("#FFF6C0")}, {1, kGold}}));
  return img;
}

Image confetti() {
  Image img(24, 16);
  img.fill(roundRect(2, 2, 20, 12, 3), kWhite);
  return img;
}

}  // namespace

// Registers each sprite under its name. For a frame, each border must be at least as wide as the
// margin plus the corner radius on that side, or the corners get stretched. The borders come after
// the image, and bottom comes before right and top.
void drawInterface(Output& out) {
  // stretchable frames (nine-slice borders: left bottom right top)
  out.nineSlice("panel", panel(), 64, 64, 64, 64);
  out.nineSlice("panel_dark", panelDark(), 40, 40, 40, 40);
  out.nineSlice("panel_header", header(), 40, 44, 40, 40);
  out.nineSlice("row", row(), 30, 30, 30, 30);
  // The four long buttons share one geometry, so they take the same borders. On the left the
  // margin of 8 and the radius of 32 need 40, and the border is 44. The bottom takes 48 because
  // the lip and the shadow lie there as well.
  out.nineSlice("button_green", button(kGreen), 44, 48, 44, 40);
  out.nineSlice("button_red", button(kRed), 44, 48, 44, 40);
  out.nineSlice("button_orange", button(kOrange), 44, 48, 44, 40);
  out.nineSlice("button_blue", button(kBlue), 44, 48, 44, 40);
  out.nineSlice("toast", toast(), 48, 48, 48, 48);
  out.nineSlice("bubble", bubble(), 48, 48, 48, 48);
  out.nineSlice("input_field", inputField(), 26, 26, 26, 26);
  out.nineSlice("counter_back", counterBack(), 40, 38, 40, 38);
  out.nineSlice("progress_bar_back", progressBack(), 22, 20, 22, 20);
  out.nineSlice("progress_bar_fill", progressFill(), 22, 20, 22, 20);
  // The same picture and borders as panel_header, under a second name, so a change to header()
  // shows up in both.
  out.nineSlice("chapter_label", header(), 40, 44, 40, 40);
  out.nineSlice("chapter_frame", chapterFrame(), 36, 36, 36, 36);
  out.nineSlice("white", whiteSquare(), 2, 2, 2, 2);

  // round buttons and switches
  out.sprite("button_round", roundButton(kOrange));
  out.sprite("button_round_blue", roundButton(kBlue));
  out.sprite("button_round_green", roundButton(kGreen));
  out.sprite("toggle_on", toggle(true));
  out.sprite("toggle_off", toggle(false));
  out.sprite("toggle_handle_on", toggleHandle(true));
  out.sprite("toggle_handle_off", toggleHandle(false));

  // currency and rewards
  out.sprite("coin", coin());
  out.sprite("star", starSprite(true));
  out.sprite("star_empty", starSprite(false));
  // The arguments are the light, middle and dark metal tones, then the left and the right ribbon.
  // Every medal shares one drawing, so the tiers differ only in these colours.
  out.sprite("medal_bronze", medal(hex("#F6C9A0"), hex("#D2844A"), hex("#8E4E22"), hex("#2F8FD8"), hex("#1F6AA8")));
  out.sprite("medal_silver", medal(hex("#FFFFFF"), hex("#C7D0D6"), hex("#7D8A92"), hex("#F25F5C"), hex("#C43A38")));
  out.sprite("medal_gold", medal(hex("#FFF2A0"), hex("#FFC83D"), hex("#B8760C"), hex("#4FB546"), hex("#2F8A30")));
  out.sprite("medal_diamond", medal(hex("#F2FFFF"), hex("#7FE0E8"), hex("#2A8C9E"), hex("#8E6CCF"), hex("#6446A8")));
  out.sprite("gift_box", giftBody());
  out.sprite("gift_lid", giftLid());
  out.sprite("rays", rays());

  // puzzle screen
  out.sprite("wheel_ring", wheelRing());
  out.sprite("key_disc", keyDisc());
  out.sprite("key_count_badge", keyBadge());
  out.sprite("cell_empty", cell(false));
  out.sprite("cell_filled", cell(true));

  // menu
  out.sprite("level_button_solved", levelButton(0));
  out.sprite("level_button_newest", levelButton(1));
  out.sprite("level_button_locked", levelButton(2));
  out.sprite("lock", lockSprite());
  out.sprite("lock_break", lockBreak());
  out.sprite("prize_wheel", prizeWheel());
  out.sprite("prize_wheel_hub", prizeHub());
  out.sprite("prize_wheel_pointer", prizePointer());
  out.sprite("calendar_day", calendarDay(false));
  out.sprite("calendar_today", calendarDay(true));
  out.sprite("hand", hand());
  out.sprite("spinner", spinner());

  // icons (white glyphs)
  out.sprite("icon_hint", glyph(iconBulb()));
  out.sprite("icon_hint_letter", glyph(iconHintLetter()));
  out.sprite("icon_hint_count", glyph(iconHintCount()));
  out.sprite("icon_shuffle", glyph(iconShuffle()));
  out.sprite("icon_extra_words", glyph(iconBook()));
  out.sprite("icon_settings", glyph(iconGear()));
  out.sprite("icon_missions", glyph(iconMissions()));
  out.sprite("icon_back", glyph(iconBack()));
  out.sprite("icon_home", glyph(iconHome()));
  out.sprite("icon_next", glyph(iconNext()));
  out.sprite("icon_music", glyph(iconMusic()));
  out.sprite("icon_sound", glyph(iconSound()));
  out.sprite("icon_keyboard", glyph(iconKeyboard()));
  out.sprite("icon_info", glyph(iconInfo()));
  out.sprite("icon_video", glyph(iconVideo()));
  out.sprite("icon_gift", glyph(iconGift()));
  out.sprite("icon_invite", glyph(iconInvite()));
  out.sprite("icon_calendar", glyph(iconCalendar()));
  out.sprite("icon_wheel", glyph(iconWheel()));
  out.sprite("icon_share", glyph(iconShare()));
  out.sprite("icon_rate", glyph(iconRate()));
  out.sprite("icon_mail", glyph(iconMail()));
  out.sprite("icon_check", glyph(iconCheck()));
  out.sprite("icon_plus", glyph(iconPlus()));
  out.sprite("icon_cross", glyph(iconCross()));
  out.sprite("icon_levels", glyph(iconLevels()));
  out.sprite("icon_lock", glyph(iconLock()));
  // The close and coins icons return finished pictures in several colours, so they skip glyph(),
  // which would paint them plain white.
  out.sprite("icon_close", iconClose());
  out.sprite("icon_coins", iconCoins());

  // effect textures
  out.sprite("dot", dot());
  out.sprite("ring", ringSprite());
  out.sprite("particle", particle());
  out.sprite("sparkle", sparkle());
  out.sprite("particle_star", particleStar());
  out.sprite("confetti", confetti());
}

}  // namespace art
