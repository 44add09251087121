#pragma once
// Starts the analytics service on the main scene's first frame and keeps its application
// object once the service reports itself available. Nothing waits for it.
#include "engine/Component.h"
#include "platform/Analytics.h"

class AnalyticsStart : public eng::Component {
 public:
  const plat::AnalyticsApp* app = nullptr;  // null until the service is ready

  void onFirstFrame() override;
};
