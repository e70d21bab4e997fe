// Backdrops drawn pixel by pixel from noise; all kept dark so the light card faces stand out.
#include "backgrounds.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace picgen {

namespace {

constexpr int kW = kScreenWidth, kH = kScreenHeight;

// 1 in the middle of the screen, falling towards the corners.
float vignette(int x, int y, float strength) {
  const float dx = (float(x) + 0.5f) / kW - 0.5f, dy = (float(y) + 0.5f) / kH - 0.5f;
  return 1 - strength * std::min(1.0f, (dx * dx + dy * dy) * 2.6f);
}

// Signed distance from the Milky Way's middle line, a gentle curve from lower left to upper right.
double bandDistance(double x, double y) {
  const double t = x / kW;
  const double middle = kH * (0.86 - 0.78 * t) + 46 * std::sin(t * 3.4 + 0.6);
  return (y - middle) * 0.8;
}

void addStar(Canvas& c, double cx, double cy, double radius, Rgb colour, float brightness) {
  const int reach = int(std::ceil(radius * 3.5)) + 1;
  for (int y = int(cy) - reach; y <= int(cy) + reach; ++y)
    for (int x = int(cx) - reach; x <= int(cx) + reach; ++x) {
      if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double d2 = (dx * dx + dy * dy) / (radius * radius);
      float light = brightness * float(std::exp(-d2 * 1.6));
      // The brightest stars get a faint cross of light.
      if (radius > 1.4) {
        const double spike = std::exp(-std::min(dx * dx, dy * dy) * 1.5) *
                             std::exp(-std::sqrt(dx * dx + dy * dy) / (radius * 3));
        light += brightness * 0.35f * float(spike);
      }
      Rgb& p = c.at(x, y).rgb;
      p = p + colour * light;
    }
}

}  // namespace

Canvas milkyWay() {
  Canvas c(kW, kH, {});
  c.fill([](int x, int y) {
    const float t = float(y) / kH;
    Rgb sky = mix(hex(0x05081A), hex(0x0C1233), t);
    const double d = bandDistance(x, y);
    // Soft band with clouds in it, warmer in its core, and a dark dust lane along it.
    const double cloud = fractalNoise(x / 170.0, y / 170.0, 6, 11);
    const double fine = fractalNoise(x / 40.0, y / 40.0, 4, 23);
    const double glow = std::exp(-(d * d) / (2 * 110.0 * 110.0));
    const double core = std::exp(-(d * d) / (2 * 48.0 * 48.0));
    const double lane =
        std::exp(-std::pow((d + 14 - 30 * (fractalNoise(x / 260.0, 0.5, 3, 5) - 0.5)) / 18.0, 2));
    double light = glow * (0.25 + 0.75 * cloud) * (0.75 + 0.5 * fine) * 0.5 + core * cloud * 0.35;
    light *= 1 - 0.75 * lane * fractalNoise(x / 60.0, y / 60.0, 4, 31);
    light = std::clamp(light, 0.0, 1.0);
    const Rgb band = mix(hex(0x6A7BB8), hex(0xE6D6BE), float(core));
    sky = sky + band * float(light * 0.55);
    // Countless faint stars crowd the band's bright clouds.
    const float dust = grain(x, y, 51);
    const double crowd = 0.045 * glow * (0.4 + cloud);
    if (dust > 1 - crowd) sky = sky + hex(0xDDE2FF) * float(0.1 + 0.25 * (dust - (1 - crowd)) / crowd);
    // A hint of purple haze far from the band.
    sky = sky + hex(0x2A1640) * float(0.25 * fractalNoise(x / 300.0, y / 300.0, 3, 41) * (1 - glow));
    return sky * vignette(x, y, 0.35f);
  });
  Random random(7);
  for (int i = 0; i < 4200; ++i) {
    const double x = random.uniform(0, kW), y = random.uniform(0, kH);
    const double d = bandDistance(x, y);
    // More stars crowd into the band.
    const double keep = 0.25 + 0.75 * std::exp(-(d * d) / (2 * 130.0 * 130.0));
    const double roll = random.uniform();
    const double size = random.uniform();
    const double tint = random.uniform();
    if (roll > keep) continue;
    const Rgb colour = tint < 0.2 ? hex(0xFFD9B0) : tint < 0.45 ? hex(0xC8D8FF) : hex(0xFFFFFF);
    if (size > 0.995)
      addStar(c, x, y, 1.9, colour, 1.0f);
    else if (size > 0.96)
      addStar(c, x, y, 1.1, colour, 0.75f);
    else
      addStar(c, x, y, 0.7, colour, float(0.15 + 0.35 * random.uniform()));
  }
  return c;
}

