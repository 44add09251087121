#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "shell/LoadingScene.h"

TEST(LoadingScene, BarMapsProgressOverNineTenths) {
  struct Case {
    float progress, bar;
  } cases[] = {{0, 0}, {0.45f, 0.5f}, {0.9f, 1}, {1, 1}, {-0.1f, 0}};
  for (auto c : cases) EXPECT_FLOAT_EQ(LoadingScene::BarValue(c.progress), c.bar) << c.progress;
}

// A loading scene holding just its bar, and a main scene built in four steps.
class LoadingSceneFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    sm.reset();
    sm.registerScene(0, [this] {
      eng::SceneRecipe r{"Loading", {}};
      r.steps.push_back([this](eng::Scene& s) {
        eng::GameObject* o = s.create("Bar");
        bar = o->add<eng::Slider>();
        o->add<LoadingScene>()->loading = bar;
      });
      return r;
    });
    sm.registerScene(1, [this] {
      eng::SceneRecipe r{"Main", {}};
      for (int i = 0; i < 4; ++i) r.steps.push_back([this](eng::Scene& s) { s.create("Part"); ++mainBuilt; });
      return r;
    });
  }
  void TearDown() override { sm.reset(); }

  eng::SceneManager& sm = eng::SceneManager::instance();
  eng::Slider* bar = nullptr;
  int mainBuilt = 0;
};

TEST_F(LoadingSceneFlow, BarStaysEmptyForTheFirstSecondThenFollowsTheLoad) {
  sm.load(0);
  bar->setValue(0.7f);
  std::vector<float> seen;
  for (int i = 0; i < 80 && sm.active()->name == "Loading"; ++i) {
    sm.step(0.05f);
    seen.push_back(bar->value());  // the loading scene lives until the next step
  }
  ASSERT_EQ(sm.active()->name, "Main");
  EXPECT_EQ(mainBuilt, 4);
  // 0 for the first second (set at the first frame, load not yet started).
  for (std::size_t i = 0; i < 19 && i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], 0) << i;
  // Then a quarter per built step until full at 0.9.
  ASSERT_GE(seen.size(), 23u);
  EXPECT_FLOAT_EQ(seen.back(), 1);
  EXPECT_GT(seen[seen.size() - 3], 0.2f);
}

// The main scene built ahead, while the loading scene waits: the wait is unchanged (the bar
// at 0 and the loading scene showing for its whole second), the build is done by then, and
// the main scene shows on the frame after the wait instead of a step a frame later.
TEST_F(LoadingSceneFlow, MainSceneBuiltDuringTheWaitShowsWhenItEnds) {
  sm.load(0);
  sm.step(0.05f);
  sm.prepare(1);
  double waited = 0.05;
  std::vector<float> seen;
  while (sm.active()->name == "Loading" && waited < 3) {
    sm.step(0.05f);
    waited += 0.05;
    seen.push_back(bar->value());
    if (waited < 0.99) {
      EXPECT_FLOAT_EQ(bar->value(), 0) << waited;
      EXPECT_EQ(sm.active()->name, "Loading") << "shown before the wait ended, at " << waited;
    }
  }
  EXPECT_EQ(mainBuilt, 4);
  ASSERT_EQ(sm.active()->name, "Main");
  // The routine resumes on the frame at 1 s; the next frame activates what is built.
  EXPECT_LE(waited, 1.0 + 2 * 0.05 + 1e-6);
  // A second prepare while one is held, or of an unknown scene, changes nothing.
  sm.prepare(7);
  sm.step(0.05f);
  EXPECT_EQ(sm.active()->name, "Main");
}
