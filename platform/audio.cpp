/*
 * Plays named WAV sounds in a fixed number of voice slots and keeps their time itself instead of
 * asking the mixer. Each frame boundary advances fades and positions and ends or wraps voices, so
 * sounds run their course even without a device. With a device open, a slot's index is also its
 * mixer channel, and the device methods make the channel follow the voice. The sound table owns
 * the samples and voices borrow them, so voices have to end before the samples are freed.
 */
#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/paths.h"

namespace plat {

namespace {

// Sums of many frame times land a hair short of a whole duration.
constexpr double kTimeSlack = 1e-9;

// A gain that is not finite becomes silence. Values above 1 are kept, since device_volume limits
// the final product.
double clamp_gain(double gain) { return std::isfinite(gain) ? std::max(0.0, gain) : 0.0; }

// Returns -1 for a file that cannot be read and 0 for an unusable format; find_sound takes just
// the former as missing. For 16-bit stereo at 44100 Hz, 176400 bytes / 4 / 44100 = 1 second.
double wav_length_seconds(const std::string& path) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes) == nullptr) return -1;
  SDL_FreeWAV(buffer);
  double frame_bytes = (SDL_AUDIO_BITSIZE(spec.format) / 8.0) * spec.channels;
  if (frame_bytes <= 0 || spec.freq <= 0) return 0;
  return bytes / frame_bytes / spec.freq;
}

bool mixer_open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
  Mix_CloseAudio();
  // Undoes the initialisation above, so that open_device's second attempt starts audio afresh with
  // the dummy driver.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

void Audio::Fade::set(double target, double seconds) {
  // Read before the other fields change, so a new fade goes on from the level now heard. A fade
  // from 1 to 0 over 2 s that is redirected after 0.5 s starts from 0.75.
  from_ = value();
  to_ = target;
  duration_ = std::max(0.0, seconds);
  elapsed_ = 0;
}

double Audio::Fade::value() const {
  // Also catches a duration of 0, which reaches the target at once and would otherwise be a
  // division by zero.
  if (elapsed_ + kTimeSlack >= duration_) return to_;
  return from_ + (to_ - from_) * (elapsed_ / duration_);
}

Audio::Audio() { register_frame_service(this); }

Audio::~Audio() {
  unregister_frame_service(this);
  shutdown();
}

bool Audio::init(bool want_device) {
  if (!want_device || device_) return device_;
  device_ = open_device();
  if (!device_) {
    log_line("audio: no device, playing on the silent clock");
    return false;
  }
  log_line(std::string("audio: device open on ") + SDL_GetCurrentAudioDriver());
  Mix_AllocateChannels(kVoiceLimit);
  // Voices that began on the silent clock join the device at the position they have reached.
  for (int slot = 0; slot < kVoiceLimit; ++slot) {
    Voice& v = voices_[slot];
    if (v.id < 0) continue;
    const Sound* sound = find_sound(v.name);
    v.chunk = sound != nullptr ? sound->chunk : nullptr;
    device_start(slot, v.position);
  }
  return true;
}

bool Audio::open_device() {
  if (mixer_open()) return true;
  log_line(std::string("audio: ") + SDL_GetError() + "; trying the dummy driver");
  // The environment beats a plain hint, so the fallback overrides it.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  return mixer_open();
}

void Audio::close_device() {
  // Voices hold copies of these chunk pointers, which is why shutdown calls stop_all first.
  for (auto& [path, sound] : sounds_) {
    if (sound.chunk != nullptr) Mix_FreeChunk(sound.chunk);
    sound.chunk = nullptr;
  }
  if (!device_) return;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = false;
}

bool Audio::has_device() const { return device_; }

void Audio::shutdown() {
  stop_all();
  close_device();
  sounds_.clear();
  sound_gains_.clear();
  reported_missing_.clear();
  master_gain_ = 1.0;
}

// Caches the length of a sound by its path and loads its samples only when a device is open, so a
// sound first met without one gets them on a later call. A missing file is not cached: it is
// looked for again on each call but logged once.
const Audio::Sound* Audio::find_sound(const std::string& name) {
  std::string path = game_path("assets/sounds/" + name + ".wav");
  auto known = sounds_.find(path);
  if (known == sounds_.end()) {
    double length = path.empty() ? -1 : wav_length_seconds(path);
    if (length < 0) {
      if (reported_missing_.insert(name).second) log_line("audio: missing sound " + name);
      return nullptr;
    }
    known = sounds_.emplace(path, Sound{length, nullptr}).first;
  }
  Sound& sound = known->second;
  if (device_ && sound.chunk == nullptr) {
    sound.chunk = Mix_LoadWAV(path.c_str());
    if (sound.chunk == nullptr) log_line("audio: cannot load " + name + ": " + Mix_GetError());
  }
  return &sound;
}