Canvas greenBaize() {
  Canvas c(kW, kH, {});
  c.fill([](int x, int y) {
    const float cloud = fractalNoise(x / 220.0, y / 220.0, 4, 101);
    const float felt = fractalNoise(x / 3.0, y / 3.0, 2, 103);
    const float speck = grain(x, y, 107);
    const float shade = (0.9f + 0.16f * cloud) * (0.93f + 0.1f * felt) * (0.97f + 0.06f * speck);
    return hex(0x195030) * shade * vignette(x, y, 0.55f);
  });
  return c;
}

Canvas walnutTable() {
  Canvas c(kW, kH, {});
  constexpr int kPlank = 192;
  c.fill([](int x, int y) {
    const int plank = y / kPlank;
    const double local = y - plank * kPlank;
    const std::uint32_t seed = 200 + std::uint32_t(plank) * 17;
    // A flat cut through the growth rings of a log: rings cross the plank in long arches.
    const double heart = kPlank * 0.5 + 60 * (fractalNoise(plank * 2.7, 0.3, 2, seed) - 0.5);
    const double depth =
        20 + 90 * fractalNoise(x / 760.0 + plank * 1.3, 0.5, 3, seed + 1) + 30 * std::sin(x / 260.0 + plank);
    const double dy = local - heart;
    const double radius =
        std::sqrt(dy * dy + depth * depth) + 4 * fractalNoise(x / 90.0, local / 20.0, 2, seed + 4);
    const double ring = radius / 13.0 - std::floor(radius / 13.0);
    const float late = float(std::pow(ring, 3.0));
    const float streak = fractalNoise(x / 500.0, local / 1.4, 3, seed + 2);
    Rgb wood = mix(hex(0x60391F), hex(0x341D10),
                   std::clamp(0.25f + 0.55f * late + 0.35f * (streak - 0.5f), 0.0f, 1.0f));
    wood = wood * (0.92f + 0.12f * float(plank % 2) * 0.5f + 0.06f * grain(x, y, seed + 3));
    // Dark seams between planks with a slight bevel.
    const double seam = std::min(local, kPlank - local);
    if (seam < 2.5)
      wood = wood * float(0.35 + 0.25 * seam);
    else if (local < 5)
      wood = wood * 1.08f;
    return wood * vignette(x, y, 0.6f);
  });
  return c;
}

Canvas blueVelvet() {
  Canvas c(kW, kH, {});
  c.fill([](int x, int y) {
    // Soft folds catch the light in long diagonal ridges.
    const double u = (x * 0.8 + y * 0.6) / 260.0, v = (-x * 0.6 + y * 0.8) / 700.0;
    const double fold = fractalNoise(u, v, 4, 301);
    const double ridge = 1 - std::abs(2 * fold - 1);
    const float pile = 0.95f + 0.07f * fractalNoise(x / 2.5, y / 2.5, 2, 307);
    const float light = float(0.62 + 0.55 * ridge * ridge) * pile;
    return mix(hex(0x0B1A45), hex(0x22407E), std::clamp(light - 0.55f, 0.0f, 1.0f)) * light *
           vignette(x, y, 0.55f);
  });
  return c;
}

}  // namespace picgen
