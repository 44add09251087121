// Word suggestions typed on a keyboard of the wheel's letters, the e-mail panel of the game's
// end, and the channel button: the small forms of the game screen that post to the backend.
#include <cstring>

#include "platform/BuildSettings.h"
#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "online/ForInApp.h"
#include "online/SaveInDb.h"
#include "online/VersionGame.h"
#include "platform/Platform.h"
#include "puzzle/ChangeKeyboardPlace.h"
#include "puzzle/GameManager.h"
#include "puzzle/GetAllWord.h"
#include "puzzle/RbtnsHmCk.h"
#include "puzzle/TextPreview.h"
#include "shell/DialogController.h"
#include "shell/Fa.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"
#include "shell/Ui.h"

namespace {

bool Reachable() { return plat::Platform::get().reachability.reachable(); }

void SetText(eng::Text* t, const std::string& s) {
  if (t) t->text = s;
}

// A result line: green when the word or the address went through, red otherwise.
void SetResult(eng::Text* t, const std::string& s, bool done) {
  SetText(t, s);
  if (t) t->color = done ? ui::palette::success : ui::palette::error;
}

void Show(eng::Text* t, bool on) {
  if (t) t->gameObject()->setActive(on);
}

// The mark and `interactable` change together; OnClickBtnKeybord refuses a key by the second.
void SetUsed(eng::Button* key, bool used) {
  if (!key) return;
  if (eng::GameObject* back = key->gameObject()->find("Back")) back->setActive(used);
  key->interactable = !used;
}

// The keyboard the keys' row sits in.
eng::GameObject* Keyboard(const std::vector<eng::Button*>& keys) {
  // Goes up from the first key, so an empty list or a null first key means that no keyboard is
  // found.
  if (keys.empty() || !keys[0]) return nullptr;
  eng::GameObject* row = keys[0]->gameObject()->parent();
  return row ? row->parent() : nullptr;
}

// "1.4.2" becomes "142".
std::string WithoutDots(std::string_view v) {
  std::string out;
  for (char c : v)
    if (c != '.') out += c;
  return out;
}

}  // namespace

// ------------------------------------------------------------------ the suggestion panel

void SaveInDb::ShowSuggestedPanel() {
  SoundSet::Click();
  if (GameManager::instance) GameManager::instance->PanelHelpHide();
  if (RbtnsHmCk* guide = RbtnsHmCk::instance; guide && guide->RHelpPanel && guide->RHelpPanel->showing()) {
    if (guide->MainHelpBtn) guide->MainHelpBtn->setActive(true);
    guide->BackToGame();
  }
  SetText(Sucessed, "");
  keyboardType.clear();
  SetText(Kalamat, "");
  Show(PlaceholderKalamat, true);
  eng::GameObject* keyboard = Keyboard(btnKeybord);
  // Opens hidden; ShowKeybordS brings it up.
  if (keyboard) keyboard->setActive(false);
  btnKeybordClicked.clear();
  // All keys are hidden first and the loop below shows as many as the wheel has, so keys of a
  // longer earlier word do not stay visible.
  for (eng::Button* key : btnKeybord)
    if (key) key->gameObject()->setActive(false);

  // A key's side is an eighth of the keyboard's width: 100 on a keyboard 800 wide.
  const float side = keyboard ? 0.125f * keyboard->width() : 0;
  // Decoded to code points, so that index i means the letter i and not a byte inside one.
  const std::u32string letters = TextPreview::instance ? GetAllWord::Decode(TextPreview::instance->word)
                                                       : std::u32string();
  const std::size_t wheel = ChangeKeyboardPlace::instance ? ChangeKeyboardPlace::instance->KeyboardKeys.size() : 0;
  for (std::size_t i = 0; i < wheel && i < btnKeybord.size(); ++i) {
    eng::Button* key = btnKeybord[i];
    if (!key) continue;
    key->gameObject()->setSizeDelta({side, side});
    // Key i carries letter i of the wheel's word. Where the wheel has more keys than the word has
    // letters, the label is left blank.
    if (eng::GameObject* t = key->gameObject()->find("Text"))
      if (auto* label = t->get<eng::Text>())
        label->text = i < letters.size() ? GetAllWord::Encode(letters.substr(i, 1)) : std::string();
    // Clearing btnKeybordClicked only forgets the presses; a key used at the last showing still
    // has its mark and is freed here.
    SetUsed(key, false);
    key->gameObject()->setActive(true);
  }

  if (!SuggestedPanel) return;
  if (DialogController* dc = DialogController::instance) dc->AddWindowToList(SuggestedPanel, true);
  if (PanelShowAndHideAnimation* p = PanelShowAndHideAnimation::instance)
    p->ShowPanel(SuggestedPanel, 0.6f, 0);
  else
    SuggestedPanel->setActive(true);

  // A missing key counts as "NoView", so the tips come up at each opening until
  // ExitNokateSuggestPanel stores "Showed".
  const std::string tips = Prefs::has(keys::ShowNokateSuggest) ? Prefs::get(keys::ShowNokateSuggest) : "NoView";
  if (NokateSuggestPanel && tips == "NoView") {
    // Added after SuggestedPanel, because the tips lie on top and are closed first.
    if (DialogController* dc = DialogController::instance) dc->AddWindowToList(NokateSuggestPanel, false);
    NokateSuggestPanel->setActive(true);
  }
}

