// Decoding BMP and PNG pictures without a word of output, and refusing broken, hostile and oversized ones.
#include "picture_files/picture_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "picture_files/picture_header.h"
#include "test_pictures/picture_writers.h"
#include "test_temp_folders/temp_folder.h"

namespace {

using test_support::Bytes;
using test_support::crc32;
using test_support::pngOf;
using test_support::zlibStored;
using Pixels = std::vector<std::uint32_t>;

// The largest side the tests allow, passed as the decoder's limit unless a test gives its own. It
// is inclusive: a side of 4096 passes and 4097 is refused.
constexpr int kMaxSide = 4096;

// A 24-bit BMP of 0xRRGGBB pixels given top row first, with the info header (rows bottom-up or
// top-down) or the old core header.
enum class BmpLayout { BottomUp, TopDown, Core };
Bytes makeBmp(int width, int height, const Pixels& pixels, BmpLayout layout) {
  const bool topDown = layout == BmpLayout::TopDown;
  // A top-down file is marked by a negative height, so the sign here and the row order asked of
  // rowsOf below must change together, or the picture would come out flipped.
  test_support::BmpFile file =
      test_support::bmpOf(layout == BmpLayout::Core ? 12 : 40, width, topDown ? -height : height, 24);
  file.pixels = test_support::rowsOf(width, pixels, 24, topDown);
  return test_support::writeBmp(file);
}

// The unfiltered rows of 0xAARRGGBB pixels as 8-bit RGBA, or RGB dropping alpha.
Bytes rgbRows(int width, int height, const Pixels& pixels, bool withAlpha) {
  // Each row is one filter byte followed by its pixels, so a 3x2 picture takes 2 * (1 + 3 * 4) =
  // 26 bytes with alpha and 2 * (1 + 3 * 3) = 20 without.
  Bytes raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
      // PNG stores red, green, blue and then alpha, so the top byte of 0xAARRGGBB has to go last.
      for (int shift : {16, 8, 0}) raw.push_back(static_cast<std::uint8_t>(p >> shift));
      if (withAlpha) raw.push_back(static_cast<std::uint8_t>(p >> 24));
    }
  }
  return raw;
}

// Colour type 6 is RGBA and 2 is RGB, so withAlpha must pick both the header's type and the row
// layout. The resulting offsets are relied on below: 8 signature bytes, the IHDR length at 8, its
// type at 12, its data at 16, its CRC at 29 and the next chunk at 33.
Bytes makePng(int width, int height, const Pixels& pixels, bool withAlpha) {
  return pngOf({{"IHDR", test_support::pngHeader(static_cast<std::uint32_t>(width),
                                                 static_cast<std::uint32_t>(height), 8, withAlpha ? 6 : 2)},
                {"IDAT", zlibStored(rgbRows(width, height, pixels, withAlpha))},
                {"IEND", {}}});
}

// Three columns, two rows: every pixel different, so a flip or a channel swap shows.
const Pixels kRgb = {0xFF0000, 0x00FF00, 0x0000FF, 0x102030, 0x405060, 0xFFFFFF};
// The third pixel has alpha 0 but keeps its blue, so a decoder that multiplied colours by alpha or
// cleared transparent pixels would fail the comparison.
const Pixels kArgb = {0xFFFF0000, 0x8000FF00, 0x000000FF, 0x01102030, 0xFE405060, 0x7FFFFFFF};

// The pixels to expect from a file that stores no alpha: the same colours with alpha 0xFF.
Pixels opaque(const Pixels& rgb) {
  Pixels out;
  for (std::uint32_t p : rgb) out.push_back(0xFF000000 | p);
  return out;
}

// For tests that ask only whether the bytes are accepted; the decoded picture is dropped.
bool decodes(const Bytes& bytes, int maxSide = kMaxSide) {
  picture::Picture picture;
  return picture::decodePictureBytes(bytes.data(), bytes.size(), maxSide, picture);
}

