#include "startup/profile_fields.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/state.h"
#include "gamedata/state.h"
#include "gamedata/world_graph.h"
#include "startup/save_record.h"
#include "startup/state.h"

namespace startup {

namespace {

// How one global is read for writing and set from a stored value.
struct Binding {
  std::function<plat::Value()> get;
  std::function<void(const plat::Value&)> set;
};

Binding text(std::string& field) {
  return {[&field] { return plat::Value(field); }, [&field](const plat::Value& v) { field = v.str(); }};
}

Binding real(double& field) {
  return {[&field] { return plat::Value(field); }, [&field](const plat::Value& v) { field = v.real(); }};
}

Binding whole(int& field) {
  return {[&field] { return plat::Value(field); }, [&field](const plat::Value& v) { field = whole_int(v.real()); }};
}

// One scalar key; without a fallback an absent key leaves the global as it is.
struct ScalarField {
  const char* key;
  Binding field;
  std::optional<plat::Value> fallback;
  bool text_value = false;
};

const std::vector<ScalarField>& scalar_fields() {
  static const std::vector<ScalarField> table = [] {
    frame::State& f = frame::state();
    gamedata::State& g = gamedata::state();
    State& s = state();
    return std::vector<ScalarField>{
        {"rescuer_name", text(f.rescuer), plat::Value("?????"), true},
        {"rescuer_id", real(f.rescuer_id), plat::Value(0)},
        {"rescuer_coins", real(g.coins), plat::Value(0)},
        {"rescuer_hearts", real(g.hearts), plat::Value(0)},
        {"rescuer_magmarocks", real(g.magmarocks), plat::Value(0)},
        {"rescuer_chromacrystals", real(g.chromacrystals), plat::Value(0)},
        {"rescuer_avatar", whole(s.chara_version), plat::Value(0)},
        {"rescuer_playtime_secs", whole(f.game_playtime_secs), plat::Value(0)},
        {"rescuer_playtime_hours", whole(f.game_playtime_hours), plat::Value(0)},
        {"rescuer_ohash", text(s.osec_code), plat::Value(""), true},
        {"last_cresk_visit", real(s.last_shop_day), plat::Value(0)},
        {"game_lang", whole(f.config_language_type), plat::Value(0)},
        {"enabled_sp_event", whole(f.current_dateevent), plat::Value(-1)},
        {"unread_notifications", whole(s.unread_notifications), plat::Value(0)},
        {"unread_notifications_real", whole(s.unread_notifications_real), plat::Value(0)},
        {"unread_events", whole(s.unread_events), plat::Value(0)},
        {"config_audio_bgm", whole(f.config_bgm_enabled), plat::Value(1)},
        {"config_audio_sfx", whole(f.config_sfx_enabled), plat::Value(1)},
        {"config_notifications", whole(s.config_notifications), plat::Value(1)},
        {"config_saving", whole(f.config_saving), plat::Value(0)},
        {"config_quality", real(f.config_quality), std::nullopt},
    };
  }();
  return table;
}

void write_scalars(int record) {
  for (const ScalarField& f : scalar_fields()) zl_gs_map_add(record, f.key, f.field.get());
}

// A stored value of the wrong kind (a text for a number) reads as absent.
void apply_scalars(int record) {
  for (const ScalarField& f : scalar_fields()) {
    const std::optional<plat::Value> v = zl_gs_map_find(record, f.key);
    if (v && (f.text_value || v->is_real())) {
      f.field.set(*v);
    } else if (f.fallback) {
      f.field.set(*f.fallback);
    }
  }
}

// One per-index array of a group: "<prefix><i>" for every index.
struct Column {
  std::string prefix;
  std::function<int()> size;
  std::function<plat::Value(int)> get;
  std::function<void(int, double)> set;
  double fallback;
};

template <class T>
Column column(const char* prefix, std::vector<T>& values, double fallback) {
  return {prefix, [&values] { return static_cast<int>(values.size()); },
          [&values](int i) { return plat::Value(values[static_cast<std::size_t>(i)]); },
          [&values](int i, double v) {
            if constexpr (std::is_same_v<T, int>) {
              values[static_cast<std::size_t>(i)] = whole_int(v);
            } else {
              values[static_cast<std::size_t>(i)] = v;
            }
          },
          fallback};
}

// Arrays that share one count key: the count written is the table size the
// game uses, and reading never goes past any array of the group.
struct IndexedGroup {
  const char* count_key;
  std::function<int()> written;
  std::vector<Column> columns;
};

int group_room(const IndexedGroup& g) {
  int room = std::numeric_limits<int>::max();
  for (const Column& c : g.columns) room = std::min(room, c.size());
  return room;
}

void write_group(int record, const IndexedGroup& g) {
  const int n = std::clamp(g.written(), 0, group_room(g));
  zl_gs_map_add(record, g.count_key, n);
  for (int i = 0; i < n; ++i)
    for (const Column& c : g.columns) zl_gs_map_add(record, c.prefix + std::to_string(i), c.get(i));
}

void apply_group(int record, const IndexedGroup& g) {
  const int n = load_count(record, g.count_key, group_room(g));
  for (int i = 0; i < n; ++i)
    for (const Column& c : g.columns) c.set(i, zl_gs_map_load_real(record, c.prefix + std::to_string(i), c.fallback));
}

const std::vector<IndexedGroup>& indexed_groups() {
  static const std::vector<IndexedGroup> table = [] {
    State& s = state();
    gamedata::State& g = gamedata::state();
    return std::vector<IndexedGroup>{
        {"zone_position_n", [&s] { return s.game_zones; }, {column("zone_position_", s.last_chara_position, -1)}},
        {"dungeons_n",
         [&g] { return g.game_dungeons; },
         {column("dungeon_floor_", g.dungeon_floor, 0), column("dungeon_floor_new_", g.dungeon_upstairs, 0),
          column("dungeon_floor_record_", g.dungeon_floor_record, 0),
          column("dungeon_session_eggs_", g.dungeon_session_eggs, 0),
          column("dungeon_check_shrine_", g.dungeon_check_shrine, 1)}},
        {"events_n", [&s] { return s.game_events; }, {column("event_done_", s.game_event_done, 0)}},
    };
  }();
  return table;
}

// The area flags, by world and area: "maps_n" worlds, each with
// "areas_<w>_n" areas.
std::string area_key(const char* prefix, int w, int a) {
  return std::string(prefix) + std::to_string(w) + "_" + std::to_string(a);
}
std::string areas_count_key(int w) { return "areas_" + std::to_string(w) + "_n"; }

int worlds_room() {
  const gamedata::State& g = gamedata::state();
  return static_cast<int>(std::min(g.level_unlocked.size(), g.level_intro_unlock.size()));
}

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

void apply_areas(int record) {
  gamedata::State& g = gamedata::state();
  const int worlds = load_count(record, "maps_n", worlds_room());
  for (int w = 0; w < worlds; ++w) {
    const int areas = load_count(record, areas_count_key(w), areas_room(w));
    const auto i = static_cast<std::size_t>(w);
    for (int a = 0; a < areas; ++a) {
      const auto j = static_cast<std::size_t>(a);
      g.level_unlocked[i][j] = whole_int(zl_gs_map_load_real(record, area_key("area_unlocked_", w, a), 0));
      g.level_intro_unlock[i][j] = whole_int(zl_gs_map_load_real(record, area_key("area_unlocked_intro_", w, a), 0));
    }
  }
}

}  // namespace

void profile_fields_write(int record) {
  write_scalars(record);
  for (const IndexedGroup& g : indexed_groups()) write_group(record, g);
  write_areas(record);
  save_embedded_map(record, "refuge_decor_map", gamedata::state().refuge_decor_map);
  save_embedded_map(record, "control_map", state().control_map);
}

void profile_fields_apply(int record) {
  apply_scalars(record);
  for (const IndexedGroup& g : indexed_groups()) apply_group(record, g);
  apply_areas(record);
  load_embedded_map(record, "refuge_decor_map", gamedata::state().refuge_decor_map);
  load_embedded_map(record, "control_map", state().control_map);
}

}  // namespace startup
