/*
 * Sends form posts to the backend and turns its plain-text replies into fields, stored prefs and
 * coins. An action that needs the device's invite code leaves its name in BtnClick and calls
 * CreateInviteCod; CheckMobileCod stores the code and resumePending carries on from the name. An
 * invite entry then goes through LookupInvite for the friend, LookupInvite for this device and
 * SaveUsedInCodPost before payInvitee credits it. The poll is a chain of its own: GetAllNeeded
 * reads the reply, then come the inviter reward, the suggestion reward, the staff message and the
 * version report, and a step that pays ends the chain until the next poll. The flags inviteBusy_
 * and SabtHadye hold back a second submit while an entry or a gift check runs.
 */
#include "online/SaveInDb.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "ads/AdsManager.h"
#include "platform/BuildSettings.h"
#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "online/ShareImage.h"
#include "online/TimeManager.h"
#include "online/VersionGame.h"
#include "platform/Platform.h"
#include "shell/CoinManager.h"
#include "shell/CoinScoreAnim.h"
#include "shell/DialogController.h"
#include "shell/MessageBox.h"
#include "shell/PanelShowAndHideAnimation.h"
#include "shell/Prefs.h"
#include "shell/SoundSet.h"
#include "shell/Utility.h"

namespace {

// The comma is among them, so a cleaned code cannot contain the separator that Fields splits
// replies on.
const char kRemoved[] = "@!',/?$&()#{}~<>%=`";

// Empty parts are kept, so the size is the number of commas plus one: "a,,b" gives three fields
// and an empty text gives one empty field. Callers rely on that when they check the size of a
// reply.
std::vector<std::string> Fields(const std::string& s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = s.find(',', start);
    out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

// The cast keeps bytes above 127, as in Persian text, from reaching tolower as negative numbers,
// for which its behaviour is undefined.
std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// strchr also finds the terminating zero of kRemoved, so a zero byte in the text is dropped as
// well.
std::string Strip(const std::string& s) {
  std::string out;
  for (char c : s)
    if (!std::strchr(kRemoved, c)) out += c;
  return out;
}

// An integer field within lo..hi; an empty one reads 0 where `emptyIsZero` (and 0 is in range).
bool ReadInt(const std::string& v, int& out, int lo, int hi, bool emptyIsZero = false) {
  long long n = 0;
  if (v.empty() && emptyIsZero) {
    n = 0;
  } else {
    if (!TimeManager::IsInteger(v)) return false;
    n = TimeManager::ReadInteger(v);
  }
  // Compared while still a long long, so a number too big for int is refused instead of being cut
  // down. `out` is written only on success.
  if (n < lo || n > hi) return false;
  out = int(n);
  return true;
}

// a × b, stopping at the ends of int.
int MulSat(int a, int b) {
  // Widened before multiplying, since the product of two ints fits in 64 bits: 70000 × 70000 is
  // 4900000000 here and comes back as 2147483647.
  const long long p = (long long)a * b;
  return p > 2147483647LL ? 2147483647 : p < -2147483647LL - 1 ? -2147483647 - 1 : int(p);
}

// The stored invitee count when it is one: an int of 0..max. Text, another type, a negative
// or a huge number is not.
bool StoredCount(keys::Key<int> k, int max, int& out) {
  const eng::Store& st = Prefs::store();
  const int v = Prefs::get(k);
  // A 0 can be a real count or the reading of a value that is no int, so the same name is also
  // asked for as text and as a bool.
  if (v == 0 && (!st.getString(k.name).empty() || st.getBool(k.name))) return false;  // another type
  if (v < 0 || v > max) return false;
  out = v;
  return true;
}

bool Reachable() { return plat::Platform::get().reachability.reachable(); }

// Null only for a null panel, so a caller that got a frame may use the panel too. A panel without
// the named child serves as its own frame.
eng::GameObject* Frame(eng::GameObject* panel, const char* name) {
  if (!panel) return nullptr;
  eng::GameObject* f = panel->find(name);
  return f ? f : panel;
}

}  // namespace

void SaveInDb::onRegister() {
  instance = this;
  if (staffDeviceCode.empty()) staffDeviceCode = std::string(build::StaffDeviceCode);
  // The first entry decides for both: the pair is filled in together.
  if (partnerCodes[0].empty()) partnerCodes = {std::string(build::PartnerCode1), std::string(build::PartnerCode2)};
}

// Until this has run the id is empty, and both CreateInviteCod and SabteInviteCode stop without
// sending a request.
void SaveInDb::onFirstFrame() { SerialNumberDvice = plat::Platform::get().deviceId(); }

// Copies the stored invite code into the field on the first frame that finds one. Once the field
// is filled, later frames leave at the first test.
void SaveInDb::update() {
  if (!InviteCodeDevice.empty() || !Prefs::has(keys::InviteCodeDevice)) return;
  InviteCodeDevice = Prefs::get(keys::InviteCodeDevice);
  if (!InviteCodeDevice.empty() && InviteCodeDevice == staffDeviceCode && !reviewStarted_) {
    reviewStarted_ = true;
    if (startReview)
      startReview();
    else
      eng::logLine("db: registrations review started");
  }
}

std::string SaveInDb::url(const std::string& script) const {
  // The run's web host is where the backend lives unless the build names another one; tests
  // and plays over the local server move the web host to their own port.
  std::string host = build::BackendHost == build::WebHost ? plat::Platform::get().webHost() : std::string(build::BackendHost);
  // kPath begins and ends with a slash, so `script` comes without a leading one. It may carry a
  // folder, as the gift-code scripts do.
  return "https://" + host + kPath + script;
}

// Fire and forget: the reply is not looked at, so a caller cannot learn whether the request went
// through. Requests whose answer matters are made inside a routine that waits for it.
void SaveInDb::post(const std::string& script, std::vector<std::pair<std::string, std::string>> fields) {
  plat::Platform::get().http.post(url(script), std::move(fields));
}

void SaveInDb::notice(const std::string& text) {
  MessageBox::ShowNotice(this, kHeader, text, MessageBox::ColorButton::Red, kOk);
}

void SaveInDb::hideLoading() {
  if (DialogController* dc = DialogController::instance) dc->HideLoading();
}

// ------------------------------------------------------------------ invite code

std::string SaveInDb::CleanInviteCode(const std::string& typed) {
  // Stripping comes before the look at the first letter, so a removed character in front does not
  // hide the "q". "#QUOR7AB" becomes "#quor7ab", then "quor7ab", then "Quor7ab".
  std::string s = Strip(Lower(typed));
  if (!s.empty() && s[0] == 'q') s[0] = 'Q';
  return s;
}

// The size limits leave 1 to 28 characters after the four of "Quor". CheckMobileCod uses this to
// tell a device record from some other reply.
bool SaveInDb::IsInviteCode(const std::string& s) {
  if (s.size() < 5 || s.size() > 32 || s.compare(0, 4, "Quor") != 0) return false;
  return std::all_of(s.begin() + 4, s.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '_';
  });
}