Audio::Voice* Audio::find_voice(int64_t id) {
  // Free slots carry a negative id, so without this test an id of -1 would match one of them.
  if (id < 0) return nullptr;
  for (Voice& v : voices_) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

const Audio::Voice* Audio::find_voice(int64_t id) const { return const_cast<Audio*>(this)->find_voice(id); }

// Takes the first free slot, or else the voice of lowest priority, the older one on a tie. That
// voice gives way only to a strictly higher priority: with priorities 5, 3 and 3, a new sound of
// priority 3 gets -1 and one of priority 4 replaces the older 3.
int Audio::free_or_weaker_slot(int priority) const {
  int weakest = -1;
  for (int slot = 0; slot < kVoiceLimit; ++slot) {
    const Voice& v = voices_[slot];
    if (v.id < 0) return slot;
    bool weaker = weakest < 0 || v.priority < voices_[weakest].priority ||
                  (v.priority == voices_[weakest].priority && v.id < voices_[weakest].id);
    if (weaker) weakest = slot;
  }
  return voices_[weakest].priority < priority ? weakest : -1;
}

int64_t Audio::play(const std::string& name, int priority, bool loop) {
  const Sound* sound = find_sound(name);
  if (sound == nullptr) return -1;
  int slot = free_or_weaker_slot(priority);
  if (slot < 0) {
    log_line("audio: no free voice for " + name);
    return -1;
  }
  // Ending the old voice frees its tail chunk, whose pointer the reset below would lose.
  if (voices_[slot].id >= 0) end_voice(slot);
  Voice& v = voices_[slot];
  v = Voice{};
  // Ids only rise, which is how free_or_weaker_slot tells the older voice.
  v.id = ++last_voice_id_;
  v.name = name;
  v.priority = priority;
  v.loop = loop;
  v.length = sound->length;
  v.chunk = sound->chunk;
  if (device_) device_start(slot, 0);
  return v.id;
}

void Audio::end_voice(int slot) {
  if (device_) device_halt(slot);
  voices_[slot] = Voice{};
}

void Audio::stop(int64_t voice) {
  for (int slot = 0; slot < kVoiceLimit; ++slot) {
    if (voice >= 0 && voices_[slot].id == voice) end_voice(slot);
  }
}

void Audio::stop_sound(const std::string& name) {
  for (int slot = 0; slot < kVoiceLimit; ++slot) {
    if (voices_[slot].id >= 0 && voices_[slot].name == name) end_voice(slot);
  }
}

void Audio::stop_all() {
  for (int slot = 0; slot < kVoiceLimit; ++slot) {
    if (voices_[slot].id >= 0) end_voice(slot);
  }
}

void Audio::pause(int64_t voice) {
  Voice* v = find_voice(voice);
  if (v == nullptr) return;
  v->paused = true;
  if (device_) Mix_Pause(static_cast<int>(v - voices_.data()));
}

void Audio::resume(int64_t voice) {
  Voice* v = find_voice(voice);
  if (v == nullptr) return;
  v->paused = false;
  if (device_) Mix_Resume(static_cast<int>(v - voices_.data()));
}

void Audio::pause_all() {
  // Free slots pass their negative id, which pause ignores.
  for (const Voice& v : voices_) pause(v.id);
}

void Audio::resume_all() {
  for (const Voice& v : voices_) resume(v.id);
}

bool Audio::is_playing(int64_t voice) const { return find_voice(voice) != nullptr; }

bool Audio::is_paused(int64_t voice) const {
  const Voice* v = find_voice(voice);
  return v != nullptr && v->paused;
}

bool Audio::is_sound_playing(const std::string& name) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id >= 0 && v.name == name; });
}

void Audio::set_voice_gain(int64_t voice, double gain, double ms) {
  Voice* v = find_voice(voice);
  if (v == nullptr) return;
  v->gain.set(clamp_gain(gain), ms / 1000.0);
  if (device_) device_volume(static_cast<int>(v - voices_.data()));
}

double Audio::voice_gain(int64_t voice) const {
  const Voice* v = find_voice(voice);
  return v != nullptr ? v->gain.value() : 0.0;
}

void Audio::set_sound_gain(const std::string& name, double gain, double ms) {
  // A sound without an entry starts from 1.0, the same level sound_gain reports for it. Playing
  // voices take up the change at the next frame boundary.
  sound_gains_.try_emplace(name, 1.0).first->second.set(clamp_gain(gain), ms / 1000.0);
}

double Audio::sound_gain(const std::string& name) const {
  auto it = sound_gains_.find(name);
  return it != sound_gains_.end() ? it->second.value() : 1.0;
}

double Audio::heard_gain(int64_t voice) const {
  const Voice* v = find_voice(voice);
  if (v == nullptr) return 0.0;
  return sound_gain(v->name) * v->gain.value() * master_gain_;
}

void Audio::set_pitch(int64_t voice, double pitch) {
  Voice* v = find_voice(voice);
  if (v != nullptr && std::isfinite(pitch)) v->pitch = std::clamp(pitch, 0.01, 100.0);
}

