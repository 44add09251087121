#pragma once
// The toast of the game screen, as the level controller's CreateMsgBox makes it.
#include <string>

#include "engine/Object.h"

namespace eng {
class Text;
}

namespace Toast {

// Replaces the toast held in `current` (destroyed 0.01 s later; the handle may already be
// empty) with a new one made from `tpl` under the parent of `gameManagerGm`, at the
// template's own local position, with `St` written into its child "Text". `current` then
// holds the new toast; the returned text is that child's (nullptr when nothing was made).
eng::Text* Create(const eng::Template& tpl, eng::GameObject* gameManagerGm, eng::Ref<eng::GameObject>& current,
                  const std::string& St);

}  // namespace Toast