std::string SaveInDb::CleanGiftCode(const std::string& typed) { return Strip(typed); }

// BtnClick must be set before this call, because CheckMobileCod acts on it when the reply comes.
// With no device id nothing starts, and BtnClick is left as it was.
void SaveInDb::CreateInviteCod() {
  if (SerialNumberDvice.empty()) return;
  if (DialogController* dc = DialogController::instance) dc->ShowLoading();  // registers it in the window list
  startRoutine(CheckMobileCod(SerialNumberDvice));
}

// The routines here take their strings by value: they run on after the caller has returned, when a
// reference to its string could dangle.
eng::Routine SaveInDb::CheckMobileCod(std::string id) {
  if (!Reachable()) {
    notice(kNoNet);
  } else {
    auto req = plat::Platform::get().http.post(url("CreateInviteCod.php"), {{"Mobile-CodPost", id}});
    co_await eng::WaitFor(req);
    // A reply that is not the device's record is a server failure like a lost connection:
    // nothing is stored and the pending action is dropped.
    std::vector<std::string> f = Fields(req->text());
    // A device record is the code, the used mark and the invitee count: "Quor7ab,0,12" gives used
    // 0 and counter 12. The numbers go into locals first, so a reply that fails on its last field
    // changes no member.
    int used = 0, counter = 0;
    bool good = !req->inError() && f.size() == 3 && IsInviteCode(f[0]) && ReadInt(f[1], used, 0, 1) &&
                ReadInt(f[2], counter, 0, kMaxInvitees);
    if (!good) {
      hideLoading();
      notice(kNoServer);
    } else {
      // Set before resumePending: SeveSuggestedWordsCall and SeveEmailCall test this field and
      // would ask for the code again if it were still empty.
      InviteCodeDevice = f[0];
      UsedInCod = used;
      CounterCod = counter;
      Prefs::set(keys::InviteCodeDevice, InviteCodeDevice);
      resumePending();
    }
  }
  // Cleared after success and failure alike, so an action dropped here is not run by a later
  // request for the code.
  BtnClick.clear();
  // Ends an entry that never got to its lookups: no connection, an unreadable record, or a refusal
  // in CheckInviteForResaveScore. Once lookupRunning_ is set, LookupInvite and SaveUsedInCodPost
  // end the entry themselves.
  if (inviteBusy_ && !lookupRunning_) endInviteEntry();
}

