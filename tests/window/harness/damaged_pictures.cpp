// File surgery on copies of the real pictures; every failure throws, so a test never runs on a half-made set.
#include "harness/damaged_pictures.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_pictures/picture_writers.h"

namespace window_test {

namespace {

namespace fs = std::filesystem;

using test_support::Bytes;
using test_support::kPngSignature;

// Builds a private copy of the game and then spoils single picture files in it. The BMP edit loads
// the whole file, patches it in memory and writes it back; the PNG helpers replace the contents
// outright; the two resizing helpers cut the file in place. Each overwrites the path it is given,
// so callers pass copies, never the source pictures.
Bytes readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const fs::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

fs::path copyGame(const fs::path& folder, bool withPictures) {
  const fs::path program = folder / fs::path(CIMERPAR_GAME).filename();
  // Without copy options this throws if the target exists, so each copy needs a folder that holds
  // no program yet.
  fs::copy_file(CIMERPAR_GAME, program);
  if (withPictures) {
    // The recursive copy creates only the last folder of its target path, so "assets" has to exist
    // first.
    fs::create_directories(folder / "assets");
    for (const char* name : {CIMERPAR_PICTURE_FOLDERS}) {
      fs::copy(fs::path(CIMERPAR_SOURCE_DIR) / "assets" / name, folder / "assets" / name,
               fs::copy_options::recursive);
    }
  }
  return program;
}

// The division rounds down: 101 bytes become 50.
void truncateToHalf(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }

void emptyFile(const fs::path& file) { fs::resize_file(file, 0); }

void claimBmpSize(const fs::path& file, std::int32_t width, std::int32_t height) {
  Bytes bytes = readAll(file);
  // BITMAPINFOHEADER: width at offset 18, height at 22, both little-endian.
  if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M')
    throw std::runtime_error(file.string() + " is no BMP");
  for (std::size_t i = 0; i < 4; ++i) {
    // Width 1000 (0x3E8) is stored as E8 03 00 00. Going through unsigned keeps the shift well
    // defined for negative sizes: -1 becomes four FF bytes.
    bytes[18 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (8 * i));
    bytes[22 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (8 * i));
  }
  writeAll(file, bytes);
}

void writePngClaiming(const fs::path& file, std::uint32_t width, std::uint32_t height) {
  // 8-bit RGBA, no interlace.
  writeAll(file, test_support::pngOf({{"IHDR", test_support::pngHeader(width, height, 8, 6)}, {"IEND", {}}}));
}

void garbleAfterSignature(const fs::path& file) {
  Bytes bytes(kPngSignature.begin(), kPngSignature.end());
  // A fixed sequence, so every run sees the same garbage.
  std::uint32_t state = 12345u;
  for (int i = 0; i < 4096; ++i) {
    state = state * 1103515245u + 12345u;
    // Takes bits 16 to 23, because the lowest bits of such a generator repeat after very few
    // steps.
    bytes.push_back(static_cast<std::uint8_t>(state >> 16));
  }
  writeAll(file, bytes);
}

}  // namespace window_test
