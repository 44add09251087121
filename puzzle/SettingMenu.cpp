/*
 * Opens and closes a menu whose items slide out from under a main button. The first frame records
 * where the scene placed each item, then stacks them all on the main button; from then on a click
 * runs ToggleMenu, which moves and fades the items between those two places. While the menu is
 * out, giveWay hides the screen buttons the items would cover, and gaveWay_ keeps what is needed
 * to bring them back.
 */
#include "puzzle/SettingMenu.h"

#include <algorithm>
#include <functional>

#include "engine/Input.h"
#include "engine/Tween.h"

// ------------------------------------------------------------------ item

void SettingMenuItem::onRegister() {
  trans = gameObject();
  img = gameObject()->get<eng::Image>();
}

// Copies the item's alpha down to its images and texts at draw time, so an alpha set on one of
// those by other code does not last.
void SettingMenuItem::prepareDraw() {
  if (!img) return;
  const float a = img->alpha();
  gameObject()->forEachDescendant([a](eng::GameObject* o) {
    if (auto* i = o->get<eng::Image>()) i->setAlpha(a);
    if (auto* t = o->get<eng::Text>()) t->setAlpha(a);
  });
}

// ------------------------------------------------------------------ menu

namespace {
eng::Vec2 flat(eng::Vec3 p) { return {p.x, p.y}; }

struct Box {
  eng::Vec2 lo, hi;
  // The comparisons are strict, so boxes that only touch do not overlap: 0 to 10 and 10 to 20 are
  // apart.
  bool overlaps(const Box& o) const { return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y; }
};

// An unturned object's rectangle on the canvas.
Box canvasBox(const eng::GameObject& o) {
  const eng::LocalRect r = o.rect();
  const eng::Affine2 m = eng::localToCanvas(o);
  const eng::Vec2 a = m.apply({r.x, r.y}), b = m.apply({r.x + r.width, r.y + r.height});
  // Ordering the corners keeps lo below hi even when the transform flips an axis.
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}
}  // namespace

void SettingMenu::onFirstFrame() {
  eng::GameObject* self = gameObject();
  itemsCount = self->childCount() - 1;
  menuItems.clear();
  // Must run before the main button is made the last sibling below; after that, child 0 would be
  // an item and the last child the main button.
  for (int i = 1; i < self->childCount(); ++i)
    if (auto* item = self->child(i)->get<SettingMenuItem>()) menuItems.push_back(item);
  if (itemsCount < 0) itemsCount = 0;

  eng::GameObject* main = self->find("MainButton");
  mainButton = main ? main->get<eng::Button>() : nullptr;
  if (mainButton) {
    auto me = refAs<SettingMenu>(this);
    listener_ = mainButton->onClick.addListener([me] {
      if (me) me->ToggleMenu();
    });
    main->setAsLastSibling();  // drawn over the items it hides
    mainButtonPosition = flat(main->position());
  }
  itemsButtonPosition.clear();
  // Runs parallel to menuItems, and has to be filled before ResetPositions moves the items off
  // their scene places.
  for (SettingMenuItem* item : menuItems)
    itemsButtonPosition.push_back(item->trans ? flat(item->trans->position()) : mainButtonPosition);
  ResetPositions();
}

void SettingMenu::onDestroyed() {
  if (mainButton && listener_) mainButton->onClick.removeListener(listener_);
  listener_ = 0;
}

void SettingMenu::ResetPositions() {
  for (SettingMenuItem* item : menuItems) {
    if (!item->trans) continue;
    // A move still running would carry the item away again. The item's image is on the same
    // object, so its fade stops too.
    eng::tween::killTweensOf(item->trans);
    const float z = item->trans->position().z;
    item->trans->setPosition({mainButtonPosition.x, mainButtonPosition.y, z});
  }
}

void SettingMenu::moveItem(SettingMenuItem* item, eng::Vec2 to, float duration, eng::Ease ease) {
  if (!item->trans) return;
  const float z = item->trans->position().z;
  eng::tween::move(item->trans, {to.x, to.y, z}, duration).ease(ease);
}

