#pragma once
// The game's content by resource path, relative to Paths::resourceFolder() and without the
// file extension: "Kalamat/Words" is Kalamat/Words.txt, "Manategh/3" is Manategh/3.png.
// Paths that are absolute or step out with ".." resolve to nothing.
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/Backend.h"

namespace eng {

class Resources {
 public:
  // The text of "<path>.txt", or of "<path>" itself when there is no such file; a leading
  // UTF-8 byte-order mark is dropped. nullopt when neither file can be read.
  static std::optional<std::string> loadText(const std::string& path);
  // The file of a sprite: "<path>.png", or "<path>" itself; "" when neither exists.
  static std::string resolveSprite(const std::string& path);
};

// Sprite textures by resource path, each loaded once through the back end (a missing
// sprite is remembered too, as texture id 0, with one debug line naming its file). The back
// end must outlive the cache.
class Sprites {
 public:
  explicit Sprites(RenderBackend& backend) : backend_(backend) {}
  TextureInfo get(const std::string& path);

 private:
  RenderBackend& backend_;
  std::unordered_map<std::string, TextureInfo> loaded_;
};

}  // namespace eng
