// The missions button of the game screen, its highlight and particle, and the missions panel.
#include <cmath>
#include <string>

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "menu/Mamoriyatha.h"
#include "shell/ShellBuild.h"
#include "shell/Ui.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

constexpr Color kBrown = ui::palette::brown;
constexpr Vec2 kButton{-400, -870};  // under the extra-words button, in the bottom corner
constexpr float kRowWidth = 900, kRowHeight = 240;

// Both tables are indexed by the value of missions::Kind, so their order must follow it. If kCount
// grows without a new entry here, the last pointer is null, and buildRow would make a std::string
// from it.
const char* const kIcons[missions::kCount] = {"sprites/icon_extra_words", "sprites/icon_levels",
                                              "sprites/icon_coins", "sprites/icon_invite"};
const char* const kNames[missions::kCount] = {"Kalamat", "Marahel", "Coins", "Invite"};

eng::Text* label(GameObject* parent, const std::string& name, int size, Vec2 pos, Vec2 box, Color c = kBrown,
                 eng::TextAnchor align = eng::TextAnchor::MiddleRight) {
  eng::Text* t = ui::text(parent, name, "", size, pos, box, c, align);
  t->wrap = false;
  return t;
}

// The bar's white count lies over the fill: a deeper orange keeps it readable there (3:1).
constexpr Color kFillTint{0.8f, 0.5f, 0.25f};

eng::Slider* bar(GameObject* parent, Vec2 pos, Vec2 size) {
  eng::Slider* s = ui::progressBar(parent, "Slider", pos, size);
  if (GameObject* fill = s->gameObject()->find("Fill")) fill->get<eng::Image>()->color = kFillTint;
  return s;
}

// One mission row: icon on the right, goal and stage texts, the bar with its progress, and the
// claim button on the left with the reward's coin ("pnlRigth/Icon") where its coins start.
void buildRow(Mamoriyatha* m, GameObject* parent, int i) {
  // Rows are measured down from the parent's top, 264 units apart after a margin of 10. Row 0 is
  // centred at -130, row 1 at -394 and row 3 at -922.
  const float y = -(kRowHeight / 2 + 10) - float(i) * (kRowHeight + 24);
  eng::Image* bg = ui::image(parent, kNames[i], "sprites/row", {0, y}, {kRowWidth, kRowHeight});
  GameObject* row = bg->gameObject();
  // The row was created with default anchors, so its position is set again once it hangs from the
  // parent's top left corner. An x of 450 centres it in the 900 wide parent.
  row->setAnchors({0, 1}, {0, 1});
  row->setAnchoredPosition({kRowWidth / 2, y});
  Mamoriyatha::Mission& r = m->rows[i];

  eng::Image* disc = ui::image(row, "img" + std::string(kNames[i]), "sprites/button_round", {360, 10}, {150, 150});
  disc->raycastTarget = false;
  ui::image(disc->gameObject(), "Icon", kIcons[i], {0, 0}, {96, 96})->raycastTarget = false;
  r.img = disc;

  // The goal text ends at 10 + 265 = 275, just short of the icon disc, whose left edge is at 360 -
  // 75 = 285.
  r.txtMission = label(row, "txtMission", 36, {10, 60}, {530, 70});
  r.txtMission->bestFit = true;  // the invitation goal is the longest line
  r.txtMission->minSize = 24;
  r.txtMission->maxSize = 36;
  r.txtLevel = label(row, "txtLevel", 34, {360, -80}, {200, 50}, kBrown, eng::TextAnchor::MiddleCenter);
  r.slid = bar(row, {10, -20}, {530, 56});
  r.txtSlid = label(row, "txtSlid", 34, {0, 0}, {510, 56}, Color::white(), eng::TextAnchor::MiddleCenter);
  // Moving the count under the slider draws it over the fill. The false keeps its local position,
  // so {0, 0} now means the centre of the bar; keeping the world position would leave it 10 units
  // left of that and 20 above.
  r.txtSlid->gameObject()->setParent(r.slid->gameObject(), false);
  r.txtSlid->rtl = false;  // digits and the slash

  // The same index picks the row, icon, name and kind. The listener captures the kind by value, so
  // each button claims its own mission after the loop has moved on.
  const missions::Kind kind = missions::Kind(i);
  eng::Button* claim = ui::button(row, "btnMission" + std::string(kNames[i]), "sprites/button_green", {-340, 0},
                                  {190, 150}, "", [m, kind] { m->Reward(kind); });
  GameObject* pnl = ui::rect(claim->gameObject(), "pnlRigth", {0, 0}, {190, 150});
  ui::image(pnl, "Icon", "sprites/coin", {34, 0}, {70, 70})->raycastTarget = false;
  eng::Text* amount = label(pnl, "Amount", 46, {-30, 0}, {90, 70}, Color::white(), eng::TextAnchor::MiddleCenter);
  // Every mission pays the same amount, so the caption is written once here and no pointer to it
  // is kept in the row.
  amount->text = std::to_string(missions::kReward);
  amount->rtl = false;
  amount->style = eng::FontStyle::Bold;
  r.btn = claim;
}

}  // namespace

