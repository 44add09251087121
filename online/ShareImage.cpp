/*
 * Runs two kinds of work: sharing through the platform, and keeping a local set of banner
 * pictures. Each share button checks the network, then starts a routine that hands text and a
 * picture to the platform and keeps a busy flag up for one more second. For banners, CheckMyBanner
 * compares the server's tag and count with the stored ones, DownloadBanner fetches one missing
 * picture per call, and ShowBannerInWinpanel steps through the finished set. The stored
 * MyBannerDateDownload key links these steps: it is written only when the last picture is saved,
 * so its presence means the set can be shown.
 */
#include "online/ShareImage.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "online/ForInApp.h"
#include "online/SaveInDb.h"
#include "online/TimeManager.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "puzzle/GameManager.h"
#include "shell/DialogController.h"
#include "shell/MessageBox.h"
#include "shell/Prefs.h"

namespace {

bool Reachable() { return plat::Platform::get().reachability.reachable(); }

// Nothing is put between host and path, so the path must begin with a slash, as kInvitePath and
// kBannerPath do.
std::string WebUrl(const std::string& path) { return "https://" + plat::Platform::get().webHost() + path; }

}  // namespace

void ShareImage::onFirstFrame() {
  if (!forInApp && scene()) forInApp = scene()->findComponent<ForInApp>(true);
}

void ShareImage::onDestroyed() {
  // The banner's texture goes with the renderer, which may be gone already.
  bannerTexture_ = 0;
  // Only the registered component clears the pointer; a second one being destroyed must leave the
  // first in place.
  if (instance == this) instance = nullptr;
}

void ShareImage::update() {
  // The label's own text serves as the "done" mark: once a code is written there, later frames
  // stop at that test and no longer ask for the network or the stored key.
  if (!txt1 || !txt1->text.empty() || !Reachable() || !Prefs::has(keys::InviteCodeDevice)) return;
  SetInviteCode(Prefs::get(keys::InviteCodeDevice));
}

std::string ShareImage::shareLink() const {
  // The component's own ForInApp comes first, then the global one. With neither, the link is empty
  // and the message ends after its line break.
  if (forInApp) return forInApp->shareLink;
  return ForInApp::instance ? ForInApp::instance->shareLink : std::string();
}

std::string ShareImage::InviteText() const {
  return "من دارم #کوروان بازی میکنم. یه ورزش عالی واسه مغز. لطفا با کد دعوت " + InviteCod +
         " بیا توی بازی تا هردومون سکه جایزه بگیریم و ذهنت رو به چالش بکش. " + "لینک دانلود : " + "\n" +
         shareLink();
}

std::string ShareImage::ScreenshotText() const {
  return "من دارم #کوروان بازی میکنم. بدجوری توی این مرحله به بن بست خوردم. لطفا کمکم کن. منتظرماااا. راستی با کد "
         "دعوت  " +
         InviteCod + " بیا توی بازی تا هردومون سکه جایزه بگیریم. " + "لینک دانلود : " + "\n" + shareLink();
}

void ShareImage::noNetwork(bool red) {
  MessageBox::ShowNotice(this, SaveInDb::kHeader, SaveInDb::kNoNet,
                         red ? MessageBox::ColorButton::Red : MessageBox::ColorButton::Green, SaveInDb::kOk);
}

// ------------------------------------------------------------------ the invite panel

void ShareImage::InviteFrendPanelShow() {
  if (!Reachable()) return noNetwork(true);
  // Without a code this tap only asks for one and returns; the panel is not opened here.
  if (InviteCod.empty()) {
    if (SaveInDb::instance) SaveInDb::instance->CreateInviteCod();
    return;
  }
  if (IsProccessing) return;
  DialogController* dc = DialogController::instance;
  if (AdsManager* ads = AdsManager::instance; ads && ads->PanelSeke) {
    // The free-coins panel leaves the window list and is hidden before the invite panel is added,
    // so the list does not hold both.
    if (dc) dc->RemoveLastWindowFromList(ads->PanelSeke);
    ads->PanelSeke->setActive(false);
    if (eng::GameObject* parent = ads->PanelSeke->parent()) parent->setActive(false);
  }
  if (!InviteFrendPanel) return;
  if (dc) dc->AddWindowToList(InviteFrendPanel, true);
  // Opens at full size whatever scale the frame was left with.
  InviteFrendPanel->setLocalScale({1, 1, 1});
  InviteFrendPanel->setActive(true);
  // The holder was switched off along with the frame when the panel was built, so it must be
  // switched on too.
  if (eng::GameObject* parent = InviteFrendPanel->parent()) parent->setActive(true);
}