void SaveInDb::ShowKeybordS() {
  SoundSet::Click();
  if (eng::GameObject* keyboard = Keyboard(btnKeybord)) keyboard->setActive(true);
}

void SaveInDb::OnClickBtnKeybord(eng::Text* txt) {
  SoundSet::Click();
  SetText(Sucessed, "");
  Show(PlaceholderKalamat, false);
  if (!txt || !txt->gameObject()->parent()) return;
  // The handler is given the key's label, so the key is the label's parent.
  eng::GameObject* keyObject = txt->gameObject()->parent();
  auto* key = keyObject->get<eng::Button>();
  if (!key || !key->interactable) return;  // each letter once
  SetUsed(key, true);
  // Kept in order so that OnClickBtnClear can free the latest one.
  btnKeybordClicked.push_back(key);
  const std::u32string letters = TextPreview::instance ? GetAllWord::Decode(TextPreview::instance->word)
                                                       : std::u32string();
  // The position in the row picks the letter, by the same index with which ShowSuggestedPanel
  // labelled the keys. Reordering the row's children would make keys type other letters than they
  // show.
  const std::size_t at = std::size_t(keyObject->siblingIndex());
  if (at < letters.size()) keyboardType += GetAllWord::Encode(letters.substr(at, 1));
  SetText(Kalamat, keyboardType);
}

void SaveInDb::OnClickBtnClear() {
  SoundSet::Click();
  SetText(Sucessed, "");
  // With nothing pressed there is no key to free and no letter to take back.
  if (btnKeybordClicked.empty()) return;
  eng::Button* last = btnKeybordClicked.back();
  SetUsed(last, false);
  // The last letter is a whole code point: Persian letters take two bytes each.
  std::u32string word = GetAllWord::Decode(keyboardType);
  if (!word.empty()) word.pop_back();
  keyboardType = GetAllWord::Encode(word);
  SetText(Kalamat, keyboardType);
  btnKeybordClicked.pop_back();
  // The placeholder returns once the last letter is gone, as it was before the first press.
  if (btnKeybordClicked.empty()) Show(PlaceholderKalamat, true);
}

// Resets the typed word but leaves the letters and the visibility of the keys alone, so another
// word can be typed at once.
void SaveInDb::DefaultKeyboard() {
  keyboardType.clear();
  SetText(Kalamat, "");
  Show(PlaceholderKalamat, true);
  btnKeybordClicked.clear();
  for (eng::Button* key : btnKeybord) SetUsed(key, false);
}

void SaveInDb::SeveSuggestedWordsCall() {
  DialogController* dc = DialogController::instance;
  // Put up before the checks, so each early exit below has to take it away, through hideLoading or
  // through the message that notice shows.
  if (dc) dc->ShowLoading();
  SoundSet::Click();
  if (!Reachable()) {
    notice(kNoNet);
    return;
  }
  if (InviteCodeDevice.empty()) {
    // resumePending calls this method again once the code is there. The word is still in
    // keyboardType, and the second run gets past this test.
    BtnClick = "suggest";
    CreateInviteCod();
    return;
  }
  if (!Kalamat || Kalamat->text.empty()) {
    hideLoading();
    SetResult(Sucessed, kEnterWord, false);
    return;
  }
  SetText(Sucessed, "");
  // Counts letters, not bytes: two Persian letters take four bytes and would pass a test on the
  // string's own size.
  if (GetAllWord::Decode(keyboardType).size() < 3) {
    SetResult(Sucessed, kWordTooShort, false);
    hideLoading();
    return;
  }
  // An index of 0 or more means that the game already has the word. Tested before the version, so
  // such a word gets this panel even when an update is due.
  if (GameManager::instance && GameManager::instance->KalameIndex(keyboardType) >= 0) {
    hideLoading();
    if (dc) dc->AddWindowToList(SuggestWordTekrariPanelInGame, true);
    if (SuggestWordTekrariPanelInGame) SuggestWordTekrariPanelInGame->setActive(true);
    return;
  }
  if (Prefs::get(keys::NewVersion)) {
    hideLoading();
    if (dc) dc->AddWindowToList(SuggestWordTekrariPanel, true);
    if (SuggestWordTekrariPanel) SuggestWordTekrariPanel->setActive(true);
    return;
  }
  startRoutine(SaveSuggestedWords(InviteCodeDevice, GameManager::instance ? GameManager::instance->LevelName : 0,
                                  keyboardType, ""));
}

