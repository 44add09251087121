#pragma once
// Sound over SDL_mixer. Each source is one reserved mixer channel, so a new clip on a source
// always replaces the one there: the effects source cuts the last clip, the music source
// loops its clip. Clips are decoded fully into memory (WAV or OGG), once per file.
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Backend.h"

namespace eng {

class SdlAudioBackend : public AudioBackend {
 public:
  // The SDL back end when an audio device opens, otherwise a NullAudioBackend (with a log line).
  static std::unique_ptr<AudioBackend> create();
  ~SdlAudioBackend() override;

  int loadClip(const std::string& file) override;
  void play(AudioChannel ch, int clip, bool loop) override;
  void stop(AudioChannel ch) override;
  bool isPlaying(AudioChannel ch) const override;
  void setVolume(AudioChannel ch, float volume) override;

  // The mixer channel that carries a source.
  static int mixerChannel(AudioChannel ch) { return int(ch); }

 private:
  SdlAudioBackend() = default;
  std::vector<Mix_Chunk*> clips_;  // index = clip id - 1
  std::unordered_map<std::string, int> byFile_;
};

}  // namespace eng
