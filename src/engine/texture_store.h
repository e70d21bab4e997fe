// The textures an engine holds, found by handle and by picture path, and how picture paths are made.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "engine/picture_path.h"

namespace engine {

struct TextureRecord {
  int width = 0;
  int height = 0;
  float rotation = 0.0f;         // degrees about the picture's centre
  bool mipmapped = false;        // loaded pictures are; buffers updated every frame are not
  std::uint32_t rendererId = 0;  // 0 while no renderer holds it
  Picture waiting;               // pixels kept until the renderer starts
  // What BufferToTex last handed the renderer: a buffer redrawn the same every frame goes up once.
  std::vector<std::uint32_t> updated;
};

struct TextureStore {
  std::unordered_map<Handle, TextureRecord> records;
  std::unordered_map<std::string, Handle> byPath;  // by resolved path
};

// What a picture that cannot be had shows: a 64x64 magenta and black checkerboard.
Picture placeholderPicture();

// The picture the decoder gives for the path, or the placeholder when it fails or is oversized.
Picture decodeOrPlaceholder(const PictureDecoder& decoder, const std::string& path);

}  // namespace engine
