#pragma once
// The analytics service: a start-up check whose answer comes back on the main thread in a
// later poll(), and named events appended to "analytics.log" in the data folder.
#include <functional>
#include <string>
#include <vector>

#include "platform/DataFolder.h"

namespace plat {

enum class DependencyStatus { Available, Unavailable };
const char* statusName(DependencyStatus s);

// What the service hands out once it is ready.
struct AnalyticsApp {
  std::string name = "[DEFAULT]";
};

class Analytics {
 public:
  static constexpr const char* kLog = "analytics.log";

  explicit Analytics(DataFolder& folder) : folder_(folder) {}

  // The answer is delivered by a later poll(), never inside this call.
  void checkAndFixDependencies(std::function<void(DependencyStatus)> done);
  // Once per frame.
  void poll();
  // The default application object; null until a check has reported the service available.
  const AnalyticsApp* defaultApp() const { return ready_ ? &app_ : nullptr; }

  void logEvent(const std::string& name);
  const std::vector<std::string>& events() const { return events_; }

  // What the next checks report (tests).
  void setCheckResult(DependencyStatus s) { result_ = s; }

 private:
  DataFolder& folder_;
  DependencyStatus result_ = DependencyStatus::Available;
  std::vector<std::function<void(DependencyStatus)>> waiting_;
  std::vector<std::string> events_;
  AnalyticsApp app_;
  bool ready_ = false;
};

}  // namespace plat
