#include "online/VersionGame.h"

#include "platform/BuildSettings.h"
#include "online/SaveInDb.h"
#include "online/TimeManager.h"
#include "shell/Prefs.h"

long long VersionGame::Dotless(std::string_view version) {
  long long n = 0;
  for (char c : version) {
    if (c < '0' || c > '9') continue;
    if (n > 100000000000000000LL) break;  // absurdly long: keep the leading digits
    n = n * 10 + (c - '0');
  }
  return n;
}

void VersionGame::CheckVersion() {
  const std::string app(build::AppVersion);
  const long long installed = Dotless(app);
  const long long latest = TimeManager::instance ? TimeManager::ReadInteger(TimeManager::instance->_currentVersion) : 0;
  if (!(Prefs::has(keys::LastVersion) && Prefs::get(keys::LastVersion) == app)) {
    // A version report is due; the backend's poll sends it and stores "LastVersion".
    if (SaveInDb* db = SaveInDb::instance) {
      db->LastVersion = app;
      db->SaveLastVersion = true;
    }
  }
  Prefs::set(keys::NewVersion, installed < latest);
}
