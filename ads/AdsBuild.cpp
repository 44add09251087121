#include "ads/AdsBuild.h"

#include <string>

#include "ads/AdiveryAds.h"
#include "ads/AdmobAds.h"
#include "ads/AdsManager.h"
#include "ads/BanerBtn.h"
#include "ads/TapsellStart.h"
#include "engine/Widgets.h"
#include "platform/adsdk/AdSdk.h"
#include "shell/ExitPanle.h"
#include "shell/Ui.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

constexpr Color kBrown = ui::palette::brown;

AdsManager* Ads() { return AdsManager::instance; }

// On the screens the bottom banner must not cover: the banner goes as the screen comes, in
// the same frame, whichever way the screen was opened.
class BannerScreenGuard : public eng::Component {
 public:
  void onShown() override {
    // Removes a banner that is already up; one whose load ends later is refused by the adapters'
    // own screen test. With no banner recorded as showing, the call does nothing.
    if (Ads()) Ads()->HideStandardBanner();
  }
};

using ui::backdrop;
using ui::roundButton;

// A panel's close button at its top corner, closing the frame it sits on.
void closeButton(GameObject* frame, Vec2 pos, const std::function<void(GameObject*)>& bind) {
  // Made without a click action. The caller's bind gets the button's object, adds the exit
  // component to it and connects the click itself.
  GameObject* b = roundButton(frame, "BtnClose", "sprites/button_round", "sprites/icon_close", pos, 110, nullptr)
                      ->gameObject();
  bind(b);
}

// The row of a panel that watches an advert: the wide button with its caption, the round
// video button beside it, and the line of chances left under them.
struct VideoRow {
  eng::Button *button, *icon;
  eng::Text *caption, *chances;
};
VideoRow videoRow(GameObject* items, const std::string& prefix, bool shaped) {
  VideoRow r{};
  // Both buttons of the row share this action, so the wide one and the round one start the same
  // request.
  auto click = [] {
    if (Ads()) Ads()->ShowVideoClick();
  };
  // The caption and the line of chances start empty; enableButtonbtnAdSekeyeRayegan writes them.
  r.button = ui::button(items, prefix, "sprites/button_green", {-60, -40}, {500, 130}, "", click, 50);
  r.caption = ui::caption(r.button);
  r.icon = roundButton(items, prefix + "Icon", "sprites/button_round_green", "sprites/icon_video", {270, -40}, 130,
                       click);
  r.chances = ui::text(items, prefix + "Txt", "", 44, {0, -170}, {760, 80}, kBrown);
  // Texts shaped in code are already in visual order.
  if (shaped) r.caption->rtl = r.chances->rtl = false;
  return r;
}

GameObject* coinPanel(GameObject* canvas, const std::string& holderName, const std::string& frameName) {
  GameObject* holder = ui::modalPanel(canvas, holderName);
  GameObject* frame = ui::image(holder, frameName, "sprites/panel", {0, 0}, {860, 700})->gameObject();
  GameObject* items = ui::rect(frame, "Items", {0, 0}, {860, 700});
  ui::image(items, "Coins", "sprites/icon_coins", {0, 200}, {200, 200})->raycastTarget = false;
  ui::text(items, "Amount", "+۳۰", 60, {0, 60}, {400, 80}, kBrown)->style = eng::FontStyle::Bold;
  frame->setActive(false);
  holder->setActive(false);
  return frame;
}

void walk(GameObject* o, const std::function<void(GameObject*)>& f) {
  f(o);
  // The child count is read again on each turn, so children that f adds are visited too. The
  // "Plus" picture added to a coin counter below is walked this way and skipped because of its
  // name.
  for (int i = 0; i < o->childCount(); ++i) walk(o->child(i), f);
}

}  // namespace

