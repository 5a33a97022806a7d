/*
 * Turns a clip name into one of nine sounds and computes its samples. canonicalName() reduces the
 * name to a key of kRecipes, recipe() gives its length and loop flag, and make() sizes the buffer,
 * runs the matching generator over it and scales the result to a set peak. The generators take the
 * clip's length from the buffer size or just fill what they are given, so the buffer must be sized
 * first. A new sound needs a row in kRecipes and one in kMakers, or its clip stays silent.
 */
#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>

namespace sc {
namespace {

constexpr double kTau = 6.283185307179586;

struct Recipe {
  const char* name;
  double seconds;
  bool loop;
};

// Lengths are chosen so every periodic part of a looping clip fits a whole number of times.
constexpr Recipe kRecipes[] = {
    {"siren", 2.0, true},  {"click", 0.06, false},   {"whoosh", 0.6, false},
    {"engine", 1.0, true}, {"typing", 0.035, false}, {"fanfare", 1.6, false},
    {"music", 8.0, true},  {"rain", 2.0, true},      {"shot", 0.35, false},
};

// First match wins, so "firetruck siren" is a siren and not a shot.
const std::pair<const char*, const char*> kWords[] = {
    {"siren", "siren"},     {"police", "siren"},   {"ambulance", "siren"},   {"alarm", "siren"},
    {"music", "music"},     {"song", "music"},     {"theme", "music"},       {"bgm", "music"},
    {"engine", "engine"},   {"motor", "engine"},   {"idle", "engine"},       {"car", "engine"},
    {"truck", "engine"},    {"typ", "typing"},     {"tick", "typing"},       {"key", "typing"},
    {"fanfare", "fanfare"}, {"win", "fanfare"},    {"complete", "fanfare"},  {"success", "fanfare"},
    {"victory", "fanfare"}, {"reward", "fanfare"}, {"cash", "fanfare"},      {"coin", "fanfare"},
    {"collect", "fanfare"}, {"whoosh", "whoosh"},  {"woosh", "whoosh"},      {"swoosh", "whoosh"},
    {"swipe", "whoosh"},    {"wind", "whoosh"},    {"transition", "whoosh"}, {"rain", "rain"},
    {"water", "rain"},      {"storm", "rain"},     {"spray", "rain"},        {"hose", "rain"},
    {"shot", "shot"},       {"shoot", "shot"},     {"gun", "shot"},          {"bang", "shot"},
    {"blast", "shot"},      {"explo", "shot"},     {"rocket", "shot"},       {"fire", "rain"},
    {"click", "click"},     {"button", "click"},   {"tap", "click"},         {"menu", "music"},
};

// The fallback is the click, the same sound canonicalName() picks for a name it does not know.
const Recipe& recipe(std::string_view canonical) {
  for (const Recipe& r : kRecipes)
    if (canonical == r.name) return r;
  return kRecipes[1];
}

// A small deterministic noise source, so a clip sounds the same on every run.
class Noise {
public:
  float next() {
    // A linear congruential step that relies on unsigned wrap-around at 64 bits.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // Takes the top 24 bits, as the low bits of such a generator repeat quickly, and maps them to
    // about -1..1.
    return float((state_ >> 40) & 0xFFFFFF) / float(0x7FFFFF) - 1.0f;
  }

private:
  std::uint64_t state_ = 0x5EEDu;
};

// The three wave shapes take their phase in cycles, not radians, and return -1..1. A quarter cycle
// gives saw(0.25) = -0.5.
float saw(double phase) { return float(2.0 * (phase - std::floor(phase)) - 1.0); }
float square(double phase) { return phase - std::floor(phase) < 0.5 ? 1.0f : -1.0f; }
// Measures the distance to the nearest whole cycle: 0 gives the peak of 1, half a cycle gives -1.
float tri(double phase) { return 1.0f - 4.0f * std::fabs(float(phase - std::floor(phase + 0.5))); }

void siren(std::vector<float>& out, int rate) {
  // A wail: 1000 Hz swept by +-350 Hz once per clip, so the phase ends where it started.
  const double len = double(out.size()) / rate;
  // Phase is summed sample by sample because f changes: sin(kTau * f * t) would not follow the
  // sweep. Over 2 s the sweep cancels out, which leaves 2000 whole cycles.
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    const double f = 1000.0 + 350.0 * std::sin(kTau * t / len);
    phase += f / rate;
    const double p = phase * kTau;
    out[i] = float(0.55 * std::sin(p) + 0.2 * std::sin(3 * p) + 0.1 * std::sin(5 * p));
  }
}

void click(std::vector<float>& out, int rate) {
  Noise n;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    // Decays to exp(-5.4), under half a percent, by the end of the 0.06 s clip, so the cut-off is
    // not heard.
    const float env = float(std::exp(-t * 90.0));
    out[i] = env * float(0.7 * std::sin(kTau * 1900.0 * t) + 0.25 * n.next());
  }
}

