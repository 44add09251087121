#pragma once
// The preview bubble above the wheel: the word being formed, then the verdict colour.
// The bubble is one object carrying both the background image (drawn first) and the text,
// so showing or hiding the text's object shows or hides the whole bubble.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Widgets.h"

class TextPreview : public eng::Component {
 public:
  static TextPreview* instance;

  bool isWordRightToLeft = true;
  eng::GameObject* backgroundRT = nullptr;  // the bubble background's rectangle
  eng::GameObject* textRT = nullptr;        // the bubble text's rectangle
  eng::Image* backgroundImage = nullptr;
  std::string word;           // the wheel's letters in slot order (matching spelling)
  std::string userInputWord;  // the word being formed
  eng::Text* text = nullptr;  // the bubble's text element

  eng::Color defaultColor, defaultColorBackText, answerColorBackText, validColorBackText, wrongColorBackText,
      existColorBackText;

  TextPreview();
  void onRegister() override { instance = this; }
  void onFirstFrame() override;

  // Red, green and blue from the first six hex digits (blanks around are allowed).
  static eng::Color HexToColor(const std::string& hex, int ColorAlpha);

  void SetIndexes(const std::vector<int>& indexes);

  // The bubble's rules, shared with the guide's drag demonstration: the letters of word at
  // the picked indexes (in pick order when the word reads right to left), and the bubble's
  // width fitted to its text (height kept).
  static std::string PickedLetters(const std::string& word, const std::vector<int>& indexes, bool rightToLeft);
  static void FitBubble(eng::GameObject* background, const eng::Text* text);
  void SetActive(bool isActive);
  void ClearText();
  void SetText(const std::string& textStr);
  std::string GetText() const;

  void SetDefaultColor();
  void SetAnswerColor();
  void SetValidColor();
  void SetWrongColor();
  void SetExistColor();

 private:
  void setColors();
  void setBack(eng::Color c);
};
