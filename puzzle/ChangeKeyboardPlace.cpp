/*
 * Keeps the wheel's keys in slot order and derives the wheel word from that order. A shuffle
 * permutes the list, rebuilds TextPreview's word and then lets every key's Btns fly to the slot
 * matching its new index. The same index links KeyboardKeys to LineDrawer's letterPositions, so
 * both are filtered together when keys drop out. On level 1 an opening fly-in, driven by update,
 * holds shuffles back until it ends.
 */
#include "puzzle/ChangeKeyboardPlace.h"

#include <algorithm>
#include <utility>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "puzzle/Btns.h"
#include "puzzle/GameManager.h"
#include "puzzle/LineDrawer.h"
#include "puzzle/RbtnsHmCk.h"
#include "puzzle/TextPreview.h"
#include "shell/Keys.h"
#include "shell/Prefs.h"
#include "shell/ReplaceChars.h"
#include "shell/SoundSet.h"

ChangeKeyboardPlace* ChangeKeyboardPlace::instance = nullptr;

void ChangeKeyboardPlace::ChangeKeyboardPlaced(bool toCentaerAndAfterToPlace) {
  SoundSet::Play(&SoundSet::ChanghClick);
  if (GameManager::instance) GameManager::instance->PanelHelpHide();
  if (changeStart) return;
  if (RbtnsHmCk::instance && RbtnsHmCk::instance->RHelpShow) {
    RbtnsHmCk::instance->BackToGame();
    Prefs::set(keys::ShowedRC, true);
  }
  // The order must be settled before the word is read and the moves start, since both go by a
  // key's index.
  Shuffle_ArrayGameobject(KeyboardKeys);
  GetKeyboardsWord();
  // The moves look keys up by their index, so take a snapshot: a move's completion may
  // change the list.
  auto keys = KeyboardKeys;
  for (auto& key : keys)
    if (key)
      if (Btns* b = key->get<Btns>()) b->StartMove(toCentaerAndAfterToPlace);
}

void ChangeKeyboardPlace::Shuffle_ArrayGameobject(std::vector<eng::Ref<eng::GameObject>>& Gm) {
  const int length = int(Gm.size());
  for (int i = 0; i < length - 1; ++i) {
    // Drawing j from i onwards lets a key stay put and gives each order the same chance. The upper
    // bound must be exclusive: with 5 keys, a j of 5 would be past the end.
    int j = eng::Random::range(i, length);
    std::swap(Gm[i], Gm[j]);
  }
}

void ChangeKeyboardPlace::GetKeyboardsWord() {
  std::string word;
  for (auto& key : KeyboardKeys) {
    if (!key) continue;
    eng::GameObject* t = key->find("Text");
    if (!t) continue;
    if (auto* txt = t->get<eng::Text>()) word += ReplaceChars::ReplacedChars(txt->text);
  }
  if (TextPreview::instance) TextPreview::instance->word = word;
}

// A kept key takes its own slot along, so the pairs survive the new numbering. With keys A, B, C
// on slots 0, 1, 2 and B disabled, the lists become A, C and slots 0, 2.
void ChangeKeyboardPlace::CheckKeyboardsEnable() {
  std::vector<eng::Ref<eng::GameObject>> keptKeys;
  std::vector<eng::Vec3> keptPositions;
  const std::vector<eng::Vec3>* slots = LineDrawer::instance ? &LineDrawer::instance->letterPositions : nullptr;
  for (std::size_t i = 0; i < KeyboardKeys.size(); ++i) {
    eng::GameObject* key = KeyboardKeys[i].get();
    if (!key) continue;
    auto* button = key->get<eng::Button>();
    if (!button || !button->interactable) continue;
    keptKeys.push_back(KeyboardKeys[i]);
    if (slots && i < slots->size()) keptPositions.push_back((*slots)[i]);
  }
  if (LineDrawer::instance) LineDrawer::instance->letterPositions = std::move(keptPositions);
  KeyboardKeys = std::move(keptKeys);
  GetKeyboardsWord();
}

void ChangeKeyboardPlace::StartChange() {
  KeyboardKeys.clear();
  if (scene())
    for (eng::GameObject* o : scene()->findAllWithTag("Keys")) KeyboardKeys.push_back(o->ref());
  fraction = 0;
  changeStart = GameManager::instance && GameManager::instance->LevelName == 1;
}

void ChangeKeyboardPlace::update() {
  if (!changeStart) return;
  if (fraction < 1) {
    // The blend starts from the key's current position each frame, so the keys rush off and settle
    // gently. At 0.1 s per frame f is 0.4, 0.8 and then 1.2 clamped to 1, which puts each key on
    // its slot. The following frame ends the fly-in.
    fraction += 4 * scene()->deltaTime();
    float f = std::clamp(fraction, 0.f, 1.f);
    for (std::size_t i = 0; i < KeyboardKeys.size() && i < KeyboardKeyLocalPositions.size(); ++i)
      if (eng::GameObject* key = KeyboardKeys[i].get())
        key->setLocalPosition(eng::lerp(key->localPosition(), KeyboardKeyLocalPositions[i], f));
  } else {
    fraction = 0;
    changeStart = false;
  }
}
