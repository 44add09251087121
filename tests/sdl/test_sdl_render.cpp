#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/sdl/SdlBackends.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct Rgba {
  int r, g, b, a;
};

// The last frame, read back, with look-ups by canvas point.
struct Frame {
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  SdlRenderBackend* be = nullptr;

  explicit Frame(SdlRenderBackend& b) : be(&b) { EXPECT_TRUE(b.readFrame(px, w, h)); }
  Rgba atPixel(int x, int y) const {
    const std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  Rgba at(float cx, float cy) const {
    Vec2 p = be->canvasToPixel({cx, cy});
    return atPixel(int(p.x), int(p.y));
  }
};

bool near(Rgba c, Rgba want, int tol = 3) {
  return std::abs(c.r - want.r) <= tol && std::abs(c.g - want.g) <= tol &&
         std::abs(c.b - want.b) <= tol;
}

std::string show(Rgba c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

#define EXPECT_COLOR_TOL(frame, x, y, want, tol)                                         \
  do {                                                                                   \
    Rgba got_ = (frame).at(x, y);                                                        \
    EXPECT_TRUE(near(got_, want, tol)) << "at canvas (" << (x) << "," << (y) << ") got " \
                                       << show(got_) << " want " << show(want);          \
  } while (0)
#define EXPECT_COLOR(frame, x, y, want) EXPECT_COLOR_TOL(frame, x, y, want, 3)

Affine2 translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
Affine2 rotate(float deg) {
  float c = std::cos(deg2rad(deg)), s = std::sin(deg2rad(deg));
  return {c, s, -s, c, 0, 0};
}
Affine2 scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

ImageDraw image(int texture, Affine2 xf, float x, float y, float w, float h, Color c = Color::white()) {
  ImageDraw d;
  d.texture = texture;
  d.xf = xf;
  d.x = x, d.y = y, d.w = w, d.h = h;
  d.color = c;
  return d;
}

TextDraw text(const std::string& s, int size, FontStyle style, Affine2 xf, Color c) {
  TextDraw d;
  d.text = s;
  d.fontSize = size;
  d.style = style;
  d.xf = xf;
  d.color = c;
  return d;
}

LineDraw line(std::vector<Vec2> points, float w0, float w1, Color c0, Color c1) {
  LineDraw d;
  d.points = std::move(points);
  d.startWidth = w0, d.endWidth = w1;
  d.startColor = c0, d.endColor = c1;
  return d;
}

// Pixels of an RGBA image, top row first, filled by a function of (x, y).
template <class F>
std::vector<std::uint8_t> makePixels(int w, int h, F f) {
  std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba c = f(x, y);
      std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
      p[0] = std::uint8_t(c.r), p[1] = std::uint8_t(c.g), p[2] = std::uint8_t(c.b), p[3] = std::uint8_t(c.a);
    }
  return px;
}

class SdlRender : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("sdl_render_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

constexpr Rgba kClear{20, 30, 40, 255};
const Color kClearColor = Color::rgb8(20, 30, 40);
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255}, kMagenta{255, 0, 255, 255};

// Counts ink (pixels far from the background) inside and outside a canvas rectangle; the
// outside is searched in a margin around it.
struct Ink {
  int inside = 0, outside = 0, left = 0, right = 0;
};
Ink inkAround(const Frame& f, float x0, float y0, float x1, float y1, float margin) {
  Ink ink;
  Vec2 a = f.be->canvasToPixel({x0, y1}), b = f.be->canvasToPixel({x1, y0});
  Vec2 ma = f.be->canvasToPixel({x0 - margin, y1 + margin});
  Vec2 mb = f.be->canvasToPixel({x1 + margin, y0 - margin});
  float midX = (a.x + b.x) / 2;
  for (int y = std::max(0, int(ma.y)); y < std::min(f.h, int(mb.y)); ++y)
    for (int x = std::max(0, int(ma.x)); x < std::min(f.w, int(mb.x)); ++x) {
      Rgba c = f.atPixel(x, y);
      if (std::abs(c.r - kClear.r) + std::abs(c.g - kClear.g) + std::abs(c.b - kClear.b) < 60) continue;
      // One pixel of slack for the box edge.
      bool in = x >= a.x - 1 && x <= b.x + 1 && y >= a.y - 1 && y <= b.y + 1;
      (in ? ink.inside : ink.outside)++;
      if (in) (x < midX ? ink.left : ink.right)++;
    }
  return ink;
}

}  // namespace

