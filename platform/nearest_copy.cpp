/*
 * Copies an image under a scale and shift by moving whole runs of pixels instead of sampling them
 * one by one. copy first rejects what it cannot handle, then has learn bring the row table and the
 * column runs up to date, and finally fills the box row by row from them. The tables depend on the
 * transform and sizes but not on the pixels, so they are kept between calls and rebuilt when one
 * of those changes.
 */
#include "platform/nearest_copy.h"

#include <pixman.h>

#include <cstddef>
#include <cstring>

namespace plat {

namespace {

// The source index pixman's nearest sampling takes for each of `n` output
// pixels along one axis of `t` (-1 outside the source): a strip of `src_n`
// pixels, each holding its index plus one, sampled under `t` with the other
// axis made one to one.
std::vector<int> sampled_indices(const pixman_transform_t& t, bool along_x, int src_n, int n) {
  // Entries stay -1 unless the strip shows a pixel there.
  std::vector<int> out(static_cast<size_t>(n), -1);
  pixman_image_t* strip = along_x ? pixman_image_create_bits(PIXMAN_a8r8g8b8, src_n, 1, nullptr, 0)
                                  : pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, src_n, nullptr, 0);
  pixman_image_t* seen = along_x ? pixman_image_create_bits(PIXMAN_a8r8g8b8, n, 1, nullptr, 0)
                                 : pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, n, nullptr, 0);
  if (strip && seen) {
    uint32_t* bits = pixman_image_get_data(strip);
    // Strides are in bytes and a row may be padded, so a strip one pixel wide steps by stride / 4
    // pixels.
    const int step = along_x ? 1 : pixman_image_get_stride(strip) / 4;
    // The plus one and the full alpha keep index 0 apart from clear: it is stored as 0xFF000001,
    // while a pixel sampled outside the strip reads 0.
    for (int i = 0; i < src_n; ++i) bits[i * step] = 0xFF000000u | static_cast<uint32_t>(i + 1);
    pixman_transform_t probe = t;
    const int other = along_x ? 1 : 0;
    // The other axis gets an identity row, because the strip is one pixel thick and the real scale
    // or shift there could sample beside it.
    for (int j = 0; j < 3; ++j) probe.matrix[other][j] = j == other ? pixman_fixed_1 : 0;
    pixman_image_set_transform(strip, &probe);
    pixman_image_set_filter(strip, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_composite32(PIXMAN_OP_SRC, strip, nullptr, seen, 0, 0, 0, 0, 0, 0, along_x ? n : 1,
                             along_x ? 1 : n);
    const uint32_t* got = pixman_image_get_data(seen);
    const int seen_step = along_x ? 1 : pixman_image_get_stride(seen) / 4;
    for (int i = 0; i < n; ++i) {
      const uint32_t v = got[i * seen_step];
      if (v != 0) out[static_cast<size_t>(i)] = static_cast<int>(v & 0xFFFFFF) - 1;
    }
  }
  if (strip) pixman_image_unref(strip);
  if (seen) pixman_image_unref(seen);
  return out;
}

// With these terms zero, a source column depends on x alone and a source row on y alone, which is
// what lets one list of runs serve all rows.
bool unturned(const pixman_transform_t& t) {
  return t.matrix[0][1] == 0 && t.matrix[1][0] == 0 && t.matrix[2][0] == 0 && t.matrix[2][1] == 0 &&
         t.matrix[2][2] == pixman_fixed_1;
}

}  // namespace

void NearestCopy::learn(const pixman_transform_t& t, int src_w, int src_h, int w, int h) {
  std::vector<int32_t> key = {src_w, src_h, w, h};
  for (const auto& row : t.matrix) key.insert(key.end(), std::begin(row), std::end(row));
  // The same sizes and matrix as last time leave the tables valid, so repeated frames skip the
  // sampling.
  if (key == key_) return;
  key_ = std::move(key);
  rows_ = sampled_indices(t, false, src_h, h);
  runs_.clear();
  const std::vector<int> cols = sampled_indices(t, true, src_w, w);
  for (int x = 0; x < w; ++x) {
    const int from = cols[static_cast<size_t>(x)];
    if (!runs_.empty()) {
      Run& last = runs_.back();
      // A run grows while its source columns are consecutive, or while both are clear. Columns -1,
      // -1, 4, 5, 5, 6 give three runs: two clear pixels at 0, two from column 4 at 2, and two
      // from column 5 at 4.
      const bool follows = from < 0 ? last.from < 0 : last.from >= 0 && from == last.from + last.count;
      if (follows) {
        ++last.count;
        continue;
      }
    }
    runs_.push_back(Run{x, from, 1});
  }
}

bool NearestCopy::copy(pixman_image_t* src, pixman_image_t* dst, const pixman_transform_t& t, int w, int h) {
  if (!unturned(t) || pixman_image_get_format(src) != PIXMAN_a8r8g8b8 ||
      pixman_image_get_format(dst) != PIXMAN_a8r8g8b8)
    return false;
  const int src_w = pixman_image_get_width(src), src_h = pixman_image_get_height(src);
  // The box must fit inside dst, as the loops below write all w by h pixels without further
  // checks.
  if (w <= 0 || h <= 0 || w > pixman_image_get_width(dst) || h > pixman_image_get_height(dst) || src_w <= 0 ||
      src_h <= 0)
    return false;
  learn(t, src_w, src_h, w, h);
  const auto* from = reinterpret_cast<const uint8_t*>(pixman_image_get_data(src));
  auto* to = reinterpret_cast<uint8_t*>(pixman_image_get_data(dst));
  const int from_stride = pixman_image_get_stride(src), to_stride = pixman_image_get_stride(dst);
  for (int y = 0; y < h; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(to + static_cast<std::ptrdiff_t>(y) * to_stride);
    const int row = rows_[static_cast<size_t>(y)];
    // The row falls outside the source, so it is cleared; skipping it would leave the previous
    // picture showing.
    if (row < 0) {
      std::memset(out, 0, static_cast<size_t>(w) * 4);
      continue;
    }
    const auto* in = reinterpret_cast<const uint32_t*>(from + static_cast<std::ptrdiff_t>(row) * from_stride);
    for (const Run& r : runs_) {
      if (r.from < 0)
        std::memset(out + r.at, 0, static_cast<size_t>(r.count) * 4);
      else if (r.count == 1)
        out[r.at] = in[r.from];
      else
        std::memcpy(out + r.at, in + r.from, static_cast<size_t>(r.count) * 4);
    }
  }
  return true;
}

}  // namespace plat
