#include "dungeon/tile_file.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "frame/asset_registry.h"
#include "platform/rounding.h"

namespace dungeon {

namespace {

constexpr int kMaxScreensW = 7;
constexpr int kMaxScreensH = 4;
constexpr int kLineValues = 8;
// Longest whole number as text, sign included, plus its separator.
constexpr std::size_t kMaxNumberChars = 12;

int nearest(double v) { return static_cast<int>(plat::round_half_even(v)); }

// The nearest whole number to px / kCellPixels, halves to even: the same
// as rounding the real quotient, in whole numbers (a floor has thousands of
// tiles).
int nearest_cell(int px) {
  const int64_t p = px;
  const int64_t q = (p >= 0 ? p : p - (kCellPixels - 1)) / kCellPixels;  // rounded down
  const int64_t r = p - q * kCellPixels;
  const bool up = 2 * r > kCellPixels || (2 * r == kCellPixels && (q & 1) != 0);
  return static_cast<int>(up ? q + 1 : q);
}

// Writes the number and its separator at `at`, which has room for
// kMaxNumberChars; the end of what was written.
char* put_number(char* at, int v, char after) {
  at = std::to_chars(at, at + kMaxNumberChars, v).ptr;
  *at++ = after;
  return at;
}

void append_number(std::string& out, int v, char after) {
  std::array<char, kMaxNumberChars> digits{};
  out.append(digits.data(), put_number(digits.data(), v, after));
}

// Reads one whole number at p as std::from_chars reads an int: an optional
// '-', then decimal digits, inside the int range; nullptr when there is no
// such number. Tile files are mostly digits, and this is several times
// quicker than the general conversion.
const char* read_int(const char* p, const char* end, int& out) {
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  const uint64_t most = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
  const char* digits = p;
  uint64_t v = 0;
  for (; p != end && static_cast<unsigned char>(*p - '0') < 10; ++p) {
    v = v * 10 + static_cast<unsigned>(*p - '0');
    if (v > most) return nullptr;
  }
  if (p == digits) return nullptr;
  out = static_cast<int>(negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
  return p;
}

// Parses a line of whole numbers apart by single spaces into `out`; false
// unless it holds exactly out.size() of them.
template <std::size_t N>
bool parse_numbers(std::string_view line, std::array<int, N>& out) {
  const char* p = line.data();
  const char* end = p + line.size();
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0 && (p == end || *p++ != ' ')) return false;
    p = read_int(p, end, out[i]);
    if (!p) return false;
  }
  return p == end;
}

}  // namespace

TileLine tile_line_of(const FloorTile& t) {
  return {nearest_cell(t.x), nearest_cell(t.y), t.left, t.top, t.width, t.height, t.set, nearest(t.depth)};
}

bool is_floor_room_size(int width_px, int height_px) {
  auto fits = [](int px, int pitch, int frame_cells, int most) {
    for (int n = 1; n <= most; ++n)
      if (px == (pitch * n - 1 + 2 * frame_cells) * kCellPixels) return true;
    return false;
  };
  return fits(width_px, kScreenPitchW, kFrameCellsX, kMaxScreensW) &&
         fits(height_px, kScreenPitchH, kFrameCellsY, kMaxScreensH);
}

bool TileFileWriter::start(std::string_view name, int room_w_px, int room_h_px, const std::vector<FloorTile>& tiles) {
  file_.abandon();
  name_ = name;
  lines_.clear();
  lines_.reserve(tiles.size());
  next_ = 0;
  for (const FloorTile& t : tiles)
    if (!t.removed) lines_.push_back(tile_line_of(t));
  buffer_.clear();
  append_number(buffer_, room_w_px, ' ');
  append_number(buffer_, room_h_px, '\n');
  const bool ok = file_.open(name_) && file_.append(buffer_);
  state_ = ok ? TileFileProgress::More : TileFileProgress::Failed;
  if (!ok) file_.abandon();
  return ok;
}

