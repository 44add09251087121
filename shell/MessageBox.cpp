/*
 * Fills, lays out and opens the one dialog, and ties its centre button to the payment of a reward.
 * ShowMessage opens the box from whatever the setters and the row fields hold at that moment. With
 * rows, SetOnCompleteCoinScore comes first: it links the rows through their onComplete callbacks,
 * the end of the chain calls fly, and the callback given to the wallet brings up the button.
 * pending_ holds the latest reward, whose paid flag keeps the flight and an early credit from both
 * paying it.
 */
#include "shell/MessageBox.h"

#include <algorithm>

#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "shell/CoinManager.h"
#include "shell/CoinScoreAnim.h"
#include "shell/DialogController.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Ui.h"
#include "shell/Utility.h"

MessageBox* MessageBox::Instance = nullptr;

using eng::GameObject;

// The reward of one prepared chain: paid once, by its flight or at once when a newer message
// takes the box before the flight starts.
struct MessageBox::Reward {
  int amount = 0;
  GameObject* target = nullptr;
  // Set before the wallet is called, so whichever path comes second finds it and pays nothing.
  bool paid = false;
  bool credited = false;  // stored by the caller; the counters hold it back until it lands
};

namespace {
constexpr float kMessageMargin = 24;

CoinScoreAnim* animOf(GameObject* row) { return row ? row->get<CoinScoreAnim>() : nullptr; }

std::function<void()> switchOn(GameObject* o) {
  // The row may be destroyed before the callback runs, so a Ref is captured; for a null row the
  // callback does nothing.
  eng::Ref<GameObject> r = o ? o->ref() : eng::Ref<GameObject>();
  return [r] {
    if (r) r->setActive(true);
  };
}
}  // namespace

// The widget's text wins over the stored copy, which serves only while no widget is set.
std::string MessageBox::Header() const { return txtHeader ? txtHeader->text : header_; }
void MessageBox::Header(const std::string& s) {
  header_ = s;
  if (txtHeader) txtHeader->text = s;
}

std::string MessageBox::Message() const { return txtMessage ? txtMessage->text : message_; }
void MessageBox::Message(const std::string& s) {
  message_ = s;
  if (txtMessage) txtMessage->text = s;
  if (txtMessageForSetSize) {
    txtMessageForSetSize->text = s;
    // The measuring copy's rectangle follows its text, with a margin so that rows never
    // touch the last line; the layout reads its height.
    if (rectTransformTxtMessage) {
      eng::Vec2 sz = rectTransformTxtMessage->sizeDelta();
      // Only the height changes: a preferred height of 120 gives 144, and the width that decides
      // the line breaks is kept.
      rectTransformTxtMessage->setSizeDelta({sz.x, txtMessageForSetSize->preferredHeight() + kMessageMargin});
    }
  }
}

std::string MessageBox::CenterButtonText() const { return txtCenterBtn ? txtCenterBtn->text : caption_; }
void MessageBox::CenterButtonText(const std::string& s) {
  caption_ = s;
  if (txtCenterBtn) txtCenterBtn->text = s;
}

void MessageBox::SetSpriteButton(eng::Button* btn, int colorButton) {
  if (!btn) return;
  eng::Image* img = btn->gameObject()->get<eng::Image>();
  if (!img) return;
  switch (colorButton) {
    case int(ColorButton::Green): ui::setSprite(img, greenSprite); break;
    case int(ColorButton::Red): ui::setSprite(img, redSprite); break;
    case int(ColorButton::Orange): ui::setSprite(img, orangeSprite); break;
    default: break;
  }
}

int MessageBox::rowsShown() const {
  // With five rows, a scoreCount of 7 gives 5 and -1 gives 0. A shorter coinScore lowers the
  // limit, so every index below the result exists.
  return std::clamp(scoreCount, 0, std::min(5, int(coinScore.size())));
}

