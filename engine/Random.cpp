#include "engine/Random.h"

#include <random>

namespace eng {

namespace {

std::mt19937& generator() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}

}  // namespace

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uint32_t span = std::uint32_t(std::int64_t(maxExclusive) - minInclusive);
  // Reject the top values that would make the low ones more likely than the rest.
  std::uint32_t limit = std::uint32_t(0x100000000ull - 0x100000000ull % span);
  std::uint64_t x;
  do x = generator()();
  while (limit != 0 && x >= limit);
  return int(std::int64_t(minInclusive) + std::int64_t(x % span));
}

float Random::range(float min, float max) {
  double f = double(generator()()) / 4294967295.0;  // both 0 and 1 reachable
  float v = float(min + (double(max) - min) * f);
  // Rounding to float must not step outside the range.
  float lo = min < max ? min : max, hi = min < max ? max : min;
  return v < lo ? lo : v > hi ? hi : v;
}

void Random::seed(std::uint32_t s) { generator().seed(s); }

}  // namespace eng
