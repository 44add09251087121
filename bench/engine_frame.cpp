// One frame (Scene::step, no drawing) of a scene of 2,000 objects with 500 tweens running.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Scene.h"
#include "engine/Tween.h"

namespace {

void BM_FrameWith500Tweens(benchmark::State& state) {
  eng::Scene scene;
  scene.setLive();
  std::vector<eng::GameObject*> objects;
  // 40 panels of 49 children each, plus the panels: 2,000 objects.
  for (int p = 0; p < 40; ++p) {
    eng::GameObject* panel = scene.create("Panel");
    objects.push_back(panel);
    for (int c = 0; c < 49; ++c) objects.push_back(panel->addChild("Item"));
  }
  std::vector<float> alphas(125, 0);
  // A mix of what the game runs: moves, scales, rotations, property fades and sequences,
  // all endless so that every frame has 500 running.
  for (int i = 0; i < 500; ++i) {
    eng::GameObject* o = objects[std::size_t(i) * 4];
    switch (i % 4) {
      case 0: eng::tween::moveLocal(o, {1, 2, 0}, 1.f + i % 7 * 0.1f).loops(-1, eng::LoopType::Yoyo); break;
      case 1: eng::tween::scaleUniform(o, 1.2f, 0.6f).ease(eng::Ease::InOutSine).loops(-1, eng::LoopType::Yoyo); break;
      case 2: {
        float* a = &alphas[std::size_t(i / 4)];
        eng::tween::floatTo(o, [a] { return *a; }, [a](float v) { *a = v; }, 1, 0.8f).loops(-1);
        break;
      }
      case 3: {
        auto seq = eng::tween::sequence(o);
        seq.append(eng::tween::rotate(o, {0, 0, 360}, 0.5f).ease(eng::Ease::Linear))
            .appendInterval(0.2f)
            .append(eng::tween::anchorPosX(o, 50, 0.3f).ease(eng::Ease::OutBack))
            .delay(0.1f)
            .loops(-1, eng::LoopType::Yoyo);
        break;
      }
    }
  }
  for (auto _ : state) scene.step(1.f / 60);
  state.counters["tweens"] = double(scene.tweens().count());
}
BENCHMARK(BM_FrameWith500Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
