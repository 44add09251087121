/*
 * Answers from three sources in turn: a forced value, the loopback test made once on the web host
 * in the constructor, then the network interfaces. The interface answer is cached in mutable
 * members, which lets reachable stay const. That last test sends nothing to the host, so true
 * means only that an interface is up.
 */
#include "platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cctype>

namespace plat {

Reachability::Reachability(const std::string& webHost) : loopbackHost_(isLoopbackHost(webHost)) {}

bool Reachability::isLoopbackHost(const std::string& webHost) {
  std::string h = webHost;
  if (auto p = h.find("://"); p != std::string::npos) h = h.substr(p + 3);
  h = h.substr(0, h.find_first_of("/?#"));
  if (auto at = h.rfind('@'); at != std::string::npos) h = h.substr(at + 1);
  if (!h.empty() && h[0] == '[') {
    h = h.substr(1, h.find(']') == std::string::npos ? std::string::npos : h.find(']') - 1);
  } else if (std::count(h.begin(), h.end(), ':') == 1) {
    // A single colon sets off a port; a bare IPv6 address has more and stays whole.
    h = h.substr(0, h.find(':'));
  }
  std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return std::tolower(c); });
  if (h == "localhost" || h == "::1") return true;
  // 127.0.0.0/8, written as a dotted quad.
  if (h.rfind("127.", 0) != 0) return false;
  // Refuses names such as 127.example.com, which only begin like a loopback address.
  return std::all_of(h.begin(), h.end(), [](unsigned char c) { return std::isdigit(c) || c == '.'; });
}

bool Reachability::anInterfaceIsUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
    const unsigned f = i->ifa_flags;
    up = (f & IFF_UP) && (f & IFF_RUNNING) && !(f & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
}

bool Reachability::reachable() const {
  if (forced_) return *forced_;
  if (loopbackHost_) return true;
  const auto now = std::chrono::steady_clock::now();
  // The zero time_point means not looked yet, so the first call looks at once.
  if (checkedAt_ == std::chrono::steady_clock::time_point{} || now - checkedAt_ >= std::chrono::seconds(1)) {
    lastAnswer_ = anInterfaceIsUp();
    checkedAt_ = now;
  }
  return lastAnswer_;
}

}  // namespace plat
