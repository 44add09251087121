#pragma once
// The prize wheel: one free spin a server day, then, when a video of the wheel's advert zone
// is ready, one more spin for watching it. The prize is drawn before the wheel turns and is
// stored at once, with the spin marked used; the turn and the coins' flight only show it.
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace eng {
class Button;
}

class SpinWheel : public eng::Component {
 public:
  inline static SpinWheel* instance = nullptr;  // set when the panel first shows

  std::vector<int> prize;                                   // coins of each segment, in order
  std::vector<std::function<float(float)>> animationCurves;  // elapsed fraction -> turned fraction
  eng::GameObject* CollectedCoinPos = nullptr;
  eng::GameObject* Gardone = nullptr;       // the panel
  eng::GameObject* TablighShow = nullptr;   // the advert spin's offer; child "Back" is its frame
  eng::GameObject* Spin = nullptr;          // what turns
  eng::Button* BtnShowGardone = nullptr;
  bool spinning = false;
  int anglePerItem = 45;
  int randomTime = 1;
  int itemNumber = 0;
  bool ShowPanelTabligh = false;

  // Degrees per segment (whole degrees); 0 segments count as one.
  static int AnglePerItem(int segments);
  // Where a start angle lies in [0, 360).
  static float Normalised(float degrees);

  void onDestroyed() override {
    if (instance == this) instance = nullptr;
  }
  void onFirstFrame() override;
  void onShown() override;
  void onHidden() override;
  void update() override;

  void StartCharkhesh();
  // Turns to maxAngle over `time` seconds; the prize of itemNumber is stored before it starts.
  void SpinTheWheel(float time, float maxAngle);
  void ShowGardone();
  void ExitGardone();
  // The wheel zone's video was watched: one more spin.
  void AdvertSpinGranted();
  bool AdvertSpinWaiting() const { return advertSpin_; }

 private:
  void endSpin();
  void followUp();
  void close();

  float timer_ = 0, time_ = 0, startAngle_ = 0, maxAngle_ = 0;
  std::function<float(float)> curve_;
  float followUpIn_ = -1;  // seconds to the follow-up; negative: none due
  bool advertSpin_ = false;
  int paid_ = 0;           // the prize of the running spin, stored already
};

void buildPrizeWheel(eng::GameObject* canvas);