void MessageBox::ShowMessage() {
  ++shows_;
  if (DialogController* dc = DialogController::instance) {
    dc->windowShow = true;
    dc->HideLoading();
  }
  GameObject* frame = rectTransformBackMessageBox;
  if (frame) frame->setLocalScale({0, 0, 0});

  // Layout, from the message height as laid out now.
  float Hm = rectTransformTxtMessage ? rectTransformTxtMessage->height() : 0;
  float Hb = rectTransformCenterBtn ? rectTransformCenterBtn->height() : 0;
  int k = rowsShown();
  bool withSum = showSumCoinScore && sumCoinScore;
  float S = showSumCoinScore ? 70.f : 0.f;
  if (frame) {
    // Message 144, header 200 and button 110 give 144 + 200 + 110 + 80 = 534 without rows. Two
    // rows and the total add 150 + 70, making 754; the button's offset is then -(200 + 144 + 40 +
    // 150) - 70 = -604, which leaves 40 below it when it hangs from its top edge.
    frame->setSizeDelta({frame->sizeDelta().x, Hm + topTxtHeader + Hb + 2 * topButtons + 75.f * k + S});
    frame->setAnchoredPosition({0, 0});
  }
  if (rectTransformCenterBtn)
    rectTransformCenterBtn->setAnchoredPosition(
        {rectTransformCenterBtn->anchoredPosition().x, -(topTxtHeader + Hm + topButtons + 75.f * k) - S});
  // The button stays off while a reward chain runs, so the box cannot be closed with it before the
  // coins are paid.
  if (centerBtn) centerBtn->gameObject()->setActive(false);

  for (GameObject* row : coinScore)
    if (row) row->setActive(false);
  if (sumCoinScore) sumCoinScore->setActive(false);
  for (int i = 0; i < k; ++i)
    if (coinScore[std::size_t(i)]) coinScore[std::size_t(i)]->setAnchoredPosition({0, -(Hm + topTxtHeader + 75.f * i)});
  // With the same numbers the total starts at -(144 + 200 + 150 + 15) = -509, 15 below the last
  // row's slot.
  if (withSum) sumCoinScore->setAnchoredPosition({0, -(Hm + topTxtHeader + 75.f * k + 15)});

  if (k == 0) {
    // A message without rows takes the box from a reward that never reached its flight.
    creditPendingAtOnce();
    showCenterButton();
  } else {
    // The counter is copied here because shows_ may have moved on when the delayed call runs. A
    // start left over from an older message would otherwise switch on a row of the newer one.
    int show = shows_;
    eng::Ref<MessageBox> self = refAs(this);
    Utility::Invoke(
        this,
        [self, show] {
          if (self && self->shows_ == show && !self->coinScore.empty() && self->coinScore[0])
            self->coinScore[0]->setActive(true);
        },
        0.2f);
  }

  if (DialogController* dc = DialogController::instance) dc->AddWindowToList(frame, false);
  if (PanelShowAndHideAnimation* p = PanelShowAndHideAnimation::instance) {
    p->ShowPanel(frame);
  } else if (frame) {
    // The frame is visible only if its parent is active too; the scale set to zero above must also
    // be undone here, as no animation does it.
    if (frame->parent()) frame->parent()->setActive(true);
    frame->setActive(true);
    frame->setLocalScale({1, 1, 1});
  }
  // A reward's counter stays over the box's backdrop.
  if (topBar && topBar->showing()) topBar->raise();
}

void MessageBox::SetOnCompleteCoinScore() { SetOnCompleteCoinScore(false); }

// Prepares the reward chain and opens the box half a second later. The row count, the total flag
// and the scores are read during this call, so they must be set before it.
void MessageBox::SetOnCompleteCoinScore(bool credited) {
  // A reward still waiting for its flight is paid now: this message takes its rows.
  creditPendingAtOnce();

  CoinManager* wallet = CoinManager::instance;
  auto reward = std::make_shared<Reward>();
  if (ScrollMenu::InGame()) {
    reward->target = wallet ? wallet->TargetGameSceneCoin : nullptr;
  } else {
    reward->target = wallet ? wallet->TargetMenuSceneCoin : nullptr;
    // On the menu the coin counter sits in the top bar, so the bar is switched on to give the
    // flight a visible goal.
    SetTopBrAndElementView(true, false, false, true);
  }

  // Callbacks of the previous chain would otherwise switch on rows or start a flight for a message
  // that is gone.
  for (GameObject* row : coinScore)
    if (CoinScoreAnim* a = animOf(row)) a->onComplete = nullptr;
  if (CoinScoreAnim* a = animOf(sumCoinScore)) a->onComplete = nullptr;

  int k = rowsShown();
  CoinScoreAnim* sum = animOf(sumCoinScore);
  eng::Ref<MessageBox> self = refAs(this);
  if (k >= 1 && showSumCoinScore && sum) {
    // With three rows and a total, row 0 switches on row 1, row 1 row 2, and row 2 the total,
    // whose end starts the flight of the total's score.
    for (int i = 0; i + 1 < k; ++i)
      if (CoinScoreAnim* a = animOf(coinScore[std::size_t(i)])) a->onComplete = switchOn(coinScore[std::size_t(i) + 1]);
    if (CoinScoreAnim* last = animOf(coinScore[std::size_t(k) - 1])) last->onComplete = switchOn(sumCoinScore);
    reward->amount = sum->score;
    sum->onComplete = [self, reward, icon = sum->icon] {
      if (self) self->fly(reward, icon);
    };
  } else if (k >= 1 && animOf(coinScore[0])) {
    // Without a total, the first row's score is the reward and the end of that row starts the
    // flight.
    CoinScoreAnim* first = animOf(coinScore[0]);
    reward->amount = first->score;
    first->onComplete = [self, reward, icon = first->icon] {
      if (self) self->fly(reward, icon);
    };
  } else {
    reward->paid = true;  // no row is shown, nothing flies
  }
  reward->credited = credited;
  // Only an amount that is still to fly is held back; with nothing to fly, no landing would
  // release it.
  if (credited && !reward->paid && wallet && reward->amount > 0) wallet->HoldForFlight(reward->amount);
  pending_ = reward;

  Utility::Invoke(
      this,
      [self] {
        if (self) self->ShowMessage();
      },
      0.5f);
}

