#pragma once

namespace app {

// The managers register themselves once a run and never let go; when the scene they lived
// in is gone (the app closes, a test builds its next scene) their registrations must go too.
void forgetInstances();

}  // namespace app
