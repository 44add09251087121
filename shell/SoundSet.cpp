/*
 * Runs the sound settings, the options panels and the password lock on the hints. Prefs holds the
 * settings, the lock state and the password, and the fields and widgets mirror them. onFirstFrame
 * loads the settings and starts the music, SetOption opens the options of the current screen, and
 * CloseOption steps back from a sub-panel to the options, or from the options out. The sub-panels
 * take the options frame's place while open, and each swap also updates DialogController's window
 * list. Widgets may be absent, so the small helpers skip null pointers.
 */
#include "shell/SoundSet.h"

#include <openssl/evp.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "menu/ScrollMenu.h"
#include "puzzle/GameManager.h"
#include "shell/DialogController.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/ToggelSwitch.h"

// Set by onRegister; while it is null the static Play and Click do nothing.
SoundSet* SoundSet::instance = nullptr;

namespace {

// Captions of the password and lock buttons.
const char* const kChoosePassword = "انتخاب رمز قفل راهنما";
const char* const kChangePassword = "تغییر رمز قفل راهنما";
const char* const kLockHints = "قفل کردن کلید راهنما";
const char* const kUnlockHints = "فعال کردن کلید راهنما";
// Message lines of the password panels.
const char* const kFillBoth = "لطفا هردو قسمت را وارد نمائید";
const char* const kRepeatDiffers = "رمز وارد شده با تکرار آن همخوانی ندارد";
const char* const kEnterPrevious = "لطفا رمز قبلی را واردکنید";
const char* const kWrongPassword = "رمز وارد شده صحیح نیست";
const char* const kEnterPassword = "لطفا رمز را واردکنید";
// The stored lock states.
const char* const kLocked = "Lucked";
// HintsLocked compares with kLocked alone, so any other stored value counts as unlocked. Changing
// the spelling of kLocked would make hints that were stored as locked read as unlocked.
const char* const kUnlocked = "UnLucked";

void setText(eng::Text* t, const std::string& s) {
  if (t) t->text = s;
}
void setInteractable(eng::Selectable* s, bool on) {
  if (s) s->interactable = on;
}
void clear(eng::InputField* f) {
  if (f) f->setText("");
}
std::string textOf(const eng::InputField* f) { return f ? f->text() : std::string(); }
void setActive(eng::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
// Without a DialogController the panels still open and close; just the window list is skipped.
// Each window added has to be removed when it is hidden.
void addWindow(eng::GameObject* o) {
  if (o && DialogController::instance) DialogController::instance->AddWindowToList(o, true);
}
void removeWindow(eng::GameObject* o) {
  if (o && DialogController::instance) DialogController::instance->RemoveLastWindowFromList(o);
}
// True for 64 hex digits in either case, the shape of a SHA-256 digest in text. A 63-character
// string or one holding a "g" is taken as a password kept in clear.
bool isDigestForm(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}
// Falls back to a search of the scene when no instance is registered. It may return null, and
// callers then switch the panels on or off directly.
PanelShowAndHideAnimation* panelAnimation(const eng::Scene* s) {
  if (PanelShowAndHideAnimation::instance) return PanelShowAndHideAnimation::instance;
  return s ? s->findComponent<PanelShowAndHideAnimation>() : nullptr;
}
std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

}  // namespace

void SoundSet::onFirstFrame() {
  // Brings the hint buttons in line with the stored lock before the player opens any panel.
  if (ScrollMenu::InGame()) CheckLukedUlukedHelp();
  // This one key stands for all three settings: the first run writes them together, so its
  // presence means the others were stored too.
  if (Prefs::has(keys::PlayMusic)) {
    PlayMusic = Prefs::get(keys::PlayMusic);
    PlaySound = Prefs::get(keys::PlaySound);
    PlaySoundKeyboard = Prefs::get(keys::PlaySoundKeyboard);
  } else {
    PlayMusic = PlaySound = PlaySoundKeyboard = true;
    Prefs::set(keys::PlayMusic, true);
    Prefs::set(keys::PlaySound, true);
    Prefs::set(keys::PlaySoundKeyboard, true);
  }
  // Checked after the settings are loaded, so the effects setting and the switches are right even
  // without a music source.
  if (!MusicAudioSurce) return;
  if (PlayMusic) {
    MusicAudioSurce->loop = true;
    MusicAudioSurce->play();
  } else {
    MusicAudioSurce->stop();
  }
}

void SoundSet::PlayEffect(const eng::AudioClip& clip) {
  if (!PlaySound || !SoundsAudioSurce) return;
  SoundsAudioSurce->clip = clip;
  SoundsAudioSurce->loop = false;
  SoundsAudioSurce->play();
}

// ---------------------------------------------------------------- options panels

ToggelSwitch* SoundSet::musicSwitch() const { return ScrollMenu::InGame() ? toggelMusic : toggelMusicMain; }
// Like its two neighbours, picks the switch of the current screen at the moment of the call. The
// other screen's switch is not touched; CheckOptions corrects it when its own panel opens.
ToggelSwitch* SoundSet::soundSwitch() const { return ScrollMenu::InGame() ? toggelSound : toggelSoundMain; }
ToggelSwitch* SoundSet::keyboardSwitch() const {
  return ScrollMenu::InGame() ? toggelSoundKeyboard : toggelSoundKeyboardMain;
}

void SoundSet::SetOption() {
  eng::GameObject* panel = nullptr;
  if (ScrollMenu::InGame()) {
    // Captions and buttons are refreshed from storage before the panel appears, since the lock or
    // password may have changed since it was last open.
    CheckLukedUlukedHelp();
    PlayeButtonClickSound();
    if (GameManager::instance) GameManager::instance->PanelHelpHide();
    panel = OptionPanelG;
  } else {
    PlayeButtonClickSound();
    panel = OptionPanelM;
  }
  eng::GameObject* frame = panel ? panel->find("BackSettingMenu") : nullptr;
  if (!frame) return;
  addWindow(frame);
  if (PanelShowAndHideAnimation* anim = panelAnimation(scene())) {
    anim->ShowPanel(frame);
  } else {
    // Both levels need switching on, as the branch without animation in CloseOption switches both
    // off.
    panel->setActive(true);
    frame->setActive(true);
  }
  CheckOptions();
}

// Sets the switches from the fields outright. The click handlers merely invert what a switch
// shows, so they rely on this having matched switch and setting when the panel opened.
void SoundSet::CheckOptions() {
  if (ToggelSwitch* t = musicSwitch()) t->Toggle(PlayMusic);
  if (ToggelSwitch* t = soundSwitch()) t->Toggle(PlaySound);
  if (ToggelSwitch* t = keyboardSwitch()) t->Toggle(PlaySoundKeyboard);
}

void SoundSet::CloseOption() {
  PlayeButtonClickSound();
  if (PanelOption && PanelOption->showing()) {
    removeWindow(PanelOption);
    if (PanelShowAndHideAnimation* anim = panelAnimation(scene())) {
      anim->ClosePanel(PanelOption);
    } else {
      PanelOption->setActive(false);
      // The parent holds the full-screen shade, which would otherwise stay over the game.
      setActive(PanelOption->parent(), false);
    }
    return;
  }
  // A sub-panel is open: back to the options panel. With none open there is nothing to go
  // back to, and listing the hidden options frame would block the wheel for good.
  bool wasOpen = false;
  for (eng::GameObject* sub : {PanelERamz, PanelTRamz, PanelLuckUnlock}) {
    if (!sub || !sub->showing()) continue;
    removeWindow(sub);
    sub->setActive(false);
    wasOpen = true;
  }
  if (!wasOpen) return;
  addWindow(PanelOption);
  setActive(PanelOption, true);
}

void SoundSet::MusicOnOff() {
  PlayeButtonClickSound();
  PlayMusic = !PlayMusic;
  Prefs::set(keys::PlayMusic, PlayMusic);
  // The choice is already stored by now, so it is kept even when there is no source to start or
  // stop.
  if (MusicAudioSurce) {
    if (PlayMusic) {
      MusicAudioSurce->loop = true;
      MusicAudioSurce->play();
    } else {
      MusicAudioSurce->stop();
    }
  }
  if (ToggelSwitch* t = musicSwitch()) t->Toggle(!t->isOn());
}

void SoundSet::SoundsOnOff() {
  PlayeButtonClickSound();  // before the flip: switching off is heard, switching on is not
  PlaySound = !PlaySound;
  Prefs::set(keys::PlaySound, PlaySound);
  if (ToggelSwitch* t = soundSwitch()) t->Toggle(!t->isOn());
}

void SoundSet::SoundKeyboardOnOff() {
  PlayeButtonClickSound();
  PlaySoundKeyboard = !PlaySoundKeyboard;
  Prefs::set(keys::PlaySoundKeyboard, PlaySoundKeyboard);
  if (ToggelSwitch* t = keyboardSwitch()) t->Toggle(!t->isOn());
}

void SoundSet::MainShow() {
  PlayeButtonClickSound();
  if (!ScrollMenu::InGame()) return;
  removeWindow(PanelOption);
  // Hides the whole panel with its shade, while the window list knows the frame; hence the two
  // different objects in these two lines.
  setActive(OptionPanelG, false);
  if (GameManager::instance) GameManager::instance->GoToMain();
}

// ---------------------------------------------------------------- hint lock

bool SoundSet::HintsLocked() { return Prefs::get(keys::Lucked) == kLocked; }

void SoundSet::enableLetterCountHint() {
  // A letter-count hint already bought for this level keeps its button as it is.
  if (!Prefs::get(keys::ShowNumberChar, Prefs::get(keys::LevelNameStarted))) setInteractable(BtnHelp1, true);
}

// Repaints the controls from storage and stores nothing. The caption names what a click will do,
// so locked hints show the unlock text. While locked, btnERamz is off and the password cannot be
// changed before unlocking.
void SoundSet::CheckLukedUlukedHelp() {
  bool hasPassword = Prefs::has(keys::PassHelp);
  setText(txtbtnERamz, hasPassword ? kChangePassword : kChoosePassword);
  setInteractable(btnLockUnlock, hasPassword);
  if (HintsLocked()) {
    setText(txtbtnLockUnlock, kUnlockHints);
    setInteractable(btnERamz, false);
    setInteractable(BtnHelp, false);
    setInteractable(BtnHelp1, false);
  } else {
    setText(txtbtnLockUnlock, kLockHints);
    setInteractable(btnERamz, true);
    setInteractable(BtnHelp, true);
    enableLetterCountHint();
  }
}

// Flips the stored state and asks for no password itself: SetLuckUnlock checks it before calling,
// and LuckUnlukHelp calls this just to lock.
void SoundSet::LockedHepGameobjects() {
  if (HintsLocked()) {
    setText(txtbtnLockUnlock, kLockHints);
    setInteractable(btnERamz, true);
    setInteractable(BtnHelp, true);
    enableLetterCountHint();
    Prefs::set(keys::Lucked, std::string(kUnlocked));
  } else {
    // btnERamz is left alone because LuckUnlukHelp hides the panel next, and CheckLukedUlukedHelp
    // disables the button at the next opening.
    setText(txtbtnLockUnlock, kUnlockHints);
    setInteractable(BtnHelp, false);
    setInteractable(BtnHelp1, false);
    Prefs::set(keys::Lucked, std::string(kLocked));
  }
}

std::string SoundSet::PasswordDigest(const std::string& password) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  // EVP_Digest returns 1 on success, and SHA-256 gives 32 bytes. Callers must treat the empty
  // result as a failure and never store it or match against it.
  if (EVP_Digest(password.data(), password.size(), md, &len, EVP_sha256(), nullptr) != 1 || len != 32) return {};
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(64);
  for (unsigned int i = 0; i < len; ++i) {
    // High four bits first: the byte 0x4f becomes "4" and then "f", so 32 bytes give 64 digits.
    out += hex[md[i] >> 4];
    out += hex[md[i] & 15];
  }
  return out;
}

