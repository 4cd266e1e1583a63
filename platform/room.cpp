/*
 * Turns JSON room descriptions into RoomDef values and keeps them in one shared table, where a
 * room's number is its position. rooms_load_dir sorts the files, passes their text to room_parse
 * and stores the results through room_add. The parse helpers throw on a bad field and room_parse
 * turns that into nullopt with a reason, so one broken file is logged and skipped while the others
 * still load.
 */
#include "platform/room.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/file_io.h"
#include "platform/json_fields.h"
#include "platform/log.h"

namespace plat {

namespace {

using nlohmann::json;

// A separate allocation per room keeps the pointers given out by room_find and room_by_index valid
// while the vector grows.
struct RoomTable {
  std::vector<std::unique_ptr<RoomDef>> rooms;
};

RoomTable& table() {
  static RoomTable t;
  return t;
}

// Limits of a room file's numbers: sizes and source rectangles in pixels.
constexpr int kMaxRoomPixels = 1 << 20;
constexpr int kMaxRoomSpeed = 1000;

uint32_t parse_color(const json& j, const std::string& what) {
  if (j.is_number()) return static_cast<uint32_t>(json_int(j, what, 0, 0xFFFFFF));
  std::string s = json_text(j, what);
  if (!s.empty() && s[0] == '#') s = s.substr(1);
  // Checked before std::stoul, which would accept a sign, spaces or a 0x prefix and stop quietly
  // at a bad character. Short text is read as a plain number: "#FF" gives 0x0000FF.
  if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    throw FieldError(what + ": not a colour (#RRGGBB)");
  }
  return static_cast<uint32_t>(std::stoul(s, nullptr, 16));
}

Value to_value(const json& j) {
  if (j.is_string()) return Value(j.get<std::string>());
  if (j.is_boolean()) return Value(j.get<bool>() ? 1.0 : 0.0);
  if (j.is_number()) return Value(j.get<double>());
  return Value(0.0);
}

int pixels(const json& j, const std::string& what) { return json_int(j, what, -kMaxRoomPixels, kMaxRoomPixels); }

// Neither form sets the id: it stays -1 until Runtime::enter_room numbers the tile. The compact
// form leaves scale and alpha at 1 and ignores values past the eighth.
Tile parse_tile(const json& t, const std::string& what) {
  Tile tile;
  if (t.is_array()) {
    // Compact form: [image, left, top, width, height, x, y, depth]
    if (t.size() < 8) throw FieldError(what + ": a tile needs 8 values");
    tile.image = json_text(t[0], what);
    tile.left = pixels(t[1], what);
    tile.top = pixels(t[2], what);
    tile.width = pixels(t[3], what);
    tile.height = pixels(t[4], what);
    tile.x = json_real(t[5], what);
    tile.y = json_real(t[6], what);
    tile.depth = json_real(t[7], what);
    return tile;
  }
  const JsonFields f(t, what);
  tile.image = json_text(f.at("image"), f.name("image"));
  tile.left = f.integer("left", 0, -kMaxRoomPixels, kMaxRoomPixels);
  tile.top = f.integer("top", 0, -kMaxRoomPixels, kMaxRoomPixels);
  tile.width = pixels(f.at("width"), f.name("width"));
  tile.height = pixels(f.at("height"), f.name("height"));
  tile.x = f.real("x", 0.0);
  tile.y = f.real("y", 0.0);
  tile.depth = f.real("depth", 0.0);
  tile.xscale = f.real("xscale", 1.0);
  tile.yscale = f.real("yscale", 1.0);
  tile.alpha = f.real("alpha", 1.0);
  return tile;
}

PlacedInstance parse_instance(const json& i, const std::string& what) {
  const JsonFields f(i, what);
  PlacedInstance p;
  p.kind = json_text(f.at("kind"), f.name("kind"));
  p.x = f.real("x", 0.0);
  p.y = f.real("y", 0.0);
  p.xscale = f.real("xscale", 1.0);
  p.yscale = f.real("yscale", 1.0);
  p.angle = f.real("angle", 0.0);
  if (f.has("fields")) {
    const auto& fields = f.at("fields");
    if (!fields.is_object()) throw FieldError(f.name("fields") + ": not an object");
    // A nlohmann json object is sorted by key, so these fields are later set in alphabetical
    // order, not in file order.
    for (auto it = fields.begin(); it != fields.end(); ++it) p.fields.emplace_back(it.key(), to_value(it.value()));
  }
  return p;
}

// The slot comes from `layer`, not from the place in the list, so two entries without a layer both
// write slot 0 and the later one wins. A layer named in a file is visible unless it says
// otherwise, while an untouched slot stays hidden.
void parse_background(const json& b, const std::string& what, RoomDef& def) {
  const JsonFields f(b, what);
  const int layer = f.integer("layer", 0, 0, kBackgroundLayers - 1);
  auto& bg = def.backgrounds[static_cast<size_t>(layer)];
  bg.image = f.text("image", std::string());
  bg.visible = f.flag("visible", true);
  bg.foreground = f.flag("foreground", false);
  bg.htiled = f.flag("htiled", true);
  bg.vtiled = f.flag("vtiled", true);
  bg.stretch = f.flag("stretch", false);
  bg.x = f.real("x", 0.0);
  bg.y = f.real("y", 0.0);
  bg.hspeed = f.real("hspeed", 0.0);
  bg.vspeed = f.real("vspeed", 0.0);
  bg.alpha = f.real("alpha", 1.0);
}

// Calls `parse` on each element of the list field `key`, named "key[i]".
template <class Parse>
void each_element(const JsonFields& f, const char* key, Parse parse) {
  if (!f.has(key)) return;
  const auto& list = f.at(key);
  if (!list.is_array()) throw FieldError(f.name(key) + ": not a list");
  for (std::size_t i = 0; i < list.size(); ++i) parse(list[i], std::string(key) + "[" + std::to_string(i) + "]");
}

// At this level the name is the one field without a default. An exception from a single tile or
// instance abandons the entire room, so a half-read RoomDef never gets out.
RoomDef parse_room(const json& j) {
  const JsonFields f(j, "");
  RoomDef def;
  def.name = json_text(f.at("name"), "name");
  def.width = f.integer("width", 640, 1, kMaxRoomPixels);
  def.height = f.integer("height", 480, 1, kMaxRoomPixels);
  def.speed = f.integer("speed", 60, 1, kMaxRoomSpeed);
  if (f.has("background_color")) def.background_color = parse_color(f.at("background_color"), "background_color");
  def.show_background_color = f.flag("show_background_color", true);
  if (f.has("view")) {
    const JsonFields v(f.at("view"), "view");
    def.view.x = v.real("x", 0.0);
    def.view.y = v.real("y", 0.0);
    def.view.w = v.real("w", 640.0);
    def.view.h = v.real("h", 480.0);
    def.view.visible = v.flag("visible", true);
  }
  each_element(f, "backgrounds", [&](const json& b, const std::string& what) { parse_background(b, what, def); });
  each_element(f, "tiles", [&](const json& t, const std::string& what) { def.tiles.push_back(parse_tile(t, what)); });
  each_element(f, "instances",
               [&](const json& i, const std::string& what) { def.instances.push_back(parse_instance(i, what)); });
  return def;
}

}  // namespace

