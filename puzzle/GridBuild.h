#pragma once
// The answer grid of the game screen, built for the 1080x1920 portrait canvas.
//
//   GridParts g = buildGrid(gameScreen);
//
// gameScreen is the game screen's rect object (the canvas-sized ScrollMenu.GameScene).
// What comes back:
//   area     the grid's area, 1000x780 in the upper half (its top 200 units below the
//            screen's top); a direct child of gameScreen, so it serves as
//            GameManager.GameManagerGm (toasts go into its parent, the game screen)
//   builder  the CreateAndSetAnswersPos on the area, with the row template and the four
//            columns set (GameManager finds it by searching the scene)
//   rightColumn, middleColumn, leftColumn, buttomColumn: the columns that hold the rows.
//            The middle one fills the area and centres its rows; the right one hangs from
//            the area's top right corner, the left one from its top left, the bottom one
//            stands on its bottom centre. Rows stack from the top of a column, right-aligned
//            in the side columns and centred in the others.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Widgets.h"

class CreateAndSetAnswersPos;

struct GridParts {
  eng::GameObject* area = nullptr;
  CreateAndSetAnswersPos* builder = nullptr;
  eng::GameObject* rightColumn = nullptr;
  eng::GameObject* middleColumn = nullptr;
  eng::GameObject* leftColumn = nullptr;
  eng::GameObject* buttomColumn = nullptr;
};

GridParts buildGrid(eng::GameObject* gameScreen);

// The row, cell and star templates of the grid.
eng::GameObject* makeAnswerRow(eng::GameObject* parent);
eng::GameObject* makeEmptyCell(eng::GameObject* parent);
eng::GameObject* makeLetterCell(eng::GameObject* parent);
eng::GameObject* makeCellStar(eng::GameObject* parent);

// Stacks a column's rows from its top (or centred as a block) one under another, each row
// placed at alignX across the column (0 left, 0.5 centre, 1 right). Rows keep a centred
// pivot, so a row's letter container rests at local x 0 for the shake.
class AnswerColumn : public eng::Component, public eng::DrawPrep {
 public:
  float alignX = 0.5f;
  bool centreBlock = false;

  void update() override { layout(); }
  void prepareDraw() override { layout(); }
  void layout();
};
