#pragma once
// The daily challenge's clock. It asks the server for the date and time, resets the day's
// state when the server date has moved on, and keeps the daily panel's start button open only
// inside the day's window, with a countdown to the window's start or end beside it. The
// server time is taken once per fetch; the countdown then runs on the frame time, and a
// countdown that ends fetches again. A day that is over (finished, or past the window) keeps
// counting down to midnight and fetches then, so a game left open reaches the next day. At
// most one fetch starts a second (a server clock that stands still at a countdown's end would
// otherwise be asked every frame), and a failed fetch is retried after 5 s, doubling up to
// 5 minutes.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class DailyEventTimer : public eng::Component {
 public:
  inline static DailyEventTimer* instance = nullptr;

  static constexpr const char* kOffline = "دستگاه به اینترنت متصل نیست";
  static constexpr const char* kChecking = "بررسی وضعیت بازی";
  static constexpr const char* kDayOver = "پایان چالش امروز،فردا برمی گردیم";
  static constexpr const char* kToStart = "زمان باقیمانده تا شروع چالش امروز : ";
  static constexpr const char* kToEnd = "زمان باقیمانده تا پایان چالش امروز : ";

  eng::Button* timerButton = nullptr;  // the daily panel's start button
  eng::Text* timeLabel = nullptr;      // the status line beside it
  std::string StartTime = "00:00:00", EndTime = "23:59:59";  // the day's window, set by the scene
  double tcounter = 0;                 // milliseconds left in the running countdown
  std::string DateInternet, DateInternetGardone;  // the server's date, from its reply
  eng::GameObject* Gardone = nullptr;             // the prize wheel's panel
  double eventStartTime = 0, eventEndTime = 0;    // the window, seconds of the day
  double currentTime = 0;                         // server time of the last applied reply
  double _remainingTime = 0;
  std::string Timeformat;
  bool timerSet = false;       // a fresh server time waits to be evaluated
  bool countIsReady = false;   // counting down to the window's start
  bool countIsReady2 = false;  // counting down to the window's end
  bool CheckNetConnect = false;
  int LevelRozaneName = 0;
  int NumberOfDay = 0;  // today's day of the month
  std::string CurrentTimee;
  bool EndFasl = false, StartedPanelGardone = false, gardoneCheckShod = false;

  // The first one registered stays.
  void onRegister() override {
    if (!instance) instance = this;
  }
  void onDestroyed() override {
    if (instance == this) instance = nullptr;
  }
  void onFirstFrame() override;
  void update() override;

  // Starts the fetch routine (as the scene's triggers do); a fetch under way serves them all.
  void StartCheckTime();
  bool Checking() const { return checking_.running(); }
  // Seconds until a failed fetch is tried again (0: none is due).
  double RetryIn() const;
  // Whether the day is over and the countdown to the next day's fetch runs.
  bool CountingToNextDay() const { return countToNextDay_; }

  static constexpr double kMinFetchGap = 1;       // seconds between two fetches
  static constexpr double kFirstRetry = 5;        // after a failed fetch
  static constexpr double kLongestRetry = 5 * 60;
  eng::Routine CheckTime();
  void updateTime();
  // The start button: the day's current sub-level on the game screen.
  void StartGameRozane();
  void enableButton(const std::string& x);
  void disableButton(const std::string& x);
  void startCountdown(float dt);
  void startCountdown2(float dt);
  std::string GetRemainingTime(double x);
  void validateTime();
  static bool CheckInternetConnection();

  // A new server day noticed while a daily sub-level is on screen waits until the player is
  // off the game screen: it would delete the state of the sub-level under the player.
  void ApplyNewDayIfDue();
  bool NewDayPending() const { return newDayPending_; }

  // The prize wheel's day: a new server date (not right after a chapter's end) brings back the
  // free spin and the advert offer, once per run after the first applied reply.
  void CheckDateForGardone();
  // Opens the wheel by itself, once per run, on the menu, while the day's free spin is unused.
  void GardoneShowOk();

  // "hh:mm:ss" as seconds of the day; false when it does not read.
  static bool ParseTime(const std::string& s, double& seconds);

 private:
  static bool DailyPlaying();
  void GardoneStep();
  void ResetDay();
  void startWindow();
  // The day is over: the button shut, and a countdown to midnight whose end fetches.
  void dayOver();
  double now() const;

  bool newDayPending_ = false;
  eng::RoutineHandle checking_, fetch_;
  double lastFetchAt_ = -1;  // game time the last fetch was sent
  double retryAt_ = -1;      // game time a failed fetch is tried again
  double retryGap_ = kFirstRetry;
  bool countToNextDay_ = false;
  double nextDayCounter_ = 0;  // milliseconds to midnight
};
