/*
 * Runs the whole app headless for a test, feeding it pointer input and advancing it frame by frame
 * on the game's own clock. The constructor makes a temporary data folder, start() builds the app
 * on it and steps until the scene "Main" is up, and the destructor takes both away. Objects are
 * looked up by scene path at each call, so no pointer is kept between calls. Taps, presses and
 * word drags share one input feed, with a frame run after each change. start() must have succeeded
 * before input is sent or frames are stepped, because those calls use the app unchecked.
 */
#include "tests/e2e/Harness.h"

#include "app/Instances.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Backend.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/BtnLevel.h"
#include "menu/DailyEventTimer.h"
#include "menu/RbtnsHGG.h"
#include "menu/ScrollMenu.h"
#include "ads/AdiveryAds.h"
#include "ads/AdsManager.h"
#include "puzzle/ChangeKeyboardPlace.h"
#include "puzzle/GameManager.h"
#include "puzzle/GetAllWord.h"
#include "puzzle/LineDrawer.h"
#include "puzzle/RbtnsHmCk.h"
#include "online/SaveInDb.h"
#include "puzzle/Tashvigh.h"
#include "puzzle/TextPreview.h"
#include "shell/CoinManager.h"
#include "shell/DialogController.h"
#include "shell/MessageBox.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"

namespace e2e {


Harness::Harness(HarnessOptions o) : opt_(o) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "quorvane-e2e-XXXXXX").string();
  // mkdtemp fills in the X's in place, so tmpl names a real folder only on success; otherwise dir_
  // stays empty and the destructor skips the removal.
  if (mkdtemp(tmpl.data())) dir_ = tmpl;
}

Harness::~Harness() {
  // The app has to be gone before its folder is deleted. The error_code overload below reports a
  // failed removal instead of throwing out of a destructor.
  app_.reset();
  app::forgetInstances();
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

bool Harness::start(float maxSeconds) {
  app::forgetInstances();
  app::AppOptions a;
  a.headless = true;
  a.drawHeadless = opt_.draw;
  a.width = opt_.width;
  a.height = opt_.height;
  a.dataFolder = dir_.string();
  a.realAudio = opt_.realAudio;
  a.launchIntents = false;
  a.seed = opt_.seed;
  a.inMemoryStore = true;
  app_ = std::make_unique<app::App>(a);
  if (!app_->start()) return false;
  if (!runUntil([this] { return app_->scene() && app_->scene()->name == "Main"; }, maxSeconds)) return false;
  // Its registrations, first-frame set-ups and first updates.
  step();
  step();
  return true;
}

eng::Scene& Harness::scene() const { return *app_->scene(); }

void Harness::step(float dt) { app_->frame(dt); }

void Harness::run(float seconds, float dt) {
  // The microsecond absorbs rounding in the summed frame times: a clock at 0.9999999 after one
  // second of steps would otherwise cost an extra frame.
  const double end = time() + seconds - 1e-6;
  while (time() < end) step(dt);
}

bool Harness::runUntil(const std::function<bool()>& done, float maxSeconds, float dt) {
  // Time is counted in steps, not on the real clock. The condition is tested before each step, so
  // one that already holds costs no frame.
  for (float t = 0; t <= maxSeconds; t += dt) {
    if (done()) return true;
    step(dt);
  }
  return done();
}

double Harness::time() const { return app_ && app_->scene() ? app_->scene()->time() : 0; }

eng::GameObject* Harness::find(std::string_view path) const {
  return app_ && app_->scene() ? app_->scene()->findByPath(path) : nullptr;
}

bool Harness::showing(std::string_view path) const {
  eng::GameObject* o = find(path);
  return o && o->showing();
}

// The object's own text wins over that of a child named "Text", the way buttons carry their label.
// A path that finds nothing also gives "", so an empty result does not prove that the object
// exists.
std::string Harness::text(std::string_view path) const {
  eng::GameObject* o = find(path);
  if (!o) return "";
  if (auto* t = o->get<eng::Text>()) return t->text;
  if (eng::GameObject* c = o->find("Text"))
    if (auto* t = c->get<eng::Text>()) return t->text;
  return "";
}

void Harness::tap(eng::Vec2 p) {
  // Down and up get a frame each; fed together, the press would be over before a frame had seen
  // it.
  scene().input().feed(p, true);
  step();
  scene().input().feed(p, false);
  step();
}

bool Harness::press(std::string_view path) {
  eng::GameObject* o = find(path);
  if (!o || !o->showing()) return false;
  const eng::Vec2 p = eng::InputSystem::canvasPointOf(*o);
  // Only what a finger would reach: the topmost element there must be the object or in it.
  for (eng::GameObject* hit = eng::InputSystem::raycast(scene(), p);; hit = hit->parent()) {
    // Climbing from a label reaches the button that holds it, while a panel lying on top runs out
    // of parents and nothing is tapped.
    if (!hit) return false;
    if (hit == o) break;
  }
  tap(p);
  return true;
}

std::vector<eng::GameObject*> Harness::wheelKeys() const { return scene().findAllWithTag("Keys"); }

std::string Harness::keyLetter(const eng::GameObject* key) const {
  eng::GameObject* t = key ? key->find("Text") : nullptr;
  auto* text = t ? t->get<eng::Text>() : nullptr;
  return text ? text->text : "";
}

bool Harness::dragWord(const std::string& letters) {
  // The whole path is found before any input, so a word the wheel cannot spell returns false with
  // no finger down. Taken keys leave the free list: a doubled letter needs two keys.
  std::vector<eng::GameObject*> free = wheelKeys(), path;
  for (char32_t c : GetAllWord::Decode(letters)) {
    const std::string letter = GetAllWord::Encode(std::u32string(1, c));
    auto it = std::find_if(free.begin(), free.end(), [&](eng::GameObject* k) { return keyLetter(k) == letter; });
    if (it == free.end()) return false;
    path.push_back(*it);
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

void Harness::startLevel(int level) {
  // Stored first, since neither call below is given the level number.
  Prefs::set(keys::LevelNameStarted, level);
  eng::GameObject* game = ScrollMenu::instance ? ScrollMenu::instance->GameScene : nullptr;
  if (!game) game = find("Canvas/GameScene");
  if (game) game->setActive(true);
  if (GameManager::instance) GameManager::instance->SetDefault(false);
}

std::vector<std::string> Harness::soundsPlayed() {
  std::vector<std::string> out;
  // With real audio there is no record of played clips, and the list comes back empty. Otherwise
  // each call returns only the effects since the last one, by file name without folder or
  // extension.
  auto* audio = dynamic_cast<eng::NullAudioBackend*>(&app_->audio());
  if (!audio) return out;
  for (std::size_t i = soundsSeen_; i < audio->played.size(); ++i)
    if (audio->played[i].channel == eng::AudioChannel::Effects)
      out.push_back(std::filesystem::path(audio->played[i].clip).stem().string());
  soundsSeen_ = audio->played.size();
  return out;
}

bool Harness::screenshot(const std::string& file) { return app_ && app_->screenshot(file); }

}  // namespace e2e
