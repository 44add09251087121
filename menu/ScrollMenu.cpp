/*
 * Drives the chapter map: a strip of up to five chapter slots per page, the page buttons, the
 * level list of a chapter and the start of a level. Start1 reads the stored progress, picks page
 * and chapter and starts a routine that focuses it and, after a game, reopens its list. From then
 * on update glides the strip to the slot in minButtonNum, chosen either by code or by the nearest
 * slot after a drag. StageNumber is the page from 0, chapters count from 1 and button Ids from 0,
 * so most index sums convert between these.
 */
#include "menu/ScrollMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Widgets.h"
#include "menu/BtnEtelaat.h"
#include "menu/BtnFasl.h"
#include "menu/BtnLevel.h"
#include "menu/DailyEventTimer.h"
#include "menu/FaslMath.h"
#include "menu/RbtnsHGG.h"
#include "ads/AdiveryAds.h"
#include "ads/AdsManager.h"
#include "puzzle/GameManager.h"
#include "puzzle/GetAllWord.h"
#include "puzzle/LineDrawer.h"
#include "online/SaveInDb.h"
#include "online/ShareImage.h"
#include "ads/TapsellStart.h"
#include "shell/DialogController.h"
#include "shell/Fa.h"
#include "shell/MessageBox.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"
#include "shell/Utility.h"

ScrollMenu* ScrollMenu::instance = nullptr;

using eng::GameObject;

namespace {

void SetShown(GameObject* o, bool on) {
  if (o) o->setActive(on);
}

GameObject* Child(GameObject* o, const char* name) { return o ? o->find(name) : nullptr; }

void SetInteractable(GameObject* o, bool on) {
  if (!o) return;
  if (auto* b = o->get<eng::Button>()) b->interactable = on;
}

// A missing object or button counts as interactable, so that a missing slot does not block the
// lists.
bool Interactable(GameObject* o) {
  auto* b = o ? o->get<eng::Button>() : nullptr;
  return !b || b->interactable;
}

}  // namespace

// ------------------------------------------------------------------ page maths

int ScrollMenu::LastStageFor(int fasl, int chapters) {
  // The page, from 0, that holds a chapter: chapters 1 to 5 give 0, 6 gives 1 and 10 still gives
  // 1.
  int stage = fasl % 5 != 0 ? fasl / 5 : fasl / 5 - 1;
  // With every chapter done, fasl is one past the last. For 45 chapters, 46 would open a page that
  // does not exist, so 9 becomes 8; for 47 chapters, 48 still falls on the real page 9.
  if (fasl > chapters && chapters % 5 == 0) --stage;
  return std::max(stage, 0);
}

// Takes the player's newest level, not the level being played, so replaying an early level pays at
// the current rate. Limits are inclusive: 70 gives 6 and 71 gives 7.
int ScrollMenu::LevelReward(int frontier) {
  if (frontier <= 70) return 6;
  if (frontier <= 170) return 7;
  if (frontier <= 270) return 8;
  if (frontier <= 370) return 9;
  return 10;
}

std::string ScrollMenu::TitleLine(int se, int ch, int pa, int sh, int ha) {
  // Index i stands for words of i + 3 letters. The first loop finds the shortest length present
  // and the second the longest: counts 3, 0, 2, 0, 0 give "3" and "5".
  const int counts[5] = {se, ch, pa, sh, ha};
  std::string m, M;
  for (int i = 0; i < 5 && m.empty(); ++i)
    if (counts[i] > 0) m = std::to_string(i + 3);
  // Seven is the longest length there is, so when it is also the shortest there is nothing left to
  // look for. M then stays empty and the single-length sentence is used.
  if (m != "7")
    for (int i = 4; i >= 0 && M.empty(); --i)
      if (counts[i] > 0) M = std::to_string(i + 3);
  if (M.empty() || M == m) return " این فصل صرفا شامل مراحل " + m + " حرفی می باشد.";
  return " این فصل ترکیبی از مراحل " + m + " تا " + M + " حرفی می باشد.";
}

