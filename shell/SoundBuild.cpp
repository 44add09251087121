/*
 * Puts a SoundSet and its two audio sources on `managers`, then builds both options panels and the
 * hint-lock panels under `canvas`. The widgets come from small local helpers, and buildSound
 * stores the pointers they return in the SoundSet's fields, which is how its handlers reach them
 * later. The button callbacks capture the raw SoundSet pointer, so the component is created first
 * and must outlive the panels. Both options panels and the three hint-lock frames are left
 * inactive.
 */
#include "shell/SoundBuild.h"

#include <functional>
#include <string>

#include "engine/Audio.h"
#include "shell/ExitPanle.h"
#include "shell/SoundSet.h"
#include "shell/ToggelSwitch.h"
#include "shell/Ui.h"

namespace shell {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

constexpr Color kBrown = ui::palette::brown;
constexpr Color kMessage = Color::rgb8(0xB0, 0x2A, 0x26);
constexpr Color kHint = ui::palette::hint;

// The ribbon with the panel's title over the frame's top edge.
void header(GameObject* frame, float top, const std::string& title) {
  // Positions count from the frame's centre, so `top` is half the frame's height and the ribbon
  // straddles the edge.
  eng::Image* ribbon = ui::image(frame, "Header", "sprites/panel_header", {0, top}, {560, 140});
  eng::Text* t = ui::text(ribbon->gameObject(), "Title", title, 56, {0, 6}, {500, 110}, ui::palette::white);
  t->style = eng::FontStyle::Bold;
}

// The empty caption with font size 0 makes ui::button skip its "Text" child. A null onClick is
// allowed: nothing is bound, and the caller can bind its own listener afterwards.
eng::Button* closeButton(GameObject* frame, Vec2 pos, std::function<void()> onClick) {
  return ui::button(frame, "BtnClose", "sprites/icon_close", pos, {110, 110}, "", std::move(onClick), 0);
}

eng::Text* messageLine(GameObject* frame, const std::string& name, float y) {
  return ui::text(frame, name, "", 38, {0, y}, {820, 90}, kMessage);
}

// Builds the background, then the hint and the typed text as its children, both 60 narrower than
// the field: a 700 wide input leaves 640 for text, 30 free on each side.
eng::InputField* input(GameObject* frame, const std::string& name, const std::string& hint, Vec2 pos,
                       Vec2 size = {700, 120}) {
  eng::Image* back = ui::image(frame, name, "sprites/input_field", pos, size);
  GameObject* o = back->gameObject();
  eng::Text* placeholder = ui::text(o, "Placeholder", hint, 44, {0, 0}, {size.x - 60, size.y}, kHint);
  eng::Text* label = ui::text(o, "Text", "", 48, {0, 0}, {size.x - 60, size.y}, kBrown);
  auto* field = o->add<eng::InputField>();
  field->textComponent = label->refAs(label);
  field->placeholder = placeholder->gameObject()->ref();
  field->characterLimit = 32;
  field->masked = true;  // every field here takes the hint-lock password
  return field;
}

// One sound row: the icon and its name on the right, the switch on the left.
ToggelSwitch* switchRow(GameObject* frame, const std::string& name, float y, const std::string& icon,
                        const std::string& label, std::function<void()> onClick) {
  eng::Image* row = ui::image(frame, name, "sprites/row", {0, y}, {780, 140});
  GameObject* r = row->gameObject();
  eng::Image* disc = ui::image(r, "IconBack", "sprites/button_round_blue", {300, 0}, {104, 104});
  ui::image(disc->gameObject(), "Icon", "sprites/" + icon, {0, 0}, {68, 68});
  ui::text(r, "Label", label, 50, {60, 0}, {360, 110}, kBrown, eng::TextAnchor::MiddleRight);

  // Native size, so the handle's rule (background width - (handle + 12)) lands it 8 px from
  // the right when on; scaled up as a whole.
  eng::Image* back = ui::image(r, "Switch", "sprites/toggle_off", {-250, 0}, {128, 68});
  GameObject* sw = back->gameObject();
  sw->setLocalScale({1.35f, 1.35f, 1});
  GameObject* handle = sw->addChild("Handle");
  // Anchor and pivot both sit on the left edge, so the handle's anchored x is its distance from
  // the background's left side. ToggelSwitch slides exactly this value.
  handle->setAnchors({0, 0.5f}, {0, 0.5f});
  handle->setPivot({0, 0.5f});
  handle->setSizeDelta({52, 52});
  // This is the off position: measure() reads it as offX and computes onX = 128 - (52 + 12) = 64.
  // Moving the handle here therefore moves where it rests when off.
  handle->setAnchoredPosition({8, 0});
  auto* handleImg = handle->add<eng::Image>();
  // The starting pictures must be the off ones, because _isOn starts false and Toggle(false) on a
  // fresh switch returns before it touches any sprite.
  ui::setSprite(handleImg, "sprites/toggle_handle_off");
  // Presses on the handle belong to the Button on the switch object beneath it.
  handleImg->raycastTarget = false;

  // If registration runs before the handle is assigned, measure() returns without marking itself
  // done, and the first Toggle that changes the state measures instead.
  auto* ts = sw->add<ToggelSwitch>();
  ts->toggelHandle = handle;
  ts->toggleBackground = back;
  ts->onBackSprite = "sprites/toggle_on";
  ts->offBackSprite = "sprites/toggle_off";
  ts->onHandleSprite = "sprites/toggle_handle_on";
  ts->offHandleSprite = "sprites/toggle_handle_off";
  auto* b = sw->add<eng::Button>();
  b->onClick.bindListener(std::move(onClick));
  return ts;
}

// Carries one panel's three switches back to buildSound, which copies them into either the menu's
// or the game screen's fields of SoundSet.
struct Switches {
  ToggelSwitch *music, *sound, *keyboard;
};

// A full-screen panel with a shade and its frame "BackSettingMenu" holding the three rows.
GameObject* optionsPanel(GameObject* canvas, const std::string& name, Vec2 frameSize, SoundSet* ss,
                         Switches& out, GameObject*& frame) {
  // Returns the whole panel and hands back the frame through `frame`, since callers add further
  // controls to the frame but sub-panels to the panel.
  GameObject* panel = ui::modalPanel(canvas, name, Color(0, 0, 0, 0.6f));
  eng::Image* back = ui::image(panel, "BackSettingMenu", "sprites/panel", {0, 0}, frameSize);
  frame = back->gameObject();
  float top = frameSize.y / 2;
  header(frame, top, "تنظیمات");
  // Rows are placed down from the top edge, 160 apart and 140 high, leaving gaps of 20. With a
  // height of 720, top is 360 and the rows lie at 160, 0 and -160; with 1380 they lie at 490, 330
  // and 170.
  out.music = switchRow(frame, "RowMusic", top - 200, "icon_music", "موسیقی", [ss] { ss->MusicOnOff(); });
  out.sound = switchRow(frame, "RowSound", top - 360, "icon_sound", "صدا", [ss] { ss->SoundsOnOff(); });
  out.keyboard = switchRow(frame, "RowKeyboard", top - 520, "icon_keyboard", "صدای کلیدها",
                           [ss] { ss->SoundKeyboardOnOff(); });
  panel->setActive(false);
  return panel;
}

// A hint-lock sub-panel: a frame of its own beside the options frame, closed back to it.
GameObject* subPanel(GameObject* panel, const std::string& name, Vec2 size, const std::string& title,
                     SoundSet* ss) {
  // The parent is the panel and not the options frame, so this frame can be shown while the
  // options frame is hidden.
  eng::Image* back = ui::image(panel, name, "sprites/panel", {0, 0}, size);
  GameObject* f = back->gameObject();
  header(f, size.y / 2, title);
  closeButton(f, {size.x / 2 - 50, size.y / 2 - 50}, [ss] { ss->CloseOption(); });
  f->setActive(false);
  return f;
}

void loadClips(SoundSet* ss) {
  // Pairs a SoundSet member with its file name under sounds/. A new clip needs both the field and
  // a row here; without the row the field keeps its default, empty value.
  struct Clip {
    eng::AudioClip SoundSet::*field;
    const char* file;
  };
  static const Clip clips[] = {
      {&SoundSet::ButtonClickSound, "button_click_sound"},
      {&SoundSet::ChanghClick, "changh_click"},
      {&SoundSet::HelpClick, "help_click"},
      {&SoundSet::CorectWord, "corect_word"},
      {&SoundSet::WordTekrari, "word_tekrari"},
      {&SoundSet::KalameEzafe, "kalame_ezafe"},
      {&SoundSet::MissWord, "miss_word"},
      {&SoundSet::WinSound, "win_sound"},
      {&SoundSet::StarResave, "star_resave"},
      {&SoundSet::BreakLockFasl, "break_lock_fasl"},
      {&SoundSet::Gardone, "gardone"},
      {&SoundSet::TablighShow, "tabligh_show"},
      {&SoundSet::Gardone1, "gardone1"},
  };
  // The dot binds tighter than ->*, so this assigns to the member of `ss` that c.field points to.
  for (const Clip& c : clips) ss->*c.field = eng::clipFromResource(std::string("sounds/") + c.file);
}

}  // namespace

