/*
 * Checks the two stored progress values against each other and rewrites those that do not fit. The
 * level decides: it is clamped first and the chapter is then derived from it.
 */
#include "menu/ProgressCheck.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "menu/FaslMath.h"
#include "shell/Prefs.h"

namespace ProgressCheck {

void Repair() {
  constexpr int kLevels = 910;
  const bool hasLevel = Prefs::has(keys::LastLevelName), hasFasl = Prefs::has(keys::Fasl);
  if (!hasLevel && !hasFasl) return;  // a fresh install: the readers write their defaults

  const int level = Prefs::get(keys::LastLevelName);
  // A stored 2000 becomes 911 and a 0 becomes 1. If only the chapter is stored, level 1 is assumed
  // for it, but no level is written.
  const int fixedLevel = hasLevel ? std::clamp(level, 1, kLevels + 1) : 1;
  const int fixedFasl = FaslMath::OfLevel(fixedLevel);
  const int fasl = Prefs::get(keys::Fasl);

  // Both corrections share one transaction, as the values are only valid as a pair.
  Prefs::Transaction tx;
  if (hasLevel && fixedLevel != level) {
    eng::logLine("progress: stored \"LastLevelName\" " + std::to_string(level) + " corrected to " +
                 std::to_string(fixedLevel));
    Prefs::set(keys::LastLevelName, fixedLevel);
  }
  if (!hasFasl || fasl != fixedFasl) {
    eng::logLine("progress: stored \"Fasl\" " + (hasFasl ? std::to_string(fasl) : std::string("(none)")) +
                 " corrected to " + std::to_string(fixedFasl) + ", the chapter of level " + std::to_string(fixedLevel));
    Prefs::set(keys::Fasl, fixedFasl);
  }
}

}  // namespace ProgressCheck
