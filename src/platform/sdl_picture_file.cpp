// Decodes BMP and PNG files with SDL2_image into 0xAARRGGBB pixels, after the header has passed its checks.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/picture_file.h"
#include "platform/picture_header.h"
#include "platform/png_chunks.h"

namespace platform {

namespace {

// Far above any picture the game may take, far below what would hurt to hold in memory.
constexpr std::size_t kMaxFileBytes = 64u << 20;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

bool copyPixels(SDL_Surface* surface, DecodedPicture& out) {
  if (SDL_LockSurface(surface) != 0) return false;
  const auto width = static_cast<std::size_t>(surface->w);
  const auto height = static_cast<std::size_t>(surface->h);
  std::vector<std::uint32_t> pixels(width * height);
  const auto* rows = static_cast<const std::uint8_t*>(surface->pixels);
  for (std::size_t y = 0; y < height; ++y) {
    std::memcpy(pixels.data() + y * width, rows + y * static_cast<std::size_t>(surface->pitch),
                width * sizeof(std::uint32_t));
  }
  SDL_UnlockSurface(surface);
  out.width = surface->w;
  out.height = surface->h;
  out.pixels = std::move(pixels);
  return true;
}

}  // namespace

bool decodePictureBytes(const std::uint8_t* data, std::size_t size, int maxSide, DecodedPicture& out) {
  if (size > kMaxFileBytes) return false;
  const std::optional<PictureHeader> header = readPictureHeader(data, size, maxSide);
  if (!header) return false;
  const bool png = header->kind == PictureHeader::Kind::Png;
  // libpng prints its complaints; a PNG reaches it only whole, with sound CRCs and no side chunks.
  std::optional<std::vector<std::uint8_t>> pngCore;
  if (png) {
    pngCore = keepDecodedPngChunks(data, size);
    if (!pngCore) return false;
    data = pngCore->data();
    size = pngCore->size();
  }
  SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (stream == nullptr) return false;
  SurfacePtr decoded(IMG_LoadTyped_RW(stream, 1, png ? "PNG" : "BMP"));
  if (!decoded || decoded->w != header->width || decoded->h != header->height) return false;
  SurfacePtr argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  return argb && copyPixels(argb.get(), out);
}

bool decodePictureFile(const std::string& path, int maxSide, DecodedPicture& out) {
  // The size comes from the file system, so an oversized file is refused without reading it.
  std::error_code error;
  const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
  if (error || fileSize > kMaxFileBytes) return false;
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fileSize));
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return false;
  return decodePictureBytes(bytes.data(), bytes.size(), maxSide, out);
}

}  // namespace platform