void SaveInDb::resumePending() {
  hideLoading();
  if (ScrollMenu::InGame()) {
    // Handed over before the branches below, so the shared picture or the invite panel is opened
    // with the code already given.
    if (ShareImage* share = ShareImage::instance) share->SetInviteCode(InviteCodeDevice);
    if (BtnClick == "suggest")
      SeveSuggestedWordsCall();
    else if (BtnClick == "Email")
      SeveEmailCall();
    else if (BtnClick == "AzDostetBepors") {
      if (ShareImage* share = ShareImage::instance) share->takeScreenShotAndShare();
    } else if (BtnClick == "BuyPanel") {
      if (AdsManager::instance) AdsManager::instance->ShowBuyPanle();
    } else if (ShareImage* share = ShareImage::instance) {
      // The fallback in the game: a BtnClick that matches none of the names above, an empty one
      // included, opens the invite panel.
      share->InviteFrendPanelShow();
    }
    return;
  }
  // In the menu only the coins panel and the invite entry can be pending.
  if (BtnClick == "BuyPanel") {
    if (AdsManager::instance) AdsManager::instance->ShowBuyPanle();
  } else if (BtnClick == "SabteInviteCode") {
    CheckInviteForResaveScore();
  }
}

// ------------------------------------------------------------------ invite entry

void SaveInDb::SabteInviteCode() {
  if (inviteBusy_) return;  // one entry at a time: a second submit would pay twice
  BtnClick = "SabteInviteCode";
  std::string code = txtInviteCod ? CleanInviteCode(txtInviteCod->text()) : std::string();
  // Written back so the player sees the code in the form in which it is submitted.
  if (txtInviteCod) txtInviteCod->setText(code);
  if (!Reachable()) {
    notice(kNoNet);
    BtnClick.clear();
    return;
  }
  if (code.empty()) {
    BtnClick.clear();
    return;
  }
  // Kept apart from the input field, whose text may have changed by the time the replies arrive.
  enteredCode_ = code;
  inviteBusy_ = true;
  lookupRunning_ = false;
  // CreateInviteCod would return without starting a routine, nothing would then clear inviteBusy_,
  // and later submits would be ignored.
  if (SerialNumberDvice.empty()) {
    endInviteEntry();
    BtnClick.clear();
    return;
  }
  // Asked even when the invite code is already known, because UsedInCod, which tells whether this
  // device has entered a code before, comes only with this reply.
  CreateInviteCod();
}

// Harmless when repeated: SaveUsedInCodPost calls it and payInvitee calls it again.
void SaveInDb::endInviteEntry() {
  inviteBusy_ = false;
  lookupRunning_ = false;
}

