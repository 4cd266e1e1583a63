/*
 * Builds the list of sounds as plain note data; no samples are made here. Effects are written as
 * hand-placed notes or as short scales, while looping music starts as text patterns that are split
 * into tokens and turned into timed notes at a given tempo. Both paths end in the same recipe
 * type, which holds start times and lengths in seconds and pitches in Hz, so the synthesizer needs
 * no knowledge of beats or bars. The public function joins the two lists, effects first. No state
 * is kept between calls.
 */
#include "tools/assetgen/sounds.h"

#include <sstream>

namespace assetgen {

namespace {

// The argument order here is what the tables below rely on: start, length, first and last pitch,
// wave, volume, decay. Equal pitches give a steady tone and different ones a slide. Attack is left
// at the Note default, so a caller that wants a softer start sets it afterwards, as the music pads
// do.
Note tone(double start, double length, double f0, double f1, Wave w, double vol, double decay) {
  Note n;
  n.start = start, n.length = length, n.f0 = f0, n.f1 = f1, n.wave = w, n.volume = vol, n.decay = decay;
  return n;
}

// Notes played one after another, `step` seconds apart.
std::vector<Note> run(const std::vector<const char*>& names, double start, double step, Wave w, double vol,
                      double hold) {
  // Only the step spaces the starts, so a hold longer than the step makes neighbours ring over
  // each other. With step 0.08 and hold 0.2, four notes start at 0, 0.08, 0.16 and 0.24, and the
  // last ends at 0.44.
  std::vector<Note> out;
  for (size_t i = 0; i < names.size(); ++i) {
    // A name that note_hz cannot read comes back as 0 Hz rather than as an error, so a typing slip
    // in a table does not stop the build.
    double f = note_hz(names[i]);
    out.push_back(tone(start + step * static_cast<double>(i), hold, f, f, w, vol, hold * 0.5));
  }
  return out;
}

// Marks the sound as one-shot. The length is a hard end: the synthesizer drops whatever part of a
// note lies past it, so it has to be chosen along with the note times.
SoundRecipe effect(const char* name, double length, std::vector<Note> notes) {
  return SoundRecipe{name, length, false, std::move(notes)};
}

// Takes the first list by value so it can be extended and returned without touching the caller's
// notes. Order has no effect on timing, because each note carries its own start.
std::vector<Note> join(std::vector<Note> a, const std::vector<Note>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<SoundRecipe> effects() {
  const auto S = Wave::Sine, Q = Wave::Square, T = Wave::Triangle, W = Wave::Saw, N = Wave::Noise;
  std::vector<SoundRecipe> e;
  // Noise entries further down pass 0 for both pitches, since the noise wave takes its value from
  // a random state and ignores the phase.
  e.push_back(effect("snd_tap", 0.05, {tone(0, 0.05, 1400, 900, S, 0.5, 0.015)}));
  // The second note starts at 0.06, just before the first ends at 0.07, so there is no gap between
  // them; it ends at 0.30, exactly the effect's length.
  e.push_back(effect("snd_coin", 0.3, {tone(0, 0.07, 988, 988, Q, 0.3, 0.1), tone(0.06, 0.24, 1319, 1319, Q, 0.3, 0.1)}));
  e.push_back(effect("snd_button", 0.09, {tone(0, 0.09, 880, 640, T, 0.6, 0.04)}));
  e.push_back(effect("snd_soft_click", 0.07, {tone(0, 0.07, 620, 480, S, 0.5, 0.025)}));
  e.push_back(effect("snd_decor_pick", 0.16, {tone(0, 0.16, 300, 620, S, 0.6, 0.08), tone(0, 0.03, 0, 0, N, 0.15, 0.01)}));
  e.push_back(effect("snd_item_applied", 0.45, run({"C5", "E5", "G5", "C6"}, 0, 0.08, S, 0.45, 0.2)));
  e.push_back(effect("snd_message_box", 0.35, {tone(0, 0.15, 784, 784, T, 0.5, 0.08), tone(0.1, 0.25, 1175, 1175, T, 0.5, 0.1)}));
  e.push_back(effect("snd_reward", 0.7, run({"C5", "E5", "G5", "C6", "E6"}, 0, 0.07, Q, 0.25, 0.35)));
  e.push_back(effect("snd_egg", 0.5, join({tone(0, 0.3, 500, 760, T, 0.5, 0.2)}, run({"E6", "B6"}, 0.22, 0.1, S, 0.3, 0.2))));
  e.push_back(effect("snd_hit", 0.18, {tone(0, 0.12, 0, 0, N, 0.6, 0.04), tone(0, 0.18, 180, 55, S, 0.7, 0.06)}));
  // The last of the six scale notes starts at 0.1 + 5 * 0.16 = 0.9 and holds 0.3, so it finishes
  // with the long slide at 1.2. Changing the step or the hold means changing the length too.
  e.push_back(effect("snd_sparkle_rise", 1.2, join({tone(0, 1.2, 600, 1800, S, 0.3, 0.8)},
                                                  run({"C6", "E6", "G6", "C7", "E7", "G7"}, 0.1, 0.16, S, 0.18, 0.3))));
  // The second voice runs at twice the pitch of the first from start to end, so the two stay an
  // octave apart through the slide. A decay as long as the note keeps it strong until late.
  e.push_back(effect("snd_grow_charge", 1.5, {tone(0, 1.5, 180, 820, W, 0.35, 1.5), tone(0, 1.5, 360, 1640, S, 0.2, 1.5)}));
  e.push_back(effect("snd_twinkle", 0.2, {tone(0, 0.2, 2093, 2093, S, 0.35, 0.07), tone(0, 0.2, 3136, 3136, S, 0.15, 0.05)}));
  e.push_back(effect("snd_level_up", 0.8, run({"G4", "C5", "E5", "G5", "C6"}, 0, 0.08, Q, 0.25, 0.4)));
  e.push_back(effect("snd_hop_low", 0.13, {tone(0, 0.13, 300, 520, S, 0.55, 0.08)}));
  e.push_back(effect("snd_hop_high", 0.13, {tone(0, 0.13, 460, 780, S, 0.55, 0.08)}));
  e.push_back(effect("snd_saved", 0.6, run({"E6", "B6"}, 0, 0.12, S, 0.4, 0.45)));
  e.push_back(effect("snd_flee", 0.4, {tone(0, 0.4, 0, 0, N, 0.25, 0.2), tone(0, 0.4, 900, 200, W, 0.25, 0.3)}));
  e.push_back(effect("snd_purchase", 0.45, join({tone(0, 0.04, 0, 0, N, 0.3, 0.01)}, run({"C6", "E6", "G6"}, 0.03, 0.06, Q, 0.22, 0.25))));
  e.push_back(effect("snd_window_open", 0.25, {tone(0, 0.25, 0, 0, N, 0.12, 0.1), tone(0, 0.25, 380, 920, S, 0.4, 0.15)}));
  e.push_back(effect("snd_rock_break", 0.45, {tone(0, 0.3, 0, 0, N, 0.6, 0.08), tone(0.08, 0.3, 0, 0, N, 0.4, 0.06),
                                              tone(0, 0.4, 140, 45, S, 0.7, 0.12)}));
  e.push_back(effect("snd_restore", 0.7, run({"G4", "B4", "D5", "G5"}, 0, 0.12, T, 0.4, 0.35)));
  e.push_back(effect("snd_poison", 0.5, {tone(0, 0.08, 320, 420, S, 0.5, 0.05), tone(0.12, 0.08, 260, 380, S, 0.5, 0.05),
                                         tone(0.26, 0.1, 300, 460, S, 0.5, 0.05)}));
  e.push_back(effect("snd_discovery", 1.0, run({"D5", "F5", "A5", "D6", "F6"}, 0, 0.1, T, 0.35, 0.6)));
  // The upper voices lose strength sooner than the low one, so the tone darkens as it rings. The
  // third pitch sits slightly above 660, the exact triple of 220.
  e.push_back(effect("snd_pillar", 1.6, {tone(0, 1.6, 220, 220, S, 0.5, 0.7), tone(0, 1.6, 440, 440, S, 0.3, 0.5),
                                         tone(0, 1.6, 663, 663, S, 0.2, 0.35)}));
  e.push_back(effect("snd_home_style", 0.9, run({"C5", "E5", "G5", "C6", "E6", "G6"}, 0, 0.09, T, 0.35, 0.4)));
  e.push_back(effect("snd_festival_coin", 0.3, {tone(0, 0.06, 1319, 1319, Q, 0.28, 0.1), tone(0.05, 0.25, 1760, 1760, Q, 0.28, 0.1)}));
  e.push_back(effect("snd_box_reveal", 0.8, join({tone(0, 0.4, 300, 1200, S, 0.35, 0.3)}, run({"A6", "E7"}, 0.35, 0.1, S, 0.3, 0.35))));
  e.push_back(effect("snd_talk_blip", 0.05, {tone(0, 0.05, 620, 600, Q, 0.35, 0.03)}));
  e.push_back(effect("snd_notification", 0.5, run({"A5", "E6"}, 0, 0.13, S, 0.45, 0.35)));
  return e;
}

// A looping track from text patterns: melody tokens are eighth notes,
// bass tokens quarter notes, chords one per bar; "-" holds, "." rests.
struct Track {
  // The pointers refer to string literals in the table, so a Track owns no text.
  const char* name;
  double bpm;
  const char* melody;
  Wave lead;
  const char* bass;
  // The number of chords sets the length of the loop; the melody and bass are not consulted. Four
  // chords need 32 melody tokens and 16 bass tokens to fill the same span.
  std::vector<const char*> chords;
  bool drums;
};

// Splits on whitespace of any amount, so extra spaces in a pattern do no harm and an empty text
// gives no tokens.
std::vector<std::string> tokens(const char* text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// Turns tokens into notes; a held token lengthens the note before it.
void add_line(std::vector<Note>& out, const char* text, double step, Wave w, double vol, double decay) {
  // A token's position in the text is its time, so holds and rests must keep their places. At 144
  // bpm a melody step is about 0.208 s, and in "E5 . E5 G5 A5 -" the A5 at index 4 starts at about
  // 0.833 s and lasts two steps.
  auto t = tokens(text);
  for (size_t i = 0; i < t.size(); ++i) {
    // Holds are skipped here because the note before them has already counted them. A hold that
    // follows a rest, or opens the text, therefore adds silence.
    if (t[i] == "-" || t[i] == ".") continue;
    size_t len = 1;
    while (i + len < t.size() && t[i + len] == "-") ++len;
    double f = note_hz(t[i]);
    // Decay grows with the number of steps held, so a long note keeps sounding instead of dying
    // away at the pace of a short one.
    out.push_back(tone(step * static_cast<double>(i), step * static_cast<double>(len), f, f, w, vol, decay * len));
  }
}

SoundRecipe music(const Track& tr) {
  double beat = 60.0 / tr.bpm;
  SoundRecipe s{tr.name, 0, true, {}};
  // Four beats to a bar: at 100 bpm a beat is 0.6 s, so four chords loop after 9.6 s. Notes past
  // this point wrap to the start, so an overlong pattern would sound over the opening.
  s.length = beat * 4 * static_cast<double>(tr.chords.size());
  add_line(s.notes, tr.melody, beat / 2, tr.lead, 0.3, beat * 0.6);
  add_line(s.notes, tr.bass, beat, Wave::Triangle, 0.4, beat * 0.8);
  for (size_t bar = 0; bar < tr.chords.size(); ++bar) {
    for (const auto& n : tokens(tr.chords[bar])) {
      double f = note_hz(n);
      Note pad = tone(beat * 4 * static_cast<double>(bar), beat * 4, f, f, Wave::Sine, 0.1, beat * 3);
      // The slower attack lets the chord swell in at each bar line instead of striking.
      pad.attack = 0.05;
      s.notes.push_back(pad);
    }
    // Skips only the drums; the chord for this bar has already been added, so the check must stay
    // below the pad loop.
    if (!tr.drums) continue;
    for (int b = 0; b < 4; ++b) {
      double at = beat * (4 * static_cast<double>(bar) + b);
      // A falling low sine makes the kick on beats 0 and 2, while the short noise tick falls half
      // a beat after each of the four beats.
      if (b % 2 == 0) s.notes.push_back(tone(at, 0.15, 130, 45, Wave::Sine, 0.55, 0.06));
      s.notes.push_back(tone(at + beat / 2, 0.04, 0, 0, Wave::Noise, 0.12, 0.015));
    }
  }
  return s;
}

std::vector<SoundRecipe> tracks() {
  const auto Q = Wave::Square, T = Wave::Triangle, S = Wave::Sine;
  std::vector<Track> t = {
      {"mus_battle_loop", 144,
       "E5 . E5 G5 A5 - G5 E5 D5 . D5 E5 G5 - E5 . C5 . C5 D5 E5 - G5 A5 B4 - D5 . E5 - - .",
       Q, "A2 A2 E2 A2 G2 G2 D2 G2 F2 F2 C3 F2 E2 G2 B2 E2", {"A3 C4 E4", "G3 B3 D4", "F3 A3 C4", "E3 G#3 B3"}, true},
      {"mus_home", 104,
       "C5 - E5 G5 A5 - G5 - F5 - E5 D5 E5 - - . D5 - F5 A5 G5 - E5 - C5 - D5 E5 C5 - - .",
       T, "C3 G2 C3 G2 F2 C3 F2 C3 G2 D3 G2 D3 C3 G2 C3 .", {"C4 E4 G4", "F3 A3 C4", "G3 B3 D4", "C4 E4 G4"}, false},
      {"mus_world_map", 116,
       "G4 - C5 - D5 E5 - D5 C5 - A4 - G4 - - . A4 - C5 - F5 E5 - D5 C5 - D5 - E5 - - .",
       T, "C3 C3 G2 G2 A2 A2 F2 F2 F2 F2 C3 C3 G2 G2 C3 .", {"C4 E4 G4", "A3 C4 E4", "F3 A3 C4", "G3 B3 D4"}, true},
      {"mus_dungeon", 112,
       "A4 . C5 . E5 - D5 . C5 . B4 . A4 - - . F4 . A4 . C5 - B4 . A4 . G#4 . A4 - - .",
       S, "A2 . A2 . A2 . E2 . F2 . F2 . E2 . E2 .", {"A3 C4 E4", "A3 C4 E4", "F3 A3 C4", "E3 G#3 B3"}, true},
      {"mus_shop", 124,
       "E5 G5 E5 C5 D5 - G4 . E5 G5 E5 C5 D5 - - . F5 A5 F5 D5 E5 - C5 . D5 E5 D5 B4 C5 - - .",
       Q, "C3 G2 C3 G2 C3 G2 C3 G2 F2 C3 F2 C3 G2 D3 C3 .", {"C4 E4 G4", "C4 E4 G4", "F3 A3 C4", "G3 B3 D4"}, true},
      {"mus_fanfare", 132, "C5 C5 C5 - G4 - C5 - E5 - G5 - - - . . E5 - F5 - G5 - C6 - - - - - . . . .",
       Q, "C3 C3 G2 C3 C3 F2 G2 C3 F2 F2 C3 F2 C3 G2 C3 C3", {"C4 E4 G4", "C4 E4 G4", "F3 A3 C4", "C4 E4 G4"}, false},
      {"mus_shrine", 100,
       "D5 - - - F5 - E5 - D5 - - - A4 - - - Bb4 - - - C5 - D5 - A4 - - - - - - .",
       S, "D3 - A2 - Bb2 - F2 - G2 - D3 - A2 - A2 -", {"D4 F4 A4", "Bb3 D4 F4", "G3 Bb3 D4", "A3 C#4 E4"}, false},
  };
  std::vector<SoundRecipe> out;
  // Each pattern track becomes a looping recipe, whatever its name suggests. The two recipes that
  // follow are built by hand because they fit no bar pattern.
  for (const auto& tr : t) out.push_back(music(tr));
  // The battle's opening sting: three rising hits and a held chord.
  SoundRecipe sting{"mus_battle_intro", 1.6, false, {}};
  for (const char* n : {"A4", "C5", "E5"}) {
    // The count of notes so far serves as the index, so it must be read before the push. The hits
    // start at 0, 0.16 and 0.32, and the last ends at 0.46, ahead of the chord at 0.5.
    double i = static_cast<double>(sting.notes.size());
    sting.notes.push_back(tone(0.16 * i, 0.14, note_hz(n), note_hz(n), Q, 0.35, 0.08));
  }
  for (const char* n : {"A4", "E5", "A5"}) sting.notes.push_back(tone(0.5, 1.1, note_hz(n), note_hz(n), Q, 0.25, 0.6));
  sting.notes.push_back(tone(0.5, 0.3, 0, 0, Wave::Noise, 0.25, 0.1));
  out.push_back(sting);
  // The pillar scene's rumble: low noise and a wavering drone.
  SoundRecipe rumble{"mus_rumble", 3.0, true, {}};
  // Starts are 0.5 apart and each note lasts 0.9, so neighbours overlap by 0.4. The last pair ends
  // at 3.4 and wraps 0.4 s onto the start, giving the loop point the same overlap as every other
  // join.
  for (int i = 0; i < 6; ++i) {
    rumble.notes.push_back(tone(0.5 * i, 0.9, 0, 0, Wave::Noise, 0.2, 0.5));
    rumble.notes.push_back(tone(0.5 * i, 0.9, 55 + 5 * (i % 2), 50, Wave::Sine, 0.5, 0.6));
  }
  out.push_back(rumble);
  return out;
}

}  // namespace

std::vector<SoundRecipe> sound_specs() {
  auto all = effects();
  auto music_tracks = tracks();
  all.insert(all.end(), music_tracks.begin(), music_tracks.end());
  return all;
}

}  // namespace assetgen
