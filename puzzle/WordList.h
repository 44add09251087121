#pragma once
// A word list kept as its file's text, read once, with a view per line into it: loading a
// dictionary of thousands of words makes a handful of allocations, not one per word.
// The text is shared by copies and never changes, so views stay valid across copies and moves.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class WordList {
 public:
  using value_type = std::string_view;
  using const_iterator = std::vector<std::string_view>::const_iterator;
  using iterator = const_iterator;

  WordList() = default;
  explicit WordList(const std::vector<std::string>& words);
  WordList& operator=(const std::vector<std::string>& words);
  WordList& operator=(std::initializer_list<std::string_view> words);

  // The lines of text as the game reads a dictionary resource (GetAllWord::LoadWordList's
  // rules), kept without copying the text.
  static WordList FromText(std::string text);

  std::size_t size() const { return words_.size(); }
  bool empty() const { return words_.empty(); }
  std::string_view operator[](std::size_t i) const { return words_[i]; }
  const_iterator begin() const { return words_.begin(); }
  const_iterator end() const { return words_.end(); }

  // The first line that holds w, or -1. Hashed: the index is built on the first call.
  int Find(std::string_view w) const;
  bool Contains(std::string_view w) const { return Find(w) >= 0; }

  friend bool operator==(const WordList& a, const std::vector<std::string>& b);

 private:
  static WordList Joined(const std::string_view* first, const std::string_view* last);
  void BuildIndex() const;

  std::shared_ptr<const std::string> text_;
  std::vector<std::string_view> words_;
  // Open addressing over line numbers (-1 empty), a power of two in size.
  mutable std::vector<int> index_;
};
