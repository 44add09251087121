#pragma once
// What a build is made for: the hosts it talks to, the store it is published in, its version
// and the certificate authorities it trusts. It sits in the platform layer, below the game,
// so that the game's rooms read it without reaching up into app/. Set through CMake cache variables
// (QUORVANE_WEB_HOST, QUORVANE_BACKEND_HOST, QUORVANE_STORE, QUORVANE_APP_VERSION,
// QUORVANE_CA_BUNDLE); the hosts default to our own server on this machine, the CA bundle to
// the CA that server makes. The store web
// hosts, the channel links and the share links (QUORVANE_GOOGLE_PLAY_HOST,
// QUORVANE_GALAXY_RATING_HOST, QUORVANE_GALAXY_WEB_HOST, QUORVANE_TELEGRAM_LINK,
// QUORVANE_EITAA_LINK, QUORVANE_SHARE_LINK_*) are plain compile definitions with the defaults
// below.
#include <string_view>

#ifndef QUORVANE_WEB_HOST
#define QUORVANE_WEB_HOST "127.0.0.1:8443"
#endif
#ifndef QUORVANE_BACKEND_HOST
#define QUORVANE_BACKEND_HOST "127.0.0.1:8443"
#endif
#ifndef QUORVANE_STORE
#define QUORVANE_STORE 0
#endif
#ifndef QUORVANE_APP_VERSION
#define QUORVANE_APP_VERSION "1.0.0"
#endif
#ifndef QUORVANE_CA_BUNDLE
#define QUORVANE_CA_BUNDLE ""
#endif
// The staff's own device ("Quor" and seven digits) and the two partners' invite codes ("Quor",
// "_" and a lower-case word): placeholders here, the real ones come from the release build.
#ifndef QUORVANE_STAFF_DEVICE_CODE
#define QUORVANE_STAFF_DEVICE_CODE "Quor0000000"
#endif
#ifndef QUORVANE_PARTNER_CODE_1
#define QUORVANE_PARTNER_CODE_1 "Quor_partnerone"
#endif
#ifndef QUORVANE_PARTNER_CODE_2
#define QUORVANE_PARTNER_CODE_2 "Quor_partnertwo"
#endif
#ifndef QUORVANE_GOOGLE_PLAY_HOST
#define QUORVANE_GOOGLE_PLAY_HOST "play.google.com"
#endif
#ifndef QUORVANE_GALAXY_RATING_HOST
#define QUORVANE_GALAXY_RATING_HOST "galaxystore.samsung.com"
#endif
#ifndef QUORVANE_TELEGRAM_LINK
#define QUORVANE_TELEGRAM_LINK "https://t.me/quorvane"
#endif
#ifndef QUORVANE_GALAXY_WEB_HOST
#define QUORVANE_GALAXY_WEB_HOST "galaxystore.samsung.com"
#endif
#ifndef QUORVANE_EITAA_LINK
#define QUORVANE_EITAA_LINK "https://eitaa.com/quorvane"
#endif
// Short download links that shared invitations carry, one per store (placeholders).
#ifndef QUORVANE_SHARE_LINK_BAZAR
#define QUORVANE_SHARE_LINK_BAZAR "https://dl.quorvane.example/bazar"
#endif
#ifndef QUORVANE_SHARE_LINK_MYKET
#define QUORVANE_SHARE_LINK_MYKET "https://dl.quorvane.example/myket"
#endif
#ifndef QUORVANE_SHARE_LINK_CHARKHONE
#define QUORVANE_SHARE_LINK_CHARKHONE "https://dl.quorvane.example/charkhone"
#endif
#ifndef QUORVANE_SHARE_LINK_GOOGLE
#define QUORVANE_SHARE_LINK_GOOGLE "https://dl.quorvane.example/google"
#endif
#ifndef QUORVANE_SHARE_LINK_GALAXY
#define QUORVANE_SHARE_LINK_GALAXY "https://dl.quorvane.example/galaxy"
#endif