TEST(DecodePicture, BmpAndPngGiveTopRowFirstArgbPixels) {
  const struct {
    const char* name;
    Bytes file;
    Pixels expected;
  } cases[] = {
      {"bmp bottom-up", makeBmp(3, 2, kRgb, BmpLayout::BottomUp), opaque(kRgb)},
      {"bmp top-down", makeBmp(3, 2, kRgb, BmpLayout::TopDown), opaque(kRgb)},
      {"bmp core header", makeBmp(3, 2, kRgb, BmpLayout::Core), opaque(kRgb)},
      {"png rgba", makePng(3, 2, kArgb, true), kArgb},
      {"png rgb", makePng(3, 2, kRgb, false), opaque(kRgb)},
  };
  for (const auto& c : cases) {
    picture::Picture picture;
    // An assertion rather than an expectation, because the size and pixels compared next mean
    // nothing after a failed decode.
    ASSERT_TRUE(picture::decodePictureBytes(c.file.data(), c.file.size(), kMaxSide, picture)) << c.name;
    EXPECT_EQ(picture.width, 3) << c.name;
    EXPECT_EQ(picture.height, 2) << c.name;
    EXPECT_EQ(picture.pixels, c.expected) << c.name;
  }
}

TEST(DecodePicture, SidesUpToTheLimitPassAndOneMoreIsRefused) {
  // One run of 4097 pixels serves as a single row or a single column, so width and height are each
  // tried at the limit and one past it.
  const Pixels row(4097, 0xFF336699);
  const Pixels shorter(row.begin(), row.end() - 1);
  EXPECT_TRUE(decodes(makePng(4096, 1, shorter, true)));
  EXPECT_TRUE(decodes(makeBmp(1, 4096, shorter, BmpLayout::BottomUp)));
  EXPECT_FALSE(decodes(makePng(4097, 1, row, true)));
  EXPECT_FALSE(decodes(makeBmp(1, 4097, row, BmpLayout::TopDown)));
  EXPECT_FALSE(decodes(makePng(3, 2, kArgb, true), 2)) << "the caller's limit counts";
}

