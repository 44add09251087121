#pragma once
#include <functional>

#include "engine/Component.h"

namespace Utility {

// Runs f once after delay seconds of game time, as a routine of mb: never within this call,
// and never when mb's object stops showing or is destroyed first.
void Invoke(eng::Component* mb, std::function<void()> f, float delay);

}  // namespace Utility
