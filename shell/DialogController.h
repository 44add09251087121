#pragma once
// The scene's list of open windows. While any is open, word input on the wheel is blocked.
#include <vector>

#include "engine/Component.h"

class DialogController : public eng::Component {
 public:
  static DialogController* instance;

  bool windowShow = false;
  std::vector<eng::Ref<eng::GameObject>> windowOpend;
  std::vector<bool> abilityToDeleteWindow;  // recorded beside each window; nothing acts on it
  eng::GameObject* Loading = nullptr;       // the overlay shown while a player's request waits

  bool WindowShow() const { return windowShow; }
  void WindowShow(bool v) { windowShow = v; }

  void onRegister() override { instance = this; }

  void AddWindowToList(eng::GameObject* subWindow, bool ability = true);
  void RemoveLastWindowFromList(eng::GameObject* subWindow);
  bool IsOpen(const eng::GameObject* subWindow) const;

  // The loading overlay, as every flow shows and hides it.
  void ShowLoading();
  void HideLoading();
};
