#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "tests/engine_base/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// debug.log over a long play: rotated at its limit with one older file kept, the newest
// lines in the current file; a folder that cannot take the file drops lines, nothing more.
TEST(LogFile, RotatesAtItsLimitKeepingOneOlderFile) {
  TempDir dir;
  const fs::path log = dir.path / "debug.log";
  std::ofstream(log) << std::string(150, 'o') << '\n';  // an earlier run's lines count
  eng::setLogFile(log.string(), 400);
  for (int i = 0; i < 100; ++i) eng::logLine("line " + std::to_string(i) + " " + std::string(40, 'x'));
  eng::setLogFile("");
  EXPECT_LE(fs::file_size(log), 400u);
  EXPECT_LE(fs::file_size(log.string() + ".1"), 400u);
  EXPECT_NE(slurp(log).find("line 99 "), std::string::npos);
  EXPECT_EQ(slurp(log.string() + ".1").find('o'), std::string::npos);  // the oldest are gone
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir.path)) files += e.is_regular_file();
  EXPECT_EQ(files, 2);

  eng::setLogFile((dir.path / "missing" / "debug.log").string(), 400);
  eng::logLine("nowhere to go");
  eng::setLogFile("");
  EXPECT_EQ(eng::recentLogLines().back(), "nowhere to go");
}

}  // namespace
