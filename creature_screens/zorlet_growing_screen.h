#pragma once
#include <array>
#include <string>

#include "frame/talk_box.h"
#include "platform/instance.h"

namespace creature_screens {

// The growth ceremony: over a dark backdrop with sparkles, runes spiral
// into a team member, it turns white, stretches and swells into a white
// flash and comes out of it grown, with two lines in a battle-style log and
// the fanfare. Everything runs on timers except the two taps on the log;
// at the end the opener is sent its answer and checks its team again.
class ZorletGrowingScreen : public plat::Instance, public frame::TalkListener {
 public:
  ZL_KIND(ZorletGrowingScreen)

  // Timers, in units of 1/60 s. The ceremony counts them itself and carries
  // the part of a frame that overshot a timer into the next one it arms, so
  // the long chain of rune waves keeps its length at any frame rate.
  enum Timer { kFigureTimer, kWaveTimer, kWhitenTimer, kStretchEndTimer, kSwellTimer, kSoundTimer, kGrowTimer,
               kFanfareTimer, kTapReadyTimer, kEndTimer, kTimerCount };
  static constexpr int kWaves = 105;

  plat::InstanceId myCTRL = plat::kNoone;
  int zorlet_id = -1;
  std::string value_to_menu = "mnCheckGrowReturn";

  // The track that played before the ceremony, played again at its end.
  int previous_track = -1;
  double centre_x = 0, centre_y = 0;
  plat::InstanceId backdrop = plat::kNoone, figure = plat::kNoone, log = plat::kNoone;
  int waves_left = kWaves;
  double rune_offset = 0;
  bool slow_stretch = false, fast_swell = false, flash_falling = false;
  double flash = 0;
  // The figure's size before the stretch, which both growths scale from.
  double natural_xscale = 1, natural_yscale = 1;
  int ok = 0, p_move = 0;
  // Units left on each timer; negative infinity when it is not armed.
  std::array<double, kTimerCount> due{};
  // Units a firing timer overshot, added to the timers it arms.
  double carry = 0;
  // The closing timer has fired: the ceremony answers and goes.
  bool ending = false;

  // Fills in the places and makes the backdrop, sparkles and log; the
  // opener sets the fields above first.
  void start();
  void on_create() override;
  void on_step() override;
  // Runs what a timer starts.
  void fire(Timer timer);
  // Custom event 8: the log's answers ("lgGrow", "lgEnd").
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;

 private:
  void arm(Timer timer, double units);
  void run_timers(double f);
  void make_figure();
  void rune_wave();
  void dust_toward_centre();
  void swell_step(double f);
  void grow();
  void flash_down_step(double f);
  void finish();
};

// Opens the ceremony for `zorlet` over `owner`, which is answered `answer`
// when it ends. A Zorlet that is not ready to grow gets no ceremony and the
// answer comes at once, so a caller that checks again cannot loop.
void growth_ceremony_open(plat::InstanceId owner, int zorlet, const std::string& answer = "mnCheckGrowReturn");

}  // namespace creature_screens
