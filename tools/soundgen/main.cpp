// Synthesises the game's sound effects and its music loop into data/sounds/.
// Run by hand after changing a sound; the output is committed.
//   soundgen [data-dir]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

using namespace snd;
namespace fs = std::filesystem;

namespace {

// A soft "pop" for every button press.
Buffer buttonClick() {
  Buffer b(0.09f);
  tone(b, 0, 0.09f, 720, 360, 0.9f, {0.001f, 0.018f, 0, 0.02f});
  tone(b, 0, 0.02f, 2600, 2200, 0.25f, {0.0005f, 0.003f, 0, 0.005f});
  finish(b, 0.5f);
  return b;
}

// Shuffle: a short whoosh with three light plucks riding on it.
Buffer shuffle() {
  Buffer b(0.5f);
  noise(b, 0, 0.4f, 350, 2800, 1.6f, 1.0f, {0.12f, 0.12f, 0.05f, 0.1f}, 11);
  pluck(b, 0.06f, midiHz(72), 0.35f, 0.15f, 0.6f, 1);
  pluck(b, 0.13f, midiHz(76), 0.35f, 0.15f, 0.6f, 2);
  pluck(b, 0.20f, midiHz(79), 0.35f, 0.2f, 0.6f, 3);
  finish(b, 0.6f);
  return b;
}

// A hint bought: a quick rising run of bells.
Buffer hint() {
  Buffer b(0.9f);
  const int notes[] = {69, 72, 74, 76, 79, 81, 84};
  for (int i = 0; i < 7; ++i) bell(b, i * 0.04f, midiHz(notes[i]), 0.35f, 0.12f + i * 0.02f);
  noise(b, 0.05f, 0.5f, 5000, 9000, 2, 0.08f, {0.1f, 0.15f, 0, 0.2f}, 5);
  reverb(b, 0.25f, 0.5f);
  finish(b, 0.65f);
  return b;
}

// A new answer: a bright marimba arpeggio.
Buffer correctWord() {
  Buffer b(0.9f);
  const int notes[] = {69, 73, 76, 81};
  for (int i = 0; i < 4; ++i) bell(b, i * 0.07f, midiHz(notes[i]), 0.5f, 0.16f, true);
  bell(b, 0.28f, midiHz(88), 0.12f, 0.2f);
  reverb(b, 0.2f, 0.5f);
  finish(b, 0.7f);
  return b;
}

// A word found before: two soft, neutral knocks.
Buffer wordRepeated() {
  Buffer b(0.4f);
  bell(b, 0, midiHz(64), 0.5f, 0.06f, true);
  bell(b, 0.13f, midiHz(64), 0.45f, 0.07f, true);
  finish(b, 0.55f);
  return b;
}

// An extra word: a sparkle of high bells.
Buffer extraWord() {
  Buffer b(0.9f);
  const int notes[] = {83, 88, 92, 95};
  for (int i = 0; i < 4; ++i) bell(b, i * 0.05f, midiHz(notes[i]), 0.3f, 0.15f);
  noise(b, 0, 0.6f, 6000, 11000, 3, 0.1f, {0.05f, 0.2f, 0, 0.25f}, 9);
  reverb(b, 0.3f, 0.6f);
  finish(b, 0.6f);
  return b;
}

// A wrong word: a soft, low "uh-oh" that does not scold.
Buffer wrongWord() {
  Buffer b(0.5f);
  tone(b, 0, 0.18f, midiHz(57), midiHz(56), 0.6f, {0.01f, 0.1f, 0.04f, 0.05f}, Wave::Triangle);
  tone(b, 0.17f, 0.3f, midiHz(52), midiHz(50), 0.6f, {0.01f, 0.14f, 0.04f, 0.1f}, Wave::Triangle);
  finish(b, 0.45f);
  return b;
}

// A won level: a rising fanfare of bells over a warm chord.
Buffer win() {
  Buffer b(2.6f);
  const int run[] = {60, 64, 67, 72, 76};
  for (int i = 0; i < 5; ++i) bell(b, i * 0.1f, midiHz(run[i]), 0.4f, 0.2f, true);
  const int chord[] = {60, 64, 67, 72, 79};
  for (int n : chord) {
    bell(b, 0.55f, midiHz(n), 0.22f, 0.45f);
    tone(b, 0.55f, 1.9f, midiHz(n - 12), midiHz(n - 12), 0.08f, {0.15f, 0.8f, 0.3f, 0.6f}, Wave::Triangle);
  }
  for (int i = 0; i < 8; ++i) bell(b, 0.7f + i * 0.09f, midiHz(84 + (i % 4) * 3), 0.08f, 0.1f);
  reverb(b, 0.3f, 0.7f);
  finish(b, 0.7f);
  return b;
}

// A star earned: one clear ding with a shimmer rising after it.
Buffer star() {
  Buffer b(1.1f);
  bell(b, 0, midiHz(84), 0.5f, 0.3f);
  bell(b, 0.02f, midiHz(91), 0.2f, 0.25f);
  noise(b, 0.05f, 0.7f, 4000, 12000, 4, 0.08f, {0.1f, 0.3f, 0, 0.3f}, 13);
  reverb(b, 0.3f, 0.6f);
  finish(b, 0.65f);
  return b;
}

// A chapter's lock breaking: a metal clank, crumbling bits, then a chime.
Buffer lockBreak() {
  Buffer b(1.3f);
  const float metal[] = {1, 2.41f, 3.93f, 5.2f, 6.8f};
  for (int i = 0; i < 5; ++i)
    tone(b, 0, 0.5f, 520 * metal[i], 520 * metal[i] * 0.99f, 0.3f / (1 + i * 0.5f), {0.001f, 0.06f + 0.02f * (4 - i), 0, 0.05f});
  noise(b, 0, 0.12f, 1800, 600, 1.2f, 0.9f, {0.001f, 0.04f, 0, 0.03f}, 21);
  for (int i = 0; i < 9; ++i)
    noise(b, 0.06f + i * 0.035f, 0.05f, 2500 - i * 150.f, 1500, 2, 0.35f - i * 0.03f, {0.001f, 0.012f, 0, 0.01f}, 30 + i);
  bell(b, 0.4f, midiHz(79), 0.35f, 0.25f);
  bell(b, 0.52f, midiHz(84), 0.35f, 0.35f);
  reverb(b, 0.25f, 0.6f);
  finish(b, 0.7f);
  return b;
}

// The prize wheel's peg passing the pointer: a tiny wooden tick.
Buffer wheelTick() {
  Buffer b(0.04f);
  tone(b, 0, 0.04f, 1900, 1500, 0.8f, {0.0005f, 0.006f, 0, 0.01f});
  noise(b, 0, 0.015f, 3500, 3000, 1, 0.3f, {0.0005f, 0.003f, 0, 0.005f}, 3);
  finish(b, 0.45f);
  return b;
}

// The advert-spin offer popping in: a rising "bloop" and a sparkle.
Buffer offerShow() {
  Buffer b(0.6f);
  tone(b, 0, 0.16f, 280, 900, 0.7f, {0.01f, 0.1f, 0.03f, 0.05f});
  bell(b, 0.12f, midiHz(88), 0.2f, 0.12f);
  bell(b, 0.18f, midiHz(93), 0.15f, 0.12f);
  reverb(b, 0.2f, 0.5f);
  finish(b, 0.6f);
  return b;
}

// A coin: a short bright "ching" (played as each coin leaves and lands).
Buffer coin() {
  Buffer b(0.3f);
  tone(b, 0, 0.3f, 2093, 2093, 0.5f, {0.001f, 0.07f, 0, 0.05f});
  tone(b, 0, 0.3f, 3136, 3136, 0.25f, {0.001f, 0.05f, 0, 0.05f});
  tone(b, 0.045f, 0.25f, 2637, 2637, 0.45f, {0.001f, 0.07f, 0, 0.05f});
  tone(b, 0.045f, 0.25f, 5274, 5274, 0.1f, {0.001f, 0.03f, 0, 0.05f});
  finish(b, 0.55f);
  return b;
}

// The music: 8 bars at 80 beats a minute in A harmonic minor, a plucked
// string arpeggio under a breathy reed melody, soft pad and bass. Written
// into a looping buffer so the tails wrap around and the loop has no seam.
Buffer music() {
  const float beat = 60.f / 80.f;
  const int bars = 8;
  Buffer b(bars * 4 * beat, true);
  // chord roots (MIDI) and qualities: minor 0, major 1
  const int roots[bars] = {57, 53, 50, 52, 57, 53, 55, 52};
  const int major[bars] = {0, 1, 0, 1, 0, 1, 1, 1};
  struct Note {
    float at, len;
    int midi;
  };
  const std::vector<Note> melody[bars] = {
      {{0, 1.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 72}, {3, 1, 71}},
      {{0, 2, 69}, {2, 1, 72}, {3, 1, 69}},
      {{0, 1.5f, 74}, {1.5f, 0.5f, 76}, {2, 1, 77}, {3, 1, 76}},
      {{0, 1, 74}, {1, 1, 72}, {2, 2, 71}},
      {{0, 1, 76}, {1, 1, 81}, {2, 1, 80}, {3, 1, 76}},
      {{0, 1.5f, 77}, {1.5f, 0.5f, 76}, {2, 1, 74}, {3, 1, 72}},
      {{0, 1, 71}, {1, 1, 74}, {2, 1, 72}, {3, 1, 71}},
      {{0, 2, 71}, {2, 2, 68}},
  };
  uint32_t seed = 1;
  for (int bar = 0; bar < bars; ++bar) {
    float t0 = bar * 4 * beat;
    int r = roots[bar];
    int third = r + (major[bar] ? 4 : 3), fifth = r + 7;
    // pad: the chord, slow to swell, overlapping into the next bar
    for (int n : {r, third, fifth})
      tone(b, t0, 4 * beat + 0.6f, midiHz(n - 12), midiHz(n - 12), 0.045f, {0.8f, 4.f, 2.f, 0.9f}, Wave::Triangle, 0.3f, 0.002f);
    // bass on beats one and three
    tone(b, t0, 1.6f, midiHz(r - 12), midiHz(r - 12), 0.16f, {0.01f, 0.5f, 0, 0.3f});
    tone(b, t0 + 2 * beat, 1.4f, midiHz(fifth - 24), midiHz(fifth - 24), 0.11f, {0.01f, 0.45f, 0, 0.3f});
    // plucked arpeggio in eighth notes
    const int pattern[8] = {r + 12, fifth + 12, third + 12, fifth + 12, r + 24, fifth + 12, third + 12, fifth + 12};
    for (int e = 0; e < 8; ++e)
      pluck(b, t0 + e * beat / 2, midiHz(pattern[e]), e % 2 ? 0.07f : 0.09f, 0.5f, 0.55f, seed++);
    // melody
    for (const Note& n : melody[bar]) {
      float dur = n.len * beat;
      float f = midiHz(n.midi);
      Env e{0.07f, 3.f, dur * 0.5f, std::min(0.25f, dur * 0.4f)};
      tone(b, t0 + n.at * beat, dur + 0.05f, f, f, 0.13f, e, Wave::Sine, 5.f, 0.004f);
      tone(b, t0 + n.at * beat, dur + 0.05f, 2 * f, 2 * f, 0.03f, e, Wave::Sine, 5.f, 0.004f);
      tone(b, t0 + n.at * beat, dur + 0.05f, 3 * f, 3 * f, 0.015f, e, Wave::Sine, 5.f, 0.004f);
      noise(b, t0 + n.at * beat, std::min(dur, 0.3f), f * 2, f * 2, 3, 0.02f, {0.04f, 0.1f, 0, 0.1f}, seed++);
    }
  }
  reverb(b, 0.35f, 0.8f, 0.5f);
  finish(b, 0.5f, false);
  // start the file on a zero crossing, so the first play does not click; a
  // turn of a few milliseconds keeps the loop seamless and the beat in place
  size_t best = 0;
  for (size_t k = 1; k < size_t(kRate / 100); ++k)
    if ((b.s[k - 1] <= 0) != (b.s[k] <= 0)) {
      best = k;
      break;
    }
  std::rotate(b.s.begin(), b.s.begin() + long(best), b.s.end());
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : QUORVANE_DATA_DIR;
  fs::path out = fs::path(dir) / "sounds";
  fs::create_directories(out);
  // one file per clip of the game's sound settings, plus the music
  const std::vector<std::pair<std::string, std::function<Buffer()>>> clips = {
      {"button_click_sound", buttonClick}, {"changh_click", shuffle},   {"help_click", hint},
      {"corect_word", correctWord},        {"word_tekrari", wordRepeated}, {"kalame_ezafe", extraWord},
      {"miss_word", wrongWord},            {"win_sound", win},          {"star_resave", star},
      {"break_lock_fasl", lockBreak},      {"gardone", wheelTick},      {"tabligh_show", offerShow},
      {"gardone1", coin},                  {"music_loop", music},
  };
  int failed = 0;
  for (const auto& [name, make] : clips) {
    Buffer b = make();
    std::string path = (out / (name + ".wav")).string();
    if (!writeWav(path, b)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      ++failed;
    } else {
      std::printf("%-20s %6.2f s\n", name.c_str(), b.seconds());
    }
  }
  return failed == 0 ? 0 : 1;
}