TileFileProgress TileFileWriter::step() {
  if (state_ != TileFileProgress::More) return state_;
  const std::size_t last = std::min(lines_.size(), next_ + kTileLinesPerStep);
  // Formatted straight into a buffer long enough for the longest lines.
  buffer_.resize((last - next_) * kLineValues * kMaxNumberChars);
  char* at = buffer_.data();
  for (; next_ < last; ++next_) {
    const TileLine& l = lines_[next_];
    for (int v : {l.col, l.row, l.left, l.top, l.width, l.height, l.set}) at = put_number(at, v, ' ');
    at = put_number(at, l.depth, '\n');
  }
  buffer_.resize(static_cast<std::size_t>(at - buffer_.data()));
  if (!file_.append(buffer_)) return state_ = TileFileProgress::Failed;
  if (next_ < lines_.size()) return state_;
  state_ = file_.commit() ? TileFileProgress::Done : TileFileProgress::Failed;
  return state_;
}

TileFileProgress TileFileWriter::finish() {
  while (step() == TileFileProgress::More) {
  }
  return state_;
}

bool TileFileReader::open(std::string_view name) {
  text_.clear();
  pos_ = 0;
  line_ = 0;
  room_w_ = room_h_ = 0;
  fault_ = TileFileFault::None;
  fault_line_ = 0;
  auto bytes = plat::read_text(name, plat::kDataFileCap);
  if (!bytes) return stop(TileFileFault::Missing);
  text_ = std::move(*bytes);
  const std::size_t end = text_.find('\n');
  std::array<int, 2> size{};
  ++line_;
  if (end == std::string::npos || !parse_numbers(std::string_view(text_).substr(0, end), size))
    return stop(TileFileFault::BadHeader);
  if (!is_floor_room_size(size[0], size[1])) return stop(TileFileFault::RoomSize);
  room_w_ = size[0];
  room_h_ = size[1];
  pos_ = end + 1;
  return true;
}

TileFileProgress TileFileReader::step(const std::function<void(const TileLine&)>& on_tile) {
  if (fault_ != TileFileFault::None) return TileFileProgress::Failed;
  for (int n = 0; n < kTileLinesPerStep; ++n) {
    if (pos_ == text_.size()) return TileFileProgress::Done;
    ++line_;
    const std::size_t end = text_.find('\n', pos_);
    // Every line written ends with a line break: one without was cut off.
    std::array<int, kLineValues> v{};
    const bool good = end != std::string::npos &&
                      parse_numbers(std::string_view(text_).substr(pos_, end - pos_), v) && v[4] > 0 && v[5] > 0;
    const TileLine t{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
    if (!good || !frame::tileset_name(t.set)) {
      stop(good ? TileFileFault::UnknownTileSet : TileFileFault::BadLine);
      return TileFileProgress::Failed;
    }
    pos_ = end + 1;
    on_tile(t);
  }
  return pos_ == text_.size() ? TileFileProgress::Done : TileFileProgress::More;
}

bool TileFileReader::stop(TileFileFault f) {
  fault_ = f;
  fault_line_ = line_;
  text_.clear();
  pos_ = 0;
  return false;
}

void block_cells_under(const TileLine& t, int grid_w, int grid_h, std::vector<uint8_t>& move_matrix) {
  if (t.col < kFrameCellsX || t.row < kFrameCellsY || !depth_blocks(t.depth)) return;
  if (grid_w <= 0 || grid_h <= 0 || move_matrix.size() < static_cast<std::size_t>(grid_w) * grid_h) return;
  // In 64 bits and bounded by the grid, so no tile size overflows or costs
  // more than the grid.
  const int64_t x0 = int64_t{t.col} - kFrameCellsX;
  const int64_t y0 = int64_t{t.row} - kFrameCellsY;
  const int64_t x1 = std::min<int64_t>(grid_w, x0 + std::max(0, t.width / kCellPixels));
  const int64_t y1 = std::min<int64_t>(grid_h, y0 + std::max(0, t.height / kCellPixels));
  for (int64_t y = y0; y < y1; ++y)
    for (int64_t x = x0; x < x1; ++x) move_matrix[static_cast<std::size_t>(y * grid_w + x)] = kCellBlocked;
}

}  // namespace dungeon