int ScrollMenu::shownSlots() const {
  // Only the last page can be short: with 47 chapters page 9 shows 47 % 5 = 2 slots. With a
  // multiple of five the remainder is 0 and each page shows all five.
  const int r = Tedadfaslha % 5;
  return StageNumber == Tedadfaslha / 5 && r != 0 ? r : kSlots;
}

bool ScrollMenu::lastPage(int stage) const {
  // For 47 chapters the last page is 47 / 5 = 9; for 45 it is 8, as page 9 would be empty.
  return Tedadfaslha % 5 == 0 ? stage + 1 == Tedadfaslha / 5 : stage == Tedadfaslha / 5;
}

// ------------------------------------------------------------------ first frame

void ScrollMenu::onFirstFrame() {
  eng::Scene* s = scene();
  if (!GameScene && s) GameScene = s->findByName("GameScene", true);

  // One past the last level: 47 chapters give 20 * 47 - 29 = 911, the same upper bound that
  // ProgressCheck::Repair allows.
  Prefs::set(keys::LastLevelGame, 20 * Tedadfaslha - 29);

  // Asked only while no answer is stored. A player already at level 2 or beyond is marked as done
  // without seeing the invitation entry.
  if (!Prefs::has(keys::InsertInviteCode)) {
    if (Prefs::get(keys::LastLevelName) >= 2)
      Prefs::set(keys::InsertInviteCode, std::string("Insert"));
    else if (SaveInDb::instance)
      SetShown(SaveInDb::instance->InsertInviteCode, true);
  }

  if (GameObject* mainScene = s ? s->findByName("MainScene", true) : nullptr) {
    WidthCanvase = mainScene->width();
    HeigthCanvase = mainScene->height();
  }
  const float W = WidthCanvase;

  GameObject* tablov1 = s ? s->findByName("Tablov1", true) : nullptr;
  for (int k = 0; k < kSlots; ++k) {
    if (GameObject* slot = bttn[k]) {
      eng::Vec3 p = slot->localPosition();
      // Slot k is centred at W * (k + 1.5), so shifting the strip left by W * (k + 1) brings it to
      // W / 2, the middle of the screen. The first W of the strip is an empty lead-in.
      slot->setLocalPosition({W * (k + 1.5f), p.y, p.z});
    }
    GameObject* board = s ? s->findByName("Tablov" + std::to_string(k + 1), true) : nullptr;
    if (board && tablov1) {
      eng::Vec3 p = tablov1->localPosition();
      board->setLocalPosition({W * (k + 1.5f), p.y, p.z});
    }
  }
  if (W < 720) {
    // The boards are drawn for a width of 720 and only ever shrink: a canvas 540 wide scales them
    // by 0.75.
    const float k = W / 720;
    for (int i = 1; i <= kSlots; ++i)
      if (GameObject* board = s ? s->findByName("Tablov" + std::to_string(i), true) : nullptr)
        board->setLocalScale({k, k, 1});
    if (GameObject* all = Child(GameRozanePanel, "AllObjecteGameRozane")) all->setLocalScale({k, k, 1});
  }
  if (BackBtn && NextBtn) {
    const float w = BackBtn->width();
    eng::Vec3 p = BackBtn->localPosition();
    // The slots cover the strip from W to 6 * W. Each page button stands one button width inside
    // its end, so it comes into view with the first or the last slot.
    BackBtn->setLocalPosition({W + w, p.y, p.z});
    NextBtn->setLocalPosition({6 * W - w, p.y, p.z});
  }
  // Must come last: Start1 measures the distance between the slots placed above.
  Start1();
}

// ------------------------------------------------------------------ Start1