double Audio::pitch(int64_t voice) const {
  const Voice* v = find_voice(voice);
  return v != nullptr ? v->pitch : 1.0;
}

double Audio::position(int64_t voice) const {
  const Voice* v = find_voice(voice);
  return v != nullptr ? v->position : 0.0;
}

void Audio::set_position(int64_t voice, double seconds) {
  Voice* v = find_voice(voice);
  if (v == nullptr || !std::isfinite(seconds)) return;
  // Seeking to the very end is allowed: a voice that is neither paused nor looping then ends at
  // the next frame boundary.
  v->position = std::clamp(seconds, 0.0, v->length);
  if (device_) device_start(static_cast<int>(v - voices_.data()), v->position);
}

double Audio::sound_length(const std::string& name) {
  const Sound* sound = find_sound(name);
  return sound != nullptr ? sound->length : 0.0;
}

void Audio::set_master_gain(double gain) { master_gain_ = clamp_gain(gain); }

double Audio::master_gain() const { return master_gain_; }

int Audio::voice_count() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id >= 0; }));
}

void Audio::frame_boundary(double dt_seconds, bool) {
  double dt = std::isfinite(dt_seconds) ? std::max(0.0, dt_seconds) : 0.0;
  // Sound fades advance before the voices, so the volumes set below already use this frame's
  // levels.
  for (auto& [name, fade] : sound_gains_) fade.advance(dt);
  for (int slot = 0; slot < kVoiceLimit; ++slot) {
    if (voices_[slot].id >= 0) advance_voice(slot, dt);
  }
}

void Audio::advance_voice(int slot, double dt) {
  Voice& v = voices_[slot];
  v.gain.advance(dt);
  // A paused voice keeps its position, but its gain fade above runs on.
  if (!v.paused) v.position += dt * v.pitch;
  if (!v.paused && v.position + kTimeSlack >= v.length) {
    if (!v.loop) {
      end_voice(slot);
      return;
    }
    // Keeps the overshoot: a 2 s loop that reaches 2.2 goes on at 0.2. A sound of length 0 stays
    // at 0.
    v.position = v.length > 0 ? std::fmod(v.position, v.length) : 0.0;
    // The remainder can itself land a hair short of the length, which would count as another wrap
    // on the next frame.
    if (v.position + kTimeSlack >= v.length) v.position = 0;
    // The channel was playing a tail, which does not loop, so the whole sound is started now. A
    // loop begun from the start is repeated by the mixer and needs nothing here.
    if (device_ && v.loop_after_tail) device_start(slot, 0);
  }
  if (device_) device_volume(slot);
}

void Audio::device_start(int slot, double offset_seconds) {
  // Stops the channel and frees an earlier tail before a new one is made.
  device_halt(slot);
  Voice& v = voices_[slot];
  if (v.chunk == nullptr) return;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  Uint32 frame_bytes = SDL_AUDIO_BITSIZE(format) / 8 * static_cast<Uint32>(channels);
  // Rounds down to a whole frame before multiplying, so the cut never falls inside a sample. At
  // 44100 Hz in 16-bit stereo, 0.5 s is 22050 frames of 4 bytes, or byte 88200.
  Uint32 offset = static_cast<Uint32>(offset_seconds * freq) * frame_bytes;
  if (offset >= v.chunk->alen) return;  // at the very end: nothing is left to hear
  if (offset > 0) {
    v.tail = Mix_QuickLoad_RAW(v.chunk->abuf + offset, v.chunk->alen - offset);
    v.loop_after_tail = v.loop;
  }
  Mix_Chunk* sound = v.tail != nullptr ? v.tail : v.chunk;
  device_volume(slot);
  // A count of -1 repeats without end. A tail plays once, since repeating it would loop from the
  // seek point instead of the start.
  Mix_PlayChannel(slot, sound, v.loop && v.tail == nullptr ? -1 : 0);
  // Playing a channel starts it unpaused, so a paused voice that was moved has to be paused again.
  if (v.paused) Mix_Pause(slot);
}

void Audio::device_halt(int slot) {
  Voice& v = voices_[slot];
  // The channel has to stop before the tail it may be playing is freed.
  Mix_HaltChannel(slot);
  if (v.tail != nullptr) Mix_FreeChunk(v.tail);  // a view: frees the record, not the samples
  v.tail = nullptr;
  v.loop_after_tail = false;
}

void Audio::device_volume(int slot) {
  // The product of sound, voice and master gain may exceed 1, but the mixer's scale ends at
  // MIX_MAX_VOLUME, which is 128: 0.5 gives 64, and 1.5 gives 128.
  double heard = std::clamp(heard_gain(voices_[slot].id), 0.0, 1.0);
  Mix_Volume(slot, static_cast<int>(std::lround(heard * MIX_MAX_VOLUME)));
}

Audio& audio() {
  static Audio service;
  return service;
}

}  // namespace plat
