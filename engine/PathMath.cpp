/*
 * Turns waypoints into a polyline and measures it so that a fraction of its length can be looked
 * up. Curves are sampled at even steps of their parameter, which can space points unevenly;
 * Polyline makes up for this by searching running lengths, so equal steps of t cover equal
 * distances along the polyline.
 */
#include "engine/PathMath.h"

#include <algorithm>

namespace eng {

namespace {

Vec3 catmullRom(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float u) {
  float u2 = u * u, u3 = u2 * u;
  // At u = 0 the terms leave b and at u = 1 they leave c; a and d only shape the curve between.
  return (b * 2 + (c - a) * u + (a * 2 - b * 5 + c * 4 - d) * u2 + (b * 3 - a - c * 3 + d) * u3) * 0.5f;
}

Vec3 bezier(Vec3 p0, Vec3 c1, Vec3 c2, Vec3 p1, float u) {
  float v = 1 - u;
  return p0 * (v * v * v) + c1 * (3 * v * v * u) + c2 * (3 * v * u * u) + p1 * (u * u * u);
}

bool samePoint(Vec3 a, Vec3 b) {
  Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

}  // namespace

std::vector<Vec3> samplePath(PathType type, const std::vector<Vec3>& waypoints, int resolution) {
  const std::size_t n = waypoints.size();
  if (type == PathType::Linear || n < 2) return waypoints;
  resolution = std::max(resolution, 1);
  std::vector<Vec3> out{waypoints.front()};

  if (type == PathType::CatmullRom) {
    // c[i + 1] = waypoints[i], with one extra control point at each end.
    std::vector<Vec3> c(n + 2);
    std::copy(waypoints.begin(), waypoints.end(), c.begin() + 1);
    bool closed = n > 2 && samePoint(waypoints.front(), waypoints.back());
    // A closed path repeats its first point at the end, so the neighbour across the join is n - 2.
    // An open one mirrors: x values 10 and 14 put the extra point at 6.
    c[0] = closed ? waypoints[n - 2] : waypoints[0] * 2 - waypoints[1];
    c[n + 1] = closed ? waypoints[1] : waypoints[n - 1] * 2 - waypoints[n - 2];
    for (std::size_t s = 0; s + 1 < n; ++s) {
      // Stops short of u = 1; the waypoint itself is pushed afterwards, free of rounding error.
      for (int i = 1; i < resolution; ++i)
        out.push_back(catmullRom(c[s], c[s + 1], c[s + 2], c[s + 3], float(i) / resolution));
      out.push_back(waypoints[s + 1]);
    }
    return out;
  }

  std::size_t at = 0;
  while (at + 1 < n) {
    std::size_t left = n - 1 - at;
    const Vec3 p0 = waypoints[at];
    for (int i = 1; i < resolution; ++i) {
      float u = float(i) / resolution;
      if (left >= 3) {
        out.push_back(bezier(p0, waypoints[at + 1], waypoints[at + 2], waypoints[at + 3], u));
      } else if (left == 2) {
        Vec3 q = waypoints[at + 1], p1 = waypoints[at + 2];
        out.push_back(p0 * ((1 - u) * (1 - u)) + q * (2 * (1 - u) * u) + p1 * (u * u));
      } else {
        out.push_back(lerp(p0, waypoints[at + 1], u));
      }
    }
    // Six waypoints give a cubic from 0 to 3, then a quadratic from 3 to 5.
    at += std::min<std::size_t>(left, 3);
    out.push_back(waypoints[at]);
  }
  return out;
}

Polyline::Polyline(std::vector<Vec3> points) : points_(std::move(points)) {
  cumulative_.reserve(points_.size());
  float total = 0;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) total += Vec3::distance(points_[i - 1], points_[i]);
    cumulative_.push_back(total);
  }
}

Vec3 Polyline::pointAt(float t) const {
  if (points_.empty()) return {};
  if (points_.size() == 1 || length() <= 0) return points_.front();
  if (t == 0) return points_.front();
  if (t == 1) return points_.back();
  float d = t * length();
  // Inside the path the first point beyond d ends a segment of non-zero length. Beyond the
  // ends the first or last segment of non-zero length is extended.
  std::size_t last = points_.size() - 1;
  // With lengths 0, 3, 3, 7 and d = 3 this finds index 3, stepping over the repeated point.
  std::size_t i = std::size_t(std::upper_bound(cumulative_.begin(), cumulative_.end(), d) - cumulative_.begin());
  if (i == 0) {
    // A negative d lands here; leading repeated points are passed over, or seg would be 0 in the
    // division below.
    i = 1;
    while (i < last && cumulative_[i] == 0) ++i;
  } else if (i > last) {
    i = last;
    while (i > 1 && cumulative_[i - 1] == cumulative_[last]) --i;
  }
  float seg = cumulative_[i] - cumulative_[i - 1];
  return lerp(points_[i - 1], points_[i], (d - cumulative_[i - 1]) / seg);
}

}  // namespace eng
