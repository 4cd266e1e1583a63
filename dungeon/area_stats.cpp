/*
 * Gathers the figures shown for dungeon 0 and turns them into display strings. dungeon_stats asks
 * the saved progress, the egg table, the event table and the shrine flags in turn, and
 * found_count_text formats the event and shrine counts. The egg count has its own rule, because
 * its total appears only when the whole habitat is listed.
 */
#include "dungeon/area_stats.h"

#include "creatures/zorldex.h"
#include "frame/ui_text.h"
#include "gamedata/dungeon_progress.h"
#include "gamedata/floor_reward_tables.h"
#include "gamedata/hooks.h"
#include "gamedata/shrine_table.h"
#include "platform/value.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"

namespace dungeon {

namespace {

constexpr int kDungeon = 0;
// The habitat is that of the first floor; the event list that of the
// entrance, which offers every event.
constexpr int kHabitatFloor = 1;
constexpr int kEventsFloor = 0;
constexpr double kRevealShare = 0.66;
constexpr const char* kEntranceText = "s_entrance";

std::string floor_text(int floor) { return floor > 0 ? std::to_string(floor) : frame::system_string_get(kEntranceText); }

void list_habitat(DungeonStats& s) {
  gamedata::FloorEggTable table;
  gamedata::reward_eggs_prob_lv0(kHabitatFloor, table);
  s.table_kinds = table.reward_eggs;
  // Two passes put registered kinds first. A kind that is both registered and seen is taken in the
  // first pass and skipped in the second.
  for (int pass = 0; pass < 2; ++pass) {
    const bool registered = pass == 0;
    for (int i = 0; i < table.reward_eggs; ++i) {
      const int kind = table.reward_egg_kind[static_cast<size_t>(i)];
      const bool is_registered = creatures::zorldex_zorlet_is_registered(kind) != 0;
      const bool listed = registered ? is_registered : !is_registered && creatures::zorldex_zorlet_is_seen(kind) != 0;
      if (listed) s.eggs.push_back({kind, table.reward_egg_version[static_cast<size_t>(i)], registered});
    }
    // Counted between the passes, while the list holds registered kinds alone.
    if (registered) s.registered = static_cast<int>(s.eggs.size());
  }
  const int listed = static_cast<int>(s.eggs.size());
  s.total_eggs_show = listed < s.table_kinds ? 0 : 1;
  s.eggs_text = std::to_string(s.registered) + (s.total_eggs_show ? "/" + std::to_string(listed) : "/??");
}

std::string events_text() {
  gamedata::FloorEventTable table;
  gamedata::reward_event_lv0(kEventsFloor, table);
  int done = 0;
  for (int i = 0; i < table.reward_events; ++i)
    if (gamedata::game_event_done(table.reward_event_game_id[static_cast<size_t>(i)])) ++done;
  return found_count_text(done, table.reward_events);
}

std::string shrines_text() {
  const int shrines = gamedata::shrine_get_total(kDungeon);
  int enabled = 0;
  for (int i = 0; i < shrines; ++i) {
    const int shrine = gamedata::shrine_get_on_floor(kDungeon, gamedata::shrine_get_floor(kDungeon, i));
    if (startup::control_var_get(startup::flags::shrine_enabled(shrine), plat::Value(0)).real() == 1) ++enabled;
  }
  return found_count_text(enabled, shrines);
}

}  // namespace

std::string found_count_text(int count, int total) {
  return std::to_string(count) + (count > kRevealShare * total ? "/" + std::to_string(total) : "/??");
}

DungeonStats dungeon_stats() {
  DungeonStats s;
  s.floor_text = floor_text(gamedata::dungeon_get_floor(kDungeon));
  s.record_text = floor_text(gamedata::dungeon_get_floor_record(kDungeon));
  list_habitat(s);
  s.events_text = events_text();
  s.shrines_text = shrines_text();
  return s;
}

}  // namespace dungeon
