#pragma once
// The answer grid: sizes the cells and the columns for the level's answers and makes one row
// per answer. Up to maxCountWordInColumn answers go in the middle column; more are split
// into a right and a left column of equal height and a bottom column.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GameManager;
class CoinManager;

class CreateAndSetAnswersPos : public eng::Component {
 public:
  eng::GameObject* wordParent = nullptr;  // the grid's area
  eng::Template Pref_GmMaker;             // the answer row
  eng::GameObject* wordParentRect = nullptr;
  eng::GameObject* rightColumn = nullptr;
  eng::GameObject* middleColumn = nullptr;
  eng::GameObject* leftColumn = nullptr;
  eng::GameObject* buttomColumn = nullptr;
  float wordParentWidth = 0, wordParentHeight = 0;
  int minCountWordInColumn = 4;
  int maxCountWordInColumn = 5;
  int maxCountWordInButtomColumn = 3;

  // What the sizing settles, for the rows and for tests.
  float GmMakerHeight = 0;       // the cell side of the level
  eng::Vec2 rowTemplateSize;     // cell x cell

  void onFirstFrame() override;

  void SetSizeForNormalGame();
  void CreateWordNormalGame();
  // Daily play: the grid holds only the words found so far (GameManager::AnswerEnterRozane).
  void SetSizeForRozaneGame();
  void CreateWordRozaneGame();

  // The split of n answers: b rows in the bottom column and h in each side column.
  static int BottomRows(int n, int maxb);

 private:
  void sizeFor(const std::vector<std::string>& words);
  eng::GameObject* columnFor(int i, int n) const;
  ::GameManager* gameManager();
  ::GameManager* GameManager = nullptr;
  ::CoinManager* CoinManager = nullptr;
};
