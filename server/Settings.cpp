/*
 * Keeps the settings as strings in a map and lets one table, kRules, decide which keys exist, how
 * each value is checked, in what order they are written and which are served. Loading starts from
 * the defaults and lays the file's lines over them; lines and control requests alike pass through
 * set() and so check(). Nothing here locks: Service guards its shared copy with mu_.
 */
#include "server/Settings.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/BuildSettings.h"  // the version and codes the game is built with: the server must know them
#include "server/Files.h"

namespace qserver {

namespace {

enum class Kind { Count, Switch, Version, Tag, Zone, DeviceCode, PartnerCode };

// A new key needs a row in kRules and a value in defaults(). Without the latter text() would write
// "key=", and for a Count the next load would refuse that empty value.
struct KeyRule {
  const char* key;
  Kind kind;
  bool served = true;  // a line of the time file
};

// The order of the file, and of the time file's settings lines.
const KeyRule kRules[] = {
    {"version", Kind::Version},
    {"adiveryCount", Kind::Count},
    {"tapsellCount", Kind::Count},
    {"admobCount", Kind::Count},
    {"rewardedInterstitialCount", Kind::Count},
    {"admobRewardedInterstitialShow", Kind::Switch},
    {"adiveryBanerShow", Kind::Switch},
    {"tapsellBanerShow", Kind::Switch},
    {"admobBanerShow", Kind::Switch},
    {"admobNativeShow", Kind::Switch},
    {"bannerCountForDownload", Kind::Count},
    {"dateUploadBaners", Kind::Tag},
    {"timeZone", Kind::Zone, false},
    {"staffDeviceCode", Kind::DeviceCode, false},
    {"partnerCode1", Kind::PartnerCode, false},
    {"partnerCode2", Kind::PartnerCode, false},
};

const KeyRule* rule(const std::string& key) {
  for (const auto& s : kRules)
    if (key == s.key) return &s;
  return nullptr;
}

// Empty is refused, leading zeros pass. The callers' limit of 9 digits keeps the number within a
// 32-bit int.
bool allDigits(const std::string& v, size_t maxLen) {
  if (v.empty() || v.size() > maxLen) return false;
  for (char c : v)
    if (c < '0' || c > '9') return false;
  return true;
}

// "1.2.3" becomes "123", the form that Kind::Version accepts.
std::string dotless(std::string v) {
  std::string out;
  for (char c : v)
    if (c != '.') out += c;
  return out;
}

}  // namespace

// Built once, on the first call, so the returned reference stays valid while the server runs.
const std::vector<std::string>& Settings::servedKeys() {
  static const std::vector<std::string> k = [] {
    std::vector<std::string> v;
    for (const auto& s : kRules)
      if (s.served) v.push_back(s.key);
    return v;
  }();
  return k;
}

const std::vector<std::string>& Settings::keys() {
  static const std::vector<std::string> k = [] {
    std::vector<std::string> v;
    for (const auto& s : kRules) v.push_back(s.key);
    return v;
  }();
  return k;
}

// These values go into the map without check(), so they must fit the rules by themselves. The
// banner count found at start serves only while the file has no valid line for it.
Settings Settings::defaults(int bannerCount) {
  Settings s;
  s.values_["version"] = dotless(QUORVANE_APP_VERSION);
  s.values_["adiveryCount"] = "8";
  s.values_["tapsellCount"] = "8";
  s.values_["admobCount"] = "4";
  s.values_["rewardedInterstitialCount"] = "10";
  for (const char* k : {"admobRewardedInterstitialShow", "adiveryBanerShow", "tapsellBanerShow", "admobBanerShow",
                        "admobNativeShow"})
    s.values_[k] = "true";
  s.values_["bannerCountForDownload"] = std::to_string(bannerCount);
  s.values_["dateUploadBaners"] = "banners-1";
  s.values_["timeZone"] = "Asia/Tehran";
  s.values_["staffDeviceCode"] = QUORVANE_STAFF_DEVICE_CODE;
  s.values_["partnerCode1"] = QUORVANE_PARTNER_CODE_1;
  s.values_["partnerCode2"] = QUORVANE_PARTNER_CODE_2;
  return s;
}

std::string Settings::check(const std::string& key, const std::string& value) {
  const KeyRule* s = rule(key);
  if (!s) return "unknown setting " + key;
  // text() writes one key=value a line, so a line break inside a value would forge a further
  // setting, in the file and in the time file.
  for (char c : value)
    if (c == '=' || c == '\n' || c == '\r' || c == '\0') return key + ": no '=' or line breaks";
  switch (s->kind) {
    case Kind::Count:
      if (!allDigits(value, 9)) return key + ": a whole number 0..999999999";
      break;
    case Kind::Version:
      if (!allDigits(value, 9)) return key + ": the version without dots, e.g. 100";
      break;
    case Kind::Switch:
      if (value != "true" && value != "false") return key + ": true or false";
      break;
    case Kind::Tag:
      if (value.size() > 100) return key + ": at most 100 bytes";
      break;
    case Kind::Zone: {
      // A name of the system's zone database, nothing that could leave its folder.
      bool ok = !value.empty() && value.size() < 64 && value.front() != '/' && value.find("..") == std::string::npos;
      for (char c : value)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == '+')) ok = false;
      // With the error code a failed look-up counts as "no such zone" instead of throwing. A name
      // already refused never reaches the file system.
      std::error_code ec;
      if (!ok || !std::filesystem::is_regular_file("/usr/share/zoneinfo/" + value, ec))
        return key + ": a zone of /usr/share/zoneinfo, e.g. Asia/Tehran";
      break;
    }
    case Kind::DeviceCode:
      // 4 letters and 7 digits make 11. The size is tested first, so that substr(4) stays in
      // range.
      if (value.size() != 11 || value.compare(0, 4, "Quor") != 0 || !allDigits(value.substr(4), 7))
        return key + ": Quor and seven digits";
      break;
    case Kind::PartnerCode: {
      // More than 5 bytes means at least one letter after "Quor_"; 32 leaves room for 27.
      bool ok = value.size() > 5 && value.size() <= 32 && value.compare(0, 5, "Quor_") == 0;
      for (size_t i = 5; ok && i < value.size(); ++i) ok = value[i] >= 'a' && value[i] <= 'z';
      if (!ok) return key + ": Quor_ and a lower-case word (32 bytes at most)";
      break;
    }
  }
  return {};
}

