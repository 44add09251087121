// The suggested-word and e-mail scripts over HTTPS: what is stored in server.db, what is
// refused and why, lengths in letters rather than bytes, and an address written nowhere else.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ServerProcess.h"

using testsupport::ServerProcess;

namespace {

// Posts forms to the two scripts and then opens the server's SQLite file, so that a reply claiming
// success is checked against the rows. Each test starts a server of its own; those that need an
// invite code get one through Code for a made-up device, build a percent-encoded body and compare
// status, reply text or stored rows. Rows reads the database while the server runs; only the
// search for stray copies of an address stops the server first.
const std::string kBase = "/GamesApk/quorvane/InviteFriends/";
const char kSaved[] = "اطلاعات با موفقیت ذخیره شد";

// Encodes byte by byte: "ز" is the bytes D8 B2 and becomes "%D8%B2". The loop variable is unsigned
// so that std::isalnum gets a value in its range and c >> 4 stays between 0 and 15.
std::string Enc(const std::string& s) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '@') {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

testsupport::HttpResult Call(const ServerProcess& s, const std::string& script, const std::string& body) {
  return s.post(kBase + script, body);
}

// Keeps what stands before the reply's first comma. The device goes into the body unencoded, so it
// must be plain letters or already encoded.
std::string Code(const ServerProcess& s, const std::string& device) {
  auto r = Call(s, "CreateInviteCod.php", "Mobile-CodPost=" + device);
  return r.body.substr(0, r.body.find(','));
}

// Only the word and the date are encoded; code, level and version go in as given, so a case can
// post "1a" or "1.0.0" untouched.
std::string Suggestion(const std::string& code, const std::string& level, const std::string& word,
                       const std::string& version = "100", const std::string& date = "") {
  return "Invite-CodPost=" + code + "&Level-Post=" + level + "&Words-Post=" + Enc(word) + "&Date-Post=" + Enc(date) +
         "&Version=" + version;
}

// Rows of a query on the server's database, fields joined by "|".
std::vector<std::string> Rows(const ServerProcess& s, const std::string& sql) {
  std::vector<std::string> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((s.dataFolder() + "/server.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, and it has to be closed too.
    sqlite3_close(db);
    return out;
  }
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
  // A statement that does not prepare leaves st null and gives no rows, so the caller's comparison
  // fails instead of the helper.
  while (st && sqlite3_step(st) == SQLITE_ROW) {
    std::string row;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
      auto* t = sqlite3_column_text(st, i);
      // A NULL column reads as an empty field, the same as an empty string.
      row += (i ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "");
    }
    out.push_back(row);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

}  // namespace

TEST(BackendForms, ASuggestionIsStoredOncePerDeviceAndWord) {
  ServerProcess server;
  ASSERT_TRUE(server.ok());
  std::string me = Code(server, "me"), other = Code(server, "other");
  EXPECT_EQ(Call(server, "SaveSuggestedWords.php", Suggestion(me, "689", "زرد")).body, kSaved);
  EXPECT_EQ(Call(server, "SaveSuggestedWords.php", Suggestion(me, "700", "زرد")).body, kSaved);  // the same word
  EXPECT_EQ(Call(server, "SaveSuggestedWords.php", Suggestion(me, "100000", "نمدار", "110")).body, kSaved);
  EXPECT_EQ(Call(server, "SaveSuggestedWords.php", Suggestion(other, "689", "زرد")).body, kSaved);
  EXPECT_EQ(Call(server, "SaveSuggestedWords.php", Suggestion("Quor0000000", "689", "زرد")).body, "false");
  // Four posts were answered as saved, but there are three rows: the repeat at level 700 left the
  // first row with its 689. The empty date shows as "||".
  EXPECT_EQ(Rows(server, "SELECT code, level, word, date, version FROM suggested_words ORDER BY id"),
            (std::vector<std::string>{me + "|689|زرد||100", me + "|100000|نمدار||110", other + "|689|زرد||100"}));
}

TEST(BackendForms, SuggestionsOutsideTheRulesAreRefused) {
  ServerProcess server;
  ASSERT_TRUE(server.ok());
  std::string me = Code(server, "me");
  // Length is tried on both sides of each limit: 3 and 16 letters pass, 2 and 17 do not. "زن" is 4
  // bytes, so a count of bytes would let it through.
  struct Case {
    const char* name;
    std::string body;
    long status;
  } cases[] = {
      {"three letters", Suggestion(me, "1", "ابر"), 200},
      {"sixteen letters", Suggestion(me, "1", Repeat("ب", 16)), 200},
      {"two letters in four bytes", Suggestion(me, "1", "زن"), 400},
      {"seventeen letters", Suggestion(me, "1", Repeat("ب", 17)), 400},
      {"latin letters", Suggestion(me, "1", "abc"), 400},
      {"a comma", Suggestion(me, "1", "زر,د"), 400},
      {"a blank", Suggestion(me, "1", "زر د"), 400},
      {"level 0", Suggestion(me, "0", "زرد"), 400},
      {"level past the daily", Suggestion(me, "100001", "زرد"), 400},
      {"level not a number", Suggestion(me, "1a", "زرد"), 400},
      {"version with dots", Suggestion(me, "1", "زرد", "1.0.0"), 400},
      {"date with a comma", Suggestion(me, "1", "زرد", "100", "a,b"), 400},
      {"not UTF-8", "Invite-CodPost=" + me + "&Level-Post=1&Words-Post=%D8%B2%FF%D8&Date-Post=&Version=1", 400},
      {"version missing", "Invite-CodPost=" + me + "&Level-Post=1&Words-Post=" + Enc("زرد") + "&Date-Post=", 400},
      {"an unknown field", Suggestion(me, "1", "زرد") + "&Extra=1", 400},
      {"a field twice", Suggestion(me, "1", "زرد") + "&Version=2", 400},
  };
  for (const auto& c : cases) {
    auto r = Call(server, "SaveSuggestedWords.php", c.body);
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.body;
    if (c.status == 400) {
      EXPECT_FALSE(r.body.empty()) << c.name;
    }
  }
  // The two accepted cases are the only rows, so no refused form was stored on the way.
  EXPECT_EQ(Rows(server, "SELECT count(*) FROM suggested_words"), std::vector<std::string>{"2"});
  EXPECT_EQ(server.get(kBase + "SaveSuggestedWords.php").status, 405);
}

TEST(BackendForms, AnAddressIsValidatedAndKeptOnlyInTheDatabase) {
  ServerProcess server;
  ASSERT_TRUE(server.ok());
  std::string me = Code(server, "me");
  auto mail = [&](const std::string& code, const std::string& address) {
    return Call(server, "SaveEmail.php", "Invite-CodPost=" + code + "&Email-Post=" + Enc(address));
  };
  const std::string longest = std::string(64, 'a') + "@" + std::string(186, 'b') + ".ir";  // 254 characters
  struct Case {
    std::string address;
    long status;
  } cases[] = {
      {"first@example.ir", 200},
      {longest, 200},
      {longest + "r", 400},
      {"", 400},
      {"no-at-sign.ir", 400},
      {"two@@example.ir", 400},
      {"a@b@example.ir", 400},
      {"a b@example.ir", 400},
      {"a,b@example.ir", 400},
      {"@example.ir", 400},
      {std::string(65, 'a') + "@example.ir", 400},
      {"reader@.ir", 400},
      {"reader@example.", 400},
      {"reader@example..ir", 400},
      {"reader@ir", 400},
      {"رضا@example.ir", 400},
  };
  for (const auto& c : cases) {
    auto r = mail(me, c.address);
    EXPECT_EQ(r.status, c.status) << c.address << ": " << r.body;
    if (c.status == 200) {
      EXPECT_EQ(r.body, kSaved);
    }
    // A refusal must not echo the address. The empty one is left out because find("") returns 0
    // and would fail the check.
    if (c.status == 400 && !c.address.empty()) {
      EXPECT_EQ(r.body.find(c.address), std::string::npos) << r.body;
    }
  }
  EXPECT_EQ(mail("Quor0000000", "first@example.ir").body, "false");
  // One address a device: the last one sent.
  EXPECT_EQ(mail(me, "reader@example.ir").body, kSaved);
  // Three different addresses were accepted for this code, and the last replaced the others in its
  // single row.
  EXPECT_EQ(Rows(server, "SELECT code, email FROM emails"), std::vector<std::string>{me + "|reader@example.ir"});

  // Nowhere in the data folder but the database and its journal.
  server.stop();
  for (const auto& e : std::filesystem::recursive_directory_iterator(server.dataFolder())) {
    // A match at position 0 is a prefix test, so it also skips names such as "server.db-wal" and
    // "server.db-journal".
    if (!e.is_regular_file() || e.path().filename().string().rfind("server.db", 0) == 0) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str().find("reader@example.ir"), std::string::npos) << e.path();
  }
}

TEST(BackendForms, TheFormsShareTheRateLimit) {
  ServerProcess::Options o;
  o.extraArgs = {"--rate", "2"};
  ServerProcess limited(o);
  ASSERT_TRUE(limited.ok());
  // The posts alternate between the scripts, six to each. With a burst of 4 for each script about
  // 2 + 2 would be refused; one shared burst refuses about 8, and the bound of 6 leaves room for
  // slow sending. The body "x=1" is no valid form, so malformed posts count against the limit as
  // well.
  int refused = 0;
  for (int i = 0; i < 12; ++i)
    if (Call(limited, i % 2 ? "SaveEmail.php" : "SaveSuggestedWords.php", "x=1").status == 429) ++refused;
  EXPECT_GE(refused, 6);
}
