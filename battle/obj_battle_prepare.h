#pragma once

#include "platform/instance.h"

namespace battle {

// The white transition into the battle room, made by whoever filled the
// Battle hand-over. It starts the battle music, zooms the view on the
// status bar's camera centre, fades a white cover over the GUI from 15
// units on, and one unit after the cover is opaque saves the main set,
// records the room it ran in as the battle's way back and enters the
// battle room. Nothing answers its creator. The two kinds below differ in
// their first zoom step, the toasts and the floor store.
class BattleTransition : public plat::Instance {
 public:
  // Soft alarms: the cover starts rising; the cover has been opaque for a
  // unit. Frame timer: the toasts move in front of the cover.
  static constexpr int kCoverAlarm = 1;
  static constexpr int kEnterAlarm = 2;
  static constexpr int kToastTimer = 0;

  // Opacity of the white cover, 0 to 1.
  double white_alpha = 0;
  // What the view height grows by this frame (per unit).
  double zoom_step = 0;
  // Set by the cover alarm: the cover rises.
  bool covering = false;
  // The cover is opaque and the room change is under way.
  bool entering = false;
  // The main set could not be written: the notice is shown over the
  // cover before the battle starts.
  bool showing_save_failure = false;

  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;

 protected:
  // Whether the battle starts on a generated dungeon floor.
  virtual bool from_floor() const = 0;

 private:
  void zoom_view();
  void raise_cover();
  void save_and_enter();
  void enter_battle_room();
};

// The transition from a generated dungeon floor: the view widens for four
// frames before it closes in, the toasts on screen stay above the cover,
// and the floor is stored before the save.
class objBattlePrepare : public BattleTransition {
 public:
  ZL_KIND(objBattlePrepare)

 protected:
  bool from_floor() const override { return true; }
};

// The transition from any other room: the view only closes in.
class objBattlePrepareMap : public BattleTransition {
 public:
  ZL_KIND(objBattlePrepareMap)

 protected:
  bool from_floor() const override { return false; }
};

// The depth of the white cover: over every screen, toast and talk box;
// toasts moved 1000 depth steps to the front are drawn over it.
inline constexpr double kBattleCoverDepth = -8900;

}  // namespace battle
