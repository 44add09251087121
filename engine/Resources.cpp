#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// The first of "<path><extension>" and "<path>" that is a regular file under the resource
// folder; empty when there is none or the path would leave the folder.
fs::path findFile(const std::string& path, const char* extension) {
  fs::path rel(path);
  if (path.empty() || rel.is_absolute()) return {};
  for (const auto& part : rel)
    if (part == "..") return {};
  fs::path root = Paths::resourceFolder();
  std::error_code ec;
  for (fs::path candidate : {root / (path + extension), root / rel})
    if (fs::is_regular_file(candidate, ec)) return candidate;
  return {};
}

}  // namespace

std::optional<std::string> Resources::loadText(const std::string& path) {
  fs::path file = findFile(path, ".txt");
  if (file.empty()) return std::nullopt;
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  // One sized read into one buffer.
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string text(std::size_t(size), '\0');
  in.seekg(0);
  if (!in.read(text.data(), size)) return std::nullopt;
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

std::string Resources::resolveSprite(const std::string& path) { return findFile(path, ".png").string(); }

TextureInfo Sprites::get(const std::string& path) {
  auto it = loaded_.find(path);
  if (it != loaded_.end()) return it->second;
  std::string file = Resources::resolveSprite(path);
  TextureInfo tex = file.empty() ? TextureInfo{} : backend_.loadTexture(file);
  // Drawn as a plain box: say which file, once (the miss is remembered like a texture).
  if (file.empty())
    logLine("sprites: missing " + (Paths::resourceFolder() / (path + ".png")).string());
  else if (!tex.id)
    logLine("sprites: cannot load " + file);
  loaded_.emplace(path, tex);
  return tex;
}

}  // namespace eng