TEST_F(SdlRender, HeadlessSceneDrawsPanelSpritesLineAndText) {
  auto be = createHeadless(540, 960);
  ASSERT_TRUE(be);
  ASSERT_FLOAT_EQ(be->canvasScale(), 0.5f);

  // A 12x12 frame sprite: blue corners, red edges 4 px wide, green middle; written as PNG
  // and read back through the file path.
  auto framePx = makePixels(12, 12, [](int x, int y) {
    bool ex = x < 4 || x >= 8, ey = y < 4 || y >= 8;
    return ex && ey ? kBlue : (ex || ey ? kRed : kGreen);
  });
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(framePx.data(), 12, 12, 32, 48, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(IMG_SavePNG(s, (dir / "frame.png").c_str()), 0);
  SDL_FreeSurface(s);
  TextureInfo frameTex = be->loadTexture((dir / "frame.png").string());
  ASSERT_NE(frameTex.id, 0);
  EXPECT_EQ(frameTex.width, 12);

  // A two-colour bar: yellow left half, magenta right half.
  auto barPx = makePixels(4, 2, [](int x, int) { return x < 2 ? kYellow : kMagenta; });
  TextureInfo bar = be->textureFromPixels(barPx.data(), 4, 2);
  ASSERT_NE(bar.id, 0);

  be->beginFrame(kClearColor);
  // Solid panel, and a half-transparent white one over the background.
  be->drawImage(image(0, translate(-300, 750), -200, -100, 400, 200, Color::rgb8(200, 50, 50)));
  be->drawImage(image(0, translate(300, 750), -100, -100, 200, 200, {1, 1, 1, 0.5f}));
  // Nine-sliced: borders of 4 texture pixels at 10 canvas units each, so 40 units wide
  // whatever the panel size.
  ImageDraw sliced = image(frameTex.id, translate(0, 300), -200, -150, 400, 300);
  sliced.borders = {4, 4, 4, 4};
  sliced.borderScale = 10;
  be->drawImage(sliced);
  // Mirrored, turned a quarter turn, and tinted copies of the bar.
  be->drawImage(image(bar.id, translate(-300, 0) * scale(-1, 1), -100, -50, 200, 100));
  be->drawImage(image(bar.id, rotate(90), -100, -50, 200, 100));
  be->drawImage(image(bar.id, translate(300, 0), -100, -50, 200, 100, {0.5f, 1, 1, 1}));
  // A line with a right-angle corner (right, then down) and a sharp V, widening from 40 to 60
  // and going from red to blue.
  be->drawLine(line({{-450, -200}, {-150, -200}, {-150, -500}}, 40, 60, Color::rgb8(255, 0, 0),
                    Color::rgb8(0, 0, 255)));
  be->drawLine(line({{50, -200}, {250, -600}, {450, -200}}, 40, 60, Color::white(), Color::white()));
  // "سلام" in presentation forms, visual order.
  const std::string word = "\uFEE1\uFEFC\uFEB3";
  Vec2 box = be->measureText(word, 120, FontStyle::Bold);
  be->drawText(text(word, 120, FontStyle::Bold, translate(-450, -950), Color::rgb8(255, 220, 0)));
  // The same word turned a quarter turn about its lower-left corner.
  be->drawText(text(word, 120, FontStyle::Regular, translate(400, -950) * rotate(90), Color::white()));
  be->endFrame();

  Frame f(*be);
  EXPECT_COLOR(f, 0, 900, kClear);
  EXPECT_COLOR(f, -300, 750, (Rgba{200, 50, 50, 255}));
  EXPECT_COLOR(f, -300, 870, kClear);  // just above the panel
  EXPECT_COLOR(f, 300, 750, (Rgba{138, 143, 148, 255}));

  EXPECT_COLOR(f, -190, 300, kRed);    // in the left border
  EXPECT_COLOR(f, -140, 300, kGreen);  // past it: a plain stretch would still be red here
  EXPECT_COLOR(f, 0, 300, kGreen);
  EXPECT_COLOR(f, 0, 430, kRed);       // top border
  EXPECT_COLOR(f, 190, 440, kBlue);    // top-right corner
  EXPECT_COLOR(f, 0, 470, kClear);

  EXPECT_COLOR(f, -350, 0, kMagenta);  // mirrored: magenta now on the left
  EXPECT_COLOR(f, -250, 0, kYellow);
  EXPECT_COLOR(f, 0, -50, kYellow);      // quarter turn: the left end points down
  EXPECT_COLOR(f, 0, 50, kMagenta);
  EXPECT_COLOR(f, 70, 0, kClear);      // the turned bar is 100 wide
  EXPECT_COLOR(f, 250, 0, (Rgba{128, 255, 0, 255}));  // yellow tinted by half red

  // Line: width 40 at the start, 60 at the end, red to blue; the corners have no gap.
  EXPECT_COLOR_TOL(f, -445, -200, kRed, 8);
  EXPECT_COLOR_TOL(f, -445, -185, kRed, 8);
  EXPECT_COLOR(f, -445, -175, kClear);
  EXPECT_COLOR_TOL(f, -150, -497, kBlue, 8);
  EXPECT_COLOR_TOL(f, -125, -490, kBlue, 8);
  EXPECT_COLOR(f, -115, -490, kClear);
  EXPECT_NE(show(f.at(-135, -185)), show(kClear)) << "outer corner of the right angle";
  EXPECT_COLOR(f, 250, -620, (Rgba{255, 255, 255, 255}));  // below the tip of the V
  EXPECT_COLOR(f, 250, -645, kClear);

  // Text: ink in the measured box and nowhere around it, in the tint colour; and the turned
  // copy inside its turned box.
  ASSERT_GT(box.x, 100);
  ASSERT_GT(box.y, 100);
  Ink ink = inkAround(f, -450, -950, -450 + box.x, -950 + box.y, 40);
  EXPECT_GT(ink.inside, box.x * box.y * 0.25f * 0.05f);
  EXPECT_EQ(ink.outside, 0);
  bool tinted = false;
  for (int y = 0; y < f.h && !tinted; ++y)
    for (int x = 0; x < f.w && !tinted; ++x) tinted = near(f.atPixel(x, y), {255, 220, 0, 255}, 1);
  EXPECT_TRUE(tinted);
  Vec2 regular = be->measureText(word, 120, FontStyle::Regular);
  Ink turned = inkAround(f, 400 - regular.y, -950, 400, -950 + regular.x, 40);
  EXPECT_GT(turned.inside, regular.x * regular.y * 0.25f * 0.05f);
  EXPECT_EQ(turned.outside, 0);

  ASSERT_TRUE(be->saveFramePNG((dir / "scene.png").string()));
  SDL_Surface* png = IMG_Load((dir / "scene.png").c_str());
  ASSERT_TRUE(png);
  EXPECT_EQ(png->w, 540);
  EXPECT_EQ(png->h, 960);
  SDL_FreeSurface(png);
}

TEST_F(SdlRender, TextRunsLeftToRightAsGiven) {
  // A heavy letter followed by dots: drawn as given, the ink gathers on the left. A font set
  // right to left would put the letter on the right.
  auto be = createHeadless(540, 960);
  ASSERT_TRUE(be);
  const std::string s = "\uFEE1.....";
  Vec2 box = be->measureText(s, 160, FontStyle::Regular);
  be->beginFrame(kClearColor);
  be->drawText(text(s, 160, FontStyle::Regular, translate(-400, 0), Color::white()));
  be->endFrame();
  Frame f(*be);
  Ink ink = inkAround(f, -400, 0, -400 + box.x, box.y, 20);
  EXPECT_GT(ink.left, 2 * ink.right);
}

TEST_F(SdlRender, LeftToRightNumbersShowPersianDigitsAndCodesKeepTheirOwn) {
  // Each logical text is drawn exactly as its displayed form would be, pixel for pixel, and
  // measures the same.
  auto be = createHeadless(540, 960);
  ASSERT_TRUE(be);
  auto pixels = [&](const std::string& s) {
    be->beginFrame(kClearColor);
    be->drawText(text(s, 80, FontStyle::Bold, translate(-400, 0), Color::white()));
    be->endFrame();
    return Frame(*be).px;
  };
  struct Case {
    const char* name;
    std::string logical, shown;
  };
  const Case cases[] = {
      {"a reward and a fraction", "+6 5/10", "+\u06F6 \u06F5/\u06F1\u06F0"},
      {"a reward row", "1 x 80", "\u06F1 x \u06F8\u06F0"},
      {"an invite code keeps its digits", "Quor1234", "Quor1234"},
      {"digits already shaped stay", "\u0665 12", "\u0665 \u06F1\u06F2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pixels(c.logical), pixels(c.shown));
    EXPECT_EQ(be->measureText(c.logical, 80, FontStyle::Bold).x, be->measureText(c.shown, 80, FontStyle::Bold).x);
  }
  // Something is drawn, and the digits of the two scripts look different, so the comparison
  // above sees the change.
  EXPECT_NE(pixels("Quor12"), pixels("Quor\u06F1\u06F2"));
  EXPECT_NE(pixels("\u06F1\u06F2"), pixels(""));
}

TEST_F(SdlRender, CanvasIsFittedWithBarsInWideOutputs) {
  auto be = createHeadless(800, 800);
  ASSERT_TRUE(be);
  EXPECT_EQ(be->canvasToPixel({0, 0}), (Vec2{400, 400}));
  Vec2 corner = be->canvasToPixel({-540, 960});
  EXPECT_NEAR(corner.x, 175, 0.01);
  EXPECT_NEAR(corner.y, 0, 0.01);
  Vec2 back = be->pixelToCanvas({625, 800});
  EXPECT_NEAR(back.x, 540, 0.01);
  EXPECT_NEAR(back.y, -960, 0.01);

  be->beginFrame(kClearColor);
  // Larger than the canvas: clipped at its edges.
  be->drawImage(image(0, {}, -3000, -3000, 6000, 6000));
  be->endFrame();
  Frame f(*be);
  EXPECT_TRUE(near(f.atPixel(170, 400), {0, 0, 0, 255}));
  EXPECT_TRUE(near(f.atPixel(630, 400), {0, 0, 0, 255}));
  EXPECT_TRUE(near(f.atPixel(180, 400), {255, 255, 255, 255}));
  EXPECT_TRUE(near(f.atPixel(620, 5), {255, 255, 255, 255}));
}

TEST_F(SdlRender, WindowMapsPointsAndKeepsItsLastFrame) {
  // With the dummy video driver there is no accelerated renderer: this also takes the
  // software fallback.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  auto be = createWindowed(600, 600, "test");
  if (!be) GTEST_SKIP() << "no video driver";
  EXPECT_EQ(be->windowToCanvas({300, 300}), (Vec2{0, 0}));
  Vec2 top = be->windowToCanvas({300, 0});
  EXPECT_NEAR(top.y, 960, 0.01);
  be->beginFrame(kClearColor);
  be->endFrame();
  Frame f(*be);
  ASSERT_EQ(f.w, 600);
  EXPECT_TRUE(near(f.atPixel(300, 300), kClear));
  EXPECT_TRUE(near(f.atPixel(50, 300), {0, 0, 0, 255}));
  SdlEvents in = be->pollEvents();
  EXPECT_FALSE(in.quit);
  EXPECT_FALSE(in.pointerDown);
}

TEST_F(SdlRender, GlyphRunCacheHitsAndEvictsLeastRecent) {
  auto be = createHeadless(540, 960);
  ASSERT_TRUE(be);
  be->setTextCacheLimits(2, 1u << 30);
  auto draw = [&](const char* s, int size = 40, FontStyle st = FontStyle::Regular, Color c = Color::white()) {
    be->drawText(text(s, size, st, {}, c));
  };
  be->beginFrame(kClearColor);
  draw("\uFE8D");
  draw("\uFE8F");
  draw("\uFE8D", 40, FontStyle::Regular, Color::rgb8(255, 0, 0));  // colour is not part of the key
  LruStats s = be->textCacheStats();
  EXPECT_EQ(s.misses, 2);
  EXPECT_EQ(s.hits, 1);
  draw("\uFE95");  // third run: the least recently drawn one goes
  s = be->textCacheStats();
  EXPECT_EQ(s.entries, 2u);
  EXPECT_EQ(s.evictions, 1);
  draw("\uFE8D");  // kept: drawn more recently than the evicted one
  EXPECT_EQ(be->textCacheStats().hits, 2);
  draw("\uFE8F");  // evicted: drawn again from scratch
  EXPECT_EQ(be->textCacheStats().misses, 4);
  draw("\uFE8F", 41);  // another size, another run
  draw("\uFE8F", 41, FontStyle::Bold);
  EXPECT_EQ(be->textCacheStats().misses, 6);

  // The byte bound: each run here is well over half of it, so one is kept at a time.
  std::size_t oneRun = be->textCacheStats().bytes / 2;
  be->setTextCacheLimits(100, oneRun * 3 / 2);
  s = be->textCacheStats();
  EXPECT_EQ(s.entries, 1u);
  EXPECT_LE(s.bytes, oneRun * 3 / 2);
  be->endFrame();
}

// Fonts come from the resource folder, wherever it is; a missing or damaged file is named in
// fontProblem() and the debug log once, never again on later draws.
TEST_F(SdlRender, FontsComeFromTheResourceFolder) {
  const fs::path shipped = fs::path(QUORVANE_DATA_DIR) / "fonts";
  struct Case {
    const char* name;
    const char* regular;  // "copy", "missing" or "cut" (its first 2 KB)
    const char* bold;
    const char* problemNames;  // "" when the fonts are fine
  } cases[] = {
      {"both there", "copy", "copy", ""},
      {"no folder", "missing", "missing", "Vazirmatn-Regular.ttf"},
      {"no bold", "copy", "missing", "Vazirmatn-Bold.ttf"},
      {"cut regular", "cut", "copy", "Vazirmatn-Regular.ttf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = dir / c.name;
    fs::create_directories(data / "fonts");
    for (auto [how, file] : {std::pair{c.regular, "Vazirmatn-Regular.ttf"}, {c.bold, "Vazirmatn-Bold.ttf"}}) {
      if (std::string(how) == "copy") fs::copy_file(shipped / file, data / "fonts" / file);
      if (std::string(how) == "cut") {
        fs::copy_file(shipped / file, data / "fonts" / file);
        fs::resize_file(data / "fonts" / file, 2048);
      }
    }
    Paths::setResourceFolder(data);
    auto be = createHeadless(540, 960);
    Paths::setResourceFolder({});
    ASSERT_TRUE(be);
    if (!*c.problemNames) {
      EXPECT_EQ(be->fontProblem(), "");
      EXPECT_GT(be->measureText("\uFE8D\uFE8F", 40, FontStyle::Bold).x, 0) << "text from the moved fonts";
      continue;
    }
    EXPECT_NE(be->fontProblem().find(c.problemNames), std::string::npos) << be->fontProblem();
    be->beginFrame(kClearColor);
    for (int i = 0; i < 50; ++i) {
      be->drawText(text("\uFE8D", 40 + i % 3, FontStyle(i % 2), {}, Color::white()));
      be->measureText("\uFE8F", 40, FontStyle::Regular);
    }
    be->endFrame();
    const auto& log = recentLogLines();
    const std::string file = (data / "fonts" / c.problemNames).string();  // unique to the case
    long named = std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(file) != std::string::npos; });
    EXPECT_EQ(named, 1) << "one line for the file, not one a draw";
  }
}

TEST_F(SdlRender, BadImagesGiveNoTexture) {
  auto be = createHeadless(54, 96);
  ASSERT_TRUE(be);
  EXPECT_EQ(be->loadTexture((dir / "missing.png").string()).id, 0);
  EXPECT_EQ(be->textureFromEncoded("not an image").id, 0);
  auto px = makePixels(3, 3, [](int, int) { return kGreen; });
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), 3, 3, 32, 12, SDL_PIXELFORMAT_RGBA32);
  SDL_RWops* rw = SDL_RWFromFile((dir / "g.png").c_str(), "wb");
  ASSERT_EQ(IMG_SavePNG_RW(s, rw, 1), 0);
  SDL_FreeSurface(s);
  std::string bytes;
  {
    std::FILE* fp = std::fopen((dir / "g.png").c_str(), "rb");
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, fp)) > 0;) bytes.append(buf, n);
    std::fclose(fp);
  }
  TextureInfo t = be->textureFromEncoded(bytes);
  EXPECT_NE(t.id, 0);
  EXPECT_EQ(t.width, 3);
  EXPECT_FALSE(be->saveFramePNG((dir / "none.png").string())) << "no frame drawn yet";
}

