// The committed pictures: exactly what the generator draws, each decodable at its size, and fit for play.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/picture_file.h"

namespace {

namespace fs = std::filesystem;

struct Expected {
  std::string name;
  int width;
  int height;
};

// The names and sizes the game loads.
std::vector<Expected> expectedPictures() {
  std::vector<Expected> all;
  for (int i = 0; i < 64; ++i) all.push_back({"cimerek/vm" + std::to_string(i) + ".bmp", 256, 256});
  for (int i = 0; i < 4; ++i) all.push_back({"hatterek/hatter" + std::to_string(i) + ".bmp", 256, 256});
  for (const char* n : {"tejut", "trianon1", "trianon2", "trianon3"})
    all.push_back({std::string("vegyeskepek/") + n + ".png", 1024, 768});
  all.push_back({"vegyeskepek/cimfelirat.png", 1024, 154});
  for (const char* n : {"qvkezdesgomb", "qvbeallitgomb", "qvkilepesgomb", "visszagomb", "ujjatekgomb"})
    all.push_back({std::string("vegyeskepek/") + n + ".png", 512, 256});
  for (const char* n : {"igengomb", "nemgomb"})
    all.push_back({std::string("vegyeskepek/") + n + ".png", 256, 256});
  return all;
}

const fs::path kAssets = fs::path(CIMERPAR_SOURCE_DIR) / "assets";

std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

platform::DecodedPicture decode(const std::string& name) {
  platform::DecodedPicture picture;
  EXPECT_TRUE(platform::decodePictureFile((kAssets / name).string(), 4096, picture)) << name;
  return picture;
}

double channel(std::uint32_t argb, int shift) { return double((argb >> shift) & 0xff) / 255.0; }

double luminance(std::uint32_t argb) {
  return 0.2126 * channel(argb, 16) + 0.7152 * channel(argb, 8) + 0.0722 * channel(argb, 0);
}

// The picture averaged down to side x side cells, RGB per cell.
std::vector<double> thumbnail(const platform::DecodedPicture& p, int side) {
  std::vector<double> out(std::size_t(side) * side * 3);
  const int cw = p.width / side, ch = p.height / side;
  for (int y = 0; y < side * ch; ++y)
    for (int x = 0; x < side * cw; ++x) {
      const std::uint32_t px = p.pixels[std::size_t(y) * p.width + x];
      double* cell = &out[(std::size_t(y / ch) * side + x / cw) * 3];
      for (int c = 0; c < 3; ++c) cell[c] += channel(px, 16 - 8 * c) / (cw * ch);
    }
  return out;
}

TEST(PictureSet, CommittedFilesAreExactlyWhatTheGeneratorDraws) {
#ifndef CIMERPAR_PICGEN
  GTEST_SKIP() << "the picture generator is a tool of the Linux build; this build has none to run";
#else
  const fs::path out = fs::temp_directory_path() / ("cimerpar-pictures-" + std::to_string(::getpid()));
  fs::remove_all(out);
  const std::string command = std::string("'") + CIMERPAR_PICGEN + "' '" + out.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  std::vector<std::string> names;
  for (const Expected& e : expectedPictures()) names.push_back(e.name);
  names.push_back("cimerpar.png");
  for (const std::string& name : names) {
    ASSERT_TRUE(fs::exists(kAssets / name)) << "not committed: " << name;
    ASSERT_TRUE(fs::exists(out / name)) << "not generated: " << name;
    EXPECT_TRUE(bytesOf(kAssets / name) == bytesOf(out / name)) << name << " differs from a fresh run";
  }
  std::size_t generated = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) generated += entry.is_regular_file();
  EXPECT_EQ(generated, names.size()) << "the generator writes files the game does not know";
  fs::remove_all(out);
#endif
}

TEST(PictureSet, EveryPictureDecodesAtItsSizeAndOpaque) {
  for (const Expected& e : expectedPictures()) {
    const platform::DecodedPicture p = decode(e.name);
    EXPECT_EQ(p.width, e.width) << e.name;
    EXPECT_EQ(p.height, e.height) << e.name;
    bool opaque = true;
    for (std::uint32_t px : p.pixels) opaque = opaque && (px >> 24) == 0xff;
    EXPECT_TRUE(opaque) << e.name;
  }
  const platform::DecodedPicture icon = decode("cimerpar.png");
  EXPECT_EQ(icon.width, 256);
  EXPECT_EQ(icon.height, 256);
}