void buildMissions(GameObject* game) {
  if (!game) return;
  // The component is made first because the button listeners below capture it. It sits outside the
  // panel, which is hidden at the end.
  auto* m = game->addChild("Missions")->add<Mamoriyatha>();

  eng::Button* btn = ui::roundButton(game, "BtnMamoriyat", "sprites/button_round", "sprites/icon_missions", kButton,
                                     130, [m] { m->ShowMamoriyatPanel(); });
  GameObject* b = btn->gameObject();
  m->BtnMamoriyat = b;
  // Lit while any claim waits.
  eng::Image* particle = ui::image(b, "ParticleBtnMamoriyat", "sprites/rays", {0, 0}, {210, 210},
                                   Color::rgb8(0xFF, 0xE0, 0x60));
  particle->raycastTarget = false;
  // As the first child, the rays draw beneath the button's other children.
  particle->gameObject()->setSiblingIndex(0);
  particle->gameObject()->setActive(false);
  m->ParticleBtnMamoriyat = particle->gameObject();
  // The highlight's lap: eight points round the rim.
  auto* anim = b->add<MamoriyatBtnAnim>();
  b->add<MamoriyatBtn>();
  GameObject* path = ui::rect(b, "Path", {0, 0}, {0, 0});
  for (int k = 0; k < 8; ++k) {
    // The lap starts at the top and runs clockwise in steps of 45 degrees: point 0 is (0, 58),
    // point 1 about (41, 41), point 2 (58, 0) and point 4 (0, -58).
    const float a = 3.14159265f / 2 - float(k) * 3.14159265f / 4;
    anim->patchsTransform.push_back(ui::rect(path, "P" + std::to_string(k), {58 * std::cos(a), 58 * std::sin(a)}, {0, 0}));
  }
  // The glow starts exactly on point 0 of the path.
  eng::Image* glow = ui::image(b, "Highlight", "sprites/sparkle", {0, 58}, {46, 46});
  glow->raycastTarget = false;
  anim->target = glow->gameObject();

  GameObject* panel = ui::modalPanel(game, "MamoriyatPanel");
  eng::Image* frameImg = ui::image(panel, "Back", "sprites/panel", {0, -20}, {1000, 1360});
  GameObject* frame = frameImg->gameObject();
  eng::Image* ribbon = ui::image(frame, "Header", "sprites/panel_header", {0, 640}, {620, 128});
  ribbon->raycastTarget = false;
  eng::Text* title = ui::text(ribbon->gameObject(), "Text", "ماموریت ها", 62, {0, 4}, {580, 110}, kBrown);
  title->style = eng::FontStyle::Bold;
  ui::button(frame, "BtnClose", "sprites/icon_close", {430, 610}, {110, 110}, "", [m] { m->BackToGame(); });
  GameObject* counter = buildCoinCounter(frame, {-300, 520});
  useAsMissionsCounter(counter);

  // The height is written for four rows: 4 * 240 + 4 * 24 = 1056. The last row ends at -922 - 120
  // = -1042, inside it. The loop below follows kCount instead, so a fifth mission would need a
  // taller area and frame.
  GameObject* rows = ui::rect(frame, "allButtonsParent", {0, -90}, {kRowWidth, 4 * kRowHeight + 4 * 24});
  for (int i = 0; i < missions::kCount; ++i) buildRow(m, rows, i);
  m->allButtonsParent = rows;
  m->MamoriyatPanel = panel;
  panel->setActive(false);
}
