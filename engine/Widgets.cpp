/*
 * Draws the UI widgets and handles their pointer and text input. Pointer handlers and setters
 * change a widget's state, refresh what shows it and raise its change event; prepareDraw pushes
 * state onto other objects (tints, anchors, scroll bar sizes), and draw turns it into backend
 * calls. Slider and Scrollbar share the same helpers to turn a pointer into a share of a rectangle
 * and a share into anchors. ScrollView and its bars are linked both ways: a bar's event moves the
 * content, and the view writes the position back without an event, so the two don't answer each
 * other endlessly. Rectangles have y growing upwards.
 */
#include "engine/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Utf8.h"

namespace eng {

namespace {

// --- UTF-8

std::u32string decode(const std::string& s) { return utf8::decode(s); }
void append(std::string& s, std::uint32_t cp) { utf8::append(s, char32_t(cp)); }

// Bytes of the form 10xxxxxx continue a character and are skipped, so a two-byte letter counts as
// 1.
int countCodePoints(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Drops bytes from the end up to and including the first one that isn't a continuation byte, so a
// whole character goes at once.
void popCodePoint(std::string& s) {
  while (!s.empty()) {
    unsigned char c = s.back();
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Along which axis a direction runs, and whether it runs against it.
bool vertical(Direction d) { return d == Direction::BottomToTop || d == Direction::TopToBottom; }
bool reversed(Direction d) { return d == Direction::RightToLeft || d == Direction::TopToBottom; }

// Anchors a child between two shares of its parent along the direction, full across.
void anchorAlong(GameObject* o, Direction d, float from, float to) {
  // A reversed direction mirrors the span: 0 to 0.3 becomes 0.7 to 1. The temporary is needed
  // because the new end is worked out from the old start.
  if (reversed(d)) {
    float f = 1 - to;
    to = 1 - from;
    from = f;
  }
  if (vertical(d)) o->setAnchors({0, from}, {1, to});
  else o->setAnchors({from, 0}, {to, 1});
}

// Share (0..1) of a canvas point along an object's rectangle in a direction.
float shareAlong(const GameObject& o, Direction d, Vec2 canvasPoint) {
  LocalRect r = o.rect();
  Vec2 p = canvasToLocal(o, canvasPoint);
  float len = vertical(d) ? r.height : r.width;
  // A rectangle without length would divide by zero below.
  if (len <= 0) return 0;
  float t = vertical(d) ? (p.y - r.y) / len : (p.x - r.x) / len;
  // Clamping before mirroring keeps a pointer dragged outside the rectangle at the nearest end.
  t = std::clamp(t, 0.f, 1.f);
  return reversed(d) ? 1 - t : t;
}

// Not owned. While null, Text measures with the render service.
RenderBackend* g_measurer = nullptr;

}  // namespace

// ---------------------------------------------------------------- graphic

bool Graphic::hitTest(Vec2 local) const {
  LocalRect r = gameObject()->rect();
  return r.width > 0 && r.height > 0 && r.contains(local);
}

// ---------------------------------------------------------------- image

void Image::setSprite(const std::string& path) {
  sprite = path;
  // An empty path clears the texture, so draw() doesn't take the image for one whose sprite is
  // missing.
  texture = path.empty() ? TextureInfo{} : Services::sprite(path);
}

// Nothing is loaded from path here; it is kept as the sprite's name, and draw() uses it to tell a
// missing texture from none at all.
void Image::setTexture(TextureInfo t, std::string path) {
  texture = t;
  sprite = std::move(path);
}

LocalRect Image::drawRect() const {
  const GameObject* o = gameObject();
  // Without a rectangle the image takes the texture's own size, centred on the object's origin.
  if (!o->hasRect()) {
    float w = float(texture.width), h = float(texture.height);
    return {-w / 2, -h / 2, w, h};
  }
  LocalRect r = o->rect();
  // Shrinks the longer side to the texture's aspect and shares out the freed space by the pivot. A
  // square texture in a 200 by 100 box with pivot 0.5 becomes 100 wide and moves right by 50.
  if (preserveAspect && texture.width > 0 && texture.height > 0 && r.width > 0 && r.height > 0) {
    float aspect = float(texture.width) / float(texture.height);
    Vec2 pivot = o->layout().pivot;
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    }
  }
  return r;
}

void Image::draw(DrawContext& ctx) {
  Color c = mul(color, tint);
  // A path without a texture means the sprite could not be had, and missingColor marks it; an
  // image with no path is a plain coloured box.
  if (texture.id == 0 && !sprite.empty()) c = mul(c, missingColor);
  c.a *= ctx.alpha;
  if (c.a <= 0) return;
  LocalRect r = drawRect();
  if (r.width <= 0 || r.height <= 0) return;
  ImageDraw d;
  d.texture = texture.id;
  d.xf = ctx.xf;
  d.x = r.x;
  d.y = r.y;
  d.w = r.width;
  d.h = r.height;
  if (type == ImageType::Sliced) {
    d.borders = borders;
    d.borderScale = borderScale;
  }
  d.color = c;
  ctx.backend.drawImage(d);
}

// ---------------------------------------------------------------- text

std::u32string withPersianDigits(std::u32string line) {
  auto blank = [](char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0'; };
  auto latin = [](char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); };
  for (std::size_t b = 0; b < line.size();) {
    std::size_t e = b;
    bool code = false;
    while (e < line.size() && !blank(line[e])) code |= latin(line[e++]);
    // One Latin letter anywhere in a word keeps all its digits: in "A12 34" only the 34 changes.
    if (!code)
      for (std::size_t i = b; i < e; ++i)
        if (line[i] >= U'0' && line[i] <= U'9') line[i] = U'\u06F0' + (line[i] - U'0');
    // Steps over the blank that ended the word; at the end of the line this passes the size and
    // ends the loop.
    b = e + 1;
  }
  return line;
}

void Text::setMeasurer(RenderBackend* m) { g_measurer = m; }
RenderBackend& Text::measurer() { return g_measurer ? *g_measurer : Services::render(); }

float Text::widthOf(const std::string& line, int size) const {
  return measurer().measureText(line, size, style, rtl).x;
}

// The height of a space stands for every line, so lines are evenly spaced whatever they contain.
float Text::lineHeightAt(int size) const {
  return measurer().measureText(" ", size, style).y * lineSpacing;
}

// Splits at newlines, then fills each line with as many words as fit. Empty text gives no lines,
// but "a" followed by a newline gives two, the second empty.
std::vector<std::string> Text::breakLines(int size, float maxWidth) const {
  auto fits = [&](const std::string& s) { return widthOf(s, size) <= maxWidth; };
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // Text with carriage return and newline pairs breaks like text with plain newlines.
    if (!para.empty() && para.back() == '\r') para.pop_back();
    std::string cur;
    // Tells "no word yet" from an empty word. Without it leading and doubled spaces, which give
    // empty words, would be lost.
    bool has = false;
    std::size_t ws = 0;
    while (true) {
      std::size_t sp = para.find(' ', ws);
      std::string word = para.substr(ws, sp == std::string::npos ? std::string::npos : sp - ws);
      std::string cand = has ? cur + " " + word : word;
      if (fits(cand)) {
        cur = std::move(cand);
        has = true;
      } else {
        // The finished line is stored without the space at which it broke.
        if (has) lines.push_back(cur);
        if (fits(word)) {
          cur = word;
        } else {
          // A word wider than the box breaks between characters, never beside a zero-width
          // non-joiner: it holds the halves of one word apart, so the letter before it moves
          // down with it.
          constexpr char32_t zwnj = 0x200C;
          std::u32string piece;
          for (char32_t cp : utf8::decode(word)) {
            std::u32string next = piece + cp;
            // The first character of a piece is taken even if it alone is too wide, as there is
            // nothing before it to break off.
            if (!piece.empty() && !fits(utf8::encode(next))) {
              std::u32string carry(1, cp);
              std::size_t keep = piece.size();
              // Moves the break back while a non-joiner stands on either side of it. With "ab", a
              // non-joiner and then "c" overflowing, the carry grows to non-joiner and c, then to
              // b, non-joiner and c, and the line keeps "a".
              while (keep > 0 && (piece[keep - 1] == zwnj || carry.front() == zwnj))
                carry.insert(carry.begin(), piece[--keep]);
              // When the walk back reaches the start there is no allowed break, so the piece keeps
              // growing past the width.
              if (keep > 0) {
                lines.push_back(utf8::encode(piece.substr(0, keep)));
                piece = carry;
                continue;
              }
            }
            piece = std::move(next);
          }
          // The rest of a broken word becomes the current line, so the next word may still join
          // it.
          cur = utf8::encode(piece);
        }
        has = true;
      }
      if (sp == std::string::npos) break;
      ws = sp + 1;
    }
    lines.push_back(cur);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

TextLayout Text::layout() const {
  const GameObject* o = gameObject();
  // Without a rectangle the text is laid out around a zero box at the origin and breaks at
  // newlines alone.
  LocalRect r = o && o->hasRect() ? o->rect() : LocalRect{};
  const bool boxed = o && o->hasRect();
  const float maxWidth = wrap && boxed ? r.width : INFINITY;
  RenderBackend& m = measurer();

  // Texts are laid out every frame they are drawn; measuring is the costly part, so the
  // last layout is kept while nothing it depends on changes.
  LayoutKey key{text, fontSize, int(style), int(alignment), wrap, bestFit, rtl, minSize, maxSize,
                lineSpacing, r.x, r.y, r.width, r.height, &m};
  // The measurer's address is part of the key, so switching it with setMeasurer also forces a new
  // layout.
  if (cache_ && cache_->first == key) return cache_->second;

  auto linesAt = [&](int size) {
    std::vector<std::string> logical = breakLines(size, maxWidth);
    std::vector<TextLine> out;
    out.reserve(logical.size());
    for (auto& l : logical) {
      TextLine tl;
      tl.width = widthOf(l, size);
      tl.text = std::move(l);
      out.push_back(std::move(tl));
    }
    return out;
  };

  TextLayout lay;
  lay.fontSize = fontSize;
  if (bestFit && boxed && !text.empty()) {
    // Fitting shrinks monotonically with the size, so search the range.
    auto fitsAt = [&](int size) {
      auto ls = linesAt(size);
      float w = 0;
      for (auto& l : ls) w = std::max(w, l.width);
      // The width is tested too, because breakLines can leave a line wider than the box. The small
      // tolerance absorbs rounding.
      return ls.size() * lineHeightAt(size) <= r.height + 1e-3f && w <= r.width + 1e-3f;
    };
    // Binary search for the largest size that fits. For 10 to 40 it tries 25; if that fits, 33; if
    // that doesn't, 29. best starts at the minimum, which is used when no size fits.
    int lo = std::max(1, minSize), hi = std::max(lo, maxSize), best = lo;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      if (fitsAt(mid)) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    lay.fontSize = best;
  }
  lay.lines = linesAt(lay.fontSize);
  lay.lineHeight = lineHeightAt(lay.fontSize);

  // Alignments are numbered row by row, three to a row: 5 gives column 2 and row 1, right and
  // middle.
  int col = int(alignment) % 3, row = int(alignment) / 3;
  // For right-to-left text the first column means the side where reading starts, so it moves to
  // the right; centre and right stay.
  if (rtl && col == 0) col = 2;
  float block = lay.lines.size() * lay.lineHeight;
  // The upper edge of the block of lines. In a box from 0 to 100 with a block of 40 it is 100 for
  // the top row, 70 for the middle and 40 for the bottom.
  float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + block) / 2 : r.y + block;
  for (std::size_t i = 0; i < lay.lines.size(); ++i) {
    TextLine& l = lay.lines[i];
    l.y = top - (i + 1) * lay.lineHeight;
    l.x = col == 0 ? r.x : col == 1 ? r.x + (r.width - l.width) / 2 : r.x + r.width - l.width;
  }
  cache_.emplace(std::move(key), lay);
  return lay;
}

// The width the text needs when nothing but newlines break it, at fontSize; best fit is not
// considered.
float Text::preferredWidth() const {
  auto lines = breakLines(fontSize, INFINITY);
  float w = 0;
  for (auto& l : lines) w = std::max(w, widthOf(l, fontSize));
  return w;
}

// Wraps at the current rectangle's width, so that width must be settled before the height is asked
// for.
float Text::preferredHeight() const {
  const GameObject* o = gameObject();
  float maxWidth = wrap && o && o->hasRect() ? o->rect().width : INFINITY;
  return breakLines(fontSize, maxWidth).size() * lineHeightAt(fontSize);
}

void Text::draw(DrawContext& ctx) {
  Color c = color;
  c.a *= ctx.alpha;
  if (c.a <= 0 || text.empty()) return;
  TextLayout lay = layout();
  for (auto& l : lay.lines) {
    // An empty line needs no draw call; its height is already in the positions of the others.
    if (l.text.empty()) continue;
    TextDraw d;
    d.text = l.text;
    d.rtl = rtl;
    d.fontSize = lay.fontSize;
    d.style = style;
    d.xf = ctx.xf;
    d.x = l.x;
    d.y = l.y;
    d.color = c;
    ctx.backend.drawText(d);
  }
}

// ---------------------------------------------------------------- group transparency

bool CanvasGroup::allowsInteraction(const GameObject* o) {
  // One enabled group that forbids interaction, on the object or any ancestor, is enough; a group
  // further down can't allow it again.
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled && !g->interactable) return false;
  return true;
}

// The same walk as allowsInteraction with another flag. Keeping the two apart lets clicks be
// refused while the widget still has its normal tint, since prepareDraw asks only isInteractable.
bool CanvasGroup::allowsClicks(const GameObject* o) {
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled && !g->acceptsClicks) return false;
  return true;
}

void CanvasGroup::setAcceptsClicks(GameObject* o, bool accepts) {
  if (!o) return;
  CanvasGroup* g = o->get<CanvasGroup>();
  if (!g) {
    // Without a group this object already accepts clicks, so none is added just to say so.
    if (accepts) return;
    g = o->add<CanvasGroup>();
  }
  g->acceptsClicks = accepts;
}

// ---------------------------------------------------------------- selectables

bool Selectable::isInteractable() const {
  return interactable && enabled && CanvasGroup::allowsInteraction(gameObject());
}

bool Selectable::takesClick() const { return isInteractable() && CanvasGroup::allowsClicks(gameObject()); }

Image* Selectable::target() const {
  // Once raw() is set, the result of get() is final, even a null one; the object's own Image is
  // not used instead.
  if (targetGraphic.raw()) return targetGraphic.get();
  return gameObject() ? gameObject()->get<Image>() : nullptr;
}

void Selectable::onPointerDown(PointerEvent&) { pressed_ = isInteractable(); }

// Writes the tint rather than the colour, so the image's own colour survives; Image::draw
// multiplies the two.
void Selectable::prepareDraw() {
  if (Image* img = target()) img->tint = isInteractable() ? normalColor : disabledColor;
}

void Button::onPointerClick(PointerEvent& e) {
  if (!takesClick()) return;
  Scene* s = scene();
  // A listener may destroy this button, so the scene and a reference are taken first, and no
  // member is read after the event.
  Ref<GameObject> self = gameObject()->ref();
  onClick.invoke();
  // When the click removed or hid the button, the second tap of a double tap would land on
  // whatever now lies there, so presses at that spot are held for kDoubleTapSeconds.
  if (s && (!self || self->destroyed() || !self->showing()))
    s->input().holdPresses(s->time() + kDoubleTapSeconds, e.position);
}

void Toggle::setIsOn(bool on, bool notify) {
  if (isOn_ == on) return;
  isOn_ = on;
  // The graphic changes before the event, so listeners find it in step with the value.
  syncGraphic();
  if (notify) onValueChanged.invoke(on);
}

void Toggle::syncGraphic() {
  if (GameObject* g = graphic.get()) g->setActive(isOn_);
}

void Toggle::onPointerClick(PointerEvent&) {
  if (takesClick()) setIsOn(!isOn_);
}

// --- slider

float Slider::value() const {
  // minValue may be the larger one for a slider that counts down; std::clamp needs its bounds in
  // order.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  float v = std::clamp(value_, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
  float before = value();
  value_ = v;
  // Stores the value as value() reports it, clamped and rounded. On a whole-number slider from 0
  // to 10 at 3, setting 3.4 stores 3 and raises no event.
  value_ = value();
  updateVisuals();
  if (notify && value_ != before) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Also works with swapped bounds, as both differences turn negative: from 10 to 0, the value 8
  // gives 0.2.
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::setNormalizedValue(float n) { setValue(lerp(minValue, maxValue, n)); }

// The fill stretches from the start to the value, while both anchors of the handle sit on it. At
// 0.25 the fill spans 0 to 0.25 and the handle is anchored at 0.25.
void Slider::updateVisuals() {
  float n = normalizedValue();
  if (GameObject* f = fillRect.get()) anchorAlong(f, direction, 0, n);
  if (GameObject* h = handleRect.get()) anchorAlong(h, direction, n, n);
}

void Slider::fromPointer(Vec2 p) {
  if (!isInteractable()) return;
  // The area the fill or handle moves in is the one the pointer maps onto.
  const GameObject* area = gameObject();
  // The parent is measured rather than the fill itself, whose size changes with the value and
  // would shift the scale under the pointer.
  if (GameObject* f = fillRect.get(); f && f->parent()) area = f->parent();
  else if (GameObject* h = handleRect.get(); h && h->parent()) area = h->parent();
  setNormalizedValue(shareAlong(*area, direction, p));
}

void Slider::onPointerDown(PointerEvent& e) {
  Selectable::onPointerDown(e);
  fromPointer(e.position);
}

void Slider::onDrag(PointerEvent& e) { fromPointer(e.position); }

// Anchors are set again here so that a change of bounds or direction, which doesn't pass through
// set(), shows as well.
void Slider::prepareDraw() {
  Selectable::prepareDraw();
  updateVisuals();
}

// --- scroll bar

void Scrollbar::set(float v, bool notify) {
  v = std::clamp(v, 0.f, 1.f);
  // Compared after clamping, so pushing on past an end raises no more events.
  if (v == value_) return;
  value_ = v;
  if (notify) onValueChanged.invoke(v);
}

void Scrollbar::setValue(float v) { set(v, true); }
void Scrollbar::setValueWithoutNotify(float v) { set(v, false); }

void Scrollbar::fromPointer(Vec2 p) {
  if (!isInteractable()) return;
  float s = std::clamp(size, 0.f, 1.f);
  // A handle as long as the bar has no room to move, and the division below would be by zero.
  if (s >= 1) return;
  // The handle's centre follows the pointer.
  float t = shareAlong(*gameObject(), direction, p);
  // The handle's start travels over 1 - s. With size 0.2 a pointer at 0.5 gives 0.4 / 0.8 = 0.5;
  // one at 0.05 gives a negative value, which set() clamps to 0.
  setValue((t - s / 2) / (1 - s));
}

void Scrollbar::onPointerDown(PointerEvent& e) {
  Selectable::onPointerDown(e);
  fromPointer(e.position);
}

void Scrollbar::onDrag(PointerEvent& e) { fromPointer(e.position); }

void Scrollbar::prepareDraw() {
  Selectable::prepareDraw();
  if (GameObject* h = handleRect.get()) {
    float s = std::clamp(size, 0.f, 1.f);
    // The inverse of fromPointer: value 0.5 with size 0.2 puts the handle from 0.4 to 0.6.
    float from = value_ * (1 - s);
    anchorAlong(h, direction, from, from + s);
  }
}

// ---------------------------------------------------------------- scroll view

GameObject* ScrollView::view() const {
  if (GameObject* v = viewport.get()) return v;
  return gameObject();
}

ScrollView::Bounds ScrollView::viewBounds() const {
  LocalRect r = view()->rect();
  return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

// The box around the content in the view's space. All four corners are taken through the transform
// because a rotated or mirrored content has its extremes at other corners. With no content the
// view's own bounds come back, which leaves no room to scroll.
ScrollView::Bounds ScrollView::contentBounds() const {
  GameObject* c = content.get();
  if (!c) return viewBounds();
  Mat34 toView = view()->worldToLocal() * c->localToWorld();
  LocalRect r = c->rect();
  Bounds b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                      Vec2{r.x + r.width, r.y + r.height}}) {
    Vec3 p = toView.apply({corner.x, corner.y, 0});
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

Vec2 ScrollView::contentPosition() const {
  GameObject* c = content.get();
  if (!c) return {};
  return (view()->worldToLocal() * c->localToWorld()).apply({0, 0, 0}).xy();
}

void ScrollView::moveContent(Vec2 d) {
  GameObject* c = content.get();
  if (!c || (d.x == 0 && d.y == 0)) return;
  // The step is given in the view's space but the position is stored in the parent's, so it goes
  // through world space. It is applied as a vector, so the objects' positions don't add to it.
  Vec3 world = view()->localToWorld().applyVector({d.x, d.y, 0});
  Vec3 local = world;
  // A content directly under the scene's root takes the world step as it is.
  if (GameObject* p = c->parent(); p && p != c->scene()->root()) local = p->worldToLocal().applyVector(world);
  Vec3 pos = c->localPosition();
  c->setLocalPosition({pos.x + local.x, pos.y + local.y, pos.z});
}

// The correction that brings the content back to the view's edges after a move by delta; zero on
// an axis that is within bounds or locked.
Vec2 ScrollView::offsetFor(Vec2 delta) const {
  Bounds v = viewBounds(), c = contentBounds();
  c.min = c.min + delta;
  c.max = c.max + delta;
  const GameObject* co = content.get();
  Vec2 pivot = co ? co->layout().pivot : Vec2{0.5f, 0.5f};
  auto axis = [](float cmin, float cmax, float vmin, float vmax, float pv) {
    // Content smaller than the view counts as the view's size, placed by its pivot.
    float excess = (vmax - vmin) - (cmax - cmin);
    // With a view from 0 to 100, content from 40 to 80 and pivot 0.5, the excess is 60 and the
    // content counts as 10 to 110. The correction is then -10, which centres it at 30 to 70.
    if (excess > 0) {
      cmin -= excess * pv;
      cmax += excess * (1 - pv);
    }
    // A gap at the low edge is closed first: content from 20 to 220 in a view from 0 to 100 gives
    // -20.
    if (cmin > vmin) return vmin - cmin;
    if (cmax < vmax) return vmax - cmax;
    return 0.f;
  };
  Vec2 off{horizontal ? axis(c.min.x, c.max.x, v.min.x, v.max.x, pivot.x) : 0.f,
           vertical ? axis(c.min.y, c.max.y, v.min.y, v.max.y, pivot.y) : 0.f};
  return off;
}

Vec2 ScrollView::normalizedPosition() const {
  Bounds v = viewBounds(), c = contentBounds();
  auto axis = [](float cmin, float cmax, float vmin, float vmax) {
    float room = (cmax - cmin) - (vmax - vmin);
    // Content that fits has nowhere to scroll and reads as 0. Otherwise 0 shows its left or lower
    // end and 1 the other: content from -50 to 250 in a view from 0 to 100 gives 50 / 200 = 0.25.
    if (room <= 0) return 0.f;
    return (vmin - cmin) / room;
  };
  return {axis(c.min.x, c.max.x, v.min.x, v.max.x), axis(c.min.y, c.max.y, v.min.y, v.max.y)};
}

void ScrollView::setNormalizedPosition(Vec2 n) {
  Bounds v = viewBounds(), c = contentBounds();
  auto axis = [](float nv, float cmin, float cmax, float vmin, float vmax) {
    float room = (cmax - cmin) - (vmax - vmin);
    if (room <= 0) return 0.f;
    // Solves the formula of normalizedPosition for the content's low edge and returns the step to
    // it. In that same example, going to 1 is a step of -200 + 50 = -150.
    return (vmin - nv * room) - cmin;
  };
  moveContent({axis(n.x, c.min.x, c.max.x, v.min.x, v.max.x), axis(n.y, c.min.y, c.max.y, v.min.y, v.max.y)});
  // Speed left over from a drag would carry the content away from the position just set.
  velocity = {};
  notify();
}

void ScrollView::onFirstFrame() {
  // Listeners hold a reference that they test, since a bar may live longer than this view. Each
  // passes on the other axis's present position, so one bar moves one axis.
  Ref<ScrollView> self = refAs<ScrollView>(this);
  if (Scrollbar* h = horizontalScrollbar.get())
    h->onValueChanged.bindListener([self](float v) {
      if (self) self->setNormalizedPosition({v, self->normalizedPosition().y});
    });
  if (Scrollbar* vb = verticalScrollbar.get())
    vb->onValueChanged.bindListener([self](float v) {
      if (self) self->setNormalizedPosition({self->normalizedPosition().x, v});
    });
}

// Forgets the drag and the last position, so that whatever happened while hidden isn't read as
// speed when the view shows again.
void ScrollView::onHidden() {
  dragging_ = false;
  velocity = {};
  havePrev_ = false;
}

void ScrollView::onBeginDrag(PointerEvent& e) {
  if (!content) return;
  dragging_ = true;
  velocity = {};
  // Both starting points are kept in the view's space. onDrag works from them instead of adding up
  // steps, so the resistance past an edge doesn't build up into drift.
  pointerStart_ = canvasToLocal(*view(), e.position);
  contentStart_ = contentPosition();
}

void ScrollView::onDrag(PointerEvent& e) {
  // A drag counts only after onBeginDrag, and not after the view was hidden in the middle of it.
  if (!dragging_ || !content) return;
  Vec2 p = canvasToLocal(*view(), e.position);
  Vec2 cur = contentPosition();
  Vec2 target = contentStart_ + (p - pointerStart_);
  if (!horizontal) target.x = cur.x;
  if (!vertical) target.y = cur.y;
  if (movementType != Movement::Unrestricted) {
    Vec2 off = offsetFor(target - cur);
    Bounds v = viewBounds();
    Vec2 viewSize = v.max - v.min;
    auto give = [&](float target1, float o, float size) {
      if (o == 0) return target1;
      // o leads back to the edge, so adding it stops the content exactly there.
      if (movementType == Movement::Clamped || size <= 0) return target1 + o;
      // Pulled past the edge the content follows less and less, never more than a view.
      float over = -o;
      // In a view of 100, a pull 100 past the edge shows 100 / 2 = 50, and one of 300 shows 300 /
      // 4 = 75.
      float shown = over / (1 + std::fabs(over) / size);
      return target1 + o + shown;
    };
    target = {give(target.x, off.x, viewSize.x), give(target.y, off.y, viewSize.y)};
  }
  moveContent(target - cur);
  notify();
}

// During a drag this only measures the speed, as onDrag does the moving. Afterwards it springs
// back, clamps or coasts, each axis by itself.
void ScrollView::update() {
  if (!content) return;
  float dt = scene() ? scene()->deltaTime() : 0;
  Vec2 pos = contentPosition();
  if (dragging_) {
    if (havePrev_ && dt > 0) {
      Vec2 v = (pos - prevPosition_) * (1 / dt);
      // Blends in the newest speed by dt * 10, a fifth at 0.02 s, so a single uneven frame doesn't
      // decide the throw. The cap keeps a long frame from overshooting.
      velocity = lerp(velocity, v, std::min(1.f, dt * 10));
    }
  } else if (dt > 0) {
    Vec2 off = offsetFor({0, 0});
    Vec2 move{0, 0};
    float* vel[2] = {&velocity.x, &velocity.y};
    float offs[2] = {off.x, off.y};
    float* mv[2] = {&move.x, &move.y};
    for (int a = 0; a < 2; ++a) {
      if (offs[a] != 0 && movementType == Movement::Elastic) {
        // The exponential makes the spring independent of the frame rate. With elasticity 0.1 and
        // dt 0.02, keep is exp(-1), about 0.37, so 63 percent of the way is covered. The lower
        // bound prevents a division by zero.
        float keep = std::exp(-5 * dt / std::max(elasticity, 1e-3f));
        *mv[a] = offs[a] * (1 - keep);
        // The remainder shrinks without reaching zero, so the last half unit is taken in one step.
        if (std::fabs(offs[a] * keep) < 0.5f) *mv[a] = offs[a];
        *vel[a] = 0;
      } else if (offs[a] != 0 && movementType == Movement::Clamped) {
        *mv[a] = offs[a];
        *vel[a] = 0;
      } else if (inertia) {
        *vel[a] *= std::pow(decelerationRate, dt);
        // decelerationRate is the share of speed left after one second; speeds under one unit a
        // second end here, or coasting would go on with tiny moves and events.
        if (std::fabs(*vel[a]) < 1) *vel[a] = 0;
        *mv[a] = *vel[a] * dt;
      } else {
        *vel[a] = 0;
      }
    }
    if (!horizontal) move.x = velocity.x = 0;
    if (!vertical) move.y = velocity.y = 0;
    if (movementType == Movement::Clamped && (move.x != 0 || move.y != 0)) {
      // Inertia stops at the edge.
      Vec2 off2 = offsetFor(move);
      move = move + off2;
      // Only the axis that met its edge loses its speed; the other coasts on.
      if (off2.x != 0) velocity.x = 0;
      if (off2.y != 0) velocity.y = 0;
    }
    if (move.x != 0 || move.y != 0) {
      moveContent(move);
      notify();
    }
    // Read again after the move, so that a drag starting next doesn't take this frame's coasting
    // for pointer speed.
    pos = contentPosition();
  }
  prevPosition_ = pos;
  havePrev_ = true;
}

void ScrollView::notify() {
  Vec2 n = normalizedPosition();
  if (n == lastNotified_) return;
  // Stored before the event, so a listener that sets this same position again comes back here and
  // stops.
  lastNotified_ = n;
  onValueChanged.invoke(n);
}

void ScrollView::prepareDraw() {
  if (!content) return;
  Bounds v = viewBounds(), c = contentBounds();
  Vec2 n = normalizedPosition();
  // The bar's handle is as long as the visible part: a view of 100 over content of 400 gives 0.25.
  // Content without size fills the bar.
  auto share = [](float vs, float cs) { return cs <= 0 ? 1.f : std::clamp(vs / cs, 0.f, 1.f); };
  if (Scrollbar* h = horizontalScrollbar.get()) {
    h->size = share(v.max.x - v.min.x, c.max.x - c.min.x);
    // Must not notify: the bar's listener would call setNormalizedPosition, which clears the
    // velocity and would stop coasting.
    h->setValueWithoutNotify(n.x);
  }
  if (Scrollbar* vb = verticalScrollbar.get()) {
    vb->size = share(v.max.y - v.min.y, c.max.y - c.min.y);
    vb->setValueWithoutNotify(n.y);
  }
}

// ---------------------------------------------------------------- text input

void InputField::setText(const std::string& s, bool notify) {
  std::string t = s;
  // The limit counts characters, not bytes, so the cut can't split one. Text set here isn't put
  // through validate().
  if (characterLimit > 0 && countCodePoints(t) > characterLimit) {
    std::string cut;
    auto cps = decode(t);
    for (int i = 0; i < characterLimit; ++i) append(cut, cps[i]);
    t = std::move(cut);
  }
  // Compared after the cut, so a longer text with the same beginning changes nothing.
  if (t == text_) return;
  text_ = std::move(t);
  refreshLabel();
  // Listeners get a copy, so one that sets the text again doesn't change the argument under the
  // others.
  if (notify) onValueChanged.invoke(std::string(text_));
}

void InputField::activate() {
  if (Scene* s = scene(); s && isInteractable() && showing()) s->input().focus(this);
}

void InputField::deactivate() {
  // Gives up the focus only if this field has it; another field's focus is left alone.
  if (Scene* s = scene(); s && s->input().focused() == this) s->input().clearFocus();
}

void InputField::onPointerClick(PointerEvent&) { activate(); }

void InputField::onHidden() {
  Selectable::onHidden();
  deactivate();
}

// Returns the character to add, perhaps in the other case, or 0 to refuse it. Rules look at the
// existing text and its last character because typing adds at the end.
std::uint32_t InputField::validate(std::uint32_t cp) const {
  if (cp < 0x20 || cp == 0x7F) return 0;  // control characters never enter a line
  const std::u32string cur = decode(text_);
  const std::uint32_t last = cur.empty() ? 0 : cur.back();
  auto asciiLetter = [](std::uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  auto digit = [](std::uint32_t c) { return c >= '0' && c <= '9'; };
  switch (contentType) {
    case ContentType::Standard:
      return cp;
    case ContentType::IntegerNumber:
      if (digit(cp)) return cp;
      // A minus sign may only be the first character.
      if (cp == '-' && cur.empty()) return cp;
      return 0;
    case ContentType::Name: {
      // Letters of any script (Persian names included, with the zero-width non-joiner),
      // single spaces between words, one apostrophe; Latin words start upper-case.
      bool letter = asciiLetter(cp) || cp == 0x200C ||
                    (cp >= 0xC0 && cp != 0xD7 && cp != 0xF7 && !(cp >= 0x2000 && cp <= 0x2BFF) &&
                     !(cp >= 0x0600 && cp <= 0x061F) && !(cp >= 0x0660 && cp <= 0x066D) &&
                     !(cp >= 0x06F0 && cp <= 0x06F9) && cp != 0x06D4 && cp != 0x0640);
      if (letter) {
        // Upper and lower case lie 32 apart in ASCII: typing "aLI reZA" gives "Ali Reza". Letters
        // of other scripts pass unchanged.
        bool wordStart = cur.empty() || last == ' ';
        if (asciiLetter(cp)) {
          if (wordStart && cp >= 'a') return cp - 32;
          if (!wordStart && cp <= 'Z') return cp + 32;
        }
        return cp;
      }
      // Refused at the start, after another space and after an apostrophe.
      if (cp == ' ') return !cur.empty() && last != ' ' && last != '\'' ? cp : 0;
      if (cp == '\'') {
        bool have = std::find(cur.begin(), cur.end(), std::uint32_t('\'')) != cur.end();
        return !have && !cur.empty() && last != ' ' ? cp : 0;
      }
      return 0;
    }
    case ContentType::EmailAddress: {
      if (asciiLetter(cp) || digit(cp)) return cp;
      if (cp == '@') return std::find(cur.begin(), cur.end(), std::uint32_t('@')) == cur.end() ? cp : 0;
      if (cp == '.') return !cur.empty() && last != '.' ? cp : 0;
      static const std::string special = "!#$%&'*+-/=?^_`{|}~";
      // The range is tested before the cast to char, which could otherwise turn a character such
      // as 0x121 into 0x21, an exclamation mark, and let it through.
      if (cp < 0x80 && special.find(char(cp)) != std::string::npos) return cp;
      return 0;
    }
  }
  return 0;
}

// Each character is checked against the text including those just added. Refused ones are skipped
// without using up the limit, and the whole string raises at most one event.
void InputField::typeText(const std::string& utf8) {
  if (!isInteractable()) return;
  std::string before = text_;
  for (std::uint32_t cp : decode(utf8)) {
    if (characterLimit > 0 && countCodePoints(text_) >= characterLimit) break;
    if (std::uint32_t ok = validate(cp)) append(text_, ok);
  }
  if (text_ != before) {
    refreshLabel();
    onValueChanged.invoke(std::string(text_));
  }
}

void InputField::backspace() {
  if (!isInteractable() || text_.empty()) return;
  popCodePoint(text_);
  refreshLabel();
  onValueChanged.invoke(std::string(text_));
}

void InputField::refreshLabel() {
  // One star per character, not per byte, so the mask has the length the player typed.
  if (Text* t = textComponent.get()) t->text = masked ? std::string(decode(text_).size(), '*') : text_;
  // The placeholder shows exactly while the text is empty, and is touched only when that changes.
  if (GameObject* p = placeholder.get(); p && p->activeSelf() != text_.empty()) p->setActive(text_.empty());
}

// ---------------------------------------------------------------- lines

void LineRenderer::draw(DrawContext& ctx) {
  if (points.size() < 2) return;
  Color a = startColor, b = endColor;
  a.a *= ctx.alpha;
  b.a *= ctx.alpha;
  // Both ends must be invisible to skip the line, since a line may fade out towards one end.
  if (a.a <= 0 && b.a <= 0) return;
  LineDraw d;
  d.points.reserve(points.size());
  for (Vec3 p : points) {
    // Local points first go through the object's world transform; then points and widths alike are
    // scaled from world to canvas units.
    Vec3 w = useWorldSpace ? p : ctx.world.apply(p);
    d.points.push_back(w.xy() * kCanvasUnitsPerWorld);
  }
  d.startWidth = startWidth * kCanvasUnitsPerWorld;
  d.endWidth = endWidth * kCanvasUnitsPerWorld;
  d.startColor = a;
  d.endColor = b;
  ctx.backend.drawLine(d);
}

// ---------------------------------------------------------------- particles

void ParticleBurst::setSprite(const std::string& path) {
  sprite = path;
  texture = path.empty() ? TextureInfo{} : Services::sprite(path);
}

float ParticleBurst::random01() {
  // xorshift32: visual noise of its own, so bursts never move the game's random sequence.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The upper 24 bits divided by 2 to the 24th, which a float holds exactly, so the result reaches
  // 0 but stays below 1. The state must not be 0, because the shifts would keep it there.
  return (rng_ >> 8) * (1.f / 16777216.f);
}

void ParticleBurst::emit(int n) {
  for (int i = 0; i < n; ++i) {
    Particle p;
    // Both axes are drawn separately, so velocities fill the rectangle between the two limits.
    p.vel = {lerp(velocityMin.x, velocityMax.x, random01()), lerp(velocityMin.y, velocityMax.y, random01())};
    particles_.push_back(p);
  }
  // Lets update() tell a burst that has ended from one that hasn't begun; without it
  // destroyWhenDone would remove the object before its first particle.
  if (n > 0) emitted_ = true;
}

void ParticleBurst::onFirstFrame() {
  if (emitOnShow > 0) emit(emitOnShow);
}

void ParticleBurst::update() {
  float dt = scene() ? scene()->deltaTime() : 0;
  for (auto& p : particles_) {
    p.age += dt;
    // Velocity is advanced before position, so gravity already acts on the first step.
    p.vel = p.vel + gravity * dt;
    p.pos = p.pos + p.vel * dt;
  }
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
  if (emitted_ && particles_.empty() && destroyWhenDone) gameObject()->destroy();
}

void ParticleBurst::draw(DrawContext& ctx) {
  for (auto& p : particles_) {
    Color c = color;
    // Fades evenly with age: 1.5 s into a lifetime of 2 s leaves 0.25. The lifetime test avoids a
    // division by zero.
    c.a *= ctx.alpha * (fade && lifetime > 0 ? std::max(0.f, 1 - p.age / lifetime) : 1.f);
    if (c.a <= 0) continue;
    ImageDraw d;
    d.texture = texture.id;
    d.xf = ctx.xf;
    // A particle's position is its centre, while the backend is given a corner.
    d.x = p.pos.x - size / 2;
    d.y = p.pos.y - size / 2;
    d.w = d.h = size;
    d.color = c;
    ctx.backend.drawImage(d);
  }
}

}  // namespace eng
