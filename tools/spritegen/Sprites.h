#pragma once
#include <string>
#include <vector>

#include "tools/spritegen/Raster.h"

namespace art {

// Where the drawings go, and the list of nine-slice borders written beside them.
class Output {
 public:
  explicit Output(std::string dataDir) : dataDir_(std::move(dataDir)) {}
  // A sprite under sprites/; borders in pixels (left, bottom, right, top) when it stretches.
  void sprite(const std::string& name, const Image& img);
  void nineSlice(const std::string& name, const Image& img, int left, int bottom, int right, int top);
  // Any file under the data folder, by relative path ("Manategh/3.png").
  void file(const std::string& relPath, const Image& img);
  bool writeBorders() const;
  int failures() const { return failures_; }
  int written() const { return written_; }

 private:
  std::string dataDir_;
  std::vector<std::string> borderLines_;
  int failures_ = 0, written_ = 0;
};

void drawInterface(Output& out);
void drawBackgrounds(Output& out);
void drawChapterPictures(Output& out, int count);
// Into the server's pictures folder: Quorvane.png and Banner1..count.png.
void drawServerPictures(Output& out, int bannerCount);

}  // namespace art
