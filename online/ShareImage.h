#pragma once
// Sharing and promotional banners: the invite panel shares the invitation picture with the
// device's invite code and the store's download link; the game screen's ask-a-friend button
// shares a screenshot of the level. The banners are a numbered set on the web host that the
// server's settings count and tag: they are fetched one at a time into the data folder,
// dropped when the set changes, and shown in turn on the win panel.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"

class ForInApp;

class ShareImage : public eng::Component {
 public:
  inline static ShareImage* instance = nullptr;  // the first one created stays

  static constexpr const char* kInvitePicture = "Quorvane.png";
  static constexpr const char* kScreenShot = "QuorvaneScreenShot.png";
  static constexpr const char* kInvitePath = "/GamesApk/quorvane/InviteFriends/Quorvane.png";
  static constexpr const char* kBannerPath = "/GamesApk/quorvane/BannerSoravind/Banner";
  static constexpr const char* kSubject = "Subject goes here";
  // More banners than this are not fetched, whatever the server's count says.
  static constexpr int kMaxBanners = 64;

  ForInApp* forInApp = nullptr;       // found on the first frame; its shareLink
  std::string InviteCod;              // the device's invite code, for sharing
  eng::GameObject* InviteFrendPanel = nullptr;  // the invite panel's frame
  eng::Text* txt1 = nullptr;          // the code on the invite panel
  bool IsProccessing = false;         // an invitation share is under way (1 s)
  bool IsProccessingScreenShot = false;  // a screenshot is taken or shared (capture and 1 s)
  eng::GameObject* MyBanner = nullptr;   // the banner of the win panel
  eng::Image* MyBannerImage = nullptr;   // its picture
  // The room under the win panel: a picture from the server is shrunk to fit it, so that it
  // never reaches the panel's buttons whatever its size (canvas units).
  eng::Vec2 MyBannerFit{1000, 300};
  int MyBannerCount = 0;                 // banners in the server's set
  std::string MyBannerDateUpload;        // the server set's tag

  void onRegister() override {
    if (!instance) instance = this;
  }
  void onFirstFrame() override;
  void update() override;
  void onDestroyed() override;

  void SetInviteCode(const std::string& code) {
    InviteCod = code;
    if (txt1) txt1->text = code;
  }

  // The invite button of the free-coins panel.
  void InviteFrendPanelShow();
  // The share button of the invite panel.
  void InviteFrends();
  // The ask-a-friend button of the game screen.
  void takeScreenShotAndShare();

  // After every server reply: the server's set against the cache.
  void CheckMyBanner();
  // Fetches the first missing banner of the set, and only that one.
  void DownloadBanner();
  // At every win: the next banner of a complete cache.
  void ShowBannerInWinpanel();
  void LoadMyBanner(const std::string& Filepath);

  static std::string BannerFile(int i) { return "Banner" + std::to_string(i) + ".png"; }
  // The server's count as this client takes it: a whole number within 0..kMaxBanners, else 0.
  static int BannerCount(const std::string& value);
  std::string InviteText() const;
  std::string ScreenshotText() const;

 private:
  eng::Routine loadSpriteImageFromUrl(std::string URL, bool Banner, int BannerNumber);
  eng::Routine SendInvite(std::string destination);
  eng::Routine takeScreenshotAndSave();
  eng::Routine shareScreenshot(std::string destination);
  void noNetwork(bool red);
  std::string shareLink() const;

  int bannerTexture_ = 0;  // the texture this component loaded for the banner
};
