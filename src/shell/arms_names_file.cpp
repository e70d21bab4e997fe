// Reading the names file at start-up, from the folder the pictures come from.
#include <fstream>

#include "engine/picture_path.h"
#include "picture/utf8_path.h"
#include "shell/arms_names.h"

void loadArmsNames(Game& g) {
  const std::string path = engine::picturePath(g.engine.pictureRoot(), kArmsNamesFile);
  std::ifstream file(picture::pathFromUtf8(path), std::ios::binary);
  // A file that cannot be opened or read gives no bytes, so every arms gets its fallback name.
  std::string bytes(kArmsNamesFileMostBytes, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  g.armsNames = parseArmsNames(bytes);
}