void SaveInDb::CheckInviteForResaveScore() {
  if (InviteCodeDevice.empty()) {
    notice(kNoNet);
  } else if (UsedInCod > 0 && Prefs::has(keys::InviteMarkAsked)) {
    // This device asked for its mark and never heard back: the mark the server holds is its
    // own, and the reward it waited for is paid now, once.
    payInvitee(Prefs::get(keys::InviteMarkAsked));
  } else if (UsedInCod > 0) {
    if (MessageBox* box = MessageBox::Instance; box && box->centerBtn) {
      // The box can outlive this component, so its listener holds a Ref and tests it before the
      // call.
      eng::Ref<SaveInDb> self = refAs(this);
      box->centerBtn->onClick.addListener([self] {
        if (self) self->StartGame();
      });
    }
    notice(kAlreadyInvited);
  } else if (enteredCode_ == InviteCodeDevice) {
    // The device's own code gets the same message as an unknown one. The two can be compared
    // directly because the typed code was cleaned to the server's format.
    notice(kBadInvite);
  } else {
    // Set before the routine starts, so the last line of CheckMobileCod sees it and leaves the
    // entry busy while the lookups run.
    lookupRunning_ = true;
    startRoutine(LookupInvite(enteredCode_, Lookup::Friend));
  }
}

// Runs twice in one entry: for the friend's code, whose count it raises, and then for this
// device's own code, whose record must be readable before its mark is set.
eng::Routine SaveInDb::LookupInvite(std::string code, Lookup kind) {
  auto req = plat::Platform::get().http.post(url("SearchInviteCod.php"), {{"Invite-CodPost", code}});
  co_await eng::WaitFor(req);
  const std::string& text = req->text();
  // Tested before the split: "false" would otherwise count as an unreadable reply and end the
  // entry without telling the player that the code is wrong.
  if (!req->inError() && text == "false") {
    notice(kBadInvite);
    endInviteEntry();
    co_return;
  }
  std::vector<std::string> f = Fields(text);
  int n = 0;
  // Further fields are allowed and ignored. The upper limit on n also keeps n + 1 below from
  // overflowing.
  if (req->inError() || f.size() < 2 || !ReadInt(f[1], n, 0, kMaxInvitees)) {
    endInviteEntry();  // no readable count: nothing changes, the panel stays for another try
    co_return;
  }
  if (kind == Lookup::Friend) {
    // A count of 12 in the reply is posted back as 13. The entry goes on without waiting for the
    // answer.
    post("SaveInvite.php", {{"Invite-CodPost", code}, {"Counter-CodPost", std::to_string(n + 1)}});
    startRoutine(LookupInvite(InviteCodeDevice, Lookup::Own));
  } else {
    startRoutine(SaveUsedInCodPost(InviteCodeDevice));
  }
}

eng::Routine SaveInDb::SaveUsedInCodPost(std::string code) {
  // Remembered before the request: when its reply is lost after the server stored the mark,
  // the retry meets "already entered" and pays from this.
  Prefs::set(keys::InviteMarkAsked, enteredCode_);
  auto req =
      plat::Platform::get().http.post(url("SaveUsedCod.php"), {{"Invite-CodPost", code}, {"Used-InCodPost", "1"}});
  co_await eng::WaitFor(req);
  endInviteEntry();
  hideLoading();
  // Paid only once the server has marked this device: a lost mark would let it be paid again.
  if (req->inError() || req->text() == "false") {
    // InviteMarkAsked stays stored on this path. If the server did set the mark, the next entry
    // reads UsedInCod as 1 and CheckInviteForResaveScore pays from the stored code.
    notice(kNoServer);
    co_return;
  }
  payInvitee(enteredCode_);
}

// Reached after a fresh mark and also straight from CheckInviteForResaveScore, so it ends the
// entry and hides the overlay itself.
void SaveInDb::payInvitee(const std::string& friendCode) {
  endInviteEntry();
  hideLoading();
  // Judged by the code passed in, which on a retry is the stored one and not what was typed last.
  // A partner's code pays 300 coins, another friend's 80.
  tCoin[0] = (friendCode == partnerCodes[0] || friendCode == partnerCodes[1]) ? 300 : 80;
  {
    // The credit and the removal belong together: if the coins were kept and InviteMarkAsked
    // stayed, the next entry would pay again.
    Prefs::Transaction tx;
    if (CoinManager* wallet = CoinManager::instance) wallet->Credit(tCoin[0]);
    Prefs::remove(keys::InviteMarkAsked);
  }
  showReward("شما با کد دعوت وارد بازی شدید\nجایزه شما", "شروع بازی", {{1, tCoin[0]}}, true, true);
}

