/*
 * Lays out one answer row and reveals its word. The first frame measures the row, derives cell and
 * font sizes from its height and adds one empty cell per code point of Answer, so Answer must be
 * set before then. The reveal is a routine that uses n and MoveX as its cursor and places letter
 * cells at the same offsets.
 */
#include "puzzle/GmMaker.h"

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "puzzle/GetAllWord.h"
#include "shell/Utility.h"

namespace {
// A cell goes to anchored (0, 0) in the container and then moves by moveX along x.
void place(eng::GameObject* cell, float side, float moveX) {
  cell->setSizeDelta({side, side});
  cell->setAnchoredPosition({0, 0});
  eng::Vec3 p = cell->localPosition();
  p.x += moveX;
  cell->setLocalPosition(p);
}
}  // namespace

eng::GameObject* GmMaker::letters() const { return gameObject()->childCount() > 0 ? gameObject()->child(0) : nullptr; }

void GmMaker::onFirstFrame() {
  eng::GameObject* row = gameObject();
  GmMakerHeight = row->height();
  // With the values makeAnswerRow sets, a row 100 high gives 90 * 100 / 115, a letter box of about
  // 78.3, and a font of 70 after truncation.
  textHeight = (GmMakerHeight - 10) * keyboardTextHeight / keyboardHeight;
  maxFontSize = int(textHeight * keyboardTextFontSize / keyboardTextHeight);
  if (eng::GameObject* animate = row->find("Animate")) animate->setSizeDelta({GmMakerHeight, GmMakerHeight});

  eng::GameObject* box = letters();
  if (!box) return;
  // The container's right edge, where cells are anchored, is the first cell's centre.
  box->setSizeDelta({-GmMakerHeight, 0});
  for (char32_t c : GetAllWord::Decode(Answer)) {
    (void)c;
    eng::GameObject* cell = scene()->instantiate(Gm_BackGround, box);
    if (!cell) break;
    place(cell, GmMakerHeight - 10, MoveX);
    MoveX -= GmMakerHeight;
  }
  // Back to the right end, where the reveal starts.
  MoveX = 0;
  if (BuyChar) ShowHelp(Id, 0, false);
}

eng::GameObject* GmMaker::makeLetterCell(const std::string& letter, float moveX) {
  eng::GameObject* box = letters();
  if (!box || !scene()) return nullptr;
  eng::GameObject* cell = scene()->instantiate(Gm_Show, box);
  if (!cell) return nullptr;
  if (cell->childCount() > 1) {
    eng::GameObject* letterBox = cell->child(1);
    letterBox->setSizeDelta({textHeight, textHeight});
    if (auto* t = letterBox->get<eng::Text>()) {
      t->maxSize = maxFontSize;
      t->fontSize = maxFontSize;
      t->text = letter;
    }
  }
  place(cell, GmMakerHeight - 10, moveX);
  return cell;
}

void GmMaker::ShowAnswer() {
  n = 0;
  startRoutine(ShowAnswerIE());
}

eng::Routine GmMaker::ShowAnswerIE() {
  co_await eng::Seconds(kLetterDelay);
  const std::u32string word = GetAllWord::Decode(Answer);
  while (n < int(word.size())) {
    if (ShowParticle && ParticleStar && letters()) {
      if (eng::GameObject* star = scene()->instantiate(ParticleStar, letters())) {
        star->setAnchoredPosition({0, 0});
        eng::Vec3 p = star->localPosition();
        p.x += MoveX;
        star->setLocalPosition(p);
        // The row may be torn down before the delay ends. The reference then tests false, where a
        // raw pointer would dangle.
        eng::Ref<eng::GameObject> starRef = star->ref();
        Utility::Invoke(
            this,
            [starRef] {
              if (starRef) starRef->destroy();
            },
            kStarLifetime);
      }
    }
    makeLetterCell(GetAllWord::Encode(std::u32string(1, word[n])), MoveX);
    n += 1;
    MoveX -= GmMakerHeight;
    // No wait follows the last letter. With the delay before the first one, a five-letter word is
    // complete after 5 * 0.08 = 0.4 s.
    if (n < int(word.size())) co_await eng::Seconds(kLetterDelay);
  }
}
