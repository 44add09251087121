/*
 * Computes eased fractions from closed formulas and curve values from sorted keys. The public
 * evaluate settles the ends and hands the open interval to eased, whose formulas may therefore
 * miss 0 or 1 slightly at the ends. Curve keeps its keys in time order on construction and on
 * insertion, and its binary search depends on that.
 */
#include "engine/Ease.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kBack = 1.70158;

// Four parabolas of equal steepness, each shifted to its own low point. The offsets make
// neighbours meet at 1: at t = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the second gives
// 0.25 + 0.75 = 1. Changing one constant alone opens a jump.
double bounceOut(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
  if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// t strictly inside (0, 1).
double eased(Ease e, double t) {
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPiD / 2);
    case Ease::OutSine: return std::sin(t * kPiD / 2);
    case Ease::InOutSine: return -(std::cos(kPiD * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The in-out forms join two half-size curves at t = 0.5, where both sides give 0.5: here 2 *
    // 0.25 and 1 - 1 / 2.
    case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3);
    case Ease::InOutCubic: return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case Ease::InQuart: return std::pow(t, 4);
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4);
    case Ease::InOutQuart: return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
    case Ease::InQuint: return std::pow(t, 5);
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5);
    case Ease::InOutQuint: return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2;
    case Ease::InExpo: return std::pow(2, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                     : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      double u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      constexpr double c = kBack * 1.525;
      return t < 0.5 ? (std::pow(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2
                     : (std::pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InElastic: {
      constexpr double c = 2 * kPiD / 3;
      return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * c);
    }
    case Ease::OutElastic: {
      constexpr double c = 2 * kPiD / 3;
      return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * c) + 1;
    }
    case Ease::InOutElastic: {
      constexpr double c = 2 * kPiD / 4.5;
      return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c)) / 2
                     : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c)) / 2 + 1;
    }
    // The in form is the out form turned about the centre, so bounceOut serves all three.
    // InOutBounce at 0.25 gives (1 - bounceOut(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
    case Ease::InBounce: return 1 - bounceOut(1 - t);
    case Ease::OutBounce: return bounceOut(t);
    case Ease::InOutBounce: return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
  }
  // Reached for a value that is no enumerator; it eases linearly.
  return t;
}

}  // namespace

float evaluate(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also NaN
  // Without these exact ends InExpo would start at 2^-10, about 0.001, and a t above 1 would give
  // InCirc a negative square root.
  if (t >= 1) return 1;
  return float(eased(ease, t));
}

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) {
  // Stable, so keys with equal times keep their given order; together they make a jump in the
  // curve.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

void Curve::addKey(Key key) {
  // upper_bound places a new key after those with the same time, matching the order the
  // constructor keeps.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Key& k) { return t < k.time; });
  keys_.insert(at, key);
}

float Curve::evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // For t strictly between the end keys this finds a.time <= t < b.time, so dt is above zero even
  // when several keys share a time.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float x, const Key& k) { return x < k.time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  // Tested before the blend, because an infinite slope times a zero weight would give NaN.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  float dt = b.time - a.time;
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Slopes are value per unit of time, hence the factor dt below. With flat keys (0, 0) and (2,
  // 10), t = 0.5 gives s = 0.25, h01 = 0.15625 and a value of 1.5625.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace eng
