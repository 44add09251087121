#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace eng {

namespace {
extern "C" void alsaQuiet(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own errors on stderr while SDL looks for a device (a machine with no sound
// card prints a screenful before SDL falls back). SDL loads the library at run time; so do
// we, only to hand it a handler that prints nothing, and keep it loaded for SDL.
void silenceAlsa() {
  static const bool done = [] {
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) return false;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"));
    return set && set(&alsaQuiet) == 0;
  }();
  (void)done;
}
}  // namespace

std::unique_ptr<AudioBackend> SdlAudioBackend::create() {
  silenceAlsa();
  // Where no sound device exists the game plays silently; that goes to the debug log only.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logLine(std::string("audio: no audio (") + SDL_GetError() + "); sounds are recorded, not played");
    return std::make_unique<NullAudioBackend>();
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    logLine(std::string("audio: no audio device (") + Mix_GetError() + "); sounds are recorded, not played");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<NullAudioBackend>();
  }
  // Exactly our two sources, kept out of reach of any "first free channel" play.
  Mix_AllocateChannels(2);
  Mix_ReserveChannels(2);
  return std::unique_ptr<AudioBackend>(new SdlAudioBackend);
}

SdlAudioBackend::~SdlAudioBackend() {
  // Channels may still be reading the chunks, so they stop before the chunks are freed.
  Mix_HaltChannel(-1);
  for (Mix_Chunk* c : clips_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::loadClip(const std::string& file) {
  // A decoded clip is tens of kilobytes to megabytes: one copy per file however often it plays.
  if (auto it = byFile_.find(file); it != byFile_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(file.c_str());
  // A failure is not remembered, so a later call tries the file again; 0 is free to mean failure
  // because ids start at 1.
  if (!c) {
    SDL_Log("audio: cannot load %s: %s", file.c_str(), Mix_GetError());
    return 0;
  }
  clips_.push_back(c);
  byFile_.emplace(file, int(clips_.size()));
  return int(clips_.size());
}

void SdlAudioBackend::play(AudioChannel ch, int clip, bool loop) {
  int chan = mixerChannel(ch);
  // Halting comes before the id check, so an invalid id such as 0 silences the source.
  Mix_HaltChannel(chan);
  if (clip <= 0 || clip > int(clips_.size())) return;
  Mix_PlayChannel(chan, clips_[clip - 1], loop ? -1 : 0);
}

void SdlAudioBackend::stop(AudioChannel ch) { Mix_HaltChannel(mixerChannel(ch)); }

bool SdlAudioBackend::isPlaying(AudioChannel ch) const { return Mix_Playing(mixerChannel(ch)) != 0; }

void SdlAudioBackend::setVolume(AudioChannel ch, float volume) {
  // MIX_MAX_VOLUME is 128, so 0.5 gives 64.
  Mix_Volume(mixerChannel(ch), int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

}  // namespace eng
