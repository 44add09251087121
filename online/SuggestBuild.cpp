/*
 * Builds five hidden panels under the canvas and ties them to the scene's one SaveInDb. Widgets
 * that change later (texts, keys, the e-mail field, the panel holders) are stored in SaveInDb's
 * fields, and most buttons call back into it. Construction goes through a plain pointer, while the
 * listeners keep an eng::Ref and test it at each press, since they outlive the build. SaveInDb
 * must therefore be in the scene before the build runs.
 */
#include "online/SuggestBuild.h"

#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "online/ForInApp.h"
#include "online/SaveInDb.h"
#include "shell/DialogController.h"
#include "shell/Ui.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

constexpr Color kBrown = ui::palette::brown;
constexpr Color kHint = ui::palette::hint;
constexpr Color kRed = Color::rgb8(0xB0, 0x2A, 0x1E);
constexpr int kKeys = 8;  // the widest wheel has fewer letters

// Lays the shown keys out in one line, the first on the right as a Persian word reads,
// each at its own width with a small gap.
class KeyRow : public eng::Component {
 public:
  float gap = 14;
  // The row is laid out afresh on each update, so keys that other code shows, hides or widens fall
  // into place without a call here. Every active child counts as a key, so nothing else belongs in
  // the row.
  void update() override {
    GameObject* row = gameObject();
    std::vector<GameObject*> shown;
    float total = 0;
    for (int i = 0; i < row->childCount(); ++i)
      if (GameObject* k = row->child(i); k->activeSelf()) {
        shown.push_back(k);
        total += k->sizeDelta().x;
      }
    // With no key shown, the unsigned size() - 1 below would wrap round to a huge number.
    if (shown.empty()) return;
    total += gap * float(shown.size() - 1);
    // x is the right edge of the next key. Three keys of 105 with gaps of 14 make a total of 343,
    // so x starts at 171.5 and the keys land at 119, 0 and -119.
    float x = total / 2;
    for (GameObject* k : shown) {
      const float w = k->sizeDelta().x;
      k->setAnchoredPosition({x - w / 2, 0});
      x -= w + gap;
    }
  }
};

// A full-screen holder with a shade and a framed panel in its middle; hidden at the start.
GameObject* panel(GameObject* canvas, const std::string& name, GameObject*& frame, Vec2 size,
                  const std::string& title) {
  // The holder is what gets shown and hidden, so it is returned; the frame comes back through the
  // reference for the caller to fill.
  GameObject* holder = ui::modalPanel(canvas, name);
  frame = ui::image(holder, "Frame", "sprites/panel", {0, 0}, size)->gameObject();
  eng::Image* ribbon = ui::image(frame, "Header", "sprites/panel_header", {0, size.y / 2}, {600, 140});
  ui::text(ribbon->gameObject(), "Title", title, 54, {0, 6}, {540, 110}, ui::palette::white)->style =
      eng::FontStyle::Bold;
  holder->setActive(false);
  return holder;
}

// size must be the frame's own: the place is reckoned from the middle. For 960 by 1040 it is {420,
// 460}, which keeps the 110-wide button 5 inside the top and right edges.
eng::Button* closeButton(GameObject* frame, Vec2 size, std::function<void()> onClick) {
  return ui::button(frame, "BtnClose", "sprites/icon_close", {size.x / 2 - 60, size.y / 2 - 60}, {110, 110}, "",
                    std::move(onClick), 0);
}

