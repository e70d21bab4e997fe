// The committed pictures: what the generator draws, pixel for pixel within a small tolerance, each decodable
// at its size, and fit for play.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "picture_files/picture_file.h"
#include "test_temp_folders/temp_folder.h"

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

#ifdef CIMERPAR_PICGEN
const char* const kPicgen = CIMERPAR_PICGEN;
#else
const char* const kPicgen = nullptr;  // the Windows build: the generator is a tool of the Linux one
#endif

std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

picture::Picture decode(const std::string& name) {
  picture::Picture picture;
  EXPECT_TRUE(picture::decodePictureFile((kAssets / name).string(), 4096, picture)) << name;
  return picture;
}

// Where pixel (x, y) lies in a picture `width` wide, rows top first.
std::size_t pixelAt(int width, int x, int y) { return static_cast<std::size_t>(y * width + x); }

double channel(std::uint32_t argb, int shift) { return double((argb >> shift) & 0xff) / 255.0; }

double luminance(std::uint32_t argb) {
  return 0.2126 * channel(argb, 16) + 0.7152 * channel(argb, 8) + 0.0722 * channel(argb, 0);
}

// The picture averaged down to side x side cells, RGB per cell.
std::vector<double> thumbnail(const picture::Picture& p, int side) {
  std::vector<double> out(static_cast<std::size_t>(side * side * 3));
  const int cw = p.width / side, ch = p.height / side;
  for (int y = 0; y < side * ch; ++y)
    for (int x = 0; x < side * cw; ++x) {
      const std::uint32_t px = p.pixels[pixelAt(p.width, x, y)];
      double* cell = &out[static_cast<std::size_t>(((y / ch) * side + x / cw) * 3)];
      for (int c = 0; c < 3; ++c) cell[c] += channel(px, 16 - 8 * c) / (cw * ch);
    }
  return out;
}

// Every file the generator writes: the pictures the game loads and the icons.
std::vector<std::string> generatedNames() {
  std::vector<std::string> names;
  for (const Expected& e : expectedPictures()) names.push_back(e.name);
  for (const char* icon :
       {"cimerpar.png", "icons/cimerpar-48.png", "icons/cimerpar-64.png", "icons/cimerpar-128.png"})
    names.push_back(icon);
  return names;
}

// How far a picture may stray from a fresh drawing. Another zlib packs the same pixels into other bytes,
// which decoding undoes; another compiler or libm may move a channel by a level; another DejaVu release may
// move the edge pixels of a letter. So any channel may differ by 2 levels, and at most 0.5% of the pixels by
// more.
constexpr int kLevelTolerance = 2;
constexpr double kStrayShare = 0.005;

int largestChannelDifference(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int shift = 0; shift < 32; shift += 8)
    largest = std::max(largest, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
  return largest;
}

testing::AssertionResult sameWithinTolerance(const fs::path& file, const fs::path& reference) {
  picture::Picture a, b;
  if (!picture::decodePictureFile(file.string(), 4096, a))
    return testing::AssertionFailure() << file << " does not decode";
  if (!picture::decodePictureFile(reference.string(), 4096, b))
    return testing::AssertionFailure() << reference << " does not decode";
  if (a.width != b.width || a.height != b.height)
    return testing::AssertionFailure()
           << file << " is " << a.width << "x" << a.height << ", not " << b.width << "x" << b.height;
  std::size_t strays = 0;
  int largest = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    const int d = largestChannelDifference(a.pixels[i], b.pixels[i]);
    strays += d > kLevelTolerance;
    largest = std::max(largest, d);
  }
  if (double(strays) > kStrayShare * double(a.pixels.size()))
    return testing::AssertionFailure()
           << file << ": " << strays << " of " << a.pixels.size() << " pixels differ by more than "
           << kLevelTolerance << " levels (up to " << largest << ")";
  return testing::AssertionSuccess();
}

// Writes 0xAARRGGBB pixels as an RGBA PNG packed at the given zlib level.
bool writePng(const fs::path& path, const picture::Picture& picture, int zlibLevel) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.string().c_str(), "wb"), std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<std::uint8_t> row(std::size_t(picture.width) * 4);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_compression_level(png, zlibLevel);
  png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t px = picture.pixels[pixelAt(picture.width, x, y)];
      for (int c = 0; c < 4; ++c)
        row[static_cast<std::size_t>(x * 4 + c)] = std::uint8_t(px >> (c == 3 ? 24 : 16 - 8 * c));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// One fresh run of the generator, shared by the tests that compare against it.
