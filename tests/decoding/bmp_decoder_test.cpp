// BMP files of every OS/2 and Windows layout, checked pixel for pixel, and the kinds we refuse.
#include "picture_files/bmp_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture_files/picture_file.h"
#include "picture_files/picture_header.h"
#include "test_pictures/picture_writers.h"

namespace {

using test_support::BmpFile;
using test_support::Bytes;
using test_support::paletteOf;
using test_support::rowsOf;
using Pixels = std::vector<std::uint32_t>;

// The last test claims a width of 4097, one past this limit, so the two numbers must move
// together.
constexpr int kMaxSide = 4096;
// What 3 and 4 mean depends on the header. The refusal test writes 3 in a 64-byte header for OS/2
// Huffman 1D and 4 for OS/2 RLE24, while a 40-byte header with 4 holds an embedded JPEG.
constexpr std::uint32_t kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6;

// Gives nothing when the decoder refuses, so a refusal fails the caller's comparison instead of
// stopping the test. A wrong size is reported here and the pixels are still returned. The height
// is the shown one and is positive even when the file stores a negative one.
std::optional<Pixels> decoded(const Bytes& file, int width, int height) {
  picture::Picture picture;
  if (!picture::decodePictureBytes(file.data(), file.size(), kMaxSide, picture)) return std::nullopt;
  EXPECT_EQ(picture.width, width);
  EXPECT_EQ(picture.height, height);
  return picture.pixels;
}

// Distinct colours for palette entry i, so a wrong index shows.
std::uint32_t colour(std::uint32_t i) {
  // The multipliers are odd, so each channel alone takes 256 different values before it repeats;
  // entry 256 would look like entry 0 again. The green subtraction wraps below zero from i = 19
  // on, which unsigned arithmetic and the mask make harmless. Entry 0 is 0x40F011 and entry 1 is
  // 0x75E358.
  return ((i * 0x35 + 0x40) & 0xFF) << 16 | ((0xF0 - i * 0x0D) & 0xFF) << 8 | ((i * 0x47 + 0x11) & 0xFF);
}
std::vector<std::uint32_t> colours(std::size_t count) {
  std::vector<std::uint32_t> out;
  for (std::uint32_t i = 0; i < count; ++i) out.push_back(colour(i));
  return out;
}

// What indexes show as through a palette of `entries` colours: past its end, entry 0.
Pixels throughPalette(const std::vector<std::uint32_t>& indexes, std::size_t entries) {
  Pixels out;
  // The fourth byte of a palette entry is no alpha, so the result is opaque throughout. Index 200
  // through 16 entries gives 0xFF40F011, the colour of entry 0.
  for (std::uint32_t i : indexes) out.push_back(0xFF000000u | colour(i < entries ? i : 0));
  return out;
}

// Every header size is tried with an indexed and a direct-colour file of the same 3x2 shape, so a
// failure at one depth only points at the palette or the pixel reading, not at the header's size
// fields.
TEST(BmpDecoder, EveryHeaderLayoutShowsItsPixelsInEitherRowOrder) {
  // 3x2, so rows need padding at both depths; the palette has four entries, fewer than 8 bits can index.
  const std::vector<std::uint32_t> indexes{0, 1, 2, 3, 2, 1};
  // Pure red, green and blue come first, so swapped channels show at once, and no two pixels are
  // alike, so a flipped or mirrored picture shows too.
  const Pixels rgb{0xFF0000, 0x00FF00, 0x0000FF, 0x102030, 0x405060, 0xFFFFFF};
  Pixels opaqueRgb;
  for (std::uint32_t p : rgb) opaqueRgb.push_back(0xFF000000u | p);
  // The core header, OS/2 2.x headers of several lengths (some cut before the palette count), and Windows'.
  for (std::uint32_t headerSize : {12u, 16u, 20u, 24u, 32u, 36u, 40u, 48u, 52u, 56u, 60u, 64u, 108u, 124u}) {
    const bool core = headerSize == 12;
    for (bool topDown : {false, true}) {
      if (core && topDown) continue;  // the core header's height has no sign
      const std::string name = std::to_string(headerSize) + (topDown ? " top-down" : " bottom-up");
      // The sign exists in the file only. The expected height passed to decoded() stays 2 for both
      // row orders.
      const std::int32_t height = topDown ? -2 : 2;
      BmpFile indexed = test_support::bmpOf(headerSize, 3, height, 8);
      // This count sits in bytes 32 to 35 of the info header, so headers of 16 to 32 bytes are cut
      // before it, and the core header has no such field at all.
      indexed.coloursUsed = 4;
      // Core palettes have three bytes an entry and the others four. A decoder that took the wrong
      // size would drift by one byte with each entry.
      indexed.palette = paletteOf(colours(4), core);
      // Three 8-bit indexes fill 3 bytes and are padded to 4; the 24-bit rows below fill 9 and are
      // padded to 12.
      indexed.pixels = rowsOf(3, indexes, 8, topDown);
      EXPECT_EQ(decoded(test_support::writeBmp(indexed), 3, 2), throughPalette(indexes, 4)) << name;
      BmpFile direct = test_support::bmpOf(headerSize, 3, height, 24);
      direct.pixels = rowsOf(3, rgb, 24, topDown);
      EXPECT_EQ(decoded(test_support::writeBmp(direct), 3, 2), opaqueRgb) << name;
    }
  }
}

// Tries each depth with palettes that match it, fall short of it or exceed it, under both the core
// header and the 40-byte one. At 1 bit the short palette and the single entry come to the same
// thing.
TEST(BmpDecoder, PaletteDepthsWithFullShortAndOverLongPalettes) {
  for (const std::uint16_t bits : std::array<std::uint16_t, 4>{1, 2, 4, 8}) {
    // The number of indexes the depth can express: 2, 4, 16 or 256.
    const std::size_t depthEntries = std::size_t{1} << bits;
    // 5x3: rows of 1, 2 and 4 bits end inside a byte; every index the depth has shows up.
    std::vector<std::uint32_t> indexes;
    // At 8 bits the indexes start at 200 and wrap: 200, 207 and so on to 249, then 0, 7 and on to
    // 42. The first eight therefore lie past the short palette of 128 entries and the other seven
    // within it, so both outcomes appear in one picture.
    for (std::uint32_t i = 0; i < 15; ++i)
      indexes.push_back(static_cast<std::uint32_t>((i * 7 + (bits == 8 ? 200 : 0)) % depthEntries));
    const struct {
      const char* name;
      std::size_t written;    // entries in the file
      std::uint32_t counted;  // the header's count; 0 means as many as the depth has
    } palettes[] = {
        {"full", depthEntries, 0},
        {"full, counted", depthEntries, static_cast<std::uint32_t>(depthEntries)},
        {"short", depthEntries / 2, static_cast<std::uint32_t>(depthEntries / 2)},
        {"one entry", 1, 1},
        {"over-long", depthEntries + 3, static_cast<std::uint32_t>(depthEntries + 3)},
    };
    for (const auto& p : palettes) {
      // With 12 the palette's length can only come from the gap between header and pixels; with 40
      // the stored count is there as well.
      for (std::uint32_t headerSize : {12u, 40u}) {
        const std::string name =
            std::to_string(bits) + " bits, " + p.name + " palette, header " + std::to_string(headerSize);
        BmpFile file = test_support::bmpOf(headerSize, 5, 3, bits);
        file.coloursUsed = p.counted;  // the core header has no count: the room before the pixels tells
        file.palette = paletteOf(colours(p.written), headerSize == 12);
        file.pixels = rowsOf(5, indexes, bits);
        // Entries beyond the depth cannot be reached by an index, hence the minimum: 19 entries at
        // 4 bits act as 16. A short palette of 2 entries at 2 bits turns indexes 2 and 3 into
        // entry 0. The over-long palette also moves the pixels further back, so they must be found
        // through the stored offset and not by counting 2^bits entries from the header.
        EXPECT_EQ(decoded(test_support::writeBmp(file), 5, 3),
                  throughPalette(indexes, std::min(p.written, depthEntries)))
            << name;
      }
    }
  }
}

// Stored rows are given top row first here; the file holds them bottom-up unless told otherwise.
TEST(BmpDecoder, RunLengthStreamsWithDeltasClippingAndAnEarlyEnd) {
  // Besides ordinary runs and literals, the cases fix what happens at the edges: runs are cut at
  // the row's end and do not spill into the next row, skipped pixels take index 0, and an end mark
  // may be left out only when every row is done. The refusal test below has the counterpart, a
  // stream that stops with a row still to go.
  const struct {
    const char* name;
    std::uint16_t bits;
    std::int32_t width, height;  // a negative height: top-down
    // In the last case the jump goes five rows up in a picture of two, which ends the decoding, so
    // the lone 7 after it is never needed as half of a pair.
    Bytes stream;
    // In the RLE4 case the first pair, {5, 0x12}, gives 1 2 1 2 1 in the bottom row, so it stands
    // in the last line here, followed by two skipped pixels. In the first RLE8 case the jump lands
    // on the sixth pixel of the top row; of the run of two 8s one fits and the other is dropped.
    std::vector<std::uint32_t> expected;  // indexes, top row first; a pixel the stream skips is 0
  } cases[] = {
      {"RLE8",
       8,
       6,
       4,
       {3, 1, 0, 3, 2,   3, 4, 0, 0, 0,  // run, odd literal with its pad byte, row end
        8, 5, 0, 0,                      // a run longer than the row is cut at its end
        0, 4, 6, 7, 200, 9,              // an even literal; 200 is past the palette
        0, 2, 1, 1, 2,   8,              // jump right and up a row, then a run that runs off the row
        0, 1},                           // the picture ends with most of its top row left out
       {0, 0, 0, 0, 0, 8,                //
        6, 7, 0, 9, 0, 0,                //
        5, 5, 5, 5, 5, 5,                //
        1, 1, 1, 2, 3, 4}},
      {"RLE4",
       4,
       7,
       3,
       {5, 0x12, 0,    0,                                // a run takes turns between its two indexes
        0, 5,    0x34, 0x56, 0x70, 0,    4, 0xAB, 0, 0,  // five literal indexes in three bytes and a pad
        0, 2,    3,    0,    1,    0xF0, 0, 1},          // a jump along the row, one pixel, the end
       {0, 0, 0, 15, 0, 0,  0,                           //
        3, 4, 5, 6,  7, 10, 11,                          //
        1, 2, 1, 2,  1, 0,  0}},
      {"RLE4 odd literal of three indexes in two bytes, no pad",
       4,
       3,
       1,
       {0, 3, 0x9A, 0xB0, 0, 1},
       {9, 10, 11}},
      {"RLE8 top-down", 8, 2, -2, {2, 1, 0, 0, 2, 2, 0, 1}, {1, 1, 2, 2}},
      {"RLE8 without an end mark once every row is done", 8, 2, 1, {2, 3, 0, 0}, {3, 3}},
      {"RLE8 jump past the last row ends it", 8, 2, 2, {1, 4, 0, 2, 0, 5, 7}, {0, 0, 4, 0}},
  };
  for (const auto& c : cases) {
    // The file keeps the sign, but decoded() compares with the size shown.
    const int height = c.height < 0 ? -c.height : c.height;
    BmpFile file = test_support::bmpOf(40, c.width, c.height, c.bits, c.bits == 8 ? kRle8 : kRle4);
    file.palette = paletteOf(colours(16));
    // For 8 bits this makes a short palette, which is why the index 200 in the first case falls
    // outside it; for 4 bits it is the full palette.
    file.coloursUsed = 16;
    file.pixels = c.stream;
    // The expected indexes go through the same 16 entries, so the listed 200, written as 0 in the
    // table's expected rows, shows entry 0.
    EXPECT_EQ(decoded(test_support::writeBmp(file), c.width, height), throughPalette(c.expected, 16))
        << c.name;
  }
}

// Each case stores four pixels and names the colour each must become. Together they cover channels
// from 1 to 16 bits wide, masks in various orders, and masks lying inside the header or right
// after it.
TEST(BmpDecoder, MaskedPixelsOfAnyOrderAndWidth) {
  const std::vector<std::uint32_t> noMasks;
  const struct {
    const char* name;
    // Decides where the masks lie. With 40 they follow the header and push the pixels back; from
    // 52 on the three colour masks fit inside, and from 56 on the alpha mask does too.
    std::uint32_t headerSize;
    std::uint16_t bits;
    std::uint32_t compression;
    // In the order red, green, blue and, where there is a fourth, alpha. Compression 0 makes the
    // decoder ignore them even when the header has them, as the unmasked V5 case shows.
    std::vector<std::uint32_t> masks;
    // Bits outside every mask must not matter: 0xC210 in 5-5-5 has its unused top bit set and
    // still reads as 16, 16, 16.
    Pixels stored;    // 2x2, top row first
    // Channels are scaled so that their highest value becomes 255. In 5-6-5 the pixel 0x8410 holds
    // 16, 32 and 16, which become 0x84, 0x82 and 0x84; a 2-bit alpha of 1 becomes 0x55. Alpha that
    // is zero in all four pixels counts as absent and shows opaque, but a single nonzero alpha
    // makes the zeros of the others count as transparent.
    Pixels expected;  // 0xAARRGGBB
  } cases[] = {
      {"16-bit 5-5-5, top bit unused",
       40,
       16,
       0,
       noMasks,
       {0x7C00, 0x03E0, 0x001F, 0xC210},
       {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF848484}},
      {"16-bit 5-6-5",
       40,
       16,
       kBitfields,
       {0xF800, 0x07E0, 0x001F},
       {0xF800, 0x07E0, 0x001F, 0x8410},
       {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF848284}},
      {"16-bit 5-6-5 blue first, V3",
       56,
       16,
       kBitfields,
       {0x001F, 0x07E0, 0xF800, 0},
       {0xF800, 0x07E0, 0x001F, 0},
       {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF000000}},
      {"16-bit 4-4-4-4 with alpha on top, V5",
       124,
       16,
       kBitfields,
       {0x0F00, 0x00F0, 0x000F, 0xF000},
       {0xFF00, 0x80F0, 0x000F, 0x7123},
       {0xFFFF0000, 0x8800FF00, 0x000000FF, 0x77112233}},
      {"16-bit 1-5-5-5 ALPHABITFIELDS after the INFO header",
       40,
       16,
       kAlphaBitfields,
       {0x7C00, 0x03E0, 0x001F, 0x8000},
       {0xFC00, 0x03E0, 0x801F, 0x8000},
       {0xFFFF0000, 0x0000FF00, 0xFF0000FF, 0xFF000000}},
      {"24-bit",
       40,
       24,
       0,
       noMasks,
       {0xFF0000, 0x00FF00, 0x0000FF, 0x123456},
       {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456}},
      {"32-bit unmasked with alpha",
       40,
       32,
       0,
       noMasks,
       {0x80FF0000, 0x0000FF00, 0xFF0000FF, 0x01123456},
       {0x80FF0000, 0x0000FF00, 0xFF0000FF, 0x01123456}},
      {"32-bit unmasked, alpha all zero shows opaque",
       40,
       32,
       0,
       noMasks,
       {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00123456},
       {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456}},
      {"32-bit BITFIELDS red in the low byte",
       40,
       32,
       kBitfields,
       {0x000000FF, 0x0000FF00, 0x00FF0000},
       {0x000000FF, 0x0000FF00, 0x00FF0000, 0xAB563412},
       {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456}},
      {"32-bit BITFIELDS red in the high byte",
       40,
       32,
       kBitfields,
       {0xFF000000, 0x00FF0000, 0x0000FF00},
       {0xFF000000, 0x00FF0000, 0x0000FF00, 0x12345678},
       {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456}},
      {"32-bit BITFIELDS of 5-bit channels, V2",
       52,
       32,
       kBitfields,
       {0x7C00, 0x03E0, 0x001F},
       {0x7C00, 0x03E0, 0x001F, 0xFFFF0000},
       {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000}},
      {"32-bit BITFIELDS of 1, 15 and 16 bits",
       40,
       32,
       kBitfields,
       {0x80000000, 0x7FFF0000, 0x0000FFFF},
       {0x80000000, 0x7FFF0000, 0x0000FFFF, 0x00008000},
       {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000080}},
      {"32-bit ALPHABITFIELDS in the usual order",
       40,
       32,
       kAlphaBitfields,
       {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
       {0xFF00FF00, 0xFF0000FF, 0x40FF0000, 0x00000000},
       {0xFF00FF00, 0xFF0000FF, 0x40FF0000, 0x00000000}},
      {"32-bit ALPHABITFIELDS alpha in the low byte",
       40,
       32,
       kAlphaBitfields,
       {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF},
       {0xFF0000FF, 0x00FF0080, 0x0000FF00, 0x12345678},
       {0xFFFF0000, 0x8000FF00, 0x000000FF, 0x78123456}},
      {"32-bit ALPHABITFIELDS in a V3 header",
       56,
       32,
       kAlphaBitfields,
       {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF},
       {0x0000FFFF, 0x00FF0010, 0xFF000020, 0x56341278},
       {0xFFFF0000, 0x1000FF00, 0x200000FF, 0x78123456}},
      {"32-bit BITFIELDS blue, green, red, alpha, V4",
       108,
       32,
       kBitfields,
       {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF},
       {0x0000FFFF, 0x00FF0010, 0xFF000020, 0x56341278},
       {0xFFFF0000, 0x1000FF00, 0x200000FF, 0x78123456}},
      {"32-bit 10-10-10-2, V5",
       124,
       32,
       kBitfields,
       {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000},
       {0xFFF00000, 0x400FFC00, 0x80000200, 0x00000000},
       {0xFFFF0000, 0x5500FF00, 0xAA000080, 0x00000000}},
      {"32-bit V5 whose alpha is all zero shows opaque",
       124,
       32,
       kBitfields,
       {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
       {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00123456},
       {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456}},
      {"32-bit V5 unmasked ignores the header's masks",
       124,
       32,
       0,
       {0x000000FF, 0x0000FF00, 0x00FF0000, 0},
       {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456},
       {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456}},
  };
  for (const auto& c : cases) {
    // Masks must work the same for both row orders, and the top-down files make sure the negative
    // height does not disturb finding them.
    for (bool topDown : {false, true}) {
      BmpFile file = test_support::bmpOf(c.headerSize, 2, topDown ? -2 : 2, c.bits, c.compression);
      file.masks = c.masks;
      file.pixels = rowsOf(2, c.stored, c.bits, topDown);
      EXPECT_EQ(decoded(test_support::writeBmp(file), 2, 2), c.expected)
          << c.name << (topDown ? ", top-down" : "");
    }
  }
}

// A 2x2 file without a palette. The pixel values are arbitrary, since its users ask only whether
// the file is accepted. An empty mask list gives a plain direct-colour file.
BmpFile masked(std::uint16_t bits, std::uint32_t compression, std::vector<std::uint32_t> masks,
               std::uint32_t headerSize = 40) {
  BmpFile file = test_support::bmpOf(headerSize, 2, 2, bits, compression);
  file.masks = std::move(masks);
  file.pixels = rowsOf(2, {1, 2, 3, 4}, bits);
  return file;
}

// The colour count stays 0, which stands for 256 entries, though only four are written. The
// decoder still accepts the file, as the truncation and size tests rely on.
BmpFile indexed8(std::uint32_t headerSize = 40) {
  BmpFile file = test_support::bmpOf(headerSize, 2, 2, 8);
  file.palette = paletteOf(colours(4), headerSize == 12);
  file.pixels = rowsOf(2, {0, 1, 2, 3}, 8);
  return file;
}

// An 8x2 file with the 64-byte header, under which compression 3 and 4 take their OS/2 meaning.
BmpFile os2(std::uint16_t bits, std::uint32_t compression, Bytes stream) {
  BmpFile file = test_support::bmpOf(64, 8, 2, bits, compression);
  // Direct colour has no palette, and at 24 bits the shift would ask for 16 million entries.
  if (bits <= 8) file.palette = paletteOf(colours(std::size_t{1} << bits));
  file.pixels = std::move(stream);
  return file;
}

// A 4x2 picture, so a stream must fill or skip two rows of four pixels or carry an end mark.
BmpFile rle8(Bytes stream) {
  BmpFile file = test_support::bmpOf(40, 4, 2, 8, kRle8);
  file.palette = paletteOf(colours(16));
  file.pixels = std::move(stream);
  return file;
}

// Overwrites four bytes, lowest first, in its own copy of the file. The field must lie wholly
// within the file, because the indexing is unchecked.
Bytes withField32(Bytes file, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  return file;
}

// A case shows only that the file is refused, not why. Most are therefore built from a form that
// decodes and changed in one respect, so that nothing else can account for the refusal.
TEST(BmpDecoder, KindsWeCannotShowAreRefused) {
  BmpFile bits0 = masked(24, 0, {});
  // Set after the pixels are built: rowsOf() with 0 bits would make an empty row and then write
  // into it.
  bits0.bits = 0;
  BmpFile bits64 = masked(32, 0, {});
  // Also set afterwards, since writing 64-bit values would shift a 32-bit number by more than its
  // width.
  bits64.bits = 64;
  BmpFile noPaletteRoom = indexed8(12);
  // The core header ends at byte 26 and the pixels now start there too, leaving no room for even
  // one entry.
  noPaletteRoom.palette.clear();
  BmpFile jpeg = test_support::bmpOf(40, 8, 2, 0, 4);
  jpeg.pixels = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0, 0xFF, 0xD9};
  BmpFile png = test_support::bmpOf(124, 8, 2, 0, 5);
  png.pixels = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0};
  // This file is 78 bytes long with its pixels at byte 70. The two offset cases below change only
  // the field at byte 10, to 34, which is inside the header, and to 79, which is past the end.
  const Bytes goodIndexed = test_support::writeBmp(indexed8());
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"OS/2 Huffman 1D",
       test_support::writeBmp(os2(1, 3, {0x00, 0x10, 0x01, 0x00, 0x35, 0x80, 0x00, 0x01}))},
      {"OS/2 Huffman 1D in a 20-byte header", test_support::writeBmp([] {
         // Twenty bytes are just enough to keep the compression field, so the kind can still be
         // recognised after the later fields are cut.
         BmpFile f = os2(1, 3, {0x00, 0x10, 0x01, 0x00, 0, 0, 0, 0});
         f.headerSize = 20;
         return f;
       }())},
      {"OS/2 RLE24", test_support::writeBmp(os2(24, 4, {8, 0x10, 0x20, 0x30, 0, 0, 8, 1, 2, 3, 0, 1}))},
      {"OS/2 masks do not exist",
       test_support::writeBmp(masked(32, kBitfields, {0xFF0000, 0xFF00, 0xFF}, 64))},
      {"embedded JPEG", test_support::writeBmp(jpeg)},
      {"embedded PNG", test_support::writeBmp(png)},
      {"CMYK", test_support::writeBmp(masked(32, 11, {}))},
      {"overlapping masks", test_support::writeBmp(masked(16, kBitfields, {0xF800, 0x0FE0, 0x001F}))},
      {"alpha overlapping blue",
       test_support::writeBmp(masked(32, kAlphaBitfields, {0xFF0000, 0xFF00, 0xFF, 0x1FF}))},
      {"mask with a gap", test_support::writeBmp(masked(16, kBitfields, {0xF0F0, 0x0F00, 0x000F}))},
      {"all masks zero", test_support::writeBmp(masked(32, kBitfields, {0, 0, 0}))},
      {"only an alpha mask", test_support::writeBmp(masked(32, kAlphaBitfields, {0, 0, 0, 0xFF000000}))},
      {"mask wider than the pixel",
       test_support::writeBmp(masked(16, kBitfields, {0x001F0000, 0x07E0, 0x001F}))},
      {"BITFIELDS on 24 bits", test_support::writeBmp(masked(24, kBitfields, {0xFF0000, 0xFF00, 0xFF}))},
      {"BITFIELDS on 8 bits", test_support::writeBmp(masked(8, kBitfields, {0xE0, 0x1C, 0x03}))},
      {"RLE8 on 4 bits", test_support::writeBmp([] {
         // The stream and palette are sound for 8 bits; only the depth is changed, so the mismatch
         // is the sole reason to refuse. The next case changes the compression instead.
         BmpFile f = rle8({4, 1, 0, 1});
         f.bits = 4;
         return f;
       }())},
      {"RLE4 on 8 bits", test_support::writeBmp([] {
         BmpFile f = rle8({4, 1, 0, 1});
         f.compression = kRle4;
         return f;
       }())},
      {"0 bits", test_support::writeBmp(bits0)},
      {"64 bits", test_support::writeBmp(bits64)},
      {"a palette depth with no palette", test_support::writeBmp(noPaletteRoom)},
      {"pixels said to start inside the header", withField32(goodIndexed, 10, 14 + 20)},
      {"pixels said to start past the end",
       withField32(goodIndexed, 10, static_cast<std::uint32_t>(goodIndexed.size() + 1))},
      {"RLE8 cut inside a literal", test_support::writeBmp(rle8({0, 4, 1, 2}))},
      {"RLE8 cut inside a jump", test_support::writeBmp(rle8({0, 2, 1}))},
      {"RLE8 stream ending with rows to go", test_support::writeBmp(rle8({4, 1, 0, 0}))},
      {"RLE8 with no stream", test_support::writeBmp(rle8({}))},
  };
  for (const auto& c : cases) {
    picture::Picture picture;
    EXPECT_FALSE(picture::decodePictureBytes(c.file.data(), c.file.size(), kMaxSide, picture)) << c.name;
  }
}

