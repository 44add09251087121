#pragma once
#include "engine/Object.h"

namespace shell {

// The window list, the panel animations and the letter normaliser, on the managers object.
void buildShellCore(eng::GameObject* canvas, eng::GameObject* managers);
// The loading overlay that covers the screen while a player's request waits; build it last
// so it lies over everything.
void buildLoadingOverlay(eng::GameObject* canvas, eng::GameObject* managers);

}  // namespace shell
