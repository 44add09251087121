#include "app/App.h"

int main() {
  app::App game(app::AppOptions{});
  if (!game.start()) return 1;  // the reason is on stderr
  return game.run();
}
