// The promotional banners' cache against the server's set, their turn on the win panel,
// the pictures that reach the data folder, the registration form and the invitation share.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "app/Instances.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "online/ForInApp.h"
#include "online/ShareImage.h"
#include "online/Soravind.h"
#include "online/TimeManager.h"
#include "platform/FakeTransport.h"
#include "platform/Platform.h"
#include "shell/DialogController.h"
#include "shell/Prefs.h"

namespace {

namespace fs = std::filesystem;

const std::string kHost = "https://127.0.0.1:8443";
// Banners are numbered from 1 on the server, as they are in the data folder.
std::string BannerUrl(int i) { return kHost + ShareImage::kBannerPath + std::to_string(i) + ".png"; }
const std::string kInviteUrl = kHost + ShareImage::kInvitePath;
const std::string kFormUrl = kHost + "/GamesApk/quorvane/InviteFriends/soravind.php";

// A picture of that size, encoded as PNG or JPEG.
std::string Picture(int w, int h, bool jpeg = false) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
  // SDL_image saves to a path here, so the picture takes a detour through a temporary file. The
  // process id in its name keeps test programs that run side by side from overwriting each
  // other's.
  const std::string file = (fs::temp_directory_path() / ("quorvane-picture-" + std::to_string(::getpid()))).string();
  if (jpeg)
    IMG_SaveJPG(s, file.c_str(), 90);
  else
    IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  plat::DataFolder tmp(fs::temp_directory_path().string());
  // A picture that could not be written or read comes back as an empty string, which then fails in
  // the test that uses it.
  std::string bytes = tmp.read(fs::path(file).filename().string()).value_or("");
  fs::remove(file);
  return bytes;
}

// The size a stored picture decodes to; 0 x 0 when it does not.
std::pair<int, int> SizeOf(const std::string& path) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return {0, 0};
  std::pair<int, int> wh{s->w, s->h};
  SDL_FreeSurface(s);
  return wh;
}

// Compares the eight-byte PNG signature. Searching backwards from position 0 can match only at the
// start, so a signature further inside does not count.
bool IsPng(const std::string& bytes) { return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0; }

// A scene with only the sharing, banner and registration parts, on a real folder on disk. Prefs,
// the instances and the platform are global, so there can be one World at a time. The folder is
// the same for each World of a process, which is why it is emptied both before and after use.
struct World {
  eng::Scene s;
  std::shared_ptr<plat::FakeTransport> fake = std::make_shared<plat::FakeTransport>();
  fs::path dir = fs::temp_directory_path() / ("quorvane-share-test-" + std::to_string(::getpid()));
  TimeManager* time = nullptr;
  ShareImage* share = nullptr;
  Soravind* form = nullptr;
  DialogController* dc = nullptr;
  eng::GameObject* loading = nullptr;

