/*
 * Keeps the open windows in two parallel vectors, which must grow and shrink at the same index.
 * Adding a window raises windowShow, and removing the last one clears it. The loading overlay goes
 * through the same list, so it counts as an open window while it shows.
 */
#include "shell/DialogController.h"

DialogController* DialogController::instance = nullptr;

namespace {
int indexOf(const std::vector<eng::Ref<eng::GameObject>>& list, const eng::GameObject* o) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].raw() == o) return int(i);
  return -1;
}
}  // namespace

void DialogController::AddWindowToList(eng::GameObject* subWindow, bool ability) {
  // Raised before the check, so even a null or already listed window sets the flag.
  windowShow = true;
  if (!subWindow || indexOf(windowOpend, subWindow) >= 0) return;
  windowOpend.push_back(subWindow->ref());
  abilityToDeleteWindow.push_back(ability);
}

void DialogController::RemoveLastWindowFromList(eng::GameObject* subWindow) {
  int i = indexOf(windowOpend, subWindow);
  // A window not in the list changes nothing, and windowShow keeps its value.
  if (i < 0) return;
  windowOpend.erase(windowOpend.begin() + i);
  abilityToDeleteWindow.erase(abilityToDeleteWindow.begin() + i);
  if (windowOpend.empty()) windowShow = false;
}

bool DialogController::IsOpen(const eng::GameObject* subWindow) const {
  return subWindow && indexOf(windowOpend, subWindow) >= 0;
}

void DialogController::ShowLoading() {
  if (!Loading) return;
  AddWindowToList(Loading, true);
  Loading->setActive(true);
}

void DialogController::HideLoading() {
  if (!Loading) return;
  RemoveLastWindowFromList(Loading);
  Loading->setActive(false);
}
