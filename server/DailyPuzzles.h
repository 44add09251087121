#pragma once
// The daily-puzzle file: for each day of a Solar Hijri year the five source words
// of that day's sub-levels, drawn from the daily source list.
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qserver {

class DailyPuzzles {
 public:
  // Lines "word<TAB>1,2,3": the word and the sub-levels (1..5) it suits.
  // False, with `error`, when the text lists no word for some sub-level.
  bool load(const std::string& text, std::string& error);
  bool loaded() const { return !words_.empty(); }

  // Entries joined by "-", one a day of the year, each the five words of
  // sub-levels 1..5 joined by "/". The same year always gives the same bytes.
  std::string yearFile(int solarYear);

  // The same, cut into days and words (for tests and tools).
  static std::vector<std::vector<std::string>> split(const std::string& file);

 private:
  bool parse(const std::string& text, std::string& error);
  std::string build(int solarYear) const;

  std::vector<std::string> words_;
  std::vector<std::vector<int>> bySubLevel_ = std::vector<std::vector<int>>(5);
  std::mutex mu_;
  std::map<int, std::string> cache_;
};

}  // namespace qserver
