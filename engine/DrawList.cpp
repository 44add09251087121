/*
 * Records a frame's draw calls in one list per kind, with a further list that keeps their overall
 * order, and folds each call into a running hash as it arrives. beginFrame has to come first,
 * since it empties the lists and restarts the hash. replay makes the same calls on the target and
 * leaves the recording as it was.
 */
#include "engine/DrawList.h"

namespace eng {

void DrawList::mix(const void* p, std::size_t n) {
  // FNV-1a over the bytes; draw calls are a few kilobytes a frame.
  const auto* b = static_cast<const unsigned char*>(p);
  std::uint64_t h = hash_;
  for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001b3ull;
  hash_ = h;
}

void DrawList::beginFrame(Color clear, bool covered) {
  ops_.clear();
  images_.clear();
  texts_.clear();
  lines_.clear();
  clear_ = clear;
  covered_ = covered;
  // The FNV-1a offset basis: each recording starts from the same value, so equal calls give equal
  // hashes from frame to frame.
  hash_ = 0xcbf29ce484222325ull;
  mixColor(clear);
  mixValue(covered);
}

void DrawList::drawImage(const ImageDraw& d) {
  ops_.push_back({Op::Image, std::uint32_t(images_.size())});
  images_.push_back(d);
  // Field by field: the structure has padding whose bytes are not ours to hash.
  mixValue(Op::Image);
  mixValue(d.texture);
  mixAffine(d.xf);
  mixValue(d.x), mixValue(d.y), mixValue(d.w), mixValue(d.h);
  mixValue(d.borders.left), mixValue(d.borders.bottom), mixValue(d.borders.right), mixValue(d.borders.top);
  mixValue(d.borderScale);
  mixColor(d.color);
}

void DrawList::drawText(const TextDraw& d) {
  ops_.push_back({Op::Text, std::uint32_t(texts_.size())});
  texts_.push_back(d);
  mixValue(Op::Text);
  const std::size_t n = d.text.size();
  // The length goes in ahead of the bytes, so text cannot blur into the fields hashed after it.
  mixValue(n);
  mix(d.text.data(), n);
  mixValue(d.rtl), mixValue(d.fontSize), mixValue(d.style);
  mixAffine(d.xf);
  mixValue(d.x), mixValue(d.y);
  mixColor(d.color);
}

void DrawList::drawLine(const LineDraw& d) {
  ops_.push_back({Op::Line, std::uint32_t(lines_.size())});
  lines_.push_back(d);
  mixValue(Op::Line);
  const std::size_t n = d.points.size();
  mixValue(n);
  for (Vec2 p : d.points) mixValue(p.x), mixValue(p.y);
  mixValue(d.startWidth), mixValue(d.endWidth);
  mixColor(d.startColor), mixColor(d.endColor);
}

void DrawList::replay() {
  target_.beginFrame(clear_, covered_);
  // An image, a text and an image replay as images_[0], texts_[0], images_[1].
  for (auto [op, i] : ops_) switch (op) {
      case Op::Image: target_.drawImage(images_[i]); break;
      case Op::Text: target_.drawText(texts_[i]); break;
      case Op::Line: target_.drawLine(lines_[i]); break;
    }
  target_.endFrame();
}

}  // namespace eng
