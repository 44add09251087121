#pragma once
// Easing functions for tweens, and keyframed curves for eases drawn by hand.
#include <vector>

namespace eng {

// Linear and the classic Penner set. Back overshoots by 1.70158 (1.70158 * 1.525 for
// InOutBack); Elastic has period 0.3 (0.45 for InOutElastic) and amplitude 1.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The eased fraction at t; t is clamped to 0..1 and the ends map exactly to 0 and 1.
// Back and Elastic leave 0..1 in between.
float evaluate(Ease ease, float t);

// A curve through keys, each with its slopes on either side; between two keys it follows
// the cubic Hermite spline, before the first and after the last it holds their values.
// An infinite slope on either side of a span holds the span's first value (a step).
class Curve {
 public:
  struct Key {
    float time = 0, value = 0;
    float inTangent = 0, outTangent = 0;
  };

  Curve() = default;
  explicit Curve(std::vector<Key> keys);  // any order
  void addKey(Key key);
  const std::vector<Key>& keys() const { return keys_; }
  // 0 for a curve without keys.
  float evaluate(float t) const;

 private:
  std::vector<Key> keys_;  // by time
};

}  // namespace eng
