/*
 * Builds the answer area: four columns, the builder component that receives them, and the
 * functions that make rows, cells and stars on demand. The builder gets makeAnswerRow, and each
 * row's GmMaker gets the cell and star makers in turn. AnswerColumn::layout stacks the rows a
 * column holds at the time of the call.
 */
#include "puzzle/GridBuild.h"

#include <vector>

#include "puzzle/CreateAndSetAnswersPos.h"
#include "puzzle/GmMaker.h"
#include "puzzle/GmMakerAnim.h"
#include "puzzle/GmShowAnim.h"
#include "shell/Ui.h"

namespace {
constexpr eng::Vec2 kAreaSize{1000, 780};
constexpr float kAreaTop = 200;  // room for the level bar above the grid
}  // namespace

void AnswerColumn::layout() {
  eng::GameObject* col = gameObject();
  std::vector<eng::GameObject*> rows;
  float total = 0;
  for (int i = 0; i < col->childCount(); ++i) {
    eng::GameObject* r = col->child(i);
    // Hidden and destroyed rows take no space, so the rows after them move up.
    if (!r->activeSelf() || r->destroyed() || !r->hasRect()) continue;
    rows.push_back(r);
    total += r->sizeDelta().y;
  }
  // Three rows of 100 in a column 780 high start at y = 240, which puts their centres at -290,
  // -390 and -490.
  float y = centreBlock ? (col->height() - total) / 2 : 0;
  for (eng::GameObject* r : rows) {
    eng::Vec2 size = r->sizeDelta();
    r->setAnchors({alignX, 1}, {alignX, 1});
    r->setPivot({0.5f, 0.5f});
    // The pivot is the row's centre, so alignX 1 shifts it left by half its width to bring the
    // right edges together; 0.5 gives no shift.
    r->setAnchoredPosition({(0.5f - alignX) * size.x, -(y + size.y / 2)});
    y += size.y;
  }
}

eng::GameObject* makeEmptyCell(eng::GameObject* parent) {
  eng::Image* img = ui::image(parent, "Cell", "sprites/cell_empty", {0, 0}, {100, 100});
  img->raycastTarget = false;
  eng::GameObject* cell = img->gameObject();
  // GmMaker places cells at anchored (0, 0), which is the container's right edge only because of
  // this anchor.
  cell->setAnchors({1, 0.5f}, {1, 0.5f});
  return cell;
}

eng::GameObject* makeLetterCell(eng::GameObject* parent) {
  eng::GameObject* cell = ui::rect(parent, "Show", {0, 0}, {100, 100}, {1, 0.5f});
  // Child order matters: GmMaker::makeLetterCell takes the second child as the letter box, so the
  // image has to be added before the text.
  eng::GameObject* image = ui::fill(cell, "Image");
  auto* img = image->add<eng::Image>();
  ui::setSprite(img, "sprites/cell_filled");
  img->raycastTarget = false;
  eng::Text* letter = ui::text(cell, "Text", "", 60, {0, 2}, {80, 80}, eng::Color::white());
  letter->style = eng::FontStyle::Bold;
  // Drawn at the row's largest size: fitting the font's tall line box into the square
  // would shrink the letter to half the cell.
  letter->wrap = false;
  auto* pop = cell->add<GmShowAnim>();
  pop->targetImage = image;
  pop->targetText = letter->gameObject();
  return cell;
}

eng::GameObject* makeCellStar(eng::GameObject* parent) {
  eng::GameObject* star = ui::rect(parent, "ParticleStar", {0, 0}, {10, 10}, {1, 0.5f});
  auto* burst = star->add<eng::ParticleBurst>();
  burst->setSprite("sprites/particle_star");
  burst->emitOnShow = 6;
  burst->lifetime = 0.8f;
  burst->size = 36;
  burst->velocityMin = {-170, -120};
  burst->velocityMax = {170, 220};
  burst->gravity = {0, -380};
  return star;
}

eng::GameObject* makeAnswerRow(eng::GameObject* parent) {
  eng::GameObject* row = ui::rect(parent, "Row", {0, 0}, {100, 100});
  // Must stay the first child, since GmMaker::letters() finds the container by position, not by
  // name.
  eng::GameObject* box = ui::fill(row, "Letters");
  eng::GameObject* animate = ui::rect(row, "Animate", {0, 0}, {100, 100}, {1, 0.5f});
  animate->setPivot({1, 0.5f});
  auto* maker = row->add<GmMaker>();
  // A taller letter box and a larger font than the defaults: the letters read better.
  maker->keyboardTextHeight = 100;
  maker->keyboardTextFontSize = 90;
  maker->Gm_BackGround = makeEmptyCell;
  maker->Gm_Show = makeLetterCell;
  maker->ParticleStar = makeCellStar;
  // The shake ends at local x 0, the container's resting place. The row itself would lose the x
  // that AnswerColumn::layout gave it.
  row->add<GmMakerAnim>()->target = box;
  return row;
}

GridParts buildGrid(eng::GameObject* gameScreen) {
  GridParts g;
  // The centre lies at -(200 + 390) = -590, so the area spans 200 to 980 below the screen's top
  // edge.
  eng::GameObject* area = ui::rect(gameScreen, "Grid", {0, -(kAreaTop + kAreaSize.y / 2)}, kAreaSize, {0.5f, 1});
  g.area = area;

  g.middleColumn = ui::fill(area, "MiddleColumn");
  g.middleColumn->add<AnswerColumn>()->centreBlock = true;

  g.rightColumn = ui::rect(area, "RightColumn", {0, 0}, {0, 0}, {1, 1});
  g.rightColumn->setPivot({1, 1});
  g.rightColumn->add<AnswerColumn>()->alignX = 1;

  g.leftColumn = ui::rect(area, "LeftColumn", {0, 0}, {0, 0}, {0, 1});
  g.leftColumn->setPivot({0, 1});
  // Rows line up on the column's right edge here too, so the column's width decides where they
  // start: at width 0 they would lie wholly left of the area.
  g.leftColumn->add<AnswerColumn>()->alignX = 1;

  g.buttomColumn = ui::rect(area, "ButtomColumn", {0, 0}, {kAreaSize.x, 0}, {0.5f, 0});
  g.buttomColumn->setPivot({0.5f, 0});
  g.buttomColumn->add<AnswerColumn>();

  g.builder = area->add<CreateAndSetAnswersPos>();
  g.builder->wordParent = area;
  g.builder->Pref_GmMaker = makeAnswerRow;
  g.builder->rightColumn = g.rightColumn;
  g.builder->middleColumn = g.middleColumn;
  g.builder->leftColumn = g.leftColumn;
  g.builder->buttomColumn = g.buttomColumn;
  return g;
}