// Only displays. Each caller has credited the wallet before the call, so a missing message box
// costs the player the message and not the coins.
void SaveInDb::showReward(const std::string& text, const std::string& caption,
                          const std::vector<std::pair<int, int>>& rows, bool withTotal, bool startGameAfter) {
  MessageBox* box = MessageBox::Instance;
  if (!box) return;
  if (startGameAfter && box->centerBtn) {
    eng::Ref<SaveInDb> self = refAs(this);
    box->centerBtn->onClick.addListener([self] {
      if (self) self->StartGame();
    });
  }
  box->Header(kHeader);
  box->Message(text);
  box->SetSpriteButton(box->centerBtn, MessageBox::ColorButton::Green);
  box->CenterButtonText(caption);
  int total = 0;
  for (std::size_t i = 0; i < rows.size() && i < box->coinScore.size(); ++i) {
    if (CoinScoreAnim* a = box->coinScore[i] ? box->coinScore[i]->get<CoinScoreAnim>() : nullptr) {
      a->count = rows[i].first;
      a->score = rows[i].second;
    }
    // A count of 0 marks a flat amount instead of a product: {3, 70} adds 210, {0, 500} adds 500.
    total += rows[i].first == 0 ? rows[i].second : rows[i].first * rows[i].second;
  }
  box->scoreCount = int(rows.size());
  box->showSumCoinScore = withTotal;
  if (withTotal && box->sumCoinScore)
    if (CoinScoreAnim* a = box->sumCoinScore->get<CoinScoreAnim>()) {
      // The sum is a flat amount too, hence the count of 0.
      a->count = 0;
      a->score = total;
    }
  box->SetOnCompleteCoinScore(/*credited=*/true);
}

void SaveInDb::StartGame() {
  // CheckInviteCodforGetCounterCod waits for this key before it pays an inviter, so it is stored
  // even when there is no panel to close.
  Prefs::set(keys::InsertInviteCode, std::string("Insert"));
  eng::GameObject* frame = Frame(InsertInviteCode, "BackInvite");
  if (!frame) return;
  if (PanelShowAndHideAnimation* p = PanelShowAndHideAnimation::instance) {
    p->ClosePanel(frame, true, 0.6f, 0);
  } else {
    // Without the animation, the frame and the panel around it are both switched off here.
    frame->setActive(false);
    if (InsertInviteCode) InsertInviteCode->setActive(false);
  }
}

// ------------------------------------------------------------------ the poll

void SaveInDb::CallGetAllNeeded() {
  if (!Reachable()) return;
  // The poll may come before update has copied the stored code. A device with no stored code is
  // not polled.
  if (InviteCodeDevice.empty()) {
    if (!Prefs::has(keys::InviteCodeDevice)) return;
    InviteCodeDevice = Prefs::get(keys::InviteCodeDevice);
  }
  startRoutine(GetAllNeeded(InviteCodeDevice));
}

// Six fields in order: invitees, approved suggestions, message, gift uses left, gift coins, gift
// code. "12,2,hello,5,100,AbC" sets CounterCod 12, SuggestedCount 2, Message0 "hello", CountHadye
// 5, CoinHadye 100 and SLower "abc".
bool SaveInDb::ApplyAllNeeded(const std::string& reply) {
  std::vector<std::string> f;
  std::string stored = Prefs::get(keys::CodeHadye);
  // A full reply starts with a number, so a leading "f" can only belong to "false".
  // "false12,2,hello" is read as 12, 2 and "hello".
  if (!reply.empty() && reply[0] == 'f') {
    // "false" then the first three fields, with or without a trailing comma: no gift code.
    if (reply.compare(0, 5, "false") != 0) return false;
    f = Fields(reply.substr(5));
    if (f.size() == 4 && f[3].empty()) f.pop_back();
    if (f.size() != 3) return false;
    // The empty uses and coins read as 0. The stored code takes the sixth place so that
    // GetAllNeeded finds no difference and does not turn the gift button on.
    f.insert(f.end(), {"", "", stored});
  } else {
    f = Fields(reply);
    // A comma inside the message would make a seventh field, and the whole reply would be refused.
    if (f.size() != 6) return false;
  }
  int counter = 0, suggested = 0, count = 0, coins = 0;
  if (!ReadInt(f[0], counter, 0, kMaxInvitees) || !ReadInt(f[1], suggested, 0, kMaxSuggestions) ||
      !ReadInt(f[3], count, 0, kMaxGiftUses, true) || !ReadInt(f[4], coins, 0, kMaxGiftCoins, true))
    return false;
  CounterCod = counter;
  SuggestedCount = suggested;
  Message0 = f[2];
  CountHadye = count;
  CoinHadye = coins;
  SLower = Lower(f[5]);
  return true;
}

