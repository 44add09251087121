// The daily challenge in the real main scene, headless:
//   - opening the daily panel with the year's file already at hand: the star record, the
//     calendar's layout and the day's entry checked against the dictionary (the calls of the
//     menu's daily button), and separately through to the frame on which the panel shows;
//   - the set-up of a daily sub-level by GameManager.SetDefault: the word finder over the
//     whole dictionary, the wheel and the grid of saved words.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/Driver.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "menu/GetGameLevel.h"
#include "menu/ScrollMenu.h"
#include "puzzle/CreateAndSetAnswersPos.h"
#include "puzzle/GameManager.h"
#include "shell/DialogController.h"
#include "shell/Prefs.h"

namespace {

constexpr float kFrame = 1.f / 60;

struct Game {
  std::filesystem::path dir;
  std::unique_ptr<app::App> app;
  GetGameLevel* calendar = nullptr;

  Game() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir = tmpl;
    app::AppOptions o;
    o.headless = true;
    o.drawHeadless = false;
    o.dataFolder = dir.string();
    o.realAudio = false;
    o.launchIntents = false;
    o.seed = 3;
    o.inMemoryStore = true;
    app = std::make_unique<app::App>(o);
    app->start();
    for (int i = 0; i < 600 && !(app->scene() && app->scene()->name == "Main"); ++i) app->frame(kFrame);
    app::storeGuidesDone();  // the set-ups measured are play, not the guides
    app->frame(kFrame);
    app->frame(kFrame);
    calendar = app->scene()->findComponent<GetGameLevel>(true);
    // A year's file of pool words, as the server draws it, held as after a download; a date
    // late in the year (the longest walk back to the month's first weekday).
    std::string pool = eng::Resources::loadText("daily_sources").value_or("");
    std::vector<std::string> words;
    for (std::size_t at = 0; at < pool.size();) {
      std::size_t tab = pool.find('\t', at), end = pool.find('\n', at);
      if (tab == std::string::npos || end == std::string::npos) break;
      words.push_back(pool.substr(at, tab - at));
      at = end + 1;
    }
    std::string file;
    for (int d = 0; d < 365 && !words.empty(); ++d) {
      if (d) file += "-";
      for (int k = 0; k < 5; ++k) file += (k ? "/" : "") + words[std::size_t(d * 5 + k) % words.size()];
    }
    calendar->_AllText = file;
    calendar->_AllDayLevels.clear();
    for (std::size_t at = 0;;) {
      std::size_t dash = file.find('-', at);
      calendar->_AllDayLevels.push_back(file.substr(at, dash == std::string::npos ? std::string::npos : dash - at));
      if (dash == std::string::npos) break;
      at = dash + 1;
    }
    calendar->Date = {"1404", "11", "29"};
    calendar->NameDayOfWeek = "سه شنبه";
    Prefs::set(keys::MountName, std::string("بهمن 1404"));
  }
  ~Game() {
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void closePanel() {
    eng::GameObject* panel = ScrollMenu::instance->GameRozanePanel;
    DialogController::instance->RemoveLastWindowFromList(panel);
    panel->setActive(false);
    DialogController::instance->HideLoading();
  }
};

void BM_DailyPanelLayout(benchmark::State& state) {
  Game g;
  for (auto _ : state) {
    g.calendar->GetSumStarFirstShow();
    g.calendar->ResaveLevelFromNet();
    state.PauseTiming();
    g.app->frame(kFrame);  // the download routine takes the cached day and opens the panel
    g.closePanel();
    g.app->frame(kFrame);
    state.ResumeTiming();
  }
  state.counters["cells"] = double(g.calendar->Daysfull.size());
}
BENCHMARK(BM_DailyPanelLayout)->Unit(benchmark::kMicrosecond);

void BM_DailyPanelOpenToShownFrame(benchmark::State& state) {
  Game g;
  bool shown = true;
  for (auto _ : state) {
    g.calendar->GetSumStarFirstShow();
    g.calendar->ResaveLevelFromNet();
    g.app->frame(kFrame);
    state.PauseTiming();
    shown = shown && ScrollMenu::instance->GameRozanePanel->activeSelf();
    g.closePanel();
    g.app->frame(kFrame);
    state.ResumeTiming();
  }
  state.counters["shown"] = shown ? 1 : 0;
}
BENCHMARK(BM_DailyPanelOpenToShownFrame)->Unit(benchmark::kMicrosecond);

void BM_DailySubLevelSetUp(benchmark::State& state) {
  Game g;
  // Sub-level 4 of a day: the source word's longest answers have seven letters.
  Prefs::set(keys::RozaneLevels, std::string("مکعب/نخست/شتاب/جایگاه/اهمیت"));
  Prefs::set(keys::StartGameRozane, true);
  Prefs::set(keys::LevelNameStarted, keys::kDailyLevel);
  Prefs::set(keys::LevelRozaneName, 4);
  Prefs::set(keys::Day, 29);
  ScrollMenu::instance->GameScene->setActive(true);
  GameManager* gm = GameManager::instance;
  auto* grid = g.app->scene()->findComponent<CreateAndSetAnswersPos>(true);
  for (auto _ : state) {
    gm->SetDefault(false);
    state.PauseTiming();
    for (eng::GameObject* column : {grid->rightColumn, grid->middleColumn, grid->leftColumn, grid->buttomColumn})
      for (int c = 0; c < column->childCount(); ++c) column->child(c)->destroy();
    for (eng::GameObject* key : g.app->scene()->findAllWithTag("Keys")) key->destroy();
    g.app->frame(kFrame);
    state.ResumeTiming();
  }
  state.counters["answers"] = double(gm->Answer.size());
  state.counters["dictionary"] = double(gm->KalamatEzafi.size());
}
BENCHMARK(BM_DailySubLevelSetUp)->Unit(benchmark::kMicrosecond);

}  // namespace
