// Small synthesis kit for the game's sound effects and music: tones with
// envelopes, bells, plucked strings, filtered noise, a room reverb, WAV output.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace snd {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;

float midiHz(float note);

// A mono buffer. When `loop` is set, writes past the end wrap to the start,
// so tails of notes near the end carry over into the beginning of the loop.
struct Buffer {
  std::vector<float> s;
  bool loop = false;
  explicit Buffer(float seconds, bool looping = false);
  void add(long i, float v);
  float seconds() const { return float(s.size()) / kRate; }
};

struct Env {
  float attack = 0.005f;  // seconds to full level
  float decay = 0.2f;     // exponential time constant after the attack
  float hold = 0;         // seconds at full level before the decay
  float release = 0.02f;  // linear fade at the end of `dur`
};

enum class Wave { Sine, Triangle, SoftSquare };

// A tone from f0 to f1 (exponential glide) lasting `dur` seconds.
void tone(Buffer& b, float t0, float dur, float f0, float f1, float amp, Env env, Wave w = Wave::Sine,
          float vibratoHz = 0, float vibratoDepth = 0);
// A struck bar or bell: several partials, the higher ones fading sooner.
void bell(Buffer& b, float t0, float f, float amp, float decay, bool marimba = false);
// A plucked string (Karplus-Strong), `brightness` 0..1.
void pluck(Buffer& b, float t0, float f, float amp, float decay, float brightness, uint32_t seed);
// Noise through a resonant band-pass whose centre glides from fc0 to fc1.
void noise(Buffer& b, float t0, float dur, float fc0, float fc1, float q, float amp, Env env, uint32_t seed);

// Adds a soft room to the buffer (wet mix 0..1). On a looping buffer the room
// is run over two passes so its tail wraps into the start.
void reverb(Buffer& b, float mix, float size = 0.8f, float damp = 0.4f);
// Scales to the given peak and removes clicks at the ends (not for loops).
void finish(Buffer& b, float peak, bool fadeEnds = true);

bool writeWav(const std::string& path, const Buffer& b);

}  // namespace snd
