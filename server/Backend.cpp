/*
 * Answers the game's form posts, picked by script name, out of an SQLite store, and carries out
 * the commands given to control. open must have made the tables first. handle turns away an
 * unknown script, a wrong method and a sender over the rate before it looks at the form, then runs
 * the script's branch on the database that withDb hands it. Replies are plain text: 200 with
 * values or a saved message, or with false where a code matches nothing, 400 with a reason, and
 * 500 when the store fails. Invitations and gift uses move by one per sender, whatever count was
 * posted.
 */
#include "server/Backend.h"

#include <algorithm>

#include "server/FormFields.h"
#include "server/Statement.h"

namespace qserver {

namespace {

const char kSaved[] = "اطلاعات با موفقیت ذخیره شد";

BackendReply ok(std::string body) { return {200, std::move(body)}; }
// A refusal gets its newline here, while an ok body goes out exactly as it was built.
BackendReply bad(std::string why) { return {400, std::move(why) + "\n"}; }

std::optional<std::map<std::string, std::string>> fields(const Form& form, std::initializer_list<Field> want,
                                                         std::string& why) {
  // Limits count bytes, not letters: the 160 allowed for a name hold about 80 Persian letters,
  // which take two bytes each in UTF-8.
  return ReadFields(form, want, Length::Bytes, why);
}

// At most nine digits, so the value stays below a thousand million and cannot overflow. A sign, a
// blank or an empty text gives nullopt; 042 is read as 42.
std::optional<int64_t> number(const std::string& v) {
  if (v.empty() || v.size() > 9) return std::nullopt;
  int64_t n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The limit of 32 equals that of the Code-Post field, so a code accepted here can also be posted.
// Barring the comma matters because the code is sent inside comma-separated replies.
bool giftCodeShape(const std::string& s) {
  if (s.empty() || s.size() > 32) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// The message sits between commas in the CheckAllNeeded reply and on a line of its own in
// control's record, so a comma or line break in it would shift what follows. Empty text passes,
// which lets control clear a message.
bool plainText(const std::string& s) {
  for (char c : s)
    if (c == ',' || c == '\n' || c == '\r' || c == '\0') return false;
  return true;
}

// One code point of UTF-8 at s[i], moving i past it; false for bytes that are not UTF-8.
bool nextCodePoint(const std::string& s, size_t& i, char32_t& out) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  // n is how many bytes follow the first: none for ASCII, up to three otherwise, and -1 for a byte
  // that cannot start a sequence.
  const int n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (n < 0 || i + size_t(n) >= s.size()) return false;  // a sequence cut off at the end
  // The first byte gives its low bits and each later one six more: for D8 B3 that is 0x18, then
  // 0x18 << 6 | 0x33 = 0x633.
  char32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= n; ++k) {
    if ((b(i + size_t(k)) & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (b(i + size_t(k)) & 0x3F);
  }
  static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // Also refused: a value spelled in more bytes than it needs (C0 AF would give 0x2F, below the
  // 0x80 where two bytes begin), a surrogate half, and anything past the end of Unicode. i moves
  // only after these tests.
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += size_t(n) + 1;
  out = cp;
  return true;
}

// A letter of a name in any script: no digit, blank, punctuation or symbol.
bool nameLetter(char32_t c) {
  // 0x200C is the zero-width non-joiner, which Persian spelling uses inside words. It has to be
  // let through here, because the range from 0x2000 below would refuse it.
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == 0x200C) return true;
  // Taken out of all that lies from 0xC0 up: the multiplication and division signs, the
  // punctuation and symbol blocks, Arabic and Persian digits and marks, and everything from 0xFFF0
  // on, emoji included.
  return c >= 0xC0 && c != 0xD7 && c != 0xF7 && !(c >= 0x2000 && c <= 0x2BFF) && !(c >= 0x0600 && c <= 0x061F) &&
         !(c >= 0x0660 && c <= 0x066D) && !(c >= 0x06F0 && c <= 0x06F9) && c != 0x06D4 && c != 0x0640 &&
         !(c >= 0xFFF0);
}

// Words of letters (an apostrophe inside) joined by single blanks, two letters at least.
bool personName(const std::string& s) {
  size_t i = 0, count = 0;
  // Starting from a blank makes a leading blank fail in the same way as a doubled one; the final
  // test on prev catches a trailing blank.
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

// Only ASCII digits count, and the number is kept as text, so a leading zero survives in its row.
bool phoneNumber(const std::string& s) {
  return s.size() == 11 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool Backend::open(std::string& error) {
  // The first statement that fails stops the chain. IF NOT EXISTS lets this run at every start,
  // but it leaves an existing table as it is, so a column added here does not reach a database
  // already made. The double keys of invite_posts and gift_posts are what limit a sender to one
  // post per code, NOCASE makes gift codes match in any case, and the CHECK keeps
  // registrations_seen to a single row.
  bool okay = store_.execLocked(
                  "CREATE TABLE IF NOT EXISTS devices ("
                  " device TEXT PRIMARY KEY, code TEXT NOT NULL UNIQUE,"
                  " used INTEGER NOT NULL DEFAULT 0, invitees INTEGER NOT NULL DEFAULT 0,"
                  " suggestions INTEGER NOT NULL DEFAULT 0, message TEXT NOT NULL DEFAULT '',"
                  " last_date TEXT, last_level INTEGER, coins INTEGER, version TEXT)") &&
              store_.execLocked(
                  "CREATE TABLE IF NOT EXISTS invite_posts (code TEXT NOT NULL, remote TEXT NOT NULL,"
                  " PRIMARY KEY (code, remote))") &&
              store_.execLocked(
                  "CREATE TABLE IF NOT EXISTS gift_codes (id INTEGER PRIMARY KEY,"
                  " code TEXT NOT NULL UNIQUE COLLATE NOCASE, uses INTEGER NOT NULL, coins INTEGER NOT NULL)") &&
              store_.execLocked(
                  "CREATE TABLE IF NOT EXISTS gift_posts (code TEXT NOT NULL COLLATE NOCASE, remote TEXT NOT NULL,"
                  " PRIMARY KEY (code, remote))") &&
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

bool Backend::allow(const std::string& remote) {
  std::lock_guard<std::mutex> lock(rateMu_);
  // A rate of zero or less switches the limit off.
  if (rate_ <= 0) return true;
  auto now = std::chrono::steady_clock::now();
  // A token bucket per sender that starts full. With rate_ at 5 a new sender can make 10 requests
  // at once and after that gains one more every 0.2 s, up to 10 again.
  double burst = rate_ * 2;
  auto [it, fresh] = buckets_.try_emplace(remote, Bucket{burst, now});
  Bucket& b = it->second;
  if (!fresh) {
    double elapsed = std::chrono::duration<double>(now - b.at).count();
    b.tokens = std::min(burst, b.tokens + elapsed * rate_);
    b.at = now;
  }
  if (buckets_.size() > 10000) buckets_.clear();  // addresses seen long ago start afresh
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}

std::string Backend::newInviteCode(sqlite3* db) {
  for (;;) {
    uint64_t n;
    {
      std::lock_guard<std::mutex> lock(rngMu_);
      n = rng_() % 10000000;
    }
    std::string digits = std::to_string(n);
    // The draw is below ten million, so digits has at most seven characters and the padding never
    // goes negative: 42 becomes Quor0000042.
    std::string code = "Quor" + std::string(7 - digits.size(), '0') + digits;
    Stmt st(db, "SELECT 1 FROM devices WHERE code = ?");
    st.text(1, code);
    // A code already held by a device leads to another draw.
    if (!st.row()) return code;
  }
}

std::optional<BackendReply> Backend::handle(const std::string& script, const std::string& method, const Form& form,
                                            const std::string& remote) {
  static const char* const kScripts[] = {"CreateInviteCod.php",       "SearchInviteCod.php",
                                         "SaveInvite.php",            "SaveUsedCod.php",
                                         "CheckAllNeeded.php",        "SaveDateLevelCoincount.php",
                                         "SaveSuggestCount.php",      "SaveMessage.php",
                                         "SaveVersionName.php",       "CodeHadye/CheckCodeHadyeJadid.php",
                                         "CodeHadye/SaveCodeHadyeCount.php", "soravind.php",
                                         "SaveSuggestedWords.php",   "SaveEmail.php"};
  // The one script asked for with GET. It is not in kScripts, so it has to be answered before the
  // test on that list.
  if (script == "soravindforme.php") {
    if (method != "GET") return BackendReply{405, "method not allowed\n"};
    if (!allow(remote)) return BackendReply{429, "too many requests\n"};
    return newRegistrations();
  }
  // nullopt tells the caller that the path is none of these scripts, which differs from an error
  // reply. It comes before the rate check, so such a request costs the sender no token.
  if (std::none_of(std::begin(kScripts), std::end(kScripts), [&](const char* s) { return script == s; }))
    return std::nullopt;
  if (method != "POST") return BackendReply{405, "method not allowed\n"};
  if (!allow(remote)) return BackendReply{429, "too many requests\n"};
  if (script == "SaveSuggestedWords.php" || script == "SaveEmail.php") return saveForm(script, form);

  std::string why;
  // A form that cannot be read leaves its reason in why, and the branch sends that back through
  // bad.
  auto need = [&](std::initializer_list<Field> want) { return fields(form, want, why); };
  const Field code{"Invite-CodPost", 32};

  return store_.withDb([&](sqlite3* db) -> BackendReply {
    if (script == "CreateInviteCod.php") {
      auto f = need({{"Mobile-CodPost", 128}});
      if (!f) return bad(why);
      const std::string& device = (*f)["Mobile-CodPost"];
      if (device.empty()) return bad("Mobile-CodPost: empty");
      // Two rounds for a new device: the first finds no row and inserts one, the second reads it
      // back. A known device is answered in the first, so asking again returns the same code.
      for (int attempt = 0; attempt < 2; ++attempt) {
        Stmt st(db, "SELECT code, used, invitees FROM devices WHERE device = ?");
        st.text(1, device);
        if (st.row()) return ok(st.col(0) + "," + std::to_string(st.icol(1)) + "," + std::to_string(st.icol(2)));
        Stmt ins(db, "INSERT OR IGNORE INTO devices (device, code) VALUES (?, ?)");
        ins.text(1, device).text(2, newInviteCode(db));
        if (!ins.done()) return BackendReply{500, "store\n"};
      }
      return BackendReply{500, "store\n"};
    }
    if (script == "SearchInviteCod.php") {
      auto f = need({code});
      if (!f) return bad(why);
      // invitees comes before used here, the other way round from the reply of
      // CreateInviteCod.php.
      Stmt st(db, "SELECT code, invitees, used FROM devices WHERE code = ?");
      st.text(1, (*f)["Invite-CodPost"]);
      if (!st.row()) return ok("false");
      return ok(st.col(0) + "," + std::to_string(st.icol(1)) + "," + std::to_string(st.icol(2)));
    }
    if (script == "SaveInvite.php") {
      auto f = need({code, {"Counter-CodPost", 9}});
      if (!f) return bad(why);
      if (!number((*f)["Counter-CodPost"])) return bad("Counter-CodPost: a whole number");
      Stmt st(db, "SELECT 1 FROM devices WHERE code = ?");
      st.text(1, (*f)["Invite-CodPost"]);
      // Checked before the mark below, so that an unknown code leaves no row in invite_posts.
      if (!st.row()) return ok("false");
      // The posted count is not trusted: one more than the stored count, once per sender.
      Stmt mark(db, "INSERT OR IGNORE INTO invite_posts (code, remote) VALUES (?, ?)");
      mark.text(1, (*f)["Invite-CodPost"]).text(2, remote);
      if (!mark.done()) return BackendReply{500, "store\n"};
      // One change means that this sender is new for the code. The ignored insert of a repeat
      // changes nothing, so the count stays, yet the sender gets the same reply. The count of
      // changes must be read before another statement runs.
      if (sqlite3_changes(db) == 1) {
        Stmt up(db, "UPDATE devices SET invitees = invitees + 1 WHERE code = ?");
        up.text(1, (*f)["Invite-CodPost"]);
        if (!up.done()) return BackendReply{500, "store\n"};
      }
      return ok(kSaved);
    }
    if (script == "SaveUsedCod.php") {
      auto f = need({code, {"Used-InCodPost", 9}});
      if (!f) return bad(why);
      // A client can set the mark but not take it back.
      if ((*f)["Used-InCodPost"] != "1") return bad("Used-InCodPost: only 1");
      Stmt up(db, "UPDATE devices SET used = 1 WHERE code = ?");
      up.text(1, (*f)["Invite-CodPost"]);
      if (!up.done()) return BackendReply{500, "store\n"};
      // SQLite counts a matched row as changed even if used was 1 already, so a repeat still
      // answers as saved; false means that no device has the code.
      return ok(sqlite3_changes(db) ? kSaved : "false");
    }
    if (script == "CheckAllNeeded.php") {
      auto f = need({code});
      if (!f) return bad(why);
      Stmt st(db, "SELECT invitees, suggestions, message FROM devices WHERE code = ?");
      st.text(1, (*f)["Invite-CodPost"]);
      if (!st.row()) return ok("false");
      std::string head = std::to_string(st.icol(0)) + "," + std::to_string(st.icol(1)) + "," + st.col(2);
      // Of the codes with uses left, the one added last is offered.
      Stmt gift(db, "SELECT uses, coins, code FROM gift_codes WHERE uses > 0 ORDER BY id DESC LIMIT 1");
      // With no gift on offer, false stands directly before the first number, with no comma:
      // false2,0,hello. With one, the reply runs on, as in 2,0,hello,5,100,Gift123456.
      if (!gift.row()) return ok("false" + head);
      return ok(head + "," + std::to_string(gift.icol(0)) + "," + std::to_string(gift.icol(1)) + "," + gift.col(2));
    }
    if (script == "SaveDateLevelCoincount.php") {
      auto f = need({code, {"LastDate-Post", 32}, {"LastLevel-Post", 9}, {"CoinCount-Post", 9}});
      if (!f) return bad(why);
      auto level = number((*f)["LastLevel-Post"]), coins = number((*f)["CoinCount-Post"]);
      // Nothing is written unless both numbers can be read. The date gets no such test and is
      // stored as the text that came.
      if (!level || !coins) return bad("LastLevel-Post and CoinCount-Post: whole numbers");
      Stmt up(db, "UPDATE devices SET last_date = ?, last_level = ?, coins = ? WHERE code = ?");
      up.text(1, (*f)["LastDate-Post"]).num(2, *level).num(3, *coins).text(4, (*f)["Invite-CodPost"]);
      if (!up.done()) return BackendReply{500, "store\n"};
      return ok(sqlite3_changes(db) ? kSaved : "false");
    }
    if (script == "SaveSuggestCount.php") {
      auto f = need({code, {"SugWordsCount-Post", 9}});
      if (!f) return bad(why);
      // A client can only put the count back to 0; raising it is left to control.
      if ((*f)["SugWordsCount-Post"] != "0") return bad("SugWordsCount-Post: only 0");
      Stmt up(db, "UPDATE devices SET suggestions = 0 WHERE code = ?");
      up.text(1, (*f)["Invite-CodPost"]);
      if (!up.done()) return BackendReply{500, "store\n"};
      return ok(sqlite3_changes(db) ? kSaved : "false");
    }
    if (script == "SaveMessage.php") {
      auto f = need({code, {"Message-Post", 300}});
      if (!f) return bad(why);
      if (!(*f)["Message-Post"].empty()) return bad("Message-Post: only empty (a client only clears the message)");
      Stmt up(db, "UPDATE devices SET message = '' WHERE code = ?");
      up.text(1, (*f)["Invite-CodPost"]);
      if (!up.done()) return BackendReply{500, "store\n"};
      return ok(sqlite3_changes(db) ? kSaved : "false");
    }
    if (script == "SaveVersionName.php") {
      auto f = need({code, {"VersionName-Post", 32}});
      if (!f) return bad(why);
      Stmt up(db, "UPDATE devices SET version = ? WHERE code = ?");
      up.text(1, (*f)["VersionName-Post"]).text(2, (*f)["Invite-CodPost"]);
      if (!up.done()) return BackendReply{500, "store\n"};
      return ok(sqlite3_changes(db) ? kSaved : "false");
    }
    if (script == "soravind.php") {
      // What a registration holds is never written anywhere but its row.
      auto f = need({{"nameandfamilyPost", 160}, {"telPost", 11}});
      if (!f) return bad(why);
      if (!personName((*f)["nameandfamilyPost"]))
        return bad("nameandfamilyPost: letters, words joined by single blanks, two letters at least");
      if (!phoneNumber((*f)["telPost"])) return bad("telPost: 11 digits");
      // There is no test for repeats: the same name and number posted twice make two rows, and
      // newRegistrations counts both.
      Stmt ins(db, "INSERT INTO registrations (name, tel) VALUES (?, ?)");
      ins.text(1, (*f)["nameandfamilyPost"]).text(2, (*f)["telPost"]);
      if (!ins.done()) return BackendReply{500, "store\n"};
      return ok(kSaved);
    }
    if (script == "CodeHadye/CheckCodeHadyeJadid.php") {
      auto f = need({{"Code-Post", 32}});
      if (!f) return bad(why);
      // A code whose uses have run out is still found and answered with 0. The reply carries the
      // stored spelling, which may differ in case from what was posted.
      Stmt st(db, "SELECT uses, coins, code FROM gift_codes WHERE code = ?");
      st.text(1, (*f)["Code-Post"]);
      if (!st.row()) return ok("false");
      return ok(std::to_string(st.icol(0)) + "," + std::to_string(st.icol(1)) + "," + st.col(2));
    }
    // CodeHadye/SaveCodeHadyeCount.php
    auto f = need({{"Code-Post", 32}, {"Counter-Post", 9}});
    if (!f) return bad(why);
    if (!number((*f)["Counter-Post"])) return bad("Counter-Post: a whole number");
    Stmt st(db, "SELECT code FROM gift_codes WHERE code = ? AND uses > 0");
    st.text(1, (*f)["Code-Post"]);
    // An unknown code and one that is used up get the same answer, and neither leaves a mark.
    if (!st.row()) return ok("false");
    std::string held = st.col(0);
    // Down by one per sender, whatever count was posted.
    Stmt mark(db, "INSERT OR IGNORE INTO gift_posts (code, remote) VALUES (?, ?)");
    mark.text(1, held).text(2, remote);
    if (!mark.done()) return BackendReply{500, "store\n"};
    // With 3 uses left, two posts from one sender and one from another leave 1. The repeat is
    // answered as saved without taking a use.
    if (sqlite3_changes(db) == 1) {
      Stmt up(db, "UPDATE gift_codes SET uses = uses - 1 WHERE code = ? AND uses > 0");
      up.text(1, held);
      if (!up.done()) return BackendReply{500, "store\n"};
    }
    return ok(kSaved);
  });
}

BackendReply Backend::newRegistrations() {
  return store_.withDb([&](sqlite3* db) -> BackendReply {
    // Read and moved on in one transaction: two staff requests never count one row twice.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
      return BackendReply{500, "store\n"};
    // Every way out after BEGIN has to commit or roll back; a transaction left open would make the
    // next BEGIN on this connection fail.
    auto fail = [&] {
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return BackendReply{500, "store\n"};
    };
    // MAX over an empty table is NULL, which COALESCE turns into 0.
    Stmt newest(db, "SELECT COALESCE(MAX(id), 0) FROM registrations");
    if (!newest.row()) return fail();
    const int64_t last = newest.icol(0);
    Stmt seen(db, "SELECT last_id FROM registrations_seen WHERE k = 1");
    // Before the first request there is no row, and every registration so far counts as new.
    const int64_t before = seen.row() ? seen.icol(0) : 0;
    // Inserts the single row the first time and overwrites it from then on.
    Stmt mark(db,
              "INSERT INTO registrations_seen (k, last_id) VALUES (1, ?)"
              " ON CONFLICT (k) DO UPDATE SET last_id = excluded.last_id");
    mark.num(1, last);
    if (!mark.done()) return fail();
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
    // Ids rise by one per registration, so with 12 seen and 17 the newest there are 5 new ones. If
    // the newest rows were deleted the difference could be negative, and 0 is sent.
    return ok(std::to_string(std::max<int64_t>(0, last - before)));
  });
}

BackendReply Backend::control(const std::string& what, const Form& form) {
  std::string why;
  return store_.withDb([&](sqlite3* db) -> BackendReply {
    // Reads the device back after a change, so the reply shows what is stored. It also reports an
    // unknown code: the update before it matches no row and succeeds, and the missing row is
    // noticed here.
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
      Stmt up(db, what == "invitees" ? "UPDATE devices SET invitees = invitees + ? WHERE code = ?"
                                     : "UPDATE devices SET suggestions = suggestions + ? WHERE code = ?");
      // The count is added, not set: 2 invitees and a count of 3 give 5. number accepts no minus
      // sign, so this can only raise it.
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
      // Without a code field one is drawn below. The list of fields to read differs to match, and
      // an empty code that was sent is refused by giftCodeShape, not replaced by a drawn one.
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
          // Six digits each time, from Gift100000 to Gift999999.
          code = "Gift" + std::to_string(100000 + rng_() % 900000);
        }
        Stmt ins(db, "INSERT OR IGNORE INTO gift_codes (code, uses, coins) VALUES (?, ?, ?)");
        ins.text(1, code).num(2, *uses).num(3, *coins);
        if (!ins.done()) return BackendReply{500, "store\n"};
        // No change means that the code exists already, in whatever case.
        if (sqlite3_changes(db) == 1)
          return ok("code=" + code + "\nuses=" + std::to_string(*uses) + "\ncoins=" + std::to_string(*coins) + "\n");
        // Trying again helps only a drawn code; a given one would clash each time, so it is
        // refused at once.
        if (named) return bad("the gift code " + code + " exists");
      }
      return BackendReply{500, "no free gift code\n"};
    }
    return BackendReply{404, "not found\n"};
  });
}

}  // namespace qserver
