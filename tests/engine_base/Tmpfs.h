#pragma once
// A small tmpfs of its own, for tests of a full or read-only disk. Mounting needs root (or
// the right capability); where it fails, mounted is false and the test takes another way.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "tests/engine_base/TempDir.h"

struct SmallTmpfs {
  TempDir dir;
  std::filesystem::path path;
  bool mounted = false;

  explicit SmallTmpfs(int kib = 512) {
    path = dir.path / "fs";
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    const std::string opts = "size=" + std::to_string(kib) + "k,mode=0755";
    mounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, opts.c_str()) == 0;
  }
  ~SmallTmpfs() {
    if (mounted) ::umount2(path.c_str(), MNT_DETACH);
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  // Fills every free block with one file; true when the disk then takes no more bytes.
  bool fill() {
    const std::string filler = (path / "filler").string();
    int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) return false;
    char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0) {
    }
    while (::write(fd, block, 1) > 0) {
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
  }
  bool readOnly() {
    return mounted && ::mount("tmpfs", path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
};
