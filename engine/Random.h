#pragma once
// The game's one source of pseudo-random numbers (Mersenne Twister). Unseeded it starts
// from the system's entropy; tests and the headless harness seed it for repeatable runs.
// The draws are our own arithmetic on the generator's 32-bit output, so a seed gives the
// same sequence with any standard library.
#include <cstdint>

namespace eng {

class Random {
 public:
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int range(int minInclusive, int maxExclusive);
  // Uniform in [min, max], both ends included.
  static float range(float min, float max);
  static void seed(std::uint32_t s);
};

}  // namespace eng
