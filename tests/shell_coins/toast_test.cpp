/*
 * Follows a toast through its life of 0.6 s growing, 2 s standing and 0.6 s shrinking, 3.2 s in
 * all. Toast::Create keeps the newest toast in the handle passed to it, which is how the next call
 * finds the one to replace.
 */
#include <gtest/gtest.h>

#include "CoinsWorld.h"
#include "shell/Toast.h"

using eng::GameObject;

namespace {
struct ToastWorld : CoinsWorld {
  GameObject* gm = ui::rect(gameScreen, "GameManager", {0, 0}, {10, 10});
  eng::Template tpl = toastTemplate();
  eng::Ref<GameObject> current;

  eng::Text* make(const std::string& st) { return Toast::Create(tpl, gm, current, st); }
  // Skips objects already marked as destroyed, which can still be in the child list.
  int toasts() const {
    int n = 0;
    for (int i = 0; i < gameScreen->childCount(); ++i)
      if (gameScreen->child(i)->name == "Toast" && !gameScreen->child(i)->destroyed()) ++n;
    return n;
  }
};
}  // namespace

TEST(Toast, PopsInStaysAndGoesAndANewOneReplacesTheOld) {
  ToastWorld w;
  eng::Text* t = w.make("کلمه تکراری است");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->text, "کلمه تکراری است");
  // Copied because the next make points current at the new toast.
  eng::Ref<GameObject> first = w.current;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->parent(), w.gameScreen);  // under the parent of the level controller's object
  EXPECT_EQ(first->anchoredPosition(), eng::Vec2(0, 160));  // the template's own place
  EXPECT_EQ(first->localScale().x, 0);
  w.run(0.61f);
  EXPECT_NEAR(first->localScale().x, 1, 1e-4);

  w.make("دوباره");
  eng::Ref<GameObject> second = w.current;
  EXPECT_TRUE(first);  // goes a moment later
  w.run(0.02f);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  EXPECT_EQ(w.toasts(), 1);

  // With the 0.02 s before it this reaches 3.17 s, just short of 3.2 s; the next run passes it.
  w.run(3.15f);
  EXPECT_TRUE(second);
  w.run(0.07f);  // 0.6 + 2 + 0.6 s after it was made
  EXPECT_FALSE(second);
  EXPECT_EQ(w.toasts(), 0);

  w.make("پس از آن");  // the handle is already empty
  EXPECT_EQ(w.toasts(), 1);
}

TEST(Toast, StopsWhileHiddenAndPlaysAgainWhenShown) {
  ToastWorld w;
  w.make("پیام");
  eng::Ref<GameObject> toast = w.current;
  w.run(1);
  w.gameScreen->setActive(false);
  w.run(5);
  ASSERT_TRUE(toast);
  EXPECT_NEAR(toast->localScale().x, 1, 1e-4);
  w.gameScreen->setActive(true);
  // Longer than a whole life of 3.2 s, because the toast starts over when shown.
  w.run(3.3f);
  EXPECT_FALSE(toast);
}
