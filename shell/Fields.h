#pragma once
// Stored lists and server texts are fields joined by one separator ("Javabha" + level:
// answers by ","; the server's lines: key and value by "="). Empty fields, also at the ends,
// are kept: a field's position is its meaning.
#include <string>
#include <vector>

namespace fields {

inline std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    std::size_t at = s.find(sep, start);
    if (at == std::string::npos) {
      out.push_back(s.substr(start));
      return out;
    }
    out.push_back(s.substr(start, at - start));
    start = at + 1;
  }
}

inline std::string Join(const std::vector<std::string>& v, char sep) {
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i) out += sep;
    out += v[i];
  }
  return out;
}

}  // namespace fields
