#pragma once
// The daily panel's contents: the calendar of the server's Solar Hijri month with the stars
// won on each day, the month's star total with its four medals, and the year's daily-puzzle
// file, from which today's five source words are stored for daily play. The file is kept for
// the rest of the run once it has arrived, as long as the server's year is the one it was
// fetched for.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

class GetGameLevel : public eng::Component {
 public:
  static constexpr const char* kPath = "/GamesApk/quorvane/GameRozaneh%20New.php";
  static constexpr const char* kServerError = "متاسفانه ارتباط با سرور برقرار نشد، لحظاتی بعد دوباره امتحان کنید";

  std::string _url;
  std::string _AllText;
  std::vector<std::string> _AllDayLevels;
  int _NumberDay = 0;             // day of the Solar Hijri year, 1..366
  std::vector<std::string> Date;  // the server date: year, month, day
  std::string NameDayOfWeek;
  bool Kabiseh = false;
  int DayOfWeek = 0;  // weekday of the month's first day, Saturday 0

  eng::GameObject* daysParent = nullptr;
  std::vector<eng::GameObject*> Daysfull;
  std::array<eng::GameObject*, 4> Medals{};
  eng::GameObject* StartButton = nullptr;  // siblings "StarOk1".."StarOk3"
  eng::Text* txtStar = nullptr;
  std::array<eng::Text*, 4> txtStarGoal{};  // txtStar1..txtStar4
  eng::Text* txtMount = nullptr;
  eng::Slider* SliderStar = nullptr;
  std::string PastDaysColorHex = "8D0000FF", TodayColorHex = "FFFFFFFF", futureColorHex = "636363FF";
  eng::Color PastDaysColor, TodayColor, futureColor;
  std::vector<std::string> StarCount;
  int SumStar = 0;
  eng::GameObject* rectScene = nullptr;
  eng::GameObject* rectTaghvim = nullptr;

  void onRegister() override;
  void onFirstFrame() override;

  void GetSumStarFirstShow();
  void SaveStarCount();
  void ShowStarPanelWithStarCount();
  // Lays out the calendar from the server date and fetches the day's puzzles; opens the panel
  // or tells the player the server could not be reached.
  void ResaveLevelFromNet();
  eng::Routine getAllText();
  void ShowHideTagvim(int StartDayShow, int TodayNumber, int lastDayShow);

  static std::string GetMountName(int mounthNumber);
  static int MonthLength(int month, bool leap);
  static int DayOfYear(int month, int day);
  static int WeekdayNumber(const std::string& name);  // unknown names count as Saturday
  static int GetFirstDayWeekOfMountName(int day, const std::string& NameWeekDay);
  static eng::Color HexToColor(const std::string& hex, int ColorAlpha);
  // "starCount" as stored is 31 integers 0..3 joined by ",".
  static bool ValidStarRecord(const std::string& s);
  // A body that can be the daily-puzzle file (a server error page is not).
  static bool LooksLikePuzzleFile(const std::string& body);
  // What is wrong with a day's entry, or "" when it is five dictionary words.
  static std::string EntryFault(const std::string& entry);

 private:
  void Failure();
  void OpenPanel(const std::string& entry);
  bool laidOut_ = false;
  std::string fileYear_;  // the server year the file in _AllText was fetched for
};
