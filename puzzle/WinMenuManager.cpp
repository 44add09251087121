/*
 * Pays a won level and then plays the result as one chain of animations, in which each step starts
 * the next from its tween's onComplete or after a delay. StoreWin works out the amounts and leaves
 * them in newest_, paidKalamat_, paidLevel_ and gift_, and the later steps read these rather than
 * the live counters, which are cleared by then. ShowWinPanel resets the parts and starts the
 * chain: extra words, level reward, advert button, chapter bar, then the gift box or the buttons.
 * A missing door, coin or bar skips its own animation, but the chain still goes on to the closing
 * buttons.
 */
#include "puzzle/WinMenuManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/FaslMath.h"
#include "ads/AdsManager.h"
#include "menu/ScrollMenu.h"
#include "puzzle/GameManager.h"
#include "puzzle/Tashvigh.h"
#include "shell/CoinManager.h"
#include "shell/DialogController.h"
#include "shell/Keys.h"
#include "shell/Prefs.h"
#include "shell/Utility.h"

using eng::GameObject;
using eng::Vec3;

namespace {

constexpr float kPop = 0.4f;  // every part of the panel pops in over this long

void SetShown(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

void SetScale(GameObject* o, Vec3 s) {
  if (o) o->setLocalScale(s);
}

// Lets a null button, text or slider pass through to SetShown and SetScale, which ignore null
// objects.
GameObject* Of(eng::Component* c) { return c ? c->gameObject() : nullptr; }

// The first descendant of root with the name, in tree order.
GameObject* FindDeep(GameObject* root, const std::string& name) {
  // A null root gives null, so a lookup inside a row that was not found fails quietly too.
  if (!root) return nullptr;
  GameObject* found = nullptr;
  root->forEachDescendant([&](GameObject* o) {
    // The walk is not cut short at a match, so the test on found keeps a later object of the same
    // name from replacing the first.
    if (!found && o->name == name) found = o;
  });
  return found;
}

// Shows o and pops it from nothing to full size.
eng::ValueTweenRef<Vec3> Pop(GameObject* o, float delay) {
  if (o) {
    o->setActive(true);
    // The object is active but has zero size until the delay runs out, so it stays invisible while
    // it waits.
    o->setLocalScale({0, 0, 0});
  }
  return eng::tween::scale(o, {1, 1, 1}, kPop).delay(delay).ease(eng::Ease::OutBack);
}

// The reward coin of a row: shows, flips to its back and turns once about its vertical axis.
eng::ValueTweenRef<Vec3> FlipCoin(GameObject* coin) {
  SetShown(coin, true);
  eng::tween::scale(coin, {-1, 1, 1}, kPop).from({1, 1, 1}).ease(eng::Ease::OutBack);
  // Both tweens start together. The turn lasts 0.8 s and the flip 0.4 s, so the turn is returned:
  // its onComplete runs when both are over.
  return eng::tween::rotate(coin, {0, 360, 0}, 0.8f).from({0, 0, 0}).ease(eng::Ease::OutBack);
}

std::vector<Vec3> Points(const std::array<Vec3, 5>& a) { return {a.begin(), a.end()}; }

}  // namespace

// The test on every comes first because it guards the modulo by every. With every = 3, level 9
// passes the divisor tests, while level 15 fails because it divides by 5, and 39 because it
// divides by 13.
bool WinMenuManager::OffersFreeCoins(int level, int every) {
  return every > 0 && level % 5 != 0 && level % 13 != 0 && level % every == 0 && level != keys::kDailyLevel &&
         !FaslMath::IsLastLevel(level);
}

// ------------------------------------------------------------------ first frame and reset

void WinMenuManager::onFirstFrame() {
  if (eng::Scene* s = scene()) {
    gameManager = s->findComponent<GameManager>(true);
    coinManager = s->findComponent<CoinManager>(true);
  }
  findParts();
  // The level controller closes the panel through its window.
  if (gameManager && !gameManager->WinMenu && winPanel) gameManager->WinMenu = winPanel->parent();
  if (AdsManager::instance && !AdsManager::instance->Btn50SekeyeRayegan)
    AdsManager::instance->Btn50SekeyeRayegan = Of(btn50SekeyeRayegan);
}

// Fills only the fields that are still null, so parts assigned beforehand are kept. Order matters:
// the rows and the slider are looked up before the parts searched for inside them.
void WinMenuManager::findParts() {
  if (!winPanel) return;
  auto text = [](GameObject* o) { return o ? o->get<eng::Text>() : nullptr; };
  if (!txtTabrik) txtTabrik = FindDeep(winPanel, "txtTabrik");
  if (!PayaneMojaddad) PayaneMojaddad = FindDeep(winPanel, "PayaneMojaddad");
  if (!StarPanelShow) StarPanelShow = FindDeep(winPanel, "StarPanelShow");
  if (!StarGameRozane) StarGameRozane = FindDeep(winPanel, "StarGameRozane");
  if (!ScoreKalamat) ScoreKalamat = FindDeep(winPanel, "ScoreKalamat");
  if (!ScoreLevel) ScoreLevel = FindDeep(winPanel, "ScoreLevel");
  // Both rows name their coin "CoinImg", so each search starts at its own row. A search from
  // winPanel would give both fields the same coin.
  if (!ScoreKalamatCoin) ScoreKalamatCoin = FindDeep(ScoreKalamat, "CoinImg");
  if (!ScoreLevelCoin) ScoreLevelCoin = FindDeep(ScoreLevel, "CoinImg");
  if (!txtScoreKalamat) txtScoreKalamat = text(FindDeep(ScoreKalamat, "txtScoreKalamat"));
  if (!txtScoreLevel) txtScoreLevel = text(FindDeep(ScoreLevel, "txtScoreLevel"));
  if (!SliderWinPanel)
    if (GameObject* o = FindDeep(winPanel, "SliderWinPanel")) SliderWinPanel = o->get<eng::Slider>();
  if (!SliderStarPanel)
    if (GameObject* o = StarPanelShow ? StarPanelShow->find("SliderParent/Slider") : nullptr)
      SliderStarPanel = o->get<eng::Slider>();
  if (!GiftBox) GiftBox = FindDeep(Of(SliderWinPanel), "GiftBox");
}

// Puts each part back to its hidden starting state. It leaves winStored_ and the paid amounts
// alone, which lets ShowWinPanel call it after StoreWin.
void WinMenuManager::SetDefault() {
  for (GameObject* o : {winPanel, txtTabrik, PayaneMojaddad, StarPanelShow, StarGameRozane, ScoreKalamat, ScoreLevel,
                        ScoreKalamatCoin, ScoreLevelCoin, Of(SliderWinPanel), GiftBox})
    SetShown(o, false);
  for (GameObject* o : txtGole) SetShown(o, false);
  for (GameObject* o : Medal) SetShown(o, false);
  for (GameObject* o : star) {
    SetShown(o, false);
    for (int i = 0; o && i < 2 && i < o->childCount(); ++i) o->child(i)->setActive(false);
  }
  for (GameObject* o : starForAnimateToSlider) SetShown(o, false);
  for (eng::Button* b : {btnNexeLevel, btnGoToMain, btnResumGameRozane, btn50SekeyeRayegan}) SetShown(Of(b), false);
  GameObject* door = GiftBox ? GiftBox->find("Door") : nullptr;
  GameObject* coin = GiftBox ? GiftBox->find("Coin") : nullptr;
  SetShown(coin, false);

  // Rest positions exist only after AnimateGiftBoxIdel has run once. Before that there is nothing
  // to restore, and the box stays where the scene put it.
  if (firstValuePositionsSet && GiftBox) {
    GiftBoxSequence.kill();
    // Tweens are killed before the positions are written, or one still running would move the part
    // away again.
    for (GameObject* o : {GiftBox, door, coin}) eng::tween::killTweensOf(o);
    // The box goes first: door and coin are its children and would be carried along if it were
    // moved or scaled after them.
    GiftBox->setPosition(firstPosGiftBox);
    GiftBox->setLocalScale({1, 1, 1});
    if (door) {
      door->setPosition(firstPosGiftBoxDoor);
      door->setLocalEulerAngles({0, 0, 0});
      if (auto* g = door->get<eng::CanvasGroup>()) g->alpha = 1;
    }
    if (coin) {
      coin->setPosition(firstPosGiftBoxCoin);
      coin->setLocalScale({0, 0, 0});
    }
  }

  if (ScoreLevel) ScoreLevel->setPosition({0, -0.1f, 90});

  for (GameObject* o : {winPanel, txtTabrik, ScoreKalamat, ScoreLevel, Of(txtScoreKalamat), Of(txtScoreLevel),
                        PayaneMojaddad, Of(btnNexeLevel), Of(btnGoToMain), Of(btnResumGameRozane),
                        Of(btn50SekeyeRayegan)})
    SetScale(o, {0, 0, 0});
  GiftBoxConfettiScale = 0.5f;
  for (GameObject* o : star) SetScale(o, {1, 1, 1});
  for (GameObject* o : Medal) SetScale(o, {1.4f, 0, 1.4f});
  if (txtAllStar) txtAllStar->text = std::to_string(SumStar);
  if (SliderStarPanel) SliderStarPanel->setValue(float(SumStar));
}

void WinMenuManager::ShowButtons(float delay, bool EndFasl, bool StartGameRozane) {
  std::vector<GameObject*> shown;
  // Either flag leaves the continue button as the only way on; otherwise next level and menu pop
  // in together.
  if (EndFasl || StartGameRozane)
    shown = {Of(btnResumGameRozane)};
  else
    shown = {Of(btnNexeLevel), Of(btnGoToMain)};
  for (GameObject* b : shown) Pop(b, delay);
}

// ------------------------------------------------------------------ the level win

void WinMenuManager::StoreWin() {
  GameManager* gm = gameManager ? gameManager : GameManager::instance;
  if (!gm) return;
  // Kept in the field because the later animation steps read gameManager without falling back to
  // the instance.
  gameManager = gm;
  CoinManager* wallet = coinManager ? coinManager : CoinManager::instance;
  const int level = gm->LevelName;
  newest_ = level == gm->LastLevelName;
  // Only what the level can give: a damaged count is no claim on coins.
  paidKalamat_ = std::clamp(gm->numKalamateInLevel, 0, gm->MaxKalamatEzafe());
  // A replay pays no level reward. On the newest level the value is held to 0..10, so 12 pays 10
  // and -3 pays 0.
  paidLevel_ = newest_ ? std::clamp(gm->IncraceScoreInFasl, 0, 10) : 0;
  // The gift is the chapter whose list the level was started from (next-level presses keep
  // it), within the chapters there are.
  const int chapters = ScrollMenu::instance ? ScrollMenu::instance->Tedadfaslha : FaslMath::OfLevel(910);
  // std::clamp needs its upper bound to be no lower than its lower one, hence the max: with 0
  // chapters the range is 1..1.
  const int started = std::clamp(Prefs::get(keys::FaslNameStarted), 1, std::max(1, chapters));
  // Only the first win of a chapter's last level brings a gift. A chapter number of 3 gives 5 * 3
  // + 15 = 30 coins.
  gift_ = newest_ && GameManager::IsChapterEnd(level) ? FaslGift(started) : 0;

  // tx lives until the function returns, so the progress, the cleared words and the credit below
  // all happen while it is open.
  Prefs::Transaction tx;
  gm->EndLevel(level);
  // Cleared in memory and in the prefs, and only after paidKalamat_ was taken from it. A count
  // left standing would be paid again at the next win of this level.
  gm->numKalamateInLevel = 0;
  Prefs::set(keys::numKalamateInLevel, level, 0);
  gm->KalamatInLevel = "";
  Prefs::set(keys::KalamatInLevel, level, std::string());
  // With 4 for words, 6 for the level and a gift of 30, total is 40. The panel later hands the
  // same three amounts to AddCoins one by one, so a change to one side must be made on the other.
  const int total = Prefs::addSat(Prefs::addSat(paidKalamat_, paidLevel_), gift_);
  if (wallet && total != 0) {
    wallet->Credit(total);
    wallet->HoldForFlight(total);
  }
  winStored_ = true;
}

void WinMenuManager::ShowWinPanel() {
  GameManager* gm = gameManager ? gameManager : GameManager::instance;
  if (!gm) return;
  gameManager = gm;
  if (!winStored_) StoreWin();
  // Cleared at once so that the next win is stored afresh; left set, it would make the next call
  // show the old amounts.
  winStored_ = false;
  SetDefault();
  // Comes after SetDefault, which hides both. On a replay the chapter bar and its box stay hidden,
  // since that branch of the chain never raises the bar.
  if (newest_) {
    SetShown(Of(SliderWinPanel), true);
    SetShown(GiftBox, true);
  }
  if (Tashvigh::Instance) SetShown(Tashvigh::Instance->tashvighImg, false);

  GameObject* window = winPanel ? winPanel->parent() : nullptr;
  if (DialogController::instance && window) DialogController::instance->AddWindowToList(window, true);
  SetShown(window, true);
  Pop(winPanel, 0.4f).onComplete([this] { showPanel(); });
}

void WinMenuManager::showPanel() {
  // Runs once the panel has reached full size, so the rest positions recorded on the first run are
  // those of the laid-out panel.
  AnimateGiftBoxIdel();
  if (txtTabrik) burst(Confetti, txtTabrik->position(), 1);
  Pop(txtTabrik, 0).onComplete([this] {
    GameManager* gm = gameManager;
    if (!gm) return;
    const bool newest = newest_;
    const int count = paidKalamat_;
    // Three ways on: new words are paid first on any level; without them the newest level goes to
    // its reward, and a replay to the replay label and the buttons.
    if (count >= 1) {
      Pop(ScoreKalamat, 0.5f).onComplete([this, count, newest] { PayKalamat(count, newest); });
    } else if (newest) {
      AnimateScoreLevel(0.5f);
    } else {
      ShowReplay(0.5f, FaslMath::IsLastLevel(gm->LevelName), 0.2f, true);
    }
  });
}

void WinMenuManager::PayKalamat(int count, bool newest) {
  if (txtScoreKalamat) txtScoreKalamat->text = "+" + std::to_string(count);
  Pop(Of(txtScoreKalamat), 0);
  FlipCoin(ScoreKalamatCoin).onComplete([this, count, newest] {
    if (CoinManager* wallet = coinManager ? coinManager : CoinManager::instance)
      wallet->AddCoins(ScoreKalamatCoin ? ScoreKalamatCoin->position() : Vec3{0, 0, 90}, 6, count,
                       wallet->TargetGameSceneCoin, nullptr, true);
    // The next step waits a fixed time from here, which leaves room for the coins to fly before
    // the next row pops in.
    if (newest)
      AnimateScoreLevel(2);
    else
      ShowReplay(2.1f, false, 0.5f, false);
  });
}

void WinMenuManager::ShowReplay(float delay, bool endFasl, float buttonsDelay, bool endGamePm) {
  // The label must be at full size before the message and the buttons follow; buttonsDelay counts
  // from that moment.
  Pop(PayaneMojaddad, delay).onComplete([this, endFasl, buttonsDelay, endGamePm] {
    if (endGamePm && gameManager) gameManager->ShowEndGamePm();
    ShowButtons(buttonsDelay, endFasl, false);
  });
}

void WinMenuManager::AnimateScoreLevel(float delay) {
  Pop(ScoreLevel, delay).onComplete([this] { ScoreLevelShown(); });
}

void WinMenuManager::ScoreLevelShown() {
  const int reward = paidLevel_;
  if (txtScoreLevel) txtScoreLevel->text = "+" + std::to_string(reward);
  Pop(Of(txtScoreLevel), 0);
  FlipCoin(ScoreLevelCoin).onComplete([this, reward] {
    if (CoinManager* wallet = coinManager ? coinManager : CoinManager::instance)
      wallet->AddCoins(ScoreLevelCoin ? ScoreLevelCoin->position() : Vec3{0, 0, 90}, 6, reward,
                       wallet->TargetGameSceneCoin, nullptr, true);
    // The chain goes on even when reward is 0, in which case the row reads "+0".
    Show50SekeyeRayeganButton(2);
  });
}

void WinMenuManager::Show50SekeyeRayeganButton(float delay) {
  AdsManager* ads = AdsManager::instance;
  if (ads) ads->ForResetVideoCountInNewDate();
  const int level = gameManager ? gameManager->LevelName : 0;
  const int every = gameManager ? gameManager->ForShowVideo50SekeyeRayegan : 0;
  // OffersFreeCoins is asked first, so forRewardedInterstitial is called only for levels that
  // qualify. Without a game manager every is 0, which rules the offer out.
  const bool offered = OffersFreeCoins(level, every) && ads && ads->forRewardedInterstitial();
  // Both branches raise the bar after the same time: with a delay of 2 that is 2.4 s, whether the
  // button pops in or the wait merely stands in for it.
  if (offered)
    Pop(Of(btn50SekeyeRayegan), delay).onComplete([this] { IncraseSliderWinpanelValue(); });
  else
    Utility::Invoke(this, [this] { IncraseSliderWinpanelValue(); }, delay + kPop);
}

void WinMenuManager::IncraseSliderWinpanelValue() {
  eng::Slider* bar = SliderWinPanel;
  if (!bar) {
    SliderRaised();
    return;
  }
  // Moves one step up from the value the bar holds now; the count beside it is rewritten only when
  // the move has ended.
  eng::tween::sliderValue(bar, bar->value() + 1, 0.5f).onComplete([this] { SliderRaised(); });
}

void WinMenuManager::SliderRaised() {
  // Adding 0.5 before the cast rounds to the nearest whole number, so a bar that stops at 6.9999
  // of 20 reads "7/20" and not "6/20".
  if (eng::Slider* bar = SliderWinPanel)
    if (GameObject* tedad = bar->gameObject()->find("Tedad"))
      if (auto* t = tedad->get<eng::Text>())
        t->text = std::to_string(int(bar->value() + 0.5f)) + "/" + std::to_string(int(bar->maxValue + 0.5f));
  // The gift box opens for the gift this win stored, not for a chapter end flag left behind.
  if (gift_ > 0) {
    AnimateGiftBoxOpening();
    return;
  }
  if (gameManager) gameManager->ShowEndGamePm();
  ShowButtons(0.2f, false, false);
}

// ------------------------------------------------------------------ the gift box

void WinMenuManager::AnimateGiftBoxIdel() {
  if (!GiftBox) return;
  // Recorded once, before the first tween moves the box. Recording again on a later run could take
  // a position in mid-hop for the rest position.
  if (!firstValuePositionsSet) {
    firstPosGiftBox = GiftBox->position();
    if (GameObject* door = GiftBox->find("Door")) firstPosGiftBoxDoor = door->position();
    if (GameObject* coin = GiftBox->find("Coin")) firstPosGiftBoxCoin = coin->position();
    firstValuePositionsSet = true;
  }
  GiftBoxSequence.kill();
  GiftBoxSequence = eng::tween::sequence(GiftBox);
  GiftBoxSequence.append(eng::tween::scale(GiftBox, {1.2f, 0.8f, 1}, 0.4f).ease(eng::Ease::InBack));
  GiftBoxSequence.append(eng::tween::scale(GiftBox, {0.8f, 1.2f, 1}, 0.4f).ease(eng::Ease::InBack));
  // Joined to the stretch, so the box rises while it grows taller. The Yoyo loop then plays the
  // pass back and forth until the sequence is killed.
  GiftBoxSequence.join(
      eng::tween::move(GiftBox, firstPosGiftBox + Vec3{0, 0.3f, 0}, 0.6f).ease(eng::Ease::InBack));
  GiftBoxSequence.delay(0.8f).loops(-1, eng::LoopType::Yoyo);
}

void WinMenuManager::AnimateGiftBoxOpening() {
  // Without a box there is nothing to animate, but the gift's coins and the closing buttons must
  // still come.
  if (!GiftBox) {
    GiftCoinLanded();
    return;
  }
  // The idle loop never ends by itself and would pull against the opening. It may stop in mid-hop,
  // so position and scale are set back before the jump.
  GiftBoxSequence.kill();
  eng::tween::killTweensOf(GiftBox);
  if (firstValuePositionsSet) GiftBox->setPosition(firstPosGiftBox);
  GiftBox->setLocalScale({1, 1, 1});
  // After this squash the path runs from 0.1 to 1.1 s, while the last two scales end at 0.4 + 0.4
  // + 0.4 = 1.2 s. GiftBoxJumped therefore starts only when the box has landed.
  eng::tween::scale(GiftBox, {1.2f, 0.8f, 1}, 0.4f).delay(0.2f).ease(eng::Ease::InBack).onComplete([this] {
    eng::tween::scale(GiftBox, {0.8f, 1.2f, 1}, 0.4f).delay(0.1f).ease(eng::Ease::InBack);
    eng::tween::path(GiftBox, Points(GiftboxPathVal), 1, pathSystem, 10).delay(0.1f).ease(eng::Ease::InOutBack);
    eng::tween::scale(GiftBox, {1.2f, 0.8f, 0.3f}, 0.4f).delay(0.4f).ease(eng::Ease::InBack).onComplete([this] {
      eng::tween::scale(GiftBox, {1, 1, 0.3f}, 0.4f).ease(eng::Ease::OutBack).onComplete([this] { GiftBoxJumped(); });
    });
  });
}

void WinMenuManager::GiftBoxJumped() {
  GameObject* door = GiftBox ? GiftBox->find("Door") : nullptr;
  if (!door) {
    GiftDoorGone();
    return;
  }
  eng::tween::path(door, Points(GiftboxDoorPathVal), 0.4f, pathSystem, 10).delay(0.2f).ease(eng::Ease::InCubic);
  eng::tween::rotate(door, {0, 0, 120}, 0.35f).delay(0.25f).ease(eng::Ease::InCubic).onComplete([this] {
    GiftDoorTurned();
  });
  // The fade ends last, at 0.7 s against 0.6 s for flight and turn, so it carries the chain. If
  // the door has no CanvasGroup, the lambdas do nothing but the tween still leads to GiftDoorGone.
  eng::Ref<eng::CanvasGroup> group = door->getRef<eng::CanvasGroup>();
  eng::tween::floatTo(
      door, [group] { return group ? group->alpha : 0.f; },
      [group](float a) {
        if (group) group->alpha = a;
      },
      0, 0.2f)
      .delay(0.5f)
      .ease(eng::Ease::Linear)
      .onComplete([this] { GiftDoorGone(); });
}

// Only adds three bursts side by side at the coin. Returning early costs the effect alone, as
// nothing further hangs on this step.
void WinMenuManager::GiftDoorTurned() {
  GameObject* coin = GiftBox ? GiftBox->find("Coin") : nullptr;
  if (!coin) return;
  const Vec3 at = coin->position();
  for (float dx : {0.f, -0.1f, 0.1f}) burst(GiftBoxConfetti, at + Vec3{dx, 0, 0}, GiftBoxConfettiScale);
}

void WinMenuManager::GiftDoorGone() {
  GameObject* coin = GiftBox ? GiftBox->find("Coin") : nullptr;
  if (!coin) {
    GiftCoinLanded();
    return;
  }
  if (GameObject* t = coin->find("txtScoreFasl"))
    if (auto* text = t->get<eng::Text>()) text->text = "+" + std::to_string(gift_);
  coin->setActive(true);
  // The flight and the growth from the zero scale left by SetDefault both take 1.5 s, so the coin
  // arrives at full size.
  eng::tween::path(coin, Points(GiftboxDoorPathVal), 1.5f, pathSystem, 10).ease(eng::Ease::InBack);
  eng::tween::scaleUniform(coin, 1, 1.5f).ease(eng::Ease::InBack).onComplete([this, coin] {
    GameObject* fix = coin->find("CoinFix");
    if (!fix) {
      GiftCoinLanded();
      return;
    }
    eng::tween::rotate(fix, {0, 360, 0}, 0.8f).from({0, 0, 0}).ease(eng::Ease::OutBack).onComplete([this] { GiftCoinLanded(); });
  });
}

// Each way through the opening ends here, whichever parts are missing. The buttons wait 2.2 s
// rather than the 0.2 s used without a gift, since the coins are sent off just before.
void WinMenuManager::GiftCoinLanded() {
  GameObject* coin = GiftBox ? GiftBox->find("Coin") : nullptr;
  if (CoinManager* wallet = coinManager ? coinManager : CoinManager::instance)
    wallet->AddCoins(coin ? coin->position() : Vec3{0, 0, 90}, 6, gift_, wallet->TargetGameSceneCoin, nullptr, true);
  if (gameManager) gameManager->ShowEndGamePm();
  ShowButtons(2.2f, true, false);
}

void WinMenuManager::burst(const eng::Template& t, Vec3 world, float scale) {
  eng::Scene* s = scene();
  if (!t || !s || !winPanel) return;
  GameObject* o = s->instantiate(t, winPanel);
  if (!o) return;
  // The position is set after parenting and in world coordinates, while the scale is local and so
  // multiplies with the panel's own.
  o->setPosition(world);
  o->setLocalScale({scale, scale, scale});
}
