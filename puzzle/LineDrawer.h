#pragma once
// Word entry on the letter wheel: follows the finger across the key slots, keeps the picked
// slots in order, draws the line through them and hands the word to the level controller
// when the finger is lifted.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"

class LineDrawer : public eng::Component {
 public:
  static LineDrawer* instance;

  std::vector<eng::Vec3> letterPositions;  // world position of each key slot, by slot index
  std::vector<int> currentIndexes;         // slots picked in this drag, in pick order
  std::vector<eng::Vec3> points;           // the line's control points
  std::vector<eng::Vec3> positions;        // the smoothed points last drawn
  eng::LineRenderer* lineRenderer = nullptr;  // on this object; taken at the first frame if unset
  eng::Vec3 mousePoint;                    // the finger in world space, depth 90
  bool isDragging = false;
  float RADIUS = 0.35f;  // world units

  void onRegister() override { instance = this; }
  void onFirstFrame() override;
  void update() override;

  // Index of the element of letters nearest to point (lowest index on a tie), -1 when empty.
  static int GetNearestPosition(eng::Vec3 point, const std::vector<eng::Vec3>& letters);
  void BuildPoints();

  // The wheel's rules, shared with the guide's drag demonstration. The finger at a world
  // point picks the nearest key within radius, or undoes the last pick when it is back on
  // the key before; true when the picks changed.
  static bool PickAt(eng::Vec3 finger, const std::vector<eng::Vec3>& letters, float radius,
                     std::vector<int>& picks);
  // The line's control points: the picked keys, then the finger while one key is picked or
  // once it is radius away from the last point.
  static std::vector<eng::Vec3> LinePoints(const std::vector<int>& picks, const std::vector<eng::Vec3>& letters,
                                           eng::Vec3 finger, float radius);
  // After delay seconds, unless a drag is on by then: forget the picks, empty the line and
  // show or hide the preview bubble.
  eng::Routine CallSetActiveWithDelay(bool isActive, float delay);
  static void SetSingleColor(eng::LineRenderer* lineRendererToChange, eng::Color newColor);

  // Catmull-Rom through points, (count + 2) * smooth samples; the first sample is past the
  // first point (t = 0 is not sampled). A closed path (first point = last) wraps around.
  static std::vector<eng::Vec3> GetSmoothPoints(const std::vector<eng::Vec3>& points, int smooth);

 private:
  // The finger at a canvas point: picks the key under it, or undoes the last pick when it is
  // back on the key before.
  void pick(eng::Vec2 canvasPoint);
  void emptyLine();
};
