/*
 * Runs the whole app one frame at a time on a clock the caller advances, and plays it by feeding
 * pointer samples at the places of objects found in the scene tree. start() builds the App, brings
 * it to the main scene and stores the flags that hold back guides and panels; scene(), step() and
 * the input helpers need it to have run. A fed sample is followed by a step(), which gives the
 * game a frame to see it. Prefs and the instance pointers are static, so they are shared by the
 * whole process and are reset around each run.
 */
#include "app/Driver.h"

#include <chrono>
#include <thread>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/Instances.h"
#include "engine/Backend.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/BtnLevel.h"
#include "menu/ScrollMenu.h"
#include "online/SaveInDb.h"
#include "platform/CurlTransport.h"
#include "platform/Platform.h"
#include "puzzle/GameManager.h"
#include "puzzle/GetAllWord.h"
#include "menu/DailyEventTimer.h"
#include "shell/Prefs.h"

namespace app {

// FirstStart has the opposite sense to the others: false means done. Values already stored are
// left alone, so a kept data folder retains its own progress.
void storeGuidesDone() {
  if (!Prefs::has(keys::FirstStart)) Prefs::set(keys::FirstStart, false);
  for (auto k : {keys::ShowedRM, keys::ShowedRC, keys::ShowedRH, keys::ShowedRK})
    if (!Prefs::has(k)) Prefs::set(k, true);
}

Driver::Driver(DriverOptions o) : opt_(o) {
  if (!opt_.dataFolder.empty()) {
    dir_ = opt_.dataFolder;
    return;
  }
  std::string tmpl = (std::filesystem::temp_directory_path() / "quorvane-driver-XXXXXX").string();
  // mkdtemp writes the final name over the X's in place, so tmpl names the created folder
  // afterwards.
  if (mkdtemp(tmpl.data())) dir_ = tmpl;
}

Driver::~Driver() {
  // The app goes first, because its destructor closes the store and the lock file that may lie in
  // the folder removed below.
  app_.reset();
  forgetInstances();
  std::error_code ec;
  // A folder given by the caller is kept. The error code keeps a failed removal from throwing out
  // of the destructor.
  if (!dir_.empty() && opt_.dataFolder.empty()) std::filesystem::remove_all(dir_, ec);
}

bool Driver::start(float maxSeconds) {
  forgetInstances();
  AppOptions a;
  a.headless = !opt_.window;
  a.drawHeadless = opt_.draw;
  a.drawEveryFrame = opt_.drawEveryFrame;
  a.width = opt_.width;
  a.height = opt_.height;
  a.dataFolder = dir_.string();
  a.realAudio = opt_.realAudio;
  a.launchIntents = false;
  a.seed = opt_.seed;
  a.inMemoryStore = !opt_.fileStore;
  a.webHost = opt_.webHost;
  a.caBundle = opt_.caBundle;
  app_ = std::make_unique<App>(a);
  if (!app_->start()) return false;
  if (!runUntil([this] { return app_->scene() && app_->scene()->name == "Main"; }, maxSeconds)) return false;
  // Set before the two steps below, so the main scene's first updates already find these flags.
  if (!opt_.menuGuides)
    for (keys::Key<bool> k : {keys::ShowedRGh, keys::ShowedRG})
      if (!Prefs::has(k)) Prefs::set(k, true);
  if (!opt_.prizeWheel)
    if (DailyEventTimer* timer = DailyEventTimer::instance) timer->StartedPanelGardone = true;
  // Its registrations, first-frame set-ups and first updates.
  step();
  step();
  if (!opt_.guides) storeGuidesDone();
  // The panel may have opened during those steps, so storing the key is not enough and it is also
  // hidden here.
  if (!opt_.inviteEntry && !Prefs::has(keys::InsertInviteCode)) {
    Prefs::set(keys::InsertInviteCode, std::string("Insert"));
    if (SaveInDb::instance && SaveInDb::instance->InsertInviteCode) SaveInDb::instance->InsertInviteCode->setActive(false);
  }
  return true;
}

eng::Scene& Driver::scene() const { return *app_->scene(); }

void Driver::step(float dt) {
  // Game time runs ahead of the clock, except while a reply is awaited over a real socket:
  // then a frame takes its real time, as on a device, so waits of game time see the reply.
  auto& http = plat::Platform::get().http;
  // Other transports fail the cast and run at full speed. At the default dt the sleep is 16666
  // microseconds.
  if (http.pending() > 0 && dynamic_cast<plat::CurlTransport*>(&http.transport()))
    std::this_thread::sleep_for(std::chrono::microseconds(int(dt * 1e6f)));
  app_->frame(dt);
  // Keeps counting across a scene change, where time() moves to the new scene's clock.
  elapsed_ += dt;
}

void Driver::run(float seconds, float dt) {
  // The small slack absorbs rounding: sixty steps of 1/60 may sum to just under 1 and would
  // otherwise cost an extra frame.
  const double end = time() + seconds - 1e-6;
  while (time() < end) step(dt);
}

bool Driver::runUntil(const std::function<bool()>& done, float maxSeconds, float dt) {
  // The condition is tested before the first step, so one that already holds costs no frame.
  for (float t = 0; t <= maxSeconds; t += dt) {
    if (done()) return true;
    step(dt);
  }
  return done();
}

double Driver::time() const { return app_ && app_->scene() ? app_->scene()->time() : 0; }

eng::GameObject* Driver::find(std::string_view path) const {
  return app_ && app_->scene() ? app_->scene()->findByPath(path) : nullptr;
}

bool Driver::showing(std::string_view path) const {
  eng::GameObject* o = find(path);
  return o && o->showing();
}

std::string Driver::text(std::string_view path) const {
  eng::GameObject* o = find(path);
  if (!o) return "";
  if (auto* t = o->get<eng::Text>()) return t->text;
  if (eng::GameObject* c = o->find("Text"))
    if (auto* t = c->get<eng::Text>()) return t->text;
  return "";
}

void Driver::tap(eng::Vec2 p) {
  scene().input().feed(p, true);
  step();
  scene().input().feed(p, false);
  step();
}

bool Driver::press(std::string_view path) {
  eng::GameObject* o = find(path);
  if (!o || !o->showing()) return false;
  const eng::Vec2 p = eng::InputSystem::canvasPointOf(*o);
  // Only what a finger would reach: the topmost element there must be the object or in it.
  for (eng::GameObject* hit = eng::InputSystem::raycast(scene(), p);; hit = hit->parent()) {
    // Null means that nothing was hit, or that the walk up from the hit passed the root without
    // meeting the object.
    if (!hit) return false;
    if (hit == o) break;
  }
  tap(p);
  return true;
}

bool Driver::ready(std::string_view path) const {
  eng::GameObject* o = find(path);
  // A button still popping in at scale 0.95 is not ready; 0.9995 is.
  return o && o->showing() && std::abs(o->localScale().x - 1) < 1e-3f;
}

bool Driver::pressLevel(int level) {
  eng::GameObject* items = find("Canvas/LevelsList/BackMarahel/Items");
  if (!items) return false;
  for (int i = 0; i < items->childCount(); ++i) {
    eng::GameObject* b = items->child(i);
    if (b->destroyed() || !b->get<BtnLevel>() || b->get<BtnLevel>()->Id != level) continue;
    const eng::Vec2 p = eng::InputSystem::canvasPointOf(*b);
    for (eng::GameObject* hit = eng::InputSystem::raycast(scene(), p); hit != b; hit = hit->parent())
      if (!hit) return false;
    tap(p);
    return true;
  }
  return false;
}

std::vector<eng::GameObject*> Driver::wheelKeys() const { return scene().findAllWithTag("Keys"); }

std::string Driver::keyLetter(const eng::GameObject* key) const {
  eng::GameObject* t = key ? key->find("Text") : nullptr;
  auto* text = t ? t->get<eng::Text>() : nullptr;
  return text ? text->text : "";
}

bool Driver::dragWord(const std::string& letters) {
  // The full path is chosen before any input is fed, so a missing letter leaves the pointer
  // untouched.
  std::vector<eng::GameObject*> free = wheelKeys(), path;
  for (char32_t c : GetAllWord::Decode(letters)) {
    const std::string letter = GetAllWord::Encode(std::u32string(1, c));
    auto it = std::find_if(free.begin(), free.end(), [&](eng::GameObject* k) { return keyLetter(k) == letter; });
    if (it == free.end()) return false;
    path.push_back(*it);
    // A used key leaves the pool, so a word with a doubled letter needs two keys carrying it.
    free.erase(it);
  }
  if (path.empty()) return false;
  auto& in = scene().input();
  for (eng::GameObject* key : path) {
    in.feed(eng::InputSystem::canvasPointOf(*key), true);
    step();
  }
  in.feed(eng::InputSystem::canvasPointOf(*path.back()), false);
  step();
  return true;
}

void Driver::startLevel(int level) {
  // Stored first, so that anything reading it during activation or SetDefault gets the new level.
  Prefs::set(keys::LevelNameStarted, level);
  eng::GameObject* game = ScrollMenu::instance ? ScrollMenu::instance->GameScene : nullptr;
  if (!game) game = find("Canvas/GameScene");
  if (game) game->setActive(true);
  if (GameManager::instance) GameManager::instance->SetDefault(false);
}

std::vector<std::string> Driver::soundsPlayed() {
  std::vector<std::string> out;
  auto* audio = dynamic_cast<eng::NullAudioBackend*>(&app_->audio());
  if (!audio) return out;
  // Starts after the clips seen by the previous call; clips on other channels are passed over but
  // still count as seen.
  for (std::size_t i = soundsSeen_; i < audio->played.size(); ++i)
    if (audio->played[i].channel == eng::AudioChannel::Effects)
      out.push_back(std::filesystem::path(audio->played[i].clip).stem().string());
  soundsSeen_ = audio->played.size();
  return out;
}

bool Driver::screenshot(const std::string& file) { return app_ && app_->screenshot(file); }

}  // namespace app
