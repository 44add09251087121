/*
 * Works out how large a letter cell can be for a level's answers and builds a row for each answer
 * from it. The sizing step picks a cell side that fits both the width and the height of the word
 * area, and places the side and bottom columns when the answers need them. It must run before the
 * rows are made, because they take their size from the stored cell side. Both steps split the
 * answers with the same formula, so the columns match their contents.
 */
#include "puzzle/CreateAndSetAnswersPos.h"

#include <algorithm>

#include "engine/Scene.h"
#include "menu/Mamoriyatha.h"
#include "puzzle/GameManager.h"
#include "puzzle/GetAllWord.h"
#include "puzzle/GmMaker.h"
#include "shell/CoinManager.h"

namespace {
// Counts decoded characters, since the byte length of the string would overstate non-Latin words.
int letterCount(const std::vector<std::string>& answers, int i) {
  if (i < 0 || i >= int(answers.size())) return 0;
  return int(GetAllWord::Decode(answers[i]).size());
}

std::string withoutBlanks(std::string s) {
  std::erase(s, ' ');
  return s;
}
}  // namespace

void CreateAndSetAnswersPos::onFirstFrame() {
  GameManager = scene()->findComponent<::GameManager>(true);
  CoinManager = scene()->findComponent<::CoinManager>(true);
}

::GameManager* CreateAndSetAnswersPos::gameManager() {
  // The first level can start before this component's first frame (the game screen shows
  // and the level starts in one call), so look the controller up when it is still unknown.
  if (!GameManager) GameManager = ::GameManager::instance;
  return GameManager;
}

// Gives the largest count up to maxb with the same parity as n, so the rest splits evenly. With
// maxb 3, n = 8 gives 2 and leaves 3 per side, while n = 9 gives 3 and also leaves 3. Adding 2
// keeps the remainder from going negative when n is below maxb.
int CreateAndSetAnswersPos::BottomRows(int n, int maxb) { return maxb - (((n - maxb) % 2) + 2) % 2; }

void CreateAndSetAnswersPos::SetSizeForNormalGame() {
  if (::GameManager* gm = gameManager()) sizeFor(gm->Answer);
}

void CreateAndSetAnswersPos::SetSizeForRozaneGame() {
  if (::GameManager* gm = gameManager()) sizeFor(gm->AnswerEnterRozane);
}

// Expects the answers from shortest to longest, because it takes the last word of each column as
// its widest.
void CreateAndSetAnswersPos::sizeFor(const std::vector<std::string>& answer) {
  ::GameManager* gm = gameManager();
  if (!gm || !wordParent) return;
  const int n = int(answer.size());
  if (n == 0) return;

  wordParentRect = wordParent;
  const float W = wordParent->width();
  const float H = wordParent->height();
  wordParentWidth = W;
  wordParentHeight = H;
  auto L = [&](int i) { return float(letterCount(answer, i)); };
  const int mins = minCountWordInColumn, maxs = maxCountWordInColumn, maxb = maxCountWordInButtomColumn;

  float cell;
  if (n <= mins) {
    // Height is shared among at least mins rows, so one or two answers don't get oversized cells.
    cell = std::min(W / L(n - 1), H / float(mins));
  } else if (n <= maxs) {
    cell = std::min(W / L(n - 1), H / float(n));
  } else {
    const int b = BottomRows(n, maxb);
    const int h = (n - b) / 2;
    const int rows = h + b;
    // The extra 1 reserves a cell's width for the gaps around the side columns. For lengths
    // 3,3,3,4,4,4,5,5 the sides need 3 + 4 + 1 = 8 cells, more than the 5 of the bottom rows.
    const float widest = std::max(L(h - 1) + L(n - b - 1) + 1, L(n - 1));
    cell = std::min(W / widest, H / float(rows));

    const eng::Vec2 right{cell * L(h - 1), cell * float(h)};
    const eng::Vec2 left{cell * L(2 * h - 1), cell * float(h)};
    const eng::Vec2 bottom{W, cell * float(b)};
    // Spare width becomes three equal gaps and spare height is halved, both cut to whole units.
    // With that example, W = 1000 and H = 600 give a cell of min(125, 120) = 120, so m = (1000 -
    // 840) / 3 = 53 and o = 0.
    const float m = float(int((W - (right.x + left.x)) / 3));
    const float o = float(int((H - (right.y + bottom.y)) / 2));
    if (rightColumn) {
      rightColumn->setSizeDelta(right);
      rightColumn->setAnchoredPosition({-m, -o});
    }
    if (leftColumn) {
      leftColumn->setSizeDelta(left);
      leftColumn->setAnchoredPosition({m, -o});
    }
    if (buttomColumn) {
      buttomColumn->setSizeDelta(bottom);
      buttomColumn->setAnchoredPosition({0, o});
    }
  }
  GmMakerHeight = cell;
  gm->GmMakerHeight = cell;
  rowTemplateSize = {cell, cell};
}

// Right fills first, then left, then bottom: of 8 answers, 0 to 2 go right, 3 to 5 left and 6 to 7
// to the bottom.
eng::GameObject* CreateAndSetAnswersPos::columnFor(int i, int n) const {
  const int b = BottomRows(n, maxCountWordInButtomColumn);
  const int h = (n - b) / 2;
  if (n <= maxCountWordInColumn) return middleColumn;
  if (i < h) return rightColumn;
  if (i < 2 * h) return leftColumn;
  return buttomColumn;
}

void CreateAndSetAnswersPos::CreateWordNormalGame() {
  ::GameManager* gm = gameManager();
  if (!gm || !scene()) return;
  const std::vector<std::string>& answer = gm->Answer;
  const int n = int(answer.size());
  const int b = BottomRows(n, maxCountWordInButtomColumn);
  const int h = (n - b) / 2;
  if (int(gm->Array_GmMaker.size()) < n) gm->Array_GmMaker.resize(n);

  for (int i = 0; i < n; ++i) {
    eng::GameObject* column;
    if (n <= maxCountWordInColumn) column = middleColumn;
    else if (i < h) column = rightColumn;
    else if (i < 2 * h) column = leftColumn;
    else column = buttomColumn;
    if (!column) continue;
    eng::GameObject* row = scene()->instantiate(Pref_GmMaker, column);
    if (!row) continue;
    row->setSizeDelta(rowTemplateSize);
    gm->Array_GmMaker[i] = row->ref();
    const std::string shown = withoutBlanks(gm->KalameShow(answer[i]));
    if (GmMaker* maker = row->get<GmMaker>()) maker->Answer = shown;
    // The width follows the displayed spelling without blanks, as that is what the row holds: 4
    // letters at a cell of 120 make it 480 by 120.
    row->setSizeDelta({GmMakerHeight * float(GetAllWord::Decode(shown).size()), GmMakerHeight});
  }
  // The totals may have grown since the last level: the missions button shows what waits.
  if (Mamoriyatha* missions = scene()->findComponent<Mamoriyatha>(true))
    missions->ForCheckOnOffAnimationFullBtnMamoriyat();
}
