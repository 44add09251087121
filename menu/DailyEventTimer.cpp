/*
 * Runs a per-frame clock from occasional server times. A fetch marks its result with timerSet;
 * update() evaluates it once against the stored date, the sub-level reached and the window, then
 * starts a countdown to the window's start, its end or midnight. A countdown reaching zero goes
 * through validateTime() back to the fetch, closing the loop. Progress is shared through Prefs, so
 * the day reset must come before the window is evaluated.
 */
#include "menu/DailyEventTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "online/TimeManager.h"
#include "platform/Platform.h"
#include "puzzle/GameManager.h"
#include "shell/DialogController.h"
#include "shell/MessageBox.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"

namespace {
void SetShown(eng::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

// The trailing %c catches leftovers: "08:00:00" converts three fields and gives 28800, while
// "08:00:00x" converts four and is refused. On failure seconds keeps its old value.
bool DailyEventTimer::ParseTime(const std::string& s, double& seconds) {
  int h = 0, m = 0, sec = 0;
  char tail = 0;
  if (std::sscanf(s.c_str(), "%d:%d:%d%c", &h, &m, &sec, &tail) != 3) return false;
  if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59) return false;
  seconds = h * 3600.0 + m * 60.0 + sec;
  return true;
}

bool DailyEventTimer::CheckInternetConnection() { return plat::Platform::get().reachability.reachable(); }

bool DailyEventTimer::DailyPlaying() {
  return ScrollMenu::InGame() && GameManager::instance && GameManager::instance->StartGameRozane;
}

void DailyEventTimer::onFirstFrame() {
  // Stays shut until startCountdown2 opens it, which needs a server time inside the window.
  if (timerButton) timerButton->interactable = false;
  CheckNetConnect = false;
  if (!ParseTime(StartTime, eventStartTime)) eng::logLine("daily clock: start time \"" + StartTime + "\" does not read");
  if (!ParseTime(EndTime, eventEndTime)) eng::logLine("daily clock: end time \"" + EndTime + "\" does not read");
  StartCheckTime();
}

double DailyEventTimer::now() const { return scene() ? scene()->time() : 0; }

double DailyEventTimer::RetryIn() const { return retryAt_ < 0 ? 0 : std::max(0.0, retryAt_ - now()); }

void DailyEventTimer::StartCheckTime() {
  // The network's return, a due retry and a finished countdown can all ask in the same frame; the
  // running routine absorbs the extra calls.
  if (checking_.running()) return;
  checking_ = startRoutine(CheckTime());
}

eng::Routine DailyEventTimer::CheckTime() {
  // No retry is scheduled here: update() starts a new check once the network is reachable again.
  if (!CheckInternetConnection()) {
    disableButton(kOffline);
    co_return;
  }
  // Set even if the fetch then fails, so update() doesn't start another check on each reachable
  // frame; from here the retry delay sets the pace.
  CheckNetConnect = true;
  retryAt_ = -1;
  if (timeLabel) timeLabel->text = kChecking;
  // A server clock standing at a countdown's end answers with the same zero at once: one
  // question a second is enough to see the next second come.
  if (lastFetchAt_ >= 0 && now() - lastFetchAt_ < kMinFetchGap)
    co_await eng::Seconds(float(kMinFetchGap - (now() - lastFetchAt_)));
  if (TimeManager* time = TimeManager::instance) {
    lastFetchAt_ = now();
    fetch_ = startRoutine(time->getTime());
    co_await eng::Until([this] { return !fetch_.running(); });
  }
  updateTime();
  // The server may be down while the network is up: nothing else would ask again.
  if (timerSet) {
    // Success resets the delay. Repeated failures wait 5, 10, 20, 40, 80, 160 and then 300
    // seconds, as doubling 160 would pass the limit.
    retryGap_ = kFirstRetry;
  } else if (CheckInternetConnection()) {
    retryAt_ = now() + retryGap_;
    retryGap_ = std::min(retryGap_ * 2, kLongestRetry);
  }
}

void DailyEventTimer::updateTime() {
  TimeManager* time = TimeManager::instance;
  if (!time || !time->TimeResaveFromNet) {
    timerSet = false;
    eng::logLine("Moskeli dar daryafte Zaman Pish Amade.");
    return;
  }
  double t = 0;
  // A reply that does not read counts as a failed fetch, leaving currentTime as it was and letting
  // CheckTime schedule a retry.
  if (!ParseTime(time->_currentTime, t)) {
    timerSet = false;
    return;
  }
  currentTime = t;
  timerSet = true;
  CurrentTimee = time->_currentTime;
}

void DailyEventTimer::ResetDay() {
  Prefs::Transaction tx;
  Prefs::remove(keys::HelpAnswerSelected);
  Prefs::set(keys::HelpAnswerSelectedShow, 0);
  Prefs::remove(keys::BuyChar, keys::kDailyLevel);
  Prefs::remove(keys::Javabha, keys::kDailyLevel);
  Prefs::set(keys::Emteyaz, 0);
  Prefs::set(keys::LevelRozaneName, 1);
  // Storing the new date is what stops the next evaluation from resetting the same day again.
  Prefs::set(keys::DateInternet, DateInternet);
  Prefs::remove(keys::ShowNumberChar, keys::kDailyLevel);
  newDayPending_ = false;
}

void DailyEventTimer::ApplyNewDayIfDue() {
  if (DailyPlaying() || DateInternet.empty()) return;
  if (newDayPending_ || DateInternet != Prefs::get(keys::DateInternet)) ResetDay();
}

void DailyEventTimer::startWindow() {
  countToNextDay_ = false;
  // Both ends belong to the window. With a start of 08:00:00, a server time of 07:00:00 (25200)
  // leaves 3600 seconds, so tcounter starts at 3600000.
  if (eventStartTime <= currentTime && currentTime <= eventEndTime) {
    _remainingTime = eventEndTime - currentTime;
    tcounter = _remainingTime * 1000;
    countIsReady2 = true;
  } else if (currentTime < eventStartTime) {
    _remainingTime = eventStartTime - currentTime;
    tcounter = _remainingTime * 1000;
    countIsReady = true;
  } else {
    dayOver();
  }
}

void DailyEventTimer::dayOver() {
  disableButton(kDayOver);
  // No window countdown runs now to clear this flag, so it is cleared here; otherwise each frame
  // would restart the midnight count from the same currentTime. At 20:00:00 that count starts at
  // 14400000 ms.
  timerSet = false;
  nextDayCounter_ = (24 * 3600 - currentTime) * 1000;
  countToNextDay_ = true;
}

void DailyEventTimer::update() {
  const float dt = scene() ? scene()->deltaTime() : 0.f;
  if (newDayPending_) ApplyNewDayIfDue();
  if (timerSet) {
    if (!DateInternet.empty() && DateInternet != Prefs::get(keys::DateInternet)) {
      // During daily play only the reset waits; the window is still evaluated with the new time.
      if (DailyPlaying())
        newDayPending_ = true;
      else
        ResetDay();
      // The sub-level check is skipped on a new date: the stored number is either just reset to 1
      // or still belongs to the old day.
      startWindow();
    } else if (Prefs::get(keys::LevelRozaneName) > 5) {
      dayOver();
    } else {
      startWindow();
    }
  }
  GardoneStep();
  const bool reachable = CheckInternetConnection();
  if (!reachable) CheckNetConnect = false;
  if (reachable && !CheckNetConnect) StartCheckTime();
  if (retryAt_ >= 0 && now() >= retryAt_) {
    retryAt_ = -1;
    StartCheckTime();
  }
  // These run in the same frame as startWindow() and clear timerSet, so one server time starts one
  // countdown instead of restarting it every frame.
  if (countIsReady) startCountdown(dt);
  if (countIsReady2) startCountdown2(dt);
  if (countToNextDay_) {
    nextDayCounter_ -= double(dt) * 1000;
    if (nextDayCounter_ <= 0) {
      countToNextDay_ = false;
      validateTime();
    }
  }
}

void DailyEventTimer::startCountdown(float dt) {
  timerSet = false;
  tcounter -= double(dt) * 1000;
  if (timerButton) timerButton->interactable = false;
  if (timeLabel) timeLabel->text = std::string(kToStart) + GetRemainingTime(tcounter);
  if (tcounter <= 0) {
    countIsReady = false;
    validateTime();
  }
}

void DailyEventTimer::startCountdown2(float dt) {
  timerSet = false;
  tcounter -= double(dt) * 1000;
  enableButton(std::string(kToEnd) + GetRemainingTime(tcounter));
  if (tcounter <= 0) {
    countIsReady2 = false;
    validateTime();
  }
}

std::string DailyEventTimer::GetRemainingTime(double x) {
  // Past zero the clock has run out; it shows zero until the fetch answers.
  const long long total = x > 0 ? (long long)(x / 1000) : 0;
  char buf[16];
  // Part seconds are cut off: 3661999 ms shows as 01:01:01.
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", (total / 3600) % 24, (total / 60) % 60, total % 60);
  Timeformat = buf;
  return Timeformat;
}

void DailyEventTimer::validateTime() { StartCheckTime(); }

void DailyEventTimer::enableButton(const std::string& x) {
  if (timerButton) timerButton->interactable = true;
  if (timeLabel) timeLabel->text = x;
}

void DailyEventTimer::disableButton(const std::string& x) {
  if (timerButton) timerButton->interactable = false;
  if (timeLabel) timeLabel->text = x;
  // Both countdowns must stop too, or startCountdown2 would open the button again and overwrite
  // the message in the same or next frame.
  countIsReady = false;
  countIsReady2 = false;
}

void DailyEventTimer::StartGameRozane() {
  SoundSet::Click();
  Prefs::Transaction tx;
  Prefs::set(keys::SolveLevelAndReturn, false);
  Prefs::set(keys::ReturnFromeSceneGame, false);
  LevelRozaneName = Prefs::get(keys::LevelRozaneName);
  Prefs::set(keys::Day, NumberOfDay);
  // Sub-levels run from 1 to 5; a higher number means the day is finished, so the daily game is
  // not marked as started and the panel stays open.
  if (LevelRozaneName > 5) return;
  Prefs::set(keys::LevelNameStarted, keys::kDailyLevel);
  Prefs::set(keys::StartGameRozane, true);
  if (MessageBox* box = MessageBox::Instance) box->SetTopBrAndElementView(false, false, false, false);
  ScrollMenu* menu = ScrollMenu::instance;
  if (!menu) return;
  SetShown(menu->GameScene, true);
  SetShown(menu->Line, true);
  if (DialogController::instance) DialogController::instance->RemoveLastWindowFromList(menu->GameRozanePanel);
  SetShown(menu->GameRozanePanel, false);
  // The panel is left for the game screen.
  Prefs::set(keys::SceneMainNowQ, false);
  if (GameManager* gm = GameManager::instance) gm->SetDefault(false);
}
