#pragma once
// The missions: four long-running goals with numbered stages. Each reached stage is claimed
// once for 20 coins, after which the next goal of that mission applies.
//
//   missions::Evaluate(kind, stage, total)   // what a row shows, without a scene
//   Mamoriyatha                              // the panel on the game screen
//   buildMissions(gameScreen)                // the button, its highlight and the panel
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PathMath.h"
#include "engine/Tween.h"
#include "shell/Keys.h"

namespace eng {
class Button;
class Image;
class Slider;
class Text;
}  // namespace eng

namespace missions {

enum Kind { Kalamat = 0, Marahel = 1, Coins = 2, Invite = 3 };
inline constexpr int kCount = 4;
inline constexpr int kReward = 20;

const std::vector<int>& Goals(Kind k);
keys::Key<int> StageKey(Kind k);
const char* GoalPhrase(Kind k);

inline constexpr int kLevels = 910;

// The mission's stage as stored (1 written when absent), brought into 1 .. one past the last
// goal; a value out of that range is stored corrected.
int Stage(Kind k);
// The running total the mission is measured by, as stored and brought into what it can be;
// -1 when it is not stored yet (levels and coins are read only when present).
int Total(Kind k);

struct Row {
  bool complete = false;   // the stage lies past the last goal
  bool claimable = false;  // the current goal is reached
  int goal = 0;            // the current goal (the last one once complete)
  int shown = 0;           // the slider's value
  std::string goalText, progressText, stageText;
};
Row Evaluate(Kind k, int stage, int total);

}  // namespace missions

class CoinManager;
class PanelShowAndHideAnimation;

class Mamoriyatha : public eng::Component {
 public:
  struct Mission {
    eng::Button* btn = nullptr;
    eng::Text* txtMission = nullptr;
    eng::Text* txtLevel = nullptr;
    eng::Slider* slid = nullptr;
    eng::Text* txtSlid = nullptr;
    eng::Image* img = nullptr;
    bool claimable = false;
    bool flying = false;  // a claim's coins are on their way: its button stays off
    int stage = 1;
    int total = 0;
    eng::TweenRef pulse;
  };

  CoinManager* coinManager = nullptr;
  PanelShowAndHideAnimation* panelShowAndHideAnimation = nullptr;
  eng::GameObject* MamoriyatPanel = nullptr;
  eng::GameObject* allButtonsParent = nullptr;
  eng::GameObject* ParticleBtnMamoriyat = nullptr;
  eng::GameObject* BtnMamoriyat = nullptr;
  int incraceValue = 0;
  bool ShowMamoriyat = false;
  std::array<Mission, missions::kCount> rows;
  eng::Color NormalColor = eng::Color::white();
  eng::Color FullColor = eng::Color::rgb8(0x00, 0xFF, 0xAB);
  float WidthCanvase = 1080, HeigthCanvase = 1920;

  void onFirstFrame() override;
  void update() override;

  // At the set-up of every normal level and on the first frame.
  void ForCheckOnOffAnimationFullBtnMamoriyat();
  void ShowMamoriyatPanel();
  void CloseMamoriyatPanel();
  void BackToGame();
  void Reward(missions::Kind k);
  void Check(missions::Kind k);
  void CheckAll();
  void animateMamoriyatFull(int index);
  bool AnyClaimable() const;

 private:
  void ReadStages();
  void Pulse(missions::Kind k);
  void Close(bool sound);
};

// A glow that runs laps around the missions button; MamoriyatBtn, on the button, starts and
// stops it as the button shows and hides.
class MamoriyatBtnAnim : public eng::Component {
 public:
  inline static MamoriyatBtnAnim* Instance = nullptr;

  eng::GameObject* target = nullptr;
  std::vector<eng::GameObject*> patchsTransform;
  std::vector<eng::Vec3> effectPatchs;
  float duration = 2;
  eng::PathType pathSystem = eng::PathType::CatmullRom;
  eng::TweenRef _targetSequence;

  MamoriyatBtnAnim() { Instance = this; }
  ~MamoriyatBtnAnim() override {
    if (Instance == this) Instance = nullptr;
  }
  void onFirstFrame() override;
  void Animate();
  // The lap stopped and the glow back at the first point.
  void Stop();
};

class MamoriyatBtn : public eng::Component {
 public:
  void onShown() override;
  void onHidden() override;
};

void buildMissions(eng::GameObject* gameScreen);
