// The three network adapters over the SDK stand-ins. Rewarded videos answer for the
// mediation's current request (ads/SdkVideo); banners, native adverts and interstitials are
// the adapters' own. Every SDK answer comes on the main thread in a later frame and looks the
// adapter up again, so an adapter that has gone is never called.
#include "ads/AdiveryAds.h"
#include "ads/AdmobAds.h"
#include "ads/AdsManager.h"
#include "ads/SdkVideo.h"
#include "ads/TapsellStart.h"
#include "menu/SpinWheel.h"
#include "engine/Log.h"
#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "platform/Platform.h"
#include "puzzle/GameManager.h"
#include "shell/MessageBox.h"
#include "shell/SoundSet.h"
#include "shell/Prefs.h"

using N = NetWorkSelected;

namespace {

adsdk::AdSdk* Sdk() { return adsdk::AdSdk::instance; }

// The bottom banner never covers play or the title page.
bool BannerForbidden() {
  ScrollMenu* m = ScrollMenu::instance;
  return m && ((m->GameScene && m->GameScene->showing()) || (m->MainPage && m->MainPage->showing()));
}

void SetText(eng::Text* t, const std::string& s) {
  if (t) t->text = s;
}

// A picture the advert has goes in; one it has not leaves the view hidden rather than
// showing the last advert's or an empty frame.
void SetPicture(eng::GameObject* view, const std::string& sprite, const eng::Vec2* size) {
  if (!view) return;
  if (sprite.empty()) {
    view->setActive(false);
    return;
  }
  if (auto* img = view->get<eng::Image>()) {
    img->setSprite(sprite);
    img->color = eng::Color::white();  // the advert's own colours, not the empty frame's grey
  }
  if (size) view->setSizeDelta(*size);
  view->setActive(true);
}

// Last step of the three native fills: notes whose advert is in the panel and offers the button
// for it during play. A fill that arrives outside a level turns the button off.
void FinishNativeFill(N network) {
  AdsManager* ads = AdsManager::instance;
  if (!ads) return;
  ads->nativeBanerNameShowed = network;
  if (ads->BanerBtn) ads->BanerBtn->setActive(ScrollMenu::InGame());
}

// The Adivery click button lies over the advert's picture (buildAds puts it there), so AdMob and
// Tapsell fills turn it off; left on, a press on their picture would add to Adivery's clicks.
void HideAdiveryClick() {
  if (AdiveryAds* a = AdiveryAds::instance)
    if (a->AdiveryBtnClickedGame) a->AdiveryBtnClickedGame->setActive(false);
}

// A load answers in a later frame, so the screen is checked here, at the moment of showing, and
// not when the banner was asked for. A refused banner leaves standardBanerNameShowed as it was.
void ShowBannerAs(N network) {
  if (BannerForbidden()) {
    eng::logLine(std::string("ads: ") + NetworkName(network) + " banner kept hidden on this screen");
    return;
  }
  // AdsManager::HideStandardBanner picks the adapter by this name, so a banner shown without
  // setting it could not be taken down from there.
  if (AdsManager::instance) AdsManager::instance->standardBanerNameShowed = network;
  if (Sdk()) Sdk()->showBanner(NetworkName(network));
}

// Loads an interstitial for the holder of network; the holder is taken only when one loads.
int LoadInterstitial(N network, std::function<void(int)> loaded) {
  adsdk::AdSdk* sdk = Sdk();
  if (!sdk) return 0;
  // The callback is built before loadInterstitial has returned the handle, so both share this int:
  // it is filled on return and read when the answer comes in a later frame. Capturing the number
  // itself would freeze it at 0.
  auto id = std::make_shared<int>(0);
  adsdk::VideoCallbacks cb;
  cb.loaded = [id, network, loaded = std::move(loaded)] {
    eng::logLine(std::string("ads: ") + NetworkName(network) + " interstitial loaded");
    // From here AdsManager::ShowInterstitial sends the next show to this network; if two networks
    // load, the last to answer is the one shown.
    if (AdsManager::instance) AdsManager::instance->interstititalNameShowed = network;
    loaded(*id);
  };
  cb.failed = [network](const std::string& e) {
    eng::logLine(std::string("ads: ") + NetworkName(network) + " interstitial failed to load: " + e);
  };
  *id = sdk->loadInterstitial(NetworkName(network), std::move(cb));
  return *id;
}

// Shows the held interstitial; the holder goes back to none only when it showed, so one
// that was not ready yet is shown after a later level.
bool ShowHeldInterstitial(int& handle, N network) {
  adsdk::AdSdk* sdk = Sdk();
  // The tests run left to right, so showVideo is reached only with a held handle that reports
  // ready. Any refusal keeps the handle for another try.
  if (!sdk || !handle || !sdk->videoReady(handle) || !sdk->showVideo(handle)) {
    eng::logLine(std::string("ads: ") + NetworkName(network) + " interstitial is not ready yet");
    return false;
  }
  handle = 0;  // shown: the SDK has used it up
  if (AdsManager::instance) AdsManager::instance->interstititalNameShowed = N::NoAd;
  return true;
}

}  // namespace

