// The draw walk: the showing tree in order (parents before children, children in list
// order, so later siblings land on top), each graphic in its object's canvas transform
// with the group alphas above it.
#include "engine/Backend.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace eng {

namespace {

void drawWalk(RenderBackend& b, GameObject* o, const Mat34& parentWorld, float parentAlpha) {
  if (!o->activeSelf()) return;
  float alpha = parentAlpha;
  for (auto& c : o->components())
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled) alpha *= g->alpha;
  if (alpha <= 0) return;  // nothing below can show

  // Widgets settle their visuals first: a slider's fill is one of its children.
  for (auto& c : o->components())
    if (c->enabled)
      if (auto* p = dynamic_cast<DrawPrep*>(c.get())) p->prepareDraw();

  Mat34 world = parentWorld * o->localMatrix();
  DrawContext ctx{b, worldToCanvasXf(world), world, alpha};
  for (auto& c : o->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled) g->draw(ctx);
  for (int i = 0; i < o->childCount(); ++i) drawWalk(b, o->child(i), world, alpha);
}

}  // namespace

void Scene::draw(RenderBackend& backend) {
  backend.beginFrame(clearColor);
  GameObject* r = root();
  for (int i = 0; i < r->childCount(); ++i) drawWalk(backend, r->child(i), Mat34{}, 1.f);
  backend.endFrame();
}

}  // namespace eng
