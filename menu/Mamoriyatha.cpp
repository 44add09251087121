/*
 * Runs the missions, whose goals are reached in stages that each pay a coin reward, and the moving
 * highlight of their button. Stage and Total read the stored numbers and bring them into range,
 * Evaluate turns them into one row's texts and state, and Check puts that on screen and remembers
 * in the row whether it can be claimed. Reward, Pulse and the per-frame particle switch rely on
 * that remembered flag, so a changed total shows only after another Check. A claim stores the next
 * stage and the coins first, then flies the coins and checks again when they land.
 */
#include "menu/Mamoriyatha.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "puzzle/GameManager.h"
#include "puzzle/RbtnsHmCk.h"
#include "shell/CoinManager.h"
#include "shell/DialogController.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/ShellBuild.h"
#include "shell/SoundSet.h"
#include "shell/Ui.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

namespace missions {

// These are running totals, not amounts per stage: a claim resets nothing, so a Marahel total of
// 130 lets stages 1, 2 and 3 (30, 70, 120) be claimed one after another. The kind's value picks
// the row, so the rows must keep the order of Kind.
const std::vector<int>& Goals(Kind k) {
  static const std::vector<int> kGoals[kCount] = {
      {40, 90, 150, 220, 300, 390, 490, 600, 720, 850, 990, 1140},
      {30, 70, 120, 180, 250, 340, 440},
      {800, 1800, 3000, 4400, 5000, 6800, 8800, 11000},
      {5, 15, 30, 50, 75, 105, 140, 180},
  };
  return kGoals[k];
}

keys::Key<int> StageKey(Kind k) {
  switch (k) {
    case Kalamat: return keys::LevelKalamat;
    case Marahel: return keys::LevelMarahel;
    case Coins: return keys::LevelCoins;
    default: return keys::LevelInvite;
  }
}

const char* GoalPhrase(Kind k) {
  switch (k) {
    case Kalamat: return "کلمه اضافه پیدا کن";
    case Marahel: return "مرحله را حل کن";
    case Coins: return "سکه جمع آوری کن";
    default: return "نفر با کد دعوت شما به بازی بپیوندند";
  }
}

// One past the last goal stands for a finished mission: with 7 goals the stages run from 1 to 8,
// and a stored 20 is read and written back as 8. An absent stage is stored as 1.
int Stage(Kind k) {
  const keys::Key<int> key = StageKey(k);
  if (!Prefs::has(key)) Prefs::set(key, 1);
  const int stored = Prefs::get(key);
  // A torn or edited stage: at most one past the last goal, and never below the first, so
  // that a claim pays the stage it shows and moves it on.
  const int stage = std::clamp(stored, 1, int(Goals(k).size()) + 1);
  if (stage != stored) {
    eng::logLine(std::string("missions: stored \"") + key.name + "\" " + std::to_string(stored) + " read as " +
                 std::to_string(stage));
    Prefs::set(key, stage);
  }
  return stage;
}

// Gives -1 where a count without a default is absent from the store; Evaluate shows that as 0 and,
// since the goals are all positive, never as claimable.
int Total(Kind k) {
  switch (k) {
    case Kalamat: {
      if (!Prefs::has(keys::numKalame1)) Prefs::set(keys::numKalame1, 0);
      // Every extra word counted is also in the list of found words: no more than that.
      const std::string found = Prefs::get(keys::FindsKalamatEzafi);
      // The list has one more entry than it has commas: "a,b,c" lists 3, so a counter of 5 is read
      // as 3. An empty list is handled apart, as it would otherwise count as 1.
      const int listed = found.empty() ? 0 : int(std::count(found.begin(), found.end(), ',')) + 1;
      return std::clamp(Prefs::get(keys::numKalame1), 0, listed);
    }
    case Marahel:
      return Prefs::has(keys::LastLevelName) ? std::clamp(Prefs::get(keys::LastLevelName) - 1, 0, kLevels) : -1;
    case Coins:
      return Prefs::has(keys::NumCoinResave) ? std::max(Prefs::get(keys::NumCoinResave), 0) : -1;
    default:
      if (!Prefs::has(keys::CounterCod)) Prefs::set(keys::CounterCod, 0);
      return std::max(Prefs::get(keys::CounterCod), 0);
  }
}

Row Evaluate(Kind k, int stage, int total) {
  const std::vector<int>& goals = Goals(k);
  Row r;
  // A stage below 1 (a torn or edited store) counts as the first.
  const int s = std::max(stage, 1);
  r.complete = s > int(goals.size());
  r.goal = r.complete ? goals.back() : goals[s - 1];
  const std::string g = std::to_string(r.goal);
  r.goalText = g + " " + GoalPhrase(k);
  r.progressText = std::to_string(std::max(total, 0)) + "/" + g;
  if (r.complete) {
    r.stageText = "پایان مرحله";
    r.shown = r.goal;
    return r;
  }
  r.stageText = "مرحله " + std::to_string(s);
  // With a goal of 70, a total of 45 gives the text "45/70" and 45 on the bar; a total of 80 reads
  // "80/70", but the bar stops at 70 and the row can be claimed.
  r.claimable = total >= r.goal;
  r.shown = r.claimable ? r.goal : std::max(total, 0);
  return r;
}

}  // namespace missions