#ifndef QUORVANE_ADMOB_REWARDED
#define QUORVANE_ADMOB_REWARDED "ca-app-pub-0000000000000000/0000000001"
#endif
#ifndef QUORVANE_ADMOB_INTERSTITIAL
#define QUORVANE_ADMOB_INTERSTITIAL "ca-app-pub-0000000000000000/0000000002"
#endif
#ifndef QUORVANE_ADMOB_REWARDED_INTERSTITIAL
#define QUORVANE_ADMOB_REWARDED_INTERSTITIAL "ca-app-pub-0000000000000000/0000000003"
#endif
#ifndef QUORVANE_ADMOB_NATIVE
#define QUORVANE_ADMOB_NATIVE "ca-app-pub-0000000000000000/0000000004"
#endif
#ifndef QUORVANE_ADMOB_BANNER
#define QUORVANE_ADMOB_BANNER "ca-app-pub-0000000000000000/0000000005"
#endif
#ifndef QUORVANE_ADMOB_KEYWORD
#define QUORVANE_ADMOB_KEYWORD "word-puzzle"
#endif
#ifndef QUORVANE_TAPSELL_KEY
#define QUORVANE_TAPSELL_KEY "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
#endif
#ifndef QUORVANE_TAPSELL_FREE_COINS
#define QUORVANE_TAPSELL_FREE_COINS "000000000000000000000001"
#endif
#ifndef QUORVANE_TAPSELL_BUY_PANEL
#define QUORVANE_TAPSELL_BUY_PANEL "000000000000000000000002"
#endif
#ifndef QUORVANE_TAPSELL_VIDEO_2X
#define QUORVANE_TAPSELL_VIDEO_2X "000000000000000000000003"
#endif
#ifndef QUORVANE_TAPSELL_VIDEO_3X
#define QUORVANE_TAPSELL_VIDEO_3X "000000000000000000000004"
#endif
#ifndef QUORVANE_TAPSELL_INTERSTITIAL
#define QUORVANE_TAPSELL_INTERSTITIAL "000000000000000000000005"
#endif
#ifndef QUORVANE_TAPSELL_FREE_COINS_WIN
#define QUORVANE_TAPSELL_FREE_COINS_WIN "000000000000000000000006"
#endif
#ifndef QUORVANE_TAPSELL_WHEEL
#define QUORVANE_TAPSELL_WHEEL "000000000000000000000007"
#endif
#ifndef QUORVANE_TAPSELL_SUPPORT
#define QUORVANE_TAPSELL_SUPPORT "000000000000000000000008"
#endif
#ifndef QUORVANE_TAPSELL_BANNER
#define QUORVANE_TAPSELL_BANNER "000000000000000000000009"
#endif
#ifndef QUORVANE_TAPSELL_NATIVE
#define QUORVANE_TAPSELL_NATIVE "00000000000000000000000a"
#endif
#ifndef QUORVANE_ADIVERY_APP
#define QUORVANE_ADIVERY_APP "00000000-0000-0000-0000-000000000000"
#endif
#ifndef QUORVANE_ADIVERY_REWARDED
#define QUORVANE_ADIVERY_REWARDED "00000000-0000-0000-0000-000000000001"
#endif
#ifndef QUORVANE_ADIVERY_BANNER
#define QUORVANE_ADIVERY_BANNER "00000000-0000-0000-0000-000000000002"
#endif
#ifndef QUORVANE_ADIVERY_INTERSTITIAL
#define QUORVANE_ADIVERY_INTERSTITIAL "00000000-0000-0000-0000-000000000003"
#endif
#ifndef QUORVANE_ADIVERY_NATIVE
#define QUORVANE_ADIVERY_NATIVE "00000000-0000-0000-0000-000000000004"
#endif
#ifndef QUORVANE_AD_CONSENT
#define QUORVANE_AD_CONSENT 1
#endif
#ifndef QUORVANE_AD_SDK_LOG
#define QUORVANE_AD_SDK_LOG 0
#endif

