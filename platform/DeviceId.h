#pragma once
// A stable identifier of this install: random bytes made on first use and kept in the data
// folder, handed out only as a salted SHA-256 digest (64 hex digits). Nothing about the
// machine itself goes into it.
#include <string>

#include "platform/DataFolder.h"

namespace plat {

class DeviceId {
 public:
  static constexpr const char* kFile = "InstallId";
  static constexpr const char* kSalt = "ir.fralkerwin.Quorvane/device-id/1";

  // Empty when no id could be made or stored (then the next call tries again).
  static std::string get(DataFolder& folder, const std::string& salt = kSalt);
};

}  // namespace plat
