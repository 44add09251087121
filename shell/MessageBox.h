#pragma once
// The one message dialog: header, message, one centre button, and optionally up to five reward
// rows with a total row whose coins fly into the wallet before the button shows. A click on the
// button closes the box and runs the listeners that callers added, once.
//
// A message: set Header, Message, SetSpriteButton(centerBtn, ...), the caption, scoreCount and
// showSumCoinScore (and the rows' count and score), optionally
// centerBtn->onClick.addListener(...), then Utility::Invoke(caller, ShowMessage, 0.5) or, with
// rows, SetOnCompleteCoinScore().
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class MessageBox : public eng::Component {
 public:
  static MessageBox* Instance;
  enum class ColorButton { Green = 0, Red = 1, Orange = 2 };

  float topTxtHeader = 200;
  float topButtons = 40;
  int scoreCount = 0;  // rows shown: 0 to 5, more counts as 5
  std::vector<eng::GameObject*> coinScore;  // the reward rows, each with a CoinScoreAnim
  eng::GameObject* sumCoinScore = nullptr;  // the total row
  bool showSumCoinScore = false;
  eng::GameObject* topBar = nullptr;
  eng::GameObject* levelBar = nullptr;
  eng::GameObject* middelBar = nullptr;
  eng::GameObject* coinBar = nullptr;
  eng::GameObject* rectTransformBackMessageBox = nullptr;  // the frame
  eng::GameObject* rectTransformCenterBtn = nullptr;
  eng::GameObject* rectTransformTxtMessage = nullptr;
  eng::Text* txtHeader = nullptr;
  eng::Text* txtMessage = nullptr;
  eng::Text* txtMessageForSetSize = nullptr;
  eng::Button* centerBtn = nullptr;
  eng::Text* txtCenterBtn = nullptr;
  std::string greenSprite = "sprites/button_green";
  std::string redSprite = "sprites/button_red";
  std::string orangeSprite = "sprites/button_orange";

  void onRegister() override { Instance = this; }
  // Every time the box's component is switched on its buttons get the two standing listeners.
  void onShown() override { AddStandingListeners(); }

  std::string Header() const;
  void Header(const std::string& s);
  std::string Message() const;
  void Message(const std::string& s);
  void CenterButtonText(const std::string& s);
  std::string CenterButtonText() const;

  // Any value other than a ColorButton leaves the button's sprite as it is.
  void SetSpriteButton(eng::Button* btn, int colorButton);
  void SetSpriteButton(eng::Button* b, ColorButton c) { SetSpriteButton(b, int(c)); }
  void ShowMessage();
  void SetOnCompleteCoinScore();
  // The same for a reward the caller has stored already (CoinManager::Credit, in the
  // transaction that records what earned it): the rows' flight only shows it.
  void SetOnCompleteCoinScore(bool credited);

  // The common plain message: header, text, one button of a colour and caption, no reward
  // rows, shown `delay` later (0.5 s unless given) through a routine of owner (dropped if owner
  // stops showing).
  static void ShowNotice(eng::Component* owner, const std::string& header, const std::string& message,
                         ColorButton color, const std::string& caption, float delay = 0.5f);
  void ResumeGame();
  void SetTopBrAndElementView(bool top, bool level, bool middel, bool coin);
  void RemoveAllListeners();

 private:
  struct Reward;
  void AddStandingListeners();
  int rowsShown() const;
  void fly(const std::shared_ptr<Reward>& reward, eng::GameObject* icon);
  void showCenterButton();
  void creditPendingAtOnce();

  std::string header_, message_, caption_;
  std::shared_ptr<Reward> pending_;  // the reward of the last prepared chain
  int shows_ = 0;                     // ShowMessage calls, so a late row start can tell it is stale
};
