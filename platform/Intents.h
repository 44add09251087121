#pragma once
// Activity intents as the game starts them on a phone. Here every intent is recorded (in
// memory, and a line in the data folder's "intents.log"); one whose data is an http or https
// link is also opened in the desktop's browser through xdg-open, started directly with an
// argument vector (no shell sees the link). Store and messenger links are only recorded.
#include <string>
#include <vector>

#include "platform/DataFolder.h"

namespace plat {

struct Intent {
  static constexpr const char* ACTION_VIEW = "android.intent.action.VIEW";
  static constexpr const char* ACTION_EDIT = "android.intent.action.EDIT";
  std::string action;   // empty: no action set
  std::string data;     // the data URI as text
  std::string package;  // empty: no target package
};

class Intents {
 public:
  static constexpr const char* kLog = "intents.log";

  explicit Intents(DataFolder& folder, bool launch = true) : folder_(folder), launch_(launch) {}
  ~Intents();
  Intents(const Intents&) = delete;
  Intents& operator=(const Intents&) = delete;

  void startActivity(const Intent& intent);
  // A web link, as the game opens its channel links: a view intent without package.
  void openUrl(const std::string& url);

  // Off in tests: links are recorded but no browser is started.
  void setLaunching(bool on) { launch_ = on; }

  struct Record {
    Intent intent;
    bool webLink = false;  // would be (or was) handed to the browser
  };
  const std::vector<Record>& started() const { return started_; }

  static bool isWebLink(const std::string& uri);

 private:
  void launchBrowser(const std::string& url);
  void reap();

  DataFolder& folder_;
  bool launch_;
  std::vector<Record> started_;
  std::vector<int> children_;
};

}  // namespace plat
