#include "platform/room.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"

namespace plat {

namespace {

using nlohmann::json;

struct RoomTable {
  std::vector<std::unique_ptr<RoomDef>> rooms;
};

RoomTable& table() {
  static RoomTable t;
  return t;
}

uint32_t parse_color(const json& j, uint32_t fallback) {
  if (j.is_number()) return j.get<uint32_t>();
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    try {
      return static_cast<uint32_t>(std::stoul(s, nullptr, 16));
    } catch (...) {
      return fallback;
    }
  }
  return fallback;
}

Value to_value(const json& j) {
  if (j.is_string()) return Value(j.get<std::string>());
  if (j.is_boolean()) return Value(j.get<bool>() ? 1.0 : 0.0);
  if (j.is_number()) return Value(j.get<double>());
  return Value(0.0);
}

Tile parse_tile(const json& t) {
  Tile tile;
  if (t.is_array()) {
    // Compact form: [image, left, top, width, height, x, y, depth]
    if (t.size() < 8) throw std::runtime_error("a tile needs 8 values");
    tile.image = t[0].get<std::string>();
    tile.left = t[1].get<int>();
    tile.top = t[2].get<int>();
    tile.width = t[3].get<int>();
    tile.height = t[4].get<int>();
    tile.x = t[5].get<double>();
    tile.y = t[6].get<double>();
    tile.depth = t[7].get<double>();
    return tile;
  }
  tile.image = t.at("image").get<std::string>();
  tile.left = t.value("left", 0);
  tile.top = t.value("top", 0);
  tile.width = t.at("width").get<int>();
  tile.height = t.at("height").get<int>();
  tile.x = t.value("x", 0.0);
  tile.y = t.value("y", 0.0);
  tile.depth = t.value("depth", 0.0);
  tile.xscale = t.value("xscale", 1.0);
  tile.yscale = t.value("yscale", 1.0);
  tile.alpha = t.value("alpha", 1.0);
  return tile;
}

PlacedInstance parse_instance(const json& i) {
  PlacedInstance p;
  p.kind = i.at("kind").get<std::string>();
  p.x = i.value("x", 0.0);
  p.y = i.value("y", 0.0);
  p.xscale = i.value("xscale", 1.0);
  p.yscale = i.value("yscale", 1.0);
  p.angle = i.value("angle", 0.0);
  if (i.contains("fields")) {
    for (auto it = i["fields"].begin(); it != i["fields"].end(); ++it)
      p.fields.emplace_back(it.key(), to_value(it.value()));
  }
  return p;
}

void parse_background(const json& b, RoomDef& def) {
  int layer = b.value("layer", 0);
  if (layer < 0 || layer >= kBackgroundLayers) throw std::runtime_error("background layer out of range");
  auto& bg = def.backgrounds[static_cast<size_t>(layer)];
  bg.image = b.value("image", std::string());
  bg.visible = b.value("visible", true);
  bg.foreground = b.value("foreground", false);
  bg.htiled = b.value("htiled", true);
  bg.vtiled = b.value("vtiled", true);
  bg.stretch = b.value("stretch", false);
  bg.x = b.value("x", 0.0);
  bg.y = b.value("y", 0.0);
  bg.hspeed = b.value("hspeed", 0.0);
  bg.vspeed = b.value("vspeed", 0.0);
  bg.alpha = b.value("alpha", 1.0);
}

RoomDef parse_room(const json& j) {
  RoomDef def;
  def.name = j.at("name").get<std::string>();
  def.width = j.value("width", 640);
  def.height = j.value("height", 480);
  def.speed = j.value("speed", 60);
  if (j.contains("background_color")) def.background_color = parse_color(j["background_color"], 0);
  def.show_background_color = j.value("show_background_color", true);
  if (j.contains("view")) {
    const auto& v = j["view"];
    def.view.x = v.value("x", 0.0);
    def.view.y = v.value("y", 0.0);
    def.view.w = v.value("w", 640.0);
    def.view.h = v.value("h", 480.0);
    def.view.visible = v.value("visible", true);
  }
  if (j.contains("backgrounds"))
    for (const auto& b : j["backgrounds"]) parse_background(b, def);
  if (j.contains("tiles"))
    for (const auto& t : j["tiles"]) def.tiles.push_back(parse_tile(t));
  if (j.contains("instances"))
    for (const auto& i : j["instances"]) def.instances.push_back(parse_instance(i));
  if (def.width <= 0 || def.height <= 0 || def.speed <= 0) throw std::runtime_error("bad room size or speed");
  return def;
}

}  // namespace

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

void rooms_reset() { table().rooms.clear(); }

std::optional<RoomDef> room_parse(const std::string& text, std::string* error) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  try {
    return parse_room(j);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

int rooms_load_dir(const std::string& dir) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // numbering must not depend on the file system
  int added = 0;
  for (const auto& path : files) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    auto def = room_parse(ss.str(), &error);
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