eng::Routine SaveInDb::GetAllNeeded(std::string code) {
  if (!Reachable()) co_return;
  auto req = plat::Platform::get().http.post(url("CheckAllNeeded.php"), {{"Invite-CodPost", code}});
  co_await eng::WaitFor(req);
  if (req->inError() || !ApplyAllNeeded(req->text())) co_return;
  // The button is offered when the server's gift code differs from the one last redeemed here.
  // Both are in lower case, so letter case makes no difference.
  if (Prefs::get(keys::CodeHadye) != SLower && BtnCodeHadye) BtnCodeHadye->setActive(true);
  CheckInviteCodforGetCounterCod();
}

// Cuts the range previous+1 .. total along the tiers. From 3 to 17 it gives 2 × 70 for invitees
// 4–5, 10 × 80 for 6–15 and 2 × 90 for 16–17. A tier without newcomers adds no row, and a total
// not above previous gives an empty list.
std::vector<std::pair<int, int>> SaveInDb::InviterRows(int previous, int total) {
  struct Tier {
    int first, last, coins;
  };
  // The last tier's end lies far above kMaxInvitees, so in practice that tier is open.
  static const Tier kTiers[] = {{1, 5, 70}, {6, 15, 80}, {16, 30, 90}, {31, 50, 100}, {51, 1 << 30, 110}};
  std::vector<std::pair<int, int>> rows;
  for (const Tier& t : kTiers) {
    int from = std::max(previous + 1, t.first), to = std::min(total, t.last);
    if (to >= from) rows.push_back({to - from + 1, t.coins});
  }
  return rows;
}

void SaveInDb::CheckInviteCodforGetCounterCod() {
  // Used as it stands when no count is stored; otherwise StoredCount replaces it.
  int g = CounterCodGhabli;
  if (Prefs::has(keys::CounterCod)) {
    if (!StoredCount(keys::CounterCod, kMaxInvitees, g)) {
      // Not a count this poll ever stored: the server's count takes its place and pays
      // nothing, since how many were paid before cannot be known.
      eng::logLine("db: stored \"CounterCod\" is no count; corrected to the server's " + std::to_string(CounterCod));
      Prefs::set(keys::CounterCod, CounterCod);
      CounterCodGhabli = CounterCod;
      return SearchInvitecodForSuggestAndMessage();
    }
    CounterCodGhabli = g;
  }
  // A server count that has fallen below the stored one pays nothing either, and the stored count
  // is kept.
  if (g >= CounterCod) return SearchInvitecodForSuggestAndMessage();
  // Neither the wallet nor the stored count has changed yet, so the difference is still due then.
  // The suggestion and message steps wait as well.
  if (!Prefs::has(keys::InsertInviteCode) || ScrollMenu::InGame()) return;  // waits for a later poll
  auto rows = InviterRows(g, CounterCod);
  int total = 0;
  tCoin.fill(0);
  for (std::size_t i = 0; i < rows.size() && i < tCoin.size(); ++i) {
    // For a rise from 3 to 17 the slots hold 140, 800 and 180, and the total is 1120. There is one
    // slot for each of the five tiers.
    tCoin[i] = MulSat(rows[i].first, rows[i].second);
    total = Prefs::addSat(total, tCoin[i]);
  }
  {
    // Coins and count change together: a credit without the new count would pay the same invitees
    // at the next poll.
    Prefs::Transaction tx;
    if (CoinManager* wallet = CoinManager::instance) wallet->Credit(total);
    Prefs::set(keys::CounterCod, CounterCod);
  }
  CounterCodGhabli = CounterCod;
  showReward(std::to_string(CounterCod - g) + " نفر با کد دعوت شما وارد بازی شدند\nجایزه شما", "ادامه بازی", rows,
             true, false);
}