void ScrollMenu::Start1() {
  // Each entry to the menu goes through here. Stored flags tell a fresh start from a return out of
  // the game screen, and the steps below rely on their order: flags, page, buttons, slots, then
  // focusing.
  const int T = Tedadfaslha;
  if (Prefs::get(keys::EndGameRozane)) SetShown(GameRozanePanel, true);

  if (bttn[0] && bttn[1])
    bttnDistance = int(std::fabs(bttn[1]->anchoredPosition().x - bttn[0]->anchoredPosition().x));

  StartGamePlay = Prefs::getOrStore(keys::StartGame, false);

  LevelName = Prefs::getOrStore(keys::LastLevelName, 1);
  fasl = Prefs::getOrStore(keys::Fasl, 1);

  if (Prefs::has(keys::SolveLevelAndReturn)) SolveLevelAndReturn = Prefs::get(keys::SolveLevelAndReturn);
  EndFasl = Prefs::get(keys::EndFasl);
  if (eng::Scene* s = scene())
    if (auto* timer = s->findComponent<DailyEventTimer>(true)) timer->EndFasl = EndFasl;

  ReturnFromeSceneGame = Prefs::get(keys::ReturnFromeSceneGame);
  if (Prefs::has(keys::ReturnFromeSceneGame)) Prefs::set(keys::ReturnFromeSceneGame, false);
  // Neither flag set means a fresh entry: the title page is shown again and the new-version prompt
  // may appear once more.
  if (!ReturnFromeSceneGame && !SolveLevelAndReturn) {
    Prefs::set(keys::OneShowNewVersion, true);
    StartGamePlay = false;
    Prefs::set(keys::StartGame, false);
  }

  SetShown(MainPage, !StartGamePlay);

  LastStage = LastStageFor(fasl, T);

  const bool back = SolveLevelAndReturn || ReturnFromeSceneGame;
  int FaslStart = fasl;
  // After an ordinary return the chapter whose list was last opened is focused, not the newest
  // one.
  if (Prefs::has(keys::FaslNameStarted) && !EndFasl && back) FaslStart = Prefs::get(keys::FaslNameStarted);

  StageNumber = ReturnFromeSceneGame && Prefs::has(keys::StageNumber) ? Prefs::get(keys::StageNumber) : LastStage;
  // Finishing the last chapter of a page opens the next page. After chapter 5, fasl is 6 and
  // LastStage 1, so a saved page 0 is moved on to 1.
  if (EndFasl && StageNumber < LastStage) {
    StageNumber = LastStage;
    Prefs::set(keys::StageNumber, StageNumber);
  }
  // A stored page may lie beyond what the progress allows, so it is clamped before any slot index
  // is derived from it.
  StageNumber = std::clamp(StageNumber, 0, LastStage);

  GameObject* nextLock = Child(NextBtn, "Locked");
  if (T >= 6 && LastStage != T / 5) SetShown(NextBtn, true);
  SetShown(BackBtn, StageNumber != 0);
  if (StageNumber < LastStage) {
    SetShown(NextBtn, true);
    SetShown(nextLock, false);
  } else {
    // On the newest page the next page is locked (or there is none).
    SetShown(nextLock, true);
  }
  // Comes after the lines that show the button, as it overrides them: on the very last page there
  // is nothing to go on to, not even a locked page.
  if (lastPage(LastStage) && StageNumber == LastStage) SetShown(NextBtn, false);

  // With all chapters done fasl is T + 1, which has no slot, so the last chapter is focused in its
  // place.
  if (EndFasl || !back) FaslStart = fasl == T + 1 ? fasl - 1 : fasl;
  FaslStart = std::clamp(FaslStart, 1, T);

  // The slots are sized and shown first, then given their pictures and locks; both steps depend on
  // StageNumber being final.
  SetDistanceArraySize();
  setImageAndBouttonFaslView();

  // A newer entry replaces a focusing still under way.
  stopRoutine(focusing_);
  // EndFasl goes in as an argument because the field and the stored flag are cleared just below,
  // while the routine is still waiting.
  focusing_ = startRoutine(MoveToLastFasl(FaslStart, EndFasl));

  Prefs::set(keys::EndFasl, false);
  EndFasl = false;

  if (AdsManager::instance) AdsManager::instance->RequestStandardBanner();
}

