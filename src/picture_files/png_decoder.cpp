// Decodes PNG files with libpng into 0xAARRGGBB pixels, silently, after the header checks.
#include "png_decoder.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace picture {

namespace {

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
bool readPngRows(png_structp png, png_infop info, PngInput& input, const PictureHeader& header,
                 png_bytepp rows) {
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
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(header.width) * sizeof(std::uint32_t))
    return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool decodePng(const std::uint8_t* data, std::size_t size, const PictureHeader& header, Picture& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignorePngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  const auto width = static_cast<std::size_t>(header.width);
  std::vector<std::uint32_t> pixels(width * static_cast<std::size_t>(header.height));
  std::vector<png_bytep> rows(static_cast<std::size_t>(header.height));
  for (std::size_t y = 0; y < rows.size(); ++y)
    rows[y] = reinterpret_cast<png_bytep>(pixels.data() + y * width);
  PngInput input{data, size, 0};
  const bool read = info != nullptr && readPngRows(png, info, input, header, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  if (!read) return false;
  out.width = header.width;
  out.height = header.height;
  out.pixels = std::move(pixels);
  return true;
}

}  // namespace picture
