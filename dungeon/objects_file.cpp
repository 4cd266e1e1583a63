/*
 * Converts a floor's objects record to its stored text and back. Encoding puts the minimap inside
 * the record, writes the JSON and appends a salted digest; decoding cuts the digest off, rebuilds
 * the record and reports whether the two agree. The minimap then has to be taken out with a
 * separate call.
 */
#include "dungeon/objects_file.h"

#include "dungeon/floor_files.h"
#include "platform/containers.h"
#include "platform/crypto.h"
#include "platform/json.h"
#include "platform/textfile.h"
#include "startup/settings.h"

namespace dungeon {

namespace {

constexpr std::string_view kMinimapKey = "minimap";
constexpr std::string_view kGameVersionKey = "game_version";

}  // namespace

std::string objects_digest(std::string_view json) {
  std::string salted;
  salted.reserve(json.size() + startup::settings::kLayoutSalt.size());
  salted.append(json).append(startup::settings::kLayoutSalt);
  return plat::sha1_hex(salted);
}

std::string encode_objects_file(int objects, int minimap, ObjectsFileEnd end) {
  plat::KeyedMap* record = plat::map_get(objects);
  if (record) {
    record->set(kMinimapKey, plat::Value(plat::json_encode_map(minimap)));
    record->set(kGameVersionKey, plat::Value(kObjectsFileGameVersion));
  }
  std::string text = plat::json_encode_map(objects);
  // Only the minimap text is taken out again; the game version stays in the caller's record.
  if (record) record->erase(kMinimapKey);
  // The digest is computed from the JSON alone, before it is appended to the same string.
  text += objects_digest(text);
  if (end == ObjectsFileEnd::ZeroByte) text += '\0';
  return text;
}

std::optional<DecodedObjects> decode_objects_file(std::string_view bytes) {
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  // A digest is plain ASCII: counting bytes is counting its characters, and
  // a text whose last 40 bytes are not all digits fails the comparison.
  if (text.size() < kObjectsDigestChars) return std::nullopt;
  // A text of 140 characters gives 100 of JSON and 40 of digest.
  const std::string_view json = text.substr(0, text.size() - kObjectsDigestChars);
  const std::string_view stored = text.substr(json.size());
  const int objects = plat::json_decode_map(json);
  if (objects < 0) return std::nullopt;
  // A wrong digest still yields the record, so callers must look at `digest_matches` themselves.
  return DecodedObjects{objects, objects_digest(json) == stored};
}

int take_minimap(int objects) {
  plat::KeyedMap* record = plat::map_get(objects);
  const plat::Value* text = record ? record->find(kMinimapKey) : nullptr;
  int minimap = text && text->is_string() ? plat::json_decode_map(text->str()) : -1;
  // Missing, non-text or undecodable minimaps all end here, so the caller gets a map of its own in
  // each case.
  if (minimap < 0) minimap = plat::map_create();
  if (record) record->erase(kMinimapKey);
  return minimap;
}

bool save_objects_file(int dungeon, int objects, int minimap) {
  return plat::write_text_atomic(objects_file_name(dungeon),
                                 encode_objects_file(objects, minimap, ObjectsFileEnd::Digest));
}

}  // namespace dungeon
