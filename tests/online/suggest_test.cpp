// Word suggestions and the e-mail panel, composed as the main scene composes them, over the
// small level table and dictionary of the puzzle fixture and a scripted network.
#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "online/OnlineBuild.h"
#include "online/ForInApp.h"
#include "online/SuggestBuild.h"
#include "online/VersionGame.h"
#include "platform/FakeTransport.h"
#include "platform/Platform.h"
#include "shell/CoreBuild.h"
#include "shell/Fa.h"
#include "shell/Ui.h"
#include "tests/puzzle_main/GameFixture.h"

using plat::HttpReply;

namespace {

// Ends in a slash, so a script name can be appended directly and backend() can cut the prefix off
// by its length.
const std::string kBase = "https://127.0.0.1:8443/GamesApk/quorvane/InviteFriends/";
std::string U(const std::string& script) { return kBase + script; }

// The main scene with a scripted network, open at one level. Each case builds a fresh one, so
// preferences, singletons and sent requests do not carry over. The raw pointers below belong to
// the scene and are valid as long as this object lives.
struct World {
  fixture::Resources res;
  eng::NullAudioBackend audio;
  eng::Scene s;
  // Shared with the platform, so tests can queue replies and read the sent requests through the
  // same object the code under test uses.
  std::shared_ptr<plat::FakeTransport> fake = std::make_shared<plat::FakeTransport>();
  eng::GameObject* managers = nullptr;
  SaveInDb* db = nullptr;
  DialogController* dc = nullptr;
  GameManager* gm = nullptr;
  MessageBox* box = nullptr;

  // The device has its invite code unless `code` is empty.
  explicit World(int level, const std::string& code = "Quor1234567") {
    app::forgetInstances();
    // Has to come before the invite code is stored, and before any preference a test sets. That is
    // why tests write theirs after constructing the World.
    Prefs::useInMemory();
    if (!code.empty()) Prefs::set(keys::InviteCodeDevice, code);
    eng::Paths::setResourceFolder(res.dir);
    eng::Services::install(nullptr, &audio);
    eng::Random::seed(7);
    plat::Platform::install(std::make_unique<plat::Platform>(plat::Platform::Options{res.dir.string(), fake}));
    plat::Platform::get().reachability.force(true);
    s.build([&] {
      managers = s.create("Managers");
      eng::GameObject* canvas = app::makeCanvas(s);
      shell::buildShellCore(canvas, managers);
      buildWallet(canvas, managers);
      buildOnline(managers);
      buildMenu(canvas, managers);
      buildMenuPanels(canvas, managers);
      buildGameScreen(canvas, managers);
      buildOnlinePanels(canvas, managers);
      buildSuggestPanels(canvas, managers);
      shell::buildSound(canvas, managers);
      buildMessageBox(canvas, managers);
      shell::buildLoadingOverlay(canvas, managers);
    });
    s.setLive();
    // Tests expect backend() to list just the requests they cause, so the poll object is switched
    // off before the first frame runs.
    if (eng::GameObject* poll = s.findByName("BackendPoll", true)) poll->setActive(false);
    db = SaveInDb::instance;
    dc = DialogController::instance;
    gm = GameManager::instance;
    box = MessageBox::Instance;
    run(0.1f);
    // Stored before the game screen opens and SetDefault() runs, so that the screen is set up for
    // this level. The same number later goes out with a suggestion: World(689) sends "689" as
    // Level-Post.
    Prefs::set(keys::LevelNameStarted, level);
    ScrollMenu::instance->GameScene->setActive(true);
    gm->SetDefault(false);
    run(0.7f);
  }
  // The body runs before the members are destroyed, so the global services and resource path let
  // go of audio and res while both still exist.
  ~World() {
    app::forgetInstances();
    eng::Services::install(nullptr, nullptr);
    eng::Paths::setResourceFolder({});
  }
  // Adding 0.5 rounds to the nearest frame count; plain truncation could lose a frame when the
  // division lands just below a whole number. 0.7 s gives 70 frames. Each frame steps the scene
  // and then polls the platform, so what a poll delivers is there for the next step.
  void run(float seconds) {
    for (int i = 0; i < int(seconds / 0.01f + 0.5f); ++i) {
      s.step(0.01f);
      plat::Platform::get().poll();
    }
  }

