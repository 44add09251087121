#pragma once
// Builds the sound manager (music and effects sources, the clips) on the managers object and
// the two options panels with the hint-lock panels, hidden, under the canvas.
#include "engine/Object.h"

namespace shell {

void buildSound(eng::GameObject* canvas, eng::GameObject* managers);

}  // namespace shell
