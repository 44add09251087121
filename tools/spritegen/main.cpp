// Draws the game's sprites, backgrounds and chapter pictures into data/.
// Run by hand after changing a drawing; the output is committed.
//   spritegen [data-dir] [--only sprites|backgrounds|chapters]
//   spritegen [pictures-dir] --only server   (default server/pictures)
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/spritegen/Sprites.h"

namespace fs = std::filesystem;

namespace art {

// Creates the parent folders first, so a path into a new subfolder works. A failed save only adds
// to the failure count and the run goes on; main turns that count into the exit status.
void Output::file(const std::string& relPath, const Image& img) {
  fs::path p = fs::path(dataDir_) / relPath;
  fs::create_directories(p.parent_path());
  if (img.savePng(p.string()))
    ++written_;
  else
    ++failures_;
}

void Output::sprite(const std::string& name, const Image& img) { file("sprites/" + name + ".png", img); }

// Only queues the border line; nothing reaches borders.txt until writeBorders runs.
void Output::nineSlice(const std::string& name, const Image& img, int left, int bottom, int right, int top) {
  sprite(name, img);
  borderLines_.push_back(name + " " + std::to_string(left) + " " + std::to_string(bottom) + " " +
                         std::to_string(right) + " " + std::to_string(top));
}

// Replaces the whole file with the borders queued in this run, so call it after the drawing. fopen
// does not create folders; sprites/ comes from an earlier file() call.
bool Output::writeBorders() const {
  fs::path p = fs::path(dataDir_) / "sprites" / "borders.txt";
  FILE* f = std::fopen(p.string().c_str(), "w");
  if (!f) return false;
  std::fprintf(f, "# nine-slice borders in pixels: name left bottom right top\n");
  for (const auto& l : borderLines_) std::fprintf(f, "%s\n", l.c_str());
  // Buffered text may reach the disk only at the close, so a full disk can first show up here.
  return std::fclose(f) == 0;
}

}  // namespace art

int main(int argc, char** argv) {
  std::string dir = QUORVANE_DATA_DIR;
  std::string only;
  // The extra ++i consumes the value after --only, which would otherwise be taken as the folder.
  // The last folder given wins.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--only" && i + 1 < argc)
      only = argv[++i];
    else
      dir = a;
  }
  IMG_Init(IMG_INIT_PNG);
  if (only == "server") {
    // The server's pictures live beside its sources, not in the game's data.
    if (dir == QUORVANE_DATA_DIR) dir = std::string(QUORVANE_DATA_DIR) + "/../server/pictures";
    art::Output pictures(dir);
    art::drawServerPictures(pictures, 3);
    IMG_Quit();
    std::printf("%d images written to %s, %d failed\n", pictures.written(), dir.c_str(), pictures.failures());
    return pictures.failures() == 0 ? 0 : 1;
  }
  art::Output out(dir);
  // Borders are written only when sprites are drawn; a backgrounds-only run would otherwise cut
  // the existing list down to its header.
  if (only.empty() || only == "sprites") {
    art::drawInterface(out);
    if (!out.writeBorders()) {
      std::fprintf(stderr, "cannot write borders.txt\n");
      return 1;
    }
  }
  if (only.empty() || only == "backgrounds") art::drawBackgrounds(out);
  if (only.empty() || only == "chapters") art::drawChapterPictures(out, 47);
  IMG_Quit();
  std::printf("%d images written to %s, %d failed\n", out.written(), dir.c_str(), out.failures());
  return out.failures() == 0 ? 0 : 1;
}
