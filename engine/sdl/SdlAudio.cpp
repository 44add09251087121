/*
 * Plays clips through SDL_mixer, with a null back end taking over when audio cannot start. Loading
 * turns a file into an integer id, and playing looks that id up in the clip list. Clips stay
 * loaded until the destructor, so an id remains valid for the back end's life.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

std::unique_ptr<AudioBackend> SdlAudioBackend::create() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SDL_Log("audio: no audio (%s); sounds are recorded, not played", SDL_GetError());
    return std::make_unique<NullAudioBackend>();
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_Log("audio: no audio device (%s); sounds are recorded, not played", Mix_GetError());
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