void typing(std::vector<float>& out, int rate) {
  Noise n;
  float prev = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    const float white = n.next();
    const float high = white - prev;  // crude high-pass: a dry, light tick
    prev = white;
    out[i] =
        float(std::exp(-t * 160.0)) * (0.6f * high + 0.3f * float(std::sin(kTau * 3200.0 * t)));
  }
}

void whoosh(std::vector<float>& out, int rate) {
  Noise n;
  float low = 0.0f;
  const double len = double(out.size()) / rate;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double x = double(i) / rate / len;
    // Half a sine over the clip: 0 at the start, 1 in the middle and back to about 0, so both ends
    // are silent.
    const float env = float(std::sin(3.14159265 * x));
    // The filter opens and closes with the swell, which makes the rush of air.
    const float k = float(0.02 + 0.25 * env);
    // A one-pole low-pass; k runs from 0.02 (dull) to 0.27 (brighter) as the swell peaks.
    low += k * (n.next() - low);
    out[i] = 1.6f * env * env * low;
  }
}

void engine(std::vector<float>& out, int rate) {
  Noise n;
  float rumble = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    // 55 Hz firing with a 5 Hz throb: both fit a one-second loop exactly.
    const double throb = 0.75 + 0.25 * std::sin(kTau * 5.0 * t);
    // The rumble is added outside the throb, so it stays steady while the firing tones swing
    // between half and full level.
    rumble += 0.05f * (n.next() - rumble);
    out[i] = float(throb * (0.35 * saw(55.0 * t) + 0.2 * square(110.0 * t) * 0.5 +
                            0.15 * std::sin(kTau * 27.5 * t))) +
             0.5f * rumble;
  }
}

void rain(std::vector<float>& out, int rate) {
  Noise n;
  float hiss = 0.0f;
  // Drops ring on into later samples, which the loop has yet to assign in out, so they gather here
  // and are added at the end.
  std::vector<float> drops(out.size(), 0.0f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    hiss += 0.35f * (n.next() - hiss);
    out[i] = 0.35f * hiss;
    // Noise spans about 2, so the chance is 0.0015 / 2 per sample: some 33 drops a second at 44100
    // Hz.
    if (n.next() > 0.9985f) {  // a drop: a tiny decaying ping
      // Gives a ping between about 1000 and 4000 Hz.
      const double f = 2500.0 + 1500.0 * n.next();
      // After 400 samples the ping has decayed to about 0.1 percent; one near the end is cut at
      // the buffer's edge.
      for (std::size_t j = 0; j < 400 && i + j < out.size(); ++j)
        drops[i + j] += float(0.25 * std::exp(-double(j) / 60.0) * std::sin(kTau * f * j / rate));
    }
  }
  for (std::size_t i = 0; i < out.size(); ++i) out[i] += drops[i];
}

void shot(std::vector<float>& out, int rate) {
  Noise n;
  float low = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / rate;
    low += 0.3f * (n.next() - low);
    // Filtered noise gives the crack and a 70 Hz tone the thump, both dying away together.
    out[i] = float(std::exp(-t * 18.0)) * (0.8f * low + float(0.5 * std::sin(kTau * 70.0 * t)));
  }
}

// A plucked, slightly brassy note with its own envelope, mixed into out from start.
void note(std::vector<float>& out, int rate, double start, double dur, double freq, float gain,
          bool brass) {
  // start and dur must not be negative, as they become unsigned sample counts. A note that runs
  // past the buffer is cut short.
  const auto from = std::size_t(start * rate);
  const auto count = std::size_t(dur * rate);
  for (std::size_t j = 0; j < count && from + j < out.size(); ++j) {
    const double t = double(j) / rate;
    // Ramps of 12 ms in and 50 ms out keep the note from clicking at its edges.
    const double attack = std::min(1.0, t / 0.012);
    const double release = std::min(1.0, (dur - t) / 0.05);
    // A brass note holds its level between the ramps; a plucked one fades from the start.
    const double env = attack * std::max(0.0, release) * (brass ? 1.0 : std::exp(-t * 3.0));
    const double p = freq * t;
    const float tone = brass ? 0.6f * saw(p) + 0.4f * tri(p) : tri(p) * 0.8f + 0.2f * square(p);
    // Added, not assigned, so notes can overlap into chords.
    out[from + j] += gain * float(env) * tone;
  }
}

// Equal temperament around note 69 at 440 Hz: 12 steps double the frequency, so 81 gives 880.
double midi(int n) { return 440.0 * std::pow(2.0, (n - 69) / 12.0); }

