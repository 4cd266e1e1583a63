#pragma once
#include <string>
#include <vector>

#include "creature_screens/hex_bar.h"
#include "platform/instance.h"
#include "platform/sprite.h"

namespace creature_screens {

class ZorletView;

// The equip limit of a Zorlet: two slots before growing, three after; a
// damaged save's stage counts as the nearest stage there is.
int skill_slot_limit(int stage);

// What the skills window shows of the selected skill.
struct SkillDetails {
  std::string name, desc = "s_skill_select_desc";
  std::string power = "-", hit = "-", ap = "-", attack = "-", element = "-";
  int icon = -1;                              // skill icon frame, -1 none
  const plat::Sprite* attack_icon = nullptr;  // physical or mental
  int element_icon = -1;                      // element frame, -1 none
  bool desc_is_key = true;                    // the prompt before a choice
};

// The skills window of the detail view: the Zorlet's equipped slots at the
// top, a scrolling bar of its learned skills that are not equipped at the
// bottom, and the details of the selected skill between them, with Equip
// (dimmed while every slot is in use) or Remove. Its buttons belong to the
// view, whose command handler passes the window's commands on.
class SkillsWindow {
 public:
  explicit SkillsWindow(ZorletView& view);

  // One learned skill in the bar: its id, its place in the learned list,
  // its icon frame and AP cost.
  struct BarSkill {
    int skill, position, icon, ap;
  };
  // One equipped slot: its skill (-1 free), icon frame, AP cost, button.
  struct Slot {
    int skill = -1, icon = -1, ap = 0;
    plat::InstanceId button = plat::kNoone;
  };

  // Runs one of the window's commands; false when it is none of them.
  bool command(const std::string& command);
  // The window's steps while the view lives: fades, bar glide and drag.
  void on_alarm(int timer);
  void step(double f);
  void on_press(double gui_x, double gui_y);
  void on_release();
  void draw() const;

  // Whether a press now drags the bar (so no swipe starts).
  bool bar_armed() const { return bar_armed_; }

  // --- What is shown ---------------------------------------------------------
  std::vector<BarSkill> bar_skills;
  std::vector<Slot> slots;
  int slot_limit = 0, slots_used = 0;
  int selected_cell = 0, selected_slot = 0;
  int remembered_cell = -1;
  SkillDetails details;
  HexBar bar;  // target and drawn offset: the shared learned-skill bar offsets
  plat::InstanceId bt_close = plat::kNoone, bt_equip = plat::kNoone, bt_remove = plat::kNoone;
  double alpha = 0, offset = -100, bottom_offset = 50;
  bool arrows_shown = false;

 private:
  void open();
  void panel_ready();
  void close();
  void rebuild();
  void build_slots();
  void select_cell(int cell);
  void select_slot(int slot);
  void show_details(int skill);
  // Shows one of Equip and Remove (`shown`) in place of the other.
  void offer_button(plat::InstanceId& shown, plat::InstanceId& other, const char* key, const char* command,
                    double alpha_factor);
  void offer_equip();
  void offer_remove();
  void equip();
  void remove();
  void highlight(plat::InstanceId button);
  frame::BotonHex* make_cell(int cell, double gui_x, double delay);
  void fade_in(double f);
  void fade_out(double f);

  ZorletView& view_;
  bool bar_armed_ = false, bar_dragging_ = false;
  double bar_x_ = 0;
};

}  // namespace creature_screens
