#pragma once
// The app's private data folder: whole files under plain names ("Quorvane.png",
// "Banner3.png"). A name that is empty, starts with ".", or holds a path separator or a NUL
// is refused, so nothing outside the folder can be reached through a name.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace eng {
class RenderBackend;
}

namespace plat {

class DataFolder {
 public:
  // The folder is created (with its parents) when missing. The game's is
  // eng::Paths::dataFolder(); tests give a temporary one.
  explicit DataFolder(std::string root);

  static bool validName(const std::string& name);

  const std::string& root() const { return root_; }
  // Full path of a file; empty for a refused name.
  std::string pathOf(const std::string& name) const;

  std::optional<std::string> read(const std::string& name) const;
  // Writes a temporary file beside the target and renames it over, so a reader sees the old
  // content or the new one, never half of it.
  bool write(const std::string& name, const std::string& bytes);
  // The same for a writer that takes a path (a picture encoder): it writes the temporary
  // file, which is renamed over the target only when the writer says it succeeded.
  bool writeVia(const std::string& name, const std::function<bool(const std::string& path)>& writer);
  // Adds to the end of a file (logs); the file is made when missing. A file that would grow
  // past appendLimit is first renamed to "<name>.1" (replacing the older one), so a log keeps
  // at most about twice the limit over months of play. False when the bytes could not be
  // written (a full or read-only disk); nothing else happens then.
  bool append(const std::string& name, const std::string& bytes);
  static constexpr std::size_t kAppendLimit = 1u << 20;
  std::size_t appendLimit = kAppendLimit;
  bool exists(const std::string& name) const;
  bool remove(const std::string& name);

  // Screen capture: the frame loop saves the next finished frame under this name.
  bool requestCapture(const std::string& name);
  bool capturePending() const { return !capture_.empty(); }
  // Drops a pending capture that no frame will take (nothing draws).
  void cancelCapture() { capture_.clear(); }
  // Full path the pending capture goes to; empty when none is pending.
  std::string pendingCapture() const { return capture_.empty() ? "" : pathOf(capture_); }
  // Called by the frame loop after drawing: writes the pending capture, if any, and clears it.
  // False when nothing was pending or the frame could not be saved.
  bool savePendingCapture(eng::RenderBackend& renderer);

 private:
  std::string root_;
  std::string capture_;
};

}  // namespace plat
