#pragma once
// Tells the player, once each, when progress is not being kept: the saved game was damaged
// and kept aside (with the kept file's name), the store cannot be written this session (a
// read-only folder, a full disk), a write failed mid-session and storing stopped, or another
// program has held the save file for a while (the writes wait; storing resumes by itself).
// The app hands over what the store reported.
#include "engine/Component.h"
#include "engine/Store.h"

class StoreNotice : public eng::Component {
 public:
  static eng::Store::OpenReport opened;  // what opening the store found
  static bool writeFailed;               // raised by the store when storing stopped

  // A busy save file is told only when it lasts this long (game seconds): a backup or a
  // sync tool holds it for a moment.
  static constexpr float kBusyTellAfter = 5.f;

  static constexpr const char* kSetAside =
      "فایل ذخیره بازی آسیب دیده بود و بازی از ابتدا شروع شد. فایل قبلی با این نام نگه داشته شد:";
  static constexpr const char* kCannotKeep = "پیشرفت بازی در این نوبت ذخیره نمی‌شود؛ فایل ذخیره در دسترس نیست.";
  static constexpr const char* kReadOnly =
      "پوشه ذخیره بازی فقط‌خواندنی است؛ پیشرفت شما نمایش داده می‌شود ولی در این نوبت ذخیره نمی‌شود.";
  static constexpr const char* kFull =
      "حافظه دستگاه پر است؛ پیشرفت شما نمایش داده می‌شود ولی در این نوبت ذخیره نمی‌شود.";
  static constexpr const char* kWriteFailed =
      "ذخیره پیشرفت بازی ممکن نشد (شاید حافظه دستگاه پر است). از این پس تا بستن بازی چیزی ذخیره نمی‌شود.";
  static constexpr const char* kBusy =
      "برنامه دیگری فایل ذخیره بازی را در دست دارد. پیشرفت شما نگه داشته می‌شود و وقتی فایل آزاد شد ذخیره می‌شود.";
  static constexpr const char* kBusyAtStart = "برنامه دیگری فایل ذخیره بازی را در دست دارد؛ منتظر آزاد شدن آن هستیم.";

  void onFirstFrame() override;
  void update() override;

 private:
  void tell(const std::string& message);
  bool toldFailure_ = false;
  bool toldBusy_ = false;
  float busyFor_ = 0;
};
