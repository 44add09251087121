#pragma once
// The game's client of its backend: the device's invite code, the invite entry of a first
// launch, the poll that pays inviters, approved suggestions and shows the staff message, the
// reports, and gift codes. Every request is a URL-encoded form POST; every reply plain text.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Routine.h"

namespace eng {
class Button;
class InputField;
class Text;
}

class SaveInDb : public eng::Component {
 public:
  inline static SaveInDb* instance = nullptr;

  std::string SerialNumberDvice;  // the device id; empty until the first frame
  eng::GameObject* InsertInviteCode = nullptr;  // the invite-entry panel (frame "BackInvite")
  eng::GameObject* BtnCodeHadye = nullptr;      // the gift-code button
  eng::GameObject* CodeHadyePanel = nullptr;    // the gift-code panel (frame "BackCodeHadye")
  eng::GameObject* EmailPanel = nullptr;
  eng::GameObject* SuggestedPanel = nullptr;                // the word-suggestion panel
  eng::GameObject* SuggestWordTekrariPanel = nullptr;       // "update first" instead of sending
  eng::GameObject* SuggestWordTekrariPanelInGame = nullptr;  // the word is already the game's
  eng::GameObject* NokateSuggestPanel = nullptr;            // the suggestion tips
  eng::InputField* txtInviteCod = nullptr;
  eng::InputField* InputCodeHadye = nullptr;
  eng::Text* Sucessed = nullptr;            // the suggestion panel's result line
  eng::Text* SucessedE = nullptr;           // the e-mail panel's result line
  eng::Text* Kalamat = nullptr;             // the suggested word as typed
  eng::InputField* InputEmail = nullptr;
  eng::Text* PlaceholderKalamat = nullptr;  // shown while no key is pressed

  std::string InviteCodeDevice;
  int UsedInCod = 0;
  int CounterCod = 0;
  int CoinHadye = 0;
  int CountHadye = 0;
  int CounterCodGhabli = 0;
  std::array<int, 5> tCoin{};
  int SuggestedCount = 0;
  std::string Message0;
  std::string LastVersion;       // the version a due report will send
  bool SaveLastVersion = false;  // a version report is due
  std::string DateForSaveInDb;
  bool SabtHadye = false;  // a gift-code check from the panel is under way
  std::string SLower;
  // The suggestion keyboard: its keys, children of one row in this order (each with a child
  // "Text" for its letter and "Back" that marks it used); the row's parent is the keyboard.
  std::vector<eng::Button*> btnKeybord;
  std::vector<eng::Button*> btnKeybordClicked;  // pressed, in order
  std::string keyboardType;                     // the word the pressed keys spell
  std::string BtnClick;  // the action to resume once the invite code is known

  // Build settings; tests put their own here.
  std::string staffDeviceCode;
  std::array<std::string, 2> partnerCodes;
  // The registrations review of the staff's device; started once per run.
  std::function<void()> startReview;

  // What a reply may say and still be believed; anything outside is a failed request.
  static constexpr int kMaxInvitees = 100000;    // invitees of one code, in all
  static constexpr int kMaxSuggestions = 1000;   // approved suggestions paid by one poll
  static constexpr int kMaxGiftCoins = 100000;   // coins of one gift code
  static constexpr int kMaxGiftUses = 1000000;   // uses left of one gift code

  static constexpr const char* kPath = "/GamesApk/quorvane/InviteFriends/";
  static constexpr const char* kHeader = "کوروان";
  static constexpr const char* kOk = "متوجه شدم";
  static constexpr const char* kNoNet = "اتصال به اینترنت برقرار نیست یا سرعت اینترنت شما پایین است";
  static constexpr const char* kNoServer = "متاسفانه ارتباط با سرور برقرار نشد، لحظاتی بعد دوباره امتحان کنید";
  static constexpr const char* kBadInvite = "کد دعوت وارد شده صحیح نمی باشد";
  static constexpr const char* kAlreadyInvited = "این دستگاه قبلا با کد دعوت وارد شده است";
  static constexpr const char* kGiftVersion = "استفاده از کد هدیه فقط در آخرین نسخه بازی امکانپذیر می باشد";
  static constexpr const char* kGiftUsedHere = "کد هدیه وارد شده، قبلا توسط این دستگاه استفاده شده است";
  static constexpr const char* kGiftBad = "کد هدیه وارد شده صحیح نیست یا اعتبار آن به پایان رسیده است";
  static constexpr const char* kGiftGone =
      "متأسفانه دیر جنبیدی، تعداد مجاز استفاده از این کد هدیه به پایان رسیده.\nمنتظر کدهای هدیه جدید در کانال "
      "تلگرام ما باشید. باز هم به بهانه های مختلف هدایایی برای شما در نظر خواهیم گرفت";