using missions::Kind;

void Mamoriyatha::onFirstFrame() {
  if (!coinManager) coinManager = scene()->findComponent<CoinManager>(true);
  if (!panelShowAndHideAnimation) panelShowAndHideAnimation = scene()->findComponent<PanelShowAndHideAnimation>(true);
  if (GameObject* game = scene()->findByName("GameScene", true)) {
    WidthCanvase = game->width();
    HeigthCanvase = game->height();
  }
  ForCheckOnOffAnimationFullBtnMamoriyat();
}

void Mamoriyatha::ReadStages() {
  for (int i = 0; i < missions::kCount; ++i) {
    rows[i].stage = missions::Stage(Kind(i));
  }
}

void Mamoriyatha::ForCheckOnOffAnimationFullBtnMamoriyat() {
  if (Prefs::get(keys::StartGameRozane)) return;  // daily play has no missions
  if (BtnMamoriyat) BtnMamoriyat->setActive(true);
  ReadStages();
  CheckAll();
}

void Mamoriyatha::CheckAll() {
  for (int i = 0; i < missions::kCount; ++i) Check(Kind(i));
}

void Mamoriyatha::Check(Kind k) {
  Mission& m = rows[k];
  m.stage = missions::Stage(k);
  m.total = missions::Total(k);
  const missions::Row r = missions::Evaluate(k, m.stage, m.total);
  m.claimable = r.claimable;
  if (m.slid) {
    // The range is set before the value, so that the value is placed against the new goal rather
    // than the previous one.
    m.slid->maxValue = float(r.goal);
    m.slid->setValueWithoutNotify(float(r.shown));
  }
  if (m.txtMission) m.txtMission->text = r.goalText;
  if (m.txtSlid) m.txtSlid->text = r.progressText;
  if (m.txtLevel) m.txtLevel->text = r.stageText;
  if (m.img) m.img->color = r.claimable ? FullColor : NormalColor;
  // A complete mission's button stays off, also after its last claim's coins have landed.
  if (m.btn) m.btn->interactable = !r.complete && !m.flying;
}

bool Mamoriyatha::AnyClaimable() const {
  for (const Mission& m : rows)
    if (m.claimable) return true;
  return false;
}

