/*
 * Writes each share into the outbox, notes it in the log and keeps a record in memory. The file is
 * copied first, then the text file is written, both under one numbered stem. A copy or text file
 * that fails leaves its path empty in the record, and the share is still logged.
 */
#include "platform/ShareSheet.h"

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

  // With share-1.txt and share-2.txt present, n ends at 3.
  int n = 1;
  while (fs::exists(outbox / ("share-" + std::to_string(n) + ".txt"), ec)) ++n;
  const std::string stem = "share-" + std::to_string(n);

  if (!file.empty() && fs::is_regular_file(file, ec)) {
    const fs::path copy = outbox / (stem + fs::path(file).extension().string());
    if (fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec)) s.copiedFile = copy.string();
  }
  const fs::path textFile = outbox / (stem + ".txt");
  {
    std::ofstream out(textFile, std::ios::binary);
    out << subject << "\n\n" << text << "\n";
    // Flushed before the path is kept, so a write error shows as an empty textFile.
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
