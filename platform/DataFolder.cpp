/*
 * Keeps whole files in one folder, with validName() as the gate that each name passes before it
 * becomes a path. write() and savePendingCapture() both go through writeVia(), which fills a
 * temporary file and renames it over the target; append() writes in place instead. A capture is
 * only a remembered name until the frame loop hands over a renderer.
 */
#include "platform/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Backend.h"

namespace plat {

namespace fs = std::filesystem;

DataFolder::DataFolder(std::string root) : root_(std::move(root)) {
  std::error_code ec;
  fs::create_directories(root_, ec);
}

bool DataFolder::validName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;  // also ".", ".." and our temporary files
  // The explicit length 3 keeps the NUL in the set; built from the bare literal, the string would
  // stop before it.
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string DataFolder::pathOf(const std::string& name) const {
  if (!validName(name)) return "";
  return root_ + "/" + name;
}

std::optional<std::string> DataFolder::read(const std::string& name) const {
  const std::string path = pathOf(name);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  // An empty file gives an empty string, not nullopt, so callers can tell it from a missing one.
  return ss.str();
}

bool DataFolder::write(const std::string& name, const std::string& bytes) {
  return writeVia(name, [&bytes](const std::string& tmp) {
    // No O_CREAT: writeVia() has already made this file with mkstemp.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t off = 0; ok && off < bytes.size();) {
      ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) ok = false;
      else off += static_cast<std::size_t>(n);
    }
    return (::close(fd) == 0) && ok;
  });
}

bool DataFolder::writeVia(const std::string& name, const std::function<bool(const std::string&)>& writer) {
  const std::string path = pathOf(name);
  if (path.empty() || !writer) return false;
  // Placed in the same folder because rename() cannot cross file systems. "Banner3.png" becomes
  // ".Banner3.png." plus six random characters, and the leading dot makes it a name that
  // validName() refuses.
  std::string tmp = root_ + "/." + name + ".XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) return false;
  bool ok = fchmod(fd, 0644) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && writer(tmp);
  if (ok) {
    // The writer closed its own handle; what it wrote reaches the disk before the rename.
    int rfd = ::open(tmp.c_str(), O_RDONLY);
    // fsync works on the file, not on one descriptor, so this fresh read-only one also flushes
    // what the writer wrote.
    ok = rfd >= 0 && fsync(rfd) == 0;
    if (rfd >= 0) ::close(rfd);
  }
  if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

bool DataFolder::append(const std::string& name, const std::string& bytes) {
  const std::string path = pathOf(name);
  if (path.empty()) return false;
  struct stat st;
  // With the default limit of 1,048,576, a log of 1,048,500 bytes is renamed before 100 more are
  // added. An empty file is not renamed, so a single oversized append still goes through.
  if (::stat(path.c_str(), &st) == 0 && st.st_size > 0 &&
      static_cast<std::size_t>(st.st_size) + bytes.size() > appendLimit)
    std::rename(path.c_str(), (path + ".1").c_str());  // failing that, the file grows on
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << bytes;
  return bool(out.flush());
}

bool DataFolder::exists(const std::string& name) const {
  const std::string path = pathOf(name);
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DataFolder::remove(const std::string& name) {
  const std::string path = pathOf(name);
  return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool DataFolder::requestCapture(const std::string& name) {
  if (!validName(name)) return false;
  capture_ = name;
  return true;
}

bool DataFolder::savePendingCapture(eng::RenderBackend& renderer) {
  if (capture_.empty()) return false;
  const std::string name = capture_;
  // Cleared before the write, so a capture that fails is not tried again on every later frame.
  capture_.clear();
  return writeVia(name, [&renderer](const std::string& tmp) { return renderer.saveFramePNG(tmp); });
}

}  // namespace plat
