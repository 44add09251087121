// The title page's prompts, the chapter-information panel and the menu's two first-time
// guides, in the composed menu.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "menu/BtnEtelaat.h"
#include "menu/MenuPromptsBuild.h"
#include "menu/SpinWheel.h"
#include "online/ForInApp.h"
#include "platform/FakeTransport.h"
#include "platform/Platform.h"
#include "shell/HandsAnimation.h"
#include "tests/menu/MenuWorld.h"

using menutest::World;

namespace {

struct MenuGuides : ::testing::Test {
  menutest::Resources res;
  std::filesystem::path platformDir = std::filesystem::temp_directory_path() / ("quorvane-menu-guides-test-" + std::to_string(::getpid()));
  void SetUp() override {
    Prefs::useInMemory();
    std::filesystem::create_directories(platformDir);
    plat::Platform::install(std::make_unique<plat::Platform>(
        plat::Platform::Options{platformDir.string(), std::make_shared<plat::FakeTransport>()}));
  }
  void TearDown() override {
    plat::Platform::install(nullptr);
    std::filesystem::remove_all(platformDir);
  }
  static menutest::Options Guides() {
    menutest::Options o;
    o.menuGuides = true;
    return o;
  }
  static bool Listed(eng::GameObject* o) { return DialogController::instance->IsOpen(o); }
};

// The start button arms the chapter-information guide; it shows from the fourth level on,
// once, and its copy opens the newest chapter.
TEST_F(MenuGuides, StartButtonShowsTheInformationGuideOnceFromLevelThree) {
  struct Case {
    const char* name;
    int frontier;
    bool done;  // "ShowedRGh" stored before
    bool shows;
  };
  const Case cases[] = {
      {"level 2", 2, false, false},
      {"level 3", 3, false, true},
      {"level 3, guide done", 3, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::useInMemory();
    Prefs::set(keys::LastLevelName, c.frontier);
    Prefs::set(keys::Fasl, 1);
    if (c.done) Prefs::set(keys::ShowedRGh, true);
    World w(res.dir, Guides());
    RbtnsHGG* guide = RbtnsHGG::instance;
    ASSERT_TRUE(guide);
    w.tap(w.menu->MainPage->find("BtnStartGame"));
    EXPECT_FALSE(guide->ShowGhPanel);  // one look per press
    EXPECT_TRUE(Prefs::has(keys::ShowedRGh));
    EXPECT_FALSE(World::on(guide->RHelpPanel));  // not before 0.2 s
    w.run(0.3f);
    EXPECT_EQ(World::shows(guide->RHelpPanel), c.shows);
    EXPECT_EQ(guide->RHelpShow, c.shows);
    EXPECT_EQ(Listed(guide->RHelpPanel), c.shows);
    if (!c.shows) continue;
    EXPECT_TRUE(World::shows(guide->GhBtn));
    EXPECT_TRUE(World::shows(guide->txtRGh));
    EXPECT_TRUE(World::shows(guide->HandUp));
    EXPECT_FALSE(World::on(guide->GBtn));
    EXPECT_FALSE(World::on(guide->txtRG));
    EXPECT_FALSE(World::on(guide->HandDown));
    EXPECT_EQ(guide->HandUp->get<HandsAnimation>()->EndPos, guide->GhBtn->find("EndPos"));
    EXPECT_FLOAT_EQ(guide->GhBtn->position().x, 0);
    EXPECT_FLOAT_EQ(guide->GhBtn->position().y, guide->MainGhBtn->position().y);
  }
}

TEST_F(MenuGuides, InformationGuideCopyOpensTheNewestChapterAndEndsTheGuide) {
  Prefs::set(keys::LastLevelName, 40);
  Prefs::set(keys::Fasl, 3);
  World w(res.dir, Guides());
  RbtnsHGG* guide = RbtnsHGG::instance;
  w.tap(w.menu->MainPage->find("BtnStartGame"));
  w.run(0.5f);
  ASSERT_TRUE(World::shows(guide->GhBtn));
  EXPECT_EQ(guide->GhBtn->get<BtnEtelaat>()->Id, 2);
  w.tap(guide->GhBtn);
  EXPECT_TRUE(Prefs::get(keys::ShowedRGh));
  EXPECT_FALSE(guide->RHelpShow);
  EXPECT_FALSE(Listed(guide->RHelpPanel));
  w.run(0.7f);
  EXPECT_FALSE(World::on(guide->RHelpPanel));
  eng::GameObject* frame = w.menu->EtelaatAksPanel->find("BackEtelaat");
  EXPECT_TRUE(World::shows(frame));
  EXPECT_TRUE(Listed(frame));
  EXPECT_EQ(w.menu->txtHeaderEtelaat->text, faslNames()[2]);
  EXPECT_EQ(w.menu->TextEtelaatGhabha->get<eng::Text>()->text, ScrollMenu::EtelaatBody(etelaatGhabha()[2]));

  // The next press of the start button does not bring it back.
  w.tap(w.find("Canvas/EtelaatAksPanel/BackEtelaat/BtnClose"));
  w.run(0.7f);
  w.tap(w.find("Canvas/Menu/MenuTopBar/BtnBackToMain"));
  w.tap(w.menu->MainPage->find("BtnStartGame"));
  w.run(0.5f);
  EXPECT_FALSE(World::on(guide->RHelpPanel));
}

// The copy's chapter stays among the chapters that exist, also once every one is done.
TEST_F(MenuGuides, InformationGuideCopyStaysWithinTheChapters) {
  const int last = int(faslNames().size());
  for (auto [fasl, id] : {std::pair{1, 0}, {2, 1}, {last, last - 1}, {last + 1, last - 1}, {0, 0}}) {
    SCOPED_TRACE(fasl);
    Prefs::useInMemory();
    Prefs::set(keys::LastLevelName, 911);
    Prefs::set(keys::Fasl, fasl);
    World w(res.dir, Guides());
    w.tap(w.menu->MainPage->find("BtnStartGame"));
    w.run(0.5f);
    RbtnsHGG* guide = RbtnsHGG::instance;
    ASSERT_TRUE(World::shows(guide->GhBtn));
    EXPECT_EQ(guide->GhBtn->get<BtnEtelaat>()->Id, id);
    w.tap(guide->GhBtn);
    w.run(0.7f);
    EXPECT_EQ(w.menu->txtHeaderEtelaat->text, faslNames()[id]);
  }
}

TEST(ChapterInformation, BodyKeepsNonJoinersAndShowsBlanksInsideParentheses) {
  struct Case {
    const char* name;
    std::string in, out;
  };
  const Case cases[] = {
      {"non-joiner inside a word", "می\u200Cشود", "می\u200Cشود"},
      {"a word in parentheses", "شب یلدا (شب چله) بود", "شب یلدا ( شب چله ) بود"},
      {"Persian quotes", "«گلستان» سعدی", "\"گلستان\" سعدی"},
      {"all at once", "«ارگ\u200Cها» (دژ\u200Cها)", "\"ارگ\u200Cها\" ( دژ\u200Cها )"},
      {"plain text", "کویر نمک", "کویر نمک"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScrollMenu::EtelaatBody(c.in), c.out) << c.name;
}

TEST(ChapterInformation, EveryChapterHasItsText) {
  ASSERT_EQ(etelaatGhabha().size(), faslNames().size());
  for (std::size_t i = 0; i < etelaatGhabha().size(); ++i) EXPECT_GT(etelaatGhabha()[i].size(), 100u) << i + 1;
}

// A slot's button opens its chapter's text in the panel, scrolled to the top.
TEST_F(MenuGuides, SlotButtonOpensItsChapterScrolledToTheTop) {
  Prefs::set(keys::Fasl, 8);
  Prefs::set(keys::LastLevelName, 120);
  World w(res.dir);
  w.run(0.5f);
  ASSERT_EQ(w.menu->StageNumber, 1);
  eng::GameObject* button = w.menu->bttnEtelaat[2];
  EXPECT_EQ(button->get<BtnEtelaat>()->Id, 7);
  w.menu->ScrollMatnEtelaat->setValue(0);
  button->get<BtnEtelaat>()->GetMatnEtelaat();
  w.run(0.1f);
  EXPECT_EQ(w.menu->txtHeaderEtelaat->text, faslNames()[7]);
  EXPECT_NE(w.menu->TextEtelaatGhabha->get<eng::Text>()->text.find("( شب چله )"), std::string::npos);
  EXPECT_FLOAT_EQ(w.menu->ScrollMatnEtelaat->value(), 0);
  w.run(0.3f);
  EXPECT_FLOAT_EQ(w.menu->ScrollMatnEtelaat->value(), 1);
  eng::GameObject* frame = w.menu->EtelaatAksPanel->find("BackEtelaat");
  EXPECT_TRUE(World::shows(frame));
  w.tap(frame->find("BtnClose"));
  w.run(0.7f);
  EXPECT_FALSE(Listed(frame));
  EXPECT_FALSE(World::on(w.menu->EtelaatAksPanel));
}

// The new-version prompt: once a launch, only after the information guide is done; declining
// closes it and leaves nothing on the window list.
TEST_F(MenuGuides, NewVersionPromptAtTheStartButton) {
  struct Case {
    const char* name;
    bool newVersion, oneShow, guideDone, shows;
  };
  const Case cases[] = {
      {"all set", true, true, true, true},
      {"information guide not done", true, true, false, false},
      {"shown already this launch", true, false, true, false},
      {"no newer version", false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::useInMemory();
    Prefs::set(keys::ShowedRGh, c.guideDone);
    World w(res.dir, Guides());
    // The menu's set-up re-arms the prompt on every launch; the case decides after it.
    Prefs::set(keys::NewVersion, c.newVersion);
    Prefs::set(keys::OneShowNewVersion, c.oneShow);
    eng::GameObject* frame = w.menu->NewVersionPanel->find("BackNewVersion");
    w.tap(w.menu->MainPage->find("BtnStartGame"));
    w.run(0.7f);
    EXPECT_EQ(World::shows(frame), c.shows);
    EXPECT_EQ(Listed(frame), c.shows);
    EXPECT_EQ(Prefs::get(keys::OneShowNewVersion), c.oneShow && !c.shows);
    if (!c.shows) continue;
    w.tap(frame->find("BtnNoUpdate"));
    EXPECT_TRUE(DialogController::instance->windowOpend.empty());
    EXPECT_FALSE(DialogController::instance->windowShow);
    w.run(0.7f);
    EXPECT_FALSE(World::on(w.menu->NewVersionPanel));
  }
}

// The rate button stores the rating first, whether or not a store can be opened; "don't
// ask again" stores only its own flag; "later" closes without storing.
TEST_F(MenuGuides, RatePromptButtons) {
  struct Case {
    const char* name;
    int store;  // -2: no store channel in the scene
    std::size_t intents;
  };
  const Case cases[] = {{"no store channel", -2, 0}, {"a store outside the list", 9, 1}, {"Myket", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::useInMemory();
    World w(res.dir);
    if (c.store != -2) {
      w.managers->addChild("Store")->add<ForInApp>()->MarketName = c.store;
      w.step();
    }
    eng::GameObject* frame = w.menu->SabtNazarPmPanel->find("BackSabteNazarEndFasl");
    PanelShowAndHideAnimation::instance->ShowPanel(frame);
    w.run(0.7f);
    const std::size_t before = plat::Platform::get().intents.started().size();
    w.tap(frame->find("BtnSabtNazar"));
    EXPECT_TRUE(Prefs::get(keys::SabtNazar));
    EXPECT_FALSE(World::on(w.menu->SabtNazarPmPanel));
    EXPECT_EQ(plat::Platform::get().intents.started().size(), before + c.intents);
  }

  Prefs::useInMemory();
  World w(res.dir);
  eng::GameObject* frame = w.menu->SabtNazarPmPanel->find("BackSabteNazarEndFasl");
  PanelShowAndHideAnimation::instance->ShowPanel(frame);
  w.run(0.7f);
  w.tap(frame->find("BtnDontShow"));
  EXPECT_TRUE(Prefs::get(keys::SabtNazarPm));
  EXPECT_TRUE(World::shows(frame));
  w.tap(frame->find("BtnNoSabtNazar"));
  EXPECT_FALSE(World::on(w.menu->SabtNazarPmPanel));
  EXPECT_FALSE(Prefs::get(keys::SabtNazar));
}

// The wheel's guide: armed by the wheel's own opening, shown when the wheel has slid in,
// once; its copy spins the wheel and ends the guide.
TEST_F(MenuGuides, WheelGuideOnceAfterTheSlideIn) {
  World w(res.dir, Guides());
  Prefs::set(keys::DateInternetGardone, std::string("1404-01-01"));  // a server day: its free spin waits
  RbtnsHGG* guide = RbtnsHGG::instance;
  eng::GameObject* panel = w.find("Canvas/Gardone");
  ASSERT_TRUE(panel);

  // Opened by a control of the scene, not by itself: no guide.
  panel->get<PanelGardoneAnim>()->target->get<SpinWheel>()->ShowGardone();
  w.run(1.2f);
  EXPECT_FALSE(World::on(guide->RHelpPanel));
  SpinWheel::instance->ExitGardone();
  w.step();

  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening == 0 ? "first opening" : "second opening");
    guide->ShowGardonePanel = true;  // as the wheel's daily opening arms it
    SpinWheel::instance->ShowGardone();
    w.run(0.7f);  // mid-slide
    EXPECT_FALSE(World::on(guide->RHelpPanel));
    w.run(0.5f);
    EXPECT_FALSE(guide->ShowGardonePanel);
    EXPECT_EQ(World::shows(guide->RHelpPanel), opening == 0);
    if (opening == 1) break;
    EXPECT_TRUE(World::shows(guide->GBtn));
    EXPECT_TRUE(World::shows(guide->txtRG));
    EXPECT_TRUE(World::shows(guide->HandDown));
    EXPECT_FALSE(World::on(guide->GhBtn));
    EXPECT_FALSE(World::on(guide->HandUp));
    const eng::Vec3 real = guide->MainGBtn->position(), copy = guide->GBtn->position();
    EXPECT_NEAR(copy.x, real.x, 1e-4f);
    EXPECT_NEAR(copy.y, real.y, 1e-4f);
    w.tap(guide->GBtn);
    EXPECT_TRUE(Prefs::get(keys::ShowedRG));
    EXPECT_FALSE(guide->RHelpShow);
    EXPECT_FALSE(Listed(guide->RHelpPanel));
    EXPECT_TRUE(SpinWheel::instance->spinning);
    EXPECT_TRUE(Prefs::get(keys::GardoneShow));
    w.run(0.5f);
    SpinWheel::instance->ExitGardone();
    Prefs::set(keys::GardoneShow, false);
    w.step();
  }
}

// The content slides in from the left after 0.2 s, the spin button waiting for it; hidden, the
// panel takes the top bar and the content with it.
TEST_F(MenuGuides, WheelSlidesInAndFreesTheSpinButtonAtTheEnd) {
  World w(res.dir);
  Prefs::set(keys::DateInternetGardone, std::string("1404-01-01"));  // a server day: its free spin waits
  eng::GameObject* panel = w.find("Canvas/Gardone");
  auto* slide = panel->get<PanelGardoneAnim>();
  eng::GameObject* content = slide->target;
  content->get<SpinWheel>()->ShowGardone();
  w.step();
  EXPECT_FALSE(World::on(content));
  EXPECT_TRUE(World::on(MessageBox::Instance->topBar));
  eng::Button* spin = content->find("BtnShowGardone")->get<eng::Button>();
  w.run(0.3f);
  EXPECT_TRUE(World::shows(content));
  EXPECT_FALSE(spin->interactable);
  const float mid = content->anchoredPosition().x;
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, slide->_sceneWidth);
  w.run(0.6f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 1080);
  EXPECT_FLOAT_EQ(slide->_sceneWidth, 1080);
  EXPECT_NEAR(content->find("BtnShowGardone")->position().x, panel->position().x, 1e-4f);  // centred
  EXPECT_TRUE(spin->interactable);

  SpinWheel::instance->ExitGardone();
  w.step();
  EXPECT_FALSE(World::on(content));
  EXPECT_FALSE(World::on(MessageBox::Instance->topBar));

  // The day's spin used: the slide leaves the button off.
  Prefs::set(keys::GardoneShow, true);
  SpinWheel::instance->ShowGardone();
  w.run(1.2f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 1080);
  EXPECT_FALSE(spin->interactable);
}

// Each peg the turn carries past the pointer ticks; turns within a segment do not.
TEST_F(MenuGuides, PegsTickAsTheyPassThePointer) {
  World w(res.dir);
  eng::GameObject* panel = w.find("Canvas/Gardone");
  panel->get<PanelGardoneAnim>()->target->get<SpinWheel>()->ShowGardone();
  w.run(1.2f);
  eng::GameObject* wheel = SpinWheel::instance->Spin;
  struct Case {
    float from, to;
    bool tick;
  };
  const Case cases[] = {
      {0, 20, false}, {20, 25, true}, {25, 60, false}, {60, 70, true}, {70, 200, true}, {200, 150, true},
      {100, 110, false}, {-10, -30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    wheel->setLocalEulerAngles({0, 0, c.from});
    w.step();
    w.sounds();
    wheel->setLocalEulerAngles({0, 0, c.to});
    w.step();
    EXPECT_EQ(menutest::Contains(w.sounds(), "gardone"), c.tick);
  }
  SoundSet::instance->PlaySound = false;
  wheel->setLocalEulerAngles({0, 0, 0});
  w.step();
  wheel->setLocalEulerAngles({0, 0, 90});
  w.step();
  EXPECT_FALSE(menutest::Contains(w.sounds(), "gardone"));
}

}  // namespace
