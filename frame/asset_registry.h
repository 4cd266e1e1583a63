#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "platform/sprite.h"

namespace frame {

// One numbered asset: the number the game's tables use and the name of the
// file or manifest entry that holds it.
struct AssetEntry {
  int number;
  const char* name;
};

// Names of numbered assets; nullptr when the number names nothing.
const char* sprite_name(int id);
const char* sound_name(int number);
const char* room_name(int number);
const char* path_name(int number);
const char* font_name(int number);
const char* tileset_name(int number);

// The loaded sprite behind a number; nullptr when it names none.
const plat::Sprite* sprite_by_number(int id);

// The number of a named sprite, -1 when no number maps to it.
int sprite_id(std::string_view name);

// True for the sound numbers that are music tracks (looping, priority 50).
bool is_music_track(int number);

// Every entry of each table, in ascending number order.
std::vector<AssetEntry> sprite_entries();
std::vector<AssetEntry> sound_entries();
std::vector<AssetEntry> room_entries();
std::vector<AssetEntry> path_entries();
std::vector<AssetEntry> font_entries();
std::vector<AssetEntry> tileset_entries();

// Poses of a Zorlet sprite set, in set order.
enum class ZorletPose { Mini = 0, Normal = 1, Eyes = 2, Damage = 3, Attack = 4 };

// The sprite id of one pose of a kind's stage row (kind 0..19, version,
// stage 0 or 1), with the rows' sharing applied; -1 for a row that does
// not exist.
int zorlet_pose_sprite(int kind, int version, int stage, ZorletPose pose);
// The five ids of a stage row in set order (all -1 for a missing row).
std::array<int, 5> zorlet_sprite_set(int kind, int version, int stage);
// The shadow of a stage row; the standard shadow for any other row.
int zorlet_shadow_sprite(int kind, int version, int stage);
// The set every egg shows: icon, then the figure four times.
std::array<int, 5> egg_sprite_set(bool special);
// True when a kind's version has a stage row.
bool zorlet_row_exists(int kind, int version, int stage);

// Sprite ids the game's tables use by number.
namespace sprite_ids {
inline constexpr int kShadow = 6;
inline constexpr int kHomeBackdropA = 40;
inline constexpr int kIconCancel = 73;
inline constexpr int kIconZorlets = 75;
inline constexpr int kIconSettings = 76;
inline constexpr int kIconOk = 77;
inline constexpr int kIconZorldex = 82;
inline constexpr int kIconItems = 94;
inline constexpr int kIconNotifications = 99;
inline constexpr int kIconBack = 105;
inline constexpr int kSparkleSmallPink = 222;
inline constexpr int kSparkleSmallOrange = 223;
inline constexpr int kShopRow = 261;
inline constexpr int kIconLevelUp = 267;
inline constexpr int kIconRescuerCard = 384;
inline constexpr int kSparkleLargePink = 396;
inline constexpr int kSparkleLargeOrange = 397;
}  // namespace sprite_ids

}  // namespace frame
