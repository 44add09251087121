#pragma once
// A word list kept as its file's text, read once, with the place of each line in it: loading a
// dictionary of thousands of words makes a handful of allocations, not one per word, and
// touches little memory besides the text. The text is shared by copies and never changes.

#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/GetAllWord.h"

class WordList {
 public:
  // Yields each word as a view into the list's text.
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;
    using pointer = void;

    const_iterator() = default;
    std::string_view operator*() const { return {text_ + line_->at, line_->size}; }
    std::string_view operator[](difference_type n) const { return *(*this + n); }
    const_iterator& operator++() { return ++line_, *this; }
    const_iterator& operator--() { return --line_, *this; }
    const_iterator operator++(int) { return {text_, line_++}; }
    const_iterator operator--(int) { return {text_, line_--}; }
    const_iterator& operator+=(difference_type n) { return line_ += n, *this; }
    const_iterator& operator-=(difference_type n) { return line_ -= n, *this; }
    friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
    friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
    friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) { return a.line_ - b.line_; }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.line_ == b.line_; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.line_ <=> b.line_; }

   private:
    friend class WordList;
    const_iterator(const char* text, const GetAllWord::Line* line) : text_(text), line_(line) {}
    const char* text_ = nullptr;
    const GetAllWord::Line* line_ = nullptr;
  };
  using iterator = const_iterator;
  using value_type = std::string_view;

  WordList() = default;
  WordList& operator=(const std::vector<std::string>& words);
  WordList& operator=(std::initializer_list<std::string_view> words);

  // The lines of text as the game reads a dictionary resource (GetAllWord::LoadWordList's
  // rules), kept without copying the text.
  static WordList FromText(std::string text);

  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  std::string_view operator[](std::size_t i) const { return {Text() + lines_[i].at, lines_[i].size}; }
  const_iterator begin() const { return {Text(), lines_.data()}; }
  const_iterator end() const { return {Text(), lines_.data() + lines_.size()}; }

  // The first line that holds w, or -1. Hashed: the index is built on the first call.
  int Find(std::string_view w) const;
  bool Contains(std::string_view w) const { return Find(w) >= 0; }

  friend bool operator==(const WordList& a, const std::vector<std::string>& b);

 private:
  template <class It>
  static WordList Joined(It first, It last);
  const char* Text() const { return text_ ? text_->data() : nullptr; }
  void BuildIndex() const;

  std::shared_ptr<const std::string> text_;
  std::vector<GetAllWord::Line> lines_;
  // Open addressing over line numbers (-1 empty), a power of two in size.
  mutable std::vector<int> index_;
};