void Mamoriyatha::Reward(Kind k) {
  Mission& m = rows[k];
  // The flying test is needed besides claimable: the stage has already moved on, and a Check
  // during the flight can make the next stage claimable before the first coins have landed.
  if (!m.claimable || m.flying || !coinManager) return;
  m.flying = true;
  m.claimable = false;
  m.pulse.kill();
  if (m.btn) {
    m.btn->interactable = false;
    m.btn->gameObject()->setLocalScale({1, 1, 1});
  }
  incraceValue = missions::kReward;
  {
    // The next stage and its coins reach the store together, before any coin flies.
    Prefs::Transaction tx;
    Prefs::set(missions::StageKey(k), m.stage + 1);
    coinManager->Credit(incraceValue);
    coinManager->HoldForFlight(incraceValue);
  }
  m.stage += 1;
  Vec3 from{0, 0, 90};
  if (m.btn)
    if (GameObject* icon = m.btn->gameObject()->find("pnlRigth/Icon")) from = icon->position();
  // The amount was credited above, and credited=true tells the flight so. The landing callback
  // clears flying before it calls Check, which reads it to turn the button on again.
  coinManager->AddCoins(
      from, 6, incraceValue, coinManager->TargetGameMamoriyathaCoin,
      [this, k] {
        rows[k].flying = false;
        Check(k);
        if (k != missions::Coins) Check(missions::Coins);  // the coins just credited count there
      },
      /*credited=*/true);
  // The credited coins may have reached the coins mission's goal already.
  if (k != missions::Coins) Check(missions::Coins);
}

void Mamoriyatha::ShowMamoriyatPanel() {
  if (ShowMamoriyat) return;
  SoundSet::Click();
  if (GameManager::instance) GameManager::instance->PanelHelpHide();
  float w = 0;
  if (rows[0].btn) w = rows[0].btn->gameObject()->width();
  if (allButtonsParent)
    for (int i = 0; i < allButtonsParent->childCount(); ++i) {
      GameObject* row = allButtonsParent->child(i);
      // Parks each row past the left edge for the slide in: a button width of 900 and a screen
      // width of 1080 give x = -(100 + 450 + 1080) = -1630.
      row->setAnchoredPosition({-(100 + w / 2 + WidthCanvase), row->anchoredPosition().y});
    }
  ReadStages();
  CheckAll();
  ShowMamoriyat = true;
  if (DialogController::instance) DialogController::instance->AddWindowToList(MamoriyatPanel, false);
  if (MamoriyatPanel) {
    // Over the buttons other builders added to the game screen after it.
    if (GameObject* parent = MamoriyatPanel->parent()) MamoriyatPanel->setSiblingIndex(parent->childCount() - 1);
    MamoriyatPanel->setActive(true);
  }

  RbtnsHmCk* guide = RbtnsHmCk::instance;
  const bool guided = guide && guide->RHelpShow;
  if (guided) {
    guide->BackToGame();
    Prefs::set(keys::ShowedRM, true);
  }
  if (!allButtonsParent) return;
  const float guidedDelays[4] = {0, 0.1f, 0.2f, 0.4f};
  const int n = allButtonsParent->childCount();
  for (int i = 0; i < n; ++i) {
    GameObject* row = allButtonsParent->child(i);
    const float delay = guided ? guidedDelays[std::min(i, 3)] : float(i) * 0.05f;
    PanelShowAndHideAnimation::Action done;
    // When the guide opened the panel, the rows slide in without a callback, so the claimable
    // buttons do not start to pulse.
    if (!guided) done = [this, i] { animateMamoriyatFull(i); };
    if (panelShowAndHideAnimation)
      panelShowAndHideAnimation->AnimateItemsMamoriyatha(row, 0.5f, delay, eng::Ease::OutBack, done);
    else
      row->setAnchoredPosition({row->width() / 2, row->anchoredPosition().y});
  }
}

void Mamoriyatha::animateMamoriyatFull(int index) {
  // Each row reports the end of its own slide, and only the last one, which starts latest, sets
  // off the pulses.
  if (!allButtonsParent || index != allButtonsParent->childCount() - 1) return;
  for (int i = 0; i < missions::kCount; ++i)
    if (rows[i].claimable) Pulse(Kind(i));
}

