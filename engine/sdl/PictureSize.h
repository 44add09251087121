#pragma once
// The pixel size of a PNG or JPEG picture read from its header alone, so that a picture too
// large to hold is refused before it is decoded (a small file can claim a huge canvas).
#include <SDL.h>

#include <string>

namespace eng {

// No side of a picture the game decodes may be longer than this.
inline constexpr int kMaxPictureSide = 4096;

struct PictureSize {
  int width = 0, height = 0;  // 0 x 0 when the header cannot be read
};

// Reads the header from the stream's current position and seeks back to it.
PictureSize readPictureSize(SDL_RWops* rw);

// True when the picture's header gives a size within kMaxPictureSide; otherwise logs why
// (naming it by `name`) and returns false. The stream is left where it was.
bool pictureFits(SDL_RWops* rw, const std::string& name);

}  // namespace eng
