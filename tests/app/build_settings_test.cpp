#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/App.h"
#include "platform/BuildSettings.h"

// Every request of the built game fails closed when its CA bundle is a file that is not
// there: a bundle the build names must be readable; by default it is our own server's CA,
// found in the server's data folder when the game starts.
TEST(BuildSettings, CaBundleIsTheLocalServersOrAReadableFile) {
  const std::string bundle(build::CaBundle);
  if (!bundle.empty()) {
    std::ifstream in(bundle);
    std::string first;
    EXPECT_TRUE(std::getline(in, first)) << bundle << " cannot be read";
    return;
  }
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string saved = xdg ? xdg : "";
  setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(app::LocalServerCa(), "/srv/data/quorvane-server/ca.pem");
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_NE(app::LocalServerCa().find("/.local/share/quorvane-server/ca.pem"), std::string::npos);
  if (xdg) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}
