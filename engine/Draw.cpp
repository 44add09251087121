// The draw walk: the showing tree in order (parents before children, children in list
// order, so later siblings land on top), each graphic in its object's canvas transform
// with the group alphas above it.
#include <algorithm>
#include <vector>

#include "engine/Backend.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace eng {

namespace {

constexpr float kHalfW = 540, kHalfH = 960;  // the reference canvas about its centre

float groupAlpha(const GameObject* o, float parentAlpha) {
  float alpha = parentAlpha;
  for (auto& c : o->components())
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled) alpha *= g->alpha;
  return alpha;
}

// Whether an object's rectangle, as drawn, holds the whole canvas.
bool coversWholeCanvas(const GameObject* o, const Mat34& world) {
  if (!o->hasRect()) return false;
  LocalRect r = o->rect();
  Affine2 m = worldToCanvasXf(world);
  if (m.b != 0 || m.c != 0) return false;  // turned: not worth the test
  Vec2 p0 = m.apply({r.x, r.y}), p1 = m.apply({r.x + r.width, r.y + r.height});
  return std::min(p0.x, p1.x) <= -kHalfW && std::max(p0.x, p1.x) >= kHalfW &&
         std::min(p0.y, p1.y) <= -kHalfH && std::max(p0.y, p1.y) >= kHalfH;
}

// The last cover in draw order, as the chain of objects from a child of the root down to it.
void findCover(GameObject* o, const Mat34& parentWorld, float parentAlpha,
               std::vector<GameObject*>& chain, std::vector<GameObject*>& best) {
  // The modal layer draws over every cover of its canvas's tree.
  if (!o->activeSelf() || o->layer() != GameObject::Layer::Tree) return;
  float alpha = groupAlpha(o, parentAlpha);
  if (alpha <= 0) return;
  Mat34 world = parentWorld * o->localMatrix();
  chain.push_back(o);
  if (o->coversCanvas && alpha >= 1 && coversWholeCanvas(o, world)) best = chain;
  for (int i = 0; i < o->childCount(); ++i) findCover(o->child(i), world, alpha, chain, best);
  chain.pop_back();
}

// An object of the modal layer met on the walk, drawn once the rest of its canvas is.
struct Deferred {
  GameObject* o;
  Mat34 parentWorld;
  float parentAlpha;
};

struct Walk {
  RenderBackend& b;
  const std::vector<GameObject*>& cover;  // empty: draw everything
  std::vector<Deferred> layer{};
  GameObject* opening = nullptr;  // the layer's object being drawn now

  // A child of the root: its tree, then its modal layer from the bottom up (one opened
  // within another comes out of the walk of the outer one).
  void canvas(GameObject* c, int depth) {
    layer.clear();
    draw(c, Mat34{}, 1.f, depth);
    while (!layer.empty()) {
      auto next = std::min_element(layer.begin(), layer.end(), [](const Deferred& a, const Deferred& d) {
        return a.o->layerOrder() < d.o->layerOrder();
      });
      Deferred m = *next;
      layer.erase(next);
      opening = m.o;
      draw(m.o, m.parentWorld, m.parentAlpha, -1);
    }
    opening = nullptr;
  }

  // depth: how far o lies along the chain to the cover (-1 once off it or past the cover).
  void draw(GameObject* o, const Mat34& parentWorld, float parentAlpha, int depth) {
    if (!o->activeSelf()) return;
    if (o->layer() != GameObject::Layer::Tree && o != opening) {
      layer.push_back({o, parentWorld, parentAlpha});
      return;
    }
    float alpha = groupAlpha(o, parentAlpha);
    if (alpha <= 0) return;  // nothing below can show
    Mat34 world = parentWorld * o->localMatrix();
    // On the way to the cover an object's own graphics lie under it.
    const bool above = depth < 0 || depth + 1 == int(cover.size());
    if (above) {
      // Widgets settle their visuals first: a slider's fill is one of its children.
      for (auto& c : o->components())
        if (c->enabled)
          if (auto* p = dynamic_cast<DrawPrep*>(c.get())) p->prepareDraw();
      DrawContext ctx{b, worldToCanvasXf(world), world, alpha};
      for (auto& c : o->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled) g->draw(ctx);
    }
    children(o, world, alpha, above ? -1 : depth + 1);
  }
  void children(GameObject* o, const Mat34& world, float alpha, int depth) {
    int i = 0;
    if (depth >= 0) {  // children before the one leading to the cover are hidden by it
      while (o->child(i) != cover[depth]) ++i;
      draw(o->child(i++), world, alpha, depth);
    }
    for (; i < o->childCount(); ++i) draw(o->child(i), world, alpha, -1);
  }
};

}  // namespace

void Scene::draw(RenderBackend& backend) {
  GameObject* r = root();
  std::vector<GameObject*> chain, cover;
  for (int i = 0; i < r->childCount(); ++i) findCover(r->child(i), Mat34{}, 1.f, chain, cover);
  backend.beginFrame(clearColor, !cover.empty());
  Walk walk{backend, cover};
  int i = 0;
  if (!cover.empty()) {  // the roots before the cover's are hidden by it
    while (r->child(i) != cover[0]) ++i;
    walk.canvas(r->child(i++), 0);
  }
  for (; i < r->childCount(); ++i) walk.canvas(r->child(i), -1);
  backend.endFrame();
}

}  // namespace eng
