#pragma once
#include "dungeon/floor_element.h"

namespace dungeon {

// A coin on the floor, or a festival coin worth festival points.
class DO_Coin : public DO_DungeonElement {
 public:
  ZL_KIND(DO_Coin)
  // Images advanced per 1/60 s.
  static constexpr double kSpinSpeed = 0.1;

  int value = 0;        // coins, or festival points
  int event_coin = -1;  // the festival of a festival coin, -1 ordinary

  void on_create() override;
  void on_step() override;
  // Shows a look by sprite number (the festival's coin, or the plain one).
  void set_look(int sprite_number);
};

// A chest holding one reward; the floor's event chest stays locked until
// the special rock is dealt with.
class DO_Chest : public DO_DungeonElement {
 public:
  ZL_KIND(DO_Chest)
  // Frame timer that refreshes the look one frame after creation.
  static constexpr int kLookTimer = 11;

  int valueKind = -1;  // Reward kind
  int value = -1;      // reward id
  int valueAmount = 0;  // amount (an egg's version for an egg reward)
  int event_id = -1;   // the Game event it completes, -1 ordinary
  int enabled = 1;     // 1 may be opened

  void on_create() override;
  void on_alarm(int timer) override;
  // An event chest shows the special chest, open-looking once enabled; an
  // ordinary chest the plain one.
  void refresh_look();
};

// An egg lying on the floor.
class DO_Egg : public DO_DungeonElement {
 public:
  ZL_KIND(DO_Egg)

  int value = -1;  // creature kind
  int valueVersion = 0;

  void on_create() override;
};

}  // namespace dungeon