class FreshPictures : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (kPicgen == nullptr) return;
    folder_ = std::make_unique<test_support::TempFolder>("cimerpar-pictures");
    fresh_ = folder_->path() / "generated";
    const std::string command = std::string("'") + kPicgen + "' '" + fresh_.string() + "'";
    generated_ = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() { folder_.reset(); }
  void SetUp() override {
    if (kPicgen == nullptr) {
      GTEST_SKIP() << "this build has no picture generator to run";
    }
    ASSERT_TRUE(generated_) << kPicgen << " failed";
  }

  // A folder of this test's own, emptied afterwards.
  fs::path scratch() {
    const fs::path folder = folder_->path() / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(folder);
    scratches_.push_back(folder);
    return folder;
  }
  void TearDown() override {
    for (const fs::path& folder : scratches_) fs::remove_all(folder);
  }

  static std::unique_ptr<test_support::TempFolder> folder_;
  static fs::path fresh_;
  static bool generated_;
  std::vector<fs::path> scratches_;
};

std::unique_ptr<test_support::TempFolder> FreshPictures::folder_;
fs::path FreshPictures::fresh_;
bool FreshPictures::generated_ = false;

// The texts the generator writes beside the pictures: no drawing in them, so the same bytes everywhere.
const std::vector<std::string> kGeneratedTexts{"cimerek/nevek.txt"};

TEST_F(FreshPictures, CommittedFilesShowWhatTheGeneratorDraws) {
  for (const std::string& name : generatedNames()) {
    ASSERT_TRUE(fs::exists(kAssets / name)) << "not committed: " << name;
    ASSERT_TRUE(fs::exists(fresh_ / name)) << "not generated: " << name;
    EXPECT_TRUE(sameWithinTolerance(kAssets / name, fresh_ / name));
  }
  for (const std::string& name : kGeneratedTexts) {
    ASSERT_TRUE(fs::exists(kAssets / name)) << "not committed: " << name;
    ASSERT_TRUE(fs::exists(fresh_ / name)) << "not generated: " << name;
    EXPECT_EQ(bytesOf(kAssets / name), bytesOf(fresh_ / name)) << name << " is not what the generator writes";
  }
  std::size_t generated = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fresh_)) generated += entry.is_regular_file();
  EXPECT_EQ(generated, generatedNames().size() + kGeneratedTexts.size())
      << "the generator writes files the game does not know";
}

// The same pixels packed by zlib at another level are other bytes, and still match.
TEST_F(FreshPictures, PngsPackedAtAnotherZlibLevelStillMatch) {
  const fs::path repacked = scratch();
  for (const std::string& name : generatedNames()) {
    if (!name.ends_with(".png")) continue;
    const picture::Picture committed = decode(name);
    const fs::path file = repacked / fs::path(name).filename();
    ASSERT_TRUE(writePng(file, committed, 1)) << file;
    EXPECT_NE(bytesOf(file), bytesOf(kAssets / name)) << name << " packed at level 1 gave the same bytes";
    EXPECT_TRUE(sameWithinTolerance(file, fresh_ / name));
  }
}

// The tolerance lets a level's drift through, and not a picture that shows something else.
TEST_F(FreshPictures, ToleranceTellsDriftFromChange) {
  const std::string name = "vegyeskepek/qvkezdesgomb.png";  // lettered, so the font's edges are in it
  struct Case {
    const char* what;
    std::function<void(picture::Picture&)> change;
    bool matches;
  };
  const auto everyPixel = [](picture::Picture& p, const std::function<std::uint32_t(std::uint32_t)>& f) {
    for (std::uint32_t& px : p.pixels) px = f(px);
  };
  const Case cases[] = {
      {"every colour channel two levels down",
       [&](picture::Picture& p) {
         everyPixel(p, [](std::uint32_t px) {
           std::uint32_t out = px & 0xff000000u;
           for (int shift = 0; shift < 24; shift += 8)
             out |= std::uint32_t(std::max(0, int((px >> shift) & 0xff) - 2)) << shift;
           return out;
         });
       },
       true},
      {"a 20x40 patch inverted, 0.6% of the pixels",
       [](picture::Picture& p) {
         for (int y = 100; y < 140; ++y)
           for (int x = 200; x < 220; ++x) p.pixels[pixelAt(p.width, x, y)] ^= 0x00ffffffu;
       },
       false},
      {"another button's picture", [](picture::Picture& p) { p = decode("vegyeskepek/qvkilepesgomb.png"); },
       false},
  };
  const fs::path folder = scratch();
  for (const Case& c : cases) {
    picture::Picture picture = decode(name);
    c.change(picture);
    const fs::path file = folder / "changed.png";
    ASSERT_TRUE(writePng(file, picture, 6));
    EXPECT_EQ(bool(sameWithinTolerance(file, fresh_ / name)), c.matches) << c.what;
  }
}

