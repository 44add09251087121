#pragma once
// The first-run guide's drag demonstration: a hand drags across three letter keys on a loop,
// drawing the line and the bubble as the letter wheel does.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"

class LineDrawerForRahnama : public eng::Component {
 public:
  // The demonstration's keys (at least three), each with a text "Text" and a "clickImage";
  // siblings of the hand, which moves in their parent's space.
  std::vector<eng::GameObject*> Keys;
  eng::GameObject* Hand = nullptr;  // the finger: its position is the finger point
  eng::Text* txtShow = nullptr;     // the bubble's text
  eng::GameObject* backgroundRT = nullptr;  // the bubble's frame
  eng::GameObject* textRT = nullptr;        // the bubble text's rectangle
  eng::LineRenderer* lineRenderer = nullptr;

  std::vector<eng::Vec3> letterPositions;
  std::vector<int> currentIndexes;
  std::vector<eng::Vec3> points, positions;
  std::string word;           // the keys' letters in list order
  std::string userInputWord;  // the picked letters
  bool isDragging = false;
  eng::Vec3 mousePoint;
  float RADIUS = 0.35f;
  bool isWordRightToLeft = true;
  float duration = 0.6f;
  eng::SequenceRef HandSequence;

  void onShown() override;
  void onHidden() override;
  void update() override;

  // Bubble hidden and empty, picks forgotten, line emptied.
  void Clear();

 private:
  void readKeys();
  void startAnimation();
  void showClick(int key);
  eng::Vec3 handStart_;
};