void MessageBox::fly(const std::shared_ptr<Reward>& reward, GameObject* icon) {
  CoinManager* wallet = CoinManager::instance;
  // Nothing is left to fly, or there is no wallet to fly to. The box still needs its button,
  // unless a newer reward has replaced this one.
  if (reward->paid || !wallet) {
    if (reward == pending_) showCenterButton();
    return;
  }
  reward->paid = true;
  eng::Ref<MessageBox> self = refAs(this);
  eng::Vec3 from = icon ? icon->position() : eng::Vec3{};
  wallet->AddCoins(
      from, 6, reward->amount, reward->target,
      [self, reward] {
        // A newer message in the box shows its own button when its own chain ends.
        if (self && reward == self->pending_) self->showCenterButton();
      },
      reward->credited);
}

void MessageBox::creditPendingAtOnce() {
  if (!pending_ || pending_->paid) return;
  pending_->paid = true;
  CoinManager* wallet = CoinManager::instance;
  if (!wallet) return;
  // A stored reward must not be credited a second time, so the counters merely stop holding it
  // back; the other kind enters the balance here.
  if (pending_->credited)
    wallet->ShowAllCredited();  // stored already; its flight will not come
  else
    wallet->Credit(pending_->amount);
}

void MessageBox::showCenterButton() {
  if (centerBtn) centerBtn->gameObject()->setActive(true);
}

void MessageBox::ResumeGame() {
  if (topBar) topBar->setActive(false);
  GameObject* frame = rectTransformBackMessageBox;
  if (DialogController* dc = DialogController::instance) dc->RemoveLastWindowFromList(frame);
  if (PanelShowAndHideAnimation* p = PanelShowAndHideAnimation::instance) {
    p->ClosePanel(frame);
  } else if (frame) {
    frame->setActive(false);
    if (frame->parent()) frame->parent()->setActive(false);
  }
}

void MessageBox::SetTopBrAndElementView(bool top, bool level, bool middel, bool coin) {
  if (!topBar) return;
  topBar->setActive(top);
  if (top) topBar->raise();  // over the panel that shows it
  // The parts are set even when the bar goes off, so their state is already right when it next
  // appears.
  if (coinBar) coinBar->setActive(coin);
  if (middelBar) middelBar->setActive(middel);
  if (levelBar) levelBar->setActive(level);
}

void MessageBox::AddStandingListeners() {
  if (!centerBtn) return;
  eng::Ref<MessageBox> self = refAs(this);
  centerBtn->onClick.addListener([self] {
    if (self) self->ResumeGame();
  });
  centerBtn->onClick.addListener([self] {
    if (self) self->RemoveAllListeners();
  });
}

void MessageBox::RemoveAllListeners() {
  if (!centerBtn) return;
  // This drops the standing listeners along with the callers' ones, so they are added back at
  // once; without them the button would no longer close the box.
  centerBtn->onClick.removeAllListeners();
  AddStandingListeners();
}

// The contents are written at once but the box opens only after the delay. Two notices prepared
// within that time therefore both show the later one's text.
void MessageBox::ShowNotice(eng::Component* owner, const std::string& header, const std::string& message,
                            ColorButton color, const std::string& caption, float delay) {
  MessageBox* box = Instance;
  if (!box) return;
  box->Header(header);
  box->Message(message);
  box->SetSpriteButton(box->centerBtn, color);
  box->CenterButtonText(caption);
  // No rows means that ShowMessage brings up the button at once and credits a reward that is still
  // waiting.
  box->scoreCount = 0;
  box->showSumCoinScore = false;
  Utility::Invoke(owner, [] {
    if (Instance) Instance->ShowMessage();
  }, delay);
}
