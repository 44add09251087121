#pragma once
// Tells the player, once each, when progress is not being kept: the saved game was damaged
// and kept aside (with the kept file's name), the store cannot be written this session, or a
// write failed mid-session and storing stopped. The app hands over what the store reported.
#include "engine/Component.h"
#include "engine/Store.h"

class StoreNotice : public eng::Component {
 public:
  static eng::Store::OpenReport opened;  // what opening the store found
  static bool writeFailed;               // raised by the store when storing stopped

  static constexpr const char* kSetAside =
      "فایل ذخیره بازی آسیب دیده بود و بازی از ابتدا شروع شد. فایل قبلی با این نام نگه داشته شد:";
  static constexpr const char* kCannotKeep = "پیشرفت بازی در این نوبت ذخیره نمی‌شود؛ فایل ذخیره در دسترس نیست.";
  static constexpr const char* kWriteFailed =
      "ذخیره پیشرفت بازی ممکن نشد (شاید حافظه دستگاه پر است). از این پس تا بستن بازی چیزی ذخیره نمی‌شود.";

  void onFirstFrame() override;
  void update() override;

 private:
  void tell(const std::string& message);
  bool toldFailure_ = false;
};
