#pragma once
// The game's backend scripts under /GamesApk/quorvane/InviteFriends/: invite codes,
// the poll, its reports, gift codes, suggested words, e-mail addresses and the registration
// form, kept in the server's SQLite.
// An invite code is public and is the only thing a request carries, so no count a
// client posts is trusted: each may only move the stored value one step.
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "server/ServerStore.h"

namespace qserver {

using Form = std::vector<std::pair<std::string, std::string>>;

struct BackendReply {
  int status = 200;
  std::string body;
};

class Backend {
 public:
  static constexpr const char* kPrefix = "/GamesApk/quorvane/InviteFriends/";

  explicit Backend(ServerStore& store) : store_(store) {}
  bool open(std::string& error);

  // Requests per second per address, with a burst of twice that; 0 switches it off.
  void setRateLimit(double perSecond) { rate_ = perSecond; }

  // `script` is the path after kPrefix; nullopt when it is not one of ours.
  std::optional<BackendReply> handle(const std::string& script, const std::string& method, const Form& form,
                                     const std::string& remote);

  // The control endpoint's additions: "invitees", "suggestions", "message", "giftcode".
  BackendReply control(const std::string& what, const Form& form);

 private:
  bool allow(const std::string& remote);
  // Registrations since the last time this was asked, and from now on none of them.
  BackendReply newRegistrations();
  // The suggested-word and e-mail forms (BackendForms.cpp).
  bool openForms();
  BackendReply saveForm(const std::string& script, const Form& form);
  std::string newInviteCode(sqlite3* db);

  ServerStore& store_;
  std::mutex rateMu_;
  double rate_ = 50;
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point at;
  };
  std::map<std::string, Bucket> buckets_;
  std::mutex rngMu_;
  std::mt19937_64 rng_{std::random_device{}()};
};

}  // namespace qserver
