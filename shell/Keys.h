#pragma once
// Every key of the stored settings, with its type. Game code names keys only through
// these constants; per-level keys are a prefix followed by the level number.
#include <string>

namespace keys {

// T is used by no member; it is there so that code taking a Key<T> can deduce the value's type.
// Nothing here stops two constants from sharing a string, so check that a new one is not taken.
template <class T>
struct Key {
  const char* name;
};

// A family of per-level keys: prefix + decimal level number ("Javabha" + 12 -> "Javabha12").
template <class T>
struct LevelKey {
  const char* prefix;
  // No separator goes before the number, so a prefix should not end in a digit: "A" with 12 and
  // "A1" with 2 would both give "A12".
  std::string name(int level) const { return std::string(prefix) + std::to_string(level); }
};

// The level number under which the daily challenge is played and stored.
inline constexpr int kDailyLevel = 100000;

inline constexpr Key<int> Coin{"Coin"};
inline constexpr Key<int> NumCoinResave{"NumCoinResave"};
inline constexpr Key<bool> PlayMusic{"PlayMusic"};
inline constexpr Key<bool> PlaySound{"PlaySound"};
inline constexpr Key<bool> PlaySoundKeyboard{"PlaySoundKeyboard"};
inline constexpr Key<std::string> PassHelp{"PassHelp"};
inline constexpr Key<std::string> Lucked{"Lucked"};
inline constexpr Key<int> LastLevelName{"LastLevelName"};
inline constexpr Key<int> LevelNameStarted{"LevelNameStarted"};
inline constexpr Key<bool> StartGameRozane{"StartGameRozane"};
inline constexpr LevelKey<std::string> Javabha{"Javabha"};
inline constexpr Key<bool> EndFasl{"EndFasl"};
inline constexpr Key<bool> SabtNazar{"SabtNazar"};
inline constexpr Key<bool> Telegram{"Telegram"};
inline constexpr Key<bool> FirstStart{"FirstStart"};
inline constexpr Key<std::string> FindsKalamatEzafi{"FindsKalamatEzafi"};
inline constexpr Key<int> numKalame1{"numKalame1"};
inline constexpr LevelKey<int> numKalamateInLevel{"numKalamateInLevel"};
inline constexpr LevelKey<std::string> KalamatInLevel{"KalamatInLevel"};
inline constexpr LevelKey<int> BuyChar{"BuyChar"};
inline constexpr LevelKey<bool> ShowNumberChar{"ShowNumberChar"};
inline constexpr Key<std::string> HelpAnswerSelected{"HelpAnswerSelected"};
inline constexpr Key<int> HelpAnswerSelectedShow{"HelpAnswerSelectedShow"};
inline constexpr Key<int> Emteyaz{"Emteyaz"};
inline constexpr Key<int> LevelRozaneName{"LevelRozaneName"};
inline constexpr Key<int> Day{"Day"};
inline constexpr Key<bool> ShowedRH{"ShowedRH"};
inline constexpr Key<bool> ShowedRK{"ShowedRK"};
inline constexpr Key<bool> ShowedRC{"ShowedRC"};
inline constexpr Key<bool> ShowedRM{"ShowedRM"};
inline constexpr Key<bool> ShowPmStartGamerozane{"ShowPmStartGamerozane"};
inline constexpr Key<int> Fasl{"Fasl"};
inline constexpr Key<int> LastLevelGame{"LastLevelGame"};
inline constexpr Key<int> StageNumber{"StageNumber"};
inline constexpr Key<bool> ReturnFromeSceneGame{"ReturnFromeSceneGame"};
inline constexpr Key<bool> SolveLevelAndReturn{"SolveLevelAndReturn"};
inline constexpr Key<int> FaslNameStarted{"FaslNameStarted"};
inline constexpr Key<int> IncraceScoreInFasl{"IncraceScoreInFasl"};
inline constexpr Key<bool> SceneMainNowQ{"SceneMainNow?"};
inline constexpr Key<bool> EndGameRozane{"EndGameRozane"};
inline constexpr Key<std::string> DateInternet{"DateInternet"};
inline constexpr Key<std::string> starCount{"starCount"};
inline constexpr Key<std::string> MountName{"MountName"};
inline constexpr Key<std::string> RozaneLevels{"RozaneLevels"};
inline constexpr Key<int> LevelKalamat{"LevelKalamat"};
inline constexpr Key<int> LevelMarahel{"LevelMarahel"};
inline constexpr Key<int> LevelCoins{"LevelCoins"};
inline constexpr Key<int> LevelInvite{"LevelInvite"};
inline constexpr Key<bool> GardoneShow{"GardoneShow"};
inline constexpr Key<std::string> DateInternetGardone{"DateInternetGardone"};
inline constexpr Key<bool> ShowTablighPanelGardone{"ShowTablighPanelGardone"};
// Advert spins of the prize wheel earned by a watched video and not yet spun.
inline constexpr Key<int> GardoneTablighCharkhesh{"GardoneTablighCharkhesh"};
inline constexpr Key<bool> StartGame{"StartGame"};
inline constexpr Key<bool> OneShowNewVersion{"OneShowNewVersion"};
inline constexpr Key<bool> SabtNazarPm{"SabtNazarPm"};
inline constexpr Key<bool> ShowedRG{"ShowedRG"};
inline constexpr Key<bool> ShowedRGh{"ShowedRGh"};
inline constexpr Key<std::string> DateForSaveInDb{"DateForSaveInDb"};
inline constexpr Key<bool> NewVersion{"NewVersion"};
inline constexpr Key<std::string> InviteCodeDevice{"InviteCodeDevice"};
inline constexpr Key<std::string> InsertInviteCode{"InsertInviteCode"};
inline constexpr Key<int> CounterCod{"CounterCod"};
inline constexpr Key<std::string> LastVersion{"LastVersion"};
inline constexpr Key<std::string> CodeHadye{"CodeHadye"};
inline constexpr Key<std::string> ShowNokateSuggest{"ShowNokateSuggest"};
inline constexpr Key<bool> SoravindSaveNameAndTel{"SoravindSaveNameAndTel"};
inline constexpr Key<std::string> MyBannerDateDownload{"MyBannerDateDownload"};
inline constexpr Key<int> MyBannerCountDownload{"MyBannerCountDownload"};
inline constexpr Key<int> MyBannerNumberShow{"MyBannerNumberShow"};
inline constexpr Key<int> videoAdmobCount{"videoAdmobCount"};
inline constexpr Key<int> videoTapsellCount{"videoTapsellCount"};
inline constexpr Key<int> videoAdiveryCount{"videoAdiveryCount"};
inline constexpr Key<std::string> DateVideoAdmob{"DateVideoAdmob"};
inline constexpr Key<std::string> DateVideoTapsell{"DateVideoTapsell"};
inline constexpr Key<std::string> DateVideoAdivery{"DateVideoAdivery"};
inline constexpr Key<int> RewardedInterstitialCount{"RewardedInterstitialCount"};
inline constexpr Key<std::string> DateRewardedInterstitial{"DateRewardedInterstitial"};
inline constexpr Key<int> LevelVideo2x3x{"LevelVideo2x3x"};
inline constexpr Key<bool> ShowPanelTabligh{"ShowPanelTabligh"};
// The friend's code of an invite entry whose mark of this device was asked for and not yet
// paid: a reply lost after the server stored the mark is paid by the retry that finds it.
inline constexpr Key<std::string> InviteMarkAsked{"InviteMarkAsked"};

}  // namespace keys