  void onRegister() override;
  void onFirstFrame() override;
  void update() override;

  // The address of a backend script.
  std::string url(const std::string& script) const;

  // Invite code and invite entry.
  void CreateInviteCod();
  void SabteInviteCode();
  void StartGame();
  void CheckInviteForResaveScore();
  // The form an entered invite code is cleaned to; it is the server's code format.
  static std::string CleanInviteCode(const std::string& typed);
  // "Quor" then lower-case letters, digits or "_": what the cleaning leaves of a code.
  static bool IsInviteCode(const std::string& s);
  // Gift codes keep their letter case.
  static std::string CleanGiftCode(const std::string& typed);
  bool inviteEntryRunning() const { return inviteBusy_; }

  // The poll and the progress report (bound to the menu's showing).
  void CallGetAllNeeded();
  void CallSaveLastDateLastLevel();
  // The poll's reply into the fields; false, with nothing changed, when it does not read.
  bool ApplyAllNeeded(const std::string& reply);
  // The inviter's reward rows for invitees previous+1 .. total: (count, coins each).
  static std::vector<std::pair<int, int>> InviterRows(int previous, int total);

  // Gift codes.
  void ShowCodeHadyePanel();
  void ExitCodeHadyePanel();
  void SabtCodeHadye();

  // Word suggestions.
  static constexpr const char* kSaved = "اطلاعات با موفقیت ذخیره شد";
  static constexpr const char* kEnterWord = "لطفا کلمه را وارد کنید";
  static constexpr const char* kWordTooShort = "کلمه ارسالی باید حداقل سه حرفی باشد";
  static constexpr const char* kWordSent = "ارسال کلمه با موفقیت انجام شد.";
  static constexpr const char* kNotSent = "ارسال انجام نشد،دوباره سعی کنید.";
  static constexpr const char* kEnterEmail = "لطفا ایمیل را وارد کنید";
  static constexpr const char* kEmailSent = "ارسال ایمیل با موفقیت انجام شد.";
  void ShowSuggestedPanel();
  void ShowKeybordS();
  void OnClickBtnKeybord(eng::Text* txt);
  void OnClickBtnClear();
  void SeveSuggestedWordsCall();
  void DefaultKeyboard();
  void ExitNokateSuggestPanel();
  void ExitSuggestWordTekrariPanel();
  void ExitPm();

  // The e-mail panel of the game's end.
  void ShowEmailPanel();
  void SeveEmailCall();
  // The typed address without the characters a backend form never carries ("@" stays).
  static std::string CleanEmail(const std::string& typed);

  // The channel button: the messenger channel's link.
  void OzviyatTelegram();

 private:
  enum class Lookup { Friend, Own };
  eng::Routine CheckMobileCod(std::string id);
  eng::Routine LookupInvite(std::string code, Lookup kind);
  eng::Routine SaveUsedInCodPost(std::string code);
  eng::Routine GetAllNeeded(std::string code);
  eng::Routine SaveMessage(std::string code);
  eng::Routine SaveVersionNameToDb(std::string code, std::string version);
  eng::Routine CheckCodeHadye(std::string code);
  eng::Routine SaveSuggestedWords(std::string InviteCodPost, int LevelPost, std::string WordsPost,
                                  std::string DatePost);
  eng::Routine SaveEmail(std::string InviteCodPost, std::string EmailPost);
  void post(const std::string& script, std::vector<std::pair<std::string, std::string>> fields);

  void resumePending();
  void endInviteEntry();
  void notice(const std::string& text);
  void showReward(const std::string& text, const std::string& caption, const std::vector<std::pair<int, int>>& rows,
                  bool withTotal, bool startGameAfter);
  void hideLoading();
  void CheckInviteCodforGetCounterCod();
  void SearchInvitecodForSuggestAndMessage();
  void CallMessage();
  void CallSaveVersionName();
  void ResaveScoreHadye();
  void closeGiftPanel();
  void payInvitee(const std::string& friendCode);

  bool reviewStarted_ = false;
  bool inviteBusy_ = false;       // an invite entry runs from submit to its answer
  bool lookupRunning_ = false;    // its lookups have started
  std::string enteredCode_;       // the code as submitted
};
