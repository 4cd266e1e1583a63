// The event table of dungeon 0: the one-time reward behind a floor's
// special rock.
#include <array>

#include "creatures/zorlet_record.h"
#include "creatures/zorlet_team.h"
#include "gamedata/decor_table.h"
#include "gamedata/dungeon_progress.h"
#include "gamedata/floor_reward_tables.h"
#include "gamedata/game_day.h"
#include "gamedata/shrine_table.h"
#include "gamedata/reward_kinds.h"

namespace gamedata {

namespace {

constexpr int kTuesday = 2;

// What an event asks for beyond its floor.
using Extra = bool (*)(const FloorEventConditions& c);

struct EventRow {
  int game_event;
  int kind, id, amount;
  int floor;
  Extra extra;
};

constexpr Extra kNothingMore = [](const FloorEventConditions&) { return true; };

constexpr std::array<EventRow, kFloorEventRows> kEventRows = {{
    {0, kDecorToy, 2, 1, 5, [](const FloorEventConditions& c) { return c.session_eggs > 2; }},
    {1, kRewardMagmaGems, 0, 1200, 12, [](const FloorEventConditions& c) { return c.team_grown; }},
    {2, kRewardItem, 9, 2, 7, [](const FloorEventConditions& c) { return c.weekday == kTuesday; }},
    {3, kDecorCarpet, 1, 1, 2, kNothingMore},
    {4, kRewardCoins, 0, 1200, 8, kNothingMore},
    // The amount of an egg is its version.
    {5, kRewardEgg, 14, 0, 18, [](const FloorEventConditions& c) { return kind14_weekday(c.weekday); }},
    {10, kRewardCoins, 0, 2600, 14, kNothingMore},
    {11, kRewardCoins, 0, 4200, 22, kNothingMore},
    {12, kRewardItem, 28, 3, 4, kNothingMore},
    {13, kRewardItem, 22, 2, 10, kNothingMore},
}};

constexpr int kGrownStage = 1;

// Every member of the Zorlet team, the leader and a second member if there
// is one, has grown; false with no team at all.
bool team_grown() {
  const std::vector<int> ids = creatures::team_ids();
  if (ids.empty()) return false;
  for (int id : ids)
    if (creatures::zorlet_get_stage(id) != kGrownStage) return false;
  return true;
}

}  // namespace

void reward_event_lv0(int floor, FloorEventTable& table) {
  reward_event_lv0({floor, game_day_weekday(), dungeon_get_session_eggs(0), team_grown()}, table);
}

void reward_event_lv0(const FloorEventConditions& c, FloorEventTable& table) {
  table.reward_events = kFloorEventRows;
  for (size_t i = 0; i < kEventRows.size(); ++i) {
    const EventRow& r = kEventRows[i];
    table.reward_event_game_id[i] = r.game_event;
    table.reward_event_kind[i] = r.kind;
    table.reward_event_id[i] = r.id;
    table.reward_event_amount[i] = r.amount;
    table.reward_event_available[i] = c.floor == r.floor && r.extra(c) ? 1 : 0;
  }
}

}  // namespace gamedata
