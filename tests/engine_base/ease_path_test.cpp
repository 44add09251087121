#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Ease.h"
#include "engine/PathMath.h"

namespace {

using eng::Ease;
using eng::PathType;
using eng::Vec3;

// Reference values from the classic closed forms, computed separately.
TEST(Ease, KnownValues) {
  struct Row {
    Ease ease;
    const char* name;
    float at25, at50, at75;
  };
  const Row rows[] = {
      {Ease::Linear, "Linear", 0.25f, 0.5f, 0.75f},
      {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f, 0.9375f},
      {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f, 0.8535534f},
      {Ease::InOutCirc, "InOutCirc", 0.0669873f, 0.5f, 0.9330127f},
      {Ease::InOutExpo, "InOutExpo", 0.015625f, 0.5f, 0.984375f},
      {Ease::InBack, "InBack", -0.0641366f, -0.0876975f, 0.1825903f},
      {Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f, 1.0641366f},
      {Ease::InOutBack, "InOutBack", -0.0996818f, 0.5f, 1.0996818f},
      {Ease::OutBounce, "OutBounce", 0.4726562f, 0.765625f, 0.9726562f},
      {Ease::OutElastic, "OutElastic", 0.9116117f, 1.015625f, 1.0055243f},
      {Ease::InOutElastic, "InOutElastic", 0.0119694f, 0.5f, 0.9880306f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(eng::evaluate(r.ease, 0.25f), r.at25, 2e-6f);
    EXPECT_NEAR(eng::evaluate(r.ease, 0.5f), r.at50, 2e-6f);
    EXPECT_NEAR(eng::evaluate(r.ease, 0.75f), r.at75, 2e-6f);
  }
}

// Every family: exact ends, Out mirrors In, and InOut is In on the first half (except Back
// and Elastic, whose InOut forms use their own constants).
TEST(Ease, FamiliesAreConsistent) {
  struct Family {
    Ease in, out, inOut;
    bool inOutFromIn;
  };
  const Family families[] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
      {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
      {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
      {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
      {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
      {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
  };
  EXPECT_EQ(eng::evaluate(Ease::Linear, 0), 0.f);
  EXPECT_EQ(eng::evaluate(Ease::Linear, 1), 1.f);
  for (const Family& f : families) {
    SCOPED_TRACE(int(f.in));
    for (Ease e : {f.in, f.out, f.inOut}) {
      EXPECT_EQ(eng::evaluate(e, 0), 0.f);
      EXPECT_EQ(eng::evaluate(e, 1), 1.f);
      EXPECT_EQ(eng::evaluate(e, -0.5f), 0.f);
      EXPECT_EQ(eng::evaluate(e, 1.5f), 1.f);
    }
    EXPECT_NEAR(eng::evaluate(f.inOut, 0.5f), 0.5f, 1e-6f);
    for (float t : {0.1f, 0.3f, 0.45f, 0.6f, 0.9f}) {
      EXPECT_NEAR(eng::evaluate(f.out, t), 1 - eng::evaluate(f.in, 1 - t), 1e-5f) << t;
      if (f.inOutFromIn && t < 0.5f) {
        EXPECT_NEAR(eng::evaluate(f.inOut, t), eng::evaluate(f.in, 2 * t) / 2, 1e-5f) << t;
      }
    }
  }
}

TEST(Curve, HermiteBetweenKeysAndClampedOutside) {
  // Keys given out of order; flat tangents give smoothstep on [0, 1].
  eng::Curve c({{2, 3, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(c.evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f);
  EXPECT_FLOAT_EQ(c.evaluate(1), 1);
  EXPECT_FLOAT_EQ(c.evaluate(1.5f), 2);  // halfway on a symmetric span
  EXPECT_FLOAT_EQ(c.evaluate(-1), 0);
  EXPECT_FLOAT_EQ(c.evaluate(5), 3);

  // Tangents equal to the slope make a straight line; the span's length scales them.
  eng::Curve line({{0, 0, 0, 2}, {0.5f, 1, 2, 0}});
  EXPECT_FLOAT_EQ(line.evaluate(0.2f), 0.4f);

  eng::Curve step;
  step.addKey({0, 0, 0, std::numeric_limits<float>::infinity()});
  step.addKey({1, 1, 0, 0});
  EXPECT_FLOAT_EQ(step.evaluate(0.99f), 0);
  EXPECT_FLOAT_EQ(eng::Curve().evaluate(0.5f), 0);
}

TEST(Path, CatmullRomPassesThroughWaypointsAndIsSmoothAtThem) {
  const std::vector<Vec3> pts{{0, 0, 90}, {1, 2, 90}, {3, 2, 90}, {4, -1, 90}};
  const int res = 10;
  auto poly = eng::samplePath(PathType::CatmullRom, pts, res);
  ASSERT_EQ(poly.size(), 1 + 3 * res);
  for (std::size_t k = 0; k < pts.size(); ++k) EXPECT_EQ(poly[k * res], pts[k]) << k;
  // No corner at the inner waypoints: the path arrives and leaves in nearly one direction
  // (the straight lines between these points meet at 63 and 108 degrees).
  for (int k : {1, 2}) {
    Vec3 arrive = poly[k * res] - poly[k * res - 1], leave = poly[k * res + 1] - poly[k * res];
    float cosine = (leave.x * arrive.x + leave.y * arrive.y) / (leave.length() * arrive.length());
    EXPECT_GT(cosine, 0.95f) << k;
  }

  // A loop whose ends meet turns smoothly through the join: it leaves the start in the
  // direction it arrives in (with mirrored ends the two would be at right angles here).
  const std::vector<Vec3> loop{{0, 0}, {1, 1}, {2, 0}, {1, -1}, {0, 0}};
  auto closed = eng::samplePath(PathType::CatmullRom, loop, 20);
  Vec3 leave = closed[1] - closed[0], arrive = closed.back() - closed[closed.size() - 2];
  float cosine = (leave.x * arrive.x + leave.y * arrive.y) / (leave.length() * arrive.length());
  EXPECT_GT(cosine, 0.95f);
}

TEST(Path, CubicBezierSegments) {
  const std::vector<Vec3> pts{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {2, -1}, {2, 0}, {5, 5}};
  auto poly = eng::samplePath(PathType::CubicBezier, pts, 4);
  // Two cubic segments and a straight left-over one, each ending on its end point.
  ASSERT_EQ(poly.size(), 1 + 3 * 4);
  EXPECT_EQ(poly[4], pts[3]);
  EXPECT_EQ(poly[8], pts[6]);
  EXPECT_EQ(poly[12], pts[7]);
  // Midpoint of a cubic: (p0 + 3 c1 + 3 c2 + p1) / 8.
  EXPECT_FLOAT_EQ(poly[2].x, 0.5f);
  EXPECT_FLOAT_EQ(poly[2].y, 0.75f);
  EXPECT_FLOAT_EQ(poly[6].x, 1.5f);
  EXPECT_FLOAT_EQ(poly[6].y, -0.75f);
  EXPECT_FLOAT_EQ(poly[10].x, 3.5f);
  EXPECT_FLOAT_EQ(poly[10].y, 2.5f);
}

TEST(Path, PointAtFractionMovesAtConstantSpeed) {
  // Uneven segments, a repeated point: halfway is halfway along the length, not the middle
  // waypoint.
  eng::Polyline line({{0, 0}, {1, 0}, {1, 0}, {10, 0}});
  EXPECT_FLOAT_EQ(line.length(), 10);
  EXPECT_FLOAT_EQ(line.pointAt(0.5f).x, 5);
  EXPECT_FLOAT_EQ(line.pointAt(0.05f).x, 0.5f);
  EXPECT_EQ(line.pointAt(1), Vec3(10, 0));
  // Overshooting eases run on past the ends along the end segments.
  EXPECT_FLOAT_EQ(line.pointAt(1.1f).x, 11);
  EXPECT_FLOAT_EQ(line.pointAt(-0.1f).x, -1);

  // Round a corner: equal steps of t are equal steps of distance.
  eng::Polyline corner({{0, 0}, {3, 0}, {3, 4}});
  for (int i = 0; i <= 7; ++i) {
    Vec3 p = corner.pointAt(i / 7.f);
    EXPECT_NEAR(p.x, i <= 3 ? i : 3, 1e-5f) << i;
    EXPECT_NEAR(p.y, i <= 3 ? 0 : i - 3, 1e-5f) << i;
  }

  // On a gentle curve the same holds, up to chords being shorter than the arcs they cut.
  const std::vector<Vec3> pts{{0, 0}, {2, 1}, {4, 0}, {6, -1}};
  eng::Polyline path(eng::samplePath(PathType::CatmullRom, pts, 12));
  const int steps = 20;
  Vec3 prev = path.pointAt(0);
  for (int i = 1; i <= steps; ++i) {
    Vec3 p = path.pointAt(float(i) / steps);
    EXPECT_NEAR(Vec3::distance(prev, p), path.length() / steps, path.length() / steps * 0.01f) << i;
    prev = p;
  }
  EXPECT_EQ(path.pointAt(1), pts.back());
}

}  // namespace
