/*
 * Back ends without output: textures are mere counted ids, and audio calls are recorded. A clip id
 * is its position in the clips list plus one, which play uses to find the file name again.
 */
#include "engine/Backend.h"

namespace eng {

TextureInfo NullRenderBackend::loadTexture(const std::string& file) {
  if (file.empty()) return {};
  // The file is not opened, so a missing one also gets an id.
  return {nextId_++, 64, 64};
}

TextureInfo NullRenderBackend::textureFromPixels(const std::uint8_t*, int width, int height) {
  return {nextId_++, width, height};
}

TextureInfo NullRenderBackend::textureFromEncoded(const std::string& bytes) {
  if (bytes.empty()) return {};
  return {nextId_++, 64, 64};
}

Vec2 NullRenderBackend::measureText(const std::string& text, int fontSize, FontStyle, bool) {
  // Count code points, not bytes: Persian letters are two bytes each in UTF-8.
  int cps = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++cps;
  // Two letters at size 40 measure 40 by 56.
  return {cps * fontSize * 0.5f, fontSize * 1.4f};
}

int NullAudioBackend::loadClip(const std::string& file) {
  clips.push_back(file);
  return int(clips.size());
}

void NullAudioBackend::play(AudioChannel ch, int clip, bool loop) {
  current_[int(ch)] = clip;
  // An id outside 1..size, 0 included, is recorded with an empty name.
  played.push_back({ch, clip > 0 && clip <= int(clips.size()) ? clips[clip - 1] : "", loop});
}

void NullAudioBackend::stop(AudioChannel ch) { current_[int(ch)] = 0; }

// A clip does not run out here: it counts as playing until stop or a play with id 0.
bool NullAudioBackend::isPlaying(AudioChannel ch) const { return current_[int(ch)] != 0; }

}  // namespace eng