// A valid file's header with its width and height overwritten.
Bytes withBmpSize(std::int32_t width, std::int32_t height) {
  // Only the header changes; the pixel data stays that of a 3x2 picture.
  Bytes file = makeBmp(3, 2, kRgb, BmpLayout::BottomUp);
  for (std::size_t i = 0; i < 4; ++i) {
    // The width sits at byte 18, after the 14-byte file header and the 4-byte header size, and the
    // height at 22, both little-endian: 4097 becomes 01 10 00 00. The cast to unsigned gives
    // negative sizes their two's complement bytes, so -3 becomes FD FF FF FF.
    file[18 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (8 * i));
    file[22 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (8 * i));
  }
  return file;
}
Bytes withPngSize(std::uint32_t width, std::uint32_t height) {
  Bytes file = makePng(3, 2, kArgb, true);
  for (std::size_t i = 0; i < 4; ++i) {
    // PNG numbers are big-endian, so the highest byte goes first: 4097 becomes 00 00 10 01.
    file[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
    file[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
  }
  // A chunk's CRC covers its type and data but not its length: 4 + 13 bytes from byte 12 on. It
  // has to be computed after the new size is in place.
  const std::uint32_t crc = crc32(file.data() + 12, 4 + 13);  // a sound CRC, so only the size is wrong
  for (std::size_t i = 0; i < 4; ++i) file[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
  return file;
}

TEST(DecodePicture, HostileAndMalformedHeadersAreRefusedBeforeDecoding) {
  const Bytes png = makePng(3, 2, kArgb, true);
  Bytes wrongMagic = png;
  // Byte 1 is the P of the PNG signature.
  wrongMagic[1] = 'Q';
  Bytes pngNoIhdr = png;
  // Turns the first chunk's type from IHDR into XHDR.
  pngNoIhdr[12] = 'X';
  Bytes pngLongIhdr = png;
  // Byte 11 is the low byte of the big-endian IHDR length, which goes from 13 to 14.
  pngLongIhdr[11] = 14;
  Bytes bmpOddHeader = makeBmp(3, 2, kRgb, BmpLayout::BottomUp);
  // Byte 14 is the low byte of the little-endian header size, which goes from 40 to 100.
  bmpOddHeader[14] = 100;  // between the OS/2 2.x sizes and V4
  // The sizes probe sign handling too. A negative BMP height is legal and means top-down, but a
  // negative width is not, and INT32_MIN has no positive counterpart in 32 bits. A PNG width of
  // 0x80000003 would turn negative if read as signed.
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"magic only", {'B', 'M'}},
      {"wrong magic", wrongMagic},
      {"png without IHDR first", pngNoIhdr},
      {"png IHDR of the wrong length", pngLongIhdr},
      {"bmp of an unknown header size", bmpOddHeader},
      // The header check alone refuses these (asserted below); it runs before any pixel memory is sought.
      {"bmp 100000x100000", withBmpSize(100000, 100000)},
      {"png 100000x100000", withPngSize(100000, 100000)},
      {"bmp 4097x1", withBmpSize(4097, 1)},
      {"png 4097x1", withPngSize(4097, 1)},
      {"png 5000x5000", withPngSize(5000, 5000)},
      {"bmp zero width", withBmpSize(0, 2)},
      {"bmp zero height", withBmpSize(3, 0)},
      {"png zero height", withPngSize(3, 0)},
      {"bmp negative width", withBmpSize(-3, 2)},
      {"bmp lowest height", withBmpSize(3, INT32_MIN)},
      {"png width above 2^31", withPngSize(0x80000003u, 2)},
      {"png 2^32-1 square", withPngSize(0xFFFFFFFFu, 0xFFFFFFFFu)},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(decodes(c.file)) << c.name;
    // Asking the header reader separately shows that the refusal needs no pixel decoding.
    EXPECT_FALSE(picture::readPictureHeader(c.file.data(), c.file.size(), kMaxSide)) << c.name;
  }
  EXPECT_FALSE(picture::readPictureHeader(nullptr, 0, kMaxSide));
}

// Covers cuts inside headers, pixel data and trailing parts alike. A 24-bit row of three pixels is
// 9 bytes padded to 12, so even a BMP that lacks only the last row's padding counts as cut short.
TEST(DecodePicture, EveryTruncationOfAValidFileIsRefused) {
  for (const Bytes& file : {makeBmp(3, 2, kRgb, BmpLayout::BottomUp), makeBmp(3, 2, kRgb, BmpLayout::Core),
                            makePng(3, 2, kArgb, true)}) {
    // The whole file must decode first; otherwise the refusals below would prove nothing about the
    // cuts.
    ASSERT_TRUE(decodes(file));
    for (std::size_t length = 0; length < file.size(); ++length) {
      const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
      EXPECT_FALSE(decodes(cut)) << "first " << length << " of " << file.size() << " bytes";
    }
  }
}

// What the process writes to stdout and stderr at the descriptor level, where libpng and SDL would print.
// The capture goes to a named file in the working folder: Wine's tmpfile() gives nothing when the prefix
// names no TMP folder.
class OutputCapture {
 public:
  // The path is initialised before the file because the members are declared in that order, and
  // opening the file needs the path. If opening fails, the descriptors are left alone.
  OutputCapture() : path_(capturePath()), file_(std::fopen(path_.string().c_str(), "w+b")) {
    if (file_ == nullptr) {
      ADD_FAILURE() << "could not open " << path_ << " to capture the output";
      return;
    }
    // Text already buffered must reach the real outputs before they are redirected, or it would be
    // counted as the decoder's.
    std::fflush(nullptr);
    for (int fd : {1, 2}) {
      // The duplicate keeps the real output reachable for restore(); descriptors 1 and 2 use slots
      // 0 and 1. Both are then pointed at the same open file and share its position, so stdout and
      // stderr do not overwrite each other.
      saved_[fd - 1] = ::dup(fd);
      ::dup2(::fileno(file_), fd);
    }
  }
  ~OutputCapture() {
    // Puts the outputs back and removes the file when the test never called take(). After a take()
    // the file is null and nothing is left to do.
    if (file_ != nullptr) take();
  }
  // Ends the capture and returns what was written. The outputs are restored first, which also
  // flushes pending text into the file; only then is it read from the start.
  std::string take() {
    // This text is not empty, so a capture that could not start fails a comparison with silence
    // instead of passing it. A second call gets it as well.
    if (file_ == nullptr) return "(no capture)";
    restore();
    std::rewind(file_);
    std::string said;
    for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) said.push_back(static_cast<char>(c));
    // The file is closed before it is removed, since Windows does not normally delete a file that
    // is still open.
    std::fclose(file_);
    file_ = nullptr;
    // The overload with an error code does not throw, which matters because the destructor also
    // comes through here.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    return said;
  }

 private:
  static std::filesystem::path capturePath() {
    // Naming the file after the running test keeps tests that run side by side in one folder
    // apart. There is no current test outside a test body, so a capture may only be made while one
    // runs.
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::current_path() /
           (std::string("output-of-") + test->test_suite_name() + "." + test->name() + ".txt");
  }
  void restore() {
    // Flushes while the descriptors still point at the capture file; later, the buffered text
    // would escape to the real outputs.
    std::fflush(nullptr);
    for (int fd : {1, 2}) {
      // Skips a descriptor that was never saved or has already been put back.
      if (saved_[fd - 1] < 0) continue;
      ::dup2(saved_[fd - 1], fd);
      ::close(saved_[fd - 1]);
      saved_[fd - 1] = -1;
    }
  }
  std::filesystem::path path_;
  std::FILE* file_;
  int saved_[2] = {-1, -1};
};

