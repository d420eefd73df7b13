#include "library/plot_method.h"

#include <gtest/gtest.h>

using rafton::PlotMethod;

// The two graph kinds share 0 and 1 but not the code for line and points; a
// code of the other kind, or any stray number, draws lines.
TEST(PlotMethod, EachGraphKindReadsOnlyItsOwnCodes) {
  const struct {
    int code;
    PlotMethod rect, smith;
  } cases[] = {
      {0, PlotMethod::Line, PlotMethod::Line},
      {1, PlotMethod::Points, PlotMethod::Points},
      {2, PlotMethod::Line, PlotMethod::LineAndPoints},
      {8, PlotMethod::LineAndPoints, PlotMethod::Line},
      {-1, PlotMethod::Line, PlotMethod::Line},
      {9, PlotMethod::Line, PlotMethod::Line},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rafton::PlotMethodOfRectCode(c.code), c.rect) << c.code;
    EXPECT_EQ(rafton::PlotMethodOfSmithCode(c.code), c.smith) << c.code;
  }
  for (PlotMethod m : {PlotMethod::Line, PlotMethod::Points, PlotMethod::LineAndPoints}) {
    EXPECT_EQ(rafton::PlotMethodOfRectCode(rafton::RectPlotCode(m)), m);
    EXPECT_EQ(rafton::PlotMethodOfSmithCode(rafton::SmithPlotCode(m)), m);
  }
}

// The graphs' own numbers for what a window asks of them.
TEST(PlotMethod, GraphCommandsKeepTheGraphsCodes) {
  EXPECT_EQ(rafton::GraphCommandCode(rafton::GraphCommand::Draw), 0);
  EXPECT_EQ(rafton::GraphCommandCode(rafton::GraphCommand::FullScreen), 4);
  EXPECT_EQ(rafton::GraphCommandCode(rafton::GraphCommand::UndoZoom), 19);
}
