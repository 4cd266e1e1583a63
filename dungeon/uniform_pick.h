#pragma once
#include <algorithm>
#include <vector>

#include "platform/random.h"

namespace dungeon {

// A uniform pick from n entries draws over slightly less than n, so the
// index never reaches n (the last entry comes out very slightly less often).
inline constexpr double kUniformPickSpan = 0.999;

// The index floor(u(0.999 n)) of a pick from n entries (n at least 1).
inline int uniform_index(int n, plat::Random& rng) {
  return std::min(n - 1, static_cast<int>(rng.real(kUniformPickSpan * n)));
}

// Takes an entry from a non-empty list by uniform pick and removes it, the
// others keeping their order.
template <class T>
T take_uniform(std::vector<T>& list, plat::Random& rng) {
  const int i = uniform_index(static_cast<int>(list.size()), rng);
  T out = list[static_cast<size_t>(i)];
  list.erase(list.begin() + i);
  return out;
}

}  // namespace dungeon
