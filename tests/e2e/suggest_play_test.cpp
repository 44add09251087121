// A player suggests a word from the hint menu and leaves an e-mail address at the game's
// end, over verified HTTPS to the running server: both land in its database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/Driver.h"
#include "engine/Widgets.h"
#include "online/SaveInDb.h"
#include "puzzle/GetAllWord.h"
#include "shell/Fa.h"
#include "tests/e2e/Harness.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/SuggestKeyboard.h"

namespace {

using e2e::Await;

std::vector<std::string> Rows(const testsupport::ServerProcess& s, const char* sql) {
  std::vector<std::string> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((s.dataFolder() + "/server.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        auto* t = sqlite3_column_text(st, i);
        row += (i ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "");
      }
      out.push_back(row);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

const char kPanel[] = "Canvas/SuggestedPanel/Frame";

}  // namespace

TEST(SuggestPlay, AWordAndAnAddressReachTheServer) {
  testsupport::ServerProcess server;
  ASSERT_TRUE(server.ok());
  app::DriverOptions o;
  e2e::UseServer(o, server);
  app::Driver h(o);
  ASSERT_TRUE(h.start());
  SaveInDb* db = SaveInDb::instance;
  ASSERT_TRUE(db);
  h.startLevel(1);
  h.run(1);

  // From the hint menu's third item; the tips first, as for every new player.
  ASSERT_TRUE(h.press("Canvas/GameScene/HelpMenu/MainButton"));
  h.run(0.5f);
  ASSERT_TRUE(h.press("Canvas/GameScene/HelpMenu/BtnSuggest"));
  h.run(0.8f);
  ASSERT_TRUE(h.showing("Canvas/NokateSuggestPanel"));
  ASSERT_TRUE(h.press("Canvas/NokateSuggestPanel/Frame/BtnOk"));
  ASSERT_TRUE(h.press(std::string(kPanel) + "/WordBox"));
  h.run(0.1f);

  // "ساب" is not one of the game's words; the device has no code yet.
  for (char32_t c : GetAllWord::Decode("ساب")) {
    const std::string letter = GetAllWord::Encode(std::u32string(1, c));
    ASSERT_TRUE(testsupport::PressSuggestKey(h, kPanel, letter)) << letter;
  }
  EXPECT_EQ(h.text(std::string(kPanel) + "/WordBox/Kalamat"), "ساب");
  ASSERT_TRUE(h.press(std::string(kPanel) + "/BtnSend"));
  ASSERT_TRUE(Await(h, [&] { return db->Sucessed->text == SaveInDb::kWordSent; }));
  EXPECT_EQ(db->keyboardType, "");
  EXPECT_FALSE(db->InviteCodeDevice.empty());
  EXPECT_EQ(Rows(server, "SELECT code, level, word FROM suggested_words"),
            std::vector<std::string>{db->InviteCodeDevice + "|1|ساب"});
  ASSERT_TRUE(h.press(std::string(kPanel) + "/BtnClose"));
  h.run(0.2f);
  EXPECT_FALSE(h.showing("Canvas/SuggestedPanel"));

  // The e-mail panel, as the last level's win opens it; the address typed with a "!".
  db->ShowEmailPanel();
  h.run(0.2f);
  ASSERT_TRUE(h.press("Canvas/EmailPanel/Frame/InputEmail"));
  db->InputEmail->typeText("reader@example.ir!");
  ASSERT_TRUE(h.press("Canvas/EmailPanel/Frame/BtnSend"));
  ASSERT_TRUE(Await(h, [&] { return db->SucessedE->text == Fa::faConvert(SaveInDb::kEmailSent); }));
  EXPECT_EQ(db->InputEmail->text(), "");
  EXPECT_EQ(Rows(server, "SELECT code, email FROM emails"),
            std::vector<std::string>{db->InviteCodeDevice + "|reader@example.ir"});
  ASSERT_TRUE(h.press("Canvas/EmailPanel/Frame/BtnClose"));
  EXPECT_FALSE(h.showing("Canvas/EmailPanel"));
}
