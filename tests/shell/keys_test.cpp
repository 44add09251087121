// Saved games are read back by key name and value type: every stored key is pinned here
// against the catalogue of stored settings, in the catalogue's order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "shell/Prefs.h"

namespace {

enum Type { Int, String, Bool };
constexpr bool kPerLevel = true;

// A row with two fields is a plain key, since perLevel defaults to false; the per-level families
// add kPerLevel as a third.
struct Entry {
  std::string name;  // for a per-level family, its prefix
  Type type;
  bool perLevel = false;
};

// The level the per-level families are written for.
constexpr int kLevel = 12;

// Each key is written through Prefs with a value of its own (the n-th key: 1000 + n,
// "value n" or true); the entry says under which name and type it went.
struct Writer {
  // One counter shared by all overloads. It has to equal the key's index in kCatalogue, because
  // the test works out the expected value from that index.
  int n = 0;
  // The overload is chosen at compile time from the key's declared type, so the returned Type
  // follows the declaration in the shell and not the catalogue. Changing a key from int to string
  // shows up as a mismatch.
  Entry operator()(keys::Key<int> k) {
    Prefs::set(k, 1000 + n++);
    return {k.name, Int};
  }
  Entry operator()(keys::Key<std::string> k) {
    Prefs::set(k, "value " + std::to_string(n++));
    return {k.name, String};
  }
  Entry operator()(keys::Key<bool> k) {
    // A bool has no room for the number, but the counter must still move. Without this, PassHelp
    // at index 5, which follows three bools, would store "value 2" where the test expects "value
    // 5".
    ++n;
    Prefs::set(k, true);
    return {k.name, Bool};
  }
  // For a family the entry carries the prefix alone, while the value goes under prefix and level.
  // numKalamateInLevel, at index 17, stores 1017 under "numKalamateInLevel12".
  Entry operator()(keys::LevelKey<int> k) {
    Prefs::set(k, kLevel, 1000 + n++);
    return {k.prefix, Int, kPerLevel};
  }
  Entry operator()(keys::LevelKey<std::string> k) {
    Prefs::set(k, kLevel, "value " + std::to_string(n++));
    return {k.prefix, String, kPerLevel};
  }
  Entry operator()(keys::LevelKey<bool> k) {
    ++n;
    Prefs::set(k, kLevel, true);
    return {k.prefix, Bool, kPerLevel};
  }
};

// Position matters as much as content: row i is matched with the i-th Write call in the first test
// and with the i-th declaration in the header in the second. A new key therefore needs its
// declaration, its row and its Write at the same place. The names are the stored strings and can
// differ from the identifier, as "SceneMainNow?" does from SceneMainNowQ.
const Entry kCatalogue[] = {
    {"Coin", Int}, {"NumCoinResave", Int}, {"PlayMusic", Bool}, {"PlaySound", Bool},
    {"PlaySoundKeyboard", Bool}, {"PassHelp", String}, {"Lucked", String}, {"LastLevelName", Int},
    {"LevelNameStarted", Int}, {"StartGameRozane", Bool}, {"Javabha", String, kPerLevel},
    {"EndFasl", Bool}, {"SabtNazar", Bool}, {"Telegram", Bool}, {"FirstStart", Bool},
    {"FindsKalamatEzafi", String}, {"numKalame1", Int}, {"numKalamateInLevel", Int, kPerLevel},
    {"KalamatInLevel", String, kPerLevel}, {"BuyChar", Int, kPerLevel},
    {"ShowNumberChar", Bool, kPerLevel}, {"HelpAnswerSelected", String},
    {"HelpAnswerSelectedShow", Int}, {"Emteyaz", Int}, {"LevelRozaneName", Int}, {"Day", Int},
    {"ShowedRH", Bool}, {"ShowedRK", Bool}, {"ShowedRC", Bool}, {"ShowedRM", Bool},
    {"ShowPmStartGamerozane", Bool}, {"Fasl", Int}, {"LastLevelGame", Int}, {"StageNumber", Int},
    {"ReturnFromeSceneGame", Bool}, {"SolveLevelAndReturn", Bool}, {"FaslNameStarted", Int},
    {"IncraceScoreInFasl", Int}, {"SceneMainNow?", Bool}, {"EndGameRozane", Bool},
    {"DateInternet", String}, {"starCount", String}, {"MountName", String},
    {"RozaneLevels", String}, {"LevelKalamat", Int}, {"LevelMarahel", Int}, {"LevelCoins", Int},
    {"LevelInvite", Int}, {"GardoneShow", Bool}, {"DateInternetGardone", String},
    {"ShowTablighPanelGardone", Bool}, {"GardoneTablighCharkhesh", Int}, {"StartGame", Bool}, {"OneShowNewVersion", Bool},
    {"SabtNazarPm", Bool}, {"ShowedRG", Bool}, {"ShowedRGh", Bool}, {"DateForSaveInDb", String},
    {"NewVersion", Bool}, {"InviteCodeDevice", String}, {"InsertInviteCode", String},
    {"CounterCod", Int}, {"LastVersion", String}, {"CodeHadye", String},
    {"ShowNokateSuggest", String}, {"SoravindSaveNameAndTel", Bool},
    {"MyBannerDateDownload", String}, {"MyBannerCountDownload", Int}, {"MyBannerNumberShow", Int},
    {"videoAdmobCount", Int}, {"videoTapsellCount", Int}, {"videoAdiveryCount", Int},
    {"DateVideoAdmob", String}, {"DateVideoTapsell", String}, {"DateVideoAdivery", String},
    {"RewardedInterstitialCount", Int}, {"DateRewardedInterstitial", String},
    {"LevelVideo2x3x", Int}, {"ShowPanelTabligh", Bool}, {"InviteMarkAsked", String},
};

// Turns the type into a word, so that a failed comparison prints "int" or "string" instead of an
// enum number.
const char* TypeName(Type t) { return t == Int ? "int" : t == String ? "string" : "bool"; }

}  // namespace