// ------------------------------------------------------------------ AdMob

void AdmobAds::onFirstFrame() {
  if (adsdk::AdSdk* sdk = Sdk()) {
    sdk->logging = build::AdSdkLog;
    sdk->consent["AdMob"] = build::AdConsent;
    // Native adverts count as not loaded once initialisation ends; SetNativeBannerElements then
    // refuses to fill until RequestNativeAd has brought one.
    sdk->initialize("AdMob", [] {
      if (AdmobAds::instance) AdmobAds::instance->nativeAdLoaded = false;
    });
  }
}

void AdmobAds::RequestStandardBanner() {
  adsdk::AdSdk* sdk = Sdk();
  if (!sdk) return;
  // The view must be marked before the load: the loaded answer calls Hide and Show, and both do
  // nothing while bannerView_ is false. A DestroyStandardBanner in between therefore also stops
  // the arriving banner from showing.
  if (!bannerView_) {
    eng::logLine("ads: AdMob banner view created for " + _standardBannerId);
    bannerView_ = true;
  }
  sdk->loadBanner("AdMob", {[] {
                              if (AdmobAds* a = AdmobAds::instance) {
                                // Hiding first takes down the AdMob banner that was up before the
                                // new one is shown; Show may still refuse on a forbidden screen,
                                // and then none is up.
                                a->HideStandardBanner();
                                a->ShowStandardBanner();
                              }
                            },
                            [](const std::string& e) { eng::logLine("ads: AdMob banner failed to load: " + e); }});
}

void AdmobAds::ShowStandardBanner() {
  if (bannerView_) ShowBannerAs(N::Admob);
}

void AdmobAds::HideStandardBanner() {
  if (bannerView_ && Sdk()) Sdk()->hideBanner("AdMob");
}

void AdmobAds::DestroyStandardBanner() {
  if (bannerView_ && Sdk()) Sdk()->destroyBanner("AdMob");
  bannerView_ = false;
}

void AdmobAds::RequestNativeAd() {
  // Cleared before the request, so that a failed load leaves no old advert marked as usable.
  nativeAdLoaded = false;
  adsdk::AdSdk* sdk = Sdk();
  if (!sdk) return;
  sdk->loadNative("AdMob", {[](const adsdk::NativeFill& f) {
                              if (AdmobAds* a = AdmobAds::instance) {
                                a->nativeAd = f;
                                a->nativeAdLoaded = true;
                                a->SetNativeBannerElements();
                              }
                            },
                            [](const std::string& e) { eng::logLine("ads: AdMob native failed: " + e); }});
}

void AdmobAds::SetNativeBannerElements() {
  AdsManager* ads = AdsManager::instance;
  if (!nativeAdLoaded || !ads) return;
  HideAdiveryClick();
  SetText(ads->Titel, nativeAd.headline);
  SetText(ads->Discription, nativeAd.body);
  SetText(ads->BtnNasb, nativeAd.cta);
  const eng::Vec2 size{550, 400};
  SetPicture(ads->Img, nativeAd.image, &size);
  SetPicture(ads->Icon, nativeAd.icon, nullptr);
  SetPicture(ads->Icon0, nativeAd.icon, nullptr);
  FinishNativeFill(N::Admob);
}