// Fits the strip to the slots of the current page, so it must run again after each change of
// StageNumber.
void ScrollMenu::SetDistanceArraySize() {
  const float W = WidthCanvase, H = HeigthCanvase;
  const int n = shownSlots();
  // One width more than there are slots, for the lead-in: two slots give 3 * W and five give 6 *
  // W.
  if (Panel) Panel->setSizeDelta({W * (n == kSlots ? 6 : n + 1), H});
  for (int i = 0; i < kSlots; ++i) {
    const bool on = i < n;
    SetShown(bttn[i], on);
    if (Ghabha[i]) SetShown(Ghabha[i]->gameObject(), on);
    if (ImageGhabha[i]) SetShown(ImageGhabha[i]->gameObject(), on);
    if (TextGhabha[i]) {
      SetShown(TextGhabha[i]->gameObject(), on);
      SetShown(Child(TextGhabha[i]->gameObject()->parent(), "LabelImage"), on);
    }
  }
  // Its length limits the search in update, so hidden slots cannot be chosen as the nearest.
  distance.assign(n, 0.f);
  if (eng::Scene* s = scene())
    for (int j = 1; j <= 7; ++j)
      if (GameObject* bg = s->findByName("BackGround" + std::to_string(j), true)) {
        bg->setSizeDelta({W, H});
        // Backgrounds lie side by side, each one canvas wide: at W = 1080 their centres are 540,
        // 1620, 2700 and so on, in step with the lead-in and the slots.
        bg->setAnchoredPosition({W / 2 * (2 * j - 1), 0});
      }
}

void ScrollMenu::setImageAndBouttonFaslView() {
  const int T = Tedadfaslha;
  const int n = shownSlots();
  for (int i = 0; i < n; ++i) {
    // Slot 0 on page 1 is chapter 6, while the Id given to its buttons below is 5.
    const int c = 5 * StageNumber + i + 1;
    if (c > T) break;
    LoadImage(ImageGhabha[i], std::to_string(c), "Manategh/");
    if (TextGhabha[i] && c - 1 < int(MatnTextGhabha.size())) TextGhabha[i]->text = MatnTextGhabha[c - 1];
  }
  // These flags, not the lock pictures, decide in GoToFaslLevelList whether a press counts.
  BtnFaslLocked.fill(false);
  for (int i = 0; i < kSlots; ++i) {
    const int j = 5 * StageNumber + i;
    GameObject* btn = BtnFasl[i];
    if (btn)
      if (auto* b = btn->get<::BtnFasl>()) b->Id = j;
    if (bttnEtelaat[i])
      if (auto* e = bttnEtelaat[i]->get<BtnEtelaat>()) e->Id = j;
    GameObject* locked = Child(btn, "Locked");
    if (j < fasl) {
      // A chapter that has just been opened keeps its lock picture for now, so that the opening
      // animation in MoveToLastFasl has something to open.
      if (!(EndFasl && j == fasl - 1)) SetShown(locked, false);
    } else {
      SetShown(locked, true);
      BtnFaslLocked[i] = true;
    }
    // The effect marks the newest open chapter only.
    SetShown(Child(btn, "MovjEffect"), j == fasl - 1);
  }
}

// ------------------------------------------------------------------ focusing