void ShareImage::InviteFrends() {
  if (!Reachable()) return noNetwork(false);
  plat::DataFolder& files = plat::Platform::get().files;
  // The first invitation downloads the picture and later ones share the stored copy.
  if (files.exists(kInvitePicture)) {
    startRoutine(SendInvite(files.pathOf(kInvitePicture)));
    return;
  }
  // Switched on only: the picture's download is short and ends either way.
  if (DialogController* dc = DialogController::instance; dc && dc->Loading) dc->Loading->setActive(true);
  startRoutine(loadSpriteImageFromUrl(WebUrl(kInvitePath), false, 0));
}

eng::Routine ShareImage::SendInvite(std::string destination) {
  IsProccessing = true;
  plat::Platform::get().share.share(InviteText(), kSubject, destination);
  co_await eng::Seconds(1.0f);
  IsProccessing = false;
}

// ------------------------------------------------------------------ the screenshot

void ShareImage::takeScreenShotAndShare() {
  // Done before the checks, so the help panel also closes when the tap ends in a notice or a
  // request for a code.
  if (GameManager::instance) GameManager::instance->PanelHelpHide();
  if (!Reachable()) return noNetwork(false);
  if (InviteCod.empty()) {
    if (SaveInDb* db = SaveInDb::instance) {
      db->BtnClick = "AzDostetBepors";
      db->CreateInviteCod();
    }
    return;
  }
  // One flag covers the capture and the share after it, so a second tap cannot replace the file in
  // between.
  if (IsProccessingScreenShot) return;
  startRoutine(takeScreenshotAndSave());
}

eng::Routine ShareImage::takeScreenshotAndSave() {
  IsProccessingScreenShot = true;
  plat::DataFolder& files = plat::Platform::get().files;
  // The frame loop writes the capture once this frame is drawn. The last screenshot goes
  // first, so a frame that could not be captured never shares an old picture.
  files.remove(kScreenShot);
  files.requestCapture(kScreenShot);
  // Gives the frame loop up to three frames to write the file; when the first frame does it, the
  // wait ends after one.
  for (int i = 0; i < 3 && files.capturePending(); ++i) co_await eng::NextFrame();
  // A request left standing could still write the file after this routine has given up on it.
  if (files.capturePending()) files.cancelCapture();
  // Lowered before the file is checked, so a failed capture leaves the button usable;
  // shareScreenshot raises it again.
  IsProccessingScreenShot = false;
  if (!files.exists(kScreenShot)) {
    eng::logLine("share: the screen could not be captured");
    co_return;
  }
  startRoutine(shareScreenshot(files.pathOf(kScreenShot)));
}

eng::Routine ShareImage::shareScreenshot(std::string destination) {
  IsProccessingScreenShot = true;
  plat::Platform::get().share.share(ScreenshotText(), kSubject, destination);
  co_await eng::Seconds(1.0f);
  IsProccessingScreenShot = false;
}

// ------------------------------------------------------------------ pictures

eng::Routine ShareImage::loadSpriteImageFromUrl(std::string URL, bool Banner, int BannerNumber) {
  // Copied before the wait, because CheckMyBanner can change the tag while the download runs.
  const std::string set = MyBannerDateUpload;
  auto req = plat::Platform::get().http.download(URL);
  co_await eng::WaitFor(req);
  plat::DataFolder& files = plat::Platform::get().files;
  if (!Banner) {
    // Comes before the error test, so the loading sign goes away after a failed download as well.
    if (DialogController* dc = DialogController::instance; dc && dc->Loading) dc->Loading->setActive(false);
    if (req->inError() || !plat::storePictureAsPng(files, kInvitePicture, req->text())) co_return;
    startRoutine(SendInvite(files.pathOf(kInvitePicture)));
    co_return;
  }
  // A picture of a set the server has replaced meanwhile is not kept under the new set.
  if (req->inError() || set != MyBannerDateUpload || BannerNumber < 1 || BannerNumber > MyBannerCount) co_return;
  if (!plat::storePictureAsPng(files, BannerFile(BannerNumber), req->text())) co_return;
  // Pictures are fetched lowest missing number first, so the last one completes the set. In a set
  // of 3, pictures 1 and 2 are only stored, and picture 3 also writes the keys.
  if (BannerNumber == MyBannerCount) {
    Prefs::Transaction tx;
    Prefs::set(keys::MyBannerDateDownload, MyBannerDateUpload);
    Prefs::set(keys::MyBannerCountDownload, MyBannerCount);
    Prefs::set(keys::MyBannerNumberShow, 1);
  }
}

