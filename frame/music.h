#pragma once
#include <cstdint>

#include "platform/instance.h"

namespace frame {

// Music tracks by number.
constexpr int kTrackBattle = 0;
constexpr int kTrackBattleIntro = 1;
constexpr int kTrackHome = 2;
constexpr int kTrackWorldMap = 11;
constexpr int kTrackDungeon = 12;
constexpr int kTrackShop = 21;
constexpr int kTrackFanfare = 22;
constexpr int kTrackShrine = 35;
constexpr int kTrackRumble = 36;

// The talk box's blip, played at a pitch of the speaker's voice.
constexpr int kSfxTalkBlip = 41;

// How long before the intro sting ends the battle loop takes over.
constexpr double kIntroHandOverSeconds = 0.055;

// The music service of a room: switches tracks with fades, sweeps tracks
// that have faded out and hands the battle intro over to the battle loop.
// One per room (not in the start room), made by the Resizer.
class CTRLBackgroundMusic : public plat::Instance {
 public:
  ZL_KIND(CTRLBackgroundMusic)

  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;
  // Custom event 0: switch from current_audio to bgm_index.
  void on_user_event(int n) override;

  int current_audio = -1;

 private:
  void sweep_fading();
  void start_battle_intro();
  void check_intro_hand_over();
};

// Asks for a track; nothing happens for the track already asked for.
void bgm_play(int track);
// Asks for silence.
void bgm_stop();
// Starts a track looping with a fade-in (track 22 at full level at once);
// returns its voice.
int64_t bgm_play_normalized(int track);
// Fades a track out and lists it for stopping.
void bgm_stop_normalized(int track);
// Plays a sound effect once, cutting any instance of it still sounding.
void sfx_play(int sound);
// Plays the talk blip once at a random pitch in [low, high).
void sfx_play_text(double low, double high);

// The sound asset name of a track or effect number ("" when unknown).
std::string audio_asset(int number);

}  // namespace frame
