#pragma once
// Paths for tweens that move along points: the curve types, their sampling into a polyline,
// and travel along that polyline at constant speed.
#include <vector>

#include "engine/Math.h"

namespace eng {

enum class PathType {
  Linear,       // straight lines from point to point
  CatmullRom,   // uniform Catmull-Rom through every point
  CubicBezier,  // start, control, control, end, then control, control, end per segment
};

// The polyline of a path through `waypoints` (the start point first): the start point,
// then `resolution` points per segment, each segment ending exactly on its waypoint.
// Linear paths are their waypoints as given.
//
// Catmull-Rom: the ends are extended by mirroring the neighbouring point; a path whose first
//   and last points coincide is closed and its tangents wrap around the join.
// Cubic Bézier: left-over points after the last full segment make a shorter last segment:
//   one point a straight line, two a quadratic (control, end).
std::vector<Vec3> samplePath(PathType type, const std::vector<Vec3>& waypoints, int resolution);

// A polyline measured once, for points at fractions of its length.
class Polyline {
 public:
  explicit Polyline(std::vector<Vec3> points);
  const std::vector<Vec3>& points() const { return points_; }
  float length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
  // The point at fraction t of the length from the start. Outside 0..1 (overshooting
  // eases) the first or last segment is extended along its direction.
  Vec3 pointAt(float t) const;

 private:
  std::vector<Vec3> points_;
  std::vector<float> cumulative_;  // length from the start to each point
};

}  // namespace eng
