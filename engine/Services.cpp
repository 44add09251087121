#include "engine/Services.h"

#include <memory>

namespace eng {

namespace {
struct State {
  NullRenderBackend nullRender;
  NullAudioBackend nullAudio;
  RenderBackend* render = nullptr;
  AudioBackend* audio = nullptr;
  std::unique_ptr<Sprites> sprites;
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

void Services::install(RenderBackend* r, AudioBackend* a) {
  auto& s = state();
  s.render = r;
  s.audio = a;
  s.sprites.reset();  // textures belong to the back end they were loaded into
}

}  // namespace eng
