#pragma once
#include <string>

// Another player's team and home as the server sends them, made safe to
// show, fight and visit before anything reads them.

namespace online {

// The most pieces a visited home shows.
inline constexpr int kMaxVisitedPieces = 100;

// A record from its nested encoding (Base64 of JSON): a new map, or -1 when
// the text does not decode to a JSON object.
int decode_nested_record(const std::string& base64);

// A visited team held to what the card, the battle and the home can take:
// "team_zorlets" 1 or 2, and only members whose kind, stage, version and
// equipped skills lie in their tables, moved up to fill the gaps, their
// names and rescuer names cut to the length of a name. A new
// map, or -1 when no member passes; `team` itself is left as it is.
int bounded_rival_team(int team);

// A visited home layout held to at most 100 pieces, each a piece of the
// Decor table (others skipped); carpet, curtain and style stay. A new map,
// or -1 for no record; `home` itself is left as it is.
int bounded_visited_home(int home);

// The JSON text of a record ("" for none), and a record back from it (-1
// for none or a text that is not a JSON object).
std::string record_json(int map);
int record_from_json(const std::string& text);

}  // namespace online
