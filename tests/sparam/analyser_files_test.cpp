#include "sparam/analyser_files.h"

#include <gtest/gtest.h>

namespace sp = rafton::sparam;

// A read's row: a loaded set is offered and checked, named by the dialog's
// file title when there is one; a failed read offers nothing, whatever the
// dialog chose, and leaves the frame's caption alone.
TEST(AnalyserFiles, DataSetRowAfterARead) {
  const sp::DataSetRow chosen = sp::DataSetRowAfterRead(true, "amp.s2p");
  EXPECT_TRUE(chosen.BoxEnabled);
  EXPECT_TRUE(chosen.BoxChecked);
  EXPECT_EQ(chosen.Label, std::optional<std::string>("amp.s2p"));
  EXPECT_EQ(chosen.FrameCaption, std::optional<std::string>(sp::kDataSetsLoadedCaption));

  const sp::DataSetRow ownFile = sp::DataSetRowAfterRead(true, "");
  EXPECT_TRUE(ownFile.BoxChecked);
  EXPECT_FALSE(ownFile.Label);

  const sp::DataSetRow failed = sp::DataSetRowAfterRead(false, "amp.s2p");
  EXPECT_FALSE(failed.BoxEnabled);
  EXPECT_FALSE(failed.BoxChecked);
  EXPECT_EQ(failed.Label, std::optional<std::string>(sp::kNoFileLoaded));
  EXPECT_FALSE(failed.FrameCaption);
}
