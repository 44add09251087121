#include "online/Soravind.h"

#include "platform/BuildSettings.h"
#include "engine/Scene.h"
#include "engine/Utf8.h"
#include "online/SaveInDb.h"
#include "online/ShareImage.h"
#include "platform/Platform.h"
#include "shell/DialogController.h"
#include "shell/MessageBox.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"

namespace {

bool Reachable() { return plat::Platform::get().reachability.reachable(); }

std::string BackendUrl(const std::string& script) {
  // The backend lives on the run's web host unless the build names another one.
  std::string host = build::BackendHost == build::WebHost ? plat::Platform::get().webHost() : std::string(build::BackendHost);
  return "https://" + host + SaveInDb::kPath + script;
}

// A letter as a name field takes it: any script's letters, not digits, blanks, marks of
// punctuation or symbols.
bool NameLetter(char32_t c) {
  // U+200C, the zero-width non-joiner used inside Persian words, is let through here because the
  // range 0x2000 to 0x2BFF below would refuse it.
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == 0x200C) return true;
  return c >= 0xC0 && c != 0xD7 && c != 0xF7 && c != 0xFFFD && !(c >= 0x2000 && c <= 0x2BFF) &&
         !(c >= 0x0600 && c <= 0x061F) && !(c >= 0x0660 && c <= 0x066D) && !(c >= 0x06F0 && c <= 0x06F9) &&
         c != 0x06D4 && c != 0x0640;
}

// The name as it is sent: a blank the player left at its end is not part of it.
std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A panel of the form put on the window list and popped in.
void Open(eng::GameObject* panel) {
  if (!panel) return;
  if (DialogController* dc = DialogController::instance) dc->AddWindowToList(panel, false);
  if (PanelShowAndHideAnimation* p = PanelShowAndHideAnimation::instance) {
    p->ShowPanel(panel);
  } else {
    if (eng::GameObject* parent = panel->parent()) parent->setActive(true);
    panel->setActive(true);
  }
}

}  // namespace

bool Soravind::NameReady(const std::string& name) {
  const std::u32string s = eng::utf8::decode(Trimmed(name));
  // The length test comes first because front() needs a character, and refusing a leading blank is
  // what makes s[i - 1] valid in the loop. The size counts code points, not bytes, so a single
  // Persian letter is 1 and is refused.
  if (s.size() < 2 || s.front() == ' ') return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ' ') {
      if (s[i - 1] == ' ') return false;
    } else if (s[i] != '\'' && !NameLetter(s[i])) {
      return false;
    }
  }
  return true;
}

// Counts bytes and takes ASCII digits only: Persian digits are two bytes each in UTF-8, so eleven
// of them make 22 and fail.
bool Soravind::TelReady(const std::string& tel) {
  if (tel.size() != 11) return false;
  for (char c : tel)
    if (c < '0' || c > '9') return false;
  return true;
}

void Soravind::onFirstFrame() {
  if (!shareImage && scene()) shareImage = scene()->findComponent<ShareImage>(true);
  if (_Url_soravind.empty()) _Url_soravind = BackendUrl("soravind.php");
  if (_Url_soravindforme.empty()) _Url_soravindforme = BackendUrl("soravindforme.php");
  if (btnSabt) btnSabt->interactable = false;
  if (NameAndFamily) NameAndFamily->contentType = eng::ContentType::Name;
  if (Tel) Tel->contentType = eng::ContentType::IntegerNumber;
}

void Soravind::ShowSoravindPanel() {
  ShareImage* share = shareImage ? shareImage : ShareImage::instance;
  if (share && share->MyBanner) share->MyBanner->setActive(false);
  Open(SoravindPanel);
}

void Soravind::checkInputFields() {
  if (!btnSabt) return;
  // A phone number is its digits: the field's leading minus sign makes none.
  btnSabt->interactable = NameAndFamily && Tel && NameReady(NameAndFamily->text()) && TelReady(Tel->text());
}

void Soravind::Sabt() {
  if (sending_ || !NameAndFamily || !Tel) return;
  const std::string name = Trimmed(NameAndFamily->text());
  if (!NameReady(name) || !TelReady(Tel->text())) return;  // never sent as the field holds it
  startRoutine(SaveNameAndTel(name, Tel->text()));
}

// The parameters hide the fields of the same names, so the post carries the text Sabt() checked,
// whatever the player types meanwhile. They are taken by value because the routine goes on after
// its caller has returned.
eng::Routine Soravind::SaveNameAndTel(std::string NameAndFamily, std::string Tel) {
  sending_ = true;
  auto req = plat::Platform::get().http.post(_Url_soravind, {{"nameandfamilyPost", NameAndFamily}, {"telPost", Tel}});
  co_await eng::WaitFor(req);
  // Cleared before the reply is judged, so that after a failure the player can send again.
  sending_ = false;
  // Success is the exact text kSaved; a reply with even one more character counts as a failure.
  if (req->inError() || req->text() != kSaved) {
    MessageBox::ShowNotice(this, SaveInDb::kHeader, kFailed, MessageBox::ColorButton::Red, SaveInDb::kOk);
    co_return;
  }
  Prefs::set(keys::SoravindSaveNameAndTel, true);
  DialogController* dc = DialogController::instance;
  if (SoravindPanel) {
    if (dc) dc->RemoveLastWindowFromList(SoravindPanel);
    SoravindPanel->setActive(false);
    if (eng::GameObject* parent = SoravindPanel->parent()) parent->setActive(false);
  }
  Open(SoravindPmPanel);
}

void Soravind::ShowWinPanel() {
  DialogController* dc = DialogController::instance;
  // Being listed and being on screen are tested apart, so a frame that is in only one of the two
  // states is still put away.
  for (eng::GameObject* frame : {SoravindPanel, SoravindPmPanel}) {
    if (!frame) continue;
    if (dc && dc->IsOpen(frame)) dc->RemoveLastWindowFromList(frame);
    if (!frame->showing()) continue;
    if (PanelShowAndHideAnimation* p = PanelShowAndHideAnimation::instance) {
      p->ClosePanel(frame, true);
    } else {
      frame->setActive(false);
      if (eng::GameObject* parent = frame->parent()) parent->setActive(false);
    }
  }
}

void Soravind::OzviyatEitta() {
  SoundSet::Click();
  plat::Platform::get().intents.openUrl(std::string(build::EitaaLink));
}

void Soravind::startCheckForMe() {
  if (Reachable()) startRoutine(CheckNewRequest());
}

eng::Routine Soravind::CheckNewRequest() {
  auto req = plat::Platform::get().http.get(_Url_soravindforme);
  co_await eng::WaitFor(req);
  const std::string& n = req->text();
  // Only a count of new registrations is shown: "none new" is no news, and any other reply
  // is not an answer.
  if (req->inError() || n.empty() || n.size() > 9 || n.find_first_not_of('0') == std::string::npos ||
      n.find_first_not_of("0123456789") != std::string::npos)
    co_return;
  MessageBox::ShowNotice(this, SaveInDb::kHeader, "تعداد " + n + " شماره جدید در بانک ثبت شده است",
                         MessageBox::ColorButton::Red, SaveInDb::kOk);
}
