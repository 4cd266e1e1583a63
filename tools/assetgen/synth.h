#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One voice event: a tone that slides from f0 to f1 Hz, shaped by a short
// attack and an exponential decay (decay in seconds to fall to ~1/e).
struct Note {
  double start = 0, length = 0.1;
  double f0 = 440, f1 = 440;
  Wave wave = Wave::Sine;
  double volume = 0.5;
  double attack = 0.005, decay = 0.1;
};

// A sound asset: its notes over a fixed length. A looping one wraps notes
// that run past the end back onto the start, so the loop has no seam.
struct SoundRecipe {
  std::string name;
  double length = 0.2;
  bool loop = false;
  std::vector<Note> notes;
};

inline constexpr int kSampleRate = 22050;

// Renders the notes into 16-bit samples, normalised below full scale.
std::vector<int16_t> synthesize(const SoundRecipe& recipe);

// A mono 16-bit PCM RIFF file.
std::vector<uint8_t> wav_bytes(const std::vector<int16_t>& samples);

// The frequency of a note name such as "C4", "F#5" or "Bb3".
double note_hz(const std::string& name);

}  // namespace assetgen