namespace build {

enum class StoreName : int { Bazar = 0, Myket = 1, Charkhone = 2, Google = 3, Galaxy = 4 };

// Host names with an optional port and no scheme: addresses are "https://" + host + path.
inline constexpr std::string_view WebHost = QUORVANE_WEB_HOST;
inline constexpr std::string_view BackendHost = QUORVANE_BACKEND_HOST;

inline constexpr std::string_view StaffDeviceCode = QUORVANE_STAFF_DEVICE_CODE;
inline constexpr std::string_view PartnerCode1 = QUORVANE_PARTNER_CODE_1;
inline constexpr std::string_view PartnerCode2 = QUORVANE_PARTNER_CODE_2;

inline constexpr StoreName Store = static_cast<StoreName>(QUORVANE_STORE);

// Dotted, as shown to the player and sent in version reports.
inline constexpr std::string_view AppVersion = QUORVANE_APP_VERSION;

// PEM file of the authorities the HTTPS client trusts; empty means the CA of our own server,
// "ca.pem" in its data folder (LocalServerCa).
inline constexpr std::string_view CaBundle = QUORVANE_CA_BUNDLE;

// Store web hosts (no scheme) for the rating pages, and the join link of the game's channel.
inline constexpr std::string_view GooglePlayHost = QUORVANE_GOOGLE_PLAY_HOST;
inline constexpr std::string_view GalaxyRatingHost = QUORVANE_GALAXY_RATING_HOST;
inline constexpr std::string_view TelegramLink = QUORVANE_TELEGRAM_LINK;
inline constexpr std::string_view GalaxyWebHost = QUORVANE_GALAXY_WEB_HOST;
// The registration form's messenger channel.
inline constexpr std::string_view EitaaLink = QUORVANE_EITAA_LINK;
inline constexpr std::string_view ShareLinks[5] = {QUORVANE_SHARE_LINK_BAZAR, QUORVANE_SHARE_LINK_MYKET,
                                                   QUORVANE_SHARE_LINK_CHARKHONE, QUORVANE_SHARE_LINK_GOOGLE,
                                                   QUORVANE_SHARE_LINK_GALAXY};

// Advert networks: unit ids, zones, placements and keys, consent and SDK logging (QUORVANE_ADMOB_*,
// QUORVANE_TAPSELL_*, QUORVANE_ADIVERY_*, QUORVANE_AD_CONSENT, QUORVANE_AD_SDK_LOG).
namespace ads_ids {
inline constexpr const char* AdmobRewarded = QUORVANE_ADMOB_REWARDED;
inline constexpr const char* AdmobInterstitial = QUORVANE_ADMOB_INTERSTITIAL;
inline constexpr const char* AdmobRewardedInterstitial = QUORVANE_ADMOB_REWARDED_INTERSTITIAL;
inline constexpr const char* AdmobNative = QUORVANE_ADMOB_NATIVE;
inline constexpr const char* AdmobBanner = QUORVANE_ADMOB_BANNER;
inline constexpr const char* AdmobKeyword = QUORVANE_ADMOB_KEYWORD;
inline constexpr const char* TapsellKey = QUORVANE_TAPSELL_KEY;
inline constexpr const char* TapsellFreeCoins = QUORVANE_TAPSELL_FREE_COINS;
inline constexpr const char* TapsellBuyPanel = QUORVANE_TAPSELL_BUY_PANEL;
inline constexpr const char* TapsellVideo2x = QUORVANE_TAPSELL_VIDEO_2X;
inline constexpr const char* TapsellVideo3x = QUORVANE_TAPSELL_VIDEO_3X;
inline constexpr const char* TapsellInterstitial = QUORVANE_TAPSELL_INTERSTITIAL;
inline constexpr const char* TapsellFreeCoinsWin = QUORVANE_TAPSELL_FREE_COINS_WIN;
inline constexpr const char* TapsellWheel = QUORVANE_TAPSELL_WHEEL;
inline constexpr const char* TapsellSupport = QUORVANE_TAPSELL_SUPPORT;
inline constexpr const char* TapsellBanner = QUORVANE_TAPSELL_BANNER;
inline constexpr const char* TapsellNative = QUORVANE_TAPSELL_NATIVE;
inline constexpr const char* AdiveryApp = QUORVANE_ADIVERY_APP;
inline constexpr const char* AdiveryRewarded = QUORVANE_ADIVERY_REWARDED;
inline constexpr const char* AdiveryBanner = QUORVANE_ADIVERY_BANNER;
inline constexpr const char* AdiveryInterstitial = QUORVANE_ADIVERY_INTERSTITIAL;
inline constexpr const char* AdiveryNative = QUORVANE_ADIVERY_NATIVE;
}  // namespace ads_ids
inline constexpr bool AdConsent = QUORVANE_AD_CONSENT != 0;
inline constexpr bool AdSdkLog = QUORVANE_AD_SDK_LOG != 0;

}  // namespace build