// A known name is overwritten in place and keeps its number: adding a, b, a returns 0, 1, 0 and
// leaves two rooms. Pointers already handed out then see the new contents.
int room_add(RoomDef def) {
  auto& rooms = table().rooms;
  for (size_t i = 0; i < rooms.size(); ++i) {
    if (rooms[i]->name == def.name) {
      *rooms[i] = std::move(def);
      return static_cast<int>(i);
    }
  }
  rooms.push_back(std::make_unique<RoomDef>(std::move(def)));
  return static_cast<int>(rooms.size() - 1);
}

const RoomDef* room_find(const std::string& name) {
  for (const auto& r : table().rooms)
    if (r->name == name) return r.get();
  return nullptr;
}

const RoomDef* room_by_index(int index) {
  auto& rooms = table().rooms;
  if (index < 0 || static_cast<size_t>(index) >= rooms.size()) return nullptr;
  return rooms[static_cast<size_t>(index)].get();
}

int room_index(const std::string& name) {
  auto& rooms = table().rooms;
  for (size_t i = 0; i < rooms.size(); ++i)
    if (rooms[i]->name == name) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> room_names() {
  std::vector<std::string> out;
  for (const auto& r : table().rooms) out.push_back(r->name);
  return out;
}

// Frees the RoomDefs, so pointers from room_find must not be used afterwards. Numbering starts
// again at 0.
void rooms_reset() { table().rooms.clear(); }

// `error` may be null and is written only on failure.
std::optional<RoomDef> room_parse(const std::string& text, std::string* error) {
  auto j = json_parse_asset(text);
  if (!j || !j->is_object()) {
    if (error) *error = "not a JSON object, or nested too deep";
    return std::nullopt;
  }
  try {
    return parse_room(*j);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

// The error_code overload makes a directory that can't be opened yield no entries, so the result
// is 0 instead of an exception. The count is of files loaded, so a file that replaces a room of
// the same name counts too.
int rooms_load_dir(const std::string& dir) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // The order is by text, so room10.json comes before room2.json.
  std::sort(files.begin(), files.end());  // numbering must not depend on the file system
  int added = 0;
  for (const auto& path : files) {
    FileRead read = read_file_bounded(path.string(), kRoomFileCap);
    std::string error = read_fault_text(read.fault);
    std::optional<RoomDef> def;
    if (read) def = room_parse(read.bytes, &error);
    if (!def) {
      log_line("room file " + path.string() + " skipped: " + error);
      continue;
    }
    room_add(std::move(*def));
    ++added;
  }
  return added;
}

}  // namespace plat
