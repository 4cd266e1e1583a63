/*
 * Renders note recipes to audio in stages: notes are added into one floating-point mix, the mix is
 * scaled and rounded to 16-bit samples, and a separate step wraps samples in a WAV header. Note
 * names are turned into pitches here too, for the code that writes the recipes.
 */
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

double wave_value(Wave w, double phase, uint32_t& noise) {
  double t = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(2 * kPi * t);
    case Wave::Square: return t < 0.5 ? 0.6 : -0.6;
    case Wave::Triangle: return t < 0.5 ? 4 * t - 1 : 3 - 4 * t;
    case Wave::Saw: return 0.7 * (2 * t - 1);
    case Wave::Noise:
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      return (noise / 4294967295.0) * 2 - 1;
  }
  return 0;
}

void add_note(std::vector<double>& mix, const Note& n, bool loop) {
  const size_t total = mix.size();
  const size_t first = static_cast<size_t>(std::lround(n.start * kSampleRate));
  const size_t count = static_cast<size_t>(std::lround(n.length * kSampleRate));
  double phase = 0;
  // Seeding from the start position gives each noise note a repeatable sequence, so rendering a
  // recipe again yields the same samples.
  uint32_t noise = 0x9E3779B9u ^ static_cast<uint32_t>(first * 2654435761u);
  for (size_t i = 0; i < count; ++i) {
    size_t at = first + i;
    if (at >= total) {
      if (!loop) break;
      at %= total;
    }
    double t = static_cast<double>(i) / kSampleRate;
    double f = n.f0 + (n.f1 - n.f0) * (t / std::max(n.length, 1e-6));
    // Phase is summed sample by sample, not computed as pitch times time, so a sliding pitch stays
    // continuous.
    phase += f / kSampleRate;
    double env = std::min(1.0, t / std::max(n.attack, 1e-4)) * std::exp(-t / std::max(n.decay, 1e-4));
    double tail = std::min(1.0, (n.length - t) / 0.01);  // no click at the cut
    mix[at] += wave_value(n.wave, phase, noise) * env * std::max(0.0, tail) * n.volume;
  }
}

}  // namespace

std::vector<int16_t> synthesize(const SoundRecipe& recipe) {
  std::vector<double> mix(static_cast<size_t>(std::lround(recipe.length * kSampleRate)), 0.0);
  for (const auto& n : recipe.notes) add_note(mix, n, recipe.loop);
  double peak = 0;
  for (double v : mix) peak = std::max(peak, std::abs(v));
  // Only loud mixes are scaled: a peak of 1.7 gets a gain of 0.5, while a quiet sound keeps its
  // level. This also stops the 16-bit conversion from overflowing.
  double gain = peak > 0.85 ? 0.85 / peak : 1.0;
  std::vector<int16_t> out(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<int16_t>(std::lround(mix[i] * gain * 32767));
  return out;
}

std::vector<uint8_t> wav_bytes(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> b;
  b.reserve(44 + samples.size() * 2);
  auto u32 = [&b](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&b](uint16_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&b](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
  };
  uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  tag("RIFF");
  // The RIFF size leaves out its own 8-byte tag and size field, hence 36 rather than the full 44
  // header bytes.
  u32(36 + data);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kSampleRate);
  u32(kSampleRate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(data);
  for (int16_t s : samples) u16(static_cast<uint16_t>(s));
  return b;
}

double note_hz(const std::string& name) {
  static constexpr int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  int semi = semis[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') semi += 1, ++i;
  else if (name[i] == 'b') semi -= 1, ++i;
  int octave = name[i] - '0';
  // C4 gives 5 * 12 + 0 = 60 and A4 gives 69, the 440 Hz reference.
  int midi = (octave + 1) * 12 + semi;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace assetgen
