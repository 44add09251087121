/*
 * Checks a decoded form against the list of wanted fields and returns it as a map. The first pass
 * turns away unknown, repeated, malformed or overlong fields, and a second finds wanted fields
 * that never came. The first broken rule ends the check.
 */
#include "server/FormFields.h"

#include <algorithm>

#include "engine/Utf8.h"

namespace qserver {

std::optional<std::map<std::string, std::string>> ReadFields(const Form& form, std::initializer_list<Field> want,
                                                             Length length, std::string& why) {
  std::map<std::string, std::string> out;
  for (const auto& [k, v] : form) {
    auto it = std::find_if(want.begin(), want.end(), [&](const Field& f) { return k == f.name; });
    if (it == want.end()) {
      // The name comes from the client, so only its first 40 bytes are echoed.
      why = "unknown field " + k.substr(0, 40);
      return std::nullopt;
    }
    if (out.count(k)) {
      why = k + " sent twice";
      return std::nullopt;
    }
    std::size_t size = v.size();
    if (length == Length::Characters) {
      // The engine's decoder stands a replacement character in for anything malformed, so
      // valid text is text that encodes back to the same bytes.
      const std::u32string text = eng::utf8::decode(v);
      if (eng::utf8::encode(text) != v) {
        why = k + ": not UTF-8";
        return std::nullopt;
      }
      size = text.size();
    }
    // The cap itself is allowed: with a cap of 20, 20 passes and 21 fails.
    if (size > it->cap) {
      why = k + ": at most " + std::to_string(it->cap) + (length == Length::Bytes ? " bytes" : " characters");
      return std::nullopt;
    }
    out[k] = v;
  }
  for (const auto& f : want)
    if (!out.count(f.name)) {
      why = std::string("missing field ") + f.name;
      return std::nullopt;
    }
  return out;
}

}  // namespace qserver
