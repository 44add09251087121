#pragma once
// The game's backend scripts under /GamesApk/quorvane/InviteFriends/: invite codes,
// the poll, its reports, gift codes, suggested words, e-mail addresses and the registration
// form, kept in the server's SQLite.
// An invite code is public and is the only thing a request carries, so no count a
// client posts is trusted: each may only move the stored value one step. An address
// is no identity either (a machine or a carrier's NAT holds many devices): a gift
// code's report takes one use whoever sends it, and an invitee counts once, when the
// device's own unused code is marked used after it entered its friend's.
#include <chrono>
#include <cstdint>
#include <functional>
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

  // Requests per second per sender, with a burst of twice that; 0 switches it off.
  // Set before serving.
  void setRateLimit(double perSecond) { rate_ = perSecond; }

  // The codes of the server's settings: the staff's device code is never handed to a
  // player, and the two partner codes can be entered like a device's code.
  void setCodes(std::string staffDevice, std::vector<std::string> partners);
  // Where new invite codes are drawn from (0..9,999,999); for tests.
  void setCodeDraw(std::function<uint64_t()> draw) { draw_ = std::move(draw); }

  // An entered invite pairs with a marked device code from the same sender within this time.
  static constexpr int64_t kInviteWindowSeconds = 120;
  // Invites waiting for their device, per sender; past it the oldest goes.
  static constexpr int kPendingPerSender = 1000;
  // Draws of a new invite code before the request is given up (503).
  static constexpr int kCodeDraws = 64;

  // `script` is the path after kPrefix; nullopt when it is not one of ours. `remote`
  // names the sender (every loopback address is one).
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
  std::optional<std::string> newInviteCode(sqlite3* db);
  BackendReply saveInvite(sqlite3* db, const std::string& code, const std::string& sender);
  BackendReply saveUsed(sqlite3* db, const std::string& code, const std::string& sender);
  bool isPartner(const std::string& code);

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
  std::function<uint64_t()> draw_;
  std::mutex codesMu_;
  std::string staffCode_;
  std::vector<std::string> partners_;
};

}  // namespace qserver
