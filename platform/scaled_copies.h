#pragma once
#include <cstdint>
#include <functional>

#include "platform/gfx.h"
#include "platform/lru_cache.h"

namespace plat {

// Which scaled copy: the image, the part of it copied, the size it is
// scaled to, its mirrors and whether it was smoothed.
template <class Image>
struct ScaledCopyKey {
  Image source;
  int sx, sy, sw, sh, w, h;
  bool flip_x, flip_y, smooth;
  bool operator==(const ScaledCopyKey&) const = default;

  static ScaledCopyKey of(Image source, const CopyPlacement& at, bool smooth) {
    return ScaledCopyKey{source, at.src_x, at.src_y, at.src_w, at.src_h, static_cast<int>(at.w),
                         static_cast<int>(at.h), at.flip_x, at.flip_y, smooth};
  }
};

template <class Image>
struct ScaledCopyKeyHash {
  size_t operator()(const ScaledCopyKey<Image>& k) const {
    size_t h = std::hash<const void*>()(k.source);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.flip_x * 4 + k.flip_y * 2 + k.smooth})
      h = h * 1000003u ^ std::hash<int>()(v);
    return h;
  }
};

// Scaled (and mirrored) copies of image parts, made once and then drawn
// pixel for pixel: stretching an image anew at every draw costs far more.
// The copies together hold at most `budget` pixels, the least recently
// used going first.
template <class Image>
class ScaledCopies {
 public:
  using Key = ScaledCopyKey<Image>;
  ScaledCopies(int64_t budget, std::function<void(Image)> destroy)
      : budget_(budget),
        destroy_(std::move(destroy)),
        copies_(SIZE_MAX, [this](const Key&, Entry& e) {
          pixels_ -= e.pixels;
          destroy_(e.copy);
        }) {}

  // Whether a copy of w x h pixels may be kept at all.
  bool fits(int w, int h) const { return w > 0 && h > 0 && static_cast<int64_t>(w) * h <= budget_ / 4; }
  Image find(const Key& key) {
    Entry* e = copies_.find(key);
    return e ? e->copy : Image{};
  }
  void insert(const Key& key, Image copy) {
    const int64_t pixels = static_cast<int64_t>(key.w) * key.h;
    while (pixels_ + pixels > budget_ && copies_.size() > 0) copies_.erase(copies_.oldest());
    pixels_ += pixels;
    copies_.insert(key, Entry{copy, pixels});
  }
  // Drops the copies of an image about to be destroyed.
  void forget_source(Image source) {
    copies_.erase_if([source](const Key& k, const auto&) { return k.source == source; });
  }
  void clear() { copies_.clear(); }

 private:
  struct Entry {
    Image copy{};
    int64_t pixels = 0;
  };
  int64_t budget_;
  int64_t pixels_ = 0;
  std::function<void(Image)> destroy_;
  LruCache<Key, Entry, ScaledCopyKeyHash<Image>> copies_;
};

}  // namespace plat
