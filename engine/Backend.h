#pragma once
// The seams between the engine and whatever draws and plays sound. The engine walks its
// tree and hands over primitives in canvas space; a back end turns them into pixels or
// samples (SDL), or into nothing at all (the null back ends, used headless).
//
// Canvas space: the 1080x1920 reference canvas, origin at its centre, y up, in canvas units.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {

// A texture the back end holds. id 0 means "no texture": the quad is filled with the colour.
struct TextureInfo {
  int id = 0;
  int width = 0;
  int height = 0;
};

// Nine-slice borders in texture pixels (left, bottom, right, top); all zero = plain stretch.
struct Borders {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct ImageDraw {
  int texture = 0;
  Affine2 xf;          // local rectangle space -> canvas space
  float x = 0, y = 0;  // the local rectangle: lower-left corner
  float w = 0, h = 0;  //   and size, in local units
  Borders borders;     // nine-slice, in texture pixels
  float borderScale = 1;  // canvas units per texture pixel for the borders
  Color color;         // tint, alpha already multiplied by the group alphas
};

enum class FontStyle { Regular = 0, Bold = 1 };

struct TextDraw {
  std::string text;    // one line, UTF-8
  bool rtl = false;    // logical right-to-left text, ordered and shaped by the back end;
                       // otherwise drawn left to right as is; either way numbers show
                       // in Persian digits (withPersianDigits, Widgets.h)
  int fontSize = 40;   // in canvas units
  FontStyle style = FontStyle::Regular;
  Affine2 xf;          // local space -> canvas space
  float x = 0, y = 0;  // lower-left corner of the line box in local units
  Color color;
};

struct LineDraw {
  std::vector<Vec2> points;  // canvas space
  float startWidth = 10, endWidth = 10;  // canvas units
  Color startColor, endColor;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Loads a PNG from a file path; id 0 when it cannot be read. Pictures larger than 4096
  // pixels on a side are refused before they are decoded, as are other formats.
  virtual TextureInfo loadTexture(const std::string& file) = 0;
  // A texture from tightly packed RGBA8 pixels, top row first (downloaded pictures).
  virtual TextureInfo textureFromPixels(const std::uint8_t* rgba, int width, int height) = 0;
  // Encoded PNG/JPEG bytes in memory; id 0 when they do not decode or are too large.
  virtual TextureInfo textureFromEncoded(const std::string& bytes) = 0;
  virtual void freeTexture(int id) = 0;

  // Width and height, in canvas units, of one line of text at a font size; rtl as in TextDraw.
  virtual Vec2 measureText(const std::string& text, int fontSize, FontStyle style, bool rtl = false) = 0;

  // covered: something opaque will be drawn over the whole canvas, so it need not be cleared.
  virtual void beginFrame(Color clear, bool covered = false) = 0;
  virtual void drawImage(const ImageDraw& d) = 0;
  virtual void drawText(const TextDraw& d) = 0;
  virtual void drawLine(const LineDraw& d) = 0;
  virtual void endFrame() = 0;
  // Writes the last finished frame as PNG; false when that is not possible.
  virtual bool saveFramePNG(const std::string& file) = 0;
};

// Draws nothing; text is measured with a fixed advance so layout stays deterministic.
class NullRenderBackend : public RenderBackend {
 public:
  TextureInfo loadTexture(const std::string& file) override;
  TextureInfo textureFromPixels(const std::uint8_t*, int width, int height) override;
  TextureInfo textureFromEncoded(const std::string& bytes) override;
  void freeTexture(int) override {}
  Vec2 measureText(const std::string& text, int fontSize, FontStyle style, bool rtl = false) override;
  void beginFrame(Color, bool) override { ++frames; }
  void drawImage(const ImageDraw&) override { ++images; }
  void drawText(const TextDraw& d) override { texts.push_back(d.text); }
  void drawLine(const LineDraw&) override { ++lines; }
  void endFrame() override {}
  bool saveFramePNG(const std::string&) override { return false; }

  int frames = 0, images = 0, lines = 0;
  std::vector<std::string> texts;  // of every frame since the last clear
 private:
  int nextId_ = 1;
};

// Two sources as the game uses them: music (looping) and effects, where a new clip cuts the last.
enum class AudioChannel { Music = 0, Effects = 1 };

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // A WAV or OGG clip from a file path; 0 when it cannot be read. Callers load a clip once
  // and keep its id (Services::clip).
  virtual int loadClip(const std::string& file) = 0;
  virtual void play(AudioChannel ch, int clip, bool loop) = 0;
  virtual void stop(AudioChannel ch) = 0;
  virtual bool isPlaying(AudioChannel ch) const = 0;
  virtual void setVolume(AudioChannel ch, float volume) = 0;  // 0..1
};

// Records what was played, for tests and for machines with no audio device.
class NullAudioBackend : public AudioBackend {
 public:
  struct Played {
    AudioChannel channel;
    std::string clip;  // the file it was loaded from
    bool loop;
  };
  int loadClip(const std::string& file) override;
  void play(AudioChannel ch, int clip, bool loop) override;
  void stop(AudioChannel ch) override;
  bool isPlaying(AudioChannel ch) const override;
  void setVolume(AudioChannel ch, float v) override { volume_[int(ch)] = v; }
  float volume(AudioChannel ch) const { return volume_[int(ch)]; }

  std::vector<Played> played;
  std::vector<std::string> clips;  // index = clip id - 1
 private:
  int current_[2] = {0, 0};
  float volume_[2] = {1, 1};
};

}  // namespace eng
