/*
 * Limits texts by characters rather than bytes, and applies that limit to the names in a record.
 */
#include "startup/save_bounds.h"

#include "platform/containers.h"

namespace startup {

namespace {

// In UTF-8 each byte after a character's first has the form 10xxxxxx.
bool continues_a_character(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool ends_with(std::string_view key, std::string_view end) {
  return key.size() >= end.size() && key.substr(key.size() - end.size()) == end;
}

// A Zorlet's or a rescuer's name, and the rescuer a Zorlet was found by.
bool is_name_key(std::string_view key) { return ends_with(key, "_name") || ends_with(key, "_rescuer"); }

}  // namespace

std::string cut_to_characters(std::string_view text, std::size_t characters) {
  std::size_t end = 0;
  for (std::size_t seen = 0; end < text.size(); ++end) {
    if (continues_a_character(static_cast<unsigned char>(text[end]))) continue;
    // Stops at the first byte of the first character too many: "né!" cut to 2 characters keeps 3
    // bytes.
    if (seen++ == characters) break;
  }
  return std::string(text.substr(0, end));
}

void cut_names_in_record(int map) {
  plat::KeyedMap* m = plat::map_get(map);
  if (!m) return;
  for (const std::string& key : m->keys()) {
    // Values that are not texts are left alone, even under a name key.
    const plat::Value* v = m->find(key);
    if (v && v->is_string() && is_name_key(key)) m->set(key, cut_to_characters(v->str(), kNameCharacters));
  }
}

}  // namespace startup
