#pragma once
// The SDL back ends in one place: what the app and the tools create.
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlRender.h"

namespace eng {

// A resizable portrait window with the canvas fitted in it; nullptr when SDL cannot open one.
inline std::unique_ptr<SdlRenderBackend> createWindowed(int width = 540, int height = 960,
                                                        const std::string& title = "کوروان") {
  return SdlRenderBackend::createWindowed(width, height, title);
}

// Drawing into memory with the software renderer, for screenshots and tests.
inline std::unique_ptr<SdlRenderBackend> createHeadless(int width = 540, int height = 960) {
  return SdlRenderBackend::createHeadless(width, height);
}

// SDL_mixer sound, or the recording null back end when no audio device opens.
inline std::unique_ptr<AudioBackend> createAudio() { return SdlAudioBackend::create(); }

// Quit, resize, the pointer in canvas space with its button state, and typed text.
inline SdlEvents pollEvents(SdlRenderBackend& window) { return window.pollEvents(); }

}  // namespace eng
