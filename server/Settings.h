#pragma once
// The remote settings the time file hands to the game, and the codes the server must
// know (the staff's device, the two partners), kept as a key=value text file in the
// data folder so that they can be edited by hand between runs.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qserver {

class Settings {
 public:
  // Defaults: the caps and switches the game ships with, the game's own version,
  // the banners committed beside the server.
  static Settings defaults(int bannerCount);

  // Reads `path`, writing the defaults there first when it does not exist. Keys
  // missing from the file keep their defaults; unknown or malformed lines are
  // reported in `problems` and ignored.
  static Settings loadOrCreate(const std::string& path, int bannerCount, std::vector<std::string>& problems);
  bool save(const std::string& path) const;

  // Empty when `value` is acceptable for `key`, else why not.
  static std::string check(const std::string& key, const std::string& value);
  // Sets a known key after check(); returns the check's complaint otherwise.
  std::string set(const std::string& key, const std::string& value);
  const std::string& get(const std::string& key) const;

  // The file's text: one key=value a line, bare line feeds, in a fixed order.
  std::string text() const;

  static const std::vector<std::string>& keys();
  // The keys the time file hands out, in order: all but the zone and the server's own codes.
  static const std::vector<std::string>& servedKeys();

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace qserver
