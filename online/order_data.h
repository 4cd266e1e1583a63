#pragma once
#include <string>
#include <string_view>

#include "online/nexus_request.h"

// What the player's orders tell the server about the player: the counters,
// the Zorlet team (team_data) and the home layout (refuge_data).

namespace online {

// The nested encoding of team_data and refuge_data: the JSON text with
// every ".000000" and every space removed, then Base64. Numbers are left
// as written (whole ones never carry decimals), so the removal only ever
// changes texts: "Zorlets Pigmora" arrives as "ZorletsPigmora", while
// 12.0000001 stays 12.0000001.
std::string nested_encoding(std::string_view json_text);

// The team_data map of the player's Zorlet team, members in slot order.
DataMap team_data();

// The JSON text of the player's home layout record.
std::string refuge_data_json();

// The counters both player orders carry: play time, Zorldex slots and
// stages, coins and the Zorlets ever obtained.
void put_player_counters(DataMap& map);

// The team and home, nested-encoded, under "team_data" and "refuge_data".
void put_team_and_home(DataMap& map);

}  // namespace online
