/*
 * Checks that initialising the shared settings overwrites what an earlier run left, and derives
 * the paths, the decimal separator and the web addresses.
 */
#include "library/shared_state.h"

#include <gtest/gtest.h>

#include "library/common_services.h"

using namespace rafton;

namespace {

TEST(SharedStateTest, EveryStartGivesTheStartValues) {
  // Whatever the last run left behind...
  DevMode = true;
  // Each value set here differs from the one expected after the start, so a setting that the start
  // forgets to reset shows up.
  MathErrorFlag = true;
  QuietMathErrors = true;
  LastErrorText = "Sys Error M14-6  Overflow";
  UseStdValues = false;
  StdValueTolerance = 20;
  BypassRatio = 5000;
  SoundOn = false;
  GroupSoundOn = true;
  IntelligentFormat = false;
  SigFigs = 5;
  TjMaxTrip = 90;
  RepickBannerOnLoad = true;

  // The folder is passed with a trailing slash, and AppPath is expected without it.
  InitSharedState("/opt/rafton/", ",");

  EXPECT_FALSE(DevMode);
  EXPECT_FALSE(MathErrorFlag);
  EXPECT_FALSE(QuietMathErrors);
  EXPECT_EQ(LastErrorText, "");
  EXPECT_TRUE(UseStdValues);
  EXPECT_EQ(StdValueTolerance, 5);
  EXPECT_EQ(BypassRatio, 200);
  EXPECT_TRUE(SoundOn);
  EXPECT_FALSE(GroupSoundOn);
  EXPECT_TRUE(IntelligentFormat);
  EXPECT_EQ(SigFigs, 3);
  EXPECT_EQ(TjMaxTrip, 150.0);
  EXPECT_EQ(DecimalSep, ",");
  EXPECT_FALSE(RepickBannerOnLoad);
  EXPECT_EQ(WebBannerDelay, 1000.0f);
  EXPECT_EQ(WebBannerText, kWebBannerText);
  EXPECT_EQ(AppPath, "/opt/rafton");
  // This path has no drive letter, so nothing is taken off and AppDrive stays empty.
  EXPECT_EQ(AppPathNoDrive, "/opt/rafton");
  EXPECT_EQ(AppDrive, "");
  EXPECT_EQ(HelpFile, "/opt/rafton/help/index.html");
}

TEST(SharedStateTest, WebAddressesAreUnderTheReservedDomain) {
  InitSharedState("/opt/rafton", ".");
  // A match sought backwards from position 0 can only lie at the start, so this tests the prefix
  // of each address.
  for (const std::string* url : {&WebLinkUrl, &WirelessHomeUrl, &SupportPageUrl})
    EXPECT_EQ(url->rfind("https://www.example.com/", 0), 0u) << *url;
  EXPECT_EQ(SupportPageUrl, "https://www.example.com/contact/");
}

}  // namespace
