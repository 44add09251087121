#include <cstdio>

#include "app/App.h"

int main() {
  app::App game(app::AppOptions{});
  if (!game.start()) {
    std::fprintf(stderr, "The game window could not be opened (is a display available?)\n");
    return 1;
  }
  return game.run();
}
