#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/pressable_panel.h"

namespace creature_screens {

// The small panel beside a Zorlet figure: element icon, name, the level or
// its statuses in turn, and its HP and AP bars, or for an egg the player's
// magma gems against the hatch cost. Drawn on the GUI layer, touched through
// its room-space twin; a tap acts as a tap on its figure.
class ZorletStatus : public frame::PressablePanel {
 public:
  ZL_KIND(ZorletStatus)

  // Bar widths in the bar images' own pixels when full.
  static constexpr double kHpFull = 267, kApFull = 66, kEggFull = 348;
  static constexpr int kStatusCount = 7;

  // --- What the figure fills -------------------------------------------------
  double zl_id = -1;
  int true_zorlet = 1;
  std::string zl_name;
  double HP = 0, maxHP = 0, AP = 0, maxAP = 0;
  std::string str_lv;
  int typeZL = 13;
  int bar_kind = 0;
  double magmagems = 1;
  std::array<int, kStatusCount> status_enabled{};

  // --- What the panel works out once -------------------------------------------
  std::vector<int> status_list;  // enabled indices, ascending
  int status_index = 0;          // the one shown
  bool show_status = false;
  double hp_w = 0, ap_w = 0, egg_w = 0;
  std::string cost_text;
  uint32_t cost_color = 0xFFFFFF;
  double gui_x = 0, gui_y = 0;

  // The short text shown at the level's place: the status in turn, else the level.
  std::string level_place_text() const;
  bool closing() const { return closing_; }

  void on_create() override;
  void on_step() override;
  void on_alarm(int timer) override;
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;
  void camera_twin_update(const frame::CameraFrame& cam) override;

 private:
  void read_statuses();
  void rebuild_status_list();
  void compute_bars();
  void draw_level_place(double a) const;
  void draw_bars(double a) const;

  bool closing_ = false;
};

// A bar's width: 0 when empty, `full` when full, else 4 plus the share of
// `span` (tested before dividing, so a maximum of 0 or less never divides).
double status_bar_width(double value, double max, double span, double full);

}  // namespace creature_screens