// Cuts each sample file at every length short of the whole, so the cut falls in turn within the
// file header, info header, masks, palette and pixels.
TEST(BmpDecoder, EveryTruncationIsRefused) {
  // Each file ends with something the picture needs: a last row, or a stream's end mark with rows to go.
  BmpFile oneBit = test_support::bmpOf(12, 9, 3, 1);
  oneBit.palette = paletteOf(colours(2), true);
  // Nine 1-bit pixels take two bytes and are padded to four, so the last cuts remove padding alone
  // and must be refused as well.
  oneBit.pixels = rowsOf(9, std::vector<std::uint32_t>(27, 1), 1);
  BmpFile rle = test_support::bmpOf(40, 4, 3, 8, kRle8);
  rle.palette = paletteOf(colours(3));
  rle.coloursUsed = 3;
  // The literal of three starts at the third pixel of a row of four, so its last index is clipped.
  // After a jump and one more pixel the end mark comes in the second of three rows, which makes
  // its final byte indispensable.
  rle.pixels = {2, 1, 0, 3, 1, 2, 0, 0, 0, 0, 0, 2, 1, 0, 1, 2, 0, 1};
  BmpFile rle4 = test_support::bmpOf(40, 4, 3, 4, kRle4);
  rle4.palette = paletteOf(colours(16));
  // Here too the end mark comes in the second of three rows. The literal of three indexes takes
  // two bytes and needs no pad.
  rle4.pixels = {4, 0x12, 0, 0, 0, 3, 0x45, 0x60, 0, 1};
  for (const BmpFile& fixture :
       {oneBit, indexed8(), rle, rle4, masked(32, kBitfields, {0xFF, 0xFF00, 0xFF0000}),
        masked(16, kAlphaBitfields, {0x7C00, 0x03E0, 0x001F, 0x8000}),
        masked(32, kBitfields, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 124)}) {
    const Bytes file = test_support::writeBmp(fixture);
    picture::Picture picture;
    // Without this a fixture that was broken from the start would pass all the checks below.
    ASSERT_TRUE(picture::decodePictureBytes(file.data(), file.size(), kMaxSide, picture)) << fixture.bits;
    for (std::size_t length = 0; length < file.size(); ++length) {
      // The buffer stays whole and only the stated length shrinks, so the decoder has to go by the
      // length.
      EXPECT_FALSE(picture::decodePictureBytes(file.data(), length, kMaxSide, picture))
          << fixture.bits << " bits, first " << length << " of " << file.size() << " bytes";
    }
  }
}

TEST(BmpDecoder, SidesAboveTheLimitAreRefusedWhateverTheEncoding) {
  // A run-length stream of a few bytes may claim any size; the claim is refused before pixels are sought.
  BmpFile huge = rle8({0, 1});
  // Only the claim grows; the stream is still a lone end mark, which would otherwise be a complete
  // picture.
  huge.width = 4097;
  const Bytes hugeFile = test_support::writeBmp(huge);
  EXPECT_FALSE(picture::readPictureHeader(hugeFile.data(), hugeFile.size(), kMaxSide));
  picture::Picture picture;
  // Called directly, without the header check above, so the decoder must enforce the limit by
  // itself.
  EXPECT_FALSE(picture::decodeBmp(hugeFile.data(), hugeFile.size(), kMaxSide, picture));
  const Bytes small = test_support::writeBmp(indexed8());
  // The limit is inclusive: a 2x2 picture passes with 2 and fails with 1.
  EXPECT_TRUE(picture::decodeBmp(small.data(), small.size(), 2, picture));
  EXPECT_FALSE(picture::decodeBmp(small.data(), small.size(), 1, picture));
}

}  // namespace
