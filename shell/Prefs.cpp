/*
 * Keeps the one settings store in a function-local static and creates it on first use.
 */
#include "shell/Prefs.h"

namespace {
std::unique_ptr<eng::Store>& slot() {
  static std::unique_ptr<eng::Store> s;
  return s;
}
}  // namespace

eng::Store& Prefs::store() {
  auto& s = slot();
  if (!s) s = eng::Store::inMemory();
  return *s;
}

void Prefs::setStore(std::unique_ptr<eng::Store> s) { slot() = std::move(s); }
