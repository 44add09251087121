/*
 * Maps clip paths to files and passes a source's requests on to the audio service. Playback state
 * belongs to the channel, not the source, so sources sharing a channel cut each other off and get
 * the same answer from isPlaying.
 */
#include "engine/Audio.h"

#include <filesystem>

#include "engine/Paths.h"
#include "engine/Services.h"

namespace eng {

AudioClip clipFromResource(const std::string& path) { return AudioClip{path}; }

std::string resolveClip(const std::string& path) {
  std::filesystem::path p = path;
  if (p.is_absolute()) return p.string();
  std::filesystem::path base = Paths::resourceFolder() / path;
  for (const char* ext : {".wav", ".ogg", ""}) {
    // The extension is appended, not replaced: "a.b" is tried as "a.b.wav".
    std::filesystem::path f = base;
    f += ext;
    if (std::filesystem::exists(f)) return f.string();
  }
  return base.string();
}

void AudioSource::play() {
  int id = clip.empty() ? 0 : Services::clip(clip.path);
  Services::audio().play(channel, id, loop);
}

void AudioSource::stop() { Services::audio().stop(channel); }

bool AudioSource::isPlaying() const { return Services::audio().isPlaying(channel); }

}  // namespace eng
