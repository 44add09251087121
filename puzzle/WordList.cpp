/*
 * Keeps a word list as one text plus a table of line places, and finds words through a hash table
 * of line numbers made at the first search. Assigning or loading builds a fresh list, whose index
 * is empty, so an old index never outlives its words.
 */
#include "puzzle/WordList.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

std::uint64_t Load8(const char* p) {
  // Copying the bytes lets the load start at any address, aligned or not.
  std::uint64_t x;
  std::memcpy(&x, p, sizeof x);
  return x;
}

std::uint64_t Mix(std::uint64_t x) {
  x = (x ^ (x >> 32)) * 0xD6E8FEB86659FD93ULL;
  return x ^ (x >> 32);
}

// The index's hash. A word is a few bytes: read as one or two (overlapping) loads and mixed
// inline, where std::hash is a library call per word.
std::uint64_t HashOf(std::string_view w) {
  const char* p = w.data();
  const std::size_t n = w.size();
  std::uint64_t a = 0, b = 0;
  if (n >= 8) {
    // The loop leaves the last one to eight bytes to the load below. For 11 bytes it reads 0 to 7,
    // then the tail reads 3 to 10.
    for (std::size_t i = 0; i + 8 < n; i += 8) a = Mix(a ^ Load8(p + i));
    b = Load8(p + n - 8);
  } else if (n >= 4) {
    std::uint32_t lo, hi;
    std::memcpy(&lo, p, 4);
    std::memcpy(&hi, p + n - 4, 4);
    a = lo;
    b = hi;
  } else if (n > 0) {
    a = std::uint64_t(std::uint8_t(p[0])) | std::uint64_t(std::uint8_t(p[n / 2])) << 8 |
        std::uint64_t(std::uint8_t(p[n - 1])) << 16;
  }
  // The length is mixed in because short words can load alike: "a", "aa" and "aaa" all give the
  // same three bytes.
  return Mix(Mix(a ^ n) ^ b);
}

}  // namespace

WordList& WordList::operator=(const std::vector<std::string>& words) {
  return *this = Joined(words.begin(), words.end());
}

WordList& WordList::operator=(std::initializer_list<std::string_view> words) {
  return *this = Joined(words.begin(), words.end());
}

template <class It>
WordList WordList::Joined(It first, It last) {
  std::string text;
  WordList list;
  list.lines_.reserve(std::size_t(std::distance(first, last)));
  for (It w = first; w != last; ++w) {
    list.lines_.push_back({std::uint32_t(text.size()), std::uint32_t(std::string_view(*w).size())});
    text += *w;
  }
  list.text_ = std::make_shared<const std::string>(std::move(text));
  return list;
}

WordList WordList::FromText(std::string text) {
  WordList list;
  list.text_ = std::make_shared<const std::string>(std::move(text));
  list.lines_ = GetAllWord::SplitLines(*list.text_);
  return list;
}

void WordList::BuildIndex() const {
  // At most two thirds full: a miss (most words a player swipes) ends after a few probes.
  std::size_t slots = 16;
  while (slots < size() + size() / 2) slots *= 2;
  // 100 words need at least 150 slots and get 256. A free slot always remains, and it is what ends
  // a probe for an absent word.
  index_.assign(slots, -1);
  for (std::size_t i = 0; i < size(); ++i) {
    const std::string_view word = (*this)[i];
    for (std::size_t s = HashOf(word) & (slots - 1);; s = (s + 1) & (slots - 1)) {
      if (index_[s] < 0) {
        index_[s] = int(i);
        break;
      }
      if ((*this)[std::size_t(index_[s])] == word) break;  // the first line of a word wins
    }
  }
}

int WordList::Find(std::string_view w) const {
  // The first search writes index_ although the method is const, so it must not run at the same
  // time as another on this list.
  if (index_.empty()) BuildIndex();
  const std::size_t mask = index_.size() - 1;
  for (std::size_t s = HashOf(w) & mask;; s = (s + 1) & mask) {
    const int i = index_[s];
    if (i < 0 || (*this)[std::size_t(i)] == w) return i;
  }
}

bool operator==(const WordList& a, const std::vector<std::string>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}
