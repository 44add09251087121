#pragma once
// Whether the network can be used. On the desktop: some interface other than loopback is up
// and running, or the web host itself is on this machine. Tests force the answer.
#include <chrono>
#include <optional>
#include <string>

namespace plat {

class Reachability {
 public:
  // webHost: "host", "host:port" or a URL; a loopback host is always reachable.
  explicit Reachability(const std::string& webHost);

  bool reachable() const;
  void force(bool reachable) { forced_ = reachable; }
  void unforce() { forced_.reset(); }

  static bool isLoopbackHost(const std::string& webHost);
  static bool anInterfaceIsUp();

 private:
  bool loopbackHost_;
  std::optional<bool> forced_;
  // The game asks every frame; the interfaces are looked at once a second.
  mutable std::chrono::steady_clock::time_point checkedAt_{};
  mutable bool lastAnswer_ = false;
};

}  // namespace plat
