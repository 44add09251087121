#pragma once
// Audio clips and sources as the game uses them: a source plays one clip at a time, so a
// new clip on the same source cuts the last. The game has two: music and effects.
#include <string>

#include "engine/Backend.h"
#include "engine/Component.h"

namespace eng {

struct AudioClip {
  std::string path;  // "sounds/button_click" or a file path
  int id = 0;        // loaded lazily through the audio back end
  bool empty() const { return path.empty(); }
};

// A clip by resource path; loaded on first play.
AudioClip clipFromResource(const std::string& path);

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