bool SoundSet::PasswordMatches(const std::string& entered) {
  if (entered.empty() || !Prefs::has(keys::PassHelp)) return false;
  std::string stored = Prefs::get(keys::PassHelp);
  if (isDigestForm(stored)) {
    std::string d = PasswordDigest(entered);
    // PasswordDigest writes lower case, so a digest stored in upper case is lowered before the
    // comparison.
    return !d.empty() && d == lower(stored);
  }
  if (stored != entered) return false;
  // Kept in clear by an earlier version: from now on only its digest is stored.
  std::string d = PasswordDigest(entered);
  // If no digest can be made, the match still counts and the stored value waits for the next
  // successful entry.
  if (!d.empty()) Prefs::set(keys::PassHelp, d);
  return true;
}

// Swaps the frames inside OptionPanelG, which stays active so that the sub-panel and the shade
// remain visible. backToOptions is the reverse.
void SoundSet::leaveOptionsFor(eng::GameObject* subPanel) {
  addWindow(subPanel);
  removeWindow(PanelOption);
  setActive(PanelOption, false);
  setActive(subPanel, true);
}

void SoundSet::backToOptions(eng::GameObject* subPanel) {
  addWindow(PanelOption);
  removeWindow(subPanel);
  setActive(subPanel, false);
  setActive(PanelOption, true);
}

