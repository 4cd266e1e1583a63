/*
 * Builds bounded copies of records that arrive as integer map handles. Each bounding function
 * reads a source map, checks its numbered members or pieces against the game's tables and writes
 * those that pass into a new map under fresh numbers from 0, with the count stored last. The new
 * map belongs to the caller, who has to destroy it.
 */
#include "online/visited_records.h"

#include <algorithm>
#include <string_view>

#include "battle/rival_team.h"
#include "dungeon/rescuer_request.h"
#include "frame/keyed_map.h"
#include "gamedata/decor_table.h"
#include "platform/containers.h"
#include "platform/crypto.h"
#include "platform/json.h"
#include "startup/battle_handover.h"
#include "startup/save_bounds.h"

namespace online {

namespace {

constexpr int kRivalTeamMax = 2;
// The fields of a home layout kept whatever its pieces are.
constexpr const char* kHomeFields[] = {"carpet_id", "curtain_id", "refuge_style"};
// Piece keys are the number followed by one of these suffixes, so the kind of piece 3 is "3_kind".
constexpr const char* kPieceFields[] = {"_id", "_kind", "_x", "_y"};

// The member's texts, cut to the length a name may have.
constexpr const char* kMemberTexts[] = {"name", "rescuer"};

// Cuts a name or rescuer text that is a string; any other field or type passes through unchanged.
plat::Value member_field(const std::string& field, const plat::Value& v) {
  for (const char* text : kMemberTexts)
    if (field == text && v.is_string())
      return plat::Value(startup::cut_to_characters(v.str(), dungeon::kRescuerNameCharacters));
  return v;
}

// Copies every field of member `from` ("<from>_...") as member `to`.
void copy_member(const plat::KeyedMap& src, int from, int dst, int to) {
  // The underscore is part of the prefix, so member 1 does not also match keys such as "10_name".
  // Copying member 1 as member 0 turns "1_name" into "0_name".
  const std::string prefix = std::to_string(from) + "_";
  for (const std::string& key : src.keys()) {
    if (key.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string field = key.substr(prefix.size());
    frame::zl_map_add(dst, std::to_string(to) + "_" + field, member_field(field, src.find_or(key, plat::Value(0))));
  }
}

std::string piece_key(int i, const char* field) { return std::to_string(i) + field; }

}  // namespace

int decode_nested_record(const std::string& base64) {
  if (base64.empty()) return -1;
  const std::optional<std::string> text = plat::base64_decode(base64);
  return text ? plat::json_decode_map(*text) : -1;
}

int bounded_rival_team(int team) {
  const plat::KeyedMap* src = plat::map_get(team);
  if (!src) return -1;
  // A missing count is read as 1 and a count of 7 becomes 2, so the loop tries at least one
  // member.
  const int listed = std::clamp(frame::zl_map_find_whole(team, "team_zorlets", 1), 1, kRivalTeamMax);
  const int out = plat::map_create();
  int kept = 0;
  for (int i = 0; i < listed; ++i) {
    if (!battle::rival_member_passes(team, i, startup::kBattleOnlineRival)) continue;
    // The target number advances only for a member that passed: if member 0 fails, member 1 is
    // written under "0_".
    copy_member(*src, i, out, kept++);
  }
  if (kept == 0) {
    // The caller gets -1 instead of this handle, so the map has to be destroyed here.
    plat::map_destroy(out);
    return -1;
  }
  frame::zl_map_add(out, "team_zorlets", plat::Value(kept));
  return out;
}

int bounded_visited_home(int home) {
  if (!plat::map_exists(home)) return -1;
  const int out = plat::map_create();
  for (const char* f : kHomeFields) frame::zl_map_add(out, f, plat::Value(frame::zl_map_find_whole(home, f, 0)));
  const int listed = std::clamp(frame::zl_map_find_whole(home, "decor_n", 0), 0, kMaxVisitedPieces);
  int kept = 0;
  for (int i = 0; i < listed; ++i) {
    const int kind = frame::zl_map_find_whole(home, piece_key(i, "_kind"), -1);
    const int id = frame::zl_map_find_whole(home, piece_key(i, "_id"), -1);
    // Skipping leaves `kept` as it is, so after one refused piece, piece 4 is written as piece 3
    // and the numbers stay without gaps.
    if (!gamedata::decor_exists(kind, id)) continue;
    for (const char* f : kPieceFields)
      frame::zl_map_add(out, piece_key(kept, f), plat::Value(frame::zl_map_find_int(home, piece_key(i, f), 0)));
    ++kept;
  }
  frame::zl_map_add(out, "decor_n", plat::Value(kept));
  return out;
}

std::string record_json(int map) { return plat::map_exists(map) ? plat::json_encode_map(map) : ""; }

int record_from_json(const std::string& text) { return text.empty() ? -1 : plat::json_decode_map(text); }

}  // namespace online
