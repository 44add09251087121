/*
 * Stores each share in the outbox as numbered files, adds a line to the log and keeps a record in
 * memory. The number comes from scanning the outbox, so it carries on across runs. Failures do not
 * stop a share: the record's empty paths show what could not be written.
 */
#include "platform/ShareSheet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"

namespace plat {

namespace fs = std::filesystem;

void ShareSheet::share(const std::string& text, const std::string& subject, const std::string& file) {
  Shared s{text, subject, file, "", ""};
  const fs::path outbox = fs::path(folder_.root()) / kOutbox;
  std::error_code ec;
  fs::create_directories(outbox, ec);

  // Numbers keep rising past the removed shares: the newest is always the highest.
  auto numberOf = [](const fs::path& p) {
    // "share-12.png" and "share-12.txt" both give 12; "share-12b.txt" gives 0, because stoi reads
    // only two of its three characters.
    const std::string stem = p.stem().string();
    if (!stem.starts_with("share-")) return 0;
    try {
      std::size_t used = 0;
      const int n = std::stoi(stem.substr(6), &used);
      return used == stem.size() - 6 ? n : 0;
    } catch (...) {
      return 0;
    }
  };
  int n = 1;
  // An empty outbox leaves n at 1. The cap of 1 << 30 keeps the + 1 from overflowing an int.
  for (fs::directory_iterator it(outbox, ec), end; !ec && it != end; it.increment(ec))
    n = std::max(n, std::min(numberOf(it->path()), 1 << 30) + 1);
  const std::string stem = "share-" + std::to_string(n);
  for (fs::directory_iterator it(outbox, ec), end; !ec && it != end; it.increment(ec)) {
    // With n = 13 and kKeep = 10, numbers 1 to 3 go and 4 to 12 stay, making ten with the new
    // share.
    const int old = numberOf(it->path());
    std::error_code rm;
    if (old > 0 && old <= n - kKeep) fs::remove(it->path(), rm);
  }

  if (!file.empty() && fs::is_regular_file(file, ec)) {
    const fs::path copy = outbox / (stem + fs::path(file).extension().string());
    if (fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec)) s.copiedFile = copy.string();
  }
  const fs::path textFile = outbox / (stem + ".txt");
  {
    std::ofstream out(textFile, std::ios::binary);
    out << subject << "\n\n" << text << "\n";
    if (out.flush()) s.textFile = textFile.string();
  }

  std::string oneLine = text;
  for (char& c : oneLine)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  folder_.append(kLog, stem + "\t" + fs::path(file).filename().string() + "\t" + oneLine + "\n");
  if (s.copiedFile.empty() && !file.empty()) eng::logLine("share: could not copy " + file);
  shared_.push_back(std::move(s));
}

}  // namespace plat
