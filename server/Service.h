#pragma once
// What the server answers, apart from the network: the time file, the
// daily-puzzle file, the pictures and the control endpoint.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/Backend.h"
#include "server/Clock.h"
#include "server/DailyPuzzles.h"
#include "server/ServerStore.h"
#include "server/Settings.h"

#ifndef QUORVANE_DATA_DIR
#define QUORVANE_DATA_DIR "data"
#endif
#ifndef QUORVANE_SERVER_PICTURES
#define QUORVANE_SERVER_PICTURES "server/pictures"
#endif

namespace qserver {

struct ServiceConfig {
  std::string dataFolder;                     // written by the server, nothing else is
  std::string gameDataFolder = QUORVANE_DATA_DIR;  // daily_sources.txt is read from here
  std::string picturesFolder = QUORVANE_SERVER_PICTURES;
  bool control = false;
  double rateLimit = 50;  // backend requests a second per address (burst twice that); 0: no limit
};

struct Request {
  std::string method;  // "GET", "POST", ...
  std::string target;  // as sent, percent-encoded, with any query
  std::string body;
  bool fromLoopback = false;
  std::string remote;        // the sender, for the rate limit (every loopback address is one)
  std::string controlToken;  // the X-Control-Token header
  bool hasOrigin = false;    // an Origin header came: a page in a browser sent it
};

struct Reply {
  int status = 200;
  std::string contentType = "text/plain; charset=utf-8";
  std::string body;
  std::shared_ptr<const std::string> shared;  // when set, the body (a file kept as it is served)
  std::vector<std::pair<std::string, std::string>> headers;
};

class Service {
 public:
  explicit Service(ServiceConfig config);

  // Makes the data folder, reads or writes the settings, opens the store and
  // loads the daily sources and pictures. Problems that leave the server usable
  // go to `warnings`; false, with `error`, when it cannot run at all.
  bool start(std::string& error, std::vector<std::string>& warnings);

  Reply handle(const Request& req);

  const ServiceConfig& config() const { return config_; }
  std::string settingsPath() const { return config_.dataFolder + "/settings.txt"; }

  // The server's clock: the real one, or as pinned or shifted by the control endpoint.
  int64_t now();
  // Built once a second on each thread (and again after a change of the settings or
  // the clock), so the files' read path takes no lock.
  std::string timeFile();
  std::shared_ptr<const std::string> dailyFile();  // nullptr: no daily puzzles
  int bannerCount() const { return int(banners_.size()); }

  // "a=1&b=2" into pairs, percent-decoded; nullopt for a bad escape. An HTML form
  // sends a blank as '+' (plusIsBlank); the control endpoint's '+' is a plus sign.
  static std::optional<Form> parseForm(const std::string& body, bool plusIsBlank = false);

  // The header that carries the control token, and the token's file in the data folder.
  static constexpr const char* kTokenHeader = "X-Control-Token";
  static constexpr const char* kTokenFile = "control-token";
  const std::string& controlToken() const { return token_; }

  // Percent-decodes a path; nullopt for a bad escape or a NUL byte.
  static std::optional<std::string> decodePath(const std::string& target);

 private:
  Reply control(const Request& req, const std::string& path);
  Reply controlClock(const Request& req);
  Reply controlSettings(const Request& req);
  std::string clockState();
  std::string zone();
  bool secureFolder(std::string& error);
  bool loadOrMakeToken(std::string& error);
  void passCodes();  // the settings' codes to the backend; with mu_ held
  std::string buildTimeFile();
  void changed() { version_.fetch_add(1, std::memory_order_release); }  // settings or clock

  ServiceConfig config_;
  ServerStore store_;
  Backend backend_{store_};
  DailyPuzzles daily_;
  std::string invitePicture_;
  std::vector<std::string> banners_;
  std::string token_;

  const uint64_t id_;                   // tells this service's cached files from another's
  std::atomic<uint64_t> version_{1};  // moves on every change of settings_ or override_
  std::mutex mu_;  // settings_ and override_
  Settings settings_;
  std::optional<ClockOverride> override_;
};

}  // namespace qserver
