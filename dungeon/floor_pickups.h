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
  // Picked up once, also while the walker is frozen.
  void on_walker_contact(objDungeonChara& walker) override;
};

// The parent of the objects the minimap counts once seen (chests, eggs and
// the stairs): custom event 11 marks it seen; it runs one frame after
// the floor is ready for those in view (timer 10) and whenever one
// touches the edge of the view.
class DO_SeenElement : public DO_DungeonElement {
 public:
  ZL_KIND(DO_SeenElement)
  // The seen event and the frame timer of the first look round.
  static constexpr int kSeenEvent = 11;
  static constexpr int kFirstLookTimer = 10;

  void on_alarm(int timer) override;
  void on_view_edge() override { on_user_event(kSeenEvent); }
  void on_user_event(int n) override;

 protected:
  // Writes down that it was seen; only asked once, while seeing is armed.
  virtual void note_seen() {}
  // Whether its kind is counted in the current room.
  virtual bool counted_here() const { return true; }
};

// A chest holding one reward; the floor's event chest stays locked until
// the special rock is dealt with.
class DO_Chest : public DO_SeenElement {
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
  // Opened once when it may be: its reward is granted.
  void on_walker_contact(objDungeonChara& walker) override;
  // Whether the walker may open it now.
  bool may_open() const { return !toDie && (event_id == -1 || enabled == 1); }

 protected:
  void note_seen() override;
  bool counted_here() const override;
};

// An egg lying on the floor.
class DO_Egg : public DO_SeenElement {
 public:
  ZL_KIND(DO_Egg)

  int value = -1;  // creature kind
  int valueVersion = 0;

  void on_create() override;
  // Picked up once, only while the walker may move.
  void on_walker_contact(objDungeonChara& walker) override;

 protected:
  void note_seen() override;
};

// Grants a chest's reward (Reward kind, id, amount) and shows its toast.
void grant_chest_reward(int kind, int id, int amount);

}  // namespace dungeon
