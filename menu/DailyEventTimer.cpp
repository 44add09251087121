#include "menu/DailyEventTimer.h"

#include "online/TimeManager.h"
#include "platform/Platform.h"

void DailyEventTimer::onFirstFrame() {
  if (TimeManager* time = TimeManager::instance; time && plat::Platform::get().reachability.reachable())
    startRoutine(time->getTime());
}