// Decodes with output captured; the decoder must say nothing either way.
std::optional<Pixels> decodeSilently(const Bytes& file, const std::string& name) {
  picture::Picture picture;
  OutputCapture capture;
  const bool decoded = picture::decodePictureBytes(file.data(), file.size(), kMaxSide, picture);
  // take() runs before the comparison, so a failure message goes to the real output and not into
  // the capture.
  EXPECT_EQ(capture.take(), "") << name;
  return decoded ? std::optional(picture.pixels) : std::nullopt;
}

TEST(DecodePicture, PngStructureAndDataAreCheckedWithoutAWord) {
  const Bytes png = makePng(3, 2, kArgb, true);
  const Bytes rgbaHeader = test_support::pngHeader(3, 2, 8, 6);
  const Bytes rgbaRows = rgbRows(3, 2, kArgb, true);
  const Bytes rgbaData = zlibStored(rgbaRows);
  // The cut at 10 only has to fall inside the compressed data: the two parts joined are sound, so
  // the case that uses them fails for the chunk standing between them.
  const Bytes firstHalf(rgbaData.begin(), rgbaData.begin() + 10);
  const Bytes secondHalf(rgbaData.begin() + 10, rgbaData.end());
  const Bytes rgbHeader = test_support::pngHeader(3, 2, 8, 2);
  const Bytes rgbData = zlibStored(rgbRows(3, 2, kRgb, false));
  const Bytes paletteHeader = test_support::pngHeader(3, 1, 8, 3);
  const Bytes palette{0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF};
  // One row: filter byte 0, then the palette indices 0, 1 and 2, which stand for red, green and
  // blue.
  const Bytes paletteData = zlibStored({0, 0, 1, 2});

  Bytes trailingBytes = png;
  trailingBytes.insert(trailingBytes.end(), {1, 2, 3});
  Bytes flippedPixelByte = png;
  // Counting back from the end: 12 bytes of IEND, 4 of the IDAT CRC, then 6 into the data. The
  // last 4 of those are the zlib check value, so this hits the blue byte of the last pixel.
  flippedPixelByte[png.size() - 12 - 4 - 6] ^= 0x10;  // inside the IDAT data, so its CRC fails
  Bytes hugeChunkLength = png;
  // Bytes 33 to 36 are the length of the chunk after IHDR, here IDAT, which becomes 0xFFFFFFFF.
  for (int i = 33; i < 37; ++i) hugeChunkLength[static_cast<std::size_t>(i)] = 0xFF;
  // Sound chunks and CRCs around broken compressed data: libpng would print about each of these.
  Bytes wrongZlibCheck = rgbaData;
  // The last byte belongs to the Adler-32 value that closes a zlib stream.
  wrongZlibCheck.back() ^= 1;
  const Bytes firstRowOnly = zlibStored(Bytes(rgbaRows.begin(), rgbaRows.begin() + 1 + 3 * 4));
  Bytes unknownFilter = rgbaRows;
  // The first row's filter byte; PNG defines filters 0 to 4.
  unknownFilter[0] = 5;
  Bytes extraRow = rgbaRows;
  // Adds a third row of 13 bytes to a picture whose header promises two.
  extraRow.insert(extraRow.end(), rgbaRows.begin(), rgbaRows.begin() + 1 + 3 * 4);
  // After the two-byte zlib header, 0x07 is 111 in binary: the lowest bit marks the last block and
  // the other two give type 3, which deflate reserves.
  const Bytes reservedBlockType{0x78, 0x01, 0x07, 0, 0, 0, 0};

  // Some expected pixels follow from short data. Two tRNS bytes for three palette colours give
  // alphas 0x00 and 0x80 and leave the third opaque. In the 1-bit picture 0x40 starts with the
  // bits 0, 1, 0, which gives red, green, red.
  const struct {
    const char* name;
    Bytes file;
    std::optional<Pixels> expected;  // nothing: refused
  } cases[] = {
      // libpng would warn about these side chunks: a broken colour profile, a gamma of 0, an unknown chunk.
      {"side chunks",
       pngOf({{"IHDR", rgbaHeader},
              {"iCCP", {'x', 0, 0, 1, 2, 3}},
              {"gAMA", {0, 0, 0, 0}},
              {"abCd", {9}},
              {"IDAT", rgbaData},
              {"IEND", {}}}),
       kArgb},
      {"bytes after IEND", trailingBytes, kArgb},
      {"palette with translucency",
       pngOf({{"IHDR", paletteHeader},
              {"PLTE", palette},
              {"tRNS", {0x00, 0x80}},
              {"IDAT", paletteData},
              {"IEND", {}}}),
       Pixels{0x00FF0000, 0x8000FF00, 0xFF0000FF}},
      {"colour key beyond the bit depth is dropped",
       pngOf({{"IHDR", rgbHeader}, {"tRNS", {1, 0, 0, 0, 0, 0}}, {"IDAT", rgbData}, {"IEND", {}}}),
       opaque(kRgb)},
      {"transparency after the data is ignored",
       pngOf({{"IHDR", rgbHeader}, {"IDAT", rgbData}, {"tRNS", {0, 1, 0, 2, 0, 3}}, {"IEND", {}}}),
       opaque(kRgb)},
      {"palette longer than 1 bit can index is cut",
       pngOf({{"IHDR", test_support::pngHeader(3, 1, 1, 3)},
              {"PLTE", palette},
              {"IDAT", zlibStored({0, 0x40})},
              {"IEND", {}}}),
       Pixels{0xFFFF0000, 0xFF00FF00, 0xFFFF0000}},
      {"palette index past the palette reads as black",
       pngOf({{"IHDR", paletteHeader}, {"PLTE", palette}, {"IDAT", zlibStored({0, 0, 1, 3})}, {"IEND", {}}}),
       Pixels{0xFFFF0000, 0xFF00FF00, 0xFF000000}},
      {"flipped pixel byte", flippedPixelByte, std::nullopt},
      {"chunk length past the end", hugeChunkLength, std::nullopt},
      {"no IEND", Bytes(png.begin(), png.end() - 12), std::nullopt},
      {"IEND with data", pngOf({{"IHDR", rgbaHeader}, {"IDAT", rgbaData}, {"IEND", {0}}}), std::nullopt},
      {"second IHDR", pngOf({{"IHDR", rgbaHeader}, {"IHDR", rgbaHeader}, {"IDAT", rgbaData}, {"IEND", {}}}),
       std::nullopt},
      {"IEND before the data", pngOf({{"IHDR", rgbaHeader}, {"IEND", {}}, {"IDAT", rgbaData}, {"IEND", {}}}),
       std::nullopt},
      {"data split around a side chunk",
       pngOf({{"IHDR", rgbaHeader},
              {"IDAT", firstHalf},
              {"tEXt", {'a', 0, 'b'}},
              {"IDAT", secondHalf},
              {"IEND", {}}}),
       std::nullopt},
      {"unknown critical chunk",
       pngOf({{"IHDR", rgbaHeader}, {"ABCD", {}}, {"IDAT", rgbaData}, {"IEND", {}}}), std::nullopt},
      {"palette picture without PLTE", pngOf({{"IHDR", paletteHeader}, {"IDAT", paletteData}, {"IEND", {}}}),
       std::nullopt},
      {"two palettes",
       pngOf({{"IHDR", paletteHeader},
              {"PLTE", palette},
              {"PLTE", palette},
              {"IDAT", paletteData},
              {"IEND", {}}}),
       std::nullopt},
      {"RGB of 4 bits",
       pngOf({{"IHDR", test_support::pngHeader(3, 2, 4, 2)}, {"IDAT", rgbData}, {"IEND", {}}}), std::nullopt},
      {"colour type 5",
       pngOf({{"IHDR", test_support::pngHeader(3, 2, 8, 5)}, {"IDAT", rgbData}, {"IEND", {}}}), std::nullopt},
      {"interlace method 2",
       pngOf({{"IHDR", test_support::pngHeader(3, 2, 8, 2, 2)}, {"IDAT", rgbData}, {"IEND", {}}}),
       std::nullopt},
      {"image data cut short", pngOf({{"IHDR", rgbaHeader}, {"IDAT", firstRowOnly}, {"IEND", {}}}),
       std::nullopt},
      {"more image data than rows",
       pngOf({{"IHDR", rgbaHeader}, {"IDAT", zlibStored(extraRow)}, {"IEND", {}}}), std::nullopt},
      {"wrong zlib check value", pngOf({{"IHDR", rgbaHeader}, {"IDAT", wrongZlibCheck}, {"IEND", {}}}),
       std::nullopt},
      {"reserved deflate block type",
       pngOf({{"IHDR", rgbaHeader}, {"IDAT", reservedBlockType}, {"IEND", {}}}), std::nullopt},
      {"unknown row filter", pngOf({{"IHDR", rgbaHeader}, {"IDAT", zlibStored(unknownFilter)}, {"IEND", {}}}),
       std::nullopt},
  };
  // Comparing optionals checks acceptance and pixels at once: a refused file matches only an
  // expected nothing.
  for (const auto& c : cases) EXPECT_EQ(decodeSilently(c.file, c.name), c.expected) << c.name;
}

