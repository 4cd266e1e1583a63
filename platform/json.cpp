#include "platform/json.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/containers.h"
#include "platform/json_bounded.h"

namespace plat {

namespace {

using Json = nlohmann::ordered_json;  // keeps the text's key order

constexpr int kMaxDepth = 128;

// ---- Writing ----

void write_map(std::string& out, const KeyedMap& map, int depth);
void write_list(std::string& out, const ValueList& list, int depth);

// Printable ASCII other than the quote and the backslash stands in a JSON
// string as it is.
bool needs_no_escaping(const std::string& s) {
  for (const char c : s)
    if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
  return true;
}

void write_string(std::string& out, const std::string& s) {
  // Nearly every key and value is plain ASCII: quoted directly, which is
  // what the full serializer writes too, without building a JSON value a
  // string (saving spends most of its time here otherwise).
  if (needs_no_escaping(s)) {
    out += '"';
    out += s;
    out += '"';
    return;
  }
  // Invalid UTF-8 (never produced by the game itself) becomes U+FFFD rather
  // than an exception.
  out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void write_real(std::string& out, double v) { out += std::isfinite(v) ? real_text(v) : "0"; }

void write_value(std::string& out, const Value& value, ChildKind child, int depth) {
  // Only a child's value is a container id; any other real may be far
  // outside the range of an int.
  const int id = child == ChildKind::None ? -1 : static_cast<int>(value.real());
  const KeyedMap* map = child == ChildKind::Map ? map_get(id) : nullptr;
  const ValueList* list = child == ChildKind::List ? list_get(id) : nullptr;
  if (child != ChildKind::None && (depth >= kMaxDepth || (!map && !list))) {
    out += "-1";
  } else if (map) {
    write_map(out, *map, depth + 1);
  } else if (list) {
    write_list(out, *list, depth + 1);
  } else if (value.is_string()) {
    write_string(out, value.str());
  } else {
    write_real(out, value.real());
  }
}

void write_map(std::string& out, const KeyedMap& map, int depth) {
  out += '{';
  bool first = true;
  for (const auto& e : map.entries()) {
    if (!first) out += ',';
    first = false;
    write_string(out, e.key);
    out += ':';
    write_value(out, e.value, e.child, depth);
  }
  out += '}';
}

void write_list(std::string& out, const ValueList& list, int depth) {
  out += '[';
  bool first = true;
  for (const auto& s : list.slots()) {
    if (!first) out += ',';
    first = false;
    write_value(out, s.value, s.child, depth);
  }
  out += ']';
}

// ---- Reading ----

bool fill_map(KeyedMap& map, const Json& object, int depth);
bool fill_list(ValueList& list, const Json& array, int depth);

Value plain_value(const Json& j) {
  switch (j.type()) {
    case Json::value_t::string: return Value(j.get_ref<const std::string&>());
    case Json::value_t::boolean: return Value(j.get<bool>() ? 1.0 : 0.0);
    case Json::value_t::number_integer: return Value(static_cast<double>(j.get<int64_t>()));
    case Json::value_t::number_unsigned: return Value(static_cast<double>(j.get<uint64_t>()));
    case Json::value_t::number_float: return Value(j.get<double>());
    default: return Value();  // null
  }
}

// Builds a nested container; -1 (nothing left behind) when it cannot be read.
int decode_child(const Json& j, int depth) {
  if (depth >= kMaxDepth) return -1;
  if (j.is_object()) {
    int id = map_create();
    if (fill_map(*map_get(id), j, depth + 1)) return id;
    map_destroy(id);
  } else {
    int id = list_create();
    if (fill_list(*list_get(id), j, depth + 1)) return id;
    list_destroy(id);
  }
  return -1;
}

bool is_container(const Json& j) { return j.is_object() || j.is_array(); }

bool fill_map(KeyedMap& map, const Json& object, int depth) {
  for (const auto& [key, j] : object.items()) {
    if (!is_container(j)) {
      map.set(key, plain_value(j));
      continue;
    }
    int child = decode_child(j, depth);
    if (child < 0) return false;
    if (j.is_object() ? !map.set_child_map(key, child) : !map.set_child_list(key, child)) return false;
  }
  return true;
}

bool fill_list(ValueList& list, const Json& array, int depth) {
  for (const auto& j : array) {
    if (!is_container(j)) {
      list.push_back(plain_value(j));
      continue;
    }
    int child = decode_child(j, depth);
    if (child < 0) return false;
    if (j.is_object() ? !list.push_child_map(child) : !list.push_child_list(child)) return false;
  }
  return true;
}

}  // namespace

std::string json_encode_map(int map_id) {
  const KeyedMap* map = map_get(map_id);
  if (!map) return "{}";
  std::string out;
  write_map(out, *map, 1);
  return out;
}

std::string json_encode_list(int list_id) {
  const ValueList* list = list_get(list_id);
  if (!list) return "[]";
  std::string out;
  write_list(out, *list, 1);
  return out;
}

int json_decode_map(std::string_view text) {
  int id = -1;
  try {
    std::optional<Json> doc = json_parse_bounded<Json>(text, kMaxDepth);
    if (!doc || !doc->is_object()) return -1;
    id = map_create();
    if (fill_map(*map_get(id), *doc, 1)) return id;
  } catch (...) {
    // Out of memory or a library error: treated as unreadable text.
  }
  map_destroy(id);
  return -1;
}

}  // namespace plat
