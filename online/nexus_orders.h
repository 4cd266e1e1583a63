#pragma once
#include <cstdint>

// The fifteen server orders. Each tests its own conditions, then that the
// player is registered ("new+rescuer": that the player is not), and last
// the network; when any test fails nothing is sent (and no send stamp is
// set) and the order gives -1. The periodic ones keep their request id in
// a global (startup::State) and allow one request in flight each.

namespace online {

// "new+rescuer": registers the player once the Zorlet at team position 0
// has hatched; the id goes to `orequest_account`.
void nexus_new_rescuer();
// "update+rescuer": the player's counters, floor records, team and home;
// never from the battle room, forced or not; 5 minutes apart unless forced.
void nexus_update_rescuer(bool force);
// "get+dungeon+rescuers": rescuers to place on a new floor; the id is kept
// in `orequest_dungeon_rescuers` and given back.
int64_t nexus_get_dungeon_rescuers(int amount);
// "get+rescuer+data": a rescuer card's data, for the festival given (-1 none).
int64_t nexus_get_rescuer_data(double rescuer, double festival);
// "get+notifications": 3 minutes apart, 7 with battery saving.
void nexus_get_notifications();
// "get+festivals": 30 minutes apart, 45 with battery saving.
void nexus_get_festivals();
// "get+festival+data": a festival's team names.
int64_t nexus_get_festival_data(double festival);
// "get+festival+results": for the first festival waiting for its results;
// 30 minutes apart, 45 with battery saving.
void nexus_get_festival_result(double festival);
// "join+festival": joins a festival's team (0 or 1).
int64_t nexus_join_festival(double festival, int team);
// "get+festival+events": a festival's events.
int64_t nexus_get_festival_events(double festival);
// "update+festival+score": the festival's points, for a festival id of 0
// or more; 5 minutes apart unless forced. A real send is noted with the
// festival record, whose pending final score its answer settles. Gives the
// request id or -1.
int64_t nexus_update_festival_score(double festival, bool force);
// "prepare+battle": a fight against another rescuer.
int64_t nexus_battle_prepare(double rival);
// "prepare+rematch": a rematch of the battle a notification tells of.
int64_t nexus_rematch_prepare(double rival, double battle);
// "result+battle": 1 the player won, 0 lost, for the battle id the
// preparation gave (`dg_battle_id_online`).
int64_t nexus_battle_result(double rival, int result);
// "like+rescuer": its answer is never read, so no id is kept; the id (or
// -1 when nothing was sent) only tells whether it went out.
int64_t nexus_like_rescuer(double rival);

}  // namespace online