void buildSound(GameObject* canvas, GameObject* managers) {
  // Added before any widget because every handler below captures this pointer.
  auto* ss = managers->add<SoundSet>();
  ss->MusicAudioSurce = managers->add<eng::AudioSource>();
  ss->MusicAudioSurce->channel = eng::AudioChannel::Music;
  ss->MusicAudioSurce->loop = true;
  ss->MusicAudioSurce->clip = eng::clipFromResource("sounds/music_loop");
  // A second source keeps effects apart from music: PlayEffect replaces the clip on its source,
  // which would cut the music loop if they shared one.
  ss->SoundsAudioSurce = managers->add<eng::AudioSource>();
  ss->SoundsAudioSurce->channel = eng::AudioChannel::Effects;
  loadClips(ss);

  // The menu's options: the three switches; its close button is a standard one.
  Switches m{};
  GameObject* menuFrame = nullptr;
  ss->OptionPanelM = optionsPanel(canvas, "OptionPanelM", {920, 720}, ss, m, menuFrame);
  ss->toggelMusicMain = m.music;
  ss->toggelSoundMain = m.sound;
  ss->toggelSoundKeyboardMain = m.keyboard;
  // Created without a handler because the ExitPanle it calls sits on the button's own object and
  // can only be added once that exists. The position is 50 in from both edges: 920 / 2 - 50 = 410
  // and 720 / 2 - 50 = 310.
  eng::Button* menuClose = closeButton(menuFrame, {410, 310}, nullptr);
  auto* exit = menuClose->gameObject()->add<ExitPanle>();
  exit->targetPanle = menuFrame;
  menuClose->onClick.bindListener([exit] { exit->ExitTargetPanel(); });

  // The game screen's options: the switches, the hint lock and the way back to the menu.
  Switches g{};
  GameObject* frame = nullptr;
  GameObject* panel = optionsPanel(canvas, "OptionPanelG", {920, 1380}, ss, g, frame);
  ss->OptionPanelG = panel;
  // Holds the frame alone, so hiding it leaves the panel's shade and the sub-panels, which are its
  // siblings, unaffected.
  ss->PanelOption = frame;
  ss->toggelMusic = g.music;
  ss->toggelSound = g.sound;
  ss->toggelSoundKeyboard = g.keyboard;
  closeButton(frame, {410, 640}, [ss] { ss->CloseOption(); });
  ss->btnERamz = ui::button(frame, "BtnERamz", "sprites/button_blue", {0, -100}, {700, 130},
                            "انتخاب رمز قفل راهنما", [ss] { ss->SelectRamzOrChangeRamz(); });
  // The caption is kept separately so that SoundSet can reword the button; it exists because the
  // button was made with a non-empty text.
  ss->txtbtnERamz = ui::caption(ss->btnERamz);
  ss->btnLockUnlock = ui::button(frame, "BtnLockUnlock", "sprites/button_orange", {0, -260}, {700, 130},
                                 "قفل کردن کلید راهنما", [ss] { ss->LuckUnlukHelp(); });
  ss->txtbtnLockUnlock = ui::caption(ss->btnLockUnlock);
  ss->btnLockUnlock->interactable = false;  // until a password is chosen
  // The lower edge is at -420 - 65 = -485 and the frame ends at -690, which leaves 205 free below.
  ui::button(frame, "BtnMainMenu", "sprites/button_green", {0, -420}, {700, 130}, "منوی اصلی",
             [ss] { ss->MainShow(); });
  // Room at the bottom for the game's rating and channel buttons (buildGameOptionsLinks).

  // Choosing the first password.
  GameObject* e = subPanel(panel, "PanelERamz", {900, 820}, "انتخاب رمز", ss);
  ss->PanelERamz = e;
  ss->inputRamz1 = input(e, "InputRamz1", "رمز", {0, 220});
  ss->inputRamz2 = input(e, "InputRamz2", "تکرار رمز", {0, 70});
  ss->txtPayamSelectRamz = messageLine(e, "TxtPayam", -80);
  ui::button(e, "BtnSetRamz", "sprites/button_green", {0, -240}, {480, 130}, "ثبت رمز",
             [ss] { ss->SetRamzeAvaliye(); });

  // Changing it: the previous one first, then the new one twice.
  GameObject* t = subPanel(panel, "PanelTRamz", {900, 980}, "تغییر رمز", ss);
  ss->PanelTRamz = t;
  // Shares its row with the check button: the input covers x from -170 to 350 and the button from
  // -360 to -170, so they meet without overlapping. Widening either one means moving the other.
  ss->inputRamzGhabli = input(t, "InputRamzGhabli", "رمز قبلی", {90, 300}, {520, 120});
  ui::button(t, "BtnCheckRamz", "sprites/button_blue", {-265, 300}, {190, 120}, "بررسی",
             [ss] { ss->CheckRamzGhabli(); });
  ss->inputTramz1 = input(t, "InputTramz1", "رمز جدید", {0, 150});
  ss->inputTramz2 = input(t, "InputTramz2", "تکرار رمز جدید", {0, 0});
  ss->txtPayamChangeRamz = messageLine(t, "TxtPayam", -130);
  ss->btnChangeRamz = ui::button(t, "BtnChangeRamz", "sprites/button_green", {0, -290}, {480, 130}, "تغییر رمز",
                                 [ss] { ss->ChangeRamze(); });

  // Unlocking the hints.
  GameObject* l = subPanel(panel, "PanelLuckUnlock", {900, 700}, "فعال کردن راهنما", ss);
  ss->PanelLuckUnlock = l;
  ss->InputFprLock = input(l, "InputFprLock", "رمز", {0, 150});
  ss->txtPayamLuckUnlock = messageLine(l, "TxtPayam", 10);
  ui::button(l, "BtnLuckUnlock", "sprites/button_green", {0, -170}, {480, 130}, "فعال کردن",
             [ss] { ss->SetLuckUnlock(); });
}

}  // namespace shell