void buildAds(GameObject* canvas, GameObject* managers) {
  GameObject* holder = managers->addChild("Ads");
  auto* ads = holder->add<AdsManager>();
  holder->add<AdmobAds>();
  holder->add<TapsellStart>();
  auto* adivery = holder->add<AdiveryAds>();
  holder->add<adsdk::AdSdk>()->canvas = canvas;

  // The game screen's buttons.
  if (GameObject* game = canvas->find("GameScene")) {
    eng::Button* free = roundButton(game, "BtnSekeyeRayegan", "sprites/button_round_green", "sprites/icon_video",
                                    {400, -690}, 120, [] {
                                      if (Ads()) Ads()->ShowSekeyeRayeganPanel();
                                    });
    (void)free;
    auto multiplied = [&](const std::string& name, const std::string& caption, int amount, Vec2 pos) {
      eng::Button* b = ui::button(game, name, "sprites/button_orange", pos, {230, 110}, caption,
                                  [amount] {
                                    if (Ads()) Ads()->RequestRewardedInterstitial(amount);
                                  },
                                  40);
      ui::image(b->gameObject(), "Icon", "sprites/icon_video", {-80, 4}, {64, 64})->raycastTarget = false;
      ui::caption(b)->gameObject()->setAnchoredPosition({24, 0});
      b->gameObject()->setActive(false);
      return b->gameObject();
    };
    ads->V2xKey = multiplied("V2xKey", "۶۰ سکه", 60, {-390, -140});
    ads->V3xKey = multiplied("V3xKey", "۹۰ سکه", 90, {390, -140});
    ads->CoinPos2x3x = ads->V2xKey;

    // In the right-hand column between the hint menu and the free coins: clear of the grid,
    // however wide its rows, and of the toast over it.
    eng::Button* baner = ui::button(game, "BanerBtn", "sprites/button_round", {400, -497}, {120, 120}, "", [] {
      if (Ads()) Ads()->ShowBanerPishnahad();
    }, 0);
    auto* anim = baner->gameObject()->add<BanerBtn>();
    anim->Icon = ui::image(baner->gameObject(), "Icon", "sprites/icon_gift", {0, 4}, {78, 78})->gameObject();
    anim->Icon1 = ui::image(baner->gameObject(), "Icon1", "sprites/icon_info", {0, 4}, {78, 78})->gameObject();
    for (GameObject* i : {anim->Icon, anim->Icon1}) i->get<eng::Image>()->raycastTarget = false;
    ads->BanerBtn = baner->gameObject();
    ads->BanerBtn->setActive(false);

    // Where the one-time rating and channel rewards fly from: the top of the screen.
    ads->CoinPosSabteNazar = ui::rect(game, "CoinPosSabteNazar", {-200, 700}, {10, 10});
    ads->CoinPosJoinTelegram = ui::rect(game, "CoinPosJoinTelegram", {200, 700}, {10, 10});
    game->add<BannerScreenGuard>();
  }
  if (GameObject* title = canvas->find("MainPage")) title->add<BannerScreenGuard>();

  // Every wallet counter of the screens opens the coins panel.
  walk(canvas, [](GameObject* o) {
    if (o->name != "CoinCounter" || o->get<eng::Button>()) return;
    o->add<eng::Button>()->onClick.bindListener([] {
      if (Ads()) Ads()->ShowBuyPanle();
    });
    ui::image(o, "Plus", "sprites/icon_plus", {-136, -30}, {44, 44})->raycastTarget = false;
  });

  // The free-coins panel: its texts take logical text.
  GameObject* seke = coinPanel(canvas, "SekeyeRayegan", "PanelSeke");
  VideoRow sr = videoRow(seke->find("Items"), "BtnAdSekeyeRayegan", false);
  ads->PanelSeke = seke;
  ads->BtnAdSekeyeRayegan = sr.button;
  ads->BtnAdSekeyeRayeganIcon = sr.icon;
  ads->txtBtnAdSekeyeRayegan = sr.caption;
  ads->txtBtnAdSekeyeRayegan1 = sr.chances;
  ads->CoinPosTablighSR = sr.icon->gameObject();
  closeButton(seke, {380, 300}, [seke](GameObject* b) {
    auto* exit = b->add<ExitPanle>();
    exit->targetPanle = seke;
    b->get<eng::Button>()->onClick.bindListener([exit] { exit->ExitTargetPanel(); });
  });

  // The coins panel: its texts come shaped.
  GameObject* buy = coinPanel(canvas, "BuyPanel", "BackGroundBuy");
  VideoRow bp = videoRow(buy->find("Items"), "BtnAdBuyPanel", true);
  ads->BuyPanel = buy->parent();
  ads->BtnAdBuyPanel = bp.button;
  ads->BtnAdBuyPanelIcon = bp.icon;
  ads->txtBtnAdBuyPanel = bp.caption;
  ads->txtBtnAdBuyPanel1 = bp.chances;
  ads->CoinPosTablighBuy = bp.icon->gameObject();
  closeButton(buy, {380, 300}, [buy](GameObject* b) {
    auto* exit = b->add<ExitBuyPanle>();
    exit->BuyPanle = buy;
    b->get<eng::Button>()->onClick.bindListener([exit] { exit->ExitBuy(); });
  });

  // The native-advert panel; the adapters fill it.
  GameObject* baner = ui::modalPanel(canvas, "BanerPanel");
  GameObject* back = ui::image(baner, "BackBanerPanel", "sprites/panel", {0, 0}, {900, 1100})->gameObject();
  ads->Img = ui::image(back, "Img", "", {0, 150}, {800, 450}, Color::rgb8(0xDD, 0xDD, 0xDD))->gameObject();
  ads->Icon = ui::image(back, "Icon", "", {-330, -180}, {140, 140}, Color::rgb8(0xCC, 0xCC, 0xCC))->gameObject();
  ads->Titel = ui::text(back, "Titel", "", 52, {80, -160}, {620, 80}, kBrown);
  ads->Discription = ui::text(back, "Discription", "", 40, {0, -290}, {800, 140}, kBrown);
  eng::Button* nasb = ui::button(back, "BtnNasb", "sprites/button_green", {0, -440}, {480, 120}, "", nullptr, 48);
  ads->BtnNasb = ui::caption(nasb);
  ads->Icon0 = ui::image(nasb->gameObject(), "Icon0", "", {-190, 4}, {80, 80}, Color::white())->gameObject();
  ads->Icon0->get<eng::Image>()->raycastTarget = false;
  ads->Icon0->setActive(false);
  // Over the picture: records a click on an Adivery advert (it opens nothing here).
  eng::Button* click = ui::button(back, "AdiveryBtnClickedGame", "", {0, 150}, {800, 450}, "", [] {
    if (AdiveryAds::instance) AdiveryAds::instance->AdiveryNativeClick();
  }, 0);
  if (auto* img = click->gameObject()->get<eng::Image>()) img->color = Color(1, 1, 1, 0);
  click->gameObject()->setActive(false);
  adivery->AdiveryBtnClickedGame = click->gameObject();
  ads->BanerPanel = baner;
  closeButton(back, {400, 500}, [back](GameObject* b) {
    auto* exit = b->add<ExitPanle>();
    exit->targetPanle = back;
    b->get<eng::Button>()->onClick.bindListener([exit] { exit->ExitBanerPanel(); });
  });
  back->setActive(false);
  baner->setActive(false);
}
