#include "platform/json.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/containers.h"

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

// Builds the containers straight from the parser's events, in the text's
// order: each map or list is made and attached to its parent as it opens,
// so a failure anywhere leaves only the top map to destroy, and no tree of
// the whole text is ever built first (an ordered tree costs time growing
// with the square of an object's keys).
class ContainerBuilder {
 public:
  using binary_t = Json::binary_t;

  int root() const { return root_; }

  bool null() { return put(Value()); }
  bool boolean(bool b) { return put(Value(b ? 1.0 : 0.0)); }
  bool number_integer(Json::number_integer_t v) { return put(Value(static_cast<double>(v))); }
  bool number_unsigned(Json::number_unsigned_t v) { return put(Value(static_cast<double>(v))); }
  bool number_float(Json::number_float_t v, const std::string&) { return put(Value(v)); }
  bool string(std::string& s) { return put(Value(s)); }
  bool binary(binary_t&) { return false; }
  bool start_object(std::size_t) { return open(ChildKind::Map); }
  bool key(std::string& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(ChildKind::List); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  // An open container; its pointer stays good while it is open, since
  // only the text's own containers are made or changed meanwhile and
  // none is destroyed.
  struct Open {
    ChildKind kind;
    int id;
    KeyedMap* map = nullptr;
    ValueList* list = nullptr;
  };

  // A plain value into the innermost container; nothing may stand outside
  // the top object.
  bool put(Value v) {
    if (stack_.empty()) return false;
    const Open& top = stack_.back();
    if (top.map)
      top.map->set(key_, std::move(v));
    else
      top.list->push_back(std::move(v));
    return true;
  }

  static Open opened(ChildKind kind, int id) {
    return kind == ChildKind::Map ? Open{kind, id, map_get(id), nullptr} : Open{kind, id, nullptr, list_get(id)};
  }

  bool open(ChildKind kind) {
    if (static_cast<int>(stack_.size()) >= kMaxDepth) return false;
    if (stack_.empty()) {
      if (kind != ChildKind::Map || root_ >= 0) return false;
      root_ = map_create();
      stack_.push_back(opened(kind, root_));
      return true;
    }
    const int id = kind == ChildKind::Map ? map_create() : list_create();
    const Open& parent = stack_.back();
    bool adopted = false;
    if (parent.map) {
      KeyedMap& m = *parent.map;
      adopted = kind == ChildKind::Map ? m.set_child_map(key_, id) : m.set_child_list(key_, id);
    } else {
      ValueList& l = *parent.list;
      adopted = kind == ChildKind::Map ? l.push_child_map(id) : l.push_child_list(id);
    }
    if (!adopted) {
      kind == ChildKind::Map ? map_destroy(id) : list_destroy(id);
      return false;
    }
    stack_.push_back(opened(kind, id));
    return true;
  }

  bool close() {
    stack_.pop_back();
    return true;
  }

  int root_ = -1;
  std::string key_;
  std::vector<Open> stack_;
};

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
  ContainerBuilder builder;
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &builder);
  } catch (...) {
    // Out of memory or a library error: treated as unreadable text.
  }
  if (ok) return builder.root();
  map_destroy(builder.root());
  return -1;
}

}  // namespace plat
