#include "engine/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

fs::path& dataOverride() {
  static fs::path p;
  return p;
}

fs::path& resourceOverride() {
  static fs::path p;
  return p;
}

fs::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

}  // namespace

fs::path Paths::dataFolder() {
  fs::path folder = dataOverride();
  if (folder.empty()) {
    // A relative XDG_DATA_HOME is invalid by the XDG rules; ignoring it also keeps the progress
    // in one place whatever folder the game is started from.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base = xdg && fs::path(xdg).is_absolute() ? fs::path(xdg) : homeFolder() / ".local" / "share";
    folder = base / "quorvane";
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) logLine("paths: cannot create " + folder.string() + ": " + ec.message());
  return folder;
}

void Paths::setDataFolder(const fs::path& folder) { dataOverride() = folder; }

fs::path Paths::resourceFolder() {
  if (!resourceOverride().empty()) return resourceOverride();
  if (const char* env = std::getenv("QUORVANE_DATA"); env && *env) return env;
  return QUORVANE_DATA_DIR;
}

void Paths::setResourceFolder(const fs::path& folder) { resourceOverride() = folder; }

}  // namespace eng
