#pragma once
// The registration form behind the promotional banner: a name and an 11-digit phone number
// posted to the backend, then a thanks panel with the game's Eitaa channel. Once sent, no
// banner shows again. On the staff's device it also shows how many have registered since
// the staff last asked.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"

class ShareImage;

class Soravind : public eng::Component {
 public:
  static constexpr const char* kSaved = "اطلاعات با موفقیت ذخیره شد";
  static constexpr const char* kFailed = "ثبت اطلاعات با خطا مواجه شد، دوباره سعی کنید";

  ShareImage* shareImage = nullptr;         // found on the first frame: the banner
  eng::GameObject* SoravindPanel = nullptr;    // the form's frame
  eng::GameObject* SoravindPmPanel = nullptr;  // the thanks panel's frame
  eng::InputField* NameAndFamily = nullptr;
  eng::InputField* Tel = nullptr;
  eng::Button* btnSabt = nullptr;
  std::string _Url_soravind;       // empty: the backend's, set on the first frame
  std::string _Url_soravindforme;

  void onFirstFrame() override;

  void ShowSoravindPanel();
  void checkInputFields();
  void Sabt();
  void ShowWinPanel();
  void OzviyatEitta();
  void startCheckForMe();

  // What may be sent: a name of letters in words of single blanks, more than one letter;
  // a phone of exactly 11 digits.
  static bool NameReady(const std::string& name);
  static bool TelReady(const std::string& tel);
  bool sending() const { return sending_; }

 private:
  eng::Routine SaveNameAndTel(std::string NameAndFamily, std::string Tel);
  eng::Routine CheckNewRequest();
  bool sending_ = false;
};
