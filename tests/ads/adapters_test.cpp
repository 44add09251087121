// The three adapters over the SDK stand-ins: native fills, the banner's screen rule,
// interstitial holders, destroyed advert objects, the hand-over of late videos, and the
// one-time 90-coin rewards.
#include <gtest/gtest.h>

#include "tests/ads/AdsWorld.h"

namespace {

using N = NetWorkSelected;

constexpr N kNetworks[] = {N::Admob, N::Tapsell, N::Adivery};

void RequestNative(N n) {
  if (n == N::Admob) AdmobAds::instance->RequestNativeAd();
  if (n == N::Tapsell) TapsellStart::instance->RequestNativeBanner(TapsellStart::instance->bannerZoneId);
  if (n == N::Adivery) AdiveryAds::instance->RequestNativeAd();
}

std::string Sprite(eng::GameObject* o) { return o->get<eng::Image>()->sprite; }

// A picture the advert has shows; one it has not keeps its view hidden, also after an
// advert that had one. Tapsell's portrait picture goes in 350 wide, before a landscape one;
// the other networks take the landscape picture only.
TEST(NativeFill, PicturesOnlyWhereTheAdvertHasThem) {
  struct Fill {
    const char* image;
    const char* icon;
    const char* portrait = "";
  };
  const Fill fills[] = {{"sprites/panel", "sprites/icon_gift"},
                        {"", "sprites/icon_gift"},
                        {"sprites/panel", ""},
                        {"", ""},
                        {"sprites/panel", "sprites/icon_gift", "sprites/background_game"},
                        {"", "", "sprites/background_game"}};
  for (N n : kNetworks)
    for (const Fill& f : fills) {
      SCOPED_TRACE(::testing::Message() << NetworkName(n) << " image '" << f.image << "' icon '" << f.icon
                                        << "' portrait '" << f.portrait << "'");
      AdsWorld w("1405-10-7", true);
      w.game->setActive(false);  // the chapter menu
      RequestNative(n);  // a full advert first
      w.run(1.1f);
      ASSERT_TRUE(w.ads->Img->activeSelf());
      w.sdk->nativeFill.headline = "Second";
      w.sdk->nativeFill.image = f.image;
      w.sdk->nativeFill.icon = f.icon;
      w.sdk->nativeFill.portrait = f.portrait;
      RequestNative(n);
      w.run(1.1f);
      EXPECT_EQ(w.ads->Titel->text, "Second");
      EXPECT_EQ(w.ads->nativeBanerNameShowed, n);
      const bool portrait = n == N::Tapsell && *f.portrait;
      const char* picture = portrait ? f.portrait : f.image;
      EXPECT_EQ(w.ads->Img->activeSelf(), *picture != 0);
      if (*picture) {
        EXPECT_EQ(Sprite(w.ads->Img), picture);
      }
      // Tapsell's button icon falls back on the pictures; it leaves the panel's icon alone.
      const bool icon0 = *f.icon || (n == N::Tapsell && *picture);
      EXPECT_EQ(w.ads->Icon0->activeSelf(), icon0);
      if (icon0) {
        EXPECT_EQ(Sprite(w.ads->Icon0), *f.icon ? f.icon : picture);
      }
      if (n != N::Tapsell) {
        EXPECT_EQ(w.ads->Icon->activeSelf(), *f.icon != 0);
      }
      EXPECT_EQ(w.ads->Img->sizeDelta().x, n == N::Adivery ? 800 : portrait ? 350 : 550)
          << "Adivery keeps the size it had";
      EXPECT_EQ(w.ads->Img->sizeDelta().y, n == N::Adivery ? w.ads->Img->sizeDelta().y : 400);
      EXPECT_EQ(AdiveryAds::instance->AdiveryBtnClickedGame->activeSelf(), n == N::Adivery);
      EXPECT_FALSE(w.ads->BanerBtn->activeSelf()) << "not on the chapter menu";
    }
}

TEST(NativeFill, ButtonOnTheGameScreenAndAdiveryClick) {
  AdsWorld w("1405-10-7", true);
  AdiveryAds* a = AdiveryAds::instance;
  a->RequestNativeAd();
  w.run(1.1f);
  EXPECT_TRUE(w.ads->BanerBtn->activeSelf());
  EXPECT_EQ(a->impressions, 1);
  a->AdiveryNativeClick();
  EXPECT_EQ(a->clicks, 1);
  EXPECT_FALSE(a->AdiveryNativeBannerResave);
  a->AdiveryNativeClick();  // every press of the button is a click on the advert
  EXPECT_EQ(a->clicks, 2);
  EXPECT_FALSE(a->AdiveryNativeBannerResave);
  // A failed load fills nothing.
  w.sdk->scripts.push("AdMob", {adsdk::Outcome::NoFill, 0.2f});
  AdmobAds::instance->RequestNativeAd();
  w.run(0.5f);
  EXPECT_FALSE(AdmobAds::instance->nativeAdLoaded);
  EXPECT_EQ(w.ads->nativeBanerNameShowed, N::Adivery);
}

void RequestBanner(N n) {
  if (n == N::Admob) AdmobAds::instance->RequestStandardBanner();
  if (n == N::Tapsell) TapsellStart::instance->RequestAndShowStandardBanner(TapsellStart::instance->StandardZoneId);
  if (n == N::Adivery) AdiveryAds::instance->RequestStandardBanner();
}

// The bottom banner shows on the chapter menu only: one that loads during play stays
// hidden, and one that shows goes in the same frame as the game screen comes.
TEST(Banner, NeverOverPlay) {
  for (N n : kNetworks) {
    SCOPED_TRACE(NetworkName(n));
    AdsWorld w("1405-10-7", true);
    RequestBanner(n);  // the game screen shows
    w.run(1.1f);
    EXPECT_EQ(w.sdk->banner(NetworkName(n)), nullptr);
    EXPECT_EQ(w.ads->standardBanerNameShowed, N::NoAd);

    w.game->setActive(false);
    RequestBanner(n);
    w.run(1.1f);
    ASSERT_NE(w.sdk->banner(NetworkName(n)), nullptr);
    EXPECT_TRUE(w.sdk->banner(NetworkName(n))->showing());
    EXPECT_EQ(w.ads->standardBanerNameShowed, n);
    w.game->setActive(true);  // whichever way a level starts
    EXPECT_FALSE(w.sdk->banner(NetworkName(n))->showing());
    EXPECT_EQ(w.ads->standardBanerNameShowed, N::NoAd);
  }
}

// Nor over the title page: a banner that loads there stays hidden until the chapter menu's
// next request.
TEST(Banner, NeverOverTheTitlePage) {
  for (N n : kNetworks) {
    SCOPED_TRACE(NetworkName(n));
    AdsWorld w("1405-10-7", true);
    w.game->setActive(false);
    eng::GameObject* title = ui::fill(w.canvas, "MainPage");
    ScrollMenu::instance->MainPage = title;
    RequestBanner(n);
    w.run(1.1f);
    eng::GameObject* strip = w.sdk->banner(NetworkName(n));
    EXPECT_TRUE(!strip || !strip->showing());
    EXPECT_EQ(w.ads->standardBanerNameShowed, N::NoAd);
    title->setActive(false);  // the title page's start button
    RequestBanner(n);
    w.run(1.1f);
    ASSERT_NE(w.sdk->banner(NetworkName(n)), nullptr);
    EXPECT_TRUE(w.sdk->banner(NetworkName(n))->showing());
    EXPECT_EQ(w.ads->standardBanerNameShowed, n);
  }
}

void RequestInterstitial(N n) {
  if (n == N::Admob) AdmobAds::instance->RequestInterstitial();
  if (n == N::Tapsell) TapsellStart::instance->RequestInterstitial(TapsellStart::instance->InterstititalZoneId);
  if (n == N::Adivery) AdiveryAds::instance->RequestInterstitial();
}

// The holder names the network of a loaded interstitial until that one has shown; a show
// that could not happen keeps it for a later level, except Tapsell's, which any show ends.
TEST(Interstitial, HolderResetOnlyWhenShown) {
  for (N n : kNetworks) {
    SCOPED_TRACE(NetworkName(n));
    AdsWorld w("1405-10-7", true);
    RequestInterstitial(n);
    w.ads->ShowInterstitial();  // not loaded yet
    EXPECT_EQ(w.ads->interstititalNameShowed, N::NoAd);
    w.run(1.1f);
    ASSERT_EQ(w.ads->interstititalNameShowed, n);
    // Something else covers the screen: no show, the holder stays.
    w.sdk->scripts.push("AdMob", {adsdk::Outcome::Watched, 0.1f});
    const int other = w.sdk->loadVideo("AdMob", {});
    w.run(0.2f);
    ASSERT_TRUE(w.sdk->showVideo(other));
    w.ads->ShowInterstitial();
    if (n == N::Tapsell) {
      EXPECT_EQ(w.ads->interstititalNameShowed, N::NoAd);
      w.sdk->pressClose();
      w.run(0.1f);
      w.ads->ShowInterstitial();
      EXPECT_EQ(w.sdk->placeholder(), nullptr) << "not asked again until the next load";
      continue;
    }
    EXPECT_EQ(w.ads->interstititalNameShowed, n);
    w.sdk->pressClose();
    w.run(0.1f);
    w.ads->ShowInterstitial();
    EXPECT_EQ(w.ads->interstititalNameShowed, N::NoAd);
    ASSERT_NE(w.sdk->placeholder(), nullptr);
    EXPECT_EQ(w.sdk->placeholder()->find("Band/Kind")->get<eng::Text>()->text, "Test advert - interstitial");
    w.sdk->pressClose();
    w.run(0.1f);
    w.ads->ShowInterstitial();  // used up: nothing more
    EXPECT_EQ(w.sdk->placeholder(), nullptr);
  }
}

// A new request destroys the held advert: its answer never comes, its handle does nothing.
TEST(Interstitial, DestroyedAdvertNeverUsedAgain) {
  AdsWorld w("1405-10-7", true);
  AdmobAds* a = AdmobAds::instance;
  a->RequestInterstitial();
  const int first = a->interstitialHandle();
  w.run(0.5f);
  a->RequestInterstitial();
  const int second = a->interstitialHandle();
  ASSERT_NE(first, second);
  EXPECT_FALSE(w.sdk->alive(first));
  w.run(0.7f);  // the first would have loaded by now
  EXPECT_EQ(w.ads->interstititalNameShowed, N::NoAd);
  EXPECT_FALSE(w.sdk->showVideo(first));
  w.run(0.5f);
  EXPECT_EQ(w.ads->interstititalNameShowed, N::Admob);
  a->RequestInterstitial();  // a loaded one is dropped too
  EXPECT_FALSE(w.sdk->videoReady(second));
  EXPECT_FALSE(w.sdk->showVideo(second));
}

// Through the real adapters: a network that answers after the 15 s hand-over has moved on
// is dropped, and the rewarded interstitial that AdMob misses is Tapsell's zone of its amount.
TEST(HandOver, LateAnswersDroppedAlongTheChain) {
  struct Case {
    bool multiplied;
    int amount;
    const char* script;
    const char* shows;  // the network of the video that plays
    int pays;
  };
  const Case cases[] = {
      {false, 0, "admob = watched 16\ntapsell = watched 0.5", "Tapsell", 30},
      {false, 0, "admob = watched 16\ntapsell = watched 17\nadivery = watched 0.5", "Adivery", 30},
      {false, 0, "admob = error 0.5\ntapsell = watched 16\nadivery = watched 0.5", "Adivery", 30},
      {true, 90, "admob = watched 16\ntapsell = watched 0.5", "Tapsell", 60},
      {true, 50, "admob = nofill 0.5\ntapsell = watched 0.5", "Tapsell", 50},
      {true, 60, "admob = watched 0.5", "AdMob", 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    AdsWorld w("1405-10-7", true);
    ASSERT_TRUE(w.sdk->scripts.parse(c.script));
    w.sdk->scripts.videoSeconds = 2;
    w.PanelSekeOpen();
    w.ads->admobRewardedInterstitialShow = true;
    const int coins = w.wallet->Coins();
    if (c.multiplied) {
      w.ads->V2xKey->setActive(true);
      w.ads->RequestRewardedInterstitial(c.amount);
    } else {
      w.ads->ShowVideoClick();
    }
    int shows = 0;
    std::string network;
    for (int i = 0; i < 5000 && !(network.size() && !w.sdk->placeholder()); ++i) {
      w.step();
      if (eng::GameObject* p = w.sdk->placeholder()) {
        const std::string now = p->find("Band/Network")->get<eng::Text>()->text;
        if (now != network) ++shows, network = now;
        if (w.sdk->rewardDue()) w.sdk->pressClose();
      }
    }
    w.run(AdsManager::kVideoTimeout + 3);  // every late answer has come by now
    EXPECT_EQ(network, c.shows);
    EXPECT_EQ(shows, 1) << "one video for one press";
    EXPECT_EQ(w.sdk->placeholder(), nullptr);
    EXPECT_EQ(w.wallet->Coins(), coins + c.pays);
    EXPECT_FALSE(w.loading());
    if (c.multiplied && c.amount != 50) {
      EXPECT_EQ(Prefs::get(keys::LevelVideo2x3x), 12);
      EXPECT_FALSE(w.ads->V2xKey->activeSelf());
    }
  }
}

// A second AdMob or Adivery adapter leaves the registered one in place; Tapsell's newest
// one takes over.
TEST(Registration, FirstAdMobAndAdiveryKept) {
  AdsWorld w("1405-10-7", true);
  AdmobAds* admob = AdmobAds::instance;
  AdiveryAds* adivery = AdiveryAds::instance;
  ASSERT_TRUE(admob && adivery);
  eng::GameObject* second = w.managers->addChild("SecondAdapters");
  second->add<AdmobAds>();
  second->add<AdiveryAds>();
  auto* tapsell = second->add<TapsellStart>();
  w.step();
  EXPECT_EQ(AdmobAds::instance, admob);
  EXPECT_EQ(AdiveryAds::instance, adivery);
  EXPECT_EQ(TapsellStart::instance, tapsell);
}

// The one-time rewards: flag and 90 coins stored together; the coins fly a second later
// from the reward's own position.
TEST(OneTimeRewards, StoredAtOnceFlownLater) {
  for (bool rating : {true, false}) {
    SCOPED_TRACE(rating ? "rating" : "channel");
    AdsWorld w("1405-10-7", true);
    const keys::Key<bool> flag = rating ? keys::SabtNazar : keys::Telegram;
    const int coins = w.wallet->Coins(), shown = w.wallet->ShownCoins();
    TapsellStart::Earn90(flag);
    EXPECT_TRUE(Prefs::get(flag));
    EXPECT_EQ(w.wallet->Coins(), coins + 90);
    w.managers->find("Ads")->get<AdsManager>()->startRoutine(rating ? TapsellStart::RewardSabtNazar()
                                                                     : TapsellStart::RewardJoinTelegram());
    w.run(0.9f);
    EXPECT_EQ(TapsellStart::instance->incraceValue, 0) << "nothing flies before the second";
    EXPECT_EQ(w.wallet->ShownCoins(), shown);
    w.run(0.2f);
    EXPECT_EQ(TapsellStart::instance->incraceValue, 90);
    w.run(4);
    EXPECT_EQ(w.wallet->Coins(), coins + 90) << "credited once";
    EXPECT_EQ(w.wallet->ShownCoins(), shown + 90);
  }
}

}  // namespace

namespace {
// A showing advert is drawn over everything, the coins its reward sends flying included;
// once it closes, the coins fly over the screens again.
TEST(Placeholder, OverTheFlyingCoins) {
  AdsWorld w("1405-10-7", true);
  eng::GameObject* wallet = w.wallet->gameObject();
  const int canvasAt = w.canvas->siblingIndex();
  ASSERT_GT(wallet->siblingIndex(), canvasAt);
  const int id = w.sdk->loadVideo("AdMob", {});
  w.run(1.1f);
  ASSERT_TRUE(w.sdk->showVideo(id));
  w.wallet->AddCoins({0, 0, 90}, 6, 30, w.wallet->TargetGameSceneCoin, nullptr, false);  // raises the wallet
  w.step();
  EXPECT_GT(w.canvas->siblingIndex(), wallet->siblingIndex());
  w.sdk->pressClose();
  EXPECT_EQ(w.canvas->siblingIndex(), canvasAt);
}
}  // namespace

namespace {
// The wheel's and the support zones: the response waits for its button, shows once, and its
// reward is the zone's own (one more spin; thanks). A video closed early gives nothing.
TEST(TapsellZones, HeldResponsesAndTheirRewards) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    AdsWorld w("1405-10-7", true);
    TapsellStart* t = TapsellStart::instance;
    eng::GameObject* asli = ui::rect(w.canvas, "Asli", {0, 0}, {10, 10});
    eng::GameObject* amade = ui::rect(w.canvas, "Amade", {0, 0}, {10, 10});
    eng::GameObject* support = ui::rect(w.canvas, "Support", {0, 0}, {10, 10});
    auto* spin = ui::rect(w.canvas, "Spin", {0, 0}, {10, 10})->add<eng::Button>();
    spin->interactable = false;
    support->setActive(false);
    t->txtBtnTablighGardoneAsli = asli;
    t->txtBtnTablighGardoneAmadesazi = amade;
    t->BtnsHemayati = support;
    t->BtnShowGardone = spin;
    w.sdk->scripts.videoSeconds = 2;
    w.sdk->scripts.setDefault("Tapsell", {watched ? adsdk::Outcome::Watched : adsdk::Outcome::ClosedEarly, 0.5f});
    const int coins = w.wallet->Coins();

