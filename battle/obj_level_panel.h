#pragma once
#include <array>
#include <string>

#include "platform/instance.h"

namespace battle {

// The gain of one stat at a level-up as shown: both values rounded up, the
// difference with "+" in front when it is above 0 ("+3", "0", "-1").
std::string level_gain_text(double before, double after);

// The panel that slides in after a team member's level-up in the
// experience feed: its new level and its six stats with their gains. It
// tells its controller "mnLevelReady" once it has been up long enough, and
// leaves when the controller starts its frame timer 2.
class objLevelPanel : public plat::Instance {
 public:
  ZL_KIND(objLevelPanel)

  static constexpr int kStatCount = 6;
  // The frame timer its controller starts to send it away.
  static constexpr int kLeaveTimer = 2;

  // --- Written by the creator ------------------------------------------------
  plat::InstanceId myCTRL = plat::kNoone;
  std::string zl_name;
  std::string zl_level;
  // New values and gains in the row order HP, AP, STR, PSY, DEF, AGI.
  std::array<std::string, kStatCount> str_current{};
  std::array<std::string, kStatCount> diff_str{};

  // --- Own state ----------------------------------------------------------------
  double gui_xb = 100;
  bool appearing = false;
  bool leaving = false;

  // Fills the rows from the six stats before and after the level-up.
  void set_stats(const std::array<double, kStatCount>& before, const std::array<double, kStatCount>& after);

  void on_create() override;
  void on_step() override;
  void on_alarm(int timer) override;
  void on_draw() override {}
  void on_draw_gui() override;
};

}  // namespace battle
