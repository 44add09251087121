#pragma once
// The system share sheet, on the desktop: each share is copied into the data folder's
// "outbox/" (the file as "share-<n>.<ext>", the subject and text as "share-<n>.txt") and
// noted in "share.log", so a person or a test can see what would have been sent. The outbox
// keeps the last kKeep shares; older ones are removed.
#include <string>
#include <vector>

#include "platform/DataFolder.h"

namespace plat {

class ShareSheet {
 public:
  static constexpr const char* kLog = "share.log";
  static constexpr const char* kOutbox = "outbox";
  static constexpr int kKeep = 10;

  explicit ShareSheet(DataFolder& folder) : folder_(folder) {}

  struct Shared {
    std::string text, subject, file;  // as given
    std::string copiedFile;           // its copy in the outbox; empty when it could not be read
    std::string textFile;             // the outbox file holding subject and text
  };

  // file: a path (the game passes files of its data folder).
  void share(const std::string& text, const std::string& subject, const std::string& file);

  const std::vector<Shared>& shared() const { return shared_; }

 private:
  DataFolder& folder_;
  std::vector<Shared> shared_;
};

}  // namespace plat
