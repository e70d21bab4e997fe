// Decodes BMP files with SDL2_image and PNG files with libpng into 0xAARRGGBB pixels, silently, after the header checks.
#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/picture_file.h"
#include "platform/picture_header.h"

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

bool decodeBmp(const std::uint8_t* data, std::size_t size, const PictureHeader& header, DecodedPicture& out) {
  SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (stream == nullptr) return false;
  SurfacePtr decoded(IMG_LoadTyped_RW(stream, 1, "BMP"));
  if (!decoded || decoded->w != header.width || decoded->h != header.height) return false;
  SurfacePtr argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  return argb && copyPixels(argb.get(), out);
}

struct PngInput {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at;
};

void readPngInput(png_structp png, png_bytep out, std::size_t count) {
  auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
  if (count > input->size - input->at) png_error(png, "truncated");
  std::memcpy(out, input->data + input->at, count);
  input->at += count;
}

// libpng's own handlers print to stderr; these say nothing, and an error unwinds by libpng's longjmp.
[[noreturn]] void failPng(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignorePngWarning(png_structp, png_const_charp) {}

// Every object here is trivially destructible, as a libpng error jumps straight back to the setjmp.
bool readPngRows(png_structp png, png_infop info, PngInput& input, const PictureHeader& header, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_read_fn(png, &input, readPngInput);
  png_set_benign_errors(png, 0);  // a malformed picture is refused, not patched up
  // Only the chunks that shape the pixels are read; colour profiles, text and the like are skipped unparsed.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(png, info);
  // The rows were sized from our own header check; libpng must agree before it writes into them.
  if (png_get_image_width(png, info) != static_cast<png_uint_32>(header.width) ||
      png_get_image_height(png, info) != static_cast<png_uint_32>(header.height)) {
    return false;
  }
  png_set_expand(png);  // palettes, grey below 8 bits and tRNS become 8-bit channels with alpha
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  // Bytes laid out so that each pixel reads as one native 0xAARRGGBB word.
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);
  } else {
    png_set_swap_alpha(png);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(header.width) * sizeof(std::uint32_t)) return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

bool decodePng(const std::uint8_t* data, std::size_t size, const PictureHeader& header, DecodedPicture& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignorePngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  const auto width = static_cast<std::size_t>(header.width);
  std::vector<std::uint32_t> pixels(width * static_cast<std::size_t>(header.height));
  std::vector<png_bytep> rows(static_cast<std::size_t>(header.height));
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = reinterpret_cast<png_bytep>(pixels.data() + y * width);
  PngInput input{data, size, 0};
  const bool read = info != nullptr && readPngRows(png, info, input, header, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  if (!read) return false;
  out.width = header.width;
  out.height = header.height;
  out.pixels = std::move(pixels);
  return true;
}

}  // namespace

bool decodePictureBytes(const std::uint8_t* data, std::size_t size, int maxSide, DecodedPicture& out) {
  if (size > kMaxFileBytes) return false;
  const std::optional<PictureHeader> header = readPictureHeader(data, size, maxSide);
  if (!header) return false;
  return header->kind == PictureHeader::Kind::Png ? decodePng(data, size, *header, out)
                                                   : decodeBmp(data, size, *header, out);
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
