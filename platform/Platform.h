#pragma once
// The device services the running game reaches: one set for the whole run, installed by
// the app (or by a test with a fake web transport and a temporary folder).
#include <memory>
#include <string>

#include "platform/Analytics.h"
#include "platform/DataFolder.h"
#include "platform/Http.h"
#include "platform/Intents.h"
#include "platform/Reachability.h"
#include "platform/ShareSheet.h"

namespace plat {

class Platform {
 public:
  struct Options {
    std::string dataFolder;                       // the app's private data folder
    std::shared_ptr<HttpTransport> transport;     // null: a fake that answers nothing
    std::string webHost = "127.0.0.1:8443";
    bool launchIntents = false;                   // open web links in the browser
  };
  explicit Platform(Options o);

  // The game's web host ("host:port", no scheme), as the app was started with.
  const std::string& webHost() const { return webHost_; }

  // The installed set; a default one (temporary folder, fake transport) when none is.
  static Platform& get();
  static void install(std::unique_ptr<Platform> p);
  static bool installed();

  // Once per frame, after the scene has stepped and been drawn.
  void poll();

  DataFolder files;
  HttpClient http;
  Reachability reachability;
  Intents intents;
  ShareSheet share;
  Analytics analytics;
  std::string deviceId();

 private:
  std::string webHost_;
};

}  // namespace plat
