#pragma once
// A least-recently-used cache bounded by entry count and by a byte total. Values own
// resources (textures, fonts), so eviction hands them to a release function.
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace eng {

struct LruStats {
  long hits = 0, misses = 0, evictions = 0;
  std::size_t entries = 0, bytes = 0;
};

template <class K, class V, class Hash = std::hash<K>>
class LruCache {
 public:
  using Release = std::function<void(V&)>;

  LruCache(std::size_t maxEntries, std::size_t maxBytes, Release release)
      : maxEntries_(maxEntries), maxBytes_(maxBytes), release_(std::move(release)) {}
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;
  ~LruCache() { clear(); }

  // The value for a key, made most recent; nullptr (and a miss) when absent.
  V* find(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) {
      ++stats_.misses;
      return nullptr;
    }
    ++stats_.hits;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->value;
  }

  // Adds a value as the most recent, then evicts from the old end until within bounds.
  // The new entry itself is kept even when it alone is over the byte bound.
  V& insert(const K& key, V value, std::size_t bytes) {
    auto it = index_.find(key);
    if (it != index_.end()) drop(it->second);
    order_.push_front(Entry{key, std::move(value), bytes});
    index_.emplace(key, order_.begin());
    stats_.bytes += bytes;
    trim();
    return order_.front().value;
  }

  void setLimits(std::size_t maxEntries, std::size_t maxBytes) {
    maxEntries_ = maxEntries;
    maxBytes_ = maxBytes;
    trim();
  }

  void clear() {
    while (!order_.empty()) drop(std::prev(order_.end()));
  }

  LruStats stats() const {
    LruStats s = stats_;
    s.entries = order_.size();
    return s;
  }

 private:
  struct Entry {
    K key;
    V value;
    std::size_t bytes;
  };
  using Iter = typename std::list<Entry>::iterator;

  void drop(Iter it) {
    if (release_) release_(it->value);
    stats_.bytes -= it->bytes;
    index_.erase(it->key);
    order_.erase(it);
  }

  void trim() {
    while (order_.size() > 1 && (order_.size() > maxEntries_ || stats_.bytes > maxBytes_)) {
      drop(std::prev(order_.end()));
      ++stats_.evictions;
    }
  }

  std::size_t maxEntries_, maxBytes_;
  Release release_;
  std::list<Entry> order_;  // most recent first
  std::unordered_map<K, Iter, Hash> index_;
  LruStats stats_;
};

}  // namespace eng
