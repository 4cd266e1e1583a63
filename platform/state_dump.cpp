/*
 * Keeps a list of keyed functions and calls them at each dump, so the values are those of that
 * moment and not of registration.
 */
#include "platform/state_dump.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace plat {

namespace {
std::vector<std::pair<std::string, std::function<std::string()>>>& fields() {
  static std::vector<std::pair<std::string, std::function<std::string()>>> f;
  return f;
}
}  // namespace

void state_dump_add(const std::string& key, std::function<std::string()> json_value) {
  // A key added again keeps its old place in the order and only changes its function.
  for (auto& [k, fn] : fields()) {
    if (k == key) {
      fn = std::move(json_value);
      return;
    }
  }
  fields().emplace_back(key, std::move(json_value));
}

void state_dump_remove(const std::string& key) {
  auto& f = fields();
  std::erase_if(f, [&](const auto& p) { return p.first == key; });
}

std::string state_dump_json() {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, fn] : fields()) {
    // Parsing without exceptions turns malformed text into null for that key, so the other fields
    // still come out.
    auto v = nlohmann::ordered_json::parse(fn(), nullptr, false);
    out[key] = v.is_discarded() ? nlohmann::ordered_json(nullptr) : v;
  }
  return out.dump(2);
}

std::string json_quote(const std::string& text) { return nlohmann::json(text).dump(); }

}  // namespace plat
