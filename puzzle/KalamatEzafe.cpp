// Extra words of a normal level: the counts and the list loaded at level start, and a new
// extra word counted at once and flown to the extra-words button, whose counter moves on
// when it lands.
#include <string>

#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "menu/ScrollMenu.h"
#include "puzzle/GameManager.h"
#include "puzzle/RbtnsHmCk.h"
#include "puzzle/TextPreview.h"
#include "shell/Prefs.h"

namespace {

// Bumped at every level start: a word still flying when another level starts (or the same
// one again, whose counter is then read from the store) lands on a counter that is not its own.
int levelStarts = 0;

constexpr float kFlight = 1.08f;
constexpr float kShrink = 0.4f;

eng::GameObject* LeftButton(eng::Scene* s) {
  eng::GameObject* found = nullptr;
  if (::ScrollMenu* menu = ::ScrollMenu::instance; menu && menu->GameScene)
    menu->GameScene->forEachDescendant([&](eng::GameObject* o) {
      if (!found && o->name == "LeftButton") found = o;
    });
  if (!found && s) found = s->findByName("LeftButton", true);
  return found;
}

int Shown(const eng::Text* t) {
  if (!t) return 0;
  try {
    return std::stoi(t->text);
  } catch (...) {
    return 0;
  }
}

}  // namespace

void GameManager::CheckKalamatEzafe() {
  ++levelStarts;
  if (!Prefs::has(keys::numKalame1)) Prefs::set(keys::numKalame1, 0);
  numKalame1 = Prefs::get(keys::numKalame1);
  if (!Prefs::has(keys::numKalamateInLevel, LevelName)) Prefs::set(keys::numKalamateInLevel, LevelName, 0);
  numKalamateInLevel = Prefs::get(keys::numKalamateInLevel, LevelName);
  if (!Prefs::has(keys::KalamatInLevel, LevelName)) Prefs::set(keys::KalamatInLevel, LevelName, " ");
  KalamatInLevel = Prefs::get(keys::KalamatInLevel, LevelName);
  if (txtnumKalamateInLevel) txtnumKalamateInLevel->text = std::to_string(numKalamateInLevel);
}

void GameManager::NewKalameEzafe(const std::string& shown) {
  numKalame1 = Prefs::addSat(Prefs::get(keys::numKalame1), 1);
  Prefs::set(keys::numKalame1, numKalame1);
  numKalamateInLevel = Prefs::addSat(Prefs::get(keys::numKalamateInLevel, LevelName), 1);
  Prefs::set(keys::numKalamateInLevel, LevelName, numKalamateInLevel);
  KalamatInLevel = numKalamateInLevel == 1 ? shown : KalamatInLevel + ", " + shown;
  Prefs::set(keys::KalamatInLevel, LevelName, KalamatInLevel);
  // The word that made the count 1 raises the first-word guide when it lands, even when a
  // second word was found before that.
  const bool firstEver = numKalame1 == 1;

  eng::Scene* s = scene();
  eng::Text* bubble = TextPreview::instance ? TextPreview::instance->text : nullptr;
  eng::GameObject* target = LeftButton(s);
  eng::GameObject* word =
      (s && txtKalameEzafeAnimate && TextAnimParent) ? s->instantiate(txtKalameEzafeAnimate, TextAnimParent) : nullptr;
  if (word) {
    word->setLocalEulerAngles({0, 0, 0});
    if (auto* t = word->getInChildren<eng::Text>(true)) t->text = shown;
    eng::Vec3 from = word->position();
    if (bubble) {
      eng::GameObject* b = bubble->gameObject();
      word->setLocalPosition(b->localPosition());
      word->setLocalScale(b->localScale());
      from = b->position();
    }
    const eng::Vec3 to = target ? target->position() : from;
    eng::Ref<eng::GameObject> wordRef = word->ref();
    eng::Ref<GameManager> me = refAs<GameManager>(this);
    const int start = levelStarts;
    eng::tween::move(word, to, kFlight).from(from).ease(eng::Ease::InBack).onComplete([wordRef, me, start, firstEver] {
      if (!wordRef) return;
      eng::tween::scaleUniform(wordRef.get(), 0, kShrink).from(1).onComplete([wordRef, me, start, firstEver] {
        if (wordRef) wordRef->destroy();
        GameManager* gm = me.get();
        if (!gm) return;
        if (start == levelStarts && ::ScrollMenu::InGame() && gm->txtnumKalamateInLevel)
          gm->txtnumKalamateInLevel->text = std::to_string(Prefs::addSat(Shown(gm->txtnumKalamateInLevel), 1));
        if (firstEver && RbtnsHmCk::instance) RbtnsHmCk::instance->FindKalame = true;
      });
    });
  } else {  // nothing to fly: the counter moves on at once
    if (txtnumKalamateInLevel) txtnumKalamateInLevel->text = std::to_string(Prefs::addSat(Shown(txtnumKalamateInLevel), 1));
    if (firstEver && RbtnsHmCk::instance) RbtnsHmCk::instance->FindKalame = true;
  }
}
