#pragma once
// What a build is made for: the hosts it talks to, the store it is published in, its version
// and the certificate authorities it trusts. Set through CMake cache variables
// (QUORVANE_WEB_HOST, QUORVANE_BACKEND_HOST, QUORVANE_STORE, QUORVANE_APP_VERSION,
// QUORVANE_CA_BUNDLE); the hosts default to our own server on this machine, the CA bundle to
// the CA that server makes. The store web
// hosts and the channel link (QUORVANE_GOOGLE_PLAY_HOST, QUORVANE_GALAXY_RATING_HOST,
// QUORVANE_TELEGRAM_LINK) are plain compile definitions with the defaults below.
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

namespace app {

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

}  // namespace app
