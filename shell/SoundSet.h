#pragma once
// Sound and music, the options panels and the hint lock. Every sound of the game goes
// through PlayEffect: with sound on, the clip replaces whatever the effects source plays.
#include "engine/Audio.h"
#include "engine/Component.h"

class SoundSet : public eng::Component {
 public:
  static SoundSet* instance;

  bool PlayMusic = true;
  bool PlaySound = true;
  bool PlaySoundKeyboard = true;

  eng::AudioSource* MusicAudioSurce = nullptr;
  eng::AudioSource* SoundsAudioSurce = nullptr;

  eng::AudioClip ButtonClickSound, ChanghClick, HelpClick, CorectWord, WordTekrari, KalameEzafe, MissWord,
      WinSound, StarResave, BreakLockFasl, Gardone, TablighShow, Gardone1;

  void onRegister() override { instance = this; }

  // The sound pattern: when sound is on, set the effects clip, looping off, play.
  void PlayEffect(const eng::AudioClip& clip);
  void PlayeButtonClickSound() { PlayEffect(ButtonClickSound); }

  // The same through the registered instance; nothing when there is none.
  static void Play(eng::AudioClip SoundSet::*clip) {
    if (instance) instance->PlayEffect(instance->*clip);
  }
  static void Click() { Play(&SoundSet::ButtonClickSound); }
};
