#include "shell/StoreNotice.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "shell/MessageBox.h"
#include "shell/Prefs.h"

eng::Store::OpenReport StoreNotice::opened{};
bool StoreNotice::writeFailed = false;

void StoreNotice::tell(const std::string& message) {
  MessageBox::ShowNotice(this, "کوروان", message, MessageBox::ColorButton::Red, "متوجه شدم");
}

void StoreNotice::onFirstFrame() {
  using S = eng::Store::OpenState;
  using C = eng::Store::Cause;
  switch (opened.state) {
    case S::SetAside:
      tell(std::string(kSetAside) + "\n" + opened.keptAs.filename().string());
      break;
    case S::Busy:
    case S::Unwritable:
      tell(opened.cause == C::ReadOnly ? kReadOnly : opened.cause == C::Full ? kFull : kCannotKeep);
      toldFailure_ = true;  // one notice a session that keeps nothing
      break;
    default:
      break;
  }
  // Told once: a second scene of the same run does not repeat it.
  opened.state = S::Ok;
}

void StoreNotice::update() {
  if (writeFailed && !toldFailure_) {
    toldFailure_ = true;
    tell(kWriteFailed);
    return;
  }
  // Writes waiting for a busy file: told once a spell, when it lasts.
  if (!Prefs::store().backlogged()) {
    busyFor_ = 0;
    toldBusy_ = false;
    return;
  }
  if (eng::Scene* s = scene()) busyFor_ += s->deltaTime();
  if (busyFor_ >= kBusyTellAfter && !toldBusy_) {
    toldBusy_ = true;
    eng::logLine("store: writes have waited " + std::to_string(int(busyFor_)) + " s for a busy file");
    tell(kBusy);
  }
}
