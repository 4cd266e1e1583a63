#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "platform/async.h"

struct Mix_Chunk;

namespace plat {

// Sound playback. Sounds are WAV assets by name ("assets/sounds/<name>.wav"
// in the game folder). The service keeps its own model of every voice
// (position, looping, end, gain fades, pause), advanced by each frame's
// duration, so every call answers the same with a sound device, with SDL's
// silent dummy driver or with no device at all; with a device, SDL_mixer
// plays what the model says. Voice ids are never reused; -1 means no voice.
// Call from the game thread only.
class Audio : public FrameService {
 public:
  // At most this many voices sound at once (one SDL_mixer channel each).
  static constexpr int kVoiceLimit = 32;

  Audio();
  ~Audio() override;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // With `want_device`, opens SDL audio (apart from video) and SDL_mixer,
  // falling back to SDL's dummy driver and then to the silent clock; without
  // it opens nothing. Returns true when SDL_mixer is playing.
  bool init(bool want_device);

  // Whether SDL_mixer is open (possibly on the silent dummy driver).
  bool has_device() const;

  // Stops everything, forgets loaded sounds and levels and closes the
  // device. Call before SDL_Quit.
  void shutdown();

  // Starts a sound; returns the new voice, or -1 when the asset is missing
  // or every voice is busy with one of the same or higher priority (else the
  // lowest-priority voice gives way).
  int64_t play(const std::string& name, int priority, bool loop);

  // Stops one voice, every voice of a sound, or every voice.
  void stop(int64_t voice);
  void stop_sound(const std::string& name);
  void stop_all();

  // A paused voice keeps its position and still counts as playing.
  void pause(int64_t voice);
  void resume(int64_t voice);
  void pause_all();
  void resume_all();

  // Whether the voice exists: started, not stopped and not run to its end.
  bool is_playing(int64_t voice) const;
  bool is_paused(int64_t voice) const;
  bool is_sound_playing(const std::string& name) const;

  // Moves the voice's own level to `gain` over `ms` milliseconds (at once
  // for 0); voice_gain() reads the current, possibly mid-fade, level.
  void set_voice_gain(int64_t voice, double gain, double ms);
  double voice_gain(int64_t voice) const;

  // The per-sound level, shared by all its voices, present and future.
  void set_sound_gain(const std::string& name, double gain, double ms);
  double sound_gain(const std::string& name) const;

  // What a voice is heard at: sound level x voice level x master level.
  double heard_gain(int64_t voice) const;

  // Playback speed (1 normal); the voice's position advances at this rate.
  // SDL_mixer plays at normal speed whatever is set.
  void set_pitch(int64_t voice, double pitch);
  double pitch(int64_t voice) const;

  // The playing position in seconds; 0 for a voice that does not exist.
  double position(int64_t voice) const;
  void set_position(int64_t voice, double seconds);

  // The sound's length in seconds, read from the WAV; 0 if it is missing.
  double sound_length(const std::string& name);

  // The level over every sound (start-up sets it from the settings).
  void set_master_gain(double gain);
  double master_gain() const;

  // How many voices exist now.
  int voice_count() const;

  // Advances every voice and fade by the frame's duration.
  void frame_boundary(double dt_seconds, bool deterministic) override;

 private:
  // A level moving in a straight line to its target over a time.
  class Fade {
   public:
    Fade() = default;
    explicit Fade(double value) : from_(value), to_(value) {}
    void set(double target, double seconds);
    void advance(double seconds) { elapsed_ += seconds; }
    double value() const;

   private:
    double from_ = 1.0;
    double to_ = 1.0;
    double duration_ = 0;
    double elapsed_ = 0;
  };

  // A WAV asset as loaded once: its length, and its samples for SDL_mixer.
  struct Sound {
    double length = 0;
    Mix_Chunk* chunk = nullptr;  // loaded only while a device is open
  };

  // One playing sound in one of the fixed slots (slot = mixer channel).
  struct Voice {
    int64_t id = -1;  // -1: the slot is free
    std::string name;
    int priority = 0;
    bool loop = false;
    bool paused = false;
    double position = 0;
    double length = 0;
    double pitch = 1;
    Fade gain;
    Mix_Chunk* chunk = nullptr;
    // After a seek the device plays the rest of the sound from a view into
    // it; a looping voice goes back to the whole sound at its next wrap.
    Mix_Chunk* tail = nullptr;
    bool loop_after_tail = false;
  };

  const Sound* find_sound(const std::string& name);
  Voice* find_voice(int64_t id);
  const Voice* find_voice(int64_t id) const;
  int free_or_weaker_slot(int priority) const;
  void end_voice(int slot);
  void advance_voice(int slot, double dt);
  bool open_device();
  void close_device();
  void device_start(int slot, double offset_seconds);
  void device_halt(int slot);
  void device_volume(int slot);

  std::array<Voice, kVoiceLimit> voices_;
  std::map<std::string, Sound> sounds_;       // by file path
  std::map<std::string, Fade> sound_gains_;   // by sound name
  std::set<std::string> reported_missing_;
  double master_gain_ = 1.0;
  int64_t last_voice_id_ = 0;
  bool device_ = false;
};

// The process-wide audio service, registered as a frame service on first use.
Audio& audio();

}  // namespace plat
