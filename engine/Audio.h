#pragma once
// Audio clips and sources as the game uses them: a source plays one clip at a time, so a
// new clip on the same source cuts the last. The game has two: music and effects.
#include <string>

#include "engine/Backend.h"
#include "engine/Component.h"

namespace eng {

struct AudioClip {
  std::string path;  // "sounds/button_click" or a file path
  bool empty() const { return path.empty(); }
};

// A clip by resource path; loaded on its first play and kept (Services::clip).
AudioClip clipFromResource(const std::string& path);

// The file of a clip path: "<path>.wav", "<path>.ogg" or "<path>" under the resource folder;
// an absolute path as it is.
std::string resolveClip(const std::string& path);

class AudioSource : public Component {
 public:
  AudioChannel channel = AudioChannel::Effects;
  AudioClip clip;
  bool loop = false;

  void play();
  void stop();
  bool isPlaying() const;
};

}  // namespace eng
