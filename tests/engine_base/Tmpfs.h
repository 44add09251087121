#pragma once
// A small tmpfs of its own, for tests of a full or read-only disk. Mounting needs root (or
// the right capability); where it fails, mounted is false and the test takes another way.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/engine_base/TempDir.h"

struct SmallTmpfs {
  TempDir dir;
  std::filesystem::path path;
  bool mounted = false;
  bool lockedOut = false;  // the plain folder's write bit taken off, given back when destroyed

  explicit SmallTmpfs(int kib = 512) {
    path = dir.path / "fs";
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    const std::string opts = "size=" + std::to_string(kib) + "k,mode=0755";
    mounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, opts.c_str()) == 0;
  }
  ~SmallTmpfs() {
    if (mounted) ::umount2(path.c_str(), MNT_DETACH);
    if (lockedOut) std::filesystem::permissions(dir.path, std::filesystem::perms::owner_all);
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

  // Where a test's files go: the tmpfs when mounted, otherwise the plain temp folder.
  std::filesystem::path folder() const { return mounted ? path : dir.path; }

  // False, and says so, when this machine cannot give a case its disk: a full one needs the
  // tmpfs; a read-only plain folder needs a user whom permissions bind (not root).
  bool available(const char* caseName, bool full) const {
    if (mounted || (!full && ::geteuid() != 0)) return true;
    std::printf("skipped (%s): no tmpfs to fill or make read-only here\n", caseName);
    return false;
  }

  // Fills the disk, or makes it read-only: the tmpfs remounted, or the plain folder's write
  // bit taken off. True when it took.
  bool makeUnwritable(bool full) {
    if (full) return fill();
    if (mounted) return readOnly();
    std::filesystem::permissions(dir.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    lockedOut = true;
    return true;
  }
};
