// The two forms a player fills in: a suggested word and an e-mail address. Lengths are
// counted in code points (a Persian letter is two bytes), and an address is never written
// anywhere but its row in server.db.
#include <algorithm>
#include <map>

#include "engine/Utf8.h"
#include "server/Backend.h"
#include "server/FormFields.h"
#include "server/Statement.h"

namespace qserver {

namespace {

const char kSaved[] = "اطلاعات با موفقیت ذخیره شد";

BackendReply ok(std::string body) { return {200, std::move(body)}; }
BackendReply bad(std::string why) { return {400, std::move(why) + "\n"}; }

// The form's fields as code points, valid UTF-8 within their caps of characters.
std::optional<std::map<std::string, std::u32string>> Fields(const Form& form, std::initializer_list<Field> want,
                                                            std::string& why) {
  auto read = ReadFields(form, want, Length::Characters, why);
  if (!read) return std::nullopt;
  std::map<std::string, std::u32string> out;
  for (auto& [k, v] : *read) out[k] = eng::utf8::decode(v);
  return out;
}

std::string Encode(const std::u32string& s) { return eng::utf8::encode(s); }

std::optional<int64_t> Number(const std::u32string& v, std::size_t digits) {
  if (v.empty() || v.size() > digits) return std::nullopt;
  int64_t n = 0;
  for (char32_t c : v) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + int64_t(c - '0');
  }
  return n;
}

// Letters of the wheel: the Arabic block's letters, which Persian writes with.
bool PersianLetter(char32_t c) { return (c >= 0x0621 && c <= 0x064A) || (c >= 0x0671 && c <= 0x06D3); }

bool PlainText(const std::u32string& s) {
  return std::none_of(s.begin(), s.end(), [](char32_t c) { return c == ',' || c < 0x20 || c == 0x7F; });
}

// local@domain.tld in printable ASCII: one "@", no blank or ",", a dot inside the domain.
bool EmailShape(const std::u32string& s) {
  if (std::count(s.begin(), s.end(), U'@') != 1) return false;
  if (!std::all_of(s.begin(), s.end(), [](char32_t c) { return c > 0x20 && c < 0x7F && c != ','; })) return false;
  const std::size_t at = s.find(U'@');
  const std::u32string local = s.substr(0, at), domain = s.substr(at + 1);
  if (local.empty() || local.size() > 64 || domain.size() < 3) return false;
  const std::size_t dot = domain.rfind(U'.');
  if (dot == std::u32string::npos || dot == 0 || dot + 1 == domain.size()) return false;
  return domain.front() != '.' && domain.find(U"..") == std::u32string::npos;
}

bool KnownCode(sqlite3* db, const std::string& code) {
  Stmt st(db, "SELECT 1 FROM devices WHERE code = ?");
  st.text(1, code);
  return st.row();
}

}  // namespace

bool Backend::openForms() {
  return store_.execLocked(
             "CREATE TABLE IF NOT EXISTS suggested_words (id INTEGER PRIMARY KEY, code TEXT NOT NULL,"
             " level INTEGER NOT NULL, word TEXT NOT NULL, date TEXT NOT NULL, version TEXT NOT NULL,"
             " UNIQUE (code, word))") &&
         store_.execLocked("CREATE TABLE IF NOT EXISTS emails (code TEXT PRIMARY KEY, email TEXT NOT NULL)");
}

BackendReply Backend::saveForm(const std::string& script, const Form& form) {
  std::string why;
  const Field code{"Invite-CodPost", 32};
  if (script == "SaveSuggestedWords.php") {
    auto f = Fields(form, {code, {"Level-Post", 6}, {"Words-Post", 16}, {"Date-Post", 32}, {"Version", 9}}, why);
    if (!f) return bad(why);
    auto level = Number((*f)["Level-Post"], 6);
    if (!level || *level < 1 || *level > 100000) return bad("Level-Post: a level, 1 to 100000");
    const std::u32string& word = (*f)["Words-Post"];
    if (word.size() < 3) return bad("Words-Post: at least 3 letters");
    if (!std::all_of(word.begin(), word.end(), PersianLetter)) return bad("Words-Post: Persian letters only");
    if (!PlainText((*f)["Date-Post"])) return bad("Date-Post: no ',' or control characters");
    if (!Number((*f)["Version"], 9)) return bad("Version: a whole number");
    return store_.withDb([&](sqlite3* db) -> BackendReply {
      const std::string device = Encode((*f)["Invite-CodPost"]);
      if (!KnownCode(db, device)) return ok("false");
      // The same word from the same device is one suggestion.
      Stmt ins(db,
               "INSERT OR IGNORE INTO suggested_words (code, level, word, date, version) VALUES (?, ?, ?, ?, ?)");
      ins.text(1, device).num(2, *level).text(3, Encode(word)).text(4, Encode((*f)["Date-Post"]));
      ins.text(5, Encode((*f)["Version"]));
      if (!ins.done()) return BackendReply{500, "store\n"};
      return ok(kSaved);
    });
  }
  // SaveEmail.php
  auto f = Fields(form, {code, {"Email-Post", 254}}, why);
  if (!f) return bad(why);
  if (!EmailShape((*f)["Email-Post"])) return bad("Email-Post: not an e-mail address");  // the address is not echoed
  return store_.withDb([&](sqlite3* db) -> BackendReply {
    const std::string device = Encode((*f)["Invite-CodPost"]);
    if (!KnownCode(db, device)) return ok("false");
    Stmt up(db, "INSERT OR REPLACE INTO emails (code, email) VALUES (?, ?)");
    up.text(1, device).text(2, Encode((*f)["Email-Post"]));
    if (!up.done()) return BackendReply{500, "store\n"};
    return ok(kSaved);
  });
}

}  // namespace qserver