// A picture is measured from its header and refused past 4096 pixels on a side, before any
// decoding: from a file and from downloaded bytes alike, with a log line giving its size.
TEST_F(SdlRender, OversizedPicturesAreRefusedBeforeDecoding) {
  auto be = createHeadless(54, 96);
  ASSERT_TRUE(be);
  auto save = [&](const std::string& name, int w, int h, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 200, 0, 255));
    const fs::path f = dir / name;
    EXPECT_EQ(jpeg ? IMG_SaveJPG(s, f.c_str(), 90) : IMG_SavePNG(s, f.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  };
  // A PNG that claims 16000 x 16000 in a few bytes: its header, then no real pixel data.
  {
    std::string huge("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x3E\x80\0\0\x3E\x80\x08\x06\0\0\0", 29);
    huge += std::string(4, '\0') + std::string(1000, 'x');
    std::ofstream(dir / "huge.png", std::ios::binary) << huge;
  }
  save("wide.png", 4096, 1, false);
  save("too_wide.png", 4097, 1, false);
  save("too_tall.png", 2, 4100, false);
  save("small.jpg", 8, 8, true);
  save("too_wide.jpg", 5000, 2, true);
  struct Case {
    const char* file;
    int width;          // 0: refused
    const char* logged;  // the size given in the log line when refused
  } cases[] = {
      {"wide.png", 4096, ""},          {"small.jpg", 8, ""},
      {"too_wide.png", 0, "4097x1"},   {"too_tall.png", 0, "2x4100"},
      {"huge.png", 0, "16000x16000"}, {"too_wide.jpg", 0, "5000x2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string bytes;
    {
      std::ifstream in(dir / c.file, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    TextureInfo fromFile = be->loadTexture((dir / c.file).string());
    TextureInfo fromBytes = be->textureFromEncoded(bytes);
    EXPECT_EQ(fromFile.width, c.width);
    EXPECT_EQ(fromBytes.width, c.width);
    EXPECT_EQ(fromFile.id != 0, c.width > 0);
    EXPECT_EQ(fromBytes.id != 0, c.width > 0);
    const auto& log = recentLogLines();
    // Each refused size is that of one case only.
    long refusals = std::count_if(log.begin(), log.end(),
                                  [&](const std::string& l) { return *c.logged && l.find(c.logged) != std::string::npos; });
    EXPECT_EQ(refusals, *c.logged ? 2 : 0);
  }
}

// A nine-sliced panel of one colour stays one colour inside at any size and place: the
// slices meet without a seam of background between them.
TEST_F(SdlRender, NineSliceHasNoSeamsAtOddSizes) {
  auto be = createHeadless(540, 960);
  ASSERT_TRUE(be);
  auto px = makePixels(96, 96, [](int, int) { return kGreen; });
  TextureInfo tex = be->textureFromPixels(px.data(), 96, 96);
  for (float h : {750.f, 805.f, 806.f, 809.f, 811.f}) {
    for (float y0 : {-403.3f, -400.f, -387.7f}) {
      be->beginFrame(kClearColor);
      ImageDraw d = image(tex.id, translate(-300.5f, y0), 0, 0, 601, h);
      d.borders = {30, 30, 30, 30};
      be->drawImage(d);
      be->endFrame();
      Frame f(*be);
      Vec2 a = be->canvasToPixel({-300.5f, y0 + h}), b = be->canvasToPixel({300.5f, y0});
      int seams = 0;
      for (int y = int(a.y) + 2; y < int(b.y) - 2; ++y)
        for (int x = int(a.x) + 2; x < int(b.x) - 2; ++x)
          if (!near(f.atPixel(x, y), kGreen, 3)) ++seams;
      EXPECT_EQ(seams, 0) << "height " << h << " at y " << y0;
    }
  }
}

// Pictures drawn again are copied from how they were drawn the first time (scaled, sliced,
// mirrored, tinted, turned); the copies must give the pixels direct drawing gives, over a
// background they blend with, and follow any change to what is drawn.
TEST_F(SdlRender, PreparedPicturesMatchDirectDrawing) {
  auto soft = makePixels(40, 30, [](int x, int y) { return Rgba{x * 6, 255 - y * 8, 90, 60 + x * 4}; });
  auto ground = makePixels(540, 960, [](int x, int y) { return Rgba{x * 255 / 540, y * 255 / 960, 128, 255}; });
  struct Setup {
    std::unique_ptr<SdlRenderBackend> be;
    int soft = 0, ground = 0;
  };
  auto setup = [&] {
    Setup s{createHeadless(540, 960)};
    if (!s.be) return s;
    s.soft = s.be->textureFromPixels(soft.data(), 40, 30).id;
    s.ground = s.be->textureFromPixels(ground.data(), 540, 960).id;
    return s;
  };
  using Draw = std::function<void(Setup&, float shift, Color tint)>;
  struct Case {
    const char* name;
    Draw draw;
    bool upright = false;  // untinted, it is copied as it is, never kept
  } cases[] = {
      {"scaled", [](Setup& s, float k, Color c) { s.be->drawImage(image(s.soft, translate(-200 + k, 100), 0, 0, 333, 171, c)); }},
      {"mirrored", [](Setup& s, float k, Color c) {
         s.be->drawImage(image(s.soft, translate(100 + k, -50) * scale(-1, 1), 0, 0, 250, 120, c));
       }},
      {"sliced", [](Setup& s, float k, Color c) {
         ImageDraw d = image(s.soft, translate(-300 + k, -400), 0, 0, 601, 211, c);
         d.borders = {10, 8, 12, 9};
         d.borderScale = 1.5f;
         s.be->drawImage(d);
       }},
      {"turned", [](Setup& s, float k, Color c) {
         s.be->drawImage(image(s.soft, translate(150 + k, 300) * rotate(8), -70, -70, 140, 140, c));
       }},
      {"upright", [](Setup& s, float k, Color c) { s.be->drawImage(image(s.soft, translate(-300 + k, 500), 0, 0, 80, 60, c)); },
       true},
      {"upright text", [](Setup& s, float k, Color c) {
         s.be->drawText(text("کوروان", 60, FontStyle::Regular, translate(-150 + k, 700), c));
       },
       true},
      {"turned text", [](Setup& s, float k, Color c) {
         s.be->drawText(text("کوروان", 88, FontStyle::Bold, translate(-150 + k, -200) * rotate(-7), c));
       }},
  };
  for (const Case& c : cases) {
    for (auto [shift, tint] : {std::pair{0.f, Color::white()}, std::pair{0.37f, Color{0.9f, 0.5f, 0.3f, 0.7f}}}) {
      auto frame = [&](Setup& s, Draw draw, float k, Color t) {
        s.be->beginFrame(kClearColor);
        s.be->drawImage(image(s.ground, {}, -540, -960, 1080, 1920));
        draw(s, k, t);
        s.be->endFrame();
        return Frame(*s.be).px;
      };
      Setup direct = setup(), again = setup();
      ASSERT_TRUE(direct.be && again.be);
      const auto want = frame(direct, c.draw, shift, tint);
      // Drawn twice in another tint, twice half a pixel away, then three times as asked.
      for (int i = 0; i < 4; ++i) frame(again, c.draw, shift + (i < 2 ? 0 : 1), i < 2 ? Color{0.2f, 1, 1, 1} : tint);
      std::vector<std::uint8_t> got;
      for (int i = 0; i < 3; ++i) got = frame(again, c.draw, shift, tint);
      const bool kept = !(c.upright && tint.a == 1 && tint.r == 1);
      EXPECT_EQ(again.be->preparedStats().hits > 0, kept) << c.name << " shift " << shift;
      ASSERT_EQ(got.size(), want.size());
      int off = 0, worst = 0;
      for (std::size_t i = 0; i < got.size(); ++i) {
        int d = std::abs(int(got[i]) - int(want[i]));
        worst = std::max(worst, d);
        if (d > 4) ++off;  // headless, a first draw may be our own blend, rounding otherwise
      }
      EXPECT_EQ(off, 0) << c.name << " shift " << shift << ": worst difference " << worst;
    }
  }
}

// A picture with no see-through pixel is copied; one with any is still blended.
TEST_F(SdlRender, OnlyOpaquePicturesAreCopiedWithoutBlending) {
  auto be = createHeadless(54, 96);
  ASSERT_TRUE(be);
  auto solid = makePixels(54, 96, [](int, int) { return kBlue; });
  auto almost = makePixels(54, 96, [](int x, int y) { return x == 3 && y == 5 ? Rgba{0, 0, 255, 254} : Rgba{0, 0, 255, 128}; });
  const int ids[2] = {be->textureFromPixels(solid.data(), 54, 96).id, be->textureFromPixels(almost.data(), 54, 96).id};
  const Rgba want[2] = {kBlue, {127, 0, 128, 255}};
  for (int k = 0; k < 2; ++k) {
    be->beginFrame(Color::rgb8(255, 0, 0));
    be->drawImage(image(ids[k], {}, -540, -960, 1080, 1920));
    be->endFrame();
    EXPECT_COLOR(Frame(*be), 100, 100, want[k]);
  }
}

// A picture that changes every frame (a pulse, even one that repeats) is drawn as it is,
// not kept: keeping it would cost more than drawing it and push the still pictures out.
TEST_F(SdlRender, PicturesThatChangeEveryFrameAreNotKept) {
  auto be = createHeadless(540, 960);
  ASSERT_TRUE(be);
  auto px = makePixels(16, 16, [](int x, int) { return Rgba{255, 255, 255, x * 16}; });
  TextureInfo tex = be->textureFromPixels(px.data(), 16, 16);
  for (int i = 0; i < 30; ++i) {
    be->beginFrame(kClearColor);
    be->drawImage(image(tex.id, {}, -100, -100, 200 + 4 * (i % 5), 200 + 4 * (i % 5)));  // pulses
    be->drawImage(image(tex.id, {}, 300, 300, 100, 100));                    // stays
    be->endFrame();
  }
  EXPECT_EQ(be->preparedStats().entries, 1u);
}
