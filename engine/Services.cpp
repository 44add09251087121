/*
 * Holds the process-wide render and audio back ends and the caches of what was loaded through
 * them. Without an installed back end, calls go to the built-in null ones. Both caches fill on
 * first use.
 */
#include "engine/Services.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Audio.h"

namespace eng {

namespace {
struct State {
  NullRenderBackend nullRender;
  NullAudioBackend nullAudio;
  RenderBackend* render = nullptr;
  AudioBackend* audio = nullptr;
  std::unique_ptr<Sprites> sprites;
  std::unordered_map<std::string, int> clips;  // clip path -> id in audio(); failures too
};
State& state() {
  static State s;
  return s;
}
}  // namespace

RenderBackend& Services::render() {
  auto& s = state();
  return s.render ? *s.render : s.nullRender;
}

AudioBackend& Services::audio() {
  auto& s = state();
  return s.audio ? *s.audio : s.nullAudio;
}

Sprites& Services::sprites() {
  auto& s = state();
  if (!s.sprites) s.sprites = std::make_unique<Sprites>(render());
  return *s.sprites;
}

int Services::clip(const std::string& path) {
  auto& s = state();
  auto it = s.clips.find(path);
  if (it != s.clips.end()) return it->second;
  int id = audio().loadClip(resolveClip(path));
  s.clips.emplace(path, id);
  return id;
}

// The back ends are not owned or freed here, and passing null returns to the built-in one. A
// Sprites reference taken before this call dangles after it.
void Services::install(RenderBackend* r, AudioBackend* a) {
  auto& s = state();
  s.render = r;
  s.audio = a;
  s.sprites.reset();  // textures and clips belong to the back end they were loaded into
  s.clips.clear();
}

}  // namespace eng
