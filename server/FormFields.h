#pragma once
// Reading a backend script's form: each wanted field named exactly once and nothing else,
// each within its cap. Caps count bytes, or for text a player typed, characters (code points
// of valid UTF-8, so a Persian letter counts once).
#include <cstddef>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>

#include "server/Backend.h"

namespace qserver {

struct Field {
  const char* name;
  std::size_t cap;
};

enum class Length { Bytes, Characters };

// The fields by name; nullopt with the reason in `why` when the form breaks a rule.
std::optional<std::map<std::string, std::string>> ReadFields(const Form& form, std::initializer_list<Field> want,
                                                             Length length, std::string& why);

}  // namespace qserver