void SaveInDb::SearchInvitecodForSuggestAndMessage() {
  if (SuggestedCount <= 0) return CallMessage();
  {
    Prefs::Transaction tx;
    if (CoinManager* wallet = CoinManager::instance) wallet->Credit(MulSat(10, SuggestedCount));
  }
  showReward(std::to_string(SuggestedCount) + " کلمه پیشنهادی شما تأیید شد\nجایزه شما", "ادامه بازی",
             {{SuggestedCount, 10}}, true, false);
  // Cleared after the reward text and row have used it. The post resets the server's count too,
  // since the poll takes the number from there.
  SuggestedCount = 0;
  post("SaveSuggestCount.php", {{"Invite-CodPost", InviteCodeDevice}, {"SugWordsCount-Post", "0"}});
}

void SaveInDb::CallMessage() {
  if (!Message0.empty()) {
    MessageBox::ShowNotice(this, kHeader, Message0, MessageBox::ColorButton::Green, "ادامه بازی");
    // SaveMessage posts an empty message for this code and then makes the version report itself,
    // so a due report is not skipped when there is a message.
    startRoutine(SaveMessage(InviteCodeDevice));
  } else if (SaveLastVersion) {
    CallSaveVersionName();
  }
}

eng::Routine SaveInDb::SaveMessage(std::string code) {
  auto req =
      plat::Platform::get().http.post(url("SaveMessage.php"), {{"Invite-CodPost", code}, {"Message-Post", ""}});
  co_await eng::WaitFor(req);
  // Goes on even when the request failed, since the report does not depend on it.
  if (SaveLastVersion) CallSaveVersionName();
}

void SaveInDb::CallSaveVersionName() {
  if (Reachable()) startRoutine(SaveVersionNameToDb(InviteCodeDevice, LastVersion));
}

// What is stored on success is the version that was sent, even if LastVersion has changed during
// the wait.
eng::Routine SaveInDb::SaveVersionNameToDb(std::string code, std::string version) {
  auto req = plat::Platform::get().http.post(url("SaveVersionName.php"),
                                             {{"Invite-CodPost", code}, {"VersionName-Post", version}});
  co_await eng::WaitFor(req);
  // A failed request is not an answer: the report stays due for the next run.
  if (!req->inError() && req->text() != "false") Prefs::set(keys::LastVersion, version);
}

void SaveInDb::CallSaveLastDateLastLevel() {
  // The size test also covers an empty code.
  if (!Reachable() || InviteCodeDevice.size() < 2) return;
  DateForSaveInDb = Prefs::get(keys::DateForSaveInDb);
  // With no stored date there is no progress to report.
  if (DateForSaveInDb.empty()) return;
  post("SaveDateLevelCoincount.php", {{"Invite-CodPost", InviteCodeDevice},
                                      {"LastDate-Post", DateForSaveInDb},
                                      {"LastLevel-Post", std::to_string(Prefs::get(keys::LastLevelName))},
                                      {"CoinCount-Post", std::to_string(Prefs::get(keys::Coin))}});
}

// ------------------------------------------------------------------ gift codes

void SaveInDb::ShowCodeHadyePanel() {
  SoundSet::Click();
  // Left on, it would make SabtCodeHadye ignore the button.
  SabtHadye = false;
  if (InputCodeHadye) InputCodeHadye->setText("");
  eng::GameObject* frame = Frame(CodeHadyePanel, "BackCodeHadye");
  if (!frame) return;
  if (DialogController* dc = DialogController::instance) dc->AddWindowToList(frame, true);
  if (PanelShowAndHideAnimation* p = PanelShowAndHideAnimation::instance) {
    p->ShowPanel(frame, 0.6f, 0);
  } else {
    CodeHadyePanel->setActive(true);
    frame->setActive(true);
  }
}

void SaveInDb::closeGiftPanel() {
  // Finds the same object that ShowCodeHadyePanel put in the window list, so the entry removed is
  // the one that was added.
  eng::GameObject* frame = Frame(CodeHadyePanel, "BackCodeHadye");
  if (DialogController* dc = DialogController::instance; dc && frame) dc->RemoveLastWindowFromList(frame);
  if (CodeHadyePanel) CodeHadyePanel->setActive(false);
}