  // The keyboard has more keys than most wheels need; the spare ones are inactive and are left
  // out, the order being kept.
  std::vector<eng::Button*> shownKeys() const {
    std::vector<eng::Button*> out;
    for (eng::Button* k : db->btnKeybord)
      if (k->gameObject()->activeSelf()) out.push_back(k);
    return out;
  }
  static std::string letter(eng::Button* k) { return k->gameObject()->find("Text")->get<eng::Text>()->text; }
  // Either sign is enough, so a key expected to be free must both hide its "Back" and be
  // interactable.
  static bool used(eng::Button* k) { return k->gameObject()->find("Back")->activeSelf() || !k->interactable; }

  // Opens the panel with its tips closed, and presses the keys of w's letters in order.
  void open() {
    db->ShowSuggestedPanel();
    // Closing the tips also stores "Showed", so later openings in the same World come without
    // them.
    if (db->NokateSuggestPanel->activeSelf()) db->ExitNokateSuggestPanel();
    run(0.7f);
  }
  // Works on whole code points, since a Persian letter takes two bytes. Used keys are skipped, so
  // a letter typed twice needs two keys. On a letter with no free key it returns false, but the
  // letters before it stay pressed. An empty word presses nothing and succeeds.
  bool type(const std::string& w) {
    for (char32_t c : GetAllWord::Decode(w)) {
      const std::string l = GetAllWord::Encode(std::u32string(1, c));
      eng::Button* key = nullptr;
      for (eng::Button* k : shownKeys())
        if (!used(k) && letter(k) == l) key = k;
      if (!key) return false;
      key->onClick.invoke();
    }
    return true;
  }
  // The requests to the backend, in order (the server time is asked for too).
  std::vector<std::string> backend() const {
    std::vector<std::string> out;
    for (auto& r : fake->sent())
      if (r.url.compare(0, kBase.size(), kBase) == 0) out.push_back(r.url.substr(kBase.size()));
    return out;
  }
  std::size_t sent(const std::string& script) const { return fake->sentTo(U(script)).size(); }
  std::string field(const std::string& script, const std::string& name, std::size_t i = 0) const {
    auto v = fake->sentTo(U(script));
    if (i >= v.size()) return "<none>";
    for (auto& [k, val] : v[i].fields)
      if (k == name) return val;
    return "<none>";
  }
  // Counts the filled entries of AnswerEnter. The count adds up over the level, so a second word
  // found gives 2.
  int found() const {
    return int(std::count_if(gm->AnswerEnter.begin(), gm->AnswerEnter.end(), [](auto& a) { return !a.empty(); }));
  }
  // Gives an empty string while the box is hidden, so text left in it is not mistaken for a
  // message on screen.
  std::string message() const { return box->rectTransformBackMessageBox->showing() ? box->Message() : ""; }

  // Drags across the wheel keys of w as a finger would; false when a letter has no key.
  bool drag(const std::string& w) {
    // The whole path is worked out before any input is fed, so a false result means the wheel was
    // not touched.
    std::vector<eng::GameObject*> path, free = s.findAllWithTag("Keys");
    for (char32_t c : GetAllWord::Decode(w)) {
      const std::string l = GetAllWord::Encode(std::u32string(1, c));
      auto it = std::find_if(free.begin(), free.end(),
                             [&](eng::GameObject* k) { return k->find("Text")->get<eng::Text>()->text == l; });
      if (it == free.end()) return false;
      path.push_back(*it);
      // A key already in the path is taken out, so a repeated letter has to find another key.
      free.erase(it);
    }
    for (eng::GameObject* k : path) {
      // The pointer stays down from key to key, with two frames at each, so that the scene sees
      // every key on the way.
      s.input().feed(eng::InputSystem::canvasPointOf(*k), true);
      run(0.02f);
    }
    // Released on the last key, which ends the word. The word must not be empty, as path.back()
    // needs an element.
    s.input().feed(eng::InputSystem::canvasPointOf(*path.back()), false);
    run(0.3f);
    return true;
  }
};

}  // namespace

