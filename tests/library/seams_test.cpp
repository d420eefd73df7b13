/*
 * Sends the program's boxes, sounds and clipboard texts to a recorder that keeps them for
 * inspection and answers boxes from a queue. Most tests use the fixture's recorder. The last two
 * go without the fixture: one has no backend at all, the other nests recorders of its own to check
 * that the earlier one takes over again.
 */
#include "library/seams.h"

#include "support/library_fixture.h"

using namespace rafton;

namespace {

class UiSeamsTest : public LibraryTest {};

TEST_F(UiSeamsTest, BoxWithoutTitleCarriesTheApplicationTitle) {
  MsgBox("Hello");
  MsgBox("Careful", MsgButtons::OKCancel, MsgIcon::Exclamation, "Oops... Invalid input.");
  ASSERT_EQ(ui.boxes().size(), 2u);
  EXPECT_EQ(ui.boxes()[0].title, "Rafton");
  EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OK);
  EXPECT_EQ(ui.boxes()[1].title, "Oops... Invalid input.");
  EXPECT_EQ(ui.boxes()[1].icon, MsgIcon::Exclamation);
}

TEST_F(UiSeamsTest, RecorderAnswersQueuedThenFirstButton) {
  // The queued answer serves one box; the next YesNo box is back to its first button, Yes.
  ui.QueueAnswer(MsgResult::No);
  EXPECT_EQ(MsgBox("?", MsgButtons::YesNo), MsgResult::No);
  EXPECT_EQ(MsgBox("?", MsgButtons::YesNo), MsgResult::Yes);
  EXPECT_EQ(MsgBox("?", MsgButtons::RetryCancel), MsgResult::Retry);
}

TEST_F(UiSeamsTest, UnansweredBoxTakesItsDefaultButton) {
  EXPECT_EQ(MsgBox("Erase?", MsgButtons::YesNo, MsgIcon::Exclamation, "", MsgDefault::Second), MsgResult::No);
  EXPECT_EQ(ui.boxes().back().defaultButton, MsgDefault::Second);
  EXPECT_EQ(MsgBox("?", MsgButtons::YesNoCancel, MsgIcon::None, "", MsgDefault::Third), MsgResult::Cancel);
  // A default the box lacks falls back on its first button.
  EXPECT_EQ(MsgBox("!", MsgButtons::OK, MsgIcon::None, "", MsgDefault::Second), MsgResult::OK);
}

TEST_F(UiSeamsTest, PlayWaveHonoursTheSoundSwitch) {
  PlayWave("ding.wav");
  SoundOn = false;
  PlayWave("laser.wav");
  // The second argument plays the wave although SoundOn is false, while laser.wav without it is
  // dropped.
  PlayWave("rafton.wav", true);
  EXPECT_EQ(ui.waves(), (std::vector<std::string>{"ding.wav", "rafton.wav"}));
  EXPECT_EQ(ui.wavePaths()[0], "/opt/rafton/ding.wav");
}

TEST_F(UiSeamsTest, ClipboardTextsAreRecorded) {
  ClipboardSetText("6.02214076E+23");
  ClipboardSetText("");
  // An empty text is an entry of its own, not a skipped call.
  EXPECT_EQ(ui.clipboard(), (std::vector<std::string>{"6.02214076E+23", ""}));
  ui.Clear();
  EXPECT_TRUE(ui.clipboard().empty());
}

TEST(UiSeamsNoBackendTest, NothingBlocksWithoutABackend) {
  // A program that installed nothing answers boxes itself and plays nothing.
  EXPECT_EQ(MsgBox("x", MsgButtons::YesNoCancel), MsgResult::Yes);
  PlayWave("ding.wav", true);
  EXPECT_EQ(ShellOpen("https://www.example.com/"), 0);
  ClipboardSetText("nowhere");
}

TEST(UiSeamsNoBackendTest, RecorderRestoresThePreviousBackend) {
  UiRecorder outer;
  {
    // The inner recorder receives boxes only while it lives; the end of its scope hands them back
    // to outer.
    UiRecorder inner;
    MsgBox("inner");
    EXPECT_EQ(inner.boxes().size(), 1u);
  }
  MsgBox("outer");
  EXPECT_EQ(outer.boxes().size(), 1u);
  EXPECT_EQ(outer.boxes()[0].text, "outer");
}

}  // namespace
