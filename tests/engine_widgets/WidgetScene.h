#pragma once
// A live scene with the interface canvas of the app: "Canvas" at world z = 90, scaled so
// that its children are in canvas units, 1080x1920.
#include <string>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

struct WidgetScene {
  eng::Scene scene;
  eng::GameObject* canvas = nullptr;

  WidgetScene() {
    canvas = scene.create("Canvas");
    canvas->setSizeDelta({1080, 1920});
    canvas->setLocalPosition({0, 0, eng::kInterfaceDepth});
    float k = 1 / eng::kCanvasUnitsPerWorld;
    canvas->setLocalScale({k, k, k});
    scene.setLive();
  }

  // A rect object under parent (the canvas by default), centred at pos in its parent.
  eng::GameObject* rect(const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                        eng::GameObject* parent = nullptr) {
    eng::GameObject* o = scene.create(name, parent ? parent : canvas);
    o->setSizeDelta(size);
    o->setAnchoredPosition(pos);
    return o;
  }

  void frame() { scene.step(1 / 60.f); }
  // One sample per frame, as the app feeds them.
  void pointer(eng::Vec2 p, bool down) {
    scene.input().feed(p, down);
    frame();
  }
  void tap(eng::Vec2 p) {
    pointer(p, true);
    pointer(p, false);
  }
};
