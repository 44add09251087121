/*
 * Renders sounds by adding voices into a float buffer at 44.1 kHz, shaping the whole buffer, then
 * writing it out as 16-bit mono PCM. The generators all mix through Buffer::add, so they share its
 * wrapping or clipping at the ends; a bell is itself a stack of tone calls. The reverb and the
 * final scaling rewrite the samples in place, so they belong after the last voice, with the
 * scaling last because it sets the level that the WAV writer clamps to. Noise and string bursts
 * depend only on the seed passed in, so equal arguments give equal samples.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace snd {

// MIDI note 69 is 440 Hz and 12 steps double the frequency, so 81 gives 880.
float midiHz(float note) { return 440.f * std::pow(2.f, (note - 69) / 12.f); }

Buffer::Buffer(float seconds, bool looping) : s(size_t(seconds * kRate + 0.5f), 0.f), loop(looping) {}

void Buffer::add(long i, float v) {
  long n = long(s.size());
  if (loop) {
    i %= n;
    // The remainder keeps the sign of i, so -1 stays -1 and is moved to n - 1 here.
    if (i < 0) i += n;
  } else if (i < 0 || i >= n) {
    return;
  }
  s[size_t(i)] += v;
}

// Multiplies three independent curves: attack, decay after the hold, and end fade. A zero attack
// or release causes no division, since its test is false for 0 <= t < dur.
static float envAt(const Env& e, float t, float dur) {
  float a = t < e.attack ? t / e.attack : 1.f;
  float after = t - e.attack - e.hold;
  float d = after > 0 ? std::exp(-after / e.decay) : 1.f;
  float r = t > dur - e.release ? std::max(0.f, (dur - t) / e.release) : 1.f;
  return a * d * r;
}

static float waveAt(Wave w, float phase) {
  switch (w) {
    case Wave::Sine: return std::sin(phase);
    // The arcsine folds the phase into -pi/2..pi/2, and 2/pi scales that to -1..1.
    case Wave::Triangle: return (2 / kPi) * std::asin(std::sin(phase));
    case Wave::SoftSquare: return std::tanh(2.5f * std::sin(phase)) / std::tanh(2.5f);
  }
  return 0;
}

void tone(Buffer& b, float t0, float dur, float f0, float f1, float amp, Env env, Wave w, float vibHz, float vibDepth) {
  long start = long(t0 * kRate), n = long(dur * kRate);
  double phase = 0;
  for (long k = 0; k < n; ++k) {
    float t = float(k) / kRate;
    // Equal time steps give equal frequency ratios: 720 to 360 passes about 509 Hz halfway. Both
    // ends must be above zero.
    float f = f0 * std::pow(f1 / f0, t / dur);
    if (vibHz > 0) f *= 1 + vibDepth * std::sin(2 * kPi * vibHz * t) * std::min(1.f, t / 0.25f);
    // Summing the phase step by step keeps the wave continuous while f moves; computing it from f
    // * t would bend the pitch.
    phase += 2 * kPi * f / kRate;
    b.add(start + k, amp * envAt(env, t, dur) * waveAt(w, float(phase)));
  }
}

void bell(Buffer& b, float t0, float f, float amp, float decay, bool marimba) {
  // bar (marimba) partials are near 1, 4, 10; bells have a richer, inharmonic set
  struct P {
    float ratio, gain, decayScale;
  };
  static const P bellP[] = {{1, 1, 1}, {2.0f, 0.45f, 0.6f}, {2.76f, 0.3f, 0.45f}, {5.4f, 0.15f, 0.25f}, {8.93f, 0.06f, 0.15f}};
  static const P barP[] = {{1, 1, 1}, {3.93f, 0.25f, 0.3f}, {9.7f, 0.06f, 0.12f}};
  const P* ps = marimba ? barP : bellP;
  int np = marimba ? 3 : 5;
  float dur = decay * 6;
  for (int i = 0; i < np; ++i) {
    // Partials above 19845 Hz are dropped before they reach half the sample rate, where they would
    // fold back as false tones.
    if (f * ps[i].ratio > kRate * 0.45f) continue;
    Env e{0.002f, decay * ps[i].decayScale, 0, 0.05f};
    tone(b, t0, dur, f * ps[i].ratio, f * ps[i].ratio, amp * ps[i].gain, e);
  }
}

void pluck(Buffer& b, float t0, float f, float amp, float decay, float brightness, uint32_t seed) {
  int period = std::max(2, int(kRate / f + 0.5f));
  std::vector<float> line(static_cast<size_t>(period), 0.f);
  uint32_t r = seed * 2654435761u + 1;
  for (auto& v : line) {
    r = r * 1664525u + 1013904223u;
    v = float(r >> 8) / float(1 << 24) * 2 - 1;
  }
  // no offset in the burst, or the string would carry it as a constant level
  float mean = 0;
  for (float v : line) mean += v;
  mean /= float(period);
  for (auto& v : line) v -= mean;
  // soften the initial burst so the string does not buzz
  for (int pass = 0; pass < int((1 - brightness) * 4); ++pass)
    for (int i = 1; i < period; ++i) line[size_t(i)] = 0.5f * (line[size_t(i)] + line[size_t(i - 1)]);
  long start = long(t0 * kRate), n = long(decay * 6 * kRate);
  // loss per period so that the level falls by 1/e over `decay` seconds
  float loss = std::exp(-float(period) / (decay * kRate));
  size_t idx = 0;
  float prev = 0;
  for (long k = 0; k < n; ++k) {
    float v = line[idx];
    float fade = k > n - 2000 ? float(n - k) / 2000 : 1.f;
    b.add(start + k, amp * v * fade * std::min(1.f, k / 40.f));
    float next = line[(idx + 1) % size_t(period)];
    // The weights add up to 1, so brightness changes how fast the highs fade and loss alone sets
    // the overall decay. prev is needed because the slot before idx has already been overwritten.
    line[idx] = loss * (0.5f * (v + next) * (0.5f + 0.5f * brightness) + prev * (0.5f - 0.5f * brightness));
    prev = v;
    idx = (idx + 1) % size_t(period);
  }
}

void noise(Buffer& b, float t0, float dur, float fc0, float fc1, float q, float amp, Env env, uint32_t seed) {
  long start = long(t0 * kRate), n = long(dur * kRate);
  uint32_t r = seed * 747796405u + 2891336453u;
  float low = 0, band = 0;
  for (long k = 0; k < n; ++k) {
    float t = float(k) / kRate;
    r = r * 1664525u + 1013904223u;
    float x = float(r >> 8) / float(1 << 24) * 2 - 1;
    float fc = fc0 * std::pow(fc1 / fc0, t / dur);
    // The centre is capped at 8820 Hz, which keeps f below about 1.18; this filter form becomes
    // unstable when f grows too large.
    float f = 2 * std::sin(kPi * std::min(fc, kRate * 0.2f) / kRate);
    // state-variable filter
    low += f * band;
    float high = x - low - band / q;
    band += f * high;
    b.add(start + k, amp * envAt(env, t, dur) * band);
  }
}

namespace {
struct Comb {
  std::vector<float> buf;
  size_t i = 0;
  float store = 0;
  float process(float x, float fb, float damp) {
    float y = buf[i];
    store = y * (1 - damp) + store * damp;
    buf[i] = x + store * fb;
    i = (i + 1) % buf.size();
    return y;
  }
};
struct Allpass {
  std::vector<float> buf;
  size_t i = 0;
  float process(float x) {
    float y = buf[i];
    buf[i] = x + y * 0.5f;
    i = (i + 1) % buf.size();
    return y - x;
  }
};
}  // namespace

void reverb(Buffer& b, float mix, float size, float damp) {
  const int combLen[] = {1557, 1617, 1491, 1422, 1277, 1356};
  const int apLen[] = {556, 441, 341};
  std::vector<Comb> combs;
  for (int l : combLen) combs.push_back({std::vector<float>(size_t(l), 0.f)});
  std::vector<Allpass> aps;
  for (int l : apLen) aps.push_back({std::vector<float>(size_t(l), 0.f)});
  // A size of 0..1 gives a feedback of 0.7..0.98, below 1 so that the echoes die away.
  float fb = 0.7f + 0.28f * size;
  size_t n = b.s.size();
  std::vector<float> wet(n, 0.f);
  int passes = b.loop ? 2 : 1;
  for (int p = 0; p < passes; ++p)
    for (size_t k = 0; k < n; ++k) {
      float x = b.s[k] * 0.2f, y = 0;
      for (auto& c : combs) y += c.process(x, fb, damp);
      for (auto& a : aps) y = a.process(y);
      wet[k] = y;  // the last pass wins, carrying the tail of the pass before it
    }
  for (size_t k = 0; k < n; ++k) b.s[k] = b.s[k] * (1 - mix * 0.5f) + wet[k] * mix;
}

void finish(Buffer& b, float peak, bool fadeEnds) {
  // The tiny floor avoids dividing by zero on a silent buffer.
  float m = 1e-9f;
  for (float v : b.s) m = std::max(m, std::fabs(v));
  float g = peak / m;
  for (float& v : b.s) v *= g;
  if (fadeEnds) {
    size_t in = std::min<size_t>(44, b.s.size()), out = std::min<size_t>(441 * 2, b.s.size());
    for (size_t k = 0; k < in; ++k) b.s[k] *= float(k) / in;
    for (size_t k = 0; k < out; ++k) b.s[b.s.size() - 1 - k] *= float(k) / out;
  }
}

static void put16(FILE* f, uint16_t v) { std::fputc(v & 0xFF, f), std::fputc(v >> 8, f); }
static void put32(FILE* f, uint32_t v) { put16(f, uint16_t(v & 0xFFFF)), put16(f, uint16_t(v >> 16)); }

bool writeWav(const std::string& path, const Buffer& b) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  uint32_t bytes = uint32_t(b.s.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out the 8 bytes already written: 44 header bytes minus 8, plus the
  // samples.
  put32(f, 36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  put32(f, 16);
  put16(f, 1);  // PCM
  put16(f, 1);  // mono
  put32(f, kRate);
  put32(f, kRate * 2);
  put16(f, 2);
  put16(f, 16);
  std::fwrite("data", 1, 4, f);
  put32(f, bytes);
  for (float v : b.s) {
    float c = std::clamp(v, -1.f, 1.f);
    put16(f, uint16_t(int16_t(std::lround(c * 32767))));
  }
  return std::fclose(f) == 0;
}

}  // namespace snd
