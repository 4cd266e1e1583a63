/*
 * Gathers the player's figures into string-keyed maps for the server. The team map is filled
 * member by member under numbered keys, turned into JSON text, stripped and Base64-encoded; the
 * home layout takes the same path from its own map. The counters go straight into the caller's map
 * as plain values.
 */
#include "online/order_data.h"

#include "creatures/state.h"
#include "creatures/zorldex.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_skills.h"
#include "creatures/zorlet_team.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/crypto.h"
#include "platform/json.h"

namespace online {

namespace {

constexpr std::string_view kSixZeros = ".000000";

// The stats sent, each as the record's ceiling.
constexpr const char* kStats[] = {"maxHP", "maxAP", "str", "def", "agi", "psy"};

// Copies a JSON string token (from its opening quote) without spaces or
// ".000000"; gives the position after its closing quote. Escapes are kept
// whole, so an escaped quote never ends the token.
size_t copy_string_token(std::string_view text, size_t at, std::string& out) {
  std::string content;
  size_t i = at + 1;
  for (; i < text.size() && text[i] != '"'; ++i) {
    content.push_back(text[i]);
    if (text[i] == '\\' && i + 1 < text.size()) content.push_back(text[++i]);
  }
  // The search starts over after each removal, so a match formed by the joined ends goes too:
  // ".000.000000000" first becomes ".000000" and then nothing.
  for (size_t found; (found = content.find(kSixZeros)) != std::string::npos;) content.erase(found, kSixZeros.size());
  out.push_back('"');
  for (char c : content) {
    if (c != ' ') out.push_back(c);
  }
  // A token that runs to the end of the text gets no closing quote, and the position returned lies
  // past the end, which stops the caller's loop.
  if (i < text.size()) out.push_back('"');
  return i + 1;
}

// Keys start with the member's place in the team, not its id: the first member's level is
// "0_level" and its third skill "0_skill_2". The counts "0_skills" and "0_equiped_skills" tell the
// reader how many numbered entries follow.
void put_member(DataMap& map, int i, int id) {
  const std::string p = std::to_string(i) + "_";
  map[p + "kind"] = creatures::zorlet_get_kind(id);
  map[p + "name"] = creatures::zorlet_get_name(id);
  map[p + "version"] = creatures::zorlet_get_version(id);
  map[p + "level"] = creatures::zorlet_get_level(id);
  map[p + "stage"] = creatures::zorlet_get_stage(id);
  map[p + "rescuer"] = creatures::zorlet_get_rescuername(id);
  map[p + "rescuer_id"] = json_number(creatures::zorlet_get_rescuerid(id));
  for (const char* stat : kStats) map[p + stat] = json_number(creatures::zorlet_get_stat(id, stat));
  map[p + "basic_kind"] = creatures::zorlet_get_basicattack(id);
  const int skills = creatures::zorlet_get_skills(id);
  map[p + "skills"] = skills;
  for (int k = 0; k < skills; ++k) map[p + "skill_" + std::to_string(k)] = creatures::zorlet_get_skill(id, k);
  const int equipped = creatures::zorlet_get_equiped_skills(id);
  map[p + "equiped_skills"] = equipped;
  for (int k = 0; k < equipped; ++k)
    map[p + "equiped_skill_" + std::to_string(k)] = creatures::zorlet_get_equiped_skill(id, k);
}

}  // namespace

std::string nested_encoding(std::string_view json_text) {
  std::string out;
  out.reserve(json_text.size());
  for (size_t i = 0; i < json_text.size();) {
    // Strings are handed over whole, and i comes back behind their closing quote. Text outside
    // strings therefore loses only its spaces, and the digits of a number are not touched.
    if (json_text[i] == '"') {
      i = copy_string_token(json_text, i, out);
    } else {
      if (json_text[i] != ' ') out.push_back(json_text[i]);
      ++i;
    }
  }
  return plat::base64_encode(out);
}

// An empty team still gives a map, holding just "team_zorlets" as 0.
DataMap team_data() {
  DataMap map;
  const std::vector<int> ids = creatures::team_ids();
  map["team_zorlets"] = static_cast<int>(ids.size());
  for (size_t i = 0; i < ids.size(); ++i) put_member(map, static_cast<int>(i), ids[i]);
  return map;
}

std::string refuge_data_json() { return plat::json_encode_map(gamedata::state().refuge_decor_map); }

void put_player_counters(DataMap& map) {
  const auto& fr = frame::state();
  map["playtime_secs"] = fr.game_playtime_secs;
  map["playtime_hours"] = fr.game_playtime_hours;
  map["zorldex_slots"] = creatures::zorldex_get_slots();
  map["zorldex_stages"] = creatures::zorldex_get_stages();
  map["coins"] = json_number(gamedata::state().coins);
  map["rescues"] = creatures::state().zorletMaxID;
}

// Each map becomes one Base64 string, so the outer map holds it as a single text value instead of
// a nested object.
void put_team_and_home(DataMap& map) {
  map["team_data"] = nested_encoding(json_text(team_data()));
  map["refuge_data"] = nested_encoding(refuge_data_json());
}

}  // namespace online
