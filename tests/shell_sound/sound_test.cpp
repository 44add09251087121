/*
 * Checks the options panels, the sound switches and the password lock on the hint buttons against
 * a scene built by buildSound. Input goes in as pointer taps or direct calls to SoundSet; results
 * are read from the widgets, the stored preferences, the dialog controller's window list and the
 * recording audio backend. The preferences are the state that outlives a World: a test can fill
 * them first, or build a second World on the same store to imitate a restart. Whether the game
 * screen is active when the options open decides which of the two options panels appears.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "puzzle/GameManager.h"
#include "shell/DialogController.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/SoundBuild.h"
#include "shell/SoundSet.h"
#include "shell/ToggelSwitch.h"

using eng::AudioChannel;
using eng::GameObject;

namespace {

// Texts as the widgets have to show them, compared character for character: first three refusals
// on the password panels, then the two captions of the password button, depending on whether a
// password exists, then the two captions of the lock button.
const std::string kBoth = "لطفا هردو قسمت را وارد نمائید";
const std::string kDiffers = "رمز وارد شده با تکرار آن همخوانی ندارد";
const std::string kWrong = "رمز وارد شده صحیح نیست";
const std::string kChange = "تغییر رمز قفل راهنما";
const std::string kChoose = "انتخاب رمز قفل راهنما";
const std::string kLock = "قفل کردن کلید راهنما";
const std::string kUnlock = "فعال کردن کلید راهنما";
// SHA-256 of "abc" and of "1234".
const std::string kAbc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
const std::string k1234 = "03ac674216f3e15c761ee1a5e255f067953623c8b388b4459e13f978d7c846f4";

bool endsWith(const std::string& s, const std::string& tail) {
  // The size test has to come first: with a shorter s the unsigned subtraction would wrap round
  // and compare would throw.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The main scene's sound part: managers, the canvas with a game screen holding the two hint
// buttons, and what buildSound makes.
struct World {
  // Declared before the scene, as is the menu, because members are destroyed in reverse order:
  // both outlive the objects in the scene that may still refer to them.
  eng::NullAudioBackend audio;
  ScrollMenu menu;  // only its game screen is read here: kept out of the scene's life cycle
  eng::Scene s;
  SoundSet* ss = nullptr;
  DialogController* dc = nullptr;
  GameObject* game = nullptr;
  eng::Button *help = nullptr, *help1 = nullptr;

  explicit World(bool inGame = false, bool freshStore = true) {
    // With freshStore false the preferences stay as the test or an earlier World left them, which
    // is how stored settings and restarts are tried out.
    if (freshStore) Prefs::useInMemory();
    // Installed before the scene is built and goes live, so the music started at launch is already
    // recorded.
    eng::Services::install(nullptr, &audio);
    GameManager::instance = nullptr;
    s.build([&] {
      GameObject* managers = s.create("Managers");
      dc = managers->add<DialogController>();
      managers->add<PanelShowAndHideAnimation>();
      GameObject* canvas = app::makeCanvas(s);
      game = canvas->addChild("GameScene");
      menu.GameScene = game;
      ScrollMenu::instance = &menu;
      help = game->addChild("BtnHelp")->add<eng::Button>();
      help1 = game->addChild("BtnHelp1")->add<eng::Button>();
      // Set before the first frame, so the scene starts on the screen the test asked for.
      game->setActive(inGame);
      shell::buildSound(canvas, managers);
      ss = managers->get<SoundSet>();
      // Connected before the scene goes live, so that a lock already in the store can reach the
      // buttons on the first frame.
      ss->BtnHelp = help;
      ss->BtnHelp1 = help1;
    });
    s.setLive();
    step();
  }
  ~World() {
    // The globals point at members of this object, so they are cleared before those members are
    // destroyed.
    eng::Services::install(nullptr, nullptr);
    ScrollMenu::instance = nullptr;
  }

  void step(float seconds = 0.02f) {
    // Whole frames of 0.02 s; the margin absorbs rounding in the float sum, so the default
    // argument gives exactly one step.
    for (float t = 0; t < seconds - 1e-4f; t += 0.02f) s.step(0.02f);
  }
  // Presses an object's middle with the pointer.
  void tap(GameObject* o) {
    // A failed ASSERT leaves just this helper, not the calling test, so the checks after a failed
    // tap still run and may fail in turn.
    ASSERT_TRUE(o && o->showing()) << (o ? o->name : "null");
    eng::Vec2 p = eng::localToCanvas(*o).apply(o->rect().center());
    // Press and release are both fed before the one step, so a tap takes a single frame.
    s.input().feed(p, true);
    s.input().feed(p, false);
    step();
  }
  GameObject* at(const std::string& path) const { return s.findByPath("Canvas/" + path); }
  int played(AudioChannel ch, const std::string& file) const {
    return int(std::count_if(audio.played.begin(), audio.played.end(), [&](const auto& p) {
      // Compares the end of the clip's path, so the folder it is loaded from does not matter.
      return p.channel == ch && endsWith(p.clip, file);
    }));
  }
  int clicks() const { return played(AudioChannel::Effects, "button_click_sound.wav"); }
  bool listed(GameObject* o) const { return dc->IsOpen(o); }
  void openOptions() {
    // SetOption starts the opening; the wait lets the animation finish, so that buttons are at
    // their final place for tap.
    ss->SetOption();
    step(0.7f);
  }
  // Works only while no password is stored: with one, SelectRamzOrChangeRamz opens the change
  // panel instead of the one filled in here.
  void choosePassword(const std::string& p) {
    ss->SelectRamzOrChangeRamz();
    ss->inputRamz1->setText(p);
    ss->inputRamz2->setText(p);
    ss->SetRamzeAvaliye();
  }
};

}  // namespace

TEST(SoundSet, FirstStartAndStoredSwitches) {
  struct Case {
    const char* name;
    bool stored;
    bool music, sound, keyboard;
  } cases[] = {
      {"first start", false, true, true, true},
      {"stored: music off, keyboard off", true, false, true, false},
      {"stored: sound off", true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::useInMemory();
    if (c.stored) {
      Prefs::set(keys::PlayMusic, c.music);
      Prefs::set(keys::PlaySound, c.sound);
      Prefs::set(keys::PlaySoundKeyboard, c.keyboard);
    }
    // The store was prepared above, so the World must not replace it. On a first start it is
    // empty, and all three settings have to come up on and be written back.
    World w(false, false);
    EXPECT_EQ(w.ss->PlayMusic, c.music);
    EXPECT_EQ(Prefs::get(keys::PlayMusic), c.music);
    EXPECT_EQ(Prefs::get(keys::PlaySound), c.sound);
    EXPECT_EQ(Prefs::get(keys::PlaySoundKeyboard), c.keyboard);
    // Music follows its own switch alone: it plays in the case where sound is off and is silent in
    // the one where sound is on.
    EXPECT_EQ(w.audio.isPlaying(AudioChannel::Music), c.music);
    if (c.music) {
      // Guards the reads of element 0 below.
      ASSERT_FALSE(w.audio.played.empty());
      EXPECT_TRUE(endsWith(w.audio.played[0].clip, "music_loop.wav"));
      EXPECT_TRUE(w.audio.played[0].loop);
    }

    // The menu's panel opens through its button press and its switches show the values.
    w.openOptions();
    EXPECT_TRUE(w.at("OptionPanelM/BackSettingMenu")->showing());
    EXPECT_TRUE(w.listed(w.at("OptionPanelM/BackSettingMenu")));
    EXPECT_EQ(w.ss->toggelMusicMain->isOn(), c.music);
    EXPECT_EQ(w.ss->toggelSoundMain->isOn(), c.sound);
    EXPECT_EQ(w.ss->toggelSoundKeyboardMain->isOn(), c.keyboard);
    EXPECT_EQ(w.ss->toggelMusicMain->toggleBackground->sprite, c.music ? "sprites/toggle_on" : "sprites/toggle_off");
    EXPECT_FALSE(w.ss->toggelMusic->isOn()) << "the game screen's switches wait for their own panel";

    // Its close button closes it and takes it off the window list.
    w.tap(w.at("OptionPanelM/BackSettingMenu/BtnClose"));
    w.step(0.7f);
    EXPECT_FALSE(w.at("OptionPanelM")->activeSelf());
    EXPECT_FALSE(w.dc->windowShow);
  }
}

TEST(SoundSet, SwitchesClickAndStore) {
  World w;
  w.openOptions();
  // Counted after the options have opened, so clicks made on the way there do not matter.
  int before = w.clicks();

  // Sound off: one last click is heard. Sound on again: none. Effects then play as before.
  w.tap(w.ss->toggelSoundMain->gameObject());
  EXPECT_EQ(w.clicks(), before + 1);
  EXPECT_FALSE(w.ss->PlaySound);
  EXPECT_FALSE(Prefs::get(keys::PlaySound));
  // Asked for while sound is off, so it must leave no trace; the count of 1 further down confirms
  // that it was not merely delayed.
  SoundSet::Play(&SoundSet::CorectWord);
  EXPECT_EQ(w.played(AudioChannel::Effects, "corect_word.wav"), 0);
  w.tap(w.ss->toggelSoundMain->gameObject());
  EXPECT_EQ(w.clicks(), before + 1);
  EXPECT_TRUE(Prefs::get(keys::PlaySound));
  w.step(0.3f);
  EXPECT_TRUE(w.ss->toggelSoundMain->isOn());

  // The keyboard switch is stored and shown, and silences nothing.
  w.tap(w.ss->toggelSoundKeyboardMain->gameObject());
  EXPECT_FALSE(Prefs::get(keys::PlaySoundKeyboard));
  EXPECT_FALSE(w.ss->toggelSoundKeyboardMain->isOn());
  SoundSet::Play(&SoundSet::CorectWord);
  SoundSet::Click();
  EXPECT_EQ(w.played(AudioChannel::Effects, "corect_word.wav"), 1);
  EXPECT_EQ(w.audio.played.back().loop, false);

  // Music off stops the loop; on plays it again, looping.
  w.tap(w.ss->toggelMusicMain->gameObject());
  EXPECT_FALSE(w.audio.isPlaying(AudioChannel::Music));
  EXPECT_FALSE(Prefs::get(keys::PlayMusic));
  w.tap(w.ss->toggelMusicMain->gameObject());
  EXPECT_TRUE(w.audio.isPlaying(AudioChannel::Music));
  // Once at the start and once when switched on again.
  EXPECT_EQ(w.played(AudioChannel::Music, "music_loop.wav"), 2);
}

// Every effect, played over and over as a long session does, is read from disk once.
TEST(SoundSet, EachClipIsLoadedOnceHoweverOftenItPlays) {
  World w;
  // Pointers to members let one loop play 13 different clips through the same Play call.
  eng::AudioClip SoundSet::*const effects[] = {
      &SoundSet::ButtonClickSound, &SoundSet::ChanghClick, &SoundSet::HelpClick, &SoundSet::CorectWord,
      &SoundSet::WordTekrari, &SoundSet::KalameEzafe, &SoundSet::MissWord, &SoundSet::WinSound,
      &SoundSet::StarResave, &SoundSet::BreakLockFasl, &SoundSet::Gardone, &SoundSet::TablighShow,
      &SoundSet::Gardone1};
  const std::size_t before = w.audio.clips.size();  // the music, loaded at the start
  for (int round = 0; round < 100; ++round)
    for (auto clip : effects) SoundSet::Play(clip);
  for (int i = 0; i < 1200; ++i) SoundSet::Play(&SoundSet::Gardone1);
  EXPECT_EQ(w.played(AudioChannel::Effects, "gardone1.wav"), 1300) << "every play is still heard";
  // 2500 plays in all, 100 rounds of 13 plus 1200 more, may add no more than 13 loaded clips.
  EXPECT_EQ(w.audio.clips.size() - before, std::size(effects));
  // The music source plays its clip again from memory too.
  w.ss->MusicAudioSurce->play();
  EXPECT_EQ(w.audio.clips.size() - before, std::size(effects));
}

TEST(ToggelSwitch, SlidesThenSwapsSpritesAndIgnoresNoChange) {
  World w;
  w.openOptions();
  // Longer than one 0.25 s slide, so the handle is at rest before its place is measured.
  w.step(0.3f);
  ToggelSwitch* t = w.ss->toggelMusicMain;
  GameObject* handle = t->toggelHandle;
  EXPECT_FLOAT_EQ(t->offX, 8);
  // Comes to 64, so a full slide covers 56 units, from 8 to 64.
  EXPECT_FLOAT_EQ(t->onX, 128 - (52 + 12));
  ASSERT_TRUE(t->isOn());
  EXPECT_FLOAT_EQ(handle->anchoredPosition().x, t->onX);

  // Already on: no slide, nothing moves.
  std::size_t tweens = w.s.tweens().count();
  t->Toggle(true);
  EXPECT_EQ(w.s.tweens().count(), tweens);
  w.step(0.1f);
  EXPECT_FLOAT_EQ(handle->anchoredPosition().x, t->onX);

  // Off: the handle slides over 0.25 s; the sprites change only at the end.
  t->Toggle(false);
  w.step(0.1f);
  // 0.1 s into a slide of 0.25 s the handle has to be strictly between its two ends, still with
  // the old sprites.
  float mid = handle->anchoredPosition().x;
  EXPECT_GT(mid, t->offX);
  EXPECT_LT(mid, t->onX);
  EXPECT_EQ(t->toggleBackground->sprite, "sprites/toggle_on");
  w.step(0.2f);
  EXPECT_FLOAT_EQ(handle->anchoredPosition().x, t->offX);
  EXPECT_EQ(t->toggleBackground->sprite, "sprites/toggle_off");
  EXPECT_EQ(handle->get<eng::Image>()->sprite, "sprites/toggle_handle_off");

  // Flipped back within a slide: ends on, with the on sprites.
  t->Toggle(true);
  w.step(0.1f);
  // Two changes without a frame between them, while the first slide is still running. The last
  // call has to win, and an earlier slide must not put its own sprites on when it would have
  // ended.
  t->Toggle(false);
  t->Toggle(true);
  w.step(0.4f);
  EXPECT_FLOAT_EQ(handle->anchoredPosition().x, t->onX);
  EXPECT_EQ(t->toggleBackground->sprite, "sprites/toggle_on");
}

TEST(HintLock, ChoosingAPassword) {
  World w(true);
  w.openOptions();
  EXPECT_EQ(w.ss->txtbtnERamz->text, kChoose);

  // No password: the lock button is disabled and the lock does nothing.
  EXPECT_FALSE(w.ss->btnLockUnlock->interactable);
  // Called directly because the disabled button would not pass on a tap; the method has to refuse
  // by itself.
  w.ss->LuckUnlukHelp();
  EXPECT_FALSE(Prefs::has(keys::Lucked));
  EXPECT_TRUE(w.ss->PanelOption->showing());
  EXPECT_TRUE(w.help->interactable);

  w.tap(w.ss->btnERamz->gameObject());
  EXPECT_TRUE(w.ss->PanelERamz->showing());
  EXPECT_FALSE(w.ss->PanelOption->activeSelf());
  // The sub-panel takes the options panel's place in the window list, so the list follows what is
  // on screen.
  EXPECT_TRUE(w.listed(w.ss->PanelERamz));
  EXPECT_FALSE(w.listed(w.ss->PanelOption));

  // An empty field is reported before a difference, whichever of the two it is. The last pair
  // shows that upper and lower case count as different.
  struct Case {
    std::string first, repeat, message;
  } refused[] = {{"", "abc", kBoth}, {"abc", "", kBoth}, {"abc", "abd", kDiffers}, {"abc", "Abc", kDiffers}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.first + "/" + c.repeat);
    // Cleared because neighbouring cases expect the same message, and a leftover from the previous
    // one would pass for a new one.
    w.ss->txtPayamSelectRamz->text.clear();
    w.ss->inputRamz1->setText(c.first);
    w.ss->inputRamz2->setText(c.repeat);
    w.ss->SetRamzeAvaliye();
    EXPECT_EQ(w.ss->txtPayamSelectRamz->text, c.message);
    EXPECT_FALSE(Prefs::has(keys::PassHelp));
    EXPECT_TRUE(w.ss->PanelERamz->showing());
  }

  w.ss->inputRamz1->setText("abc");
  w.ss->inputRamz2->setText("abc");
  w.tap(w.at("OptionPanelG/PanelERamz/BtnSetRamz"));
  EXPECT_EQ(Prefs::get(keys::PassHelp), kAbc) << "stored as its digest";
  EXPECT_FALSE(w.ss->PanelERamz->activeSelf());
  EXPECT_TRUE(w.ss->PanelOption->showing());
  EXPECT_TRUE(w.listed(w.ss->PanelOption));
  EXPECT_FALSE(w.listed(w.ss->PanelERamz));
  // The typed password must not stay readable in the field once it has been stored.
  EXPECT_EQ(w.ss->inputRamz1->text(), "");
  EXPECT_EQ(w.ss->txtbtnERamz->text, kChange);
  EXPECT_EQ(w.ss->txtbtnLockUnlock->text, kLock);
  EXPECT_TRUE(w.ss->btnLockUnlock->interactable);
}

TEST(HintLock, ChangingThePassword) {
  World w(true);
  // Stored after the scene was built, so the choice between the two password panels has to look at
  // the preferences when it is made.
  Prefs::set(keys::PassHelp, kAbc);
  w.openOptions();
  w.ss->SelectRamzOrChangeRamz();
  EXPECT_TRUE(w.ss->PanelTRamz->showing());
  EXPECT_FALSE(w.ss->inputTramz1->interactable);
  EXPECT_FALSE(w.ss->btnChangeRamz->interactable);

  // The right password comes last because it opens the two inputs that the rest of the test fills
  // in. Until then they and the change button stay disabled.
  struct Case {
    std::string previous, message;
    bool opens;
  } checks[] = {{"", "لطفا رمز قبلی را واردکنید", false},
                {"ABC", kWrong, false},
                {kAbc, kWrong, false},  // the stored digest is not the password
                {"abc", "", true}};
  for (const Case& c : checks) {
    SCOPED_TRACE(c.previous);
    w.ss->inputRamzGhabli->setText(c.previous);
    w.ss->CheckRamzGhabli();
    EXPECT_EQ(w.ss->txtPayamChangeRamz->text, c.message);
    EXPECT_EQ(w.ss->btnChangeRamz->interactable, c.opens);
    EXPECT_EQ(w.ss->inputTramz2->interactable, c.opens);
  }

  w.ss->inputTramz1->setText("new one");
  // Differs from the first by one extra space, so the comparison must not trim or join blanks.
  w.ss->inputTramz2->setText("new  one");
  w.ss->ChangeRamze();
  EXPECT_EQ(w.ss->txtPayamChangeRamz->text, kDiffers);
  // A refused change leaves the old password in force.
  EXPECT_EQ(Prefs::get(keys::PassHelp), kAbc);

  w.ss->inputTramz2->setText("new one");
  w.ss->ChangeRamze();
  EXPECT_EQ(Prefs::get(keys::PassHelp), SoundSet::PasswordDigest("new one"));
  EXPECT_FALSE(w.ss->PanelTRamz->activeSelf());
  EXPECT_TRUE(w.ss->PanelOption->showing());
  EXPECT_EQ(w.ss->inputRamzGhabli->text(), "");

  // Opening the change panel again starts from empty, closed inputs.
  w.ss->SelectRamzOrChangeRamz();
  EXPECT_EQ(w.ss->inputTramz1->text(), "");
  EXPECT_FALSE(w.ss->inputTramz1->interactable);
  // Its close button leads back to the options panel.
  w.tap(w.at("OptionPanelG/PanelTRamz/BtnClose"));
  EXPECT_FALSE(w.ss->PanelTRamz->activeSelf());
  EXPECT_TRUE(w.ss->PanelOption->showing());
  // Just the options panel; an entry left by the change panel would keep the wheel blocked after
  // everything is closed.
  EXPECT_EQ(w.dc->windowOpend.size(), 1u);
}

TEST(HintLock, LockingHoldsAcrossLevelsAndRestarts) {
  World w(true);
  w.openOptions();
  w.choosePassword("abc");
  w.tap(w.ss->btnLockUnlock->gameObject());
  EXPECT_EQ(Prefs::get(keys::Lucked), "Lucked");
  EXPECT_FALSE(w.ss->OptionPanelG->activeSelf()) << "the options close at once";
  EXPECT_FALSE(w.listed(w.ss->PanelOption));
  EXPECT_FALSE(w.dc->windowShow);
  EXPECT_FALSE(w.help->interactable);
  EXPECT_FALSE(w.help1->interactable);
  EXPECT_EQ(w.ss->txtbtnLockUnlock->text, kUnlock);

  // The next level's set-up turns its buttons on; the lock state turns them off again.
  Prefs::set(keys::LevelNameStarted, 12);
  // Imitates the level's set-up by hand; CheckLukedUlukedHelp has to read the stored lock again
  // and not rely on what it set earlier.
  w.help->interactable = w.help1->interactable = true;
  w.ss->CheckLukedUlukedHelp();
  EXPECT_FALSE(w.help->interactable);
  EXPECT_FALSE(w.help1->interactable);

  // Reopening the options shows the password button disabled while locked.
  w.openOptions();
  // While locked, the password cannot be changed from here, but the lock button stays usable
  // because it is the way to unlock.
  EXPECT_FALSE(w.ss->btnERamz->interactable);
  EXPECT_TRUE(w.ss->btnLockUnlock->interactable);

  // A restart straight into the game screen applies the lock on the first frame.
  World again(true, false);
  // Nothing but the constructor's single step has run, and no options panel was opened, so the
  // stored lock alone has turned the buttons off.
  EXPECT_FALSE(again.help->interactable);
  EXPECT_FALSE(again.help1->interactable);
}

TEST(HintLock, UnlockingNeedsThePasswordAndKeepsABoughtLetterCount) {
  struct Case {
    const char* name;
    bool countBought;
  } cases[] = {{"letter count not bought", false}, {"letter count bought", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w(true);
    // Writing the preferences directly gives a locked game without going through the panels.
    Prefs::set(keys::PassHelp, kAbc);
    Prefs::set(keys::Lucked, std::string("Lucked"));
    Prefs::set(keys::LevelNameStarted, 7);
    // The purchase is stored per level, so its index has to match the 7 in LevelNameStarted for
    // the unlocking to find it.
    Prefs::set(keys::ShowNumberChar, 7, c.countBought);
    w.openOptions();
    // The lock was stored after the scene's first frame, so it has to be in effect by the time the
    // options are open.
    EXPECT_FALSE(w.help1->interactable);

    w.tap(w.ss->btnLockUnlock->gameObject());
    EXPECT_TRUE(w.ss->PanelLuckUnlock->showing());
    EXPECT_TRUE(w.listed(w.ss->PanelLuckUnlock));
    EXPECT_FALSE(w.listed(w.ss->PanelOption));
    // The second entry is the right password with a space after it, which has to be refused: input
    // is not trimmed.
    for (auto [typed, message] : {std::pair<std::string, std::string>{"", "لطفا رمز را واردکنید"},
                                  {"abc ", kWrong}}) {
      w.ss->InputFprLock->setText(typed);
      w.ss->SetLuckUnlock();
      EXPECT_EQ(w.ss->txtPayamLuckUnlock->text, message);
      EXPECT_EQ(Prefs::get(keys::Lucked), "Lucked");
      EXPECT_FALSE(w.help->interactable);
    }

    w.ss->InputFprLock->setText("abc");
    // Taken just before the tap, so the single click expected at the end covers the whole
    // unlocking, including the return to the options panel.
    int before = w.clicks();
    w.tap(w.at("OptionPanelG/PanelLuckUnlock/BtnLuckUnlock"));
    EXPECT_EQ(Prefs::get(keys::Lucked), "UnLucked");
    EXPECT_TRUE(w.help->interactable);
    // Unlocking does not simply turn both buttons on: the second stays off when this level's
    // letter count has already been bought.
    EXPECT_EQ(w.help1->interactable, !c.countBought);
    EXPECT_EQ(w.ss->txtbtnLockUnlock->text, kLock);
    EXPECT_TRUE(w.ss->btnERamz->interactable);
    // Back on the options panel, the only window listed.
    EXPECT_FALSE(w.ss->PanelLuckUnlock->activeSelf());
    EXPECT_TRUE(w.ss->PanelOption->showing());
    EXPECT_EQ(w.dc->windowOpend.size(), 1u);
    EXPECT_EQ(w.clicks(), before + 1);
  }
}

TEST(HintLock, PlainPasswordOfAnEarlierVersionIsAcceptedThenDigested) {
  World w(true);
  Prefs::set(keys::PassHelp, std::string("1234"));
  Prefs::set(keys::Lucked, std::string("Lucked"));
  w.openOptions();
  w.ss->LuckUnlukHelp();
  // A part of the password is refused, and the refusal leaves the stored text as it was; it is
  // replaced by the digest only after a match.
  w.ss->InputFprLock->setText("123");
  w.ss->SetLuckUnlock();
  EXPECT_EQ(w.ss->txtPayamLuckUnlock->text, kWrong);
  EXPECT_EQ(Prefs::get(keys::PassHelp), "1234");

  w.ss->InputFprLock->setText("1234");
  w.ss->SetLuckUnlock();
  EXPECT_EQ(Prefs::get(keys::Lucked), "UnLucked");
  EXPECT_EQ(Prefs::get(keys::PassHelp), k1234);
  // The digest now stands for the same password, and a new one is stored digested too.
  EXPECT_TRUE(SoundSet::PasswordMatches("1234"));
  // Once a digest is stored, typing the digest itself must not count as the password.
  EXPECT_FALSE(SoundSet::PasswordMatches(k1234));
  // Goes through the change panel with the password just converted, so the digest has to work
  // there as well as for unlocking.
  w.ss->SelectRamzOrChangeRamz();
  w.ss->inputRamzGhabli->setText("1234");
  w.ss->CheckRamzGhabli();
  w.ss->inputTramz1->setText("abc");
  w.ss->inputTramz2->setText("abc");
  w.ss->ChangeRamze();
  EXPECT_EQ(Prefs::get(keys::PassHelp), kAbc);
}

TEST(SoundSet, GameScreenOptionsCloseAndLeave) {
  World w(true);
  w.openOptions();
  EXPECT_TRUE(w.ss->PanelOption->showing());
  // The reverse of the menu: here the game screen's switches are set, and the menu's wait for
  // their own panel.
  EXPECT_TRUE(w.ss->toggelMusic->isOn());
  EXPECT_FALSE(w.ss->toggelMusicMain->isOn());

  // Closing with no sub-panel open closes the frame; pressing close again while nothing
  // shows must not list the hidden frame (that would block the wheel for good).
  w.tap(w.at("OptionPanelG/BackSettingMenu/BtnClose"));
  w.step(0.7f);
  EXPECT_FALSE(w.ss->OptionPanelG->activeSelf());
  EXPECT_FALSE(w.dc->windowShow);
  // Called directly, since the close button is hidden by now and could not be tapped.
  w.ss->CloseOption();
  EXPECT_FALSE(w.dc->windowShow);
  EXPECT_TRUE(w.dc->windowOpend.empty());

  // The main-menu button leaves the options at once.
  w.openOptions();
  w.tap(w.at("OptionPanelG/BackSettingMenu/BtnMainMenu"));
  // Checked after the tap's single frame, with no wait for a closing animation.
  EXPECT_FALSE(w.ss->OptionPanelG->activeSelf());
  EXPECT_TRUE(w.dc->windowOpend.empty());
}