void buildSuggestion(GameObject* canvas, eng::Ref<SaveInDb> ref, SaveInDb* db) {
  const Vec2 size{960, 1040};
  GameObject* frame = nullptr;
  GameObject* holder = panel(canvas, "SuggestedPanel", frame, size, "پیشنهاد کلمه");
  ui::text(frame, "Text", "کلمه ای که در بازی نیست را با حروف همین مرحله بسازید و برای ما بفرستید", 42,
           {0, 330}, {820, 150}, kBrown);

  // The word as typed; a press on it brings up the keyboard.
  eng::Button* box = ui::button(frame, "WordBox", "sprites/input_field", {0, 170}, {760, 130}, "", [ref] {
    if (ref) ref->ShowKeybordS();
  }, 0);
  // The hint and the typed word lie on the same spot of the box. Neither is hidden here; the word
  // merely starts empty.
  db->PlaceholderKalamat = ui::text(box->gameObject(), "Placeholder", "برای نوشتن کلمه اینجا را لمس کنید", 40,
                                    {0, 0}, {700, 120}, kHint);
  db->Kalamat = ui::text(box->gameObject(), "Kalamat", "", 60, {0, 0}, {700, 120}, kBrown);
  db->Kalamat->style = eng::FontStyle::Bold;
  db->Kalamat->wrap = false;

  // The keyboard is hidden as a whole through this object, while the row inside it holds nothing
  // but keys for KeyRow to place.
  GameObject* keyboard = ui::rect(frame, "Keyboard", {0, -10}, {840, 150});
  GameObject* row = ui::rect(keyboard, "Row", {0, 0}, {840, 150});
  row->add<KeyRow>();
  // Index i must stay the key named "Key" + i, even if the list was filled before.
  db->btnKeybord.clear();
  for (int i = 0; i < kKeys; ++i) {
    // Made without a listener, because the listener below needs the caption, which exists only
    // once the button does.
    eng::Button* key = ui::button(row, "Key" + std::to_string(i), "sprites/key_disc", {0, 0}, {105, 105}, "",
                                  nullptr, 58, kBrown);
    eng::Text* letter = ui::caption(key);
    letter->style = eng::FontStyle::Bold;
    letter->wrap = false;
    letter->gameObject()->setSizeDelta({0, 0});
    eng::Image* used = ui::image(key->gameObject(), "Back", "sprites/key_disc", {0, 0}, {105, 105},
                                 Color(0.25f, 0.25f, 0.25f, 0.55f));
    // The shade that marks a used key takes no presses, so they still reach the key under it.
    used->raycastTarget = false;
    // Anchored to the key's corners with no size of its own, the shade covers the key at whatever
    // width it is given.
    used->gameObject()->setAnchors({0, 0}, {1, 1});
    used->gameObject()->setSizeDelta({0, 0});
    used->gameObject()->setActive(false);
    // The handler gets the Text itself and not a string: the key has no letter yet when the
    // listener is bound. The plain pointer is to the key's own caption, and the listener belongs
    // to that same key.
    key->onClick.bindListener([ref, letter] {
      if (ref) ref->OnClickBtnKeybord(letter);
    });
    // A hidden key takes no room in the row, so a wheel of five letters needs just five of the
    // eight switched on.
    key->gameObject()->setActive(false);
    db->btnKeybord.push_back(key);
  }
  keyboard->setActive(false);

  db->Sucessed = ui::text(frame, "Sucessed", "", 40, {0, -150}, {840, 90}, kRed);
  ui::button(frame, "BtnClear", "sprites/button_orange", {-210, -330}, {340, 130}, "پاک کردن", [ref] {
    if (ref) ref->OnClickBtnClear();
  });
  ui::button(frame, "BtnSend", "sprites/button_green", {210, -330}, {340, 130}, "ارسال", [ref] {
    if (ref) ref->SeveSuggestedWordsCall();
  });
  closeButton(frame, size, [ref] {
    if (ref) ref->ExitPm();
  });
  db->SuggestedPanel = holder;
}

void buildTips(GameObject* canvas, eng::Ref<SaveInDb> ref, SaveInDb* db) {
  const Vec2 size{940, 1080};
  GameObject* frame = nullptr;
  GameObject* holder = panel(canvas, "NokateSuggestPanel", frame, size, "نکته های پیشنهاد کلمه");
  // The rules and the prize of 10 coins are plain text here; a change to either elsewhere must be
  // repeated in these lines.
  ui::text(frame, "Text",
           "کلمه را فقط با حروف همین مرحله بسازید.\n"
           "هر حرف را یک بار به کار ببرید.\n"
           "کلمه باید دست کم سه حرف داشته باشد.\n"
           "کلمه هایی که در بازی هستند پذیرفته نمی شوند.\n"
           "برای هر کلمه تأیید شده ۱۰ سکه جایزه دارید.",
           40, {0, 120}, {860, 560}, kBrown);
  ui::button(frame, "BtnTelegram", "sprites/button_blue", {0, -250}, {520, 120}, "خبرها در کانال تلگرام",
             [] { ForInApp::OzviyatTelegram(); }, 40);
  ui::button(frame, "BtnOk", "sprites/button_green", {0, -400}, {420, 130}, "متوجه شدم", [ref] {
    if (ref) ref->ExitNokateSuggestPanel();
  });
  db->NokateSuggestPanel = holder;
}

