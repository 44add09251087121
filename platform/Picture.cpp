/*
 * Checks the name and the picture's size before decoding, then writes the decoded surface as PNG
 * through the folder's writeVia.
 */
#include "platform/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/sdl/PictureSize.h"

namespace plat {

bool storePictureAsPng(DataFolder& folder, const std::string& name, const std::string& encoded) {
  if (encoded.empty() || !DataFolder::validName(name)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), int(encoded.size()));
  if (!rw) return false;
  if (!eng::pictureFits(rw, name)) {
    SDL_RWclose(rw);
    return false;
  }
  // The 1 makes IMG_Load_RW close rw, even when decoding fails; only the return above closes it by
  // hand.
  SDL_Surface* picture = IMG_Load_RW(rw, 1);
  if (!picture) return false;
  bool ok = folder.writeVia(name, [picture](const std::string& path) { return IMG_SavePNG(picture, path.c_str()) == 0; });
  SDL_FreeSurface(picture);
  return ok;
}

}  // namespace plat
