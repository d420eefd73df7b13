/*
 * Checks the web banner's colours and text, the random whole numbers behind them, and the playing
 * of sounds. The colour choice is tested twice: with fixed draws against a full table, then with
 * real random draws to see that the whole set of pairs turns up. Sounds go to a replaceable
 * backend, so the tests can see what would be played or make playing fail.
 */
#include "library/common_services.h"

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "support/library_fixture.h"

using namespace rafton;

namespace {

class CommonServicesTest : public LibraryTest {};

// Red sits in the lowest byte, so yellow is 255 + 256 * 255 = 65535. The largest value, white at
// 16777215, still fits a float exactly, which makes the equality tests on colours sound.
constexpr float Color(int r, int g, int b) { return static_cast<float>(r + 256 * g + 65536 * b); }
constexpr float kServicesWhite = Color(255, 255, 255);
constexpr float kYellow = Color(255, 255, 0);

TEST_F(CommonServicesTest, BannerColoursForEveryPairOfDraws) {
  struct Pair {
    int first, second;
    float fore, back;
  } const pairs[] = {
      {1, 1, Color(0, 128, 255), kServicesWhite},    {1, 2, Color(255, 128, 192), kServicesWhite},
      {1, 3, Color(128, 64, 64), kServicesWhite},    {1, 4, Color(128, 128, 255), kServicesWhite},
      {1, 5, Color(255, 0, 128), kServicesWhite},    {1, 6, Color(0, 128, 0), kServicesWhite},
      {2, 1, Color(255, 128, 192), kYellow}, {2, 2, Color(128, 64, 64), kYellow},
      {2, 3, Color(0, 128, 128), kYellow},   {2, 4, Color(128, 128, 255), kYellow},
      {2, 5, Color(0, 0, 0), kYellow},       {2, 6, Color(64, 128, 128), kYellow},
      {3, 1, kServicesWhite, Color(0, 128, 192)},    {3, 2, kServicesWhite, Color(128, 64, 64)},
      {3, 3, kServicesWhite, Color(0, 128, 128)},    {3, 4, kServicesWhite, Color(0, 0, 160)},
      {3, 5, kServicesWhite, Color(64, 128, 128)},   {3, 6, kServicesWhite, Color(128, 128, 192)},
  };
  for (const Pair& p : pairs) {
    for (const int first : {p.first, p.first == 3 ? 4 : p.first}) {  // 3 and 4 alike
      // -1 is no colour the table holds, so a call that left either variable unset would show up.
      WebBannerForeColor = WebBannerBackColor = -1.0f;
      SetWebBannerFromDraws(first, p.second);
      EXPECT_EQ(WebBannerForeColor, p.fore) << first << "," << p.second;
      EXPECT_EQ(WebBannerBackColor, p.back) << first << "," << p.second;
      EXPECT_EQ(WebBannerDelay, 1000.0f);
    }
  }
}

TEST_F(CommonServicesTest, BannerTextIsFixed) {
  SetWebBannerFromDraws(2, 5);
  EXPECT_EQ(WebBannerText,
            "Click for Web: APPLICATION NOTES - MODELS - DESIGN TIPS - DATA SHEETS - S-PARAMETERS ... ");
  // The length and the last character guard the trailing space, which is easily lost when the text
  // is edited.
  EXPECT_EQ(WebBannerText.size(), 89u);
  EXPECT_EQ(WebBannerText.back(), ' ');
}

TEST_F(CommonServicesTest, RandomIntGivesEveryWholeNumberOfItsBoundsOnly) {
  for (const auto& [lower, upper] : {std::pair{1.0f, 4.0f}, std::pair{1.0f, 6.0f}, std::pair{-2.0f, 2.0f}}) {
    std::set<float> seen;
    for (int i = 0; i < 2000; ++i) {
      const float r = RandomInt(lower, upper);
      ASSERT_GE(r, lower);
      ASSERT_LE(r, upper);
      // The cast to int drops any fraction, so only a whole number survives the round trip
      // unchanged.
      ASSERT_EQ(r, static_cast<float>(static_cast<int>(r)));
      seen.insert(r);
    }
    // Both bounds count: -2 to 2 has 2 - (-2) + 1 = 5 values. With 2000 draws, missing one of six
    // values by chance is practically impossible.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(upper - lower + 1)) << lower << " to " << upper;
  }
  EXPECT_EQ(RandomInt(3.0f, 3.0f), 3.0f);
}

TEST_F(CommonServicesTest, SetWebBannerPicksOneOfTheEighteenPairsWithIndependentDraws) {
  // All 24 (first, second) combinations appear when the draws are independent;
  // draws seeded alike would pair each first draw with one second draw only.
  std::set<std::pair<float, float>> seen;
  for (int i = 0; i < 3000; ++i) {
    SetWebBanner();
    seen.insert({WebBannerForeColor, WebBannerBackColor});
    ASSERT_TRUE(WebBannerForeColor == kServicesWhite || WebBannerBackColor == kServicesWhite ||
                WebBannerBackColor == kYellow);
  }
  // First draws 3 and 4 share their colours, so the 24 combinations give 3 * 6 = 18 different
  // pairs.
  EXPECT_EQ(seen.size(), 18u);
}

TEST_F(CommonServicesTest, PlayWaveHonoursSoundOnAndForce) {
  PlayWave("ding.wav");
  EXPECT_EQ(ui.wavePaths(), std::vector<std::string>{"/opt/rafton/ding.wav"});
  ui.Clear();

  SoundOn = false;
  PlayWave("ding.wav");
  EXPECT_TRUE(ui.waves().empty());
  // The second argument forces the sound through although SoundOn is off.
  PlayWave("laser.wav", true);
  EXPECT_EQ(ui.waves(), std::vector<std::string>{"laser.wav"});
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(CommonServicesTest, PlayWaveStaysSilentWhenTheSoundCannotPlay) {
  // A player that fails (no such file, no device) is passed over without a word.
  const WaveBackend recorder = SetWaveBackend(
      [](const std::string& path) { throw std::runtime_error("cannot open " + path); });
  EXPECT_NO_THROW(PlayWave("no such sound.wav"));
  SetWaveBackend(recorder);
  EXPECT_TRUE(ui.boxes().empty());
}

}  // namespace
