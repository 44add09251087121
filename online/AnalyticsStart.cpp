/*
 * Asks for the dependency check and stores the default application only when it reports Available;
 * another status is just logged.
 */
#include "online/AnalyticsStart.h"

#include "engine/Log.h"
#include "platform/Platform.h"

void AnalyticsStart::onFirstFrame() {
  eng::Ref<AnalyticsStart> self = refAs(this);
  plat::Platform::get().analytics.checkAndFixDependencies([self](plat::DependencyStatus status) {
    // The component may be gone when the answer comes.
    if (!self) return;
    if (status == plat::DependencyStatus::Available)
      self->app = plat::Platform::get().analytics.defaultApp();
    else
      eng::logLine(std::string("analytics: could not resolve all dependencies: ") + plat::statusName(status));
  });
}