eng::Routine ScrollMenu::MoveToLastFasl(int FaslStart, bool EndFaslValue) {
  // The newest chapter's slot on its own page: chapter 7 gives 1. It is used only for the opening
  // animation.
  const int slot = (fasl - 1) % 5;
  // Turns the chapter into a slot number from 1 on the current page: chapter 7 on page 1 gives 2.
  // The glide starts before the wait.
  GoToLastFasl(std::clamp(FaslStart - 5 * StageNumber, 1, shownSlots()));
  co_await eng::Seconds(0.2f);

  // Back from a level, the chapter's list opens again by itself. After a finished chapter it stays
  // closed, so that the opening of the next one can be seen.
  if ((SolveLevelAndReturn || ReturnFromeSceneGame) && !EndFaslValue) {
    // CreateAndTransformBtns moves on from these values, so they are put back to the grid's first
    // place before a list is made.
    MoveX = -190;
    MoveY = 216;
    CreateFaslLevelBtns(FaslStart);
    // Shown once, on the first return with the newest level above 20; the stored flag keeps it
    // from coming back.
    if (!Prefs::get(keys::ShowPmStartGamerozane) && LevelName > 20) {
      co_await eng::Seconds(0.8f);
      MessageBox::ShowNotice(this, "چالش روزانه", "شما از مرحله 20 عبور کردید\nچالش روزانه برای شما باز شد",
                             MessageBox::ColorButton::Green, "متوجه شدم");
      Prefs::set(keys::ShowPmStartGamerozane, true);
    }
    // Only the stored flags end here; the fields keep their values until ExitMarahelRoutine clears
    // them.
    Prefs::set(keys::SolveLevelAndReturn, false);
    Prefs::set(keys::ReturnFromeSceneGame, false);
  }

  if (EndFaslValue && slot >= 0 && slot < kSlots && BtnFasl[slot] && BtnFasl[slot]->showing()) {
    GameObject* btn = BtnFasl[slot];
    // The button takes no presses while its lock opens.
    SetInteractable(btn, false);
    if (auto* anim = btn->get<BtnFaslOpenAnim>()) {
      anim->AnimateOpen();
      anim->fasl = fasl;
    }
    BtnFaslLocked[slot] = false;
    for (int i = 0; i < kSlots; ++i) SetShown(Child(BtnFasl[i], "MovjEffect"), i == slot);
  }
}

// ------------------------------------------------------------------ pager

void ScrollMenu::update() {
  if (!center) return;
  const float cx = eng::InputSystem::worldToScreen(center->position()).x;
  float best = 1e30f;
  for (std::size_t i = 0; i < distance.size() && i < bttn.size(); ++i) {
    if (!bttn[i]) continue;
    // Measured in canvas units: a whole world unit is far too coarse to tell slots apart.
    const float x = eng::InputSystem::worldToScreen(bttn[i]->position()).x;
    // Whole units make the comparison with best exact and treat slots at nearly the same distance
    // as equal.
    distance[i] = std::trunc(std::fabs(cx - x));
    best = std::min(best, distance[i]);
  }
  // Off while a slot has been chosen by code; otherwise the search would take the slot nearest to
  // the old position and cancel the glide.
  if (transformNeareButton)
    for (int i = int(distance.size()) - 1; i >= 0; --i)
      if (distance[i] == best) {
        minButtonNum = i + 1;
        break;
      }
  // The strip is left alone while a finger moves it. For slot 2 at a distance of 1080 the target
  // is -2160.
  if (!dragging) LearpToBttn(-bttnDistance * minButtonNum);
}

void ScrollMenu::LearpToBttn(int position) {
  if (!Panel) return;
  const float x = Panel->anchoredPosition().x;
  // Capped at 1, so a long frame lands on the target and does not shoot past it.
  const float t = std::clamp((scene() ? scene()->deltaTime() : 0.f) * Speed, 0.f, 1.f);
  float nx = x + (float(position) - x) * t;
  // Each step covers only a share of the rest, so the last half unit is closed at once.
  if (std::fabs(nx - float(position)) < 0.5f) nx = float(position);
  Panel->setAnchoredPosition({nx, Panel->anchoredPosition().y});
}

// From the first drag on, the nearest slot decides where the strip settles, until code picks a
// slot again.
void ScrollMenu::StartDrag() {
  transformNeareButton = true;
  dragging = true;
}