TEST(StoredKeys, EveryKeyHasTheCataloguesNameAndType) {
  // Has to come before the first Write, because each one stores its value at once.
  Prefs::useInMemory();
  Writer Write;
  // The elements of a braced list are evaluated from left to right, which ties the writer's
  // counter to the index in this vector. Passing the same calls as ordinary function arguments
  // would not guarantee that order.
  const std::vector<Entry> written = {
      Write(keys::Coin), Write(keys::NumCoinResave), Write(keys::PlayMusic),
      Write(keys::PlaySound), Write(keys::PlaySoundKeyboard), Write(keys::PassHelp),
      Write(keys::Lucked), Write(keys::LastLevelName), Write(keys::LevelNameStarted),
      Write(keys::StartGameRozane), Write(keys::Javabha), Write(keys::EndFasl),
      Write(keys::SabtNazar), Write(keys::Telegram), Write(keys::FirstStart),
      Write(keys::FindsKalamatEzafi), Write(keys::numKalame1), Write(keys::numKalamateInLevel),
      Write(keys::KalamatInLevel), Write(keys::BuyChar), Write(keys::ShowNumberChar),
      Write(keys::HelpAnswerSelected), Write(keys::HelpAnswerSelectedShow), Write(keys::Emteyaz),
      Write(keys::LevelRozaneName), Write(keys::Day), Write(keys::ShowedRH), Write(keys::ShowedRK),
      Write(keys::ShowedRC), Write(keys::ShowedRM), Write(keys::ShowPmStartGamerozane),
      Write(keys::Fasl), Write(keys::LastLevelGame), Write(keys::StageNumber),
      Write(keys::ReturnFromeSceneGame), Write(keys::SolveLevelAndReturn),
      Write(keys::FaslNameStarted), Write(keys::IncraceScoreInFasl), Write(keys::SceneMainNowQ),
      Write(keys::EndGameRozane), Write(keys::DateInternet), Write(keys::starCount),
      Write(keys::MountName), Write(keys::RozaneLevels), Write(keys::LevelKalamat),
      Write(keys::LevelMarahel), Write(keys::LevelCoins), Write(keys::LevelInvite),
      Write(keys::GardoneShow), Write(keys::DateInternetGardone),
      Write(keys::ShowTablighPanelGardone), Write(keys::GardoneTablighCharkhesh), Write(keys::StartGame), Write(keys::OneShowNewVersion),
      Write(keys::SabtNazarPm), Write(keys::ShowedRG), Write(keys::ShowedRGh),
      Write(keys::DateForSaveInDb), Write(keys::NewVersion), Write(keys::InviteCodeDevice),
      Write(keys::InsertInviteCode), Write(keys::CounterCod), Write(keys::LastVersion),
      Write(keys::CodeHadye), Write(keys::ShowNokateSuggest), Write(keys::SoravindSaveNameAndTel),
      Write(keys::MyBannerDateDownload), Write(keys::MyBannerCountDownload),
      Write(keys::MyBannerNumberShow), Write(keys::videoAdmobCount),
      Write(keys::videoTapsellCount), Write(keys::videoAdiveryCount), Write(keys::DateVideoAdmob),
      Write(keys::DateVideoTapsell), Write(keys::DateVideoAdivery),
      Write(keys::RewardedInterstitialCount), Write(keys::DateRewardedInterstitial),
      Write(keys::LevelVideo2x3x), Write(keys::ShowPanelTabligh), Write(keys::InviteMarkAsked),
  };
  // Stops on a difference in length, since the loop indexes both lists with the same i.
  ASSERT_EQ(written.size(), std::size(kCatalogue));
  eng::Store& store = Prefs::store();
  // All writes are finished before anything is read back. If two int or string keys shared a
  // stored name, the later write would have replaced the earlier value, and the earlier index
  // would then read a number that is not its own.
  for (std::size_t i = 0; i < written.size(); ++i) {
    const Entry& want = kCatalogue[i];
    SCOPED_TRACE(want.name);
    EXPECT_EQ(written[i].name, want.name);
    EXPECT_EQ(written[i].perLevel, want.perLevel);
    EXPECT_STREQ(TypeName(written[i].type), TypeName(want.type));
    // What the store holds, read back by the catalogue's name and type: a value read with
    // another type reads as absent.
    const std::string key = want.perLevel ? want.name + std::to_string(kLevel) : want.name;
    // The key is the full stored name, such as "Javabha12" for a per-level row. If it is absent
    // the test ends here, before a value is read for it.
    ASSERT_TRUE(store.has(key));
    switch (want.type) {
      case Int: EXPECT_EQ(store.getInt(key), 1000 + int(i)); break;
      case String: EXPECT_EQ(store.getString(key), "value " + std::to_string(i)); break;
      case Bool: EXPECT_TRUE(store.getBool(key)); break;
    }
  }
}

// A key declared in shell/Keys.h and missing above would be stored unpinned.
TEST(StoredKeys, TheTableCoversEveryDeclaredKey) {
  const auto header = std::filesystem::path(QUORVANE_DATA_DIR).parent_path() / "shell" / "Keys.h";
  std::ifstream in(header);
  ASSERT_TRUE(in) << header;
  // Matches a declaration that starts its line and stands complete on it, such as inline constexpr
  // Key<int> Coin{"Coin"}; so new keys must be written in that form to be seen. The delimiter "re"
  // is needed because the pattern itself contains a closing parenthesis followed by a quote, which
  // would end a plain raw string.
  const std::regex declaration(R"re(^inline constexpr (Level)?Key<[^>]+> \w+\{"([^"]+)"\};)re");
  std::vector<std::string> declared;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    // Group 1 is the optional "Level", so the quoted stored name is group 2.
    if (std::regex_search(line, m, declaration)) declared.push_back(m[2]);
  }
  std::vector<std::string> pinned;
  for (const Entry& e : kCatalogue) pinned.push_back(e.name);
  // Comparing the vectors checks order as well as content: a key moved in the header without
  // moving its row fails too.
  EXPECT_EQ(declared, pinned);
}