// FNV-1a over each pixel's bytes, alpha first: the same number wherever the same pixels were decoded.
std::uint64_t pixelDigest(const platform::DecodedPicture& p) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::uint32_t px : p.pixels)
    for (int shift = 24; shift >= 0; shift -= 8) hash = (hash ^ ((px >> shift) & 0xff)) * 1099511628211ull;
  return hash;
}

// Every build decodes every picture to the pixels recorded here (by the Linux build, whose decoding the
// real-window tests judge by sight), so the Windows build shows exactly what the Linux one does. Regenerated
// pictures print their new lines.
TEST(PictureSet, EveryPictureDecodesToTheRecordedPixels) {
  std::map<std::string, std::string> recorded;
  std::ifstream table(fs::path(CIMERPAR_SOURCE_DIR) / "tests" / "pictures" / "decoded_pixels.txt");
  for (std::string line; std::getline(table, line);)
    if (!line.empty() && line[0] != '#') recorded[line.substr(0, line.find(' '))] = line;
  std::vector<std::string> names;
  for (const Expected& e : expectedPictures()) names.push_back(e.name);
  names.push_back("cimerpar.png");
  for (const std::string& name : names) {
    const platform::DecodedPicture p = decode(name);
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(pixelDigest(p)));
    const std::string line =
        name + " " + std::to_string(p.width) + "x" + std::to_string(p.height) + " " + digest;
    EXPECT_EQ(recorded[name], line);
  }
  EXPECT_EQ(recorded.size(), names.size()) << "decoded_pixels.txt names pictures the game does not have";
}

// Players match arms by sight: shrunk to 16x16, any two must still differ clearly (the closest
// honest pair, alike only in field colour, differs by about 0.02 a channel).
TEST(PictureSet, NoTwoCoatsOfArmsLookAlike) {
  std::vector<std::vector<double>> thumbs;
  for (int i = 0; i < 64; ++i)
    thumbs.push_back(thumbnail(decode("cimerek/vm" + std::to_string(i) + ".bmp"), 16));
  for (int i = 0; i < 64; ++i)
    for (int j = 0; j < i; ++j) {
      double diff = 0;
      for (std::size_t k = 0; k < thumbs[i].size(); ++k) diff += std::abs(thumbs[i][k] - thumbs[j][k]);
      diff /= double(thumbs[i].size());
      EXPECT_GT(diff, 0.012) << "vm" << i << " and vm" << j << " look alike";
    }
}

// A card lying either way up must show the same back.
TEST(PictureSet, CardBacksAreTheSameTurnedHalfRound) {
  for (int i = 0; i < 4; ++i) {
    const platform::DecodedPicture p = decode("hatterek/hatter" + std::to_string(i) + ".bmp");
    const std::size_t n = p.pixels.size();
    std::size_t mismatches = 0;
    for (std::size_t k = 0; k < n; ++k) mismatches += p.pixels[k] != p.pixels[n - 1 - k];
    EXPECT_EQ(mismatches, 0u) << "hatter" << i;
  }
}

// Light card faces must stand out on every backdrop: dark on the whole and nowhere bright over a wide patch.
TEST(PictureSet, BackdropsStayDarkBehindTheCards) {
  for (const char* n : {"tejut", "trianon1", "trianon2", "trianon3"}) {
    const platform::DecodedPicture p = decode(std::string("vegyeskepek/") + n + ".png");
    double sum = 0;
    for (std::uint32_t px : p.pixels) sum += luminance(px);
    EXPECT_LT(sum / double(p.pixels.size()), 0.2) << n;
    const std::vector<double> cells = thumbnail(p, 32);
    for (std::size_t c = 0; c < cells.size(); c += 3)
      EXPECT_LT(0.2126 * cells[c] + 0.7152 * cells[c + 1] + 0.0722 * cells[c + 2], 0.35) << n;
  }
}

}  // namespace