// Zeroing the handle even without an SDK keeps a destroyed id from being shown or destroyed twice.
void AdmobAds::DestroyInterstitialAd() {
  if (interstitial_ && Sdk()) Sdk()->destroy(interstitial_);
  interstitial_ = 0;
}

void AdmobAds::RequestInterstitial() {
  // One interstitial is held at a time: a new request gives up the old one even if it was loaded
  // and unshown.
  DestroyInterstitialAd();
  interstitial_ = LoadInterstitial(N::Admob, [](int) {});
}

void AdmobAds::ShowInterstitialAd() { ShowHeldInterstitial(interstitial_, N::Admob); }

// Both rewarded kinds ask the SDK for the same thing. What is paid depends on the request
// AdsManager opened with beginStep, so that step has to come first.
void AdmobAds::RequestRewarded() { ads::PlaySdkVideo("AdMob"); }
void AdmobAds::RequestRewardedInterstitial() { ads::PlaySdkVideo("AdMob"); }

// ------------------------------------------------------------------ Tapsell

void TapsellStart::onFirstFrame() {
  // Put back to false at each start, because a wheel video loaded in an earlier run cannot be
  // played in this one; requestHeld stores true again when one loads.
  Prefs::set(keys::ShowPanelTabligh, false);
  if (adsdk::AdSdk* sdk = Sdk()) {
    sdk->consent["Tapsell"] = build::AdConsent;
    sdk->initialize("Tapsell", [] { eng::logLine("ads: Tapsell ready"); });
  }
}

void TapsellStart::RequestVideo(const std::string& zoneId) {
  eng::logLine("ads: Tapsell zone " + zoneId);
  // The wheel's and the support videos wait for their buttons; the others play for the
  // mediation's current request.
  if (zoneId == GardoneZoneId || zoneId == HemayatZoneId) return requestHeld(zoneId);
  // The zone id goes no further than the log and the test above; for these zones AdsManager keeps
  // it in its request and hands it to the grant.
  ads::PlaySdkVideo("Tapsell");
}

void TapsellStart::requestHeld(const std::string& zone) {
  adsdk::AdSdk* sdk = Sdk();
  if (!sdk) return;
  auto id = std::make_shared<int>(0);
  adsdk::VideoCallbacks cb;
  cb.loaded = [id, zone] {
    TapsellStart* t = TapsellStart::instance;
    if (!t) return;
    // The counter makes each response id distinct even within one zone: with nextResponse_ at 4,
    // zone "z" gets "z/5".
    const std::string rid = zone + "/" + std::to_string(++t->nextResponse_);
    t->responses_[rid] = *id;
    eng::logLine("ads: Tapsell on response " + rid);
    if (zone == t->GardoneZoneId) {
      // The button plays whichever id was stored last, so a second load for the zone replaces the
      // first as the next video.
      t->GardoneResponseId = rid;
      Prefs::set(keys::ShowPanelTabligh, true);
    } else {
      t->HemayatResponseId = rid;
      if (t->BtnsHemayati) t->BtnsHemayati->setActive(true);
    }
  };
  cb.failed = [](const std::string& e) { eng::logLine("ads: Tapsell Error " + e); };
  cb.rewarded = [zone] {
    if (TapsellStart* t = TapsellStart::instance) t->zoneReward(zone);
  };
  cb.closed = [] {
    if (GameManager::instance) GameManager::instance->PanelHelpHide();
  };
  *id = sdk->loadVideo("Tapsell", std::move(cb));
}

void TapsellStart::ShowVideo(const std::string& responseId) {
  // Empty ids, ids that were not issued and ids already played all end here with a log line.
  auto it = responses_.find(responseId);
  if (it == responses_.end()) {
    eng::logLine("ads: Tapsell onError no response " + responseId);
    return;
  }
  // Copied out first, since erase invalidates the iterator. The entry goes before the show, so a
  // failed show uses the id up too.
  const int id = it->second;
  responses_.erase(it);  // a response id is good for one showing
  if (!Sdk() || !Sdk()->showVideo(id)) eng::logLine("ads: Tapsell onError could not show " + responseId);
}