// FNV-1a over each pixel's bytes, alpha first: the same number wherever the same pixels were decoded.
std::uint64_t pixelDigest(const picture::Picture& p) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::uint32_t px : p.pixels)
    for (int shift = 24; shift >= 0; shift -= 8) hash = (hash ^ ((px >> shift) & 0xff)) * 1099511628211ull;
  return hash;
}

// Every build decodes every picture to the pixels recorded here (by the Linux build, whose decoding the
// real-window tests judge by sight), so the Windows build shows exactly what the Linux one does. A picture
// drawn anew prints its new line.
TEST(PictureSet, EveryPictureDecodesToTheRecordedPixels) {
  std::map<std::string, std::string> recorded;
  std::ifstream table(fs::path(CIMERPAR_SOURCE_DIR) / "tests" / "pictures" / "decoded_pixels.txt");
  for (std::string line; std::getline(table, line);)
    if (!line.empty() && line[0] != '#') recorded[line.substr(0, line.find(' '))] = line;
  std::vector<std::string> names;
  for (const Expected& e : expectedPictures()) names.push_back(e.name);
  names.push_back("cimerpar.png");
  for (const std::string& name : names) {
    const picture::Picture p = decode(name);
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(pixelDigest(p)));
    const std::string line =
        name + " " + std::to_string(p.width) + "x" + std::to_string(p.height) + " " + digest;
    EXPECT_EQ(recorded[name], line);
  }
  EXPECT_EQ(recorded.size(), names.size()) << "decoded_pixels.txt names pictures the game does not have";
}

TEST(PictureSet, EveryPictureDecodesAtItsSizeAndOpaque) {
  for (const Expected& e : expectedPictures()) {
    const picture::Picture p = decode(e.name);
    EXPECT_EQ(p.width, e.width) << e.name;
    EXPECT_EQ(p.height, e.height) << e.name;
    bool opaque = true;
    for (std::uint32_t px : p.pixels) opaque = opaque && (px >> 24) == 0xff;
    EXPECT_TRUE(opaque) << e.name;
  }
  const picture::Picture icon = decode("cimerpar.png");
  EXPECT_EQ(icon.width, 256);
  EXPECT_EQ(icon.height, 256);
}

// Players match arms by sight: shrunk to 16x16, any two must still differ clearly (the closest
// honest pair, alike only in field colour, differs by about 0.02 a channel).
TEST(PictureSet, NoTwoCoatsOfArmsLookAlike) {
  std::vector<std::vector<double>> thumbs;
  for (int i = 0; i < 64; ++i)
    thumbs.push_back(thumbnail(decode("cimerek/vm" + std::to_string(i) + ".bmp"), 16));
  for (std::size_t i = 0; i < 64; ++i)
    for (std::size_t j = 0; j < i; ++j) {
      double diff = 0;
      for (std::size_t k = 0; k < thumbs[i].size(); ++k) diff += std::abs(thumbs[i][k] - thumbs[j][k]);
      diff /= double(thumbs[i].size());
      EXPECT_GT(diff, 0.012) << "vm" << i << " and vm" << j << " look alike";
    }
}

// A card lying either way up must show the same back.
TEST(PictureSet, CardBacksAreTheSameTurnedHalfRound) {
  for (int i = 0; i < 4; ++i) {
    const picture::Picture p = decode("hatterek/hatter" + std::to_string(i) + ".bmp");
    const std::size_t n = p.pixels.size();
    std::size_t mismatches = 0;
    for (std::size_t k = 0; k < n; ++k) mismatches += p.pixels[k] != p.pixels[n - 1 - k];
    EXPECT_EQ(mismatches, 0u) << "hatter" << i;
  }
}

// Light card faces must stand out on every backdrop: dark on the whole and nowhere bright over a wide patch.
TEST(PictureSet, BackdropsStayDarkBehindTheCards) {
  for (const char* n : {"tejut", "trianon1", "trianon2", "trianon3"}) {
    const picture::Picture p = decode(std::string("vegyeskepek/") + n + ".png");
    double sum = 0;
    for (std::uint32_t px : p.pixels) sum += luminance(px);
    EXPECT_LT(sum / double(p.pixels.size()), 0.2) << n;
    const std::vector<double> cells = thumbnail(p, 32);
    for (std::size_t c = 0; c < cells.size(); c += 3)
      EXPECT_LT(0.2126 * cells[c] + 0.7152 * cells[c + 1] + 0.0722 * cells[c + 2], 0.35) << n;
  }
}

}  // namespace
