#pragma once
// The server's date, time and remote settings. The game never trusts the device clock: its
// today and now, the advert caps and switches, the latest version and the banner set come
// from one small key=value file on the web host. Every value is kept as the reply wrote it;
// each consumer converts its own. A reply is applied whole, in a fixed order, or not at all.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

class TimeManager : public eng::Component {
 public:
  inline static TimeManager* instance = nullptr;

  using Rows = std::vector<std::vector<std::string>>;

  bool TimeResaveFromNet = false;
  std::string _url;
  Rows quorvaneData;

  std::string _currentDate, _currentTime, _currentKabise, _currentRozJari, _currentMahJari, _currentRozHafteh,
      _currentVersion, _currentAdiveryCount, _currentTapsellCount, _currentAdmobCount,
      _currentRewardedInterstitialCount, _currentAdmobRewardedInterstitialShow, _currentAdiveryBanerShow,
      _currentTapsellBanerShow, _currentAdmobBanerShow, _currentAdmobNativeShow, _currentBannerCountForDownload,
      _currentDateUploadBaners;

  static constexpr const char* kPath = "/GamesApk/time/QuorvaneData.php";

  void onRegister() override;
  void onDestroyed() override;

  // One request; ends once the reply is applied or the failure recorded. The caller tests
  // the network first and runs this on a component of its own.
  eng::Routine getTime();

  // The reply cut at line feeds into rows, each row cut at every "=".
  static Rows Split(const std::string& body);
  // Index of the first row whose first cell is str, or -1.
  static int indexOfRowArray2D(const Rows& array, const std::string& str);

  // Reads every key of the body and hands the values out. False, with nothing changed, when
  // a key is missing or a value does not read as its form.
  bool Apply(const std::string& body);

  // The forms values must have.
  static bool IsDate(const std::string& v);
  static bool IsTime(const std::string& v);
  static bool IsInteger(const std::string& v);
  static bool IsBool(const std::string& v);
  static bool IsWeekday(const std::string& v);
  static long long ReadInteger(const std::string& v);  // a value that IsInteger
  static bool ReadBool(const std::string& v);          // a value that IsBool
};