void ScrollMenu::EndDrag() { dragging = false; }

// Expects a slot number from 1; turning off the search lets update glide there undisturbed.
void ScrollMenu::GoToLastFasl(int IndexButton) {
  minButtonNum = IndexButton;
  transformNeareButton = false;
}

void ScrollMenu::NextStage() {
  SoundSet::Click();
  if (StageNumber < LastStage) {
    // Raised before the two calls below, as both work out their slots from StageNumber.
    ++StageNumber;
    SetDistanceArraySize();
    SetShown(BackBtn, true);
    setImageAndBouttonFaslView();
    // Going forward starts at the page's first slot, next to the button for going back.
    minButtonNum = 1;
    transformNeareButton = false;
  }
  // The newest page the player has reached: the button stays as a locked one, or goes away if no
  // further page exists.
  if (StageNumber == LastStage) {
    SetShown(Child(NextBtn, "Locked"), true);
    if (LastStage + (Tedadfaslha % 5 == 0 ? 1 : 0) == Tedadfaslha / 5) SetShown(NextBtn, false);
  }
}

void ScrollMenu::BackStage() {
  SoundSet::Click();
  if (StageNumber > 0) --StageNumber;
  SetDistanceArraySize();
  if (StageNumber <= 0) SetShown(BackBtn, false);
  SetShown(NextBtn, true);
  SetShown(Child(NextBtn, "Locked"), false);
  setImageAndBouttonFaslView();
  // Going back lands on the fifth slot, next to the forward button. Only the last page can have
  // fewer than five, so an earlier page has that slot.
  minButtonNum = 5;
  transformNeareButton = false;
}

void ScrollMenu::LoadImage(eng::Image* Img, const std::string& Img1, const std::string& FolderName) {
  if (!Img) return;
  const std::string path = FolderName + Img1;
  Img->setTexture(eng::Services::sprite(path), path);
}

void ScrollMenuDrag::onBeginDrag(eng::PointerEvent&) {
  if (menu) menu->StartDrag();
}

void ScrollMenuDrag::onDrag(eng::PointerEvent& e) {
  if (!menu || !menu->Panel) return;
  eng::Vec2 p = menu->Panel->anchoredPosition();
  // Follows the finger sideways only; the height stays as it was.
  menu->Panel->setAnchoredPosition({p.x + e.delta.x, p.y});
}

void ScrollMenuDrag::onEndDrag(eng::PointerEvent&) {
  if (menu) menu->EndDrag();
}

// ------------------------------------------------------------------ level lists

void ScrollMenu::GoToFaslLevelList(int GetId) {
  // GetId counts from 0 over all chapters: Id 7 on page 1 is slot 2. An Id from another page falls
  // outside the range and is ignored.
  const int slot = GetId - 5 * StageNumber;
  if (slot < 0 || slot >= kSlots || GetId >= Tedadfaslha || BtnFaslLocked[slot]) return;
  // The tallies only grow while buttons are made, so they start from zero for each chapter opened
  // here; otherwise the title line would mix in the last one's word lengths.
  Se = Ch = Pa = Sh = Ha = 0;
  MoveX = -190;
  MoveY = 216;
  CreateFaslLevelBtns(GetId + 1);
}

void ScrollMenu::CreateFaslLevelBtns(int FaslName) {
  if (FaslName < 1 || FaslName > Tedadfaslha || !levelsList) return;
  if (!Interactable(bttn[0])) return;  // a list is open or opening
  // Turning the slots off also acts as the mark tested above, so a second press cannot open
  // another list on top.
  for (GameObject* slot : bttn) SetInteractable(slot, false);
  SoundSet::Click();
  if (GameObject* header = levelsList->find("BackMarahel/HeaderText"))
    if (auto* t = header->get<eng::Text>())
      t->text = FaslName - 1 < int(MatnTextGhabha.size()) ? MatnTextGhabha[FaslName - 1] : "";
  // Only the header is filled here. The chapter is handed over before the list is activated; the
  // level buttons come from EdameyeCreateFaslLevelBtns.
  if (auto* anim = levelsList->get<MarahelAnim>()) anim->faslName = FaslName;
  if (DialogController::instance) DialogController::instance->AddWindowToList(levelsList, true);
  levelsList->setActive(true);
}

