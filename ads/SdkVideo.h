#pragma once
// One rewarded video of the SDK stand-in for the mediation's current request: shown as soon
// as it loads, its answers handed to the mediation with the request's generation, so that
// answers for a request that has moved on are dropped there.
#include <string>

namespace ads {
void PlaySdkVideo(const std::string& network);
}  // namespace ads