void SoundSet::SelectRamzOrChangeRamz() {
  if (Prefs::has(keys::PassHelp)) {
    clear(inputRamzGhabli);
    clear(inputTramz1);
    clear(inputTramz2);
    // The new password stays out of reach until CheckRamzGhabli has accepted the previous one;
    // this resets that step at each opening.
    setInteractable(inputTramz1, false);
    setInteractable(inputTramz2, false);
    setInteractable(btnChangeRamz, false);
    leaveOptionsFor(PanelTRamz);
  } else {
    leaveOptionsFor(PanelERamz);
  }
}

// All checks come before the write, so a refusal leaves the stored password and the typed text as
// they were.
bool SoundSet::storeNewPassword(eng::InputField* first, eng::InputField* repeat, eng::Text* message) {
  std::string a = textOf(first), b = textOf(repeat);
  if (a.empty() || b.empty()) {
    setText(message, kFillBoth);
    return false;
  }
  if (a != b) {
    setText(message, kRepeatDiffers);
    return false;
  }
  std::string digest = PasswordDigest(a);
  if (digest.empty()) {
    eng::logLine("hint lock: no digest, password not stored");
    return false;
  }
  Prefs::set(keys::PassHelp, digest);
  setText(txtbtnERamz, kChangePassword);
  // The lock text fits here because btnERamz is disabled while the hints are locked, so a password
  // is set with the hints unlocked.
  setText(txtbtnLockUnlock, kLockHints);
  setInteractable(btnLockUnlock, true);
  return true;
}