std::string Settings::set(const std::string& key, const std::string& value) {
  std::string why = check(key, value);
  if (why.empty()) values_[key] = value;
  return why;
}

const std::string& Settings::get(const std::string& key) const {
  static const std::string empty;
  auto it = values_.find(key);
  return it == values_.end() ? empty : it->second;
}

std::string Settings::text() const {
  std::string out;
  // Walks the table, not the map, which would sort by key. Comment lines of a hand-edited file are
  // not kept on a save.
  for (const auto& s : kRules) out += std::string(s.key) + "=" + get(s.key) + "\n";
  return out;
}

bool Settings::save(const std::string& path) const { return writeFileAtomic(path, text(), 0600); }

Settings Settings::loadOrCreate(const std::string& path, int bannerCount, std::vector<std::string>& problems) {
  Settings s = defaults(bannerCount);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (!s.save(path)) problems.push_back("cannot write " + path);
    return s;
  }
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    // The file is opened as binary, so lines ending in CR LF keep their CR, which check() would
    // refuse.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      problems.push_back(path + ":" + std::to_string(n) + ": no '='");
      continue;
    }
    // Nothing is trimmed: "version = 100" has the unknown key "version ". Of two valid lines for a
    // key the later wins, and a refused line leaves the earlier value standing.
    std::string why = s.set(line.substr(0, eq), line.substr(eq + 1));
    if (!why.empty()) problems.push_back(path + ":" + std::to_string(n) + ": " + why);
  }
  return s;
}

}  // namespace qserver
