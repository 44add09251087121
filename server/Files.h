#pragma once
// The server's data folder and the few file operations it needs.
#include <optional>
#include <string>

namespace qserver {

// $XDG_DATA_HOME/quorvane-server (an absolute XDG_DATA_HOME only), else
// $HOME/.local/share/quorvane-server. Empty when neither can be found.
std::string defaultDataFolder();
// Creates the folder (and its parents) with mode 0700 for the new ones.
bool makeFolder(const std::string& path);

std::optional<std::string> readFile(const std::string& path);
// Writes to a temporary file beside `path` with `mode`, then renames it over
// `path`, so that a crash leaves the old or the new file, never half of one.
bool writeFileAtomic(const std::string& path, const std::string& bytes, unsigned mode);

}  // namespace qserver