// The three levels have wheels of 3, 6 and 7 letters, so the keyboard is tried with different
// numbers of spare keys.
TEST(Suggestion, OneKeyPerWheelLetterEachUsableOnce) {
  struct Case {
    int level;
    std::size_t keys;
  } cases[] = {{1, 3}, {689, 6}, {538, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    World w(c.level);
    // The keys take their side from the keyboard's width, as it stands when the panel opens.
    w.db->btnKeybord[0]->gameObject()->parent()->parent()->setSizeDelta({800, 150});
    w.open();
    const std::u32string wheel = GetAllWord::Decode(TextPreview::instance->word);
    // Asserted because the loop below indexes the wheel and the keys together.
    ASSERT_EQ(wheel.size(), c.keys);
    auto keys = w.shownKeys();
    ASSERT_EQ(keys.size(), c.keys);
    // The expected side is the same for 3, 6 and 7 keys: at this keyboard width it does not depend
    // on how many are shown.
    const float side = 100;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(World::letter(keys[i]), GetAllWord::Encode(wheel.substr(i, 1)));
      EXPECT_FLOAT_EQ(keys[i]->gameObject()->sizeDelta().x, side);
      EXPECT_FALSE(World::used(keys[i]));
    }
    // Every key once, then the first again: the word is the wheel, each letter once.
    for (eng::Button* k : keys) k->onClick.invoke();
    keys[0]->onClick.invoke();
    EXPECT_EQ(w.db->keyboardType, TextPreview::instance->word);
    EXPECT_EQ(w.db->Kalamat->text, TextPreview::instance->word);
    // One entry per accepted press; the repeated press of the first key must not add another.
    EXPECT_EQ(w.db->btnKeybordClicked.size(), c.keys);
    EXPECT_FALSE(w.db->PlaceholderKalamat->gameObject()->activeSelf());

    // Reopened: nothing typed survives, and the keys beyond the wheel stay hidden.
    w.db->ShowSuggestedPanel();
    EXPECT_EQ(w.db->keyboardType, "");
    EXPECT_EQ(w.db->Kalamat->text, "");
    EXPECT_TRUE(w.db->PlaceholderKalamat->gameObject()->activeSelf());
    EXPECT_EQ(w.shownKeys().size(), c.keys);
    for (eng::Button* k : w.shownKeys()) EXPECT_FALSE(World::used(k));
  }
}