Bytes readFile(const std::filesystem::path& path) {
  // Binary mode keeps Windows from translating line ends. A file that cannot be opened gives no
  // bytes, which the decoder refuses, so a missing seed fails its comparison.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path kFuzzFolder = std::filesystem::path(CIMERPAR_SOURCE_DIR) / "fuzz";

// Channels run from 0 to 255 but are held in 32 bits, so they can be summed and shifted up to bit
// 31 without overflow.
struct Sample {
  std::uint32_t r, g, b, a;
};

// The 5x3 pattern every hand-made seed holds (fuzz/make-seeds.py); palettes hold it in reading order.
Sample pattern(int x, int y) {
  // At (1, 1) this gives red 60, green 110, blue 37 + 71 = 108 and alpha 50 + 90 + 15 = 155. At
  // (4, 2) blue is 290, which wraps to 34.
  const auto u = static_cast<std::uint32_t>(x), v = static_cast<std::uint32_t>(y);
  return {u * 60 % 256, v * 110 % 256, (u * 37 + v * 71) % 256, (u * 50 + v * 90 + 15) % 256};
}
// Turns a reading-order index back into a position five to a row: entry 7 is the pixel at (2, 1).
Sample paletteEntry(int index) { return pattern(index % 5, index / 5); }
// Each channel must be at most 255, or it would spill into the one above it.
std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}
// The whole-number mean: (60 + 110 + 108) / 3 = 92 at (1, 1).
std::uint32_t grey(Sample s) { return (s.r + s.g + s.b) / 3; }
// Grey stored in `bits` bits, then widened back to 8 as the decoder does.
std::uint32_t greyIn(int bits, Sample s) {
  // Adding 127 rounds to the nearest level, and the divisions must stay in this order. A grey of
  // 92 in 2 bits gives (276 + 127) / 255 = 1, then 255 / 3 = 85. With 8 bits the value comes back
  // unchanged.
  const std::uint32_t top = (1u << bits) - 1;
  return (grey(s) * top + 127) / 255 * 255 / top;
}

