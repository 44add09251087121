#pragma once
// Sound and music, the options panels and the hint lock. Every sound of the game goes
// through PlayEffect: with sound on, the clip replaces whatever the effects source plays.
#include <string>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Widgets.h"

class ToggelSwitch;

class SoundSet : public eng::Component {
 public:
  static SoundSet* instance;

  // The switches of the game screen's options panel, then those of the menu's.
  ToggelSwitch *toggelMusic = nullptr, *toggelSound = nullptr, *toggelSoundKeyboard = nullptr;
  ToggelSwitch *toggelMusicMain = nullptr, *toggelSoundMain = nullptr, *toggelSoundKeyboardMain = nullptr;
  // The two options panels; each holds its frame as the child "BackSettingMenu".
  eng::GameObject* OptionPanelM = nullptr;
  eng::GameObject* OptionPanelG = nullptr;

  bool PlayMusic = true;
  bool PlaySound = true;
  bool PlaySoundKeyboard = true;  // stored and shown; no sound depends on it

  eng::AudioSource* MusicAudioSurce = nullptr;
  eng::AudioSource* SoundsAudioSurce = nullptr;

  eng::AudioClip ButtonClickSound, ChanghClick, HelpClick, CorectWord, WordTekrari, KalameEzafe, MissWord,
      WinSound, StarResave, BreakLockFasl, Gardone, TablighShow, Gardone1;

  // The hint lock's controls, all on the game screen's options panel.
  eng::Text *txtbtnERamz = nullptr, *txtbtnLockUnlock = nullptr;
  eng::Button *btnERamz = nullptr, *btnLockUnlock = nullptr, *btnChangeRamz = nullptr;
  eng::InputField *inputRamzGhabli = nullptr, *inputRamz1 = nullptr, *inputRamz2 = nullptr;
  eng::InputField *inputTramz1 = nullptr, *inputTramz2 = nullptr, *InputFprLock = nullptr;
  eng::GameObject* PanelOption = nullptr;  // the game screen's options frame ("BackSettingMenu")
  eng::GameObject *PanelERamz = nullptr, *PanelTRamz = nullptr, *PanelLuckUnlock = nullptr;
  eng::Text *txtPayamSelectRamz = nullptr, *txtPayamChangeRamz = nullptr, *txtPayamLuckUnlock = nullptr;
  // The game screen's hint button and letter-count hint button (set by the game screen).
  eng::Button *BtnHelp = nullptr, *BtnHelp1 = nullptr;

  void onRegister() override { instance = this; }
  void onFirstFrame() override;

  // The sound pattern: when sound is on, set the effects clip, looping off, play.
  void PlayEffect(const eng::AudioClip& clip);
  void PlayeButtonClickSound() { PlayEffect(ButtonClickSound); }

  // The same through the registered instance; nothing when there is none.
  static void Play(eng::AudioClip SoundSet::*clip) {
    if (instance) instance->PlayEffect(instance->*clip);
  }
  static void Click() { Play(&SoundSet::ButtonClickSound); }

  // Options panels.
  void SetOption();
  void CheckOptions();
  void CloseOption();
  void MusicOnOff();
  void SoundsOnOff();
  void SoundKeyboardOnOff();
  void MainShow();

  // Hint lock.
  void CheckLukedUlukedHelp();
  void SelectRamzOrChangeRamz();
  void SetRamzeAvaliye();
  void CheckRamzGhabli();
  void ChangeRamze();
  void LuckUnlukHelp();
  void SetLuckUnlock();
  // Locks the hints when they are unlocked, unlocks them when locked.
  void LockedHepGameobjects();

  // SHA-256 of the UTF-8 bytes, 64 lower-case hex digits ("" if the digest fails).
  static std::string PasswordDigest(const std::string& password);
  // Whether an entered password is the stored one. A password an earlier version kept in
  // clear is accepted and replaced by its digest.
  static bool PasswordMatches(const std::string& entered);
  static bool HintsLocked();

 private:
  ToggelSwitch* musicSwitch() const;
  ToggelSwitch* soundSwitch() const;
  ToggelSwitch* keyboardSwitch() const;
  void enableLetterCountHint();
  // Stores a new password from two inputs; false (with the message shown) when refused.
  bool storeNewPassword(eng::InputField* first, eng::InputField* repeat, eng::Text* message);
  void backToOptions(eng::GameObject* subPanel);
  void leaveOptionsFor(eng::GameObject* subPanel);
};