void Mamoriyatha::Pulse(Kind k) {
  Mission& m = rows[k];
  if (!m.btn || m.pulse.isActive()) return;
  GameObject* b = m.btn->gameObject();
  // Always back to the button's rest size, whatever size a killed pulse left it at.
  b->setLocalScale({1, 1, 1});
  // Two loops rather than an endless tween: each round ends in the callback, which puts the size
  // back to 1 and starts another only while the panel is open and the reward still waits.
  m.pulse = eng::tween::scale(b, {1, 1, 1}, 0.6f)
                .from(Vec3{1.03f, 1.03f, 1.03f})
                .ease(eng::Ease::InOutSine)
                .loops(2, eng::LoopType::Yoyo)
                .onComplete([this, k] {
                  if (rows[k].btn) rows[k].btn->gameObject()->setLocalScale({1, 1, 1});
                  if (ShowMamoriyat && rows[k].claimable && !rows[k].flying) Pulse(k);
                });
}

void Mamoriyatha::Close(bool sound) {
  if (sound) SoundSet::Click();
  if (DialogController* dc = DialogController::instance) dc->RemoveLastWindowFromList(MamoriyatPanel);
  // Cleared ahead of the kills, so a pulse that completes now finds the panel closed and does not
  // renew itself. Coins in flight go on, and their landing still clears the row's flying flag.
  ShowMamoriyat = false;
  for (Mission& m : rows) {
    m.pulse.kill();
    if (m.btn) m.btn->gameObject()->setLocalScale({1, 1, 1});
  }
  if (MamoriyatPanel) MamoriyatPanel->setActive(false);
}

// Both ways out close the same way: the window list, its flag and ShowMamoriyat agree after either.
void Mamoriyatha::CloseMamoriyatPanel() { Close(false); }
void Mamoriyatha::BackToGame() { Close(true); }

void Mamoriyatha::update() {
  ScrollMenu* menu = ScrollMenu::instance;
  if (!menu || !menu->GameScene || !menu->GameScene->activeSelf() || !ParticleBtnMamoriyat) return;
  const bool any = AnyClaimable();
  if (ParticleBtnMamoriyat->activeSelf() != any) ParticleBtnMamoriyat->setActive(any);
}

// ------------------------------------------------------------------ the button's highlight

void MamoriyatBtnAnim::onFirstFrame() {
  effectPatchs.clear();
  for (GameObject* p : patchsTransform)
    if (p) effectPatchs.push_back(p->position());
}

void MamoriyatBtnAnim::Animate() {
  if (!target || !scene()) return;
  // The button can be shown before the first frame has gathered the points, so they are gathered
  // here if still missing.
  if (effectPatchs.empty()) onFirstFrame();
  if (effectPatchs.empty()) return;
  _targetSequence.kill();
  target->setPosition(effectPatchs.front());
  // The lap leaves out the first point, where the target already stands, and ends on it: points A,
  // B, C give B, C, A. Each restart then begins where the last lap ended, without a jump.
  std::vector<Vec3> lap(effectPatchs.begin() + 1, effectPatchs.end());
  lap.push_back(effectPatchs.front());
  _targetSequence = eng::tween::path(target, lap, duration, pathSystem, 10)
                        .ease(eng::Ease::Linear)
                        .loops(-1, eng::LoopType::Restart);
}

void MamoriyatBtnAnim::Stop() {
  _targetSequence.kill();
  if (target && !effectPatchs.empty()) target->setPosition(effectPatchs.front());
}

void MamoriyatBtn::onShown() {
  if (MamoriyatBtnAnim* anim = MamoriyatBtnAnim::Instance) anim->Animate();
}

void MamoriyatBtn::onHidden() {
  if (MamoriyatBtnAnim* anim = MamoriyatBtnAnim::Instance) anim->Stop();
}
