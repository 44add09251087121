#include "menu/ProgressCheck.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "menu/FaslMath.h"
#include "menu/Mamoriyatha.h"
#include "puzzle/GameManager.h"
#include "shell/Prefs.h"

namespace ProgressCheck {

namespace {

constexpr int kLevels = 910;
constexpr int kChapters = 47;

void Corrected(const char* key, const std::string& was, const std::string& now) {
  eng::logLine(std::string("progress: stored \"") + key + "\" " + was + " corrected to " + now);
}

std::string Shown(keys::Key<int> k) {
  return Prefs::holds(k) ? std::to_string(Prefs::get(k)) : std::string("(another type)");
}

// A present count kept within lo..hi; a value of another type counts as `wrongType`, a value
// below lo as `below`, one above hi as hi.
void Count(keys::Key<int> k, int lo, int hi, int below, int wrongType) {
  if (!Prefs::has(k)) return;
  int fixed = 0;
  if (!Prefs::holds(k)) {
    fixed = wrongType;
  } else {
    const int v = Prefs::get(k);
    fixed = v < lo ? below : v > hi ? hi : v;
    if (fixed == v) return;
  }
  Corrected(k.name, Shown(k), std::to_string(fixed));
  Prefs::set(k, fixed);
}

// A flag stored as another type reads as false ("not yet taken"): it becomes `taken`.
void Flag(keys::Key<bool> k, bool taken) {
  if (!Prefs::has(k) || Prefs::holds(k)) return;
  Corrected(k.name, "(another type)", taken ? "true" : "false");
  Prefs::set(k, taken);
}

void Frontier() {
  const bool hasLevel = Prefs::has(keys::LastLevelName), hasFasl = Prefs::has(keys::Fasl);
  if (!hasLevel && !hasFasl) return;  // a fresh install: the readers write their defaults

  const int level = Prefs::get(keys::LastLevelName);
  const int fixedLevel = hasLevel ? std::clamp(level, 1, kLevels + 1) : 1;
  const int fixedFasl = FaslMath::OfLevel(fixedLevel);
  const int fasl = Prefs::get(keys::Fasl);

  if (hasLevel && (fixedLevel != level || !Prefs::holds(keys::LastLevelName))) {
    Corrected("LastLevelName", Shown(keys::LastLevelName), std::to_string(fixedLevel));
    Prefs::set(keys::LastLevelName, fixedLevel);
  }
  if (!hasFasl || fasl != fixedFasl) {
    Corrected("Fasl", hasFasl ? Shown(keys::Fasl) : std::string("(none)"),
              std::to_string(fixedFasl) + ", the chapter of level " + std::to_string(fixedLevel));
    Prefs::set(keys::Fasl, fixedFasl);
  }
}

}  // namespace

void Repair() {
  constexpr int kMax = 2147483647;
  Prefs::Transaction tx;
  Frontier();

  // The missions: a stage within 1 .. one past its last goal (a stage of another type starts
  // again at 1); the extra words counted no more than the words in the list of found ones.
  for (int i = 0; i < missions::kCount; ++i) {
    const missions::Kind kind = missions::Kind(i);
    const int last = int(missions::Goals(kind).size()) + 1;
    Count(missions::StageKey(kind), 1, last, 1, 1);
  }
  {
    const std::string found = Prefs::get(keys::FindsKalamatEzafi);
    const int listed = found.empty() ? 0 : int(std::count(found.begin(), found.end(), ',')) + 1;
    Count(keys::numKalame1, 0, listed, 0, listed);
  }

  // The daily challenge: a sub-level within 1..6; out of it the day counts as done (6), which
  // pays nothing twice and starts again at 1 with the next server day. The score below the
  // sub-level's target (a score at the target would win with the next word).
  Count(keys::LevelRozaneName, 1, 6, 6, 6);
  {
    const int k = Prefs::get(keys::LevelRozaneName);
    const int target = k >= 1 && k <= 5 ? GameManager::SubLevelRozane(k).target : 1;
    Count(keys::Emteyaz, 0, target - 1, 0, 0);
  }

  // What a won level pays: its reward (6..10 coins) and the gift of a chapter there is.
  Count(keys::IncraceScoreInFasl, 0, 10, 0, 0);
  Count(keys::FaslNameStarted, 1, kChapters, 1, 1);

  // The day's advert counts: a count below 0 would pay more videos than the day's cap.
  for (keys::Key<int> k : {keys::videoAdmobCount, keys::videoTapsellCount, keys::videoAdiveryCount,
                           keys::RewardedInterstitialCount})
    Count(k, 0, kMax, 0, 0);

  // The balance and the coins ever received never below 0.
  Count(keys::Coin, 0, kMax, 0, 0);
  Count(keys::NumCoinResave, 0, kMax, 0, 0);

  // One-time rewards as taken, when their flag cannot be read.
  Flag(keys::GardoneShow, true);
  // The wheel's day is known but not whether its free spin was used: used (the next day
  // brings it back).
  if (!Prefs::has(keys::GardoneShow) && Prefs::has(keys::DateInternetGardone)) {
    Corrected(keys::GardoneShow.name, "(none, on a known wheel day)", "true");
    Prefs::set(keys::GardoneShow, true);
  }
  Flag(keys::ShowTablighPanelGardone, true);
  Flag(keys::SabtNazar, true);
  Flag(keys::Telegram, true);

  // The last gift code: a number or flag written in its place is kept as its text, so the same
  // code is still known as used.
  eng::Store& store = Prefs::store();
  const char* code = keys::CodeHadye.name;
  switch (store.typeOf(code)) {
    case eng::Store::Type::Int: {
      const std::string text = std::to_string(store.getInt(code));
      Corrected(code, "(a number)", "\"" + text + "\"");
      Prefs::set(keys::CodeHadye, text);
      break;
    }
    case eng::Store::Type::Bool: {
      const std::string text = store.getBool(code) ? "true" : "false";
      Corrected(code, "(a flag)", "\"" + text + "\"");
      Prefs::set(keys::CodeHadye, text);
      break;
    }
    default:
      break;
  }
}

}  // namespace ProgressCheck
