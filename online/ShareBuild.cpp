/*
 * Creates the ShareImage and Soravind components, builds the widgets they drive and connects the
 * two sides. buildSharePanels makes the components first, because the builders store widget
 * pointers in their fields and the button callbacks call their methods. Those callbacks hold an
 * eng::Ref and test it before use, so a tap after the component has gone does nothing. Panels
 * start hidden, and the components show them later. A button whose parent widget is not found is
 * left out, while the rest is still built.
 */
#include "online/ShareBuild.h"

#include "ads/AdsManager.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "online/SaveInDb.h"
#include "online/ShareImage.h"
#include "online/Soravind.h"
#include "shell/ExitPanle.h"
#include "shell/Ui.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

constexpr Color kBrown = ui::palette::brown;
constexpr Color kHint = ui::palette::hint;

// A panel: its holder with the shade and the frame with the title ribbon; both hidden.
GameObject* framedPanel(GameObject* canvas, const std::string& name, const std::string& frameName, Vec2 size) {
  GameObject* holder = ui::modalPanel(canvas, name);
  GameObject* frame = ui::image(holder, frameName, "sprites/panel", {0, 0}, size)->gameObject();
  // Half the frame's height above its centre puts the ribbon across the top edge: y = 500 for the
  // invite frame, which is 1000 high.
  eng::Image* ribbon = ui::image(frame, "Header", "sprites/panel_header", {0, size.y / 2}, {560, 140});
  ribbon->raycastTarget = false;
  ui::text(ribbon->gameObject(), "Title", "کوروان", 56, {0, 6}, {500, 110}, ui::palette::white)->style =
      eng::FontStyle::Bold;
  // Frame and holder are switched off separately, so whoever opens the panel must switch on both;
  // showing the frame alone leaves it under an inactive parent.
  frame->setActive(false);
  holder->setActive(false);
  // Callers keep the frame, not the holder, and reach the holder through parent().
  return frame;
}

// The handler may be empty: the invite panel passes nullptr and binds its listener afterwards,
// because that listener needs a component which is added to the finished button.
GameObject* closeButton(GameObject* frame, Vec2 pos, std::function<void()> onClick) {
  return ui::roundButton(frame, "BtnClose", "sprites/button_round", "sprites/icon_close", pos, 110,
                         std::move(onClick))
      ->gameObject();
}

eng::InputField* inputField(GameObject* frame, const std::string& name, const std::string& hint, Vec2 pos,
                            int limit) {
  eng::Image* back = ui::image(frame, name, "sprites/input_field", pos, {700, 120});
  GameObject* o = back->gameObject();
  eng::GameObject* placeholder = ui::text(o, "Placeholder", hint, 44, {0, 0}, {640, 120}, kHint)->gameObject();
  eng::Text* label = ui::text(o, "Text", "", 48, {0, 0}, {640, 120}, kBrown);
  auto* field = o->add<eng::InputField>();
  // The field gets references to the two child texts made above, so both must exist before it is
  // set up.
  field->textComponent = label->refAs(label);
  field->placeholder = placeholder->ref();
  // The phone field passes 11, the exact length TelReady accepts; a lower limit would keep the
  // form from ever being sent.
  field->characterLimit = limit;
  return field;
}

void buildInvitePanel(GameObject* canvas, ShareImage* share, GameObject* coinsPanel) {
  eng::Ref<ShareImage> ref = share->refAs(share);
  GameObject* frame = framedPanel(canvas, "InviteFrendPanel", "BackInviteFrend", {900, 1000});
  eng::Image* picture = ui::image(frame, "Picture", "sprites/icon_invite", {0, 250}, {220, 220}, ui::palette::teal);
  picture->raycastTarget = false;
  ui::text(frame, "Text",
           "دوستانت را به بازی دعوت کن! هر دوستی که با کد دعوت تو وارد بازی شود، به هر دوی شما سکه جایزه می‌رسد",
           44, {0, 40}, {780, 200}, kBrown);
  eng::Image* codeBack = ui::image(frame, "CodeBack", "sprites/row", {0, -120}, {560, 110});
  codeBack->raycastTarget = false;
  eng::Text* code = ui::text(codeBack->gameObject(), "txt1", "", 56, {0, 0}, {520, 100}, kBrown);
  code->style = eng::FontStyle::Bold;
  code->rtl = false;  // a Latin code, as typed
  // ShareImage fills this label itself, through SetInviteCode, so no code has to be known while
  // the panel is built.
  share->txt1 = code;
  eng::Button* btn = ui::button(frame, "BtnShare", "sprites/button_green", {0, -300}, {480, 130}, "ارسال دعوت",
                                [ref] {
                                  if (ref) ref->InviteFrends();
                                });
  ui::image(btn->gameObject(), "Icon", "sprites/icon_share", {-190, 4}, {76, 76})->raycastTarget = false;
  // Makes room for the icon, which is centred at -190 and 76 wide and so covers -228 to -152; the
  // caption moves 30 to the right.
  ui::caption(btn)->gameObject()->setAnchoredPosition({30, 0});
  GameObject* close = closeButton(frame, {400, 450}, nullptr);
  auto* exit = close->add<ExitPanle>();
  exit->targetPanle = frame;
  // The captured ExitPanle sits on the same object as the button that calls it.
  close->get<eng::Button>()->onClick.bindListener([exit] { exit->ExitTargetPanel(); });
  share->InviteFrendPanel = frame;

  // The free-coins panel's way to it, under its video row.
  if (GameObject* items = coinsPanel ? coinsPanel->find("Items") : nullptr) {
    // Without a coins panel, or an "Items" child in it, this button is skipped; the invite panel
    // itself is already built by then.
    eng::Button* invite = ui::button(items, "BtnInviteFrend", "sprites/button_blue", {0, -258}, {500, 100},
                                     "دعوت از دوستان", [ref] {
                                       if (ref) ref->InviteFrendPanelShow();
                                     },
                                     46);
    ui::image(invite->gameObject(), "Icon", "sprites/icon_invite", {-200, 4}, {76, 76})->raycastTarget = false;
    ui::caption(invite)->gameObject()->setAnchoredPosition({30, 0});
  }
}

