#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The objects file of a floor: the JSON text of the floor's objects record
// (carrying the minimap record as JSON text under "minimap" and the game
// version) followed by 40 lower-case hexadecimal digits, the SHA-1 of the
// JSON bytes and the layout salt. Stored at the end of generation it ends
// with one zero byte; stored on leaving the floor it ends with the digest.
namespace dungeon {

// The game version the file records.
inline constexpr int kObjectsFileGameVersion = 13;
// Characters of the digest at the end of the text.
inline constexpr std::size_t kObjectsDigestChars = 40;

// Whether the stored text ends with a zero byte after its digest.
enum class ObjectsFileEnd { Digest, ZeroByte };

// The digest of a JSON text: SHA-1 over its bytes and the layout salt.
std::string objects_digest(std::string_view json);

// The file's bytes for the objects record (a map id) and the minimap record:
// "minimap" (the minimap's JSON text) and "game_version" are stored in the
// record for the encoding and "minimap" removed again after it. The record's
// texts are written as valid UTF-8 (bad bytes replaced), so the digest is
// over what a reader gets back.
std::string encode_objects_file(int objects, int minimap, ObjectsFileEnd end);

// A stored objects text taken apart: the record decoded from its JSON (a new
// map id) and whether the stored digest is the one its JSON has. The verdict
// comes before any object is built from the record.
struct DecodedObjects {
  int objects = -1;
  bool digest_matches = false;
};

// Takes the text up to the first zero byte (or the end), splits off the last
// 40 characters as the digest and decodes the rest. nullopt when the text is
// shorter than a digest or its JSON is not an object.
std::optional<DecodedObjects> decode_objects_file(std::string_view bytes);

// Takes "minimap" out of a decoded objects record: a new map holding the
// minimap record it spells (empty when it spells none).
int take_minimap(int objects);

// Stores the floor's objects file now (no zero byte), replacing the old one
// whole or not at all; false when it could not be written.
bool save_objects_file(int dungeon, int objects, int minimap);

}  // namespace dungeon
