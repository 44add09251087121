#pragma once
// Stand-ins for the advert networks' SDKs. A request takes its outcome from a script (tests
// set it; the player's machine reads "adsdk.txt" from the data folder); every answer is queued
// and delivered on the main thread in a later frame, never inside the call that asked. A shown
// video is a visible placeholder: full screen, the network's name, a countdown and a close
// button; a banner is a labelled 320x50 strip at the bottom of the screen.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace eng {
class Text;
}

namespace adsdk {

enum class Outcome {
  Watched,       // fills; the video plays to its end and pays
  ClosedEarly,   // fills; the viewer closes it half way, no reward
  NoFill,        // answers that there is no advert
  Error,         // answers with an error
  NeverAnswers,  // no answer at all
};

struct Step {
  Outcome outcome = Outcome::Watched;
  float latency = 1.f;  // seconds until a load answers
};

// The outcomes of the next requests of each network, in order; once they are used up, the
// network's default (the last step a file or a test gave, or a watched video after 1 s).
class Scripts {
 public:
  void push(const std::string& network, Step s) { queued_[key(network)].push_back(s); }
  void setDefault(const std::string& network, Step s) { defaults_[key(network)] = s; }
  Step next(const std::string& network);
  void clear();

  // Lines "network = outcome [latency], outcome [latency] ..." (network admob, tapsell,
  // adivery or *; outcome watched, closed, nofill, error, never) and "seconds = N" for the
  // length of a video; "#" starts a comment. The steps queue in order and the last one stays
  // as the default. A line that does not read is skipped; false when any was.
  bool parse(const std::string& text);
  float videoSeconds = 5;

 private:
  static std::string key(const std::string& network);
  std::map<std::string, std::deque<Step>> queued_;
  std::map<std::string, Step> defaults_;
};

// What a video request reports, each at most once and in this order: loaded or failed; then,
// for a shown video, shown, rewarded (watched to the end) and closed.
struct VideoCallbacks {
  std::function<void()> loaded;
  std::function<void(const std::string& error)> failed;
  std::function<void()> shown, rewarded, closed;
};

// A native advert as a network hands it over; an empty picture is one the advert has not.
// `image` is the landscape picture; Tapsell's adverts may also bring a portrait one.
struct NativeFill {
  std::string headline = "Test advert", body = "A placeholder native advert", cta = "Open";
  std::string image = "sprites/background_menu", icon = "sprites/icon_coins";  // sprite paths
  std::string portrait;
};

struct NativeCallbacks {
  std::function<void(const NativeFill&)> loaded;
  std::function<void(const std::string& error)> failed;
};

struct BannerCallbacks {
  std::function<void()> loaded;
  std::function<void(const std::string& error)> failed;
};

class AdSdk : public eng::Component {
 public:
  static AdSdk* instance;
  static constexpr const char* kSettingsFile = "adsdk.txt";

  Scripts scripts;
  eng::GameObject* canvas = nullptr;  // where the placeholder and the strips are drawn

  void onRegister() override;
  void onDestroyed() override;
  void update() override;

  // Runs fn on the main thread once delay seconds have passed, at the earliest next frame.
  void post(float delay, std::function<void()> fn);

  // One video request of a network; its script step decides what comes back.
  int loadVideo(const std::string& network, VideoCallbacks cb);
  bool videoReady(int id) const;
  // Shows a loaded video full screen; false when the request has none to show.
  bool showVideo(int id);
  // The placeholder on the screen (null when none shows) and its close button's press.
  eng::GameObject* placeholder() const;
  void pressClose();
  bool rewardDue() const;  // the showing video has run to its end

  // An interstitial: loads like a video (same callbacks, no reward) and shows the same
  // placeholder with its own caption.
  int loadInterstitial(const std::string& network, VideoCallbacks cb);
  // Drops an advert object: nothing more comes from it and every later call with its handle
  // does nothing.
  void destroy(int id);
  bool alive(int id) const;

  // A native advert; its fill is nativeFill as it stands when the answer comes.
  void loadNative(const std::string& network, NativeCallbacks cb);
  NativeFill nativeFill;

  // Start-up of a network: done runs in a later frame. Consent and logging are what the
  // build says; the stand-ins only keep them.
  void initialize(const std::string& network, std::function<void()> done);
  std::map<std::string, bool> consent;
  bool logging = false;

  // Banners: a load answers by script; show puts the strip at the bottom of the screen.
  void loadBanner(const std::string& network, BannerCallbacks cb);
  void showBanner(const std::string& network);
  void hideBanner(const std::string& network);
  void destroyBanner(const std::string& network);
  eng::GameObject* banner(const std::string& network) const;

  // Reads the settings file of the data folder into the scripts (when there is one).
  void readSettings();

 private:
  struct Video;
  struct Event {
    double due;
    std::uint64_t frame;
    std::function<void()> fn;
  };
  void endShow(bool early);
  int load(const std::string& network, VideoCallbacks cb, bool interstitial);
  void tick();

  std::vector<Event> events_;
  std::map<int, std::shared_ptr<Video>> videos_;
  std::shared_ptr<Video> showing_;
  eng::Ref<eng::GameObject> view_;
  // The canvas of the placeholder, raised over the other root objects (the flying coins)
  // while an advert shows, and its place to go back to.
  eng::Ref<eng::GameObject> raised_;
  int raisedFrom_ = -1;
  eng::Text* countdown_ = nullptr;
  double shownAt_ = 0;
  bool rewardPosted_ = false;
  std::map<std::string, eng::Ref<eng::GameObject>> banners_;
  int nextId_ = 1;
};

const char* outcomeName(Outcome o);

}  // namespace adsdk
