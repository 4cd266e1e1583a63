/*
 * Plays music and sound effects by number. bgm_play and bgm_stop record the wanted track in the
 * shared state, then run event 0 on the music controllers, which fades out current_audio and
 * starts the new track. Faded tracks wait in bgm_destroy_list until a repeating timer finds them
 * quiet and stops them. The battle track is led in by an intro sting, which on_step watches until
 * the loop can take over.
 */
#include "frame/music.h"

#include <algorithm>

#include "frame/asset_registry.h"
#include "frame/hooks.h"
#include "frame/obj_alarm.h"
#include "frame/state.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace frame {

namespace {

constexpr int kMusicPriority = 50;
constexpr int kEffectPriority = 10;
constexpr double kFadeMs = 300;
constexpr double kSweepUnits = 5;

plat::Audio& au() { return plat::audio(); }

bool music_on() { return state().config_bgm_enabled != 0; }
bool effects_on() { return state().config_sfx_enabled != 0; }

void run_switch_everywhere() {
  if (!plat::Runtime::has_current()) return;
  plat::rt().each<CTRLBackgroundMusic>([](CTRLBackgroundMusic& m) { m.on_user_event(0); });
}

}  // namespace

std::string audio_asset(int number) {
  const char* name = sound_name(number);
  return name ? name : "";
}

void CTRLBackgroundMusic::on_create() {
  // Adopts the track already asked for, so a new controller does not restart it and the next
  // switch knows what to fade out.
  current_audio = state().bgm_index;
  alarm[0] = 1;  // the first sweep one frame after creation
}

void CTRLBackgroundMusic::on_alarm(int timer) {
  if (timer != 0) return;
  sweep_fading();
  // The soft alarm is one-shot, so each sweep sets the next one; it comes back through this
  // handler as timer 0.
  set_alarm(id, 0, kSweepUnits, kAlarmEventFamily, 0, "");
}

void CTRLBackgroundMusic::sweep_fading() {
  auto& list = state().bgm_destroy_list;
  for (auto it = list.begin(); it != list.end();) {
    const std::string name = audio_asset(*it);
    const bool sounding = au().is_sound_playing(name);
    // A track started again while still listed is back at gain 1, so it is kept here until its
    // next fade-out.
    if (!sounding || au().sound_gain(name) < 0.05) {
      if (sounding) au().stop_sound(name);
      it = list.erase(it);
    } else {
      ++it;
    }
  }
}

void CTRLBackgroundMusic::on_user_event(int n) {
  if (n != 0) return;
  auto& st = state();
  // The fade-out comes before the start: in the other order, restarting the same track would fade
  // its own new voice.
  if (current_audio != -1) bgm_stop_normalized(current_audio);
  if (st.bgm_index == kTrackBattle) {
    start_battle_intro();
  } else if (st.bgm_index != -1) {
    current_audio = st.bgm_index;
    st.audio_line = bgm_play_normalized(st.bgm_index);
  }
  st.set_audio = 0;
}

void CTRLBackgroundMusic::start_battle_intro() {
  auto& st = state();
  current_audio = kTrackBattleIntro;
  st.bgm_index = kTrackBattleIntro;
  const std::string sting = audio_asset(kTrackBattleIntro);
  au().set_sound_gain(sting, 1, 0);
  st.audio_line = au().play(sting, kMusicPriority, false);
  const std::string loop = audio_asset(kTrackBattle);
  au().set_sound_gain(loop, 1, 0);
  // The loop starts together with the sting but muted; audio_line_ext keeps its voice until the
  // hand-over.
  st.audio_line_ext = au().play(loop, kMusicPriority, true);
  if (st.audio_line_ext >= 0) au().set_voice_gain(st.audio_line_ext, 0, 0);
}

void CTRLBackgroundMusic::on_step() {
  if (current_audio == kTrackBattleIntro) check_intro_hand_over();
}

void CTRLBackgroundMusic::check_intro_hand_over() {
  auto& st = state();
  const bool sting_sounds = st.audio_line >= 0 && au().is_playing(st.audio_line);
  const double pos = sting_sounds ? au().position(st.audio_line) : 0;
  // A sting that could not start (missing sound, no free voice) or has
  // already ended counts as ended, so the battle is still told and never
  // waits behind its cover.
  if (sting_sounds && st.set_audio == 0) {
    // Runs once, when the sting is first seen to move. Until set_audio is 1, a position of 0 means
    // "not started yet"; afterwards the test below reads it as "ended".
    if (pos > 0) {
      st.set_audio = 1;
      if (st.audio_line_ext >= 0) {
        au().set_position(st.audio_line_ext, 0);
        au().pause(st.audio_line_ext);
      }
    }
    return;
  }
  if (sting_sounds) {
    const double length = au().sound_length(audio_asset(kTrackBattleIntro));
    // A sting of 4 seconds hands over once its position passes 3.945.
    if (!(pos > length - kIntroHandOverSeconds || pos == 0)) return;
  }
  current_audio = kTrackBattle;
  st.bgm_index = kTrackBattle;
  bgm_stop_normalized(kTrackBattleIntro);
  st.audio_line = st.audio_line_ext;
  if (st.audio_line >= 0) {
    au().set_position(st.audio_line, 0);
    au().resume(st.audio_line);
    au().set_voice_gain(st.audio_line, 1, 0);
  }
  st.set_audio = 0;
  battle_music_ready();
}

void bgm_play(int track) {
  auto& st = state();
  if (!music_on() || track == st.bgm_index) return;
  st.bgm_index = track;
  run_switch_everywhere();
}

void bgm_stop() {
  auto& st = state();
  if (!music_on() || st.bgm_index == -1) return;
  if (!au().is_sound_playing(audio_asset(st.bgm_index))) return;
  st.bgm_index = -1;
  run_switch_everywhere();
}

int64_t bgm_play_normalized(int track) {
  const std::string name = audio_asset(track);
  au().stop_sound(name);
  // An earlier fade-out leaves the sound's gain at 0, which would mute the new voice too. The
  // fade-in then works on the voice's own gain.
  au().set_sound_gain(name, 1, 0);
  const int64_t voice = au().play(name, kMusicPriority, true);
  if (voice < 0) return voice;
  au().set_voice_gain(voice, 0, 0);
  au().set_voice_gain(voice, 1, track == kTrackFanfare ? 0 : kFadeMs);
  return voice;
}

void bgm_stop_normalized(int track) {
  au().set_sound_gain(audio_asset(track), 0, kFadeMs);
  state().bgm_destroy_list.push_back(track);
}

void sfx_play(int sound) {
  if (!effects_on()) return;
  const std::string name = audio_asset(sound);
  if (au().is_sound_playing(name)) au().stop_sound(name);
  au().play(name, kEffectPriority, false);
}

void sfx_play_text(double low, double high) {
  if (!effects_on()) return;
  const std::string blip = audio_asset(kSfxTalkBlip);
  au().stop_sound(blip);
  const double pitch = low + plat::looks_random().real(high - low);
  const int64_t voice = au().play(blip, kEffectPriority, false);
  if (voice >= 0) au().set_pitch(voice, pitch);
}

}  // namespace frame
