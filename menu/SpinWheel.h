#pragma once
// The prize wheel: one free spin a server day, then, when a video of the wheel's advert zone
// is ready, one more spin for watching it. The prize is drawn before the wheel turns and is
// stored at once, with the spin marked used; the turn and the coins' flight only show it.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Tween.h"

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
  void update() override;

  // Whether the spin button may take a press now: the day's free spin or a granted advert
  // spin is waiting, and no spin runs.
  bool SpinAvailable() const;
  // A spin is owed: the day's free spin not yet taken, or an advert spin earned and not spun.
  static bool SpinOwed();
  // The day's free spin: a server day has been seen and its spin not taken. Before any server
  // day there is none, or the first day's reset would give a second one.
  static bool FreeSpinOwed();
  // Advert spins earned and not spun, as stored (a count out of range reads as none or the most).
  static int AdvertSpinsOwed();
  static constexpr int kMaxAdvertSpins = 366;  // one offer a day: a year of them
  // The wheel zone's video was watched: the spin it earns is stored at once.
  static void EarnAdvertSpin();

  void StartCharkhesh();
  // Turns to maxAngle over `time` seconds; the prize of itemNumber is stored before it starts.
  void SpinTheWheel(float time, float maxAngle);
  void ShowGardone();
  void ExitGardone();
  // The wheel zone's video was watched (the spin stored already): the offer goes and the
  // spin button takes a press again.
  void AdvertSpinGranted();
  bool AdvertSpinWaiting() const { return AdvertSpinsOwed() > 0; }

 private:
  void endSpin();
  void followUp();
  void close();

  float timer_ = 0, time_ = 0, startAngle_ = 0, maxAngle_ = 0;
  std::function<float(float)> curve_;
  float followUpIn_ = -1;  // seconds to the follow-up; negative: none due
  int paid_ = 0;           // the prize of the running spin, stored already
};

// The wheel panel's slide-in: the content comes in from the left each time the panel shows,
// with the top bar's coin counter above it; the spin button waits for the slide to end.
class PanelGardoneAnim : public eng::Component {
 public:
  eng::GameObject* target = nullptr;  // the sliding content
  eng::SequenceRef _targetSequence;
  float duration = 0.6f;
  float delay = 2;
  float _sceneWidth = 0, _sceneHeight = 0;

  void onShown() override;
  void onHidden() override;
  void Animate();
};

// The tick of the wheel's pegs passing the pointer. The pegs sit on `wheel` every `pegAngle`
// degrees from `firstPeg`; a turn that carries one past the pointer is a collision.
class CollisionTrue : public eng::Component {
 public:
  eng::GameObject* wheel = nullptr;
  float pegAngle = 45, firstPeg = 22.5f;

  void onShown() override;
  void update() override;
  // A peg met the pointer.
  void OnCollisionEnter2D();

 private:
  long long pegIndex() const;
  long long lastPeg_ = 0;
};

// The chapter map's wheel button: shown while a spin is owed, it opens the wheel.
class BtnGardone : public eng::Component {
 public:
  eng::GameObject* button = nullptr;
  void update() override;
  void Open();
};

void buildPrizeWheel(eng::GameObject* canvas);
