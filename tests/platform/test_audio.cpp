/*
 * Checks the audio model: voices with a position, pitch, gain and priority that move on when a
 * frame boundary passes. Small WAV files of known length are written into a fresh game folder, so
 * expected positions follow from frame counts alone. Most tests run without a device and advance
 * time by calling frame_boundary, so no real waiting is involved. One test repeats the main steps
 * with SDL's dummy driver to show that the numbers stay the same. Audio is shared by the whole
 * program, which is why the fixture restarts it around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/paths.h"
#include "tests/support/test_env.h"

namespace {

constexpr double kFrame60 = 1.0 / 60.0;

// Here frames are sample frames, one sample for each channel, so the length in seconds is frames /
// rate: 4000 / 8000 is 0.5 s.
struct WavFormat {
  int rate;
  int channels;
  int bits;
  int frames;
};

// Writes the lowest byte first, as WAV needs: 8000 (0x1f40) in four bytes becomes 40 1f 00 00.
// Bytes above the asked count are dropped.
void put_le(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A PCM RIFF WAV of a quiet sine, header written field by field.
std::string make_wav(const WavFormat& f) {
  // Bytes in one sample frame: 2 channels of 16 bits make 4, so the 11025 frames of "stereo" take
  // 44100 bytes.
  uint32_t block = static_cast<uint32_t>(f.channels * f.bits / 8);
  uint32_t data_bytes = block * static_cast<uint32_t>(f.frames);
  std::string out = "RIFF";
  // The RIFF size counts what follows it: 4 bytes of "WAVE", 8 + 16 of the format chunk and 8 of
  // the data chunk's header make 36, then the samples.
  put_le(out, 36 + data_bytes, 4);
  out += "WAVEfmt ";
  put_le(out, 16, 4);
  put_le(out, 1, 2);  // PCM
  put_le(out, static_cast<uint32_t>(f.channels), 2);
  put_le(out, static_cast<uint32_t>(f.rate), 4);
  put_le(out, static_cast<uint32_t>(f.rate) * block, 4);
  put_le(out, block, 2);
  put_le(out, static_cast<uint32_t>(f.bits), 2);
  out += "data";
  put_le(out, data_bytes, 4);
  for (int i = 0; i < f.frames; ++i) {
    double s = 0.2 * std::sin(2 * M_PI * 440.0 * i / f.rate);
    for (int c = 0; c < f.channels; ++c) {
      // WAV stores 8-bit samples unsigned around 128 but 16-bit samples signed around 0, so the
      // two need different scaling.
      if (f.bits == 8) {
        put_le(out, static_cast<uint32_t>(std::lround(128 + 127 * s)), 1);
      } else {
        // Going through int16_t keeps the two's complement pattern of negative samples; put_le
        // then writes its low two bytes.
        put_le(out, static_cast<uint32_t>(static_cast<int16_t>(std::lround(32767 * s))), 2);
      }
    }
  }
  return out;
}

void write_sound(const std::string& game_dir, const std::string& name, const WavFormat& f) {
  // The stream is a temporary, so the file is flushed and closed by the end of this statement,
  // before any test reads it. The folder must already exist.
  std::ofstream(game_dir + "assets/sounds/" + name + ".wav", std::ios::binary) << make_wav(f);
}

// Every test plays sounds from a game folder of its own, made here.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_game_dir_ = plat::game_dir();
    std::string dir = testenv::fresh_dir("audio_game");
    plat::make_dirs(dir + "assets/sounds");
    write_sound(dir, "half", {8000, 1, 16, 4000});        // 0.5 s
    write_sound(dir, "stereo", {22050, 2, 16, 11025});    // 0.5 s
    write_sound(dir, "byte", {11025, 1, 8, 11025});       // 1.0 s
    // The folder is switched before audio restarts, so that nothing is looked up in the previous
    // game folder.
    plat::set_game_dir(dir);
    audio().shutdown();
    audio().init(false);
  }
  void TearDown() override {
    audio().shutdown();
    plat::set_game_dir(saved_game_dir_);
  }

  static plat::Audio& audio() { return plat::audio(); }

  // Advances the model by count frames of dt seconds each without waiting: 15 frames at the
  // default are 0.25 s.
  static void frames(int count, double dt = kFrame60) {
    for (int i = 0; i < count; ++i) audio().frame_boundary(dt, true);
  }

 private:
  std::string saved_game_dir_;
};

TEST_F(AudioTest, LengthsComeFromTheWavHeader) {
  EXPECT_NEAR(audio().sound_length("half"), 0.5, 1e-9);
  EXPECT_NEAR(audio().sound_length("stereo"), 0.5, 1e-9);
  EXPECT_NEAR(audio().sound_length("byte"), 1.0, 1e-9);
  EXPECT_EQ(audio().sound_length("missing"), 0.0);
}

TEST_F(AudioTest, OneShotAdvancesAndEndsAfterItsLength) {
  int64_t v = audio().play("half", 10, false);
  ASSERT_GE(v, 0);
  EXPECT_TRUE(audio().is_playing(v));
  EXPECT_EQ(audio().position(v), 0.0);
  frames(15);
  EXPECT_NEAR(audio().position(v), 0.25, 1e-9);
  frames(14);
  EXPECT_TRUE(audio().is_playing(v));  // 29/60 s: not yet over
  EXPECT_TRUE(audio().is_sound_playing("half"));
  // The 30th frame completes 0.5 s. Summed frame times can land a hair under that, and the voice
  // must still end here, not one frame later.
  frames(1);
  EXPECT_FALSE(audio().is_playing(v));
  EXPECT_FALSE(audio().is_sound_playing("half"));
  // An ended voice answers like an unknown one: position 0 rather than its last place.
  EXPECT_EQ(audio().position(v), 0.0);
  EXPECT_EQ(audio().voice_count(), 0);
}

TEST_F(AudioTest, LoopWrapsAndKeepsPlaying) {
  int64_t v = audio().play("half", 50, true);
  frames(40);  // 0.6667 s into a 0.5 s loop
  EXPECT_TRUE(audio().is_playing(v));
  EXPECT_NEAR(audio().position(v), 40.0 / 60.0 - 0.5, 1e-9);
  // Ten more seconds are 20 whole loops. The range check allows 0 but not 0.5, since the end of
  // the sound is already the start of the next round.
  frames(60 * 10);
  EXPECT_TRUE(audio().is_playing(v));
  EXPECT_GE(audio().position(v), 0.0);
  EXPECT_LT(audio().position(v), 0.5);
}

TEST_F(AudioTest, PitchScalesHowFastThePositionMoves) {
  int64_t v = audio().play("half", 10, false);
  audio().set_pitch(v, 2.0);
  EXPECT_EQ(audio().pitch(v), 2.0);
  // Six frames at double speed move 6 / 60 * 2 = 0.2 s, and nine more reach the full 0.5 s.
  frames(6);
  EXPECT_NEAR(audio().position(v), 0.2, 1e-9);
  frames(9);  // 0.25 s at double speed
  EXPECT_FALSE(audio().is_playing(v));
}

TEST_F(AudioTest, FadesReachTheirTargetAfterTheirTime) {
  struct Case {
    int fps;
    double ms;
    int frames;  // frames that make up exactly `ms`
  };
  // At 60 frames per second 30 frame times add up to a hair under 0.5 s.
  for (const Case c : {Case{60, 300, 18}, Case{60, 500, 30}, Case{20, 300, 6}, Case{20, 500, 10}}) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps, " << c.ms << " ms");
    double dt = 1.0 / c.fps;
    int64_t v = audio().play("byte", 50, true);
    // A time of 0 sets the gain at once, which gives the fade below a known start.
    audio().set_voice_gain(v, 0.0, 0);
    EXPECT_EQ(audio().voice_gain(v), 0.0);
    audio().set_voice_gain(v, 1.0, c.ms);
    audio().set_sound_gain("byte", 0.5, c.ms);
    // Checks a third of the way in. For 18 frames that is 6, so the voice stands at 1/3 and the
    // sound, falling from 1 to 0.5, at about 0.833.
    int part = c.frames / 3;
    frames(part, dt);
    double done = part * dt / (c.ms / 1000.0);
    EXPECT_NEAR(audio().voice_gain(v), done, 1e-9);
    EXPECT_NEAR(audio().sound_gain("byte"), 1.0 - 0.5 * done, 1e-9);
    // Stops one frame short, where the fade must still be under way; the next frame has to land on
    // the target exactly, hence the EXPECT_EQ.
    frames(c.frames - part - 1, dt);
    EXPECT_LT(audio().voice_gain(v), 1.0);
    frames(1, dt);
    EXPECT_EQ(audio().voice_gain(v), 1.0);
    EXPECT_EQ(audio().sound_gain("byte"), 0.5);
    audio().stop(v);
    // The sound's gain belongs to the sound and outlives the stopped voice, so it is put back for
    // the next case, which expects to start from 1.
    audio().set_sound_gain("byte", 1.0, 0);
  }
}

TEST_F(AudioTest, HeardLevelIsSoundTimesVoiceTimesMaster) {
  int64_t a = audio().play("half", 10, true);
  int64_t b = audio().play("half", 10, true);
  audio().set_master_gain(0.9);
  audio().set_sound_gain("half", 0.5, 0);
  audio().set_voice_gain(a, 0.4, 0);
  // Voice a is heard at 0.9 * 0.5 * 0.4 = 0.18. Voice b has no gain of its own set, so it stays at
  // 0.45.
  EXPECT_NEAR(audio().heard_gain(a), 0.9 * 0.5 * 0.4, 1e-12);
  EXPECT_NEAR(audio().heard_gain(b), 0.9 * 0.5, 1e-12);
  EXPECT_EQ(audio().master_gain(), 0.9);
  // The sound's level applies to voices started later too.
  int64_t c = audio().play("half", 10, false);
  EXPECT_NEAR(audio().heard_gain(c), 0.9 * 0.5, 1e-12);
  EXPECT_EQ(audio().sound_gain("stereo"), 1.0);
}

TEST_F(AudioTest, FadeFromMidFadeStartsWhereItIs) {
  int64_t v = audio().play("byte", 50, true);
  audio().set_voice_gain(v, 0.0, 300);
  frames(9);  // halfway down
  // The new fade starts from the 0.5 reached so far and takes its full 300 ms, so 9 frames later
  // it is halfway from 0.5 to 1, at 0.75.
  audio().set_voice_gain(v, 1.0, 300);
  EXPECT_NEAR(audio().voice_gain(v), 0.5, 1e-9);
  frames(9);
  EXPECT_NEAR(audio().voice_gain(v), 0.75, 1e-9);
}

TEST_F(AudioTest, PauseHoldsThePosition) {
  int64_t a = audio().play("byte", 10, false);
  int64_t b = audio().play("half", 10, true);
  frames(12);
  audio().pause(a);
  frames(120);  // far past a's end if it were running
  // A paused voice still counts as playing, so callers need is_paused to tell the two apart.
  EXPECT_TRUE(audio().is_playing(a));
  EXPECT_TRUE(audio().is_paused(a));
  EXPECT_NEAR(audio().position(a), 0.2, 1e-9);
  audio().resume(a);
  frames(6);
  EXPECT_NEAR(audio().position(a), 0.3, 1e-9);

  // Voice a was resumed and b never paused, so both are running here and both must hold still.
  audio().pause_all();
  double held_b = audio().position(b);
  frames(30);
  EXPECT_NEAR(audio().position(a), 0.3, 1e-9);
  EXPECT_EQ(audio().position(b), held_b);
  audio().resume_all();
  frames(6);
  EXPECT_NEAR(audio().position(a), 0.4, 1e-9);
  EXPECT_FALSE(audio().is_paused(b));
}

TEST_F(AudioTest, SetPositionMovesWithinTheSound) {
  int64_t v = audio().play("half", 10, false);
  audio().set_position(v, 0.4);
  EXPECT_NEAR(audio().position(v), 0.4, 1e-12);
  // A negative position is raised to the start of the sound.
  audio().set_position(v, -3);
  EXPECT_EQ(audio().position(v), 0.0);
  // From 0.45 s two frames reach about 0.483, still inside the sound, and the third reaches 0.5
  // and ends it.
  audio().set_position(v, 0.45);
  frames(2);
  EXPECT_TRUE(audio().is_playing(v));
  frames(1);
  EXPECT_FALSE(audio().is_playing(v));
}

TEST_F(AudioTest, MissingSoundsAndUnknownVoicesAreHarmless) {
  EXPECT_EQ(audio().play("missing", 10, false), -1);
  EXPECT_EQ(audio().play("../half", 10, false), -1);
  EXPECT_FALSE(audio().is_sound_playing("missing"));
  // The id -1 is what a failed play returns, so callers can pass it on without checking; the other
  // id was never handed out.
  for (int64_t voice : {int64_t{-1}, int64_t{987654}}) {
    audio().stop(voice);
    audio().pause(voice);
    audio().resume(voice);
    audio().set_voice_gain(voice, 0.5, 100);
    audio().set_position(voice, 1);
    audio().set_pitch(voice, 2);
    EXPECT_FALSE(audio().is_playing(voice));
    EXPECT_EQ(audio().position(voice), 0.0);
    EXPECT_EQ(audio().voice_gain(voice), 0.0);
  }
  EXPECT_EQ(audio().voice_count(), 0);
}

TEST_F(AudioTest, StopBySoundStopsOnlyThatSound) {
  int64_t a1 = audio().play("half", 10, true);
  int64_t a2 = audio().play("half", 10, true);
  int64_t b = audio().play("byte", 10, true);
  audio().stop_sound("half");
  EXPECT_FALSE(audio().is_playing(a1));
  EXPECT_FALSE(audio().is_playing(a2));
  EXPECT_TRUE(audio().is_playing(b));
  audio().stop_all();
  EXPECT_FALSE(audio().is_playing(b));
}

TEST_F(AudioTest, FullVoicesGiveWayOnlyToHigherPriority) {
  std::vector<int64_t> effects;
  for (int i = 0; i < plat::Audio::kVoiceLimit; ++i) {
    // Fills every slot, with the two oldest voices at priority 10 and the rest at 20, so it is
    // known which ones must give way.
    effects.push_back(audio().play("half", i < 2 ? 10 : 20, true));
    ASSERT_GE(effects.back(), 0);
  }
  EXPECT_EQ(audio().play("half", 10, true), -1);  // equal priority: no slot
  EXPECT_EQ(audio().play("half", 5, true), -1);

  // The weakest voices give way, oldest first.
  int64_t music = audio().play("byte", 50, true);
  ASSERT_GE(music, 0);
  EXPECT_FALSE(audio().is_playing(effects[0]));
  EXPECT_TRUE(audio().is_playing(effects[1]));
  // Priority 15 beats the one voice left at 10 but not those at 20, so effects[1] goes. After that
  // the lowest priority is 15 and an equal newcomer is refused.
  int64_t second = audio().play("byte", 15, true);
  ASSERT_GE(second, 0);
  EXPECT_FALSE(audio().is_playing(effects[1]));
  EXPECT_EQ(audio().play("byte", 15, true), -1);  // every other voice is at 15 or more
  EXPECT_EQ(audio().voice_count(), plat::Audio::kVoiceLimit);
  EXPECT_TRUE(audio().is_playing(music));

  // A set drops duplicates, so its size shows that voices taking over a slot got new ids.
  std::set<int64_t> ids(effects.begin(), effects.end());
  ids.insert(music);
  ids.insert(second);
  EXPECT_EQ(ids.size(), effects.size() + 2);  // never reused
}

TEST_F(AudioTest, VoiceIdsAreNotReusedAfterShutdown) {
  int64_t before = audio().play("half", 10, false);
  audio().shutdown();
  audio().init(false);
  int64_t after = audio().play("half", 10, false);
  // Ids keep rising across a restart, so an id kept from before the shutdown cannot name a new
  // voice by accident.
  EXPECT_GT(after, before);
  EXPECT_FALSE(audio().is_playing(before));
}

// Sets SDL's audio driver for one test and puts the old value back.
class DummyDriver {
 public:
  DummyDriver() {
    // The value is copied because setenv may invalidate the pointer from getenv. An empty optional
    // means the variable was not set, so the destructor removes it again.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  ~DummyDriver() {
    if (old_) {
      ::setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    } else {
      ::unsetenv("SDL_AUDIODRIVER");
    }
  }

 private:
  std::optional<std::string> old_;
};

TEST_F(AudioTest, DeviceModeKeepsTheSameModel) {
  DummyDriver driver;
  // The fixture started audio without a device, so it is restarted here, after the driver variable
  // has been set.
  audio().shutdown();
  ASSERT_TRUE(audio().init(true));
  EXPECT_TRUE(audio().has_device());

  int64_t loop = audio().play("stereo", 50, true);
  int64_t shot = audio().play("byte", 10, false);
  ASSERT_GE(loop, 0);
  ASSERT_GE(shot, 0);
  audio().set_voice_gain(loop, 0.0, 300);
  audio().set_position(loop, 0.25);  // plays the rest, then loops whole
  audio().pause(shot);
  // In 18 frames the 300 ms fade ends and the loop moves 0.3 s from 0.25, wrapping at 0.5 to 0.05,
  // while the paused shot stays at 0.
  frames(18);
  EXPECT_EQ(audio().voice_gain(loop), 0.0);
  EXPECT_NEAR(audio().position(loop), 0.25 + 0.3 - 0.5, 1e-9);
  EXPECT_NEAR(audio().position(shot), 0.0, 1e-12);
  audio().resume(shot);
  // Sixty frames are 1.0 s, the full length of "byte", so the shot ends by the model's own clock
  // while the loop carries on.
  frames(60);
  EXPECT_FALSE(audio().is_playing(shot));
  EXPECT_TRUE(audio().is_playing(loop));
  audio().stop_all();
  EXPECT_EQ(audio().voice_count(), 0);
  audio().shutdown();
  EXPECT_FALSE(audio().has_device());
}

TEST_F(AudioTest, HeadlessInitOpensNoDevice) {
  // The result tells whether a device was opened, so false is the expected answer here and the
  // model works without one.
  EXPECT_FALSE(audio().init(false));
  EXPECT_FALSE(audio().has_device());
}

}  // namespace
