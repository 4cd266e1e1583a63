/*
 * Finds the track for a room by comparing its exact name with a short table; a name without an
 * entry falls through to the world-map track.
 */
#include "battle/return_music.h"

#include <array>
#include <string_view>
#include <utility>

#include "frame/music.h"
#include "startup/rooms.h"

namespace battle {

namespace {

constexpr std::array<std::pair<std::string_view, int>, 2> kRoomTracks = {{
    {"rm_GereratedLevel", frame::kTrackDungeon},
    {startup::kRoomRefuge, frame::kTrackHome},
}};

}  // namespace

int get_bgm_room(const std::string& room) {
  for (const auto& [name, track] : kRoomTracks)
    if (room == name) return track;
  return frame::kTrackWorldMap;
}

}  // namespace battle
