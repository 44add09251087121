#include "server/DailyPuzzles.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <sstream>

#include "server/SolarHijri.h"

namespace qserver {

namespace {

uint64_t mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

bool DailyPuzzles::load(const std::string& text, std::string& error) {
  words_.clear();
  for (auto& l : bySubLevel_) l.clear();
  if (!parse(text, error)) {
    words_.clear();
    for (auto& l : bySubLevel_) l.clear();
    return false;
  }
  std::lock_guard<std::mutex> lock(mu_);
  cache_.clear();
  return true;
}

bool DailyPuzzles::parse(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (line.empty()) continue;
    size_t tab = line.find('\t');
    if (tab == 0 || tab == std::string::npos) {
      error = "line " + std::to_string(n) + ": no word and tab";
      return false;
    }
    std::string word = line.substr(0, tab);
    if (word.find_first_of("-/") != std::string::npos) {
      error = "line " + std::to_string(n) + ": a word may not hold - or /";
      return false;
    }
    int id = int(words_.size());
    words_.push_back(word);
    std::istringstream levels(line.substr(tab + 1));
    std::string item;
    while (std::getline(levels, item, ',')) {
      if (item.size() != 1 || item[0] < '1' || item[0] > '5') {
        error = "line " + std::to_string(n) + ": sub-levels are 1..5";
        return false;
      }
      bySubLevel_[size_t(item[0] - '1')].push_back(id);
    }
  }
  for (int k = 0; k < 5; ++k)
    if (bySubLevel_[size_t(k)].empty()) {
      error = "no word suits sub-level " + std::to_string(k + 1);
      return false;
    }
  return true;
}

std::string DailyPuzzles::build(int year) const {
  // Each slot takes the suitable word that was used longest ago (never used
  // counts as longest), so every word comes back as rarely as its list allows;
  // ties go by a shuffle seeded with the year. Sub-levels with fewer words
  // choose first, so the words they share with longer lists stay theirs.
  std::vector<int> lastUsed(words_.size(), -1);
  std::vector<uint64_t> tie(words_.size());
  for (size_t w = 0; w < words_.size(); ++w) tie[w] = mix(mix(uint64_t(year)) ^ w);
  std::vector<int> order(5);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return bySubLevel_[size_t(a)].size() < bySubLevel_[size_t(b)].size(); });

  const int days = solarYearLength(year);
  std::string out;
  out.reserve(size_t(days) * 60);
  std::vector<int> chosen(5);
  for (int day = 0; day < days; ++day) {
    for (int k : order) {
      // A word chosen today is the most recently used of all, so it comes again
      // the same day only when a sub-level lists fewer words than there are slots.
      int best = -1;
      for (int w : bySubLevel_[size_t(k)])
        if (best < 0 || lastUsed[size_t(w)] < lastUsed[size_t(best)] ||
            (lastUsed[size_t(w)] == lastUsed[size_t(best)] && tie[size_t(w)] < tie[size_t(best)]))
          best = w;
      chosen[size_t(k)] = best;
      lastUsed[size_t(best)] = day;
    }
    if (day > 0) out += '-';
    for (int k = 0; k < 5; ++k) {
      if (k > 0) out += '/';
      out += words_[size_t(chosen[size_t(k)])];
    }
  }
  return out;
}

std::string DailyPuzzles::yearFile(int year) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = cache_.find(year);
    if (it != cache_.end()) return it->second;
  }
  std::string file = build(year);
  std::lock_guard<std::mutex> lock(mu_);
  if (cache_.size() > 8) cache_.clear();
  return cache_.emplace(year, std::move(file)).first->second;
}

std::vector<std::vector<std::string>> DailyPuzzles::split(const std::string& file) {
  std::vector<std::vector<std::string>> days;
  std::istringstream in(file);
  std::string entry;
  while (std::getline(in, entry, '-')) {
    std::vector<std::string> words;
    std::istringstream e(entry);
    std::string w;
    while (std::getline(e, w, '/')) words.push_back(w);
    days.push_back(words);
  }
  return days;
}

}  // namespace qserver