void SoundSet::SetRamzeAvaliye() {
  if (!storeNewPassword(inputRamz1, inputRamz2, txtPayamSelectRamz)) return;
  backToOptions(PanelERamz);
  clear(inputRamz1);
  clear(inputRamz2);
}

void SoundSet::CheckRamzGhabli() {
  std::string entered = textOf(inputRamzGhabli);
  if (entered.empty()) {
    setText(txtPayamChangeRamz, kEnterPrevious);
    return;
  }
  // A match here may also replace a password stored in clear by its digest.
  if (!PasswordMatches(entered)) {
    setText(txtPayamChangeRamz, kWrongPassword);
    return;
  }
  setText(txtPayamChangeRamz, "");
  setInteractable(inputTramz1, true);
  setInteractable(inputTramz2, true);
  setInteractable(btnChangeRamz, true);
}

// Relies on CheckRamzGhabli having enabled the button, and does not compare the previous password
// again.
void SoundSet::ChangeRamze() {
  if (!storeNewPassword(inputTramz1, inputTramz2, txtPayamChangeRamz)) return;
  backToOptions(PanelTRamz);
  clear(inputRamzGhabli);
  clear(inputTramz1);
  clear(inputTramz2);
}

void SoundSet::LuckUnlukHelp() {
  if (!Prefs::has(keys::PassHelp)) return;
  if (HintsLocked()) {
    clear(InputFprLock);
    leaveOptionsFor(PanelLuckUnlock);
    return;
  }
  // Locking takes effect at once and closes the options entirely, whereas unlocking first goes
  // through PanelLuckUnlock.
  LockedHepGameobjects();
  removeWindow(PanelOption);
  setActive(OptionPanelG, false);
}

void SoundSet::SetLuckUnlock() {
  std::string entered = textOf(InputFprLock);
  if (entered.empty()) {
    setText(txtPayamLuckUnlock, kEnterPassword);
    return;
  }
  if (!PasswordMatches(entered)) {
    setText(txtPayamLuckUnlock, kWrongPassword);
    return;
  }
  LockedHepGameobjects();
  // PanelLuckUnlock is still showing, so this returns to the options frame, whose captions the
  // line above has already updated.
  CloseOption();
}
