#include "puzzle/WordList.h"

#include <algorithm>
#include <functional>

#include "puzzle/GetAllWord.h"

WordList::WordList(const std::vector<std::string>& words) { *this = words; }

WordList& WordList::operator=(const std::vector<std::string>& words) {
  const std::vector<std::string_view> views(words.begin(), words.end());
  return *this = Joined(views.data(), views.data() + views.size());
}

WordList& WordList::operator=(std::initializer_list<std::string_view> words) {
  return *this = Joined(words.begin(), words.end());
}

WordList WordList::Joined(const std::string_view* first, const std::string_view* last) {
  std::string text;
  for (const std::string_view* w = first; w != last; ++w) text += *w;
  WordList list;
  list.text_ = std::make_shared<const std::string>(std::move(text));
  list.words_.reserve(std::size_t(last - first));
  std::size_t at = 0;
  for (const std::string_view* w = first; w != last; ++w) {
    list.words_.push_back(std::string_view(*list.text_).substr(at, w->size()));
    at += w->size();
  }
  return list;
}

WordList WordList::FromText(std::string text) {
  WordList list;
  list.text_ = std::make_shared<const std::string>(std::move(text));
  list.words_ = GetAllWord::SplitLines(*list.text_);
  return list;
}

void WordList::BuildIndex() const {
  const std::hash<std::string_view> hash;
  std::size_t slots = 16;
  while (slots < words_.size() + words_.size() / 2) slots *= 2;
  index_.assign(slots, -1);
  for (std::size_t i = 0; i < words_.size(); ++i) {
    for (std::size_t s = hash(words_[i]) & (slots - 1);; s = (s + 1) & (slots - 1)) {
      if (index_[s] < 0) {
        index_[s] = int(i);
        break;
      }
      if (words_[std::size_t(index_[s])] == words_[i]) break;  // the first line of a word wins
    }
  }
}

int WordList::Find(std::string_view w) const {
  if (index_.empty()) BuildIndex();
  const std::size_t mask = index_.size() - 1;
  for (std::size_t s = std::hash<std::string_view>{}(w) & mask;; s = (s + 1) & mask) {
    const int i = index_[s];
    if (i < 0 || words_[std::size_t(i)] == w) return i;
  }
}

bool operator==(const WordList& a, const std::vector<std::string>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}
