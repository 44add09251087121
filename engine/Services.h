#pragma once
// The back ends the running game draws and plays through. Until the app installs real
// ones, null back ends stand in (headless tests need nothing else).
#include "engine/Backend.h"
#include "engine/Resources.h"

namespace eng {

class Services {
 public:
  static RenderBackend& render();
  static AudioBackend& audio();
  // Sprites by path ("sprites/coin", "Manategh/3"), loaded once through render().
  static Sprites& sprites();
  static TextureInfo sprite(const std::string& path) { return sprites().get(path); }
  // The audio() clip id of a clip path ("sounds/coin"), loaded once (0 when it cannot be read).
  static int clip(const std::string& path);

  // Either may be null to fall back to the null back end. Not owned.
  static void install(RenderBackend* render, AudioBackend* audio);
};

}  // namespace eng
