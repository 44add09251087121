/*
 * Builds the device services around one data folder and keeps the installed set in a
 * function-local static. get fills that slot with a default set on first use if install has not
 * run. The header's member order matters: files comes before intents and share, which hold
 * references to it.
 */
#include "platform/Platform.h"

#include <filesystem>

#include "platform/DeviceId.h"
#include "platform/FakeTransport.h"

namespace plat {

namespace {
std::unique_ptr<Platform>& slot() {
  static std::unique_ptr<Platform> p;
  return p;
}
std::shared_ptr<HttpTransport> orFake(std::shared_ptr<HttpTransport> t) {
  if (t) return t;
  return std::make_shared<FakeTransport>();
}
}  // namespace

Platform::Platform(Options o)
    : files(o.dataFolder),
      http(orFake(o.transport)),
      reachability(o.webHost),
      intents(files, o.launchIntents),
      share(files),
      analytics(files),
      webHost_(o.webHost) {}

Platform& Platform::get() {
  auto& p = slot();
  if (!p) {
    auto dir = std::filesystem::temp_directory_path() / "quorvane-default-platform";
    std::filesystem::create_directories(dir);
    p = std::make_unique<Platform>(Options{dir.string(), nullptr});
  }
  return *p;
}

// Destroys the previous set, so references taken from get before this call no longer hold.
// Installing null empties the slot.
void Platform::install(std::unique_ptr<Platform> p) { slot() = std::move(p); }
bool Platform::installed() { return slot() != nullptr; }

void Platform::poll() {
  http.poll();
  analytics.poll();
}

std::string Platform::deviceId() { return DeviceId::get(files); }

}  // namespace plat
