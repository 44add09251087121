#pragma once
// One answer row: a strip of empty cells, one per letter of the display spelling (blanks
// dropped), laid right to left, and the letter-by-letter reveal of its word.
//
// A row object has: this component, a GmMakerAnim, its first child the letter container
// (every cell goes in it; cells are anchored on its right edge, which the row keeps half a
// cell in from the row's right end, and step left by one cell), and a child "Animate".
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class GmMaker : public eng::Component {
 public:
  static constexpr float kLetterDelay = 0.08f;  // seconds between revealed letters
  static constexpr float kStarLifetime = 3.f;

  std::string Answer;            // display spelling, blanks removed
  eng::Template Gm_BackGround;   // an empty cell
  eng::Template Gm_Show;         // a revealed cell: second child holds the letter's text
  eng::Template ParticleStar;    // the star of a revealed letter
  float keyboardHeight = 115, keyboardTextHeight = 85, keyboardTextFontSize = 60;
  bool ShowParticle = false;

  // The letter hint's restore.
  float MoveXHelp = 0;
  int SetBuyChar = 0;
  int Id = 0;
  bool BuyChar = false;

  // Set by the row itself (its first frame and its reveal).
  int n = 0;              // next letter to reveal
  float textHeight = 0;   // side of a cell's letter box
  int maxFontSize = 0;    // largest font of a cell's letter
  float MoveX = 0;        // x offset of the next cell, 0 or negative
  float GmMakerHeight = 0;  // the row's height: one cell

  void onFirstFrame() override;

  // Reveals the whole word, one letter every 0.08 s (set ShowParticle first).
  void ShowAnswer();
  // Reveals bought letters (defined with the hints, puzzle/Hints.cpp).
  void ShowHelp(int GetId, int NumChar, bool SavePlayerPrefes);

  // Daily rows: Id is the row's answer slot. ShowHelpClick marks the pending hint word's
  // row after a hint press; the row shows only its bought letters.
  bool ShowHelpClick = false;
  std::string AnswerHelp;
  void ShowAnswerRozane();
  void ShowHelpRozane(int letters);

  // The letter container (first child), or null.
  eng::GameObject* letters() const;
  // A revealed-letter cell for letter, in the container at x offset moveX.
  eng::GameObject* makeLetterCell(const std::string& letter, float moveX);

 private:
  eng::Routine ShowAnswerIE();
  eng::Routine ShowAnswerRozaneIE();
  eng::Routine ShowAnswerRozaneForHelp();
};