  World() {
    Prefs::useInMemory();
    app::forgetInstances();
    // Removes what an earlier run with the same process id may have left. A stray banner file
    // would be taken for part of the cache.
    fs::remove_all(dir);
    fs::create_directories(dir);
    plat::Platform::install(std::make_unique<plat::Platform>(plat::Platform::Options{dir.string(), fake}));
    s.build([&] {
      eng::GameObject* m = s.create("Managers");
      dc = m->addChild("DialogController")->add<DialogController>();
      time = m->addChild("TimeManager")->add<TimeManager>();
      m->addChild("ForInApp")->add<ForInApp>()->MarketName = 1;
      share = m->addChild("ShareImage")->add<ShareImage>();
      form = m->addChild("Soravind")->add<Soravind>();
      eng::GameObject* banner = s.create("MyBanner");
      share->MyBanner = banner;
      share->MyBannerImage = banner->add<eng::Image>();
      banner->setActive(false);
      // The panels are children of an inactive parent. The components hold the child, so a test
      // has to ask showing(), which takes the parent into account, and not only the child's own
      // flag.
      share->InviteFrendPanel = s.create("InviteFrendPanel")->addChild("BackInviteFrend");
      share->InviteFrendPanel->parent()->setActive(false);
      loading = dc->Loading = s.create("Loading");
      loading->setActive(false);
      eng::GameObject* panel = s.create("SoravindPanel")->addChild("BackSoravind");
      form->SoravindPanel = panel;
      form->NameAndFamily = panel->addChild("InputName")->add<eng::InputField>();
      form->Tel = panel->addChild("InputTel")->add<eng::InputField>();
      // Cuts typed input at 11 characters, the length of a full phone number, so a twelfth digit
      // is dropped and the field stays valid.
      form->Tel->characterLimit = 11;
      form->btnSabt = panel->addChild("BtnSabt")->add<eng::Button>();
      // Every change of either field checks both again, so the send button follows the pair,
      // whichever was edited last.
      for (eng::InputField* f : {form->NameAndFamily, form->Tel})
        f->onValueChanged.bindListener([this](const std::string&) { form->checkInputFields(); });
      panel->parent()->setActive(false);
      form->SoravindPmPanel = s.create("SoravindPmPanel")->addChild("BackSoravindPm");
      form->SoravindPmPanel->parent()->setActive(false);
    });
    s.setLive();
    s.step(0.01f);
  }
  ~World() {
    app::forgetInstances();
    // The error_code form does not throw, so a folder that can't be removed does not end the test
    // program from inside a destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  plat::DataFolder& files() { return plat::Platform::get().files; }
  // Each frame lasts 0.02 s and ends with a poll of the transport, so 55 frames are 1.1 s. A reply
  // that arrives in one frame's poll reaches the scene's step in the next.
  void settle(int frames = 4) {
    for (int i = 0; i < frames; ++i) {
      s.step(0.02f);
      plat::Platform::get().poll();
    }
  }
  // Plays the part of the server's time reply: the two values are put where ShareImage reads them,
  // then the check is run. Both arrive as text, so count may be anything, also "two" or "-5". No
  // frame passes here, so a request that it starts stays unanswered until settle.
  void reply(const std::string& count, const std::string& tag) {
    time->_currentBannerCountForDownload = count;
    time->_currentDateUploadBaners = tag;
    share->CheckMyBanner();
  }
  // A complete cache of `count` banners from an earlier run, banner `shown` last shown.
  void completeCache(const std::string& tag, int count, int shown = 1) {
    // The pictures alone are not a complete cache. The three prefs after them are what marks it as
    // one, and files without them are treated as a download that stopped halfway.
    for (int i = 1; i <= count; ++i) files().write(ShareImage::BannerFile(i), Picture(720, 240));
    Prefs::set(keys::MyBannerDateDownload, tag);
    Prefs::set(keys::MyBannerCountDownload, count);
    Prefs::set(keys::MyBannerNumberShow, shown);
  }
  std::vector<std::string> requested() const {
    std::vector<std::string> out;
    for (const auto& r : fake->sent()) out.push_back(r.url);
    return out;
  }
  // Looks at numbers 1 to 70 only; a file with a higher number would go unnoticed.
  std::set<int> bannerFiles() {
    std::set<int> out;
    for (int i = 1; i <= 70; ++i)
      if (files().exists(ShareImage::BannerFile(i))) out.insert(i);
    return out;
  }
  // The banner the win panel shows, by number; 0 when none shows.
  int shownBanner() const {
    // The number comes from the sprite's path: after the last "Banner", atoi reads digits up to
    // the dot, so "Banner12.png" gives 12. A sprite that is not a banner gives -1, which keeps it
    // apart from 0 for nothing shown.
    if (!share->MyBanner->activeSelf()) return 0;
    const std::string& p = share->MyBannerImage->sprite;
    auto at = p.rfind("Banner");
    return at == std::string::npos ? -1 : std::atoi(p.c_str() + at + 6);
  }
};

// A complete cache is kept only if both tag and count match the server's. Any other answer deletes
// its files and all three prefs, then fetching starts again at banner 1. An incomplete cache keeps
// its pictures and goes on at the first gap, so with banner 1 there it asks for 2. Zero, negative
// and unreadable counts all mean no banners and fetch nothing, and a huge count is cut to
// kMaxBanners.
TEST(BannerCache, ServerRepliesAgainstTheCache) {
  struct Case {
    const char* what;
    int cachedCount;        // a complete cache of "t1" with these banners; 0: none
    std::set<int> partial;  // files of an incomplete cache
    const char *count, *tag;
    std::set<int> filesAfter;
    bool cacheKept;
    std::vector<int> fetched;
    int setCount;
  } cases[] = {
      {"new tag and count 3 after a complete cache of 2", 2, {}, "3", "t2", {}, false, {1}, 3},
      {"same tag and count", 2, {}, "2", "t1", {1, 2}, true, {}, 2},
      {"same tag, another count", 2, {}, "3", "t1", {}, false, {1}, 3},
      {"count 0", 2, {}, "0", "t1", {}, false, {}, 0},
      {"a count that is not a number", 2, {}, "two", "t1", {}, false, {}, 0},
      {"no complete cache: its pictures stay", 0, {1}, "3", "t1", {1}, false, {2}, 3},
      {"a count beyond the cap", 0, {}, "100000", "t1", {}, false, {1}, ShareImage::kMaxBanners},
      {"a negative count", 0, {}, "-5", "t1", {}, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    // Banner 2 is set as last shown, not the default 1, so a cache that was rebuilt instead of
    // kept would be noticed by its turn.
    if (c.cachedCount) w.completeCache("t1", c.cachedCount, 2);
    for (int i : c.partial) w.files().write(ShareImage::BannerFile(i), Picture(720, 240));
    const std::string before = w.files().read("Banner1.png").value_or("");
    w.reply(c.count, c.tag);
    EXPECT_EQ(w.bannerFiles(), c.filesAfter);
    EXPECT_EQ(w.share->MyBannerCount, c.setCount);
    // The three prefs must be there together or not at all, as a part of them would describe a
    // cache that does not exist.
    for (bool has : {Prefs::has(keys::MyBannerDateDownload), Prefs::has(keys::MyBannerCountDownload),
                     Prefs::has(keys::MyBannerNumberShow)})
      EXPECT_EQ(has, c.cacheKept);
    if (c.cacheKept) {
      EXPECT_EQ(w.files().read("Banner1.png").value_or(""), before);
      EXPECT_EQ(Prefs::get(keys::MyBannerNumberShow), 2);
    }
    // Compares the whole list of requests in order, so a second download started by the same check
    // would fail the row as well.
    std::vector<std::string> want;
    for (int i : c.fetched) want.push_back(BannerUrl(i));
    EXPECT_EQ(w.requested(), want);
  }
}

// A call fetches one picture, the first that is not there, and does not go on by itself. The prefs
// are written only with the last picture, so a run that ends in between leaves an incomplete cache
// that the next one can continue.
TEST(BannerCache, OneBannerEachCallAndTheLastCompletesTheCache) {
  World w;
  w.fake->queue(BannerUrl(1), plat::HttpReply::ok(Picture(720, 240)));
  w.fake->queue(BannerUrl(2), plat::HttpReply::ok(Picture(600, 200, /*jpeg=*/true)));
  w.reply("2", "set-5");
  w.settle();
  EXPECT_EQ(w.bannerFiles(), (std::set<int>{1}));
  EXPECT_FALSE(Prefs::has(keys::MyBannerDateDownload));

  w.share->DownloadBanner();
  w.settle();
  EXPECT_EQ(w.bannerFiles(), (std::set<int>{1, 2}));
  EXPECT_EQ(Prefs::get(keys::MyBannerDateDownload), "set-5");
  EXPECT_EQ(Prefs::get(keys::MyBannerCountDownload), 2);
  EXPECT_EQ(Prefs::get(keys::MyBannerNumberShow), 1);
  // The JPEG was stored again as PNG, at its size.
  EXPECT_TRUE(IsPng(w.files().read("Banner2.png").value_or("")));
  EXPECT_EQ(SizeOf(w.files().pathOf("Banner2.png")), (std::pair{600, 200}));

  // Taken after both downloads, so the comparison shows that a further call on a full set sends
  // nothing.
  const std::size_t sent = w.fake->sent().size();
  w.share->DownloadBanner();  // every picture there: nothing to fetch
  EXPECT_EQ(w.fake->sent().size(), sent);
}

TEST(BannerCache, OnlyDecodedPicturesOfAllowedSizeAreStored) {
  // Wider than any picture the game decodes, though small as a file.
  const std::string huge = Picture(5000, 2);
  // The stored file depends on the decoded picture and the status, not on the reply having a body.
  // A valid PNG under status 404 is turned down, and so is one 5000 pixels wide although its file
  // is small. As the set has one banner, storing it also completes the cache, so file and date
  // pref must agree in each row.
  struct Case {
    const char* what;
    plat::HttpReply reply;
    bool stored;
  } cases[] = {
      {"a PNG", plat::HttpReply::ok(Picture(720, 240)), true},
      {"a JPEG", plat::HttpReply::ok(Picture(720, 240, true)), true},
      {"text that is no picture", plat::HttpReply::ok("<html>not found</html>"), false},
      {"a picture too large", plat::HttpReply::ok(huge), false},
      {"an error status with a picture", plat::HttpReply::withStatus(404, Picture(720, 240)), false},
      {"no answer", plat::HttpReply::failure("no route"), false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    w.fake->queue(BannerUrl(1), c.reply);
    w.reply("1", "t");
    w.settle();
    EXPECT_EQ(w.files().exists("Banner1.png"), c.stored);
    EXPECT_EQ(Prefs::has(keys::MyBannerDateDownload), c.stored);
    if (c.stored) {
      EXPECT_TRUE(IsPng(w.files().read("Banner1.png").value_or("")));
    }
    // A name that begins with a dot would be a temporary file from an unfinished write, so none
    // may remain after success or failure.
    for (const auto& e : fs::directory_iterator(w.dir))  // no temporary file is left behind
      EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
  }
}

// The old set's reply arrives after the new set has been announced. Both use the address and file
// name of banner 1, so the pictures have different sizes: 720 x 240 at the end shows that the late
// 300 x 100 one neither replaced nor preceded the new picture for good.
TEST(BannerCache, APictureOfAReplacedSetIsNotKept) {
  World w;
  w.fake->queue(BannerUrl(1), plat::HttpReply::ok(Picture(300, 100)), 3);  // the old set's, slow
  w.reply("2", "old");
  w.fake->queue(BannerUrl(1), plat::HttpReply::ok(Picture(720, 240)));
  w.reply("1", "new");
  // Eight frames instead of four, so the slow old reply has arrived by the time the result is
  // checked.
  w.settle(8);
  EXPECT_EQ(Prefs::get(keys::MyBannerDateDownload), "new");
  EXPECT_EQ(SizeOf(w.files().pathOf("Banner1.png")), (std::pair{720, 240}));
}

// The turn moves on before it shows: starting from 1 with three banners gives 2, 3, then back to
// 1. With a single banner it stays at 1. The number shown is stored each time, so the order
// continues in a later run.
TEST(BannerRotation, ACompleteCacheShowsInTurn) {
  struct Case {
    int count;
    std::vector<int> shown;
  } cases[] = {{3, {2, 3, 1, 2}}, {1, {1, 1, 1}}, {2, {2, 1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    World w;
    w.completeCache("t1", c.count);
    // Before the first server reply of this run: the cache shows, nothing is fetched.
    for (int want : c.shown) {
      w.share->MyBanner->setActive(false);  // as the win hides it first
      w.share->ShowBannerInWinpanel();
      EXPECT_EQ(w.shownBanner(), want);
      EXPECT_EQ(Prefs::get(keys::MyBannerNumberShow), want);
    }
    EXPECT_TRUE(w.fake->sent().empty());
  }
}

// Three reasons to show nothing: the next picture is gone, the player has registered, or there is
// no network. In the last two the stored number stays at 1, so no banner loses its turn.
TEST(BannerRotation, MissingPictureRegistrationAndNoNetwork) {
  {
    SCOPED_TRACE("a picture missing from the complete cache");
    World w;
    w.completeCache("t1", 3);
    w.reply("3", "t1");  // the cache is current
    // Banner 1 was the last shown, so 2 is next. With its file gone the win panel must hide the
    // banner left over from before and ask the server for number 2 alone.
    w.files().remove("Banner2.png");
    w.share->MyBanner->setActive(true);  // still up from an earlier win
    w.share->ShowBannerInWinpanel();
    EXPECT_EQ(w.shownBanner(), 0);
    EXPECT_EQ(w.requested(), std::vector<std::string>{BannerUrl(2)});
  }
  {
    SCOPED_TRACE("after the registration was sent");
    World w;
    w.completeCache("t1", 3);
    Prefs::set(keys::SoravindSaveNameAndTel, true);
    w.share->ShowBannerInWinpanel();
    EXPECT_EQ(w.shownBanner(), 0);
    // Loading a picture directly must respect the registration too, not only the call from the win
    // panel.
    w.share->LoadMyBanner(w.files().pathOf("Banner1.png"));
    EXPECT_EQ(w.shownBanner(), 0);
    EXPECT_EQ(Prefs::get(keys::MyBannerNumberShow), 1);
  }
  {
    SCOPED_TRACE("no network");
    World w;
    w.completeCache("t1", 3);
    plat::Platform::get().reachability.force(false);
    w.share->ShowBannerInWinpanel();
    EXPECT_EQ(w.shownBanner(), 0);
    EXPECT_EQ(Prefs::get(keys::MyBannerNumberShow), 1);
  }
}

// The button needs a name of at least two letters and a phone of exactly 11 digits. Letters are
// counted, not bytes: "ع" takes two bytes in UTF-8 and is still too short. Likewise "-0912123456"
// has 11 characters but only 10 digits.
TEST(RegistrationForm, NameAndPhoneEnableTheSendButton) {
  struct Case {
    const char *name, *tel;
    bool enabled;
  } cases[] = {
      {"عل", "0912123456", false},      // 10 digits
      {"عل", "09121234567", true},
      {"ع", "09121234567", false},      // one letter, whatever the phone
      {"ع", "0912123456", false},
      {"علی رضایی", "09121234567", true},
      {"", "09121234567", false},
      {"علی", "091212345678", true},    // the field stops at 11
      {"علی", "-0912123456", false},    // 11 characters, 10 digits
      {"علی2", "09121234567", true},    // the digit never enters the name field
  };
  World w;
  w.form->ShowSoravindPanel();
  w.settle(1);
  EXPECT_FALSE(w.form->btnSabt->interactable);  // from the first frame
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.tel);
    // typeText adds to what is there and goes through the field's filters, so both fields are
    // emptied first. One World serves all rows, and the button also has to switch off again
    // between them.
    w.form->NameAndFamily->setText("");
    w.form->Tel->setText("");
    w.form->NameAndFamily->typeText(c.name);
    w.form->Tel->typeText(c.tel);
    EXPECT_EQ(w.form->btnSabt->interactable, c.enabled);
  }
}

// The player counts as registered only if the reply is the saved text and the status is a success.
// Anything else leaves the form open, with the thank-you panel closed, and the dialog controller
// has to agree with what is on screen.
TEST(RegistrationForm, OnlyTheSavedReplyRegisters) {
  struct Case {
    const char* what;
    plat::HttpReply reply;
    bool registered;
  } cases[] = {
      {"saved", plat::HttpReply::ok(Soravind::kSaved), true},
      {"another text", plat::HttpReply::ok("false"), false},
      {"saved with an error status", plat::HttpReply::withStatus(500, Soravind::kSaved), false},
      {"no answer", plat::HttpReply::failure("no route"), false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    w.form->ShowSoravindPanel();
    w.settle(1);
    // The space at the end is typed on purpose: the name must be sent without it, while the one
    // between the two words stays.
    w.form->NameAndFamily->typeText("علی رضایی ");
    w.form->Tel->typeText("09121234567");
    w.fake->queue(kFormUrl, c.reply, 1);
    w.form->Sabt();
    w.form->Sabt();  // pressed again while the first is under way
    w.settle();
    ASSERT_EQ(w.fake->sentTo(kFormUrl).size(), 1u);
    EXPECT_EQ(w.fake->sentTo(kFormUrl)[0].fields,
              (plat::FormFields{{"nameandfamilyPost", "علی رضایی"}, {"telPost", "09121234567"}}));
    EXPECT_EQ(Prefs::get(keys::SoravindSaveNameAndTel), c.registered);
    EXPECT_EQ(w.form->SoravindPanel->showing(), !c.registered);  // open for another try
    EXPECT_EQ(w.form->SoravindPmPanel->showing(), c.registered);
    EXPECT_EQ(w.dc->IsOpen(w.form->SoravindPmPanel), c.registered);
    EXPECT_EQ(w.dc->IsOpen(w.form->SoravindPanel), !c.registered);
  }
}

// The disabled button is not the only barrier, as Sabt checks the fields itself. The four pairs
// break one rule each: a digit in the name, a letter among the 11 phone characters, two spaces in
// a row, a name of one letter.
TEST(RegistrationForm, FieldsThatAreNotReadyAreNeverSent) {
  World w;
  w.form->ShowSoravindPanel();
  w.settle(1);
  // Written from code, past the fields' own filters.
  for (auto [name, tel] : {std::pair{"Ali2", "09121234567"}, std::pair{"Ali", "0912123456x"},
                           std::pair{"Ali  Reza", "09121234567"}, std::pair{"A", "09121234567"}}) {
    w.form->NameAndFamily->setText(name);
    w.form->Tel->setText(tel);
    w.form->Sabt();
  }
  w.settle();
  EXPECT_TRUE(w.fake->sentTo(kFormUrl).empty());
}

// The picture is already in the data folder, so both calls share at once with no download. The
// second comes 10 frames, or 0.2 s, after the first and must still open the sheet.
TEST(Sharing, InvitationTwiceWithinASecondOpensTheSheetTwice) {
  World w;
  w.settle(1);
  w.share->SetInviteCode("Quor1234567");
  w.files().write(ShareImage::kInvitePicture, Picture(720, 720));
  auto& sheet = plat::Platform::get().share;
  w.share->InviteFrends();
  w.settle(10);
  w.share->InviteFrends();
  ASSERT_EQ(sheet.shared().size(), 2u);
  for (const auto& s : sheet.shared()) {
    EXPECT_EQ(s.subject, "Subject goes here");
    EXPECT_EQ(s.file, w.files().pathOf("Quorvane.png"));
    EXPECT_EQ(s.text, "من دارم #کوروان بازی میکنم. یه ورزش عالی واسه مغز. لطفا با کد دعوت Quor1234567 بیا توی "
                      "بازی تا هردومون سکه جایزه بگیریم و ذهنت رو به چالش بکش. لینک دانلود : \n"
                      "https://dl.quorvane.example/myket");
  }
  // Its guard keeps the invite panel from opening meanwhile, and lasts 1 s.
  w.share->InviteFrendPanelShow();
  EXPECT_FALSE(w.share->InviteFrendPanel->showing());
  // 55 frames are 1.1 s, just past the guard's second, so the same call that was ignored above now
  // opens the panel.
  w.settle(55);
  w.share->InviteFrendPanelShow();
  EXPECT_TRUE(w.share->InviteFrendPanel->showing());
  EXPECT_TRUE(w.dc->IsOpen(w.share->InviteFrendPanel));
}

// The first share has to download the picture and shows Loading meanwhile. Only a reply that
// decodes is stored and shared; after the others Loading is hidden, no file is left and no sheet
// opens.
TEST(Sharing, TheInvitationPictureIsFetchedOnceAndKept) {
  struct Case {
    const char* what;
    plat::HttpReply reply;
    bool shared;
  } cases[] = {
      {"a picture", plat::HttpReply::ok(Picture(720, 720)), true},
      {"no picture", plat::HttpReply::ok("oops"), false},
      {"no answer", plat::HttpReply::failure("no route"), false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    w.settle(1);
    w.share->SetInviteCode("Quor1234567");
    w.fake->queue(kInviteUrl, c.reply, 1);
    w.share->InviteFrends();
    EXPECT_TRUE(w.loading->activeSelf());
    // Loading is switched on directly and not opened as a dialog, so the dialog controller must
    // not list it.
    EXPECT_FALSE(w.dc->IsOpen(w.loading));
    w.settle();
    EXPECT_FALSE(w.loading->activeSelf());
    EXPECT_EQ(plat::Platform::get().share.shared().size(), c.shared ? 1u : 0u);
    EXPECT_EQ(w.files().exists("Quorvane.png"), c.shared);
    if (!c.shared) continue;
    w.settle(60);
    w.share->InviteFrends();  // kept: no second download
    // Still one request after the second share, while the sheet has opened twice: the stored file
    // was used.
    EXPECT_EQ(w.fake->sentTo(kInviteUrl).size(), 1u);
    EXPECT_EQ(plat::Platform::get().share.shared().size(), 2u);
  }
}

}  // namespace
