/*
 * Plays out scripted advert requests and draws placeholder adverts in the scene. A request takes
 * its step from the scripts, and its answer goes through post into one event list, which update
 * drains each frame before it advances the showing video. A video sits in a map under its id until
 * it fails, is destroyed or is shown; after that the showing pointer and the queued events keep it
 * alive. Full-screen adverts show one at a time, and their countdown, reward and close run on
 * scene time, so the component needs a scene and regular updates.
 */
#include "platform/adsdk/AdSdk.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "platform/Platform.h"

namespace adsdk {

AdSdk* AdSdk::instance = nullptr;

const char* outcomeName(Outcome o) {
  switch (o) {
    case Outcome::Watched: return "watched";
    case Outcome::ClosedEarly: return "closed";
    case Outcome::NoFill: return "nofill";
    case Outcome::Error: return "error";
    case Outcome::NeverAnswers: return "never";
  }
  return "?";
}

// ------------------------------------------------------------------ scripts

std::string Scripts::key(const std::string& network) {
  // Whitespace is dropped and case folded, so "Ad Mob" and "admob" share one queue. The cast to
  // unsigned char is needed because isspace and tolower are undefined for negative values.
  std::string k;
  for (char c : network)
    if (!std::isspace(static_cast<unsigned char>(c))) k += char(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

Step Scripts::next(const std::string& network) {
  // Both queues are tried before either default: a step queued under "*" wins over the network's
  // own default. A queued step is used up, a default is not.
  for (const std::string& k : {key(network), std::string("*")}) {
    auto q = queued_.find(k);
    if (q != queued_.end() && !q->second.empty()) {
      Step s = q->second.front();
      q->second.pop_front();
      return s;
    }
  }
  for (const std::string& k : {key(network), std::string("*")}) {
    auto d = defaults_.find(k);
    if (d != defaults_.end()) return d->second;
  }
  return {};
}

void Scripts::clear() {
  queued_.clear();
  defaults_.clear();
}

namespace {
std::string trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  // A string of blanks only gives npos for both ends, so it is answered before substr. The \r in
  // the set lets files with Windows line endings read.
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

bool readFloat(const std::string& s, float& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  // The number must fill the whole string, so "1.5s" is refused. from_chars also accepts "inf" and
  // "nan", which isfinite turns away.
  return ec == std::errc() && p == end && std::isfinite(out) && out >= 0;
}

bool readOutcome(const std::string& s, Outcome& o) {
  // Matches against the names that outcomeName prints, so the settings file and the log use the
  // same words.
  for (Outcome c : {Outcome::Watched, Outcome::ClosedEarly, Outcome::NoFill, Outcome::Error, Outcome::NeverAnswers})
    if (s == outcomeName(c)) {
      o = c;
      return true;
    }
  return false;
}
}  // namespace

// Adds to the steps already queued instead of replacing them; a caller who wants a fresh start
// calls clear first.
bool Scripts::parse(const std::string& text) {
  bool allRead = true;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    line = trim(line);
    if (line.empty()) continue;
    const auto eq = line.find('=');
    const std::string name = eq == std::string::npos ? "" : key(line.substr(0, eq));
    const std::string value = eq == std::string::npos ? "" : trim(line.substr(eq + 1));
    // A line without "=" leaves both parts empty and is refused here.
    bool ok = !name.empty() && !value.empty();
    if (ok && name == "seconds") {
      float v = 0;
      // Zero is refused as well: with no length, the first tick of a show would queue the reward
      // ahead of the shown answer.
      ok = readFloat(value, v) && v > 0;
      if (ok) videoSeconds = v;
    } else if (ok) {
      ok = name == "admob" || name == "tapsell" || name == "adivery" || name == "*";
      // Steps are gathered first and queued only when the whole line reads, so one bad item drops
      // its line and leaves the scripts untouched. "admob = nofill 2, watched" queues NoFill after
      // 2 s, then Watched after the default 1 s, and Watched becomes the default.
      std::vector<Step> steps;
      std::istringstream items(value);
      std::string item;
      while (ok && std::getline(items, item, ',')) {
        std::istringstream words(trim(item));
        std::string outcome, latency;
        words >> outcome >> latency;
        Step s;
        ok = readOutcome(key(outcome), s.outcome) && (latency.empty() || readFloat(latency, s.latency));
        std::string rest;
        // A third word in an item makes the line unreadable, as an unknown outcome or a bad
        // latency does.
        if (words >> rest) ok = false;
        steps.push_back(s);
      }
      if (ok && !steps.empty()) {
        for (const Step& s : steps) push(name, s);
        setDefault(name, steps.back());
      }
      ok = ok && !steps.empty();
    }
    if (!ok) {
      eng::logLine("adsdk: settings line skipped: \"" + line + "\"");
      allRead = false;
    }
  }
  return allRead;
}

// ------------------------------------------------------------------ the queue

struct AdSdk::Video {
  // Held by shared_ptr, because queued answers still point at it after it has left the map.
  int id = 0;
  std::string network;
  Step step;
  VideoCallbacks cb;
  bool loaded = false, shown = false;
  bool interstitial = false;
  bool destroyed = false;  // the adapter dropped it: its answers are never delivered
};

void AdSdk::onRegister() {
  instance = this;
  readSettings();
}

void AdSdk::onDestroyed() {
  // A later AdSdk may have taken the pointer over, and the older one must not clear it.
  if (instance == this) instance = nullptr;
}

void AdSdk::readSettings() {
  if (auto text = plat::Platform::get().files.read(kSettingsFile)) scripts.parse(*text);
}

void AdSdk::post(float delay, std::function<void()> fn) {
  eng::Scene* s = scene();
  // The frame number is stored beside the due time so that even a zero delay waits for a later
  // frame. Without a scene both count from 0.
  events_.push_back({(s ? s->time() : 0) + std::max(0.f, delay), s ? s->frameCount() : 0, std::move(fn)});
}

void AdSdk::update() {
  eng::Scene* s = scene();
  if (!s) return;
  // Due events of earlier frames, in the order they were posted; what they post waits.
  std::vector<Event> due;
  // Due events are moved out before any of them runs, because a callback may post again and would
  // invalidate an iterator into events_. When one long frame makes several due, the order of
  // posting decides, not the due time: a 2 s event posted before a 1 s one still runs first.
  for (auto it = events_.begin(); it != events_.end();) {
    if (it->frame < s->frameCount() && it->due <= s->time() + 1e-9) {
      due.push_back(std::move(*it));
      it = events_.erase(it);
    } else {
      ++it;
    }
  }
  for (Event& e : due) e.fn();
  // Runs after the events, so a scripted half-way close takes effect before the reward check even
  // when one slow frame jumps past both moments.
  tick();
}

int AdSdk::loadVideo(const std::string& network, VideoCallbacks cb) { return load(network, std::move(cb), false); }

int AdSdk::loadInterstitial(const std::string& network, VideoCallbacks cb) {
  return load(network, std::move(cb), true);
}

int AdSdk::load(const std::string& network, VideoCallbacks cb, bool interstitial) {
  auto v = std::make_shared<Video>();
  v->interstitial = interstitial;
  v->id = nextId_++;
  v->network = network;
  // The step is taken at the request and not at the answer, so a script is used up in the order of
  // the requests whatever their latencies.
  v->step = scripts.next(network);
  v->cb = std::move(cb);
  videos_[v->id] = v;
  eng::logLine("adsdk: " + network + (interstitial ? " interstitial" : " video") + " request " +
               std::to_string(v->id) + ": " + outcomeName(v->step.outcome));
  switch (v->step.outcome) {
    // The entry stays in the map, so alive holds for the id until destroy is called.
    case Outcome::NeverAnswers: break;
    case Outcome::NoFill:
    case Outcome::Error:
      post(v->step.latency, [this, v] {
        if (v->destroyed) return;
        // Erased before the callback runs, so alive(id) is already false there and the adapter can
        // request again from inside it.
        videos_.erase(v->id);
        if (v->cb.failed) v->cb.failed(v->step.outcome == Outcome::NoFill ? "no fill" : "internal error");
      });
      break;
    case Outcome::Watched:
    case Outcome::ClosedEarly:
      post(v->step.latency, [v] {
        if (v->destroyed) return;
        v->loaded = true;
        if (v->cb.loaded) v->cb.loaded();
      });
      break;
  }
  return v->id;
}

void AdSdk::destroy(int id) {
  auto it = videos_.find(id);
  if (it == videos_.end()) return;
  // A queued answer cannot be withdrawn from events_. It shares this object, finds the flag set
  // and returns without calling back.
  it->second->destroyed = true;
  videos_.erase(it);
}

bool AdSdk::alive(int id) const { return videos_.count(id) > 0; }

void AdSdk::loadNative(const std::string& network, NativeCallbacks cb) {
  const Step step = scripts.next(network);
  eng::logLine("adsdk: " + network + " native request: " + outcomeName(step.outcome));
  if (step.outcome == Outcome::NeverAnswers) return;
  post(step.latency, [this, step, cb = std::move(cb)] {
    // ClosedEarly describes how a video ends, so for a native advert it counts as a fill just as
    // Watched does.
    const bool fills = step.outcome == Outcome::Watched || step.outcome == Outcome::ClosedEarly;
    if (fills && cb.loaded) cb.loaded(nativeFill);
    if (!fills && cb.failed) cb.failed(step.outcome == Outcome::NoFill ? "no fill" : "internal error");
  });
}

void AdSdk::initialize(const std::string& network, std::function<void()> done) {
  if (logging) eng::logLine("adsdk: " + network + " initialised");
  post(0, std::move(done));
}

bool AdSdk::videoReady(int id) const {
  auto it = videos_.find(id);
  return it != videos_.end() && it->second->loaded && !it->second->shown;
}

namespace {
eng::GameObject* fillRect(eng::GameObject* parent, const std::string& name) {
  eng::GameObject* o = parent->addChild(name);
  // Anchors at opposite corners with no size delta stretch the child over its parent.
  o->setAnchors({0, 0}, {1, 1});
  o->setSizeDelta({0, 0});
  o->setAnchoredPosition({0, 0});
  return o;
}
eng::GameObject* placed(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos,
                        eng::Vec2 size) {
  eng::GameObject* o = parent->addChild(name);
  // Both anchors lie on one point, so the size delta is the object's own size.
  o->setAnchors(anchor, anchor);
  o->setSizeDelta(size);
  o->setAnchoredPosition(pos);
  return o;
}
eng::Text* label(eng::GameObject* parent, const std::string& name, const std::string& s, int size, eng::Vec2 anchor,
                 eng::Vec2 pos, eng::Vec2 box, eng::Color color) {
  auto* t = placed(parent, name, anchor, pos, box)->add<eng::Text>();
  t->text = s;
  t->fontSize = t->maxSize = size;
  t->color = color;
  t->alignment = eng::TextAnchor::MiddleCenter;
  t->wrap = false;
  return t;
}
eng::GameObject* canvasOf(eng::Scene* s, eng::GameObject* canvas) {
  return canvas ? canvas : s ? s->findByName("Canvas", false) : nullptr;
}
}  // namespace

bool AdSdk::showVideo(int id) {
  auto it = videos_.find(id);
  eng::GameObject* root = canvasOf(scene(), canvas);
  // A refusal changes nothing, so a loaded video turned away because another is showing can still
  // be shown later.
  if (it == videos_.end() || !it->second->loaded || it->second->shown || showing_ || !root) return false;
  auto v = it->second;
  v->shown = true;
  // The id leaves the map here, so a second showVideo with it is refused; showing_ now holds the
  // video.
  videos_.erase(it);
  showing_ = v;
  shownAt_ = scene()->time();
  // Cleared at each start, since the previous video may have left it set.
  rewardPosted_ = false;

  // Drawn over everything, the open panels included, and it takes every press.
  eng::GameObject* view = fillRect(root, "AdPlaceholder");
  view->setLayer(eng::GameObject::Layer::Modal);
  view->add<eng::Image>()->color = eng::Color::rgb8(0x14, 0x18, 0x24);
  eng::GameObject* band = placed(view, "Band", {0.5f, 0.5f}, {0, 120}, {1080, 520});
  band->add<eng::Image>()->color = eng::Color::rgb8(0x2E, 0x6F, 0xD8);
  label(band, "Network", v->network, 120, {0.5f, 0.5f}, {0, 90}, {1000, 180}, eng::Color::white());
  label(band, "Kind", v->interstitial ? "Test advert - interstitial" : "Test advert - rewarded video", 52, {0.5f, 0.5f}, {0, -70}, {1000, 90}, eng::Color::white());
  countdown_ = label(view, "Countdown", "", 96, {0.5f, 0.5f}, {0, -330}, {600, 140}, eng::Color::white());
  eng::GameObject* close = placed(view, "BtnClose", {1, 1}, {-90, -90}, {120, 120});
  close->add<eng::Image>()->color = eng::Color(1, 1, 1, 0.85f);
  close->add<eng::Button>()->onClick.bindListener([this] { pressClose(); });
  label(close, "Text", "X", 64, {0.5f, 0.5f}, {0, 0}, {120, 120}, eng::Color::rgb8(0x14, 0x18, 0x24));
  view_ = view->ref();
  // Only a canvas at the top level is raised. For a nested one raised_ stays empty, and tick and
  // endShow leave its order alone.
  if (root->parent() == nullptr || root->parent() == scene()->root()) {
    raised_ = root->ref();
    raisedFrom_ = root->siblingIndex();
  }
  // Fills in the countdown and raises the canvas at once instead of one update later.
  tick();

  post(0, [v] {
    if (v->cb.shown) v->cb.shown();
  });
  // A viewer who gives up half way.
  if (v->step.outcome == Outcome::ClosedEarly)
    post(scripts.videoSeconds / 2, [this, v] {
      // The viewer may have closed this video already and another may be showing, so the event
      // ends only its own.
      if (showing_ == v) endShow(true);
    });
  return true;
}

void AdSdk::tick() {
  if (!showing_ || !scene()) return;
  // A real SDK's advert is a view over the whole game, coins flying in included.
  if (raised_) raised_->setAsLastSibling();
  const double left = scripts.videoSeconds - (scene()->time() - shownAt_);
  if (countdown_ && showing_->interstitial) countdown_->text = "";
  else if (countdown_) countdown_->text = left > 0 ? std::to_string(int(std::ceil(left))) : "Reward earned";
  // A video scripted to be closed early closes itself half way, before this.
  if (left <= 0 && !rewardPosted_ && !showing_->interstitial) {
    // Set before posting, so later ticks do not pay again. A close pressed in the same frame is
    // posted after the reward, which keeps rewarded ahead of closed.
    rewardPosted_ = true;
    auto v = showing_;
    post(0, [v] {
      if (v->cb.rewarded) v->cb.rewarded();
    });
  }
}

bool AdSdk::rewardDue() const { return rewardPosted_; }

eng::GameObject* AdSdk::placeholder() const { return view_ ? view_.get() : nullptr; }

void AdSdk::pressClose() { endShow(!rewardPosted_); }

void AdSdk::endShow(bool early) {
  // Does nothing when no advert is showing, so a repeated press gives no second closed answer.
  if (!showing_) return;
  auto v = showing_;
  showing_.reset();
  // A raw pointer to a text inside the view; it has to go before the view is destroyed, or a later
  // tick could write through it.
  countdown_ = nullptr;
  if (view_) view_->destroy();
  view_ = {};
  if (raised_ && raisedFrom_ >= 0) raised_->setSiblingIndex(raisedFrom_);
  raised_ = {};
  raisedFrom_ = -1;
  eng::logLine("adsdk: " + v->network + " video closed" + (early ? " before its end" : ""));
  post(0, [v] {
    if (v->cb.closed) v->cb.closed();
  });
}

// ------------------------------------------------------------------ banners

void AdSdk::loadBanner(const std::string& network, BannerCallbacks cb) {
  const Step step = scripts.next(network);
  if (step.outcome == Outcome::NeverAnswers) return;
  post(step.latency, [step, cb = std::move(cb)] {
    const bool fills = step.outcome == Outcome::Watched || step.outcome == Outcome::ClosedEarly;
    if (fills && cb.loaded) cb.loaded();
    if (!fills && cb.failed) cb.failed(step.outcome == Outcome::NoFill ? "no fill" : "internal error");
  });
}

void AdSdk::showBanner(const std::string& network) {
  eng::GameObject* root = canvasOf(scene(), canvas);
  if (!root) return;
  // The reference is to the map's own entry, created empty on the first call and filled at the
  // end. An entry whose strip has gone is empty too and gets a new strip.
  auto& ref = banners_[network];
  if (ref) {
    ref->setActive(true);
    return;
  }
  // 320x50 device points; the canvas is three points a unit wide.
  eng::GameObject* strip = placed(root, "AdBanner" + network, {0.5f, 0}, {0, 75}, {960, 150});
  strip->add<eng::Image>()->color = eng::Color::rgb8(0xF2, 0xF2, 0xF2);
  label(strip, "Text", network + " banner 320x50", 48, {0.5f, 0.5f}, {0, 0}, {940, 140},
        eng::Color::rgb8(0x30, 0x30, 0x30));
  ref = strip->ref();
}

void AdSdk::destroyBanner(const std::string& network) {
  auto it = banners_.find(network);
  if (it == banners_.end()) return;
  if (it->second) it->second->destroy();
  banners_.erase(it);
}

// Only switches the strip off and keeps its entry, so the next showBanner brings the same strip
// back.
void AdSdk::hideBanner(const std::string& network) {
  auto it = banners_.find(network);
  if (it != banners_.end() && it->second) it->second->setActive(false);
}

eng::GameObject* AdSdk::banner(const std::string& network) const {
  auto it = banners_.find(network);
  return it != banners_.end() && it->second ? it->second.get() : nullptr;
}

}  // namespace adsdk