void ScrollMenu::EdameyeCreateFaslLevelBtns(int FaslName) {
  if (FaslName < 1 || FaslName > Tedadfaslha) return;
  const int first = FaslMath::FirstLevel(FaslName);
  for (int i = 0; i < FaslMath::LevelCount(FaslName); ++i) CreateAndTransformBtns(i, first + i);
  // Start1 reads this to focus the same chapter on the way back from a level.
  Prefs::set(keys::FaslNameStarted, FaslName);
  // Has to follow the loop, because making the buttons is what fills the five tallies.
  if (GameObject* title = levelsList ? levelsList->find("BackMarahel/txtTitr1") : nullptr)
    if (auto* t = title->get<eng::Text>()) t->text = TitleLine(Se, Ch, Pa, Sh, Ha);
}

void ScrollMenu::CreateAndTransformBtns(int i, int BtnId) {
  GameObject* items = levelsList ? levelsList->find("BackMarahel/Items") : nullptr;
  eng::Scene* s = scene();
  if (!items || !s || !Pref_BtnLevel) return;
  GameObject* copy = s->instantiate(Pref_BtnLevel, items);
  if (!copy) return;
  gmBtns = copy->ref();
  if (auto* b = copy->get<BtnLevel>()) {
    // Exactly one of the three looks stays on: won levels are open, the level at the frontier is
    // the last one, and later ones are locked.
    if (BtnId < LevelName) {
      b->Locked(false);
      b->Last(false);
      b->Opened(true);
    } else if (BtnId == LevelName) {
      b->Locked(false);
      b->Opened(false);
      b->Last(true);
    } else {
      b->Last(false);
      b->Opened(false);
      b->Locked(true);
    }
    b->Id = BtnId;
  }
  // Four buttons to a row, at x -190, -60, 70 and 200. Button 4 goes back to -190 and from y 216
  // to 86; the test i > 0 keeps the first button at the start.
  if (i > 0 && i % 4 == 0) {
    MoveX = -190;
    MoveY -= 130;
  }
  copy->setLocalEulerAngles({0, 0, -0.5f});
  copy->setLocalPosition({MoveX, MoveY, copy->localPosition().z});
  MoveX += 130;
  // The level number is the fourth child of the template, found by its place and not by name.
  if (copy->childCount() > 3)
    if (auto* t = copy->child(3)->get<eng::Text>()) t->text = std::to_string(BtnId);

  int L = 0;
  if (GameManager* gm = GameManager::instance)
    if (BtnId >= 1 && BtnId <= int(gm->AllAnswer.size())) {
      const std::string& entry = gm->AllAnswer[BtnId - 1];
      // The word after the last comma gives the letter count; an entry without a comma is taken
      // whole. With no entry L stays 0 and the count is left blank.
      const std::size_t comma = entry.rfind(',');
      L = int(GetAllWord::Decode(comma == std::string::npos ? entry : entry.substr(comma + 1)).size());
    }
  if (GameObject* count = copy->find("Count"))
    if (auto* t = count->get<eng::Text>()) t->text = L > 0 ? Fa::faConvert("حرفی") + " " + std::to_string(L) : "";
  // Lengths outside 3 to 7 are not tallied and so do not show in the title line.
  switch (L) {
    case 3: ++Se; break;
    case 4: ++Ch; break;
    case 5: ++Pa; break;
    case 6: ++Sh; break;
    case 7: ++Ha; break;
    default: break;
  }
}

void ScrollMenu::ExitMarahelPanel() { startRoutine(ExitMarahelRoutine()); }

