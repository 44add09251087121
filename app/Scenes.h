#pragma once
// The two scenes of the game, composed from the subsystems' builders.
#include "engine/Scene.h"

namespace app {

// The interface root every screen lives under: a 1080x1920 rectangle at world z = 90,
// scaled so that 192 canvas units make one world unit.
eng::GameObject* makeCanvas(eng::Scene& s, const char* name = "Canvas");

}  // namespace app