// ------------------------------------------------------------------ banners

int ShareImage::BannerCount(const std::string& value) {
  if (!TimeManager::IsInteger(value)) return 0;
  long long n = TimeManager::ReadInteger(value);
  // Clamped as a long long before narrowing, so 5000000000 becomes 64 instead of wrapping in an
  // int.
  return int(std::clamp<long long>(n, 0, kMaxBanners));
}

void ShareImage::CheckMyBanner() {
  TimeManager* tm = TimeManager::instance;
  if (!tm) return;
  MyBannerCount = BannerCount(tm->_currentBannerCountForDownload);
  MyBannerDateUpload = tm->_currentDateUploadBaners;
  if (Prefs::has(keys::MyBannerDateDownload)) {
    const int stored = Prefs::get(keys::MyBannerCountDownload);
    // Both must match: a changed count under the same tag also drops the stored set.
    if (Prefs::get(keys::MyBannerDateDownload) == MyBannerDateUpload && stored == MyBannerCount) return;
    plat::DataFolder& files = plat::Platform::get().files;
    // Uses the stored count, not the new one: going from 3 banners to 5, files 1 to 3 are removed.
    // The clamp bounds the loop should the stored number be out of range.
    for (int i = 1; i <= std::clamp(stored, 0, kMaxBanners); ++i)
      if (files.exists(BannerFile(i))) files.remove(BannerFile(i));
    Prefs::Transaction tx;
    Prefs::remove(keys::MyBannerDateDownload);
    Prefs::remove(keys::MyBannerCountDownload);
    Prefs::remove(keys::MyBannerNumberShow);
  }
  if (MyBannerCount > 0) DownloadBanner();
}

void ShareImage::DownloadBanner() {
  if (!Reachable()) return;
  plat::DataFolder& files = plat::Platform::get().files;
  for (int i = 1; i <= MyBannerCount; ++i) {
    if (files.exists(BannerFile(i))) continue;
    startRoutine(loadSpriteImageFromUrl(WebUrl(kBannerPath + std::to_string(i) + ".png"), true, i));
    // One download per call; the next missing picture waits for the next server reply or win.
    return;
  }
}

void ShareImage::ShowBannerInWinpanel() {
  if (!Reachable() || Prefs::get(keys::SoravindSaveNameAndTel)) return;
  if (Prefs::has(keys::MyBannerDateDownload)) {
    const int shown = Prefs::get(keys::MyBannerNumberShow);
    // Wraps at the end of the set: with 3 banners, 2 is followed by 3, and 3 by 1.
    const int next = shown < Prefs::get(keys::MyBannerCountDownload) ? shown + 1 : 1;
    // Saved before the file is looked for, so a missing picture is passed over at the next win
    // instead of blocking the turn.
    Prefs::set(keys::MyBannerNumberShow, next);
    plat::DataFolder& files = plat::Platform::get().files;
    if (files.exists(BannerFile(next))) {
      LoadMyBanner(files.pathOf(BannerFile(next)));
      return;
    }
    if (MyBanner) MyBanner->setActive(false);
  }
  // Reached when the set is unfinished or a file is missing. MyBannerCount is 0 until
  // CheckMyBanner has set it, and until then nothing is fetched.
  DownloadBanner();
}

void ShareImage::LoadMyBanner(const std::string& Filepath) {
  if (Prefs::get(keys::SoravindSaveNameAndTel)) return;
  eng::RenderBackend& render = eng::Services::render();
  // Loaded before the old texture is freed, so on failure the banner is just hidden and
  // bannerTexture_ still names the previous texture.
  eng::TextureInfo t = render.loadTexture(Filepath);
  if (!t.id) {
    if (MyBanner) MyBanner->setActive(false);
    return;
  }
  if (bannerTexture_) render.freeTexture(bannerTexture_);
  bannerTexture_ = t.id;
  if (MyBannerImage) {
    MyBannerImage->setTexture(t, Filepath);
    // One pixel a canvas unit, centred where the scene put the banner, shrunk to its room.
    const float w = float(std::max(t.width, 1)), h = float(std::max(t.height, 1));
    // The 1 keeps small pictures from being enlarged. With the default room of 1000 by 300, a 1250
    // by 300 picture gets k = 0.8 and is shown at 1000 by 240.
    const float k = std::min({1.f, MyBannerFit.x / w, MyBannerFit.y / h});
    MyBannerImage->gameObject()->setSizeDelta({w * k, h * k});
  }
  if (MyBanner) MyBanner->setActive(true);
}
