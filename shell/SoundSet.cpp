#include "shell/SoundSet.h"

SoundSet* SoundSet::instance = nullptr;

void SoundSet::PlayEffect(const eng::AudioClip& clip) {
  if (!PlaySound || !SoundsAudioSurce) return;
  SoundsAudioSurce->clip = clip;
  SoundsAudioSurce->loop = false;
  SoundsAudioSurce->play();
}
