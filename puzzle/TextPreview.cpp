/*
 * Turns the picked wheel slots into the word in the bubble and colours the bubble and the drawn
 * line by the verdict. SetIndexes rebuilds the word from the slot letters and refits the width;
 * SetActive then restores the default colours and decides whether the bubble shows. The colours
 * are parsed from hex strings in the constructor and again on the first frame.
 */
#include "puzzle/TextPreview.h"

#include <cctype>
#include <cstdlib>

#include "puzzle/GetAllWord.h"
#include "puzzle/LineDrawer.h"

TextPreview* TextPreview::instance = nullptr;

TextPreview::TextPreview() {
  // Also set here: the level set-up may reset the colours before the bubble's first frame.
  setColors();
}

void TextPreview::onFirstFrame() { setColors(); }

void TextPreview::setColors() {
  defaultColor = HexToColor("00EAFFC8", 255);
  defaultColorBackText = HexToColor("471005FF", 255);
  answerColorBackText = HexToColor("054705C8", 255);
  validColorBackText = HexToColor("0080FFC8", 255);
  wrongColorBackText = HexToColor("E60000C8", 255);
  existColorBackText = HexToColor("FFCE00C8", 255);
}

// Alpha comes from ColorAlpha alone: "00EAFFC8" with 255 gives 0, 234, 255 and alpha 255, and the
// last pair is not read.
eng::Color TextPreview::HexToColor(const std::string& hex, int ColorAlpha) {
  std::size_t b = 0, e = hex.size();
  while (b < e && std::isspace(static_cast<unsigned char>(hex[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(hex[e - 1]))) --e;
  std::string digits = hex.substr(b, e - b);
  auto byteAt = [&](std::size_t pos) {
    // A missing pair counts as 0, as does one that strtol cannot read to its end.
    if (pos + 2 > digits.size()) return 0;
    std::string pair = digits.substr(pos, 2);
    char* end = nullptr;
    long v = std::strtol(pair.c_str(), &end, 16);
    return end == pair.c_str() + 2 ? int(v) : 0;
  };
  return eng::Color::rgb8(byteAt(0), byteAt(2), byteAt(4), ColorAlpha);
}

void TextPreview::SetIndexes(const std::vector<int>& indexes) {
  userInputWord = PickedLetters(word, indexes, isWordRightToLeft);
  if (text) text->text = userInputWord;
  FitBubble(backgroundRT, text);
}

std::string TextPreview::PickedLetters(const std::string& word, const std::vector<int>& indexes, bool rightToLeft) {
  // Decoded first, so that an index counts letters and not bytes.
  std::u32string letters = GetAllWord::Decode(word);
  std::u32string picked;
  auto add = [&](int k) {
    if (k >= 0 && k < int(letters.size())) picked.push_back(letters[k]);
  };
  if (rightToLeft) {
    for (int k : indexes) add(k);
  } else {
    // Walks the picks backwards: indexes 2, 0, 1 give letters 1, 0, 2.
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) add(*it);
  }
  return GetAllWord::Encode(picked);
}

void TextPreview::FitBubble(eng::GameObject* background, const eng::Text* text) {
  if (!background || !text) return;
  eng::Vec2 size = background->sizeDelta();
  // A text 200 wide gives a bubble 240 wide.
  background->setSizeDelta({text->preferredWidth() + 40, size.y});
}

void TextPreview::SetActive(bool isActive) {
  // Runs for hiding too, so a verdict colour does not carry over to the next word.
  SetDefaultColor();
  // An empty text keeps the bubble hidden even when isActive is true.
  if (text) text->gameObject()->setActive(isActive && !text->text.empty());
}

void TextPreview::ClearText() {
  userInputWord.clear();
  if (text) text->text.clear();
}

void TextPreview::SetText(const std::string& textStr) {
  // Changes the shown text alone; userInputWord and the bubble's width stay as they were.
  if (text) text->text = textStr;
}

std::string TextPreview::GetText() const { return text ? text->text : std::string(); }

void TextPreview::setBack(eng::Color c) {
  if (backgroundImage) backgroundImage->color = c;
  if (LineDrawer::instance) LineDrawer::SetSingleColor(LineDrawer::instance->lineRenderer, c);
}

void TextPreview::SetDefaultColor() {
  if (text) text->color = eng::Color::white();
  if (LineDrawer::instance) LineDrawer::SetSingleColor(LineDrawer::instance->lineRenderer, defaultColor);
  if (backgroundImage) backgroundImage->color = defaultColorBackText;
}

void TextPreview::SetAnswerColor() { setBack(answerColorBackText); }
void TextPreview::SetValidColor() { setBack(validColorBackText); }
void TextPreview::SetWrongColor() { setBack(wrongColorBackText); }
void TextPreview::SetExistColor() { setBack(existColorBackText); }
