/*
 * Maps the store number of this build to the intents for rating and updating and to the share
 * link, then hands them to the platform. The static functions only build values and can be called
 * without an instance; the button handlers feed them MarketName and start the result. A number
 * outside the known stores yields an empty intent or link.
 */
#include "online/ForInApp.h"

#include "ads/AdsManager.h"
#include "menu/ScrollMenu.h"
#include "online/SaveInDb.h"
#include "platform/Platform.h"
#include "shell/DialogController.h"
#include "shell/SoundSet.h"

using plat::Intent;

namespace {

// Guards both the casts to StoreName and the index into ShareLinks. A further store needs this
// range, both switches and the link table extended together.
bool isStore(int m) { return m >= 0 && m <= 4; }

}  // namespace

plat::Intent ForInApp::RateIntent(int marketName) {
  const std::string id = kAppId;
  if (!isStore(marketName)) return {};
  switch (static_cast<build::StoreName>(marketName)) {
    case build::StoreName::Bazar:
      // The address is the same one UpdateIntent opens; only the action, edit instead of view,
      // makes it a rating request.
      return {Intent::ACTION_EDIT, "bazaar://details?id=" + id, "com.farsitel.bazaar"};
    case build::StoreName::Myket:
      return {Intent::ACTION_VIEW, "myket://comment?id=" + id, "ir.mservices.market"};
    case build::StoreName::Charkhone:
      // The package is left empty here, so only the address scheme selects the app that answers.
      return {Intent::ACTION_VIEW, "jhoobin://comment?q=" + id, ""};
    case build::StoreName::Google:
      return {Intent::ACTION_VIEW, "https://" + std::string(build::GooglePlayHost) + "/store/apps/details?id=" + id,
              "com.android.vending"};
    case build::StoreName::Galaxy:
      return {Intent::ACTION_VIEW,
              "https://" + std::string(build::GalaxyRatingHost) + "/appquery/AppRating.as?appId=" + id,
              "com.sec.android.app.samsungapps"};
  }
  return {};
}

plat::Intent ForInApp::UpdateIntent(int marketName) {
  const std::string id = kAppId;
  if (!isStore(marketName)) return {};
  switch (static_cast<build::StoreName>(marketName)) {
    case build::StoreName::Bazar:
      return {Intent::ACTION_VIEW, "bazaar://details?id=" + id, "com.farsitel.bazaar"};
    case build::StoreName::Myket:
      return {Intent::ACTION_VIEW, "myket://details?id=" + id, "ir.mservices.market"};
    case build::StoreName::Charkhone:
      return {Intent::ACTION_VIEW, "jhoobin://search?q=" + id, ""};
    case build::StoreName::Google:
      // One store page serves for rating and for updating, so the address is kept in one place.
      return RateIntent(marketName);
    case build::StoreName::Galaxy:
      return {Intent::ACTION_VIEW, "https://" + std::string(build::GalaxyWebHost) + "/detail/" + id,
              "com.sec.android.app.samsungapps"};
  }
  return {};
}

std::string ForInApp::ShareLink(int marketName) {
  // The range check comes first because the number is used directly as an array index.
  return isStore(marketName) ? std::string(build::ShareLinks[marketName]) : std::string();
}

void ForInApp::OzviyatTelegram() {
  SoundSet::Click();
  plat::Platform::get().intents.openUrl(std::string(build::TelegramLink));
}

void ForInApp::StartRateIntent() const { plat::Platform::get().intents.startActivity(RateIntent(MarketName)); }

void ForInApp::ShowBuyPanel() {
  // The panel's own opener asks for the invite code first when there is none.
  if (AdsManager::instance) AdsManager::instance->ShowBuyPanle();
}

// The intent starts before the instance checks, so the store is requested even when there is no
// dialog controller. For the new version the listed window is the child frame, the same one
// NoUpdateGame removes; for SuggestWordTekrariPanel it is the panel itself.
void ForInApp::BeRozResani() {
  plat::Platform::get().intents.startActivity(UpdateIntent(MarketName));
  auto* dc = DialogController::instance;
  if (!dc) return;
  if (SaveInDb::instance && SaveInDb::instance->SuggestWordTekrariPanel)
    dc->RemoveLastWindowFromList(SaveInDb::instance->SuggestWordTekrariPanel);
  if (ScrollMenu::instance && ScrollMenu::instance->NewVersionPanel)
    if (auto* frame = ScrollMenu::instance->NewVersionPanel->find("BackNewVersion")) dc->RemoveLastWindowFromList(frame);
}
