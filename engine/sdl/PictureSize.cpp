/*
 * Finds a picture's pixel size by reading only header bytes from an SDL stream, and refuses
 * pictures that are unreadable or too big. The first bytes choose between a walk over JPEG
 * segments and the fixed PNG layout, and each parser continues from where the signature check left
 * the stream. A size of 0 x 0 stands for failure in both, so the limit check needs one test for
 * it.
 */
#include "engine/sdl/PictureSize.h"

#include <cstdint>
#include <cstring>

#include "engine/Log.h"

namespace eng {

namespace {

bool readBytes(SDL_RWops* rw, void* out, std::size_t n) { return SDL_RWread(rw, out, 1, n) == n; }

int be16(const std::uint8_t* p) { return p[0] << 8 | p[1]; }
std::int64_t be32(const std::uint8_t* p) {
  return std::int64_t(p[0]) << 24 | std::int64_t(p[1]) << 16 | std::int64_t(p[2]) << 8 | p[3];
}

// Without the cap a PNG side of 0xFFFFFFFF would not fit an int; it becomes 2147483647 and is
// refused as too large, not as unreadable.
PictureSize clampedSize(std::int64_t w, std::int64_t h) {
  // Anything past an int is simply huge.
  auto c = [](std::int64_t v) { return int(v > 0x7FFFFFFF ? 0x7FFFFFFF : v); };
  return {c(w), c(h)};
}

PictureSize pngSize(SDL_RWops* rw) {
  // After the signature comes the IHDR chunk: length, type, width, height.
  std::uint8_t h[16];
  if (!readBytes(rw, h, sizeof h) || std::memcmp(h + 4, "IHDR", 4) != 0) return {};
  return clampedSize(be32(h + 8), be32(h + 12));
}

PictureSize jpegSize(SDL_RWops* rw) {
  // Segments up to the first start-of-frame, which holds the height and width.
  for (int segments = 0; segments < 4096; ++segments) {
    std::uint8_t m[2];
    if (!readBytes(rw, m, 1) || m[0] != 0xFF) return {};
    do {
      if (!readBytes(rw, m + 1, 1)) return {};
    } while (m[1] == 0xFF);  // fill bytes
    const std::uint8_t marker = m[1];
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) return {};  // image data before any frame
    std::uint8_t len[2];
    // The length counts its own two bytes, so less than 2 is malformed, and a length of 16 leaves
    // 14 bytes to skip.
    if (!readBytes(rw, len, 2) || be16(len) < 2) return {};
    // C4, C8 and CC lie inside the range but do not start a frame.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      std::uint8_t f[5];  // precision, height, width
      if (be16(len) < 7 || !readBytes(rw, f, sizeof f)) return {};
      return {be16(f + 3), be16(f + 1)};
    }
    if (SDL_RWseek(rw, be16(len) - 2, RW_SEEK_CUR) < 0) return {};
  }
  return {};
}

}  // namespace

PictureSize readPictureSize(SDL_RWops* rw) {
  if (!rw) return {};
  const Sint64 start = SDL_RWtell(rw);
  PictureSize size;
  std::uint8_t sig[8];
  // The JPEG test consumes two bytes, so the PNG test has to rewind before it reads its eight.
  if (readBytes(rw, sig, 2) && sig[0] == 0xFF && sig[1] == 0xD8) {
    size = jpegSize(rw);
  } else if (SDL_RWseek(rw, start, RW_SEEK_SET) >= 0 && readBytes(rw, sig, 8) &&
             std::memcmp(sig, "\x89PNG\r\n\x1A\n", 8) == 0) {
    size = pngSize(rw);
  }
  SDL_RWseek(rw, start, RW_SEEK_SET);
  return size;
}

bool pictureFits(SDL_RWops* rw, const std::string& name) {
  const PictureSize s = readPictureSize(rw);
  if (s.width <= 0 || s.height <= 0) {
    logLine("pictures: refused " + name + ": not a PNG or JPEG with a readable size");
    return false;
  }
  if (s.width > kMaxPictureSide || s.height > kMaxPictureSide) {
    logLine("pictures: refused " + name + ": " + std::to_string(s.width) + "x" + std::to_string(s.height) +
            " is larger than " + std::to_string(kMaxPictureSide) + " on a side");
    return false;
  }
  return true;
}

}  // namespace eng
