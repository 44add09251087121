#include <cstdio>

#include "app/App.h"

int main() {
  app::App game(app::AppOptions{});
  if (!game.start()) {
    std::fprintf(stderr, "%s\n", game.startError().c_str());
    return 1;
  }
  return game.run();
}
