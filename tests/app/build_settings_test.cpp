#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/BuildSettings.h"

// Every request of the built game fails closed when its CA bundle is a file that is not there.
TEST(BuildSettings, CaBundleIsTheSystemsOrAReadableFile) {
  const std::string bundle(app::CaBundle);
  if (bundle.empty()) return;  // libcurl's default bundle
  std::ifstream in(bundle);
  std::string first;
  EXPECT_TRUE(std::getline(in, first)) << bundle << " cannot be read";
}
