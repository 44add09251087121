#pragma once
// Pictures that come over the network are decoded first, within the size limit of every
// picture the game decodes, and stored again as PNG: bytes that are not a picture, or a
// picture too large to hold, never reach the data folder.
#include <string>

#include "platform/DataFolder.h"

namespace plat {

// Decodes PNG or JPEG bytes and writes them as PNG under `name` (temporary file, then
// renamed). False, with nothing written, when they do not decode or are too large.
bool storePictureAsPng(DataFolder& folder, const std::string& name, const std::string& encoded);

}  // namespace plat