void fanfare(std::vector<float>& out, int rate) {
  const int melody[] = {60, 64, 67, 72};
  // Notes start 0.13 s apart and last 0.16 s, so neighbours overlap slightly. The fourth ends at
  // 0.39 + 0.16 = 0.55 s, just as the chord comes in.
  for (int i = 0; i < 4; ++i) note(out, rate, 0.13 * i, 0.16, midi(melody[i]), 0.35f, true);
  for (int n : {72, 76, 79}) note(out, rate, 0.55, 1.0, midi(n), 0.22f, true);
}

void music(std::vector<float>& out, int rate) {
  // Four bars at 120 beats a minute: I-V-vi-IV, bass on the beat, a bright arpeggio above.
  const int roots[] = {48, 43, 45, 41};
  // The inner notes are the chord tones in close position; the arpeggio plays them an octave up
  // (+12).
  const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}};
  // Sixteen beats of 0.5 s fill the 8 s of the recipe. Changing the tempo or the bar count means
  // changing that length too.
  const double beat = 0.5;
  for (int bar = 0; bar < 4; ++bar) {
    for (int b = 0; b < 4; ++b) {
      const double t = (bar * 4 + b) * beat;
      note(out, rate, t, beat * 0.9, midi(roots[bar]), 0.3f, false);
      // Two notes per beat step through the three chord tones as 0 1 2 0 1 2 0 1, starting over
      // each bar. Each lasts 0.9 of its slot, so nothing sounds across the loop's seam.
      for (int s = 0; s < 2; ++s)
        note(out, rate, t + s * beat / 2, beat / 2 * 0.9, midi(chords[bar][(b * 2 + s) % 3] + 12),
             0.13f, false);
    }
  }
}

// Noise-based loops: fold the last part into the first so the seam is not heard.
void crossfadeLoop(std::vector<float>& s, int rate) {
  // At most a twentieth of a second, the same amount make() adds as extra, so the clip comes out
  // at its nominal length.
  const std::size_t fade = std::min<std::size_t>(s.size() / 4, std::size_t(rate / 20));
  if (fade == 0) return;
  const std::size_t n = s.size() - fade;
  for (std::size_t i = 0; i < fade; ++i) {
    const float a = float(i) / float(fade);
    // At i = 0 this is s[n] alone, the sample that followed s[n - 1], so the jump from the new end
    // to the start is continuous.
    s[i] = s[i] * a + s[n + i] * (1.0f - a);
  }
  // For 2 s of rain at 44100 Hz, 90405 samples go in and 88200 remain.
  s.resize(n);
}

void normalise(std::vector<float>& s, float peakWanted) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  // A silent clip has no peak to scale by and is left as it is.
  if (peak <= 0.0f) return;
  const float k = peakWanted / peak;
  for (float& v : s) v *= k;
}

}  // namespace

const std::vector<std::string>& ClipSynth::builtIns() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const Recipe& r : kRecipes) v.emplace_back(r.name);
    return v;
  }();
  return names;
}

// An exact built-in name wins outright; after that the order of kWords decides. "gunfire" meets
// "gun" before "fire" and becomes the shot, while "firetruck" meets "truck" first and becomes the
// engine.
std::string ClipSynth::canonicalName(std::string_view clipName) {
  std::string lower(clipName);
  // Goes through unsigned char because std::tolower is undefined for negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  for (const Recipe& r : kRecipes)
    if (lower == r.name) return r.name;
  for (const auto& [word, canonical] : kWords)
    if (lower.find(word) != std::string::npos) return canonical;
  return "click";
}

double ClipSynth::length(std::string_view clipName) {
  return recipe(canonicalName(clipName)).seconds;
}

ClipSynth::Clip ClipSynth::make(std::string_view clipName, int sampleRate) {
  const std::string name = canonicalName(clipName);
  const Recipe& r = recipe(name);
  Clip clip;
  clip.sampleRate = sampleRate > 0 ? sampleRate : 44100;
  clip.loopable = r.loop;
  const bool noisyLoop = name == "rain";
  const std::size_t n = std::size_t(std::llround(r.seconds * clip.sampleRate));
  // Spare samples for crossfadeLoop() to fold into the start.
  const std::size_t extra = noisyLoop ? std::size_t(clip.sampleRate / 20) : 0;
  clip.samples.assign(n + extra, 0.0f);
  static const std::pair<const char*, std::function<void(std::vector<float>&, int)>> kMakers[] = {
      {"siren", siren},   {"click", click},   {"whoosh", whoosh},
      {"engine", engine}, {"typing", typing}, {"fanfare", fanfare},
      {"music", music},   {"rain", rain},     {"shot", shot}};
  for (const auto& [maker, fn] : kMakers)
    if (name == maker) fn(clip.samples, clip.sampleRate);
  if (noisyLoop) crossfadeLoop(clip.samples, clip.sampleRate);
  // Comes after the crossfade, which can change the peak. Music is kept lower than the effects.
  normalise(clip.samples, name == "music" ? 0.55f : 0.8f);
  return clip;
}

}  // namespace sc