    t->RequestVideo(t->GardoneZoneId);
    t->RequestVideo(t->HemayatZoneId);
    w.run(0.6f);
    EXPECT_TRUE(Prefs::get(keys::ShowPanelTabligh));
    EXPECT_TRUE(support->activeSelf());
    EXPECT_EQ(w.sdk->placeholder(), nullptr) << "both wait for their buttons";

    t->ShowVideoGardone();
    ASSERT_NE(w.sdk->placeholder(), nullptr);
    EXPECT_TRUE(amade->activeSelf());
    EXPECT_FALSE(asli->activeSelf());
    w.run(2.2f);
    w.sdk->pressClose();
    w.run(0.1f);
    EXPECT_EQ(spin->interactable, watched);
    EXPECT_EQ(asli->activeSelf(), watched);
    t->ShowVideoGardone();  // its response is used up
    EXPECT_EQ(w.sdk->placeholder(), nullptr);

    t->ShowVideoHemayati();
    ASSERT_NE(w.sdk->placeholder(), nullptr);
    w.run(2.2f);
    w.sdk->pressClose();
    w.run(0.7f);
    EXPECT_EQ(Prefs::get(keys::Key<int>{"CountShowVideoHemayat"}), watched ? 1 : 0);
    EXPECT_EQ(w.messageShowing(), watched);
    if (watched) {
      EXPECT_EQ(w.message(), TapsellStart::kThanks);
    }
    EXPECT_EQ(support->activeSelf(), !watched);
    EXPECT_EQ(w.wallet->Coins(), coins) << "no coins from these zones";
  }
}
}  // namespace

