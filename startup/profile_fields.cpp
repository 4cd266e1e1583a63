/*
 * Moves profile values between the program's globals and one keyed record, in both directions.
 * Scalars and per-index arrays each sit in a table that ties a key to a getter and a setter, so
 * writing and applying walk the same rows and use the same keys. The area flags have two indexes
 * and are handled by a matching pair of loops, and two embedded maps go last. Bounds on single
 * values are applied on the way in; on the way out only the counts are limited. The tables refer
 * straight to the state objects, so a setter changes the running game at once.
 */
#include "startup/profile_fields.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/state.h"
#include "gamedata/state.h"
#include "gamedata/world_graph.h"
#include "startup/save_bounds.h"
#include "startup/save_record.h"
#include "startup/state.h"

namespace startup {

namespace {

// The ranges of the profile's settings and player values.
constexpr int kLastAvatar = 9;
// The hours have a key of their own, so the seconds part stops at 59 * 60 + 59 = 3599.
constexpr int kLastSecondOfAnHour = 3599;
constexpr int kLastLanguageType = 2;
constexpr double kBestQuality = 4;

// How one global is read for writing and set from a stored value.
struct Binding {
  std::function<plat::Value()> get;
  std::function<void(const plat::Value&)> set;
};

constexpr int kIntMax = std::numeric_limits<int>::max();
// With both default limits a finite real passes unchanged and an infinite one becomes the largest
// finite value.
constexpr double kRealMax = std::numeric_limits<double>::max();

// A text of at most the given characters.
Binding text(std::string& field, std::size_t characters) {
  // Both functions hold a reference to the variable, not a copy, so the variable must outlive the
  // binding.
  return {[&field] { return plat::Value(field); },
          [&field, characters](const plat::Value& v) { field = cut_to_characters(v.str(), characters); }};
}

// A real held within lo..hi.
Binding real(double& field, double lo = -kRealMax, double hi = kRealMax) {
  return {[&field] { return plat::Value(field); },
          [&field, lo, hi](const plat::Value& v) { field = std::clamp(v.real(), lo, hi); }};
}

// A whole number held within lo..hi.
Binding whole(int& field, int lo, int hi) {
  // The value becomes an int before it is clamped, so the limits are compared as ints: a stored
  // 4000 for the play time seconds ends as 3599.
  return {[&field] { return plat::Value(field); },
          [&field, lo, hi](const plat::Value& v) { field = std::clamp(whole_int(v.real()), lo, hi); }};
}

// A setting that is on (1) or off (0).
Binding flag(int& field) { return whole(field, 0, 1); }

// One scalar key; without a fallback an absent key leaves the global as it is.
struct ScalarField {
  const char* key;
  Binding field;
  std::optional<plat::Value> fallback;
  // Set for the text rows, whose stored value goes to the setter without the check for a number.
  bool text_value = false;
};

// Built once, on the first call. The rows keep references into the three state objects, so those
// must stay where they are for the rest of the run. A new scalar needs just one row here to be
// both written and applied. The quality row has no fallback, so a record without that key keeps
// the quality already in use.
const std::vector<ScalarField>& scalar_fields() {
  static const std::vector<ScalarField> table = [] {
    frame::State& f = frame::state();
    gamedata::State& g = gamedata::state();
    State& s = state();
    return std::vector<ScalarField>{
        {"rescuer_name", text(f.rescuer, kNameCharacters), plat::Value("?????"), true},
        {"rescuer_id", real(f.rescuer_id), plat::Value(0)},
        {"rescuer_coins", real(g.coins), plat::Value(0)},
        {"rescuer_hearts", real(g.hearts), plat::Value(0)},
        {"rescuer_magmarocks", real(g.magmarocks), plat::Value(0)},
        {"rescuer_chromacrystals", real(g.chromacrystals), plat::Value(0)},
        {"rescuer_avatar", whole(s.chara_version, 0, kLastAvatar), plat::Value(0)},
        {"rescuer_playtime_secs", whole(f.game_playtime_secs, 0, kLastSecondOfAnHour), plat::Value(0)},
        {"rescuer_playtime_hours", whole(f.game_playtime_hours, 0, kGrowingCounterMax), plat::Value(0)},
        {"rescuer_ohash", text(s.osec_code, kServerCodeCharacters), plat::Value(""), true},
        {"last_cresk_visit", real(s.last_shop_day), plat::Value(0)},
        {"game_lang", whole(f.config_language_type, 0, kLastLanguageType), plat::Value(0)},
        {"enabled_sp_event", whole(f.current_dateevent, -1, kIntMax), plat::Value(-1)},
        {"unread_notifications", flag(s.unread_notifications), plat::Value(0)},
        {"unread_notifications_real", flag(s.unread_notifications_real), plat::Value(0)},
        {"unread_events", flag(s.unread_events), plat::Value(0)},
        {"config_audio_bgm", flag(f.config_bgm_enabled), plat::Value(1)},
        {"config_audio_sfx", flag(f.config_sfx_enabled), plat::Value(1)},
        {"config_notifications", flag(s.config_notifications), plat::Value(1)},
        {"config_saving", flag(f.config_saving), plat::Value(0)},
        {"config_quality", real(f.config_quality, 0, kBestQuality), std::nullopt},
    };
  }();
  return table;
}

void write_scalars(int record) {
  // Values go out as they stand; the ranges in the table act only in the setters.
  for (const ScalarField& f : scalar_fields()) zl_gs_map_add(record, f.key, f.field.get());
}

// A stored value of the wrong kind (a text for a number) reads as absent.
void apply_scalars(int record) {
  for (const ScalarField& f : scalar_fields()) {
    const std::optional<plat::Value> v = zl_gs_map_find(record, f.key);
    // A text stored under "rescuer_coins" fails this test and the coins become 0, while a text
    // under "config_quality" changes nothing, since that row has no fallback.
    if (v && (f.text_value || v->is_real())) {
      f.field.set(*v);
    } else if (f.fallback) {
      // The fallback goes through the same setter as a stored value, so it is held to the same
      // limits.
      f.field.set(*f.fallback);
    }
  }
}

// One per-index array of a group: "<prefix><i>" for every index.
struct Column {
  std::string prefix;
  // Asked anew at each use, so a table resized after the column was made is still measured
  // correctly.
  std::function<int()> size;
  std::function<plat::Value(int)> get;
  // Does not check the index itself; callers stay below the size of the smallest array in the
  // group.
  std::function<void(int, double)> set;
  // Used for an index that lies inside the stored count but has no key of its own. It passes
  // through the setter like a stored value.
  double fallback;
};

// Every entry held within lo..hi.
template <class T>
Column column(const char* prefix, std::vector<T>& values, double fallback, int lo, int hi) {
  // The functions refer to the vector itself rather than to its elements, so they stay valid when
  // it is resized, but not when it is destroyed.
  return {prefix, [&values] { return static_cast<int>(values.size()); },
          [&values](int i) { return plat::Value(values[static_cast<std::size_t>(i)]); },
          [&values, lo, hi](int i, double v) {
            // Int tables take the value as a whole number; other tables are clamped as reals and
            // can keep a fraction.
            if constexpr (std::is_same_v<T, int>) {
              values[static_cast<std::size_t>(i)] = std::clamp(whole_int(v), lo, hi);
            } else {
              values[static_cast<std::size_t>(i)] = std::clamp(v, static_cast<double>(lo), static_cast<double>(hi));
            }
          },
          fallback};
}

// Entries that are 1 (done, on) or 0.
template <class T>
Column flag_column(const char* prefix, std::vector<T>& values, double fallback) {
  return column(prefix, values, fallback, 0, 1);
}

// Where the avatar stands in each world: one of the world's areas, or -1
// (the world's default area) for anything else.
Column zone_column(std::vector<double>& positions) {
  // Takes the size, getter and fallback of an ordinary column and replaces only the setter,
  // because the upper limit differs from world to world and a fixed range can't express it.
  Column c = column("zone_position_", positions, -1, -1, kIntMax);
  c.set = [&positions](int world, double v) {
    // In a world with 5 areas, 4 is kept, while 5, 2.5 and -3 all become -1. A value that is not a
    // number fails the comparisons and becomes -1 as well.
    const bool an_area = v >= 0 && v < gamedata::world_get_levels(world) && v == std::floor(v);
    positions[static_cast<std::size_t>(world)] = an_area ? v : -1;
  };
  return c;
}

// Arrays that share one count key: the count written is the table size the
// game uses, and reading never goes past any array of the group.
struct IndexedGroup {
  const char* count_key;
  // Gives the count the game uses at the moment of writing; write_group still limits it to the
  // room in the arrays.
  std::function<int()> written;
  std::vector<Column> columns;
};

int group_room(const IndexedGroup& g) {
  // Starts at the largest int so that the first column sets the real limit. A group without
  // columns would keep that huge value, so each group needs at least one.
  int room = std::numeric_limits<int>::max();
  for (const Column& c : g.columns) room = std::min(room, c.size());
  return room;
}

void write_group(int record, const IndexedGroup& g) {
  // A negative count is written as 0, and a count of 12 over arrays of 12, 12 and 10 entries is
  // written as 10. The stored count therefore matches the entries that follow, and no getter reads
  // past its array.
  const int n = std::clamp(g.written(), 0, group_room(g));
  zl_gs_map_add(record, g.count_key, n);
  for (int i = 0; i < n; ++i)
    for (const Column& c : g.columns) zl_gs_map_add(record, c.prefix + std::to_string(i), c.get(i));
}

void apply_group(int record, const IndexedGroup& g) {
  // The count comes from the record, so the room in the arrays is passed as its limit before it is
  // used as an index. With a count of 4 and no "dungeon_check_shrine_3", entry 3 becomes 1, that
  // column's fallback.
  const int n = load_count(record, g.count_key, group_room(g));
  for (int i = 0; i < n; ++i)
    for (const Column& c : g.columns) c.set(i, zl_gs_map_load_real(record, c.prefix + std::to_string(i), c.fallback));
}

const std::vector<IndexedGroup>& indexed_groups() {
  // The count functions read the state each time they are called, so counts that change after this
  // table is built are still seen.
  static const std::vector<IndexedGroup> table = [] {
    State& s = state();
    gamedata::State& g = gamedata::state();
    return std::vector<IndexedGroup>{
        {"zone_position_n", [&s] { return s.game_zones; }, {zone_column(s.last_chara_position)}},
        {"dungeons_n",
         [&g] { return g.game_dungeons; },
         {column("dungeon_floor_", g.dungeon_floor, 0, 0, kGrowingCounterMax),
          flag_column("dungeon_floor_new_", g.dungeon_upstairs, 0),
          column("dungeon_floor_record_", g.dungeon_floor_record, 0, 0, kGrowingCounterMax),
          column("dungeon_session_eggs_", g.dungeon_session_eggs, 0, 0, kGrowingCounterMax),
          flag_column("dungeon_check_shrine_", g.dungeon_check_shrine, 1)}},
        {"events_n", [&s] { return s.game_events; }, {flag_column("event_done_", s.game_event_done, 0)}},
    };
  }();
  return table;
}

// The area flags, by world and area: "maps_n" worlds, each with
// "areas_<w>_n" areas.
std::string area_key(const char* prefix, int w, int a) {
  // The separator keeps the keys distinct: world 1, area 12 gives "1_12" and world 11, area 2
  // gives "11_2", where both would otherwise end in "112".
  return std::string(prefix) + std::to_string(w) + "_" + std::to_string(a);
}
std::string areas_count_key(int w) { return "areas_" + std::to_string(w) + "_n"; }

int worlds_room() {
  const gamedata::State& g = gamedata::state();
  // Both flag tables are indexed together, so the shorter one sets the limit.
  return static_cast<int>(std::min(g.level_unlocked.size(), g.level_intro_unlock.size()));
}

// Indexes both tables by world without a check, so w must be from 0 to worlds_room() - 1. Worlds
// can have different numbers of areas, hence a limit for each.
int areas_room(int w) {
  const gamedata::State& g = gamedata::state();
  const auto i = static_cast<std::size_t>(w);
  return static_cast<int>(std::min(g.level_unlocked[i].size(), g.level_intro_unlock[i].size()));
}

void write_areas(int record) {
  const gamedata::State& g = gamedata::state();
  const int worlds = std::clamp(g.game_worlds, 0, worlds_room());
  zl_gs_map_add(record, "maps_n", worlds);
  for (int w = 0; w < worlds; ++w) {
    // The world's own area count is limited by the inner arrays, so the flags below are read
    // within bounds even if the two disagree.
    const int areas = std::clamp(gamedata::world_get_levels(w), 0, areas_room(w));
    zl_gs_map_add(record, areas_count_key(w), areas);
    const auto i = static_cast<std::size_t>(w);
    for (int a = 0; a < areas; ++a) {
      const auto j = static_cast<std::size_t>(a);
      zl_gs_map_add(record, area_key("area_unlocked_", w, a), g.level_unlocked[i][j]);
      zl_gs_map_add(record, area_key("area_unlocked_intro_", w, a), g.level_intro_unlock[i][j]);
    }
  }
}

// A stored area flag, 0 when absent.
int load_flag(int record, const std::string& key) {
  // Anything above 1 becomes 1 and anything below 0 becomes 0, so a stored 7 counts as set.
  return std::clamp(whole_int(zl_gs_map_load_real(record, key, 0)), 0, 1);
}

void apply_areas(int record) {
  gamedata::State& g = gamedata::state();
  // This limit must come first: areas_room(w) and the loop body rely on w lying inside both
  // tables.
  const int worlds = load_count(record, "maps_n", worlds_room());
  for (int w = 0; w < worlds; ++w) {
    const int areas = load_count(record, areas_count_key(w), areas_room(w));
    const auto i = static_cast<std::size_t>(w);
    for (int a = 0; a < areas; ++a) {
      const auto j = static_cast<std::size_t>(a);
      g.level_unlocked[i][j] = load_flag(record, area_key("area_unlocked_", w, a));
      g.level_intro_unlock[i][j] = load_flag(record, area_key("area_unlocked_intro_", w, a));
    }
  }
}

}  // namespace

// Adds keys to the record it is given and changes no game state. Its steps mirror those of
// profile_fields_apply; a part added to one needs its partner in the other.
void profile_fields_write(int record) {
  write_scalars(record);
  for (const IndexedGroup& g : indexed_groups()) write_group(record, g);
  write_areas(record);
  save_embedded_map(record, "refuge_decor_map", gamedata::state().refuge_decor_map);
  save_embedded_map(record, "control_map", state().control_map);
}

// Nothing here resizes the arrays, so they must have their start-up sizes before the call; entries
// beyond those sizes are not taken. The world data must be ready too, because the avatar positions
// are checked against each world's number of areas.
void profile_fields_apply(int record) {
  apply_scalars(record);
  for (const IndexedGroup& g : indexed_groups()) apply_group(record, g);
  apply_areas(record);
  load_embedded_map(record, "refuge_decor_map", gamedata::state().refuge_decor_map);
  load_embedded_map(record, "control_map", state().control_map);
}

}  // namespace startup
