#pragma once
// The win panel after a won level. The win is stored the moment it happens: progress and
// every reward (the level's new extra words, the level reward, the chapter's gift) in one
// transaction. The panel then shows them as a chain of animations, each payment a flight of
// six coins into the game screen's counter, and shows the closing buttons.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PathMath.h"
#include "engine/Tween.h"

namespace eng {
class Button;
class Slider;
class Text;
}  // namespace eng
class GameManager;
class CoinManager;

class WinMenuManager : public eng::Component {
 public:
  GameManager* gameManager = nullptr;  // found on the first frame
  CoinManager* coinManager = nullptr;  // found on the first frame

  eng::Template Confetti;             // a burst at the congratulation text
  eng::Template GiftBoxConfetti;      // a burst at the gift box's coin
  float GiftBoxConfettiScale = 0.5f;  // the gift-box burst's own scale, set at every reset
  eng::SequenceRef GiftBoxSequence;   // the gift box's idle animation
  eng::Template Explosion;            // daily: the burst at the star bar's handle
  eng::PathType pathSystem = eng::PathType::CubicBezier;
  std::array<eng::Vec3, 5> GiftboxPathVal{};      // the box's jump, world points
  std::array<eng::Vec3, 5> GiftboxDoorPathVal{};  // the door's flight, also flown by the coin
  eng::GameObject* winPanel = nullptr;            // the panel; its parent is the window
  eng::Slider* SliderWinPanel = nullptr;          // the chapter's bar; children "Tedad", "GiftBox"
  eng::GameObject* txtTabrik = nullptr;           // the congratulation
  eng::GameObject* GiftBox = nullptr;  // children "Door" and "Coin" (with "txtScoreFasl", "CoinFix")
  bool firstValuePositionsSet = false;
  eng::Vec3 firstPosGiftBox, firstPosGiftBoxDoor, firstPosGiftBoxCoin;
  eng::GameObject* PayaneMojaddad = nullptr;  // the replay label, shown instead of the level reward
  eng::GameObject* StarPanelShow = nullptr;   // daily
  eng::GameObject* StarGameRozane = nullptr;  // daily
  eng::GameObject* ScoreKalamat = nullptr;    // the extra-words row
  eng::GameObject* ScoreLevel = nullptr;      // the level-reward row
  eng::GameObject* ScoreKalamatCoin = nullptr;
  eng::GameObject* ScoreLevelCoin = nullptr;
  eng::Text* txtScoreKalamat = nullptr;
  eng::Text* txtScoreLevel = nullptr;
  // daily sub-level parts
  eng::Slider* SliderStarPanel = nullptr;
  eng::Text* txtAllStar = nullptr;
  std::array<eng::GameObject*, 4> txtGole{};  // txtGole1..txtGole4
  std::array<eng::GameObject*, 4> Medal{};    // Medal1..Medal4
  eng::GameObject* starSliderHandel = nullptr;
  int SumStar = 0;
  std::array<eng::GameObject*, 3> star{};  // star1..star3
  std::array<eng::GameObject*, 3> starForAnimateToSlider{};
  eng::GameObject* targetStarForAnimate = nullptr;
  eng::GameObject* targetStarForAnimateToSlider = nullptr;
  // the closing buttons: next level, back to the menu, continue, free coins
  eng::Button* btnNexeLevel = nullptr;
  eng::Button* btnGoToMain = nullptr;
  eng::Button* btnResumGameRozane = nullptr;
  eng::Button* btn50SekeyeRayegan = nullptr;
  eng::GameObject* MedalRewardPanel = nullptr;  // daily

  void onFirstFrame() override;

  // Stores the win of the level on screen with all it pays, at once. Called when the last
  // row fills; ShowWinPanel calls it too when nothing has stored this win yet.
  void StoreWin();
  void ShowWinPanel();
  // --- the daily sub-level win (puzzle/WinMenuDaily.cpp)
  // Stores what winning sub-level k pays, at the win: its coins, the medal that the day's new
  // star (if starEarned) completes, and the next sub-level. SumStar is the month's total
  // before the win.
  void StoreWinDaily(int k, bool starEarned);
  // The month's star bar runs to the month's possible stars.
  void FitStarBar();
  void ShowWinPanelDaily();
  void SetStarVisableAndTargetStarForAnimate();
  void SetGoalText(int sumStar);
  void AnimateTargetStarForAnimate();
  void ShowEffectStarResaveInAnimateTargetStarForAnimate();
  void IncraseSliderGameRozaneWinpanelValue();
  void AnimateMedal(eng::GameObject* medal);
  void MedalAnimate(const std::string& Medal, int coinRewardCount);
  // Coins of a medal by its name ("Medal1".."Medal4"), 0 for any other.
  static int MedalCoins(const std::string& name);
  // The medal (0..3) that a month's total of exactly `stars` completes, or -1.
  static int MedalAt(int stars);
  void SetDefault();
  void ShowButtons(float delay, bool EndFasl, bool StartGameRozane);
  void AnimateScoreLevel(float delay);
  void Show50SekeyeRayeganButton(float delay);
  void IncraseSliderWinpanelValue();
  void AnimateGiftBoxIdel();
  void AnimateGiftBoxOpening();

  // Whether a won level may offer the free-coins advert (before the daily cap is asked).
  static bool OffersFreeCoins(int level, int every);
  // The gift of a finished chapter.
  static int FaslGift(int fasl) { return 5 * fasl + 15; }

 private:
  void findParts();
  void showPanel();
  void PayKalamat(int count, bool newest);
  void ShowReplay(float delay, bool endFasl, float buttonsDelay, bool endGamePm);
  void ScoreLevelShown();
  void SliderRaised();
  void GiftBoxJumped();
  void GiftDoorTurned();
  void GiftDoorGone();
  void GiftCoinLanded();
  void burst(const eng::Template& t, eng::Vec3 world, float scale);

  // What the stored daily win paid.
  bool dailyStored_ = false;
  bool dailyStar_ = false;
  int dailyCoins_ = 0;
  int dailyMedal_ = -1;

  // What the stored win paid, for the panel to show.
  bool winStored_ = false;
  bool newest_ = false;
  int paidKalamat_ = 0;
  int paidLevel_ = 0;
  int gift_ = 0;
};
