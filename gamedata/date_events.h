#pragma once

namespace gamedata {

// Builds the date-event table: the picture of each festival coin kind.
void db_dateevent_create();
// The sprite number of the coins of a festival coin kind; the ordinary
// coin's for -1 and for any kind without a row.
int dateevent_get_sprite(int coin_kind);
// A festival's picture from its icon id: 0 the first festival picture,
// anything else the general one.
int get_festival_icon(int icon_id);

}  // namespace gamedata
