#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace plat {

// A map that keeps at most `capacity` entries, forgetting the least
// recently used one first; `on_drop` frees what an entry holds.
template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
 public:
  using Dropper = std::function<void(const Key&, Value&)>;
  LruCache(size_t capacity, Dropper on_drop) : capacity_(capacity), on_drop_(std::move(on_drop)) {}
  ~LruCache() { clear(); }
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;

  // The entry of `key`, now the most recently used; nullptr when absent.
  Value* find(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second.second);
    return &it->second.first;
  }
  // Stores a new entry, first forgetting the oldest ones beyond capacity.
  Value& insert(const Key& key, Value value) {
    erase(key);
    while (!order_.empty() && entries_.size() >= capacity_) erase(order_.back());
    order_.push_front(key);
    auto [it, added] = entries_.emplace(key, std::make_pair(std::move(value), order_.begin()));
    return it->second.first;
  }
  void erase(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    if (on_drop_) on_drop_(it->first, it->second.first);
    order_.erase(it->second.second);
    entries_.erase(it);
  }
  // Forgets every entry for which `pred(key, value)` holds.
  template <class Pred>
  void erase_if(Pred pred) {
    std::list<Key> gone;
    for (auto& [key, entry] : entries_)
      if (pred(key, entry.first)) gone.push_back(key);
    for (const Key& key : gone) erase(key);
  }
  void clear() {
    while (!order_.empty()) erase(order_.back());
  }
  size_t size() const { return entries_.size(); }
  // The least recently used key; only when not empty.
  const Key& oldest() const { return order_.back(); }

 private:
  size_t capacity_;
  Dropper on_drop_;
  std::list<Key> order_;
  std::unordered_map<Key, std::pair<Value, typename std::list<Key>::iterator>, Hash> entries_;
};

}  // namespace plat
