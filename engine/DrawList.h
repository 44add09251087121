#pragma once
// One frame's draw calls kept as they were made, with a hash of them. The window's loop
// records a frame first and sends it to the screen only when it differs from the frame
// last shown: a still screen is then neither rasterised nor presented. Everything but the
// draw calls (textures, text measures) goes straight to the back end behind it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Backend.h"

namespace eng {

class DrawList : public RenderBackend {
 public:
  explicit DrawList(RenderBackend& target) : target_(target) {}

  TextureInfo loadTexture(const std::string& file) override { return target_.loadTexture(file); }
  TextureInfo textureFromPixels(const std::uint8_t* rgba, int w, int h) override {
    return target_.textureFromPixels(rgba, w, h);
  }
  TextureInfo textureFromEncoded(const std::string& bytes) override { return target_.textureFromEncoded(bytes); }
  void freeTexture(int id) override { target_.freeTexture(id); }
  Vec2 measureText(const std::string& text, int fontSize, FontStyle style, bool rtl = false) override {
    return target_.measureText(text, fontSize, style, rtl);
  }
  bool saveFramePNG(const std::string& file) override { return target_.saveFramePNG(file); }

  // Starts a new recording (the last one is dropped).
  void beginFrame(Color clear, bool covered = false) override;
  void drawImage(const ImageDraw& d) override;
  void drawText(const TextDraw& d) override;
  void drawLine(const LineDraw& d) override;
  void endFrame() override {}

  // Of every call recorded since beginFrame, in order; texture ids name their pictures for
  // good (never handed out twice), so equal hashes mean equal frames.
  std::uint64_t hash() const { return hash_; }
  std::size_t size() const { return ops_.size(); }
  // Makes the recorded calls on the back end behind, as one frame.
  void replay();

 private:
  enum class Op : std::uint8_t { Image, Text, Line };
  void mix(const void* p, std::size_t n);
  template <class T>
  void mixValue(const T& v) { mix(&v, sizeof v); }
  void mixColor(const Color& c) { mixValue(c.r), mixValue(c.g), mixValue(c.b), mixValue(c.a); }
  void mixAffine(const Affine2& m) {
    mixValue(m.a), mixValue(m.b), mixValue(m.c), mixValue(m.d), mixValue(m.tx), mixValue(m.ty);
  }

  RenderBackend& target_;
  Color clear_;
  bool covered_ = false;
  std::vector<std::pair<Op, std::uint32_t>> ops_;  // kind, index into its list
  std::vector<ImageDraw> images_;
  std::vector<TextDraw> texts_;
  std::vector<LineDraw> lines_;
  std::uint64_t hash_ = 0;
};

}  // namespace eng