// A negative from keeps the present alpha, so a fade reversed halfway goes on from where it was.
void SettingMenu::fade(eng::Image* image, float from, float to, float duration) {
  if (!image) return;
  // The tween lives on the image's object: a new fade there ends the one running.
  eng::GameObject* o = image->gameObject();
  if (from >= 0) image->setAlpha(from);
  auto ref = o->getRef<eng::Image>();
  eng::tween::floatTo(
      o, [ref] { return ref ? ref->alpha() : 0.f; },
      [ref](float a) {
        if (ref) ref->setAlpha(a);
      },
      to, duration);
}

eng::Image* SettingMenu::mainIcon(const char* name) const {
  if (!mainButton) return nullptr;
  eng::GameObject* o = mainButton->gameObject()->find(name);
  return o ? o->get<eng::Image>() : nullptr;
}

// Restores first and records second: a repeated call with expanded true would otherwise store the
// hidden state as the one to bring back.
void SettingMenu::giveWay(bool expanded) {
  for (const GaveWay& g : gaveWay_)
    if (g.group) {
      g.group->alpha = g.alpha;
      g.group->blocksRaycasts = g.blocks;
    }
  gaveWay_.clear();
  eng::GameObject* screen = gameObject()->parent();
  if (!expanded || !screen) return;
  // Where the items stand once out, with the item's own size.
  std::vector<Box> items;
  for (std::size_t k = 0; k < menuItems.size() && k < itemsButtonPosition.size(); ++k) {
    if (!menuItems[k]->trans || !menuItems[k]->trans->activeSelf()) continue;
    Box b = canvasBox(*menuItems[k]->trans);
    // The items are still on their way, so each box is built around its final place. An item 100
    // by 100 bound for (300, 400) covers 250 to 350 across and 350 to 450 down or up.
    const eng::Vec2 at = eng::InputSystem::worldToScreen({itemsButtonPosition[k].x, itemsButtonPosition[k].y, 0});
    const eng::Vec2 half = (b.hi - b.lo) * 0.5f;
    items.push_back({at - half, at + half});
  }
  std::function<void(eng::GameObject*)> walk = [&](eng::GameObject* o) {
    if (o == gameObject() || !o->activeSelf() || o->layer() != eng::GameObject::Layer::Tree) return;
    if (o->get<eng::Button>() && o->hasRect()) {
      const Box b = canvasBox(*o);
      for (const Box& item : items)
        if (b.overlaps(item)) {
          auto* g = o->get<eng::CanvasGroup>();
          if (!g) g = o->add<eng::CanvasGroup>();
          gaveWay_.push_back({g->refAs<eng::CanvasGroup>(g), g->alpha, g->blocksRaycasts});
          g->alpha = 0;
          g->blocksRaycasts = false;
          // No need to go deeper: the group on this button hides its children with it.
          return;
        }
    }
    for (int i = 0; i < o->childCount(); ++i) walk(o->child(i));
  };
  walk(screen);
}

void SettingMenu::ToggleMenu() {
  isExpanded = !isExpanded;
  giveWay(isExpanded);
  eng::Image* icon = mainIcon("Icon");
  eng::Image* icon1 = mainIcon("Icon1");
  for (eng::Image* i : {icon, icon1})
    if (i) eng::tween::killTweensOf(i->gameObject());
  // Running tweens are ended and new ones start from the present place, so a click in mid-motion
  // turns the items round without a jump.
  for (std::size_t k = 0; k < menuItems.size(); ++k) {
    SettingMenuItem* item = menuItems[k];
    if (item->trans) eng::tween::killTweensOf(item->trans);
    if (isExpanded) {
      moveItem(item, k < itemsButtonPosition.size() ? itemsButtonPosition[k] : mainButtonPosition, expandDuration,
               expandEase);
      fade(item->img, -1, 1, expandFadeDuration);
    } else {
      moveItem(item, mainButtonPosition, collupseDuration, collupseEase);
      fade(item->img, -1, 0, collupseDuration);
    }
  }
  // In both directions the icon going out takes collupseDuration and the one coming in
  // expandFadeDuration.
  if (isExpanded) {
    fade(icon, 1, 0, collupseDuration);
    fade(icon1, 0, 1, expandFadeDuration);
  } else {
    fade(icon, 0, 1, expandFadeDuration);
    fade(icon1, 1, 0, collupseDuration);
  }
}