void buildForm(GameObject* canvas, Soravind* form) {
  eng::Ref<Soravind> ref = form->refAs(form);
  GameObject* frame = framedPanel(canvas, "SoravindPanel", "BackSoravind", {900, 1040});
  ui::text(frame, "Text", "برای شرکت در قرعه‌کشی جوایز، نام و شماره تلفن همراه خود را وارد کنید", 46, {0, 280},
           {780, 200}, kBrown);
  form->NameAndFamily = inputField(frame, "InputName", "نام و نام خانوادگی", {0, 90}, 40);
  form->Tel = inputField(frame, "InputTel", "شماره تلفن همراه (۱۱ رقم)", {0, -70}, 11);
  // Both fields run the same check, since the submit button depends on both. The new text is
  // ignored because checkInputFields reads the two fields itself.
  for (eng::InputField* f : {form->NameAndFamily, form->Tel})
    f->onValueChanged.bindListener([ref](const std::string&) {
      if (ref) ref->checkInputFields();
    });
  // Kept in btnSabt so that Soravind can switch it: onFirstFrame disables it and checkInputFields
  // enables it once name and number are both acceptable.
  form->btnSabt = ui::button(frame, "BtnSabt", "sprites/button_green", {0, -280}, {420, 130}, "ثبت", [ref] {
    if (ref) ref->Sabt();
  });
  // Both close buttons of the form call ShowWinPanel, which goes through the two frames and closes
  // whichever is showing.
  closeButton(frame, {400, 470}, [ref] {
    if (ref) ref->ShowWinPanel();
  });
  form->SoravindPanel = frame;

  GameObject* thanks = framedPanel(canvas, "SoravindPmPanel", "BackSoravindPm", {900, 820});
  // Dark green on the cream panel, as the game's success marks.
  ui::image(thanks, "Check", "sprites/icon_check", {0, 210}, {160, 160}, ui::palette::success)->raycastTarget =
      false;
  ui::text(thanks, "Text",
           "اطلاعات شما با موفقیت ثبت شد. از همراهی شما سپاسگزاریم. برای دیدن نتیجه قرعه‌کشی به کانال ما در ایتا "
           "بپیوندید",
           44, {0, 10}, {780, 220}, kBrown);
  ui::button(thanks, "BtnEitaa", "sprites/button_blue", {0, -230}, {520, 130}, "عضویت در کانال ایتا", [ref] {
    if (ref) ref->OzviyatEitta();
  });
  closeButton(thanks, {400, 380}, [ref] {
    if (ref) ref->ShowWinPanel();
  });
  // SaveNameAndTel opens this frame once the server has confirmed the registration.
  form->SoravindPmPanel = thanks;
}

}  // namespace

// PanelSeke and SaveInDb are looked up once, during this call, so they must already be in place;
// otherwise the invite button or the startReview hook is left out for good.
void buildSharePanels(GameObject* canvas, GameObject* managers) {
  if (!canvas || !managers) return;
  auto* share = managers->addChild("ShareImage")->add<ShareImage>();
  auto* form = managers->addChild("Soravind")->add<Soravind>();
  eng::Scene* scene = managers->scene();
  AdsManager* ads = scene ? scene->findComponent<AdsManager>(true) : nullptr;
  buildInvitePanel(canvas, share, ads ? ads->PanelSeke : nullptr);

  // The ask-a-friend button of the game screen, between the shuffle and extra-words buttons.
  if (GameObject* game = canvas->find("GameScene")) {
    eng::Ref<ShareImage> ref = share->refAs(share);
    ui::roundButton(game, "BtnAzDostetBepors", "sprites/button_round_green", "sprites/icon_share", {-400, -490}, 120,
                    [ref] {
                      if (ref) ref->takeScreenShotAndShare();
                    });
  }

  // The banner under the win panel; a tap opens the form.
  if (GameObject* win = canvas->find("WinMenu")) {
    eng::Ref<Soravind> ref = form->refAs(form);
    eng::Button* banner = ui::button(win, "MyBanner", "", {0, -790}, {600, 200}, "", [ref] {
      if (ref) ref->ShowSoravindPanel();
    }, 0);
    // ShareImage needs both pointers: the object to show and hide the banner, the image to give it
    // a texture and a new size.
    share->MyBanner = banner->gameObject();
    share->MyBannerImage = banner->gameObject()->get<eng::Image>();
    // Stays hidden until LoadMyBanner has a picture for it.
    share->MyBanner->setActive(false);
  }
  buildForm(canvas, form);

  if (SaveInDb* db = scene ? scene->findComponent<SaveInDb>(true) : nullptr) {
    eng::Ref<Soravind> ref = form->refAs(form);
    // Assigning replaces the handler startReview held before. The call ends in startCheckForMe,
    // which does nothing without a network.
    db->startReview = [ref] {
      if (ref) ref->startCheckForMe();
    };
  }
}
