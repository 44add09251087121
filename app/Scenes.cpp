#include "app/Scenes.h"

#include "ads/AdsBuild.h"
#include "app/App.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "menu/MenuBuild.h"
#include "online/OnlineBuild.h"
#include "online/ShareBuild.h"
#include "online/SuggestBuild.h"
#include "puzzle/GameScreenBuild.h"
#include "shell/CoreBuild.h"
#include "shell/LoadingScene.h"
#include "shell/StoreNotice.h"
#include "shell/ShellBuild.h"
#include "shell/SoundBuild.h"
#include "shell/Ui.h"

namespace app {

eng::GameObject* makeCanvas(eng::Scene& s, const char* name) {
  eng::GameObject* c = s.create(name);
  c->setLocalPosition({0, 0, 90});
  c->setLocalScale({1.f / 192, 1.f / 192, 1.f / 192});
  c->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  c->setSizeDelta({1080, 1920});
  c->setLocalPosition({0, 0, 90});
  return c;
}

namespace {

eng::SceneRecipe loadingScene() {
  eng::SceneRecipe r;
  r.name = "Loading";
  r.steps.push_back([](eng::Scene& s) {
    eng::GameObject* canvas = makeCanvas(s);
    ui::image(canvas, "Background", "sprites/background_menu", {0, 0}, {1080, 1920});
    ui::text(canvas, "Title", "کوروان", 150, {0, 480}, {900, 260}, ui::palette::white);

    // The progress bar: a slider whose fill grows from the left.
    eng::Image* back = ui::image(canvas, "Loading", "sprites/progress_bar_back", {0, -160}, {700, 64});
    auto* slider = back->gameObject()->add<eng::Slider>();
    slider->interactable = false;
    eng::GameObject* fill = ui::fill(back->gameObject(), "Fill");
    fill->setSizeDelta({-16, -16});
    auto* fillImg = fill->add<eng::Image>();
    ui::setSprite(fillImg, "sprites/progress_bar_fill");
    slider->fillRect = fill->ref();
    slider->targetGraphic = back->gameObject()->getRef<eng::Image>();
    slider->disabledColor = eng::Color::white();

    auto* loader = canvas->add<LoadingScene>();
    loader->loading = slider;
    loader->waitNote = ui::text(canvas, "StoreWait", StoreNotice::kBusyAtStart, 44, {0, -300}, {960, 200},
                                ui::palette::cream);

    eng::GameObject* lines = ui::rect(canvas, "Texts", {0, 130}, {1000, 300});
    auto* anim = lines->add<LoadingAnim>();
    // The scene shows for little more than a second, so each line stands alone and the
    // second one is already fading in before the menu arrives.
    const char* words[] = {"حرف‌ها را بکش", "کلمه بساز", "برنده شو!"};
    eng::Text* t[3];
    for (int i = 0; i < 3; ++i)
      t[i] = ui::text(lines, "Text" + std::to_string(i + 1), words[i], 60, {0, 110.f - 95.f * i}, {900, 100},
                      ui::palette::cream);
    anim->target1 = t[0];
    anim->target2 = t[1];
    anim->target3 = t[2];
    anim->delay = 0.1f;
  });
  return r;
}

eng::SceneRecipe mainScene() {
  eng::SceneRecipe r;
  r.name = "Main";
  // One part a frame, so that the loading bar moves and no frame stalls. Each part finds the
  // two roots by name; the order is the draw order.
  auto roots = [](eng::Scene& s) { return std::pair{s.findByName("Canvas", false), s.findByName("Managers", false)}; };
  r.steps.push_back([](eng::Scene& s) {
    eng::GameObject* managers = s.create("Managers");
    eng::GameObject* canvas = makeCanvas(s);
    shell::buildShellCore(canvas, managers);
    buildWallet(canvas, managers);  // before the screens that show a coin counter
    buildOnline(managers);
  });
  // Screens go here, between the wallet and the message box.
  r.steps.push_back([roots](eng::Scene& s) {
    auto [canvas, managers] = roots(s);
    buildMenu(canvas, managers);  // before the game screen, which draws over the menu
  });
  r.steps.push_back([roots](eng::Scene& s) {
    auto [canvas, managers] = roots(s);
    buildMenuPanels(canvas, managers);
  });
  r.steps.push_back([roots](eng::Scene& s) {
    auto [canvas, managers] = roots(s);
    buildGameScreen(canvas, managers);
    buildAds(canvas, managers);  // its panels over both screens
    buildOnlinePanels(canvas, managers);
    buildSharePanels(canvas, managers);
    buildSuggestPanels(canvas, managers);
  });
  r.steps.push_back([roots](eng::Scene& s) {
    auto [canvas, managers] = roots(s);
    shell::buildSound(canvas, managers);  // options panels: over the screens
    buildGameOptionsLinks(canvas);
    buildMessageBox(canvas, managers);  // drawn over every screen
    shell::buildLoadingOverlay(canvas, managers);  // over everything while a request waits
  });
  return r;
}

}  // namespace

void registerScenes() {
  auto& sm = eng::SceneManager::instance();
  sm.registerScene(0, loadingScene);
  sm.registerScene(1, mainScene);
}

}  // namespace app
