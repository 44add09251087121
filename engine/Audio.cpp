#include "engine/Audio.h"

#include <filesystem>

#include "engine/Paths.h"
#include "engine/Services.h"

namespace eng {

AudioClip clipFromResource(const std::string& path) { return AudioClip{path, 0}; }

namespace {
int loadClip(AudioClip& c) {
  if (c.id || c.path.empty()) return c.id;
  std::filesystem::path p = c.path;
  if (!p.is_absolute()) {
    std::filesystem::path base = Paths::resourceFolder() / c.path;
    for (const char* ext : {".wav", ".ogg", ""}) {
      std::filesystem::path f = base;
      f += ext;
      if (std::filesystem::exists(f)) {
        p = f;
        break;
      }
    }
  }
  c.id = Services::audio().loadClip(p.string());
  return c.id;
}
}  // namespace

void AudioSource::play() {
  int id = loadClip(clip);
  Services::audio().play(channel, id, loop);
}

void AudioSource::stop() { Services::audio().stop(channel); }

bool AudioSource::isPlaying() const { return Services::audio().isPlaying(channel); }

}  // namespace eng
