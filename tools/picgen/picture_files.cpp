// PNG through libpng, BMP by hand.
#include "picture_files.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace picgen {

namespace {

// Turns a Canvas into a PNG or BMP file and such files back into a Canvas. The BMP side works on a
// whole file held in a byte vector: put16 and put32 append fields low byte first, and get32 reads
// them back in that order. The PNG side leaves the format to libpng. The writers report failure by
// throwing, while the readers return an empty optional.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

// Each byte is widened to unsigned before its shift, so a top byte of 128 or more doesn't run into
// the sign bit of an int. The caller must make sure that at + 3 is still inside the vector.
std::uint32_t get32(const std::vector<std::uint8_t>& in, std::size_t at) {
  return std::uint32_t(in[at]) | std::uint32_t(in[at + 1]) << 8 | std::uint32_t(in[at + 2]) << 16 |
         std::uint32_t(in[at + 3]) << 24;
}

std::optional<Canvas> readBmp(const std::vector<std::uint8_t>& file) {
  // 54 bytes is the 14-byte file header plus the 40-byte info header, so the fixed fields read
  // below all lie inside the vector.
  if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  const std::uint32_t offset = get32(file, 10);
  const int width = int(get32(file, 18));
  // Signed on purpose: a negative height marks a file whose rows are stored from the top down.
  const int rawHeight = int(get32(file, 22));
  const int bits = file[28] | file[29] << 8;
  if (bits != 24 || get32(file, 30) != 0 || width <= 0 || rawHeight == 0) return std::nullopt;
  const int height = rawHeight < 0 ? -rawHeight : rawHeight;
  // Stored rows are padded to a multiple of 4 bytes: a width of 5 has 15 bytes of colour and a
  // stride of 16.
  const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
  if (offset + stride * std::size_t(height) > file.size()) return std::nullopt;
  Canvas canvas(width, height, {});
  for (int y = 0; y < height; ++y) {
    // With a positive height the bottom row comes first, so in a picture 4 rows high y = 0 is read
    // from stored row 3.
    const std::size_t row = offset + stride * std::size_t(rawHeight > 0 ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = &file[row + std::size_t(x) * 3];
      // The file stores blue, green, red, hence the reversed indices.
      canvas.at(x, y).rgb = {p[2] / 255.0f, p[1] / 255.0f, p[0] / 255.0f};
    }
  }
  return canvas;
}

std::optional<Canvas> readPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Set between the two libpng calls: it makes libpng convert whatever the file holds to four
  // 8-bit channels, and PNG_IMAGE_SIZE below depends on it.
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return std::nullopt;
  Canvas canvas(int(image.width), int(image.height));
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const std::uint8_t* p = &bytes[(std::size_t(y) * std::size_t(canvas.width()) + std::size_t(x)) * 4];
      canvas.at(x, y) = {{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f}, p[3] / 255.0f};
    }
  return canvas;
}

}  // namespace

void writePng(const Canvas& canvas, const std::string& path, bool withAlpha) {
  // The deleter closes the file on the normal return and when an exception leaves the function.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("PNG writing failed for " + path);
  }
  png_init_io(png, file.get());
  png_set_compression_level(png, 6);
  png_set_compression_mem_level(png, 8);
  png_set_compression_window_bits(png, 15);
  png_set_compression_strategy(png, 0);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_set_IHDR(png, info, png_uint_32(canvas.width()), png_uint_32(canvas.height()), 8,
               withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // The bytes per pixel here and in the stride must agree with the colour type given to
  // png_set_IHDR, so all three follow withAlpha.
  const std::vector<std::uint8_t> bytes = withAlpha ? canvas.rgbaBytes() : canvas.rgbBytes();
  const std::size_t stride = std::size_t(canvas.width()) * (withAlpha ? 4 : 3);
  for (int y = 0; y < canvas.height(); ++y) png_write_row(png, &bytes[stride * std::size_t(y)]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

void writeBmp(const Canvas& canvas, const std::string& path) {
  const std::uint32_t stride = (std::uint32_t(canvas.width()) * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = stride * std::uint32_t(canvas.height());
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  // Total file size, headers included: 256 by 256 pixels take 768 * 256 = 196608 bytes, which
  // gives 196662 here.
  put32(out, 54 + pixelBytes);
  put32(out, 0);
  put32(out, 54);
  put32(out, 40);  // BITMAPINFOHEADER
  put32(out, std::uint32_t(canvas.width()));
  put32(out, std::uint32_t(canvas.height()));  // positive: bottom row first
  put16(out, 1);
  put16(out, 24);
  put32(out, 0);  // no compression
  put32(out, pixelBytes);
  put32(out, 2835);  // 72 dpi
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  const std::vector<std::uint8_t> rgb = canvas.rgbBytes();
  // Runs from the last row up to match the positive height in the header.
  for (int y = canvas.height() - 1; y >= 0; --y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const std::uint8_t* p = &rgb[(std::size_t(y) * std::size_t(canvas.width()) + std::size_t(x)) * 3];
      out.insert(out.end(), {p[2], p[1], p[0]});
    }
    // Pads the row with zeros up to the stride: none for a width of 256, one byte for a width of
    // 5.
    out.resize(out.size() + (stride - std::uint32_t(canvas.width()) * 3), 0);
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  // A failed open leaves the stream in an error state that the write doesn't clear, so this one
  // test covers both.
  if (!file) throw std::runtime_error("cannot write " + path);
}

std::optional<Canvas> readPicture(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  // The content decides, not the file extension. Anything without the BMP mark goes to readPng,
  // which opens the path again and gives nothing if libpng rejects it.
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return readBmp(bytes);
  return readPng(path);
}

}  // namespace picgen