// Both variants leave through the same SaveInDb call. With withUpdate the update button takes the
// middle place and a corner cross closes the panel; otherwise a single button does.
GameObject* refusal(GameObject* canvas, eng::Ref<SaveInDb> ref, const std::string& name, const std::string& text,
                    bool withUpdate) {
  const Vec2 size{900, 700};
  GameObject* frame = nullptr;
  GameObject* holder = panel(canvas, name, frame, size, "کوروان");
  ui::text(frame, "Text", text, 44, {0, 90}, {780, 300}, kBrown);
  if (withUpdate) {
    ui::button(frame, "BtnUpdate", "sprites/button_green", {0, -200}, {420, 130}, "به روز رسانی", [] {
      // Looked up at the press and not captured, so a ForInApp that appears after the build is
      // still found.
      if (ForInApp::instance) ForInApp::instance->BeRozResani();
    });
    closeButton(frame, size, [ref] {
      if (ref) ref->ExitSuggestWordTekrariPanel();
    });
  } else {
    ui::button(frame, "BtnOk", "sprites/button_green", {0, -200}, {420, 130}, "باشه", [ref] {
      if (ref) ref->ExitSuggestWordTekrariPanel();
    });
  }
  return holder;
}

void buildEmail(GameObject* canvas, eng::Ref<SaveInDb> ref, SaveInDb* db) {
  const Vec2 size{960, 1000};
  GameObject* frame = nullptr;
  GameObject* holder = panel(canvas, "EmailPanel", frame, size, "کوروان");
  ui::text(frame, "Text",
           "آفرین! همه مرحله های بازی را تمام کردید. ایمیل خود را بنویسید تا از مرحله های تازه باخبر شوید.", 42,
           {0, 290}, {820, 200}, kBrown);

  eng::Image* back = ui::image(frame, "InputEmail", "sprites/input_field", {0, 100}, {800, 120});
  eng::Text* hint = ui::text(back->gameObject(), "Placeholder", "ایمیل شما", 42, {0, 0}, {740, 110}, kHint);
  eng::Text* label = ui::text(back->gameObject(), "Text", "", 44, {0, 0}, {740, 110}, kBrown);
  label->rtl = false;  // an address reads left to right
  label->wrap = false;
  auto* field = back->gameObject()->add<eng::InputField>();
  // The field draws its input through label, and hint is handed over as the object to show in its
  // stead.
  field->textComponent = label->refAs(label);
  field->placeholder = hint->gameObject()->ref();
  field->contentType = eng::ContentType::EmailAddress;
  field->characterLimit = 254;
  db->InputEmail = field;

  // Set already shaped, so drawn as it is.
  db->SucessedE = ui::text(frame, "SucessedE", "", 40, {0, -30}, {840, 80}, kRed);
  // Turning text that is already in display order once more would reverse it.
  db->SucessedE->rtl = false;
  db->SucessedE->wrap = false;
  // With wrapping off, a long message shrinks from 40 down to 26 instead of breaking into a second
  // line.
  db->SucessedE->bestFit = true;
  db->SucessedE->minSize = 26;
  db->SucessedE->maxSize = 40;

  ui::button(frame, "BtnSend", "sprites/button_green", {0, -180}, {420, 130}, "ارسال ایمیل", [ref] {
    if (ref) ref->SeveEmailCall();
  });
  ui::button(frame, "BtnTelegram", "sprites/button_blue", {0, -340}, {520, 120}, "عضویت در کانال تلگرام", [ref] {
    if (ref) ref->OzviyatTelegram();
  }, 40);
  // The player's way out: the panel leaves the window list and the screen.
  eng::Ref<GameObject> panelRef = holder->ref();
  closeButton(frame, size, [panelRef] {
    // This cross works without SaveInDb, unlike those of the other panels. With no
    // DialogController the panel is still hidden.
    if (!panelRef) return;
    if (DialogController* dc = DialogController::instance) dc->RemoveLastWindowFromList(panelRef.raw());
    panelRef->setActive(false);
  });
  db->EmailPanel = holder;
}

}  // namespace

// Without a canvas, a scene or a SaveInDb it returns silently and builds nothing. A second call
// would add a second set of panels and point SaveInDb's fields at the new ones.
void buildSuggestPanels(GameObject* canvas, GameObject* managers) {
  if (!canvas || !managers || !managers->scene()) return;
  SaveInDb* db = managers->scene()->findComponent<SaveInDb>(true);
  if (!db) return;
  eng::Ref<SaveInDb> ref = db->refAs(db);
  buildSuggestion(canvas, ref, db);
  buildTips(canvas, ref, db);
  db->SuggestWordTekrariPanelInGame =
      refusal(canvas, ref, "SuggestWordTekrariPanelInGame",
              "این کلمه در بازی وجود دارد. لطفا کلمه دیگری را پیشنهاد کنید.", false);
  // This one speaks of a newer release and not of the word itself, hence the update button.
  db->SuggestWordTekrariPanel =
      refusal(canvas, ref, "SuggestWordTekrariPanel",
              "نسخه تازه ای از بازی منتشر شده است. برای پیشنهاد کلمه، اول بازی را به روز کنید.", true);
  buildEmail(canvas, ref, db);
}
