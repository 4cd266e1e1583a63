#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

// Reading JSON text that came from outside (save lines, server answers,
// asset files) into a tree, with its nesting bounded while it is read.

namespace plat {

namespace json_detail {

// The library's own tree builder, stopped by the first container that
// would open deeper than the limit: parsing ends there, before the rest of
// the text costs time or memory.
template <class Json>
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
  using Base = nlohmann::detail::json_sax_dom_parser<Json>;

 public:
  DepthLimitedBuilder(Json& root, int max_depth) : Base(root, false), max_depth_(max_depth) {}

  bool start_object(std::size_t n) { return open() && Base::start_object(n); }
  bool start_array(std::size_t n) { return open() && Base::start_array(n); }
  bool end_object() { return close() && Base::end_object(); }
  bool end_array() { return close() && Base::end_array(); }
  bool too_deep() const { return too_deep_; }

 private:
  bool open() {
    too_deep_ = ++depth_ > max_depth_;
    return !too_deep_;
  }
  bool close() {
    --depth_;
    return true;
  }

  int max_depth_;
  int depth_ = 0;
  bool too_deep_ = false;
};

}  // namespace json_detail

// The tree of the JSON text, or nullopt when the text is not valid JSON or
// opens a container deeper than `max_depth` levels (the outermost is level
// 1). Never throws.
template <class Json>
std::optional<Json> json_parse_bounded(std::string_view text, int max_depth) {
  try {
    Json root;
    json_detail::DepthLimitedBuilder<Json> builder(root, max_depth);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
    if (builder.too_deep() || builder.is_errored()) return std::nullopt;
    return root;
  } catch (...) {
    // Out of memory or a library error: the text counts as unreadable.
    return std::nullopt;
  }
}

}  // namespace plat