void TapsellStart::ShowVideoGardone() {
  SoundSet::Click();
  // An offline press stops before the captions change and before the response id is spent, so the
  // same video can be played later.
  if (!plat::Platform::get().reachability.reachable()) return;
  if (txtBtnTablighGardoneAmadesazi) txtBtnTablighGardoneAmadesazi->setActive(true);
  if (txtBtnTablighGardoneAsli) txtBtnTablighGardoneAsli->setActive(false);
  ShowVideo(GardoneResponseId);
}

void TapsellStart::ShowVideoHemayati() {
  SoundSet::Click();
  ShowVideo(HemayatResponseId);
}

void TapsellStart::zoneReward(const std::string& zone) {
  eng::logLine("ads: Tapsell onReward " + zone);
  if (GameManager::instance) GameManager::instance->PanelHelpHide();
  if (zone == GardoneZoneId) {
    if (txtBtnTablighGardoneAmadesazi) txtBtnTablighGardoneAmadesazi->setActive(false);
    if (txtBtnTablighGardoneAsli) txtBtnTablighGardoneAsli->setActive(true);
    SpinWheel::EarnAdvertSpin();  // stored before anything shows it
    if (BtnShowGardone) BtnShowGardone->interactable = true;  // one more spin
    if (SpinWheel::instance) SpinWheel::instance->AdvertSpinGranted();
  } else if (zone == HemayatZoneId) {
    static constexpr keys::Key<int> kCount{"CountShowVideoHemayat"};
    Prefs::set(kCount, Prefs::addSat(Prefs::get(kCount), 1));
    MessageBox::ShowNotice(this, "کوروان", kThanks, MessageBox::ColorButton::Green, "ادامه بازی");
    // The support button comes back when requestHeld has another video loaded for this zone.
    if (BtnsHemayati) BtnsHemayati->setActive(false);
  }
}

void TapsellStart::RequestAndShowStandardBanner(const std::string& zoneId) {
  adsdk::AdSdk* sdk = Sdk();
  if (!sdk) return;
  sdk->loadBanner("Tapsell", {[zoneId] {
                                if (TapsellStart* t = TapsellStart::instance) {
                                  // Set before Show, which treats an empty id as no banner. Zone
                                  // "z" gives "banner:z"; the text serves as a mark that one has
                                  // loaded, while the SDK is addressed by network name.
                                  t->StandardBannerResponseId = "banner:" + zoneId;
                                  t->HideStandardBanner();
                                  t->ShowStandardBanner();
                                }
                              },
                              [](const std::string& e) { eng::logLine("ads: Tapsell banner error " + e); }});
}

void TapsellStart::ShowStandardBanner() {
  if (!StandardBannerResponseId.empty()) ShowBannerAs(N::Tapsell);
}

void TapsellStart::HideStandardBanner() {
  if (Sdk()) Sdk()->hideBanner("Tapsell");
}

void TapsellStart::DestroyStandardBanner() {
  if (Sdk()) Sdk()->destroyBanner("Tapsell");
  if (instance) instance->StandardBannerResponseId.clear();
}

void TapsellStart::RequestNativeBanner(const std::string& zoneId) {
  adsdk::AdSdk* sdk = Sdk();
  if (!sdk) return;
  sdk->loadNative("Tapsell", {[zoneId](const adsdk::NativeFill& f) {
                                TapsellStart* t = TapsellStart::instance;
                                AdsManager* ads = AdsManager::instance;
                                if (!t || !ads) return;
                                t->nativeResponseId = "native:" + zoneId;
                                t->nativeAd = f;
                                HideAdiveryClick();
                                SetText(ads->Titel, f.headline);
                                SetText(ads->Discription, f.body);
                                SetText(ads->BtnNasb, f.cta);
                                // A portrait picture stands 350 wide, a landscape one 550.
                                const eng::Vec2 portrait{350, 400}, landscape{550, 400};
                                // Portrait wins when the advert has both shapes. With neither,
                                // f.image is empty and SetPicture hides the view.
                                if (!f.portrait.empty())
                                  SetPicture(ads->Img, f.portrait, &portrait);
                                else
                                  SetPicture(ads->Img, f.image, &landscape);
                                // The second icon: the icon, else a picture.
                                const std::string& icon0 = !f.icon.empty()       ? f.icon
                                                           : !f.portrait.empty() ? f.portrait
                                                                                 : f.image;
                                SetPicture(ads->Icon0, icon0, nullptr);
                                FinishNativeFill(N::Tapsell);
                              },
                              [](const std::string& e) { eng::logLine("ads: Tapsell native error " + e); }});
}

