// The menu's prompts (a newer version, rating the game) and the chapter-information panel.
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "online/ForInApp.h"
#include "shell/DialogController.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"

namespace {

// The search resumes behind the inserted text, so "(" replaced by "( " is not found again and the
// loop ends. `from` must not be empty: an empty pattern matches at each position and the loop
// would never finish.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

}  // namespace

// The window list and the animation both work on the child frame, not on NewVersionPanel itself;
// without that frame only the click is heard.
void ScrollMenu::NoUpdateGame() {
  SoundSet::Click();
  eng::GameObject* frame = NewVersionPanel ? NewVersionPanel->find("BackNewVersion") : nullptr;
  if (!frame) return;
  if (DialogController::instance) DialogController::instance->RemoveLastWindowFromList(frame);
  if (PanelShowAndHideAnimation::instance)
    PanelShowAndHideAnimation::instance->ClosePanel(frame, true, 0.6f, 0, eng::Ease::InBack);
}

void ScrollMenu::SabtNazarDarBazar() {
  SoundSet::Click();
  // Stored first: whether the store opens is out of the game's hands.
  Prefs::set(keys::SabtNazar, true);
  if (SabtNazarPmPanel && SabtNazarPmPanel->activeSelf()) SabtNazarPmPanel->setActive(false);
  if (ForInApp::instance) ForInApp::instance->StartRateIntent();
}

// Writes a key separate from the SabtNazar one that the rating button sets, and leaves the panel
// as it is.
void ScrollMenu::DontShowPmSabteNazar() { Prefs::set(keys::SabtNazarPm, true); }

void ScrollMenu::NoSabtNazar() {
  SoundSet::Click();
  if (SabtNazarPmPanel) SabtNazarPmPanel->setActive(false);
}

// Works on a copy, so the stored chapter text stays unchanged: "a(b)" becomes "a( b )". The
// guillemets take several bytes in UTF-8, hence strings and not single characters.
std::string ScrollMenu::EtelaatBody(const std::string& text) {
  std::string s = text;
  ReplaceAll(s, "(", "( ");
  ReplaceAll(s, ")", " )");
  ReplaceAll(s, "«", "\"");
  ReplaceAll(s, "»", "\"");
  return s;
}

void ScrollMenu::ClickSetMatnEtelaat(int Index) { startRoutine(SetMatnEtelaat(Index)); }

eng::Routine ScrollMenu::SetMatnEtelaat(int Index) {
  // Title and body come from two lists whose lengths may differ, so each has its own range check;
  // an index valid in just one still fills that half and blanks the other.
  const bool known = Index >= 0 && Index < int(EtelaatGhabha.size());
  if (txtHeaderEtelaat) txtHeaderEtelaat->text = Index >= 0 && Index < int(MatnTextGhabha.size()) ? MatnTextGhabha[Index] : "";
  if (TextEtelaatGhabha) {
    if (auto* t = TextEtelaatGhabha->get<eng::Text>()) {
      t->text = known ? EtelaatBody(EtelaatGhabha[Index]) : "";
      // The content is as tall as the text, so the view scrolls over all of it.
      TextEtelaatGhabha->setSizeDelta({TextEtelaatGhabha->sizeDelta().x, t->preferredHeight()});
    }
    if (EtelaatScrollRect) EtelaatScrollRect->content = TextEtelaatGhabha->ref();
    TextEtelaatGhabha->setActive(true);
  }
  if (eng::GameObject* frame = EtelaatAksPanel ? EtelaatAksPanel->find("BackEtelaat") : nullptr) {
    if (DialogController::instance) DialogController::instance->AddWindowToList(frame, true);
    if (PanelShowAndHideAnimation::instance)
      PanelShowAndHideAnimation::instance->ShowPanel(frame, 0.6f, 0, eng::Ease::OutBack);
  }
  // The scroll value is set only after this wait, when the new text, its height and the scroll
  // content are already in place.
  co_await eng::Seconds(0.3f);
  if (ScrollMatnEtelaat) ScrollMatnEtelaat->setValue(1);
}