eng::Routine ScrollMenu::ExitMarahelRoutine() {
  co_await eng::Seconds(0.5f);
  // Cleared half a second after the list is told to close, so later steps no longer take the menu
  // for one just returned to.
  SolveLevelAndReturn = false;
  ReturnFromeSceneGame = false;
  SetShown(NoSelect, false);
}

void ScrollMenu::GoToLevel(int LevelNameStart) {
  TapsellStart::DestroyStandardBanner();
  Prefs::set(keys::SolveLevelAndReturn, false);
  Prefs::set(keys::ReturnFromeSceneGame, false);
  // Stored from the frontier, LevelName, and not from the level chosen.
  Prefs::set(keys::IncraceScoreInFasl, LevelReward(LevelName));
  // A level beyond the frontier goes no further than this: the return flags are already cleared,
  // but no game screen opens.
  if (LevelName < LevelNameStart) return;

  Prefs::set(keys::LevelNameStarted, LevelNameStart);
  // A level from the list is never the daily game, whatever was played before it.
  Prefs::set(keys::StartGameRozane, false);
  SetShown(GameScene, true);
  // The line drawer is looked up at the first start of a level and kept from then on.
  if (!Line && LineDrawer::instance) Line = LineDrawer::instance->gameObject();
  SetShown(Line, true);
  if (GameManager::instance) GameManager::instance->SetDefault(false);
  if (MarahelAnim::Instance) MarahelAnim::Instance->AnimateOut();
  // Saved so that Start1 can come back to this page and not to the newest one.
  Prefs::set(keys::StageNumber, StageNumber);
  Prefs::set(keys::SceneMainNowQ, false);
}

// ------------------------------------------------------------------ title page

void ScrollMenu::StartGame() {
  SoundSet::Click();
  if (eng::Scene* s = scene())
    if (auto* share = s->findComponent<ShareImage>(true)) share->DownloadBanner();
  // Only arms the guide; RbtnsHGG::update decides on a later frame whether it is still due.
  if (RbtnsHGG::instance) RbtnsHGG::instance->ShowGhPanel = true;
  StartGamePlay = true;
  Prefs::set(keys::StartGame, true);
  Prefs::set(keys::StartGameRozane, false);
  SetShown(MainPage, false);
  if (AdsManager::instance) AdsManager::instance->RequestStandardBanner();
  // Waits until the information guide has been shown, so the two do not meet on the screen. The
  // flag is dropped once the frame is found, and Start1 sets it again on a fresh entry.
  if (Prefs::get(keys::NewVersion) && Prefs::get(keys::OneShowNewVersion) && Prefs::get(keys::ShowedRGh)) {
    if (GameObject* frame = Child(NewVersionPanel, "BackNewVersion")) {
      Prefs::set(keys::OneShowNewVersion, false);
      if (DialogController::instance) DialogController::instance->AddWindowToList(frame, true);
      if (PanelShowAndHideAnimation::instance)
        PanelShowAndHideAnimation::instance->ShowPanel(frame, 0.6f, 0, eng::Ease::OutBack);
    }
  }
}

// The map stays as it is behind the title page; only the stored mark that play has begun is taken
// back.
void ScrollMenu::BackToMain() {
  SoundSet::Click();
  StartGamePlay = false;
  Prefs::set(keys::StartGame, false);
  SetShown(MainPage, true);
}

void ScrollMenu::ExitGameApp() {
  SoundSet::Click();
  // The frame inside the panel is what gets listed and animated; if it is missing the press only
  // makes its click.
  GameObject* frame = Child(ExitGame, "Back");
  if (!frame) return;
  if (DialogController::instance) DialogController::instance->AddWindowToList(frame, true);
  if (PanelShowAndHideAnimation::instance)
    PanelShowAndHideAnimation::instance->ShowPanel(frame, 0.6f, 0, eng::Ease::OutBack);
}