void TapsellStart::RequestInterstitial(const std::string& zoneId) {
  if (interstitial_ && Sdk()) Sdk()->destroy(interstitial_);
  interstitial_ = LoadInterstitial(N::Tapsell, [zoneId](int id) {
    if (TapsellStart* t = TapsellStart::instance) t->InterstititalResponseId = zoneId + ":" + std::to_string(id);
  });
}

void TapsellStart::ShowInterstitital() {
  if (ShowHeldInterstitial(interstitial_, N::Tapsell)) InterstititalResponseId.clear();  // used once
  // Tapsell's holder goes back to none at every show, whether or not it showed.
  if (AdsManager::instance) AdsManager::instance->interstititalNameShowed = N::NoAd;
}

// ------------------------------------------------------------------ Adivery

void AdiveryAds::onFirstFrame() {
  if (adsdk::AdSdk* sdk = Sdk()) {
    sdk->consent["Adivery"] = build::AdConsent;
    sdk->initialize("Adivery", [] { eng::logLine("ads: Adivery ready"); });
  }
  banner_ = true;  // the banner object of BannerZoneId; loaded when the mediation asks
  // adiveryVideoShow is false unless a press has asked for a video, so this one is loaded and
  // kept, not shown.
  RequestVideo();  // ready before the first press
}

void AdiveryAds::RequestStandardBanner() {
  adsdk::AdSdk* sdk = Sdk();
  if (!sdk || !banner_) return;
  sdk->loadBanner("Adivery", {[] {
                                if (AdiveryAds* a = AdiveryAds::instance) {
                                  a->HideStandardBanner();
                                  a->ShowStandardBanner();
                                }
                              },
                              [](const std::string& e) { eng::logLine("ads: Adivery banner error " + e); }});
}

void AdiveryAds::ShowStandardBanner() {
  if (banner_) ShowBannerAs(N::Adivery);
}

void AdiveryAds::HideStandardBanner() {
  if (banner_ && Sdk()) Sdk()->hideBanner("Adivery");
}

void AdiveryAds::RequestNativeAd() {
  adsdk::AdSdk* sdk = Sdk();
  if (!sdk) return;
  sdk->loadNative("Adivery", {[](const adsdk::NativeFill& f) {
                                if (AdiveryAds* a = AdiveryAds::instance) {
                                  a->NativeAd = f;
                                  // Marks an advert as present before the fill tests for it;
                                  // AdiveryNativeClick clears it, so a clicked advert is not
                                  // filled in again.
                                  a->AdiveryNativeBannerResave = true;
                                  a->SetNativeBannerElements();
                                }
                              },
                              [](const std::string& e) { eng::logLine("ads: Adivery native error " + e); }});
}

void AdiveryAds::SetNativeBannerElements() {
  AdsManager* ads = AdsManager::instance;
  if (!AdiveryNativeBannerResave || !ads) return;
  SetText(ads->Titel, NativeAd.headline);
  SetText(ads->Discription, NativeAd.body);
  SetPicture(ads->Icon0, NativeAd.icon, nullptr);
  SetPicture(ads->Icon, NativeAd.icon, nullptr);
  SetPicture(ads->Img, NativeAd.image, nullptr);  // keeps the size the last fill gave it
  SetText(ads->BtnNasb, NativeAd.cta);
  // Counted per fill of the panel, whether or not the player opens it.
  ++impressions;
  if (AdiveryBtnClickedGame) AdiveryBtnClickedGame->setActive(true);
  FinishNativeFill(N::Adivery);
}

void AdiveryAds::AdiveryNativeClick() {
  eng::logLine("ads: AdiveryNativeClick");
  AdiveryNativeBannerResave = false;
  ++clicks;  // recorded on the advert; the stand-in opens nothing
}

