/*
 * Switches tracks, runs the battle intro and plays effects through plat::audio() with no window,
 * and checks the voices that result. Each test calls bgm_play or sfx_play, steps frames, then
 * reads gains, positions and voice counts. The music code and the tests share state(): audio_line
 * is the voice of the current track, and audio_line_ext is the battle loop waiting behind its
 * intro.
 */
#include <gtest/gtest.h>

#include "frame/hooks.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/state.h"
#include "platform/audio.h"
#include "platform/room.h"
#include "platform/runtime.h"

namespace {

using frame::state;

// A room with the music and soft-alarm services, stepped headless: the
// audio runs on its silent clock, which follows the frame time.
class Music : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    frame::reset_state();
    // The audio object outlives the fixture, so it is restarted here; voices left by an earlier
    // test would upset the voice counts.
    plat::audio().shutdown();
    plat::audio().init(false);
    plat::RoomDef r;
    r.name = "rmMusicTest";
    plat::room_add(r);
    rt.start_room("rmMusicTest");
    rt.create<frame::objAlarm>(0, 0);
    rt.create<frame::CTRLBackgroundMusic>(0, 0);
    frame::hooks().battle_music_ready = [this] { ++battle_told; };
  }
  void TearDown() override {
    // The hook captures this, so it must be cleared before the fixture is destroyed.
    frame::hooks().battle_music_ready = nullptr;
    plat::audio().stop_all();
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // No Resizer runs in this room to set the frame factor, so it is set by hand: 1 at 60 fps, 3
      // at 20.
      state().sys_speed = 60.0 / GetParam();
      rt.frame(1.0 / GetParam());
    }
  }
  // Rounds to the nearest frame: 0.15 s is 9 frames at 60 fps and 3 at 20.
  int frames_for(double seconds) const { return static_cast<int>(seconds * GetParam() + 0.5); }
  std::string track(int n) const { return frame::audio_asset(n); }
  plat::Runtime rt;
  int battle_told = 0;
};

TEST_P(Music, SwitchingFadesTheOldTrackOutAndTheNewOneIn) {
  frame::bgm_play(frame::kTrackWorldMap);
  const int64_t map_voice = state().audio_line;
  ASSERT_GE(map_voice, 0);
  step(frames_for(0.5));
  EXPECT_DOUBLE_EQ(plat::audio().voice_gain(map_voice), 1);
  frame::bgm_play(frame::kTrackWorldMap);  // asking again changes nothing
  EXPECT_EQ(state().audio_line, map_voice);
  frame::bgm_play(frame::kTrackHome);
  const int64_t home_voice = state().audio_line;
  step(frames_for(0.15));
  EXPECT_NEAR(plat::audio().sound_gain(track(frame::kTrackWorldMap)), 0.5, 0.12);
  EXPECT_NEAR(plat::audio().voice_gain(home_voice), 0.5, 0.12);
  // Both gains were near one half after 0.15 s, so another 0.5 s is well past the end of the
  // cross-fade.
  step(frames_for(0.5));
  EXPECT_DOUBLE_EQ(plat::audio().voice_gain(home_voice), 1);
  EXPECT_FALSE(plat::audio().is_sound_playing(track(frame::kTrackWorldMap)));  // swept once silent
  EXPECT_TRUE(state().bgm_destroy_list.empty());
}

TEST_P(Music, TheFanfareStartsAtFullLevel) {
  frame::bgm_play(frame::kTrackFanfare);
  EXPECT_DOUBLE_EQ(plat::audio().voice_gain(state().audio_line), 1);
}

TEST_P(Music, AskingForAFadingTrackCutsAndRestartsIt) {
  frame::bgm_play(frame::kTrackHome);
  step(frames_for(1.0));
  frame::bgm_play(frame::kTrackShop);
  // Two frames leave the home track still fading, which is the case under test.
  step(2);
  frame::bgm_play(frame::kTrackHome);
  EXPECT_NEAR(plat::audio().position(state().audio_line), 0, 1e-9);
  EXPECT_EQ(plat::audio().voice_count(), 2);  // the old home voice was cut, not kept
}

TEST_P(Music, TheBattleIntroHandsOverToTheLoopJustBeforeItEnds) {
  frame::bgm_play(frame::kTrackBattle);
  EXPECT_EQ(state().bgm_index, frame::kTrackBattleIntro);
  const int64_t loop = state().audio_line_ext;
  ASSERT_GE(loop, 0);
  const double sting = plat::audio().sound_length(track(frame::kTrackBattleIntro));
  ASSERT_GT(sting, 0.2);
  int frames = 0;
  // The limit of ten seconds' worth of frames turns a hand-over that never comes into a failure
  // instead of an endless loop.
  while (battle_told == 0 && frames < 10 * GetParam()) {
    step();
    ++frames;
  }
  ASSERT_EQ(battle_told, 1);
  EXPECT_EQ(state().bgm_index, frame::kTrackBattle);
  EXPECT_EQ(state().audio_line, loop);
  EXPECT_DOUBLE_EQ(plat::audio().voice_gain(loop), 1);
  // Restarted at the hand-over; the frame boundary since then moved it one frame on.
  EXPECT_LE(plat::audio().position(loop), 1.0 / GetParam() + 1e-9);
  // Told within one frame after the sting passed 0.055 s before its end.
  const double told_at = frames / static_cast<double>(GetParam());
  EXPECT_GE(told_at, sting - frame::kIntroHandOverSeconds);
  EXPECT_LE(told_at, sting - frame::kIntroHandOverSeconds + 2.0 / GetParam());
}

TEST_P(Music, AnIntroThatCannotStartStillTellsTheBattle) {
  // Every voice taken by louder sounds: the sting gets none.
  for (int i = 0; i < 32; ++i) plat::audio().play(track(frame::kTrackHome), 100, true);
  frame::bgm_play(frame::kTrackBattle);
  // With no voice for the sting there is no position to wait on, so the hand-over must come within
  // these two frames, and only once.
  step(2);
  EXPECT_EQ(battle_told, 1);
  EXPECT_EQ(state().bgm_index, frame::kTrackBattle);
}

TEST_P(Music, SwitchesOffMeanSilence) {
  state().config_bgm_enabled = 0;
  frame::bgm_play(frame::kTrackHome);
  EXPECT_EQ(state().bgm_index, -1);
  state().config_sfx_enabled = 0;
  frame::sfx_play(5);
  EXPECT_EQ(plat::audio().voice_count(), 0);
}

TEST_P(Music, AnEffectNeverOverlapsItself) {
  frame::sfx_play(5);
  step();
  frame::sfx_play(5);
  EXPECT_EQ(plat::audio().voice_count(), 1);
  frame::sfx_play_text(0.8, 1.2);
  frame::sfx_play_text(0.8, 1.2);
  // One voice for effect 5 and one for the text sound, though each was asked for twice.
  EXPECT_EQ(plat::audio().voice_count(), 2);
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, Music, ::testing::Values(60, 20));

}  // namespace
