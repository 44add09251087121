/*
 * Animates panels open and closed by scaling them between zero and full size, and lets other code
 * reach the one component through a static pointer. Showing a target cancels a close still running
 * on it, and a finished close switches the target off before it runs the callback.
 */
#pragma once
// The standard pop-in and pop-out of panels and their items. Targets are a panel's frame;
// show and close switch the frame's parent on and off around it.
#include <functional>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"

class PanelShowAndHideAnimation : public eng::Component {
 public:
  static PanelShowAndHideAnimation* instance;
  using Action = std::function<void()>;

  void onRegister() override { instance = this; }

  void ShowPanel(eng::GameObject* target, float duration = 0.6f, float delay = 0,
                 eng::Ease ease = eng::Ease::OutBack, Action onComplet = nullptr);
  void ClosePanel(eng::GameObject* target, bool parentHide = true, float duration = 0.6f, float delay = 0,
                  eng::Ease ease = eng::Ease::InBack, Action onComplet = nullptr);
  void ShowPanelFromCorner(eng::GameObject* target, eng::Vec3 startPosition, float duration = 0.6f,
                           float delay = 0, eng::Ease ease = eng::Ease::OutBack, Action onComplet = nullptr);
  // With the default 0.6 s the move runs from 0.3 s to 0.6 s and ends together with the scaling;
  // delay shifts only the scaling.
  void ClosePanelToCorner(eng::GameObject* target, eng::Vec3 endPosition, bool parentHide = true,
                          float duration = 0.6f, float delay = 0, eng::Ease ease = eng::Ease::InBack,
                          Action onComplet = nullptr);
  // Sets no starting scale and does not switch the target on, so the caller must do both first.
  void AnimateItems(eng::GameObject* target, float duration = 0.4f, float delay = 0,
                    eng::Ease ease = eng::Ease::OutBack, Action onComplet = nullptr);
  void AnimateItemsMamoriyatha(eng::GameObject* target, float duration = 0.4f, float delay = 0,
                               eng::Ease ease = eng::Ease::OutBack, Action onComplet = nullptr);
};
