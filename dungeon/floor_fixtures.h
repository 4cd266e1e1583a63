#pragma once
#include <array>
#include <string>

#include "dungeon/floor_pickups.h"

namespace dungeon {

// The custom event through which the walker's arrival runs an action cell.
inline constexpr int kArrivalEvent = 10;

// The stairs to the next floor (an action cell of its own): arriving on
// it shows the go-up prompt unless a prompt is already up.
class DO_Stairs : public DO_SeenElement {
 public:
  ZL_KIND(DO_Stairs)
  void on_create() override;
  void on_user_event(int n) override;

 protected:
  void note_seen() override;
  bool counted_here() const override;
};

// An invisible cell offering an action: when the walker arrives on it, it
// hands its command to the floor controller, which shows the prompt.
class DO_ActionAsk : public DO_DungeonElement {
 public:
  ZL_KIND(DO_ActionAsk)
  // The frame timer that clears a cell lying under the stairs.
  static constexpr int kStairsCheckTimer = 0;

  std::string myValueReturn;           // the command it sends
  plat::InstanceId who_npc = plat::kNoone;  // the fixture it belongs to

  void on_create() override;
  void on_alarm(int timer) override;
  void on_user_event(int n) override;
  void on_draw() override {}
  void set_field(const std::string& name, const plat::Value& value) override;
};

// The four action cells of a fixture: right, left, below, above.
using ActionCells = std::array<plat::InstanceId, 4>;
// Puts one action cell sending `command` on each neighbour cell of a
// fixture, which becomes their owner.
ActionCells put_action_cells(const plat::Instance& owner, const std::string& command);
// Removes the action cells put earlier (those already gone are skipped).
void remove_action_cells(ActionCells& cells);
// Runs the arrival of the action cell (or the stairs) at a room point;
// false when none lies there.
bool arrive_at_action_cell(double x, double y);

// The special rock of a floor event: it blocks its cell and, until it is
// activated, keeps the event chest locked.
class DO_SpecialRock : public DO_DungeonElement {
 public:
  ZL_KIND(DO_SpecialRock)
  // The frame timer that puts its cells, and the spent event.
  static constexpr int kCellsTimer = 0;
  static constexpr int kSpentEvent = 15;

  int enabled = 1;  // 1 until activated
  ActionCells act_b_{plat::kNoone, plat::kNoone, plat::kNoone, plat::kNoone};

  void on_create() override;
  void on_alarm(int timer) override;
  void on_user_event(int n) override;
  // Image 0 while enabled, 1 once spent.
  void on_draw() override;
};

// A chromacrystal: its seed fixes the chip minigame it offers. After the
// minigame it breaks into shards, fades and frees its cell.
class DO_Chromacrystal : public DO_DungeonElement {
 public:
  ZL_KIND(DO_Chromacrystal)
  // Images advanced per 1/60 s.
  static constexpr double kGlowSpeed = 0.08;
  // The frame timer that puts its cells, and the break event.
  static constexpr int kCellsTimer = 0;
  static constexpr int kBreakEvent = 11;
  // Units from the break's start to the burst, and the shards it sends.
  static constexpr double kBreakDelay = 60;
  static constexpr int kShards = 8;

  int randomseed = 0;
  ActionCells act_b_{plat::kNoone, plat::kNoone, plat::kNoone, plat::kNoone};

  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_end_step() override;
  void on_user_event(int n) override;
  bool fades_under_figures() const override { return false; }

 private:
  enum class Phase { Standing, Waiting, Fading, Gone };
  Phase phase_ = Phase::Standing;
  double wait_ = 0;
  void burst();
  void vanish();
};

// A shard of a breaking chromacrystal: it flies out, slows and fades.
class objCrystalParticleDungeon : public plat::Instance {
 public:
  ZL_KIND(objCrystalParticleDungeon)
  // Speed kept per frame and opacity lost per frame.
  static constexpr double kSlowdown = 0.7;
  static constexpr double kFade = 0.05;

  void on_create() override;
  void on_step() override;
};

}  // namespace dungeon