// Each row is stopped by a different check, and none may reach the backend. The row with a game
// word and a newer version fixes the order: the panel for words already in the game wins over the
// one for a newer version.
TEST(Suggestion, WhatIsRefusedBeforeSending) {
  struct Case {
    const char* name;
    const char* typed;
    bool newVersion = false;
    bool online = true;
    const char* line = "";           // the panel's result line
    const char* panel = nullptr;     // the refusal panel that opens
    const char* message = "";        // the message box
  } cases[] = {
      {"nothing typed", "", false, true, SaveInDb::kEnterWord},
      {"two letters", "زن", false, true, SaveInDb::kWordTooShort},
      {"a word of the game", "نماد", false, true, "", "SuggestWordTekrariPanelInGame"},
      {"a word of the game, newer version", "نماد", true, true, "", "SuggestWordTekrariPanelInGame"},
      {"a newer version", "زرد", true, true, "", "SuggestWordTekrariPanel"},
      {"no network", "زرد", false, false, "", nullptr, SaveInDb::kNoNet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w(689);
    Prefs::set(keys::NewVersion, c.newVersion);
    w.open();
    ASSERT_TRUE(w.type(c.typed));
    // The network is cut after typing, right before the send, so the row tests the check made by
    // the send itself.
    plat::Platform::get().reachability.force(c.online);
    w.db->SeveSuggestedWordsCall();
    w.run(1.0f);
    EXPECT_EQ(w.backend().size(), 0u);
    EXPECT_EQ(w.db->Sucessed->text, c.line);
    // A refusal must not leave the loading window up or listed, as a listed window blocks the
    // wheel.
    EXPECT_FALSE(w.dc->Loading->activeSelf());
    EXPECT_FALSE(w.dc->IsOpen(w.dc->Loading));
    EXPECT_EQ(w.message(), c.message);
    for (eng::GameObject* p : {w.db->SuggestWordTekrariPanel, w.db->SuggestWordTekrariPanelInGame}) {
      // With no panel expected, both must stay closed; otherwise just the named one may be open,
      // and it must be on the window list too.
      const bool want = c.panel && p->name == c.panel;
      EXPECT_EQ(p->activeSelf(), want) << p->name;
      EXPECT_EQ(w.dc->IsOpen(p), want) << p->name;
    }
    EXPECT_EQ(w.db->keyboardType, c.typed);  // kept for another try
    if (c.panel) {
      // One call closes whichever refusal panel is open and leaves the suggestion panel beneath it
      // showing.
      w.db->ExitSuggestWordTekrariPanel();
      EXPECT_FALSE(w.db->SuggestWordTekrariPanel->activeSelf());
      EXPECT_FALSE(w.db->SuggestWordTekrariPanelInGame->activeSelf());
      EXPECT_FALSE(w.dc->IsOpen(w.db->SuggestWordTekrariPanel) || w.dc->IsOpen(w.db->SuggestWordTekrariPanelInGame));
      EXPECT_TRUE(w.db->SuggestedPanel->activeSelf());
    }
  }
}

// Only the saved reply clears the form. A refusal, a server error and a lost connection all end
// alike: the word and its used keys stay, so the player can send again without retyping.
TEST(Suggestion, TheReplyDecidesBetweenResetAndAnotherTry) {
  struct Case {
    const char* name;
    HttpReply reply;
    bool saved;
  } cases[] = {
      {"saved", HttpReply::ok(SaveInDb::kSaved), true},
      {"refused", HttpReply::ok("false"), false},
      {"a server error", HttpReply::withStatus(500), false},
      {"no connection", HttpReply::failure("reset"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w(689);
    w.fake->queue(U("SaveSuggestedWords.php"), c.reply, 3);
    w.open();
    ASSERT_TRUE(w.type("زرد"));
    w.db->SeveSuggestedWordsCall();
    // A single frame, short enough to catch the loading window before the reply has been handled.
    w.run(0.01f);
    EXPECT_TRUE(w.dc->Loading->activeSelf());  // up while the request waits
    w.run(0.5f);
    ASSERT_EQ(w.sent("SaveSuggestedWords.php"), 1u);
    auto sent = w.fake->sentTo(U("SaveSuggestedWords.php"))[0].fields;
    // The whole list is compared, so an extra, missing or reordered field fails too. Date-Post is
    // sent, but empty.
    EXPECT_EQ(sent, (plat::FormFields{{"Invite-CodPost", "Quor1234567"},
                                      {"Level-Post", "689"},
                                      {"Words-Post", "زرد"},
                                      {"Date-Post", ""},
                                      {"Version", std::to_string(VersionGame::Dotless(build::AppVersion))}}));
    EXPECT_FALSE(w.dc->Loading->activeSelf());
    EXPECT_TRUE(w.db->SuggestedPanel->activeSelf());
    EXPECT_EQ(w.db->Sucessed->text, c.saved ? SaveInDb::kWordSent : SaveInDb::kNotSent);
    // Green for the word sent, red for a failure.
    EXPECT_EQ(w.db->Sucessed->color, c.saved ? ui::palette::success : ui::palette::error);
    EXPECT_EQ(w.db->keyboardType, c.saved ? "" : "زرد");
    EXPECT_EQ(w.db->Kalamat->text, c.saved ? "" : "زرد");
    EXPECT_EQ(w.db->PlaceholderKalamat->gameObject()->activeSelf(), c.saved);
    int used = 0;
    for (eng::Button* k : w.shownKeys()) used += World::used(k);
    // The word has three letters, so three keys stay used after a failure and none after a save.
    EXPECT_EQ(used, c.saved ? 0 : 3);
  }
}

TEST(Suggestion, ClearTakesBackTheLastLetterWhole) {
  World w(689);
  w.open();
  // Nothing pressed: only the result line goes.
  w.db->Sucessed->text = SaveInDb::kNotSent;
  w.db->OnClickBtnClear();
  EXPECT_EQ(w.db->Sucessed->text, "");
  EXPECT_EQ(w.db->keyboardType, "");
  EXPECT_TRUE(w.db->PlaceholderKalamat->gameObject()->activeSelf());

  ASSERT_TRUE(w.type("زرد"));
  // Kept before clearing, because the press that is taken back should free this very key.
  eng::Button* dal = w.db->btnKeybordClicked.back();
  w.db->Sucessed->text = SaveInDb::kNotSent;
  w.db->OnClickBtnClear();
  EXPECT_EQ(w.db->keyboardType, "زر");  // a whole letter, two bytes
  EXPECT_EQ(w.db->Kalamat->text, "زر");
  EXPECT_EQ(w.db->Sucessed->text, "");
  EXPECT_FALSE(World::used(dal));
  // Two letters are left, so the placeholder must stay hidden; it returns when the last letter
  // goes.
  EXPECT_FALSE(w.db->PlaceholderKalamat->gameObject()->activeSelf());
  // The letter taken back can be typed again.
  ASSERT_TRUE(w.type("د"));
  EXPECT_EQ(w.db->keyboardType, "زرد");
  for (int i = 0; i < 3; ++i) w.db->OnClickBtnClear();
  EXPECT_EQ(w.db->keyboardType, "");
  EXPECT_TRUE(w.db->PlaceholderKalamat->gameObject()->activeSelf());
  for (eng::Button* k : w.shownKeys()) EXPECT_FALSE(World::used(k));
}

// Without a stored invite code, sending first asks for one and then sends the waiting form by
// itself, with no second press. Both forms go through the same path, so both are run here.
TEST(Suggestion, ACodeIsObtainedFirstThenTheSameFormIsSent) {
  struct Case {
    const char* name;
    const char* script;
    std::function<void(World&)> fill;
    const char* field;
    const char* value;
  } cases[] = {
      {"a word", "SaveSuggestedWords.php",
       [](World& w) {
         w.open();
         // ASSERT leaves just this lambda, not the test; the checks after fill() still run.
         ASSERT_TRUE(w.type("زرد"));
         w.db->SeveSuggestedWordsCall();
       },
       "Words-Post", "زرد"},
      {"an address", "SaveEmail.php",
       [](World& w) {
         w.db->ShowEmailPanel();
         w.db->InputEmail->setText("reader@example.ir");
         w.db->SeveEmailCall();
       },
       "Email-Post", "reader@example.ir"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w(689, "");
    // The code is the part before the first comma: "Quor7654321,0,0" has to be sent on as
    // "Quor7654321".
    w.fake->queue(U("CreateInviteCod.php"), HttpReply::ok("Quor7654321,0,0"), 2);
    w.fake->queue(U(c.script), HttpReply::ok(SaveInDb::kSaved), 2);
    c.fill(w);
    // Up for the address as well, since a code is being fetched; with a code already stored, the
    // address is sent without the overlay.
    EXPECT_TRUE(w.dc->Loading->activeSelf());
    w.run(0.5f);
    // The order matters: the form carries the new code, so it cannot go out before the code has
    // arrived.
    EXPECT_EQ(w.backend(), (std::vector<std::string>{"CreateInviteCod.php", c.script}));
    EXPECT_EQ(w.field(c.script, "Invite-CodPost"), "Quor7654321");
    EXPECT_EQ(w.field(c.script, c.field), c.value);
    // BtnClick must end up empty once the waiting form has been sent.
    EXPECT_EQ(w.db->BtnClick, "");
    EXPECT_FALSE(w.dc->Loading->activeSelf());
  }
}

TEST(Suggestion, TipsOpenWithThePanelUntilClosedOnce) {
  struct Case {
    const char* stored;  // nullptr: absent
    bool tips;
  } cases[] = {{nullptr, true}, {"NoView", true}, {"Showed", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    World w(1);
    // Written after the World is built, because its constructor starts the preferences afresh. An
    // absent value has to act like "NoView".
    if (c.stored) Prefs::set(keys::ShowNokateSuggest, std::string(c.stored));
    w.db->ShowSuggestedPanel();
    EXPECT_TRUE(w.dc->IsOpen(w.db->SuggestedPanel));
    EXPECT_EQ(w.db->NokateSuggestPanel->activeSelf(), c.tips);
    EXPECT_EQ(w.dc->IsOpen(w.db->NokateSuggestPanel), c.tips);
  }
  World w(1);
  w.db->ShowSuggestedPanel();
  w.db->ExitNokateSuggestPanel();
  EXPECT_FALSE(w.db->NokateSuggestPanel->activeSelf());
  EXPECT_FALSE(w.dc->IsOpen(w.db->NokateSuggestPanel));
  EXPECT_EQ(Prefs::get(keys::ShowNokateSuggest), "Showed");
  w.db->ExitPm();
  w.db->ShowSuggestedPanel();
  EXPECT_FALSE(w.db->NokateSuggestPanel->activeSelf());
}

// Closing the panel takes it off the window list: after another window opens and closes the
// list is empty and the wheel takes words.
TEST(Suggestion, ClosingTakesThePanelOffTheList) {
  World w(1);
  w.gm->ExitRahnama();  // a fresh store's first-run guide, closed as the player closes it
  w.run(0.7f);
  // Must hold at the start, or a window left open by the setup would explain a blocked wheel later
  // on.
  ASSERT_TRUE(w.dc->windowOpend.empty());
  w.open();
  EXPECT_TRUE(w.dc->windowShow);
  w.db->ExitPm();
  EXPECT_FALSE(w.db->SuggestedPanel->activeSelf());
  EXPECT_FALSE(w.dc->windowShow);
  EXPECT_FALSE(w.dc->IsOpen(w.db->SuggestedPanel));

  // The wheel takes a word again.
  ASSERT_TRUE(w.drag("اب"));
  EXPECT_EQ(w.found(), 1);

  // Another window opens and closes: the list empties and input is free.
  w.dc->ShowLoading();
  w.dc->HideLoading();
  EXPECT_FALSE(w.dc->windowShow);
  EXPECT_TRUE(w.dc->windowOpend.empty());
  ASSERT_TRUE(w.drag("بس"));
  EXPECT_EQ(w.found(), 2);

  // Closed over another open window (a message): that window still blocks the wheel.
  w.db->ShowSuggestedPanel();
  w.run(0.7f);
  EXPECT_TRUE(w.db->SuggestedPanel->activeSelf());
  w.dc->ShowLoading();
  w.db->ExitPm();
  // The suggestion panel has left the list, but the loading window is still on it, so input stays
  // blocked until that one is hidden as well.
  EXPECT_TRUE(w.dc->windowShow);
  w.dc->HideLoading();
  EXPECT_FALSE(w.dc->windowShow);

  // Outside the game screen the button does nothing.
  w.db->ShowSuggestedPanel();
  ScrollMenu::instance->GameScene->setActive(false);
  w.db->ExitPm();
  EXPECT_TRUE(w.db->SuggestedPanel->activeSelf());
}

TEST(Suggestion, OpeningFromTheGuideBringsBackTheHintButton) {
  World w(1);
  // Added by hand with just the two objects this test needs. The panel is opened first with the
  // guide hidden and then with it showing, so the hint button's return is tied to the guide.
  auto* guide = w.managers->add<RbtnsHmCk>();
  guide->RHelpPanel = w.s.create("RHelpPanel");
  guide->MainHelpBtn = w.s.create("MainHelpBtn");
  guide->MainHelpBtn->setActive(false);
  guide->RHelpPanel->setActive(false);
  w.db->ShowSuggestedPanel();
  EXPECT_FALSE(guide->MainHelpBtn->activeSelf());  // no guide showing: left alone
  guide->RHelpPanel->setActive(true);
  w.db->ShowSuggestedPanel();
  EXPECT_TRUE(guide->MainHelpBtn->activeSelf());
}

// The address is cleaned, written back to the field and sent. A saved reply empties the field; a
// refusal keeps the cleaned address for another try. An empty field is answered on the spot,
// without a request.
TEST(Email, TheAddressIsCleanedSentAndAnswered) {
  struct Case {
    const char* name;
    const char* typed;
    const char* sentAs;  // nullptr: nothing sent
    HttpReply reply = HttpReply::ok(SaveInDb::kSaved);
    const char* line = "";
    const char* fieldAfter = "";
  } cases[] = {
      {"a trailing !", "reader@example.ir!", "reader@example.ir", HttpReply::ok(SaveInDb::kSaved),
       SaveInDb::kEmailSent, ""},
      {"punctuation mixed in", "re(a)d'er@ex=am<p>le.ir", "reader@example.ir", HttpReply::ok(SaveInDb::kSaved),
       SaveInDb::kEmailSent, ""},
      {"refused", "reader@example.ir", "reader@example.ir", HttpReply::ok("false"), SaveInDb::kNotSent,
       "reader@example.ir"},
      {"refused with 400", "x@y", "x@y", HttpReply::withStatus(400), SaveInDb::kNotSent, "x@y"},
      {"empty", "", nullptr, HttpReply::ok(SaveInDb::kSaved), SaveInDb::kEnterEmail, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w(1);
    w.fake->queue(U("SaveEmail.php"), c.reply, 1);
    // Old text is put in the result line and the field to show that opening the panel clears both.
    w.db->SucessedE->text = "old";
    w.db->InputEmail->setText("old@example.ir");
    w.db->ShowEmailPanel();
    EXPECT_TRUE(w.db->EmailPanel->activeSelf());
    EXPECT_TRUE(w.dc->IsOpen(w.db->EmailPanel));
    EXPECT_EQ(w.db->SucessedE->text, "");
    EXPECT_EQ(w.db->InputEmail->text(), "");
    w.db->InputEmail->setText(c.typed);
    w.db->SeveEmailCall();
    if (c.sentAs) {
      // Checked before any frame runs, so the cleaned text is in the field at the press and not
      // after the reply.
      EXPECT_EQ(w.db->InputEmail->text(), c.sentAs);
    }
    EXPECT_FALSE(w.dc->Loading->activeSelf());  // no overlay for the address
    w.run(0.3f);
    EXPECT_EQ(w.sent("SaveEmail.php"), c.sentAs ? 1u : 0u);
    if (c.sentAs) {
      EXPECT_EQ(w.field("SaveEmail.php", "Invite-CodPost"), "Quor1234567");
      EXPECT_EQ(w.field("SaveEmail.php", "Email-Post"), c.sentAs);
    }
    // The line for the address is shown in its converted form, so the expected text goes through
    // the same conversion.
    EXPECT_EQ(w.db->SucessedE->text, Fa::faConvert(c.line));
    // Turned into a std::string so that the texts are compared and not the pointers. Of the lines
    // here, just the one for a sent address is green; the request to enter one is red like a
    // failure.
    EXPECT_EQ(w.db->SucessedE->color, c.line == std::string(SaveInDb::kEmailSent) ? ui::palette::success
                                                                                 : ui::palette::error);
    EXPECT_EQ(w.db->InputEmail->text(), c.fieldAfter);
  }
  // The address never reaches the debug log.
  for (const std::string& line : eng::recentLogLines()) EXPECT_EQ(line.find("example.ir"), std::string::npos) << line;
  // No network: the message, nothing sent.
  World w(1);
  // Forced after construction, because the World's constructor turns the network on.
  plat::Platform::get().reachability.force(false);
  w.db->ShowEmailPanel();
  w.db->InputEmail->setText("reader@example.ir");
  w.db->SeveEmailCall();
  w.run(1.0f);
  EXPECT_EQ(w.backend().size(), 0u);
  EXPECT_EQ(w.message(), SaveInDb::kNoNet);
}

TEST(Email, CleaningKeepsTheAtSign) {
  // The dot must survive along with the at sign, or the domain would run together.
  EXPECT_EQ(SaveInDb::CleanEmail("a!b'c,d/e?f$g&h(i)j#k{l}m~n<o>p%q=r`s@t.ir"), "abcdefghijklmnopqrs@t.ir");
  EXPECT_EQ(SaveInDb::CleanEmail("!!!"), "");
}

// Two objects offer the same button, and each must open the same link and make exactly one click
// sound.
TEST(Channel, BothChannelButtonsClickAndOpenTheLink) {
  World w(1);
  using Press = std::function<void()>;
  const std::pair<const char*, Press> buttons[] = {
      {"the backend client's", [&] { w.db->OzviyatTelegram(); }},
      {"the store channel's", [&] { ForInApp::instance->OzviyatTelegram(); }},
  };
  for (const auto& [name, press] : buttons) {
    SCOPED_TRACE(name);
    // Held by reference, so the size read after the press includes the new intent.
    auto& started = plat::Platform::get().intents.started();
    const std::size_t before = started.size();
    // Emptied for each button, so that sounds from the setup or the previous press are not
    // counted.
    w.audio.played.clear();
    press();
    ASSERT_EQ(started.size(), before + 1);
    EXPECT_EQ(started.back().intent.data, std::string(build::TelegramLink));
    EXPECT_TRUE(started.back().webLink);
    ASSERT_EQ(w.audio.played.size(), 1u);
    // The stem drops folder and extension, so the check depends on the clip's name alone.
    EXPECT_EQ(std::filesystem::path(w.audio.played[0].clip).stem(), "button_click_sound");
  }
}
