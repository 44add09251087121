/*
 * Creates the online managers and the panels through which the player talks to the backend client.
 * buildOnline has to run first: buildOnlinePanels looks up the SaveInDb it added and builds
 * nothing when there is none. The panels' objects are stored in that client, and their buttons
 * call back into it. BackendPoll, added last, watches for the menu and triggers the client's
 * requests.
 */
#include "online/OnlineBuild.h"

#include "online/AnalyticsStart.h"
#include "online/ForInApp.h"

#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "online/SaveInDb.h"
#include "online/TimeManager.h"
#include "online/VersionGame.h"
#include "shell/Ui.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

constexpr Color kBrown = ui::palette::brown;
constexpr Color kHint = ui::palette::hint;

// The background image's object carries the field itself, with the hint and the typed text as its
// children. Both must be linked to the field, and input stops at 32 characters.
eng::InputField* inputField(GameObject* frame, const std::string& name, const std::string& hint, Vec2 pos) {
  eng::Image* back = ui::image(frame, name, "sprites/input_field", pos, {700, 120});
  GameObject* o = back->gameObject();
  eng::Text* placeholder = ui::text(o, "Placeholder", hint, 44, {0, 0}, {640, 120}, kHint);
  eng::Text* label = ui::text(o, "Text", "", 48, {0, 0}, {640, 120}, kBrown);
  auto* field = o->add<eng::InputField>();
  field->textComponent = label->refAs(label);
  field->placeholder = placeholder->gameObject()->ref();
  field->characterLimit = 32;
  return field;
}

// Returns the dimmed modal panel and hands its frame back through `frame`; callers put their
// content in the frame so that it belongs to the window. The panel starts hidden.
GameObject* panelWithFrame(GameObject* canvas, const std::string& name, const std::string& frameName,
                           GameObject*& frame, Vec2 size) {
  GameObject* panel = ui::modalPanel(canvas, name, Color(0, 0, 0, 0.6f));
  frame = ui::image(panel, frameName, "sprites/panel", {0, 0}, size)->gameObject();
  // Placed at half the frame's height, so it follows the size: 450 for a frame 900 high, 380 for
  // one of 760.
  eng::Image* ribbon = ui::image(frame, "Header", "sprites/panel_header", {0, size.y / 2}, {560, 140});
  ui::text(ribbon->gameObject(), "Title", "کوروان", 56, {0, 6}, {500, 110}, ui::palette::white)->style =
      eng::FontStyle::Bold;
  panel->setActive(false);
  return panel;
}

// Polls the backend when the menu shows: a while after the start, once the server time may
// have come, and each time the player comes back from a level.
class BackendPoll : public eng::Component {
 public:
  float firstDelay = 2.0f;
  void update() override {
    // Time is not counted while there is no client, so the first delay starts only once one
    // exists.
    SaveInDb* db = SaveInDb::instance;
    if (!db) return;
    bool inGame = ScrollMenu::InGame();
    elapsed_ += scene() ? scene()->deltaTime() : 0.f;
    // Two triggers: the first poll after the delay, and the change from level to menu. If the 2
    // seconds run out during a level, polled_ stays false and the poll fires on the first menu
    // frame. A return from a level before that polls at once and also uses up the first poll.
    bool due = (!polled_ && elapsed_ >= firstDelay) || (wasInGame_ && !inGame);
    // Updated after the comparison above and before the early return; otherwise the change from
    // level to menu would be missed or seen again on later frames.
    wasInGame_ = inGame;
    if (!due || inGame) return;
    polled_ = true;
    db->CallGetAllNeeded();
    db->CallSaveLastDateLastLevel();
  }

 private:
  float elapsed_ = 0;
  bool polled_ = false;
  bool wasInGame_ = false;
};

}  // namespace

void buildOnline(GameObject* managers) {
  if (!managers) return;
  managers->addChild("TimeManager")->add<TimeManager>();
  managers->addChild("VersionGame")->add<VersionGame>();
  managers->addChild("SaveInDb")->add<SaveInDb>();
  managers->addChild("ForInApp")->add<ForInApp>();
  managers->addChild("AnalyticsStart")->add<AnalyticsStart>();
}

void buildOnlinePanels(GameObject* canvas, GameObject* managers) {
  if (!canvas || !managers) return;
  SaveInDb* db = managers->scene() ? managers->scene()->findComponent<SaveInDb>(true) : nullptr;
  if (!db) return;
  // The button callbacks capture this reference and test it on each press, so a press after the
  // client is gone does nothing.
  eng::Ref<SaveInDb> ref = db->refAs(db);

  // The invite entry of a first launch.
  GameObject* frame = nullptr;
  GameObject* invite = panelWithFrame(canvas, "InsertInviteCode", "BackInvite", frame, {900, 900});
  ui::text(frame, "Text", "اگر دوستت تو رو به بازی دعوت کرده، کد دعوتش رو وارد کن و سکه هدیه بگیر", 44, {0, 230},
           {780, 200}, kBrown);
  // The client keeps the field, not a copy of its text, so it can read what the player has typed
  // when the button calls it.
  db->txtInviteCod = inputField(frame, "InputInvite", "کد دعوت", {0, 40});
  ui::button(frame, "BtnSabt", "sprites/button_green", {0, -140}, {420, 130}, "ثبت کد دعوت", [ref] {
    if (ref) ref->SabteInviteCode();
  });
  ui::button(frame, "BtnStart", "sprites/button_blue", {0, -300}, {420, 130}, "شروع بازی", [ref] {
    if (ref) ref->StartGame();
  });
  db->InsertInviteCode = invite;

  // The gift-code panel and the menu's button that opens it.
  GameObject* giftFrame = nullptr;
  GameObject* gift = panelWithFrame(canvas, "CodeHadyePanel", "BackCodeHadye", giftFrame, {900, 760});
  ui::text(giftFrame, "Text", "کد هدیه را وارد کنید", 48, {0, 170}, {780, 120}, kBrown);
  db->InputCodeHadye = inputField(giftFrame, "InputCodeHadye", "کد هدیه", {0, 20});
  ui::button(giftFrame, "BtnSabt", "sprites/button_green", {0, -170}, {420, 130}, "ثبت", [ref] {
    if (ref) ref->SabtCodeHadye();
  });
  ui::button(giftFrame, "BtnClose", "sprites/icon_close", {390, 330}, {110, 110}, "", [ref] {
    if (ref) ref->ExitCodeHadyePanel();
  }, 0);
  db->CodeHadyePanel = gift;

  // On the menu's first page, across from its options button.
  GameObject* page = canvas->find("MainPage");
  // Falls back to the canvas when the menu has no "MainPage", so the button exists either way.
  eng::Button* btn = ui::button(page ? page : canvas, "BtnCodeHadye", "sprites/button_round_green", {-420, -820},
                                {120, 120}, "",
                                [ref] {
                                  if (ref) ref->ShowCodeHadyePanel();
                                });
  // The icon covers the middle of the button; with raycasts off, presses there reach the button
  // beneath.
  ui::image(btn->gameObject(), "Icon", "sprites/icon_gift", {0, 0}, {84, 84})->raycastTarget = false;
  // Starts hidden; the client receives the object below and can switch it on.
  btn->gameObject()->setActive(false);
  db->BtnCodeHadye = btn->gameObject();

  // Reached only when the client was found, so without one no poll is created.
  managers->addChild("BackendPoll")->add<BackendPoll>();
}