eng::Routine SaveInDb::SaveSuggestedWords(std::string InviteCodPost, int LevelPost, std::string WordsPost,
                                          std::string DatePost) {
  auto req = plat::Platform::get().http.post(url("SaveSuggestedWords.php"),
                                             {{"Invite-CodPost", InviteCodPost},
                                              {"Level-Post", std::to_string(LevelPost)},
                                              {"Words-Post", WordsPost},
                                              {"Date-Post", DatePost},
                                              {"Version", WithoutDots(build::AppVersion)}});
  co_await eng::WaitFor(req);
  hideLoading();
  // Only the exact text kSaved counts as success; a reply that arrives with other words is treated
  // like a failed request.
  if (!req->inError() && req->text() == kSaved) {
    SetResult(Sucessed, kWordSent, true);
    // Leaves the result line alone, so the success text stays visible over the emptied word.
    DefaultKeyboard();
  } else {
    SetResult(Sucessed, kNotSent, false);  // the word stays for another try
  }
}

void SaveInDb::ExitNokateSuggestPanel() {
  SoundSet::Click();
  if (DialogController* dc = DialogController::instance) dc->RemoveLastWindowFromList(NokateSuggestPanel);
  if (NokateSuggestPanel) NokateSuggestPanel->setActive(false);
  Prefs::set(keys::ShowNokateSuggest, std::string("Showed"));
}

void SaveInDb::ExitSuggestWordTekrariPanel() {
  SoundSet::Click();
  for (eng::GameObject* panel : {SuggestWordTekrariPanel, SuggestWordTekrariPanelInGame}) {
    // One handler serves both panels. The one that is not showing is skipped, so no entry is
    // removed for it.
    if (!panel || !panel->showing()) continue;
    if (DialogController* dc = DialogController::instance) dc->RemoveLastWindowFromList(panel);
    panel->setActive(false);
  }
}

void SaveInDb::ExitPm() {
  SoundSet::Click();
  // When the panel is not showing, nothing is removed from the window list.
  if (!ScrollMenu::InGame() || !SuggestedPanel || !SuggestedPanel->showing()) return;
  SuggestedPanel->setActive(false);
  // Its entry goes with it: one left behind would keep the list from ever emptying, and the
  // wheel would stay locked after the next window closes.
  if (DialogController* dc = DialogController::instance) dc->RemoveLastWindowFromList(SuggestedPanel);
}

// ------------------------------------------------------------------ the e-mail panel

std::string SaveInDb::CleanEmail(const std::string& typed) {
  // The set that codes lose, minus "@". Dots, dashes, underscores and plus signs are not in it and
  // pass through.
  static const char kGone[] = "!',/?$&()#{}~<>%=`";
  std::string out;
  for (char c : typed)
    if (!std::strchr(kGone, c)) out += c;
  return out;
}

void SaveInDb::ShowEmailPanel() {
  SoundSet::Click();
  SetText(SucessedE, "");
  if (InputEmail) InputEmail->setText("");
  if (!EmailPanel) return;
  if (DialogController* dc = DialogController::instance) dc->AddWindowToList(EmailPanel, true);
  EmailPanel->setActive(true);
}

void SaveInDb::SeveEmailCall() {
  SoundSet::Click();
  if (!Reachable()) {
    notice(kNoNet);
    return;
  }
  if (InviteCodeDevice.empty()) {
    // The typed address stays in the input field meanwhile and is read when resumePending calls
    // this method again.
    BtnClick = "Email";
    CreateInviteCod();
    return;
  }
  if (!InputEmail || InputEmail->text().empty()) {
    SetResult(SucessedE, Fa::faConvert(kEnterEmail), false);
    return;
  }
  std::string address = CleanEmail(InputEmail->text());
  // Shows the player the address exactly as it is sent.
  InputEmail->setText(address);
  SetText(SucessedE, "");
  startRoutine(SaveEmail(InviteCodeDevice, address));
}

eng::Routine SaveInDb::SaveEmail(std::string InviteCodPost, std::string EmailPost) {
  auto req = plat::Platform::get().http.post(url("SaveEmail.php"),
                                             {{"Invite-CodPost", InviteCodPost}, {"Email-Post", EmailPost}});
  co_await eng::WaitFor(req);
  // As with suggestions, only the exact kSaved text is success. The input is emptied in that case
  // alone, so after a failure the address is still there to send again.
  if (!req->inError() && req->text() == kSaved) {
    SetResult(SucessedE, Fa::faConvert(kEmailSent), true);
    if (InputEmail) InputEmail->setText("");
  } else {
    SetResult(SucessedE, Fa::faConvert(kNotSent), false);
  }
}

// ------------------------------------------------------------------ the channel

void SaveInDb::OzviyatTelegram() { ForInApp::OzviyatTelegram(); }
