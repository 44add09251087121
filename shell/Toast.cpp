/*
 * Swaps one on-screen message for the next: the new object is made and stored in the caller's
 * handle first, then the previous one is destroyed, by a routine on the new object or on the spot.
 * When instantiate makes nothing, the old toast still goes and `current` is left empty.
 */
#include "shell/Toast.h"

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "shell/MsgBoxToastAnim.h"
#include "shell/Utility.h"

// A missing template, parent or scene returns before `current` is touched, so the old toast stays.
eng::Text* Toast::Create(const eng::Template& tpl, eng::GameObject* gameManagerGm,
                         eng::Ref<eng::GameObject>& current, const std::string& St) {
  eng::GameObject* parent = gameManagerGm ? gameManagerGm->parent() : nullptr;
  eng::Scene* scene = gameManagerGm ? gameManagerGm->scene() : nullptr;
  if (!tpl || !parent || !scene) return nullptr;

  eng::Ref<eng::GameObject> old = current;
  eng::GameObject* made = scene->instantiate(tpl, parent);
  current = made ? made->ref() : eng::Ref<eng::GameObject>();

  if (old && old.get() != made) {
    // The delay belongs to the new toast; when it cannot run one, the old goes at once.
    MsgBoxToastAnim* owner = made ? made->get<MsgBoxToastAnim>() : nullptr;
    if (owner && owner->showing())
      Utility::Invoke(owner, [old] { if (old) old->destroy(); }, 0.01f);
    else
      old->destroy();
  }
  if (!made) return nullptr;

  eng::GameObject* textObj = made->find("Text");
  eng::Text* text = textObj ? textObj->get<eng::Text>() : nullptr;
  if (text) text->text = St;
  return text;
}