void SaveInDb::ExitCodeHadyePanel() {
  SoundSet::Click();
  if (InputCodeHadye) InputCodeHadye->setText("");
  closeGiftPanel();
  // This is how closing the panel calls off a running check: CheckCodeHadye looks at the flag
  // before it pays.
  SabtHadye = false;
}

void SaveInDb::SabtCodeHadye() {
  if (!InputCodeHadye || InputCodeHadye->text().empty() || SabtHadye) return;
  SoundSet::Click();
  // Before any server time there is no latest version to compare with: refused as old.
  const std::string latest = TimeManager::instance ? TimeManager::instance->_currentVersion : std::string();
  if (!TimeManager::IsInteger(latest) ||
      VersionGame::Dotless(build::AppVersion) < TimeManager::ReadInteger(latest)) {
    notice(kGiftVersion);
    return;
  }
  // Set after the version test, so a refusal there leaves the button usable.
  SabtHadye = true;
  std::string code = CleanGiftCode(InputCodeHadye->text());
  InputCodeHadye->setText(code);
  // Compared in lower case, so a redeemed "AbC9" is also recognised when typed as "abc9". The
  // request still sends the letters as typed.
  SLower = Lower(code);
  if (Prefs::get(keys::CodeHadye) == SLower) {
    notice(kGiftUsedHere);
    SabtHadye = false;
    return;
  }
  startRoutine(CheckCodeHadye(code));
}

eng::Routine SaveInDb::CheckCodeHadye(std::string code) {
  auto req = plat::Platform::get().http.post(url("CodeHadye/CheckCodeHadyeJadid.php"), {{"Code-Post", code}});
  co_await eng::WaitFor(req);
  if (!req->inError() && req->text() == "false") {
    if (SabtHadye) {
      notice(kGiftBad);
      SabtHadye = false;
    }
    co_return;
  }
  std::vector<std::string> f = Fields(req->text());
  // The reply is uses left, coins and the code: "5,100,AbC9". An empty uses field reads as 0 and
  // leads to the "used up" message below, while coins must be at least 1.
  int count = 0, coins = 0;
  // Believed only for the code asked about, with coins and uses a gift code can have.
  if (req->inError() || f.size() != 3 || !ReadInt(f[0], count, 0, kMaxGiftUses, true) ||
      !ReadInt(f[1], coins, 1, kMaxGiftCoins) || Lower(f[2]) != Lower(code)) {
    if (SabtHadye) notice(kNoServer);  // the message takes the loading overlay away
    SabtHadye = false;
    co_return;
  }
  CountHadye = count;
  CoinHadye = coins;
  SLower = Lower(f[2]);
  // Follows the reply even when the panel has been closed: the button is hidden if this code was
  // the one last redeemed here.
  if (BtnCodeHadye) BtnCodeHadye->setActive(Prefs::get(keys::CodeHadye) != SLower);
  if (!SabtHadye) co_return;  // the panel was closed meanwhile: nothing is paid
  if (CountHadye <= 0) {
    closeGiftPanel();
    notice(kGiftGone);
    SabtHadye = false;
    co_return;
  }
  hideLoading();
  // With 5 uses left it posts 4. CountHadye is at least 1 at this point, so the number does not
  // fall below 0.
  post("CodeHadye/SaveCodeHadyeCount.php", {{"Code-Post", code}, {"Counter-Post", std::to_string(CountHadye - 1)}});
  ResaveScoreHadye();
}

void SaveInDb::ResaveScoreHadye() {
  {
    // The stored code is what refuses a second use on this device, so it is kept together with the
    // coins.
    Prefs::Transaction tx;
    Prefs::set(keys::CodeHadye, SLower);
    if (CoinManager* wallet = CoinManager::instance) wallet->Credit(CoinHadye);
  }
  if (BtnCodeHadye) BtnCodeHadye->setActive(false);
  hideLoading();
  // Closed before the reward message is put up, so its window entry is gone by then.
  closeGiftPanel();
  showReward("دوست عزیز، شما هدیه خود را دریافت کردید، با تشکر از همراهی شما\nجایزه شما", "ادامه بازی",
             {{0, CoinHadye}}, false, false);
  SabtHadye = false;
}
