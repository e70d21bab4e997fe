// Area-averaged shrinking of pictures too large for the renderer.
#include "picture_scaling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// How much each source pixel along one side adds to each target pixel: the overlap of the source pixel's
// span with the target pixel's, in source pixels.
struct Span {
  // The source pixel that weights[0] belongs to; the later weights follow on from it one pixel at
  // a time.
  int first = 0;
  std::vector<double> weights;
};

// Shrinking 5 pixels to 2 gives a step of 2.5: target 0 takes pixels 0 to 2 with weights 1, 1,
// 0.5, and target 1 takes pixels 2 to 4 with weights 0.5, 1, 1.
std::vector<Span> spansFor(int from, int to) {
  std::vector<Span> spans(static_cast<std::size_t>(to));
  const double step = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    const double start = i * step;
    const double end = (i + 1) * step;
    Span& span = spans[static_cast<std::size_t>(i)];
    span.first = static_cast<int>(std::floor(start));
    // ceil(end) - 1 leaves out a pixel that only begins where the span ends; the min keeps the
    // index inside the picture should `end` round to just above `from`.
    const int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
    for (int s = span.first; s <= last; ++s) {
      span.weights.push_back(std::min(end, s + 1.0) - std::max(start, static_cast<double>(s)));
    }
  }
  return spans;
}

}  // namespace

Picture fittedToSide(Picture picture, int maxSide) {
  const int longer = std::max(picture.width, picture.height);
  // A limit of 0 or less means no limit, and a picture is never enlarged.
  if (maxSide <= 0 || longer <= maxSide) return picture;
  const double scale = static_cast<double>(maxSide) / longer;
  // The longer side becomes maxSide and the other keeps the proportion, but at least 1: 4096x1
  // held to 1024 would otherwise get a height of lround(0.25) = 0.
  const int width = std::max(1, static_cast<int>(std::lround(picture.width * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(picture.height * scale)));
  const std::vector<Span> across = spansFor(picture.width, width);
  const std::vector<Span> down = spansFor(picture.height, height);
  Picture scaled{width, height, std::vector<std::uint32_t>(pixelCount(width, height))};
  for (int y = 0; y < height; ++y) {
    const Span& rows = down[static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      const Span& columns = across[static_cast<std::size_t>(x)];
      std::array<double, 4> sum{};
      double area = 0.0;
      for (std::size_t r = 0; r < rows.weights.size(); ++r) {
        const int sy = rows.first + static_cast<int>(r);
        for (std::size_t c = 0; c < columns.weights.size(); ++c) {
          // The overlap of two rectangles is the product of their overlaps along each axis, so two
          // lists of spans serve the whole picture.
          const double weight = rows.weights[r] * columns.weights[c];
          const std::uint32_t pixel =
              picture.pixels[pixelIndex(columns.first + static_cast<int>(c), sy, picture.width)];
          for (int channel = 0; channel < 4; ++channel) {
            sum[static_cast<std::size_t>(channel)] += weight * ((pixel >> (channel * 8)) & 0xFFu);
          }
          area += weight;
        }
      }
      std::uint32_t averaged = 0;
      for (int channel = 0; channel < 4; ++channel) {
        // Dividing by the area actually summed (6.25 for 5x5 shrunk to 2x2) makes this a true
        // average, so a picture of one colour keeps it.
        const auto value =
            static_cast<std::uint32_t>(std::lround(sum[static_cast<std::size_t>(channel)] / area));
        // The cap keeps a channel within its eight bits, so that it cannot disturb the one above.
        averaged |= std::min(value, 255u) << (channel * 8);
      }
      scaled.pixels[pixelIndex(x, y, width)] = averaged;
    }
  }
  return scaled;
}

}  // namespace engine
