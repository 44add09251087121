#include "online/OnlineBuild.h"

#include "engine/Object.h"
#include "online/TimeManager.h"
#include "online/VersionGame.h"

void buildOnline(eng::GameObject* managers) {
  if (!managers) return;
  managers->addChild("TimeManager")->add<TimeManager>();
  managers->addChild("VersionGame")->add<VersionGame>();
}