TEST(DecodePicture, EveryLayoutOfTheHandMadeSeedsShowsItsPattern) {
  using Model = std::function<std::uint32_t(int x, int y)>;
  // For files that store no alpha; the pattern's own alpha is left out.
  const Model colour = [](int x, int y) {
    const Sample s = pattern(x, y);
    return argb(0xFF, s.r, s.g, s.b);
  };
  const Model translucent = [](int x, int y) {
    const Sample s = pattern(x, y);
    return argb(s.a, s.r, s.g, s.b);
  };
  const Model greyAlpha = [](int x, int y) {
    const Sample s = pattern(x, y);
    return argb(s.a, grey(s), grey(s), grey(s));
  };
  // Clears the alpha of that pixel and keeps its colour, so 0xFF006E47 becomes 0x00006E47. No
  // other pixel has the same colour or the same grey, 60, so exactly one turns transparent.
  const auto keyed = [](Model model) {  // the seeds' key colour is the pixel at (0, 1)
    return Model([model](int x, int y) { return x == 0 && y == 1 ? model(x, y) & 0xFFFFFF : model(x, y); });
  };
  // The 16-bit grey seed is also compared at 8 bits, the depth of the decoded channels.
  const auto greyOf = [](int bits) {
    return Model([bits](int x, int y) {
      const std::uint32_t g = greyIn(bits, pattern(x, y));
      return argb(0xFF, g, g, g);
    });
  };
  // Small palettes repeat along the reading order: with 4 entries the pixel at (4, 2) has index 14
  // % 4 = 2. From 15 entries on nothing repeats, which is why the 4-bit and 8-bit BMP palettes can
  // be compared with the plain colour model.
  const auto palette = [](int entries, std::function<std::uint32_t(int)> alpha) {
    return Model([entries, alpha](int x, int y) {
      const int index = (x + 5 * y) % entries;
      const Sample s = paletteEntry(index);
      return argb(alpha(index), s.r, s.g, s.b);
    });
  };
  const auto opaqueEntry = [](int) { return 0xFFu; };
  const struct {
    const char* file;
    Model model;
  } cases[] = {
      {"png-rgba8-interlaced.png", translucent},
      {"png-rgba16.png", translucent},
      {"png-rgba8-side-chunks.png", translucent},
      {"png-rgb16.png", colour},
      {"png-rgb8-key.png", keyed(colour)},
      {"png-greyalpha8.png", greyAlpha},
      {"png-greyalpha16.png", greyAlpha},
      {"png-grey1.png", greyOf(1)},
      {"png-grey2.png", greyOf(2)},
      {"png-grey4.png", greyOf(4)},
      {"png-grey8-key.png", keyed(greyOf(8))},
      {"png-grey16-key.png", keyed(greyOf(8))},
      {"png-palette1.png", palette(2, opaqueEntry)},
      {"png-palette2-interlaced.png", palette(4, opaqueEntry)},
      {"png-palette4-alpha.png",
       palette(
           16,
           [](int i) {
             // Four entries have an alpha of their own and the rest are opaque. The 256-entry case
             // does the same with 13 entries, from 0 up to 20 * 12 = 240.
             return i < 4 ? std::array<std::uint32_t, 4>{0, 128, 255, 7}[static_cast<std::size_t>(i)] : 0xFFu;
           })},
      {"png-palette8-alpha.png",
       palette(256, [](int i) { return i < 13 ? 20u * static_cast<std::uint32_t>(i) : 0xFFu; })},
      {"bmp-argb32.bmp", translucent},
      {"bmp-v5-argb32.bmp", translucent},
      {"bmp-rgb24.bmp", colour},
      {"bmp-rgb24-top-down.bmp", colour},
      {"bmp-core-rgb24.bmp", colour},
      {"bmp-core-palette8.bmp", colour},
      {"bmp-palette8.bmp", colour},
      {"bmp-palette4.bmp", colour},
      {"bmp-palette1.bmp", palette(2, opaqueEntry)},
      {"bmp-palette2.bmp", palette(4, opaqueEntry)},
      {"bmp-os2-rgb24.bmp", colour},
      {"bmp-os2-palette8.bmp", colour},
      {"bmp-bitfields-rgbx32.bmp", colour},
      {"bmp-alphabitfields-rgba32.bmp", translucent},
      {"bmp-v4-top-down-bgra32.bmp", translucent},
  };
  for (const auto& c : cases) {
    Pixels expected;
    // Rows from the top and pixels from the left, the order in which decoded pixels are stored.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) expected.push_back(c.model(x, y));
    EXPECT_EQ(decodeSilently(readFile(kFuzzFolder / "seeds" / c.file), c.file), expected) << c.file;
  }
}

