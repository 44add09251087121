// The main scene as the app composes it: components other code reaches through an instance.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "shell/ReplaceChars.h"
#include "tests/e2e/Harness.h"

TEST(Composition, LetterNormaliserSitsOnTheMainScenesManagers) {
  e2e::Harness h;
  ASSERT_TRUE(h.start());
  ASSERT_NE(ReplaceChars::instance, nullptr);
  EXPECT_EQ(ReplaceChars::instance->gameObject(), h.find("Managers"));
  EXPECT_EQ(ReplaceChars::instance->scene(), &h.scene());
}
