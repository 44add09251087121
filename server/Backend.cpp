/*
 * Answers the game's script requests from SQLite tables. handle() matches the script name, checks
 * the method and the sender's rate, validates the form and then reads through withReader or writes
 * through withDb. An unknown code is a normal answer, status 200 with the body "false", while a
 * malformed field gives 400 and a failed statement 500. Counting an invitee takes two requests:
 * saveInvite parks the entered code under its sender, and saveUsed later pairs it with a device
 * that marks its own code. control() fills in what the poll hands out: counts, messages and gift
 * codes. open() creates the tables, so it has to succeed before any of this runs.
 */
#include "server/Backend.h"

#include <algorithm>

#include "server/Clock.h"
#include "server/FormFields.h"
#include "server/Statement.h"

namespace qserver {

namespace {

// The body after a successful write. An unknown code also gets status 200, so a client has to tell
// the two apart by the body.
const char kSaved[] = "اطلاعات با موفقیت ذخیره شد";

BackendReply ok(std::string body) { return {200, std::move(body)}; }
BackendReply bad(std::string why) { return {400, std::move(why) + "\n"}; }
BackendReply storeFailed() { return {500, "store\n"}; }

// Runs f(db) in one write transaction: committed when it answers below 500.
template <class F>
BackendReply inTransaction(sqlite3* db, F&& f) {
  // IMMEDIATE takes SQLite's write lock at once, so what f reads cannot be changed by another
  // writer before f writes. SQLite does not nest BEGIN, so f must not start a transaction itself.
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return storeFailed();
  BackendReply r = f();
  // An answer of 200 "false" or a 400 commits too; an f that has to undo its writes must answer
  // 500 or above. A failed COMMIT falls through to the rollback and is reported as a store
  // failure, never as f's success.
  if (r.status < 500 && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return r;
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return r.status >= 500 ? r : storeFailed();
}

// Caps given to this helper count bytes, not characters: a cap of 160 holds 80 two-byte Persian
// letters. The forms in BackendForms.cpp count characters instead.
std::optional<std::map<std::string, std::string>> fields(const Form& form, std::initializer_list<Field> want,
                                                         std::string& why) {
  return ReadFields(form, want, Length::Bytes, why);
}

// Nothing but ASCII digits passes: no sign, no blank, no empty string. Nine digits at most keep
// the value at or below 999,999,999, far from overflow. Leading zeros are accepted, so "007" gives
// 7.
std::optional<int64_t> number(const std::string& v) {
  if (v.empty() || v.size() > 9) return std::nullopt;
  int64_t n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Keeps commas and line breaks out of gift codes, which are sent inside comma-separated replies
// and in control's line-by-line answer.
bool giftCodeShape(const std::string& s) {
  if (s.empty() || s.size() > 32) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// A device's message is the third field of the poll's comma-separated reply and a line of
// control's record. A comma would shift the fields after it, and a line break would look like a
// new entry.
bool plainText(const std::string& s) {
  for (char c : s)
    if (c == ',' || c == '\n' || c == '\r' || c == '\0') return false;
  return true;
}

// One code point of UTF-8 at s[i], moving i past it; false for bytes that are not UTF-8.
bool nextCodePoint(const std::string& s, size_t& i, char32_t& out) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  // The lead byte tells how many continuation bytes follow: 0xD8 matches the two-byte pattern, so
  // n is 1. A continuation byte standing first, such as 0x98, matches none and gives -1.
  const int n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (n < 0 || i + size_t(n) >= s.size()) return false;  // a sequence cut off at the end
  // Keeps the payload bits of the lead byte; the loop then appends six bits per continuation byte.
  // For D8 A7: 0xD8 & 0x1F is 0x18, shifted by six is 0x600, plus 0x27 gives U+0627.
  char32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= n; ++k) {
    if ((b(i + size_t(k)) & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (b(i + size_t(k)) & 0x3F);
  }
  // The smallest value that needs each length. C1 81 would decode to 0x41, below 0x80, and is
  // refused as an overlong form, so a character has one accepted spelling. Surrogates and values
  // above 0x10FFFF are refused as well.
  static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  // i and out change only on success; after a false the caller still stands at the bad byte.
  i += size_t(n) + 1;
  out = cp;
  return true;
}

// A letter of a name in any script: no digit, blank, punctuation or symbol.
bool nameLetter(char32_t c) {
  // U+200C, the zero-width non-joiner, is accepted because Persian spelling uses it inside words.
  // Blank and apostrophe are not letters here; personName lets them through itself.
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == 0x200C) return true;
  // Works by exclusion: from 0xC0 up, whatever is not in a listed gap counts as a letter. A script
  // whose digits or signs must be refused needs its own gap here.
  return c >= 0xC0 && c != 0xD7 && c != 0xF7 && !(c >= 0x2000 && c <= 0x2BFF) && !(c >= 0x0600 && c <= 0x061F) &&
         !(c >= 0x0660 && c <= 0x066D) && !(c >= 0x06F0 && c <= 0x06F9) && c != 0x06D4 && c != 0x0640 &&
         !(c >= 0xFFF0);
}

// Words of letters (an apostrophe inside) joined by single blanks, two letters at least.
bool personName(const std::string& s) {
  size_t i = 0, count = 0;
  // Starting as if a blank came before makes a leading blank fail the same test as a double one. A
  // trailing blank is caught by the final check on prev.
  char32_t prev = ' ';
  while (i < s.size()) {
    char32_t c = 0;
    if (!nextCodePoint(s, i, c)) return false;
    if (c == ' ') {
      if (prev == ' ') return false;
    } else if (c != '\'' && !nameLetter(c)) {
      return false;
    }
    prev = c;
    ++count;
  }
  return count >= 2 && prev != ' ';
}

// The length is in bytes and the digits are ASCII, so a number typed in Persian digits is refused,
// not converted.
bool phoneNumber(const std::string& s) {
  return s.size() == 11 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Safe to repeat on an existing database, since each statement creates or drops conditionally. The
// chain stops at the first failure, so error describes that statement and the later tables are not
// attempted.
bool Backend::open(std::string& error) {
  bool okay = store_.execLocked(
                  "CREATE TABLE IF NOT EXISTS devices ("
                  " device TEXT PRIMARY KEY, code TEXT NOT NULL UNIQUE,"
                  " used INTEGER NOT NULL DEFAULT 0, invitees INTEGER NOT NULL DEFAULT 0,"
                  " suggestions INTEGER NOT NULL DEFAULT 0, message TEXT NOT NULL DEFAULT '',"
                  " last_date TEXT, last_level INTEGER, coins INTEGER, version TEXT)") &&
              // Once-per-address marks of earlier builds: an address is no sender.
              store_.execLocked("DROP TABLE IF EXISTS invite_posts") &&
              store_.execLocked("DROP TABLE IF EXISTS gift_posts") &&
              // An entered friend's code, waiting for the entering device to mark its own code used.
              store_.execLocked(
                  "CREATE TABLE IF NOT EXISTS invite_pending (id INTEGER PRIMARY KEY, code TEXT NOT NULL,"
                  " sender TEXT NOT NULL, at BIGINT NOT NULL)") &&
              store_.execLocked("CREATE INDEX IF NOT EXISTS invite_pending_sender ON invite_pending (sender, id)") &&
              store_.execLocked(
                  "CREATE TABLE IF NOT EXISTS partner_invites (code TEXT PRIMARY KEY, invitees INTEGER NOT NULL)") &&
              store_.execLocked(
                  "CREATE TABLE IF NOT EXISTS gift_codes (id INTEGER PRIMARY KEY,"
                  " code TEXT NOT NULL UNIQUE COLLATE NOCASE, uses INTEGER NOT NULL, coins INTEGER NOT NULL)") &&
              store_.execLocked(
                  "CREATE TABLE IF NOT EXISTS registrations (id INTEGER PRIMARY KEY, name TEXT NOT NULL,"
                  " tel TEXT NOT NULL)") &&
              store_.execLocked(
                  "CREATE TABLE IF NOT EXISTS registrations_seen (k INTEGER PRIMARY KEY CHECK (k = 1),"
                  " last_id INTEGER NOT NULL)") &&
              openForms();
  if (!okay) error = store_.error();
  return okay;
}

// Both values change under one lock, so a reader never meets a half-replaced list. The previous
// settings are replaced, not added to.
void Backend::setCodes(std::string staffDevice, std::vector<std::string> partners) {
  std::lock_guard<std::mutex> lock(codesMu_);
  staffCode_ = std::move(staffDevice);
  partners_ = std::move(partners);
}

// Called from the look-ups as well as from writers holding the store, hence its own lock. Nothing
// here calls the store while holding codesMu_, which keeps the two locks in one order.
bool Backend::isPartner(const std::string& code) {
  std::lock_guard<std::mutex> lock(codesMu_);
  return std::find(partners_.begin(), partners_.end(), code) != partners_.end();
}

// A token bucket per sender: a request costs one token, and tokens flow back at rate_ per second
// up to the burst. At the default 50, a new sender may send 100 at once and then about one every
// 20 ms.
bool Backend::allow(const std::string& remote) {
  if (rate_ <= 0) return true;
  std::lock_guard<std::mutex> lock(rateMu_);
  auto now = std::chrono::steady_clock::now();
  double burst = rate_ * 2;
  // try_emplace leaves an existing bucket untouched, so the full burst is granted just to a sender
  // not in the map.
  auto [it, fresh] = buckets_.try_emplace(remote, Bucket{burst, now});
  Bucket& b = it->second;
  if (!fresh) {
    double elapsed = std::chrono::duration<double>(now - b.at).count();
    // Refilled from the time passed, without a timer: at 50 per second, 0.1 s returns 5 tokens.
    // The min keeps a long silence from saving up more than the burst.
    b.tokens = std::min(burst, b.tokens + elapsed * rate_);
    b.at = now;
  }
  if (buckets_.size() > 10000) buckets_.clear();  // addresses seen long ago start afresh
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}

// Draws until a code is neither the staff's nor in devices, and gives nullopt after kCodeDraws
// tries. The code is not reserved here: the caller must insert it, and the UNIQUE column has the
// last word.
std::optional<std::string> Backend::newInviteCode(sqlite3* db) {
  std::string staff;
  {
    // The copy is taken in its own block so codesMu_ is not held during the queries below.
    std::lock_guard<std::mutex> lock(codesMu_);
    staff = staffCode_;
  }
  // Bounded: the store's lock is held, and a nearly full space would hold it for ever.
  for (int attempt = 0; attempt < kCodeDraws; ++attempt) {
    uint64_t n;
    if (draw_) {
      n = draw_() % 10000000;
    } else {
      std::lock_guard<std::mutex> lock(rngMu_);
      n = rng_() % 10000000;
    }
    std::string digits = std::to_string(n);
    // Pads to seven digits: 42 becomes "Quor0000042". The modulus above keeps digits at seven
    // characters or fewer; a larger one would make the pad length wrap around.
    std::string code = "Quor" + std::string(7 - digits.size(), '0') + digits;
    if (code == staff) continue;
    Stmt st(db, "SELECT 1 FROM devices WHERE code = ?");
    st.text(1, code);
    if (!st.row()) return code;
  }
  return std::nullopt;
}

// First half of an invite. Accepts a device's code or a partner's and parks it under the sender;
// the inviter's count stays as it is until saveUsed.
BackendReply Backend::saveInvite(sqlite3* db, const std::string& code, const std::string& sender) {
  Stmt st(db, "SELECT 1 FROM devices WHERE code = ?");
  st.text(1, code);
  if (!st.row() && !isPartner(code)) return ok("false");
  // Nothing is counted yet: the entry waits for the device that made it (saveUsed).
  return inTransaction(db, [&]() -> BackendReply {
    const int64_t now = realUnixTime();
    Stmt expire(db, "DELETE FROM invite_pending WHERE at < ?");
    // Matches the window in saveUsed exactly: with 120 seconds, an entry made at 1000 survives at
    // 1120 and is deleted at 1121.
    expire.num(1, now - kInviteWindowSeconds);
    Stmt count(db, "SELECT COUNT(*) FROM invite_pending WHERE sender = ?");
    count.text(1, sender);
    // The order matters: expire runs before count, so dead entries do not fill the sender's quota.
    if (!expire.done() || !count.row()) return storeFailed();
    // Drops one row before adding one, so the number stays at the cap: 1000 waiting become 999,
    // then 1000 again.
    if (count.icol(0) >= kPendingPerSender) {
      Stmt oldest(db,
                  "DELETE FROM invite_pending WHERE id = (SELECT MIN(id) FROM invite_pending WHERE sender = ?)");
      oldest.text(1, sender);
      if (!oldest.done()) return storeFailed();
    }
    Stmt ins(db, "INSERT INTO invite_pending (code, sender, at) VALUES (?, ?, ?)");
    ins.text(1, code).text(2, sender).num(3, now);
    return ins.done() ? ok(kSaved) : storeFailed();
  });
}

// Second half of an invite: marks the device's own code used, then credits the friend whose code
// the same sender entered. Marking, taking the entry and counting share one transaction, so a
// failure leaves none of them done.
BackendReply Backend::saveUsed(sqlite3* db, const std::string& code, const std::string& sender) {
  return inTransaction(db, [&]() -> BackendReply {
    // The condition used = 0 lets a code go from unused to used once. A repeated request changes
    // no row and returns below before any entry is taken, so one device cannot count twice.
    Stmt mark(db, "UPDATE devices SET used = 1 WHERE code = ? AND used = 0");
    mark.text(1, code);
    if (!mark.done()) return storeFailed();
    if (sqlite3_changes(db) == 0) {
      // Unknown, or marked before: no invite pairs with it.
      Stmt st(db, "SELECT 1 FROM devices WHERE code = ?");
      st.text(1, code);
      return ok(st.row() ? kSaved : "false");
    }
    // A device's own code entered as its friend's counts for no one.
    Stmt self(db, "DELETE FROM invite_pending WHERE sender = ? AND code = ?");
    self.text(1, sender).text(2, code);
    // The newest: the device's own entry came just before (the client sends one right after
    // the other), so strays sent earlier by someone else take no device's count.
    Stmt first(db, "SELECT id, code FROM invite_pending WHERE sender = ? AND at >= ? ORDER BY id DESC LIMIT 1");
    first.text(1, sender).num(2, realUnixTime() - kInviteWindowSeconds);
    // self must run before first.row(): otherwise the device's own code could be the newest entry
    // and earn it an invitee.
    if (!self.done()) return storeFailed();
    // No friend's code within the window is a normal case: the code stays marked and nobody is
    // credited.
    if (!first.row()) return ok(kSaved);
    const int64_t id = first.icol(0);
    const std::string inviter = first.col(1);
    // The entry is consumed, so another device behind the same address cannot be paired with it
    // again.
    Stmt take(db, "DELETE FROM invite_pending WHERE id = ?");
    take.num(1, id);
    Stmt up(db, "UPDATE devices SET invitees = invitees + 1 WHERE code = ?");
    up.text(1, inviter);
    if (!take.done() || !up.done()) return storeFailed();
    // sqlite3_changes speaks of the last write, so up must run after take. Zero means no device
    // has the inviter's code, and the count then goes to partner_invites. A code that is both a
    // device's and a partner's is counted for the device alone.
    if (sqlite3_changes(db) == 0 && isPartner(inviter)) {
      Stmt partner(db,
                   "INSERT INTO partner_invites (code, invitees) VALUES (?, 1)"
                   " ON CONFLICT (code) DO UPDATE SET invitees = partner_invites.invitees + 1");
      partner.text(1, inviter);
      if (!partner.done()) return storeFailed();
    }
    return ok(kSaved);
  });
}

std::optional<BackendReply> Backend::handle(const std::string& script, const std::string& method, const Form& form,
                                            const std::string& remote) {
  // The last branch of handle() runs without testing the name. A script added here without a
  // branch of its own would be treated as a gift-code report.
  static const char* const kScripts[] = {"CreateInviteCod.php",       "SearchInviteCod.php",
                                         "SaveInvite.php",            "SaveUsedCod.php",
                                         "CheckAllNeeded.php",        "SaveDateLevelCoincount.php",
                                         "SaveSuggestCount.php",      "SaveMessage.php",
                                         "SaveVersionName.php",       "CodeHadye/CheckCodeHadyeJadid.php",
                                         "CodeHadye/SaveCodeHadyeCount.php", "soravind.php",
                                         "SaveSuggestedWords.php",   "SaveEmail.php"};
  // Kept apart from the list because it is asked with GET, while the listed scripts demand POST.
  if (script == "soravindforme.php") {
    if (method != "GET") return BackendReply{405, "method not allowed\n"};
    if (!allow(remote)) return BackendReply{429, "too many requests\n"};
    return newRegistrations();
  }
  if (std::none_of(std::begin(kScripts), std::end(kScripts), [&](const char* s) { return script == s; }))
    return std::nullopt;
  // Method before rate: a request with the wrong method is turned away without costing the sender
  // a token.
  if (method != "POST") return BackendReply{405, "method not allowed\n"};
  if (!allow(remote)) return BackendReply{429, "too many requests\n"};
  if (script == "SaveSuggestedWords.php" || script == "SaveEmail.php") return saveForm(script, form);

  std::string why;
  auto need = [&](std::initializer_list<Field> want) { return fields(form, want, why); };
  const Field code{"Invite-CodPost", 32};

  // The look-ups, the poll among them, read on this thread's own connection.
  if (script == "SearchInviteCod.php" || script == "CheckAllNeeded.php" ||
      script == "CodeHadye/CheckCodeHadyeJadid.php") {
    auto f = script == "CodeHadye/CheckCodeHadyeJadid.php" ? need({{"Code-Post", 32}}) : need({code});
    if (!f) return bad(why);
    return store_.withReader([&](sqlite3* db) -> BackendReply {
      if (!db) return storeFailed();
      if (script == "SearchInviteCod.php") {
        const std::string& c = (*f)["Invite-CodPost"];
        Stmt st(ServerStore::cached(db, "SELECT code, invitees, used FROM devices WHERE code = ?"));
        st.text(1, c);
        // Here the order is code, invitees, used; CreateInviteCod.php answers code, used,
        // invitees. For 3 invitees and a used code this gives "Quor0000042,3,1", the other
        // "Quor0000042,1,3".
        if (st.row()) return ok(st.col(0) + "," + std::to_string(st.icol(1)) + "," + std::to_string(st.icol(2)));
        if (!isPartner(c)) return ok("false");
        Stmt partner(ServerStore::cached(db, "SELECT invitees FROM partner_invites WHERE code = ?"));
        partner.text(1, c);
        // A partner has no row until its first invitee, which reads as 0. The used field is fixed
        // at 0, as partners have no such mark.
        return ok(c + "," + std::to_string(partner.row() ? partner.icol(0) : 0) + ",0");
      }
      if (script == "CheckAllNeeded.php") {
        Stmt st(ServerStore::cached(db, "SELECT invitees, suggestions, message FROM devices WHERE code = ?"));
        st.text(1, (*f)["Invite-CodPost"]);
        if (!st.row()) return ok("false");
        // With a gift code the whole reply has six fields, such as "3,0,hello,5,100,Gift123456":
        // invitees, suggestions, message, then uses, coins and code of the newest gift code with
        // uses left.
        std::string head = std::to_string(st.icol(0)) + "," + std::to_string(st.icol(1)) + "," + st.col(2);
        Stmt gift(ServerStore::cached(
            db, "SELECT uses, coins, code FROM gift_codes WHERE uses > 0 ORDER BY id DESC LIMIT 1"));
        // Without a gift code: "false", the first three fields and their comma.
        if (!gift.row()) return ok("false" + head + ",");
        return ok(head + "," + std::to_string(gift.icol(0)) + "," + std::to_string(gift.icol(1)) + "," +
                  gift.col(2));
      }
      Stmt st(ServerStore::cached(db, "SELECT uses, coins, code FROM gift_codes WHERE code = ?"));
      st.text(1, (*f)["Code-Post"]);
      // Unlike the poll, this finds a spent code too and reports 0 uses; "false" means the code
      // does not exist. The column ignores ASCII case, and the reply carries the stored spelling.
      if (!st.row()) return ok("false");
      return ok(std::to_string(st.icol(0)) + "," + std::to_string(st.icol(1)) + "," + st.col(2));
    });
  }

  return store_.withDb([&](sqlite3* db) -> BackendReply {
    if (script == "CreateInviteCod.php") {
      auto f = need({{"Mobile-CodPost", 128}});
      if (!f) return bad(why);
      const std::string& device = (*f)["Mobile-CodPost"];
      if (device.empty()) return bad("Mobile-CodPost: empty");
      // The first pass inserts a new device and the second reads it back, so new and known devices
      // are answered by the same SELECT. A new one gets its code followed by ",0,0" from the
      // column defaults.
      for (int attempt = 0; attempt < 2; ++attempt) {
        Stmt st(db, "SELECT code, used, invitees FROM devices WHERE device = ?");
        st.text(1, device);
        if (st.row()) return ok(st.col(0) + "," + std::to_string(st.icol(1)) + "," + std::to_string(st.icol(2)));
        auto fresh = newInviteCode(db);
        if (!fresh) return BackendReply{503, "no free invite code; try again later\n"};
        Stmt ins(db, "INSERT OR IGNORE INTO devices (device, code) VALUES (?, ?)");
        ins.text(1, device).text(2, *fresh);
        if (!ins.done()) return storeFailed();
      }
      return storeFailed();
    }
    if (script == "SaveInvite.php") {
      auto f = need({code, {"Counter-CodPost", 9}});
      if (!f) return bad(why);
      // The posted count is not trusted, nor is this request alone: see saveUsed.
      if (!number((*f)["Counter-CodPost"])) return bad("Counter-CodPost: a whole number");
      return saveInvite(db, (*f)["Invite-CodPost"], remote);
    }
    if (script == "SaveUsedCod.php") {
      auto f = need({code, {"Used-InCodPost", 9}});
      if (!f) return bad(why);
      // A client can mark a code but not unmark it.
      if ((*f)["Used-InCodPost"] != "1") return bad("Used-InCodPost: only 1");
      return saveUsed(db, (*f)["Invite-CodPost"], remote);
    }
    if (script == "SaveDateLevelCoincount.php") {
      auto f = need({code, {"LastDate-Post", 32}, {"LastLevel-Post", 9}, {"CoinCount-Post", 9}});
      if (!f) return bad(why);
      auto level = number((*f)["LastLevel-Post"]), coins = number((*f)["CoinCount-Post"]);
      if (!level || !coins) return bad("LastLevel-Post and CoinCount-Post: whole numbers");
      Stmt up(db, "UPDATE devices SET last_date = ?, last_level = ?, coins = ? WHERE code = ?");
      up.text(1, (*f)["LastDate-Post"]).num(2, *level).num(3, *coins).text(4, (*f)["Invite-CodPost"]);
      if (!up.done()) return storeFailed();
      // SQLite counts the rows an UPDATE matched, even when the values stay the same, so repeating
      // a report still answers as saved and "false" means an unknown code.
      return ok(sqlite3_changes(db) ? kSaved : "false");
    }
    if (script == "SaveSuggestCount.php") {
      auto f = need({code, {"SugWordsCount-Post", 9}});
      if (!f) return bad(why);
      // A client may just reset the counter to 0; control's "suggestions" is what raises it.
      if ((*f)["SugWordsCount-Post"] != "0") return bad("SugWordsCount-Post: only 0");
      Stmt up(db, "UPDATE devices SET suggestions = 0 WHERE code = ?");
      up.text(1, (*f)["Invite-CodPost"]);
      if (!up.done()) return storeFailed();
      return ok(sqlite3_changes(db) ? kSaved : "false");
    }
    if (script == "SaveMessage.php") {
      auto f = need({code, {"Message-Post", 300}});
      if (!f) return bad(why);
      if (!(*f)["Message-Post"].empty()) return bad("Message-Post: only empty (a client only clears the message)");
      Stmt up(db, "UPDATE devices SET message = '' WHERE code = ?");
      up.text(1, (*f)["Invite-CodPost"]);
      if (!up.done()) return storeFailed();
      return ok(sqlite3_changes(db) ? kSaved : "false");
    }
    if (script == "SaveVersionName.php") {
      auto f = need({code, {"VersionName-Post", 32}});
      if (!f) return bad(why);
      Stmt up(db, "UPDATE devices SET version = ? WHERE code = ?");
      up.text(1, (*f)["VersionName-Post"]).text(2, (*f)["Invite-CodPost"]);
      if (!up.done()) return storeFailed();
      return ok(sqlite3_changes(db) ? kSaved : "false");
    }
    if (script == "soravind.php") {
      // What a registration holds is never written anywhere but its row.
      auto f = need({{"nameandfamilyPost", 160}, {"telPost", 11}});
      if (!f) return bad(why);
      // The refusals for name and number state the rule without repeating what was posted.
      if (!personName((*f)["nameandfamilyPost"]))
        return bad("nameandfamilyPost: letters, words joined by single blanks, two letters at least");
      if (!phoneNumber((*f)["telPost"])) return bad("telPost: 11 digits");
      Stmt ins(db, "INSERT INTO registrations (name, tel) VALUES (?, ?)");
      ins.text(1, (*f)["nameandfamilyPost"]).text(2, (*f)["telPost"]);
      if (!ins.done()) return storeFailed();
      return ok(kSaved);
    }
    // CodeHadye/SaveCodeHadyeCount.php: one use per report, whatever was posted and whoever
    // sends it, never below 0.
    auto f = need({{"Code-Post", 32}, {"Counter-Post", 9}});
    if (!f) return bad(why);
    if (!number((*f)["Counter-Post"])) return bad("Counter-Post: a whole number");
    // The check and the subtraction are one statement, so uses stops at 0. A spent code and an
    // unknown one both change no row and answer "false".
    Stmt up(db, "UPDATE gift_codes SET uses = uses - 1 WHERE code = ? AND uses > 0");
    up.text(1, (*f)["Code-Post"]);
    if (!up.done()) return storeFailed();
    return ok(sqlite3_changes(db) ? kSaved : "false");
  });
}

BackendReply Backend::newRegistrations() {
  return store_.withDb([&](sqlite3* db) -> BackendReply {
    // Read and moved on in one transaction: two staff requests never count one row twice.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
      return BackendReply{500, "store\n"};
    auto fail = [&] {
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return BackendReply{500, "store\n"};
    };
    Stmt newest(db, "SELECT COALESCE(MAX(id), 0) FROM registrations");
    if (!newest.row()) return fail();
    // The newest id stands in for a count: with 12 now and 9 at the previous request, the answer
    // is 3.
    const int64_t last = newest.icol(0);
    Stmt seen(db, "SELECT last_id FROM registrations_seen WHERE k = 1");
    // Before the first request there is no mark, so all registrations so far count as new.
    const int64_t before = seen.row() ? seen.icol(0) : 0;
    Stmt mark(db,
              "INSERT INTO registrations_seen (k, last_id) VALUES (1, ?)"
              " ON CONFLICT (k) DO UPDATE SET last_id = excluded.last_id");
    mark.num(1, last);
    if (!mark.done()) return fail();
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    // The floor covers a newest id below the mark, which would otherwise give a negative number.
    return ok(std::to_string(std::max<int64_t>(0, last - before)));
  });
}

BackendReply Backend::control(const std::string& what, const Form& form) {
  std::string why;
  return store_.withDb([&](sqlite3* db) -> BackendReply {
    // Reads the device back after a change, so the reply shows what is stored. It also catches an
    // unknown code: the UPDATE before it matched nothing, and this answers 400.
    auto record = [&](const std::string& code) {
      Stmt st(db, "SELECT code, used, invitees, suggestions, message FROM devices WHERE code = ?");
      st.text(1, code);
      if (!st.row()) return bad("no device has the code " + code);
      return ok("code=" + st.col(0) + "\nused=" + std::to_string(st.icol(1)) + "\ninvitees=" +
                std::to_string(st.icol(2)) + "\nsuggestions=" + std::to_string(st.icol(3)) + "\nmessage=" +
                st.col(4) + "\n");
    };
    if (what == "invitees" || what == "suggestions") {
      auto f = fields(form, {{"code", 32}, {"count", 9}}, why);
      if (!f) return bad(why);
      auto n = number((*f)["count"]);
      if (!n) return bad("count: a whole number");
      // Adds to the stored value instead of setting it; number() takes no sign, so counts cannot
      // be lowered this way.
      Stmt up(db, what == "invitees" ? "UPDATE devices SET invitees = invitees + ? WHERE code = ?"
                                     : "UPDATE devices SET suggestions = suggestions + ? WHERE code = ?");
      up.num(1, *n).text(2, (*f)["code"]);
      if (!up.done()) return BackendReply{500, "store\n"};
      return record((*f)["code"]);
    }
    if (what == "message") {
      auto f = fields(form, {{"code", 32}, {"text", 300}}, why);
      if (!f) return bad(why);
      if (!plainText((*f)["text"])) return bad("text: no ',' or line breaks");
      Stmt up(db, "UPDATE devices SET message = ? WHERE code = ?");
      up.text(1, (*f)["text"]).text(2, (*f)["code"]);
      if (!up.done()) return BackendReply{500, "store\n"};
      return record((*f)["code"]);
    }
    if (what == "giftcode") {
      // Looks for the key, not its value: an empty "code" field counts as named and fails the
      // shape check, while a missing one asks for a drawn code.
      bool named = std::any_of(form.begin(), form.end(), [](const auto& kv) { return kv.first == "code"; });
      auto f = named ? fields(form, {{"code", 32}, {"coins", 9}, {"uses", 9}}, why)
                     : fields(form, {{"coins", 9}, {"uses", 9}}, why);
      if (!f) return bad(why);
      auto coins = number((*f)["coins"]), uses = number((*f)["uses"]);
      if (!coins || !uses) return bad("coins and uses: whole numbers");
      std::string code = named ? (*f)["code"] : std::string();
      if (named && !giftCodeShape(code)) return bad("code: 1 to 32 of A-Z a-z 0-9 _");
      for (int attempt = 0; attempt < 100; ++attempt) {
        if (!named) {
          std::lock_guard<std::mutex> lock(rngMu_);
          // The result lies between 100000 and 999999, so a drawn code has exactly six digits
          // without padding.
          code = "Gift" + std::to_string(100000 + rng_() % 900000);
        }
        Stmt ins(db, "INSERT OR IGNORE INTO gift_codes (code, uses, coins) VALUES (?, ?, ?)");
        ins.text(1, code).num(2, *uses).num(3, *coins);
        if (!ins.done()) return BackendReply{500, "store\n"};
        // INSERT OR IGNORE also succeeds when the code is taken; the number of changed rows tells
        // whether it was stored. Case does not separate codes: with "Nowruz" stored, "NOWRUZ" is
        // taken.
        if (sqlite3_changes(db) == 1)
          return ok("code=" + code + "\nuses=" + std::to_string(*uses) + "\ncoins=" + std::to_string(*coins) + "\n");
        // Another try could not help a chosen name, so it is refused at once; a drawn code goes
        // round again with a new number.
        if (named) return bad("the gift code " + code + " exists");
      }
      return BackendReply{500, "no free gift code\n"};
    }
    return BackendReply{404, "not found\n"};
  });
}

}  // namespace qserver
