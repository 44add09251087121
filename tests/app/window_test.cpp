#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "app/Driver.h"

// The game in a window (SDL's dummy video driver, so no display is needed): a frame in which
// nothing drawn changed is not presented, a frame that changes is, and so is every frame of
// an animation; a window that lost its pixels is drawn again.
TEST(Window, PresentsOnlyFramesThatChange) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  app::DriverOptions o;
  o.window = true;
  app::Driver h(o);
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.app().sdl() && h.app().sdl()->window());
  h.run(1);
  ASSERT_TRUE(h.showing("Canvas/MainPage"));
  auto presentedOver = [&](int frames) {
    const auto before = h.app().framesPresented();
    for (int i = 0; i < frames; ++i) h.step();
    return h.app().framesPresented() - before;
  };
  EXPECT_EQ(presentedOver(60), 0u) << "the still title page was presented again";

  // A dialog popping in is drawn while it moves, then holds still.
  ASSERT_TRUE(h.press("Canvas/MainPage/BtnOptions"));
  EXPECT_GE(presentedOver(30), 25u);
  h.run(1);
  EXPECT_EQ(presentedOver(60), 0u) << "the open dialog was presented again";

  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  e.window.windowID = SDL_GetWindowID(h.app().sdl()->window());
  SDL_PushEvent(&e);
  EXPECT_EQ(presentedOver(10), 1u) << "an exposed window is drawn once";

  // The chapter map's pulse ring moves on every frame, and every frame shows it.
  ASSERT_TRUE(h.press("Canvas/OptionPanelM/BackSettingMenu/BtnClose"));
  h.run(1);
  ASSERT_TRUE(h.press("Canvas/MainPage/BtnStartGame"));
  h.run(2);
  ASSERT_TRUE(h.showing("Canvas/Menu"));
  EXPECT_EQ(presentedOver(60), 60u);
}