void AdiveryAds::RequestInterstitial() {
  if (interstitial_ && Sdk()) Sdk()->destroy(interstitial_);
  interstitial_ = LoadInterstitial(N::Adivery, [](int) {});
}

void AdiveryAds::ShowAdiveryInterstitial() { ShowHeldInterstitial(interstitial_, N::Adivery); }

// The rewarded video is prepared at start and again whenever a press or a fallback asks for
// one; it answers for the mediation's request that is current when it shows.
bool AdiveryAds::VideoIsLoaded() { return video_ && Sdk() && Sdk()->videoReady(video_); }

void AdiveryAds::ShowVideo() {
  adsdk::AdSdk* sdk = Sdk();
  AdsManager* m = AdsManager::instance;
  if (!m) return;
  // Later answers carry the request that is current at the show, which may not be the one the
  // video was loaded for: it can have been prepared at start.
  showGen_ = m->VideoGeneration();
  // Asked to show: the overlay goes whether or not there is a video to show.
  if (!sdk || !VideoIsLoaded()) return m->VideoNotShown(showGen_);
  // Tells the mediation a video is there, which stops its time-out and, should the show fail,
  // keeps it from asking another network.
  m->VideoLoaded(showGen_);
  // video_ is cleared before the show because the show spends the handle; a RequestVideo during
  // playback then loads a fresh one instead of destroying the one on screen.
  const int id = video_;
  video_ = 0;
  if (!sdk->showVideo(id)) m->VideoNotShown(showGen_);
}

void AdiveryAds::RequestVideo() {
  adsdk::AdSdk* sdk = Sdk();
  if (!sdk) return;
  // Three cases: a ready video is shown if a show was asked for and otherwise kept; one that is
  // not ready is destroyed and replaced; with none a load starts.
  if (VideoIsLoaded()) {
    if (adiveryVideoShow) {
      adiveryVideoShow = false;
      ShowVideo();
    }
    return;
  }
  if (video_) sdk->destroy(video_);
  // Remembers which request waits for this load, -1 standing for no mediation. If 7 was current
  // and has ended by the time the video loads, VideoCurrent(7) is false and the video is kept.
  pendingGen_ = AdsManager::instance ? AdsManager::instance->VideoGeneration() : -1;
  adsdk::VideoCallbacks cb;
  cb.loaded = [] {
    AdiveryAds* a = AdiveryAds::instance;
    if (!a) return;
    eng::logLine("ads: Adivery on ad Loaded " + a->RewarderZoneId);
    if (!a->adiveryVideoShow) return;  // kept for the next press
    a->adiveryVideoShow = false;
    // A request that has moved on (timed out, handed over) leaves it for the next press.
    if (AdsManager::instance && AdsManager::instance->VideoCurrent(a->pendingGen_)) a->ShowVideo();
  };
  cb.failed = [](const std::string& e) {
    AdiveryAds* a = AdiveryAds::instance;
    if (!a) return;
    eng::logLine("ads: Adivery placement: " + a->RewarderZoneId + " error: " + e);
    // Forgotten first, so the next RequestVideo does not destroy a failed handle. A failure nobody
    // waited for ends here without a message; one that a press waited for goes to the mediation,
    // which ends the request with a notice, Adivery being last in its order.
    a->video_ = 0;
    if (!a->adiveryVideoShow) return;
    a->adiveryVideoShow = false;
    if (AdsManager::instance) AdsManager::instance->VideoFailed(a->pendingGen_);
  };
  // This and the next two answers use showGen_, set in ShowVideo, and not pendingGen_, which
  // belongs to the load.
  cb.shown = [] {
    if (AdiveryAds::instance && AdsManager::instance) AdsManager::instance->VideoShowing(AdiveryAds::instance->showGen_);
  };
  cb.rewarded = [] {
    if (AdiveryAds::instance && AdsManager::instance)
      AdsManager::instance->VideoRewarded(AdiveryAds::instance->showGen_);
  };
  // For Adivery the close matters after the reward too: it is what makes the coins already stored
  // fly in.
  cb.closed = [] {
    if (AdiveryAds::instance && AdsManager::instance) AdsManager::instance->VideoClosed(AdiveryAds::instance->showGen_);
  };
  video_ = sdk->loadVideo("Adivery", std::move(cb));
}
