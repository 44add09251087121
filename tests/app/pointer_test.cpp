#include <gtest/gtest.h>

#include "app/App.h"

// Mouse events arrive in batches per poll; the game reads the pointer once a frame.
TEST(FeedPointer, PressAndReleaseEachGetAFrameAtTheirOwnPlace) {
  eng::Scene s;
  s.setLive();
  auto& in = s.input();
  std::deque<eng::PointerSample> q = {
      {{-300, 300}, false},  // moving in
      {{0, -300}, true},     // pressed on a key
      {{40, -380}, true},    // dragged on
      {{170, -590}, true},
      {{170, -590}, false},  // released
  };
  bool fedDown = false;
  struct Frame {
    eng::Vec2 pos;
    bool down, pressed, released;
  } expected[] = {
      {{0, -300}, true, true, false},     // the press frame sees the press position
      {{170, -590}, false, false, true},  // moves and the release
      {{170, -590}, false, false, false},
  };
  for (auto& f : expected) {
    app::feedPointer(q, fedDown, in);
    s.step(0.016f);
    EXPECT_EQ(in.pointerPosition(), f.pos);
    EXPECT_EQ(in.pointerDown(), f.down);
    EXPECT_EQ(in.pointerPressedThisFrame(), f.pressed);
    EXPECT_EQ(in.pointerReleasedThisFrame(), f.released);
  }
  EXPECT_TRUE(q.empty());
}
