#pragma once
// Where the game keeps the player's files and where it reads its own content from.
#include <filesystem>

namespace eng {

class Paths {
 public:
  // The player's data folder: $XDG_DATA_HOME/quorvane/, or ~/.local/share/quorvane/ when
  // XDG_DATA_HOME is unset or not absolute. Created when missing.
  static std::filesystem::path dataFolder();
  // Replaces the data folder (tests, a temporary folder); empty restores the default.
  static void setDataFolder(const std::filesystem::path& folder);

  // The game's content (levels, words, sprites, sounds, fonts): $QUORVANE_DATA when set,
  // otherwise the data/ folder of the source tree the build came from.
  static std::filesystem::path resourceFolder();
  // Replaces the resource folder; empty restores the default.
  static void setResourceFolder(const std::filesystem::path& folder);
};

}  // namespace eng