namespace {
void OnlyAdiveryLeft() {
  Prefs::set(keys::DateVideoAdmob, std::string("1405-10-7"));
  Prefs::set(keys::DateVideoTapsell, std::string("1405-10-7"));
  Prefs::set(keys::videoAdmobCount, 4);
  Prefs::set(keys::videoTapsellCount, 8);
}

// Adivery's video is prepared at start and shows at the press; its reward is stored at once
// and its coins fly in as the video closes.
// One that was not ready is asked for; if it comes after the request has ended it waits for
// the next press instead of showing.
TEST(AdiveryVideo, PreparedAtStartLateOneKept) {
  AdsWorld w("1405-10-7", true);
  OnlyAdiveryLeft();
  w.sdk->scripts.videoSeconds = 2;
  w.run(1.1f);
  ASSERT_TRUE(AdiveryAds::instance->VideoIsLoaded());
  w.PanelSekeOpen();
  const int coins = w.wallet->Coins(), pool = w.pool();
  w.ads->ShowVideoClick();
  ASSERT_NE(w.sdk->placeholder(), nullptr) << "no wait for a prepared video";
  for (int i = 0; i < 400 && w.wallet->Coins() == coins; ++i) w.step();
  EXPECT_EQ(w.wallet->Coins(), coins + 30);
  EXPECT_EQ(Prefs::get(keys::videoAdiveryCount), 1);
  w.run(1);
  EXPECT_EQ(w.pool(), pool) << "nothing flies behind the advert";
  w.sdk->pressClose();
  w.step();
  w.step();
  EXPECT_LT(w.pool(), pool) << "the coins fly as it closes";
  w.run(2);
  EXPECT_FALSE(w.loading());
  EXPECT_FALSE(AdiveryAds::instance->VideoIsLoaded()) << "the next one waits for a press";

  // Not ready at the press: asked for; it comes after the request has ended.
  ASSERT_TRUE(w.sdk->scripts.parse("adivery = watched 16"));
  w.ads->ShowVideoClick();
  EXPECT_TRUE(AdiveryAds::instance->adiveryVideoShow);
  w.run(AdsManager::kVideoTimeout + 0.6f);
  EXPECT_FALSE(w.loading());
  EXPECT_TRUE(w.messageShowing());
  EXPECT_EQ(w.message(), AdsManager::kNoVideo);
  w.run(1);  // the video loads now
  EXPECT_EQ(w.sdk->placeholder(), nullptr);
  EXPECT_TRUE(AdiveryAds::instance->VideoIsLoaded()) << "kept for the next press";
  EXPECT_EQ(w.wallet->Coins(), coins + 30);
}
}  // namespace