TEST(DecodePicture, InputsTheFuzzerFoundAreRefusedWithoutAWord) {
  // Goes through whatever the folder holds, so a new regression file is tested without a change
  // here. The file name tells which one failed.
  for (const auto& entry : std::filesystem::directory_iterator(kFuzzFolder / "regressions")) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(decodeSilently(readFile(entry.path()), name), std::nullopt) << name;
  }
}

class PictureFileTest : public ::testing::Test {
 protected:
  std::string write(const char* name, const Bytes& bytes) {
    const std::filesystem::path path = folder / name;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before its path is handed out.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }
  // Must stay declared above the folder path, which is initialised from it.
  test_support::TempFolder scratch{"cimerpar-picture-file"};
  const std::filesystem::path folder = scratch.path();
};

TEST_F(PictureFileTest, ReadsFilesAndRefusesMissingFoldersAndOversizedOnes) {
  picture::Picture picture;
  // The same picture must survive the trip through a file before the refusals below can mean
  // anything.
  ASSERT_TRUE(picture::decodePictureFile(write("small.png", makePng(3, 2, kArgb, true)), kMaxSide, picture));
  EXPECT_EQ(picture.pixels, kArgb);
  EXPECT_FALSE(picture::decodePictureFile((folder / "missing.png").string(), kMaxSide, picture));
  EXPECT_FALSE(picture::decodePictureFile(folder.string(), kMaxSide, picture)) << "a folder";

  // A valid picture followed by a hole of zeros up to 64 MiB, then one byte more.
  const std::string big = write("big.png", makePng(3, 2, kArgb, true));
  // 64 MiB is 67,108,864 bytes, and a file of exactly that size is still accepted. The zeros come
  // after IEND, where extra bytes do not matter.
  std::filesystem::resize_file(big, 64u << 20);
  EXPECT_TRUE(picture::decodePictureFile(big, kMaxSide, picture));
  // The picture inside is unchanged, so the one extra byte is what gets the file refused.
  std::filesystem::resize_file(big, (64u << 20) + 1);
  EXPECT_FALSE(picture::decodePictureFile(big, kMaxSide, picture));
}

}  // namespace
