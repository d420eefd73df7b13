#include "library/common_services.h"

#include <chrono>
#include <cmath>
#include <random>

#include "library/shared_state.h"

namespace rafton {

float RandomInt(float lower, float upper) {
  // Seeded once per run: reseeding from the clock at each call could give the
  // banner's two draws the same seed, so that they would not be independent.
  static std::mt19937 generator(static_cast<std::mt19937::result_type>(
      std::random_device{}() ^
      static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count())));
  std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
  float r = uniform(generator);
  if (r >= 1.0f) r = std::nextafter(1.0f, 0.0f);  // keep the draw in [0, 1)
  return std::floor(lower + (upper - lower + 1.0f) * r);
}

namespace {

struct Rgb {
  int r, g, b;
};

// Varying colours by second draw: text on white, text on yellow, background
// behind white text.
constexpr Rgb kColumnA[6] = {{0, 128, 255}, {255, 128, 192}, {128, 64, 64},
                             {128, 128, 255}, {255, 0, 128}, {0, 128, 0}};
constexpr Rgb kColumnB[6] = {{255, 128, 192}, {128, 64, 64}, {0, 128, 128},
                             {128, 128, 255}, {0, 0, 0}, {64, 128, 128}};
constexpr Rgb kColumnC[6] = {{0, 128, 192}, {128, 64, 64}, {0, 128, 128},
                             {0, 0, 160}, {64, 128, 128}, {128, 128, 192}};

float ColorValue(const Rgb& c) { return static_cast<float>(RgbColor(c.r, c.g, c.b)); }

}  // namespace

void SetWebBannerFromDraws(int firstDraw, int secondDraw) {
  WebBannerDelay = 1000.0f;
  WebBannerText = kWebBannerText;
  if (secondDraw < 1 || secondDraw > 6) return;
  const int i = secondDraw - 1;
  switch (firstDraw) {
    case 1:
      WebBannerBackColor = ColorValue({255, 255, 255});
      WebBannerForeColor = ColorValue(kColumnA[i]);
      break;
    case 2:
      WebBannerBackColor = ColorValue({255, 255, 0});
      WebBannerForeColor = ColorValue(kColumnB[i]);
      break;
    case 3:
    case 4:
      WebBannerForeColor = ColorValue({255, 255, 255});
      WebBannerBackColor = ColorValue(kColumnC[i]);
      break;
    default: break;
  }
}

void SetWebBanner() {
  const int first = static_cast<int>(RandomInt(1.0f, 4.0f));
  const int second = static_cast<int>(RandomInt(1.0f, 6.0f));
  SetWebBannerFromDraws(first, second);
}

}  // namespace rafton
