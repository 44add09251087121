/*
 * Turns pointer samples into an ordered list of letter slots and a smooth line over them. Each
 * frame update walks the samples: a press drops the previous word, a held or lifted finger goes
 * through pick, and a lift has GameManager check the word and starts the delayed clean-up. The
 * preview text and the line both follow from currentIndexes. The picking and curve functions are
 * static and keep no state, which lets the guide's demonstration run by the same rules.
 */
#include "puzzle/LineDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "menu/ScrollMenu.h"
#include "puzzle/GameManager.h"
#include "puzzle/TextPreview.h"
#include "shell/DialogController.h"

LineDrawer* LineDrawer::instance = nullptr;

namespace {
float distanceSq(eng::Vec3 a, eng::Vec3 b) {
  eng::Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

void LineDrawer::onFirstFrame() {
  if (!lineRenderer) lineRenderer = gameObject()->get<eng::LineRenderer>();
}

int LineDrawer::GetNearestPosition(eng::Vec3 point, const std::vector<eng::Vec3>& letters) {
  int best = -1;
  float bestDistance = 0;
  for (int i = 0; i < int(letters.size()); ++i) {
    float d = eng::Vec3::distance(point, letters[i]);
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

void LineDrawer::emptyLine() {
  if (lineRenderer) lineRenderer->points.clear();
}

void LineDrawer::update() {
  if (!ScrollMenu::InGame()) return;
  if (DialogController::instance && DialogController::instance->windowShow) return;
  if (letterPositions.empty()) return;

  // Every pointer sample of the frame, in order: a fast finger may move onto the last key and
  // lift within one frame, or a whole queued drag may arrive at once.
  eng::InputSystem& in = scene()->input();
  std::vector<eng::PointerSampleState> samples = in.pointerSamplesThisFrame();
  // A finger held still may give no sample, so one is made from its current position and the drag
  // is still followed this frame.
  if (samples.empty() && in.pointerDown()) samples.push_back({in.pointerPosition(), true});
  for (const eng::PointerSampleState& smp : samples) {
    if (smp.pressed) {
      // The last word's picks may still be waiting for CallSetActiveWithDelay, so a press drops
      // them itself.
      if (TextPreview::instance) TextPreview::instance->ClearText();
      currentIndexes.clear();
      emptyLine();
    }
    if (!smp.down && !smp.released) continue;  // moving without a press
    if (smp.down) {
      isDragging = true;
      if (TextPreview::instance) TextPreview::instance->SetActive(true);
    }
    pick(smp.position);
    if (smp.down) {
      BuildPoints();
      continue;
    }
    // The lift position was picked just above, so a key reached by the last sample counts. The
    // picks stay in place through CheckAnswer and are forgotten half a second later.
    isDragging = false;
    GameManager* gm = GameManager::instance;
    if (gm && !gm->Win && !currentIndexes.empty()) {
      gm->CheckAnswer();
      startRoutine(gm->CheckWin());
      startRoutine(CallSetActiveWithDelay(false, 0.5f));
    }
  }

  if (points.size() > 1 && isDragging) {
    positions = GetSmoothPoints(points, 8);
    if (lineRenderer) lineRenderer->setPositions(positions);
  }
}

void LineDrawer::pick(eng::Vec2 canvasPoint) {
  mousePoint = eng::InputSystem::screenToWorld(canvasPoint, eng::kInterfaceDepth);
  // PickAt measures in three dimensions, so a key at another depth would count as farther away and
  // could fall outside RADIUS.
  mousePoint.z = 90;
  if (PickAt(mousePoint, letterPositions, RADIUS, currentIndexes) && TextPreview::instance)
    TextPreview::instance->SetIndexes(currentIndexes);
}

bool LineDrawer::PickAt(eng::Vec3 finger, const std::vector<eng::Vec3>& letters, float radius,
                        std::vector<int>& picks) {
  int k = GetNearestPosition(finger, letters);
  if (k < 0 || eng::Vec3::distance(letters[k], finger) >= radius) return false;
  const int count = int(picks.size());
  // Must come before the duplicate test, which would reject this key. With picks 0, 1, 2 a finger
  // back on 1 leaves 0, 1, while a finger on 0 changes nothing.
  if (count >= 2 && picks[count - 2] == k) {
    // Back onto the key before the last: the last pick is undone.
    picks.pop_back();
    return true;
  }
  if (std::find(picks.begin(), picks.end(), k) != picks.end()) return false;
  picks.push_back(k);
  return true;
}

void LineDrawer::BuildPoints() { points = LinePoints(currentIndexes, letterPositions, mousePoint, RADIUS); }

std::vector<eng::Vec3> LineDrawer::LinePoints(const std::vector<int>& picks, const std::vector<eng::Vec3>& letters,
                                              eng::Vec3 finger, float radius) {
  std::vector<eng::Vec3> out;
  for (int index : picks)
    if (index >= 0 && index < int(letters.size())) out.push_back(letters[index]);
  // A single pick gets the finger as its second point at once, as a line needs two. With more
  // picks the finger is left out while it is within radius of the last key, which avoids a short
  // stub there. No picks give no points.
  if (picks.size() == 1 || (!out.empty() && eng::Vec3::distance(finger, out.back()) >= radius))
    out.push_back(finger);
  return out;
}

eng::Routine LineDrawer::CallSetActiveWithDelay(bool isActive, float delay) {
  co_await eng::Seconds(delay);
  // A drag begun during the delay owns the picks and the line now, so they must not be cleared.
  if (isDragging) co_return;
  currentIndexes.clear();
  emptyLine();
  if (TextPreview::instance) TextPreview::instance->SetActive(isActive);
}

void LineDrawer::SetSingleColor(eng::LineRenderer* lineRendererToChange, eng::Color newColor) {
  if (!lineRendererToChange) return;
  lineRendererToChange->startColor = newColor;
  lineRendererToChange->endColor = newColor;
}

std::vector<eng::Vec3> LineDrawer::GetSmoothPoints(const std::vector<eng::Vec3>& points, int smooth) {
  const int m = int(points.size());
  if (m == 0) return {};
  if (m == 1) return {points[0]};

  // c[1..m] are the points; the ends are mirrored so the curve starts and ends on them.
  std::vector<eng::Vec3> c(m + 2);
  for (int i = 0; i < m; ++i) c[i + 1] = points[i];
  c[0] = c[1] + (c[1] - c[2]);
  c[m + 1] = c[m] + (c[m] - c[m - 1]);
  // On a closed path c[m] repeats c[1], so the neighbours across the seam are c[m - 1] and c[2].
  if (distanceSq(c[1], c[m]) < 1e-10f) {
    c[0] = c[m - 1];
    c[m + 1] = c[2];
  }

  // Three points with smooth 8 give 40 samples over 2 sections. Sample 10 has t = 0.25 and falls
  // halfway along the first section; sample 20 has t = 0.5 and lands on the middle point.
  const int total = (m + 2) * smooth;
  const int sections = (m + 2) - 3;
  std::vector<eng::Vec3> out;
  out.reserve(std::max(total, 0));
  for (int i = 1; i <= total; ++i) {
    float t = float(i) / float(total);
    // At t = 1 the floor equals sections, and c[s + 3] would be past the end. The clamp keeps the
    // last section with u = 1, which is the last point itself.
    int s = std::min(int(std::floor(t * float(sections))), sections - 1);
    float u = t * float(sections) - float(s);
    const eng::Vec3& a = c[s];
    const eng::Vec3& b = c[s + 1];
    const eng::Vec3& cc = c[s + 2];
    const eng::Vec3& d = c[s + 3];
    float u2 = u * u, u3 = u2 * u;
    auto coord = [&](float pa, float pb, float pc, float pd) {
      return 0.5f * (2 * pb + (pc - pa) * u + (2 * pa - 5 * pb + 4 * pc - pd) * u2 +
                     (-pa + 3 * pb - 3 * pc + pd) * u3);
    };
    out.push_back({coord(a.x, b.x, cc.x, d.x), coord(a.y, b.y, cc.y, d.y), coord(a.z, b.z, cc.z, d.z)});
  }
  return out;
}
