#include "shell/StoreNotice.h"

#include "engine/Log.h"
#include "shell/MessageBox.h"

eng::Store::OpenReport StoreNotice::opened{eng::Store::OpenState::Ok, {}, {}};
bool StoreNotice::writeFailed = false;

void StoreNotice::tell(const std::string& message) {
  MessageBox::ShowNotice(this, "کوروان", message, MessageBox::ColorButton::Red, "متوجه شدم");
}

void StoreNotice::onFirstFrame() {
  using S = eng::Store::OpenState;
  switch (opened.state) {
    case S::SetAside:
      tell(std::string(kSetAside) + "\n" + opened.keptAs.filename().string());
      break;
    case S::Busy:
    case S::Unwritable:
      tell(kCannotKeep);
      toldFailure_ = true;  // one notice a session that keeps nothing
      break;
    default:
      break;
  }
  // Told once: a second scene of the same run does not repeat it.
  opened.state = S::Ok;
}

void StoreNotice::update() {
  if (!writeFailed || toldFailure_) return;
  toldFailure_ = true;
  tell(kWriteFailed);
}
