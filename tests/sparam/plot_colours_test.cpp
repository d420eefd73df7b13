/*
 * Exercises the colour scheme of the plot dialog: background schemes, resets, line weights and
 * what a new window inherits. A PlotColorScheme works on a PlotColorDialogValues handed to its
 * constructor, so values set through one scheme can be seen by a later one built on the same
 * object. Most tests first move fields away from their defaults, then call a reset and check which
 * fields came back and which stayed. StartWindow is the step that puts a new window's starting
 * colours in place.
 */
#include "sparam/plot_colours.h"

#include <gtest/gtest.h>

namespace sp = rafton::sparam;
using rafton::RgbColor;

namespace {

TEST(PlotColourScheme, WhiteAndBlackSchemesColourEveryDataSet) {
  sp::PlotColorDialogValues dialog;
  sp::PlotColorScheme scheme(dialog);
  struct Row {
    int n;
    long white, black;
  };
  // Sets 1 to 3 have the same colour in both schemes, so only rows 4 to 6 can tell which scheme
  // was applied.
  const Row rows[] = {
      {1, RgbColor(0, 0, 255), RgbColor(0, 0, 255)},       {2, RgbColor(255, 0, 0), RgbColor(255, 0, 0)},
      {3, RgbColor(255, 0, 255), RgbColor(255, 0, 255)},   {4, RgbColor(36, 170, 60), RgbColor(0, 255, 255)},
      {5, RgbColor(150, 200, 200), RgbColor(0, 255, 0)},   {6, RgbColor(41, 53, 129), RgbColor(255, 255, 0)},
  };
  scheme.SetBackgroundScheme(sp::kBlackScheme);
  // DataSetColor is indexed by the data set number itself, from 1 to 6.
  for (const Row& r : rows) EXPECT_EQ(scheme.DataSetColor[r.n], r.black) << r.n;
  EXPECT_EQ(scheme.GraphBackColor, RgbColor(0, 0, 0));
  EXPECT_EQ(scheme.GraphForeColor, RgbColor(200, 200, 200));

  scheme.SetBackgroundScheme(sp::kWhiteScheme);
  for (const Row& r : rows) EXPECT_EQ(scheme.DataSetColor[r.n], r.white) << r.n;
  EXPECT_EQ(scheme.GraphBackColor, RgbColor(255, 255, 255));
  EXPECT_EQ(scheme.GraphForeColor, RgbColor(140, 140, 140));

  // Blue is 255 * 65536: the colour numbers are red + 256 green + 65536 blue.
  EXPECT_EQ(scheme.DataSetColor[1], 0xFF0000L);

  // Any other value leaves every colour as it was.
  scheme.SetBackgroundScheme(sp::kBlackScheme);
  // Set 4 is the probe because its colour differs between the schemes: cyan under black,
  // RgbColor(36, 170, 60) under white. A value that fell through to white would show.
  for (int other : {1, -2, 255}) {
    scheme.SetBackgroundScheme(other);
    EXPECT_EQ(scheme.DataSetColor[4], RgbColor(0, 255, 255)) << other;
    EXPECT_EQ(scheme.GraphBackColor, 0L) << other;
  }
}

TEST(PlotColourScheme, PlotAreaResetRestoresColoursButKeepsThePicture) {
  sp::PlotColorDialogValues dialog;
  sp::PlotColorScheme scheme(dialog);
  sp::PlotAreaScheme& area = scheme.PlotArea();
  area.BackgroundKind = sp::kGraphicBackground;
  // These odd colours match none of the defaults expected below, so a field that the reset missed
  // would fail its check.
  area.SolidColor = RgbColor(1, 2, 3);
  area.GradientStartColor = area.GradientStopColor = RgbColor(9, 9, 9);
  area.GradientDirection = sp::kGradientLeftToRight;
  area.GridColor = area.ChartAreaColor = RgbColor(7, 7, 7);
  area.PlotAreaImagePath = "/data/board.bmp";
  area.PictureStyle = sp::kPictureTile;
  dialog.PicturePreview = "/data/board.bmp";
  dialog.YAxisLabel = "(ohms)";

  // The argument is the folder the two gradient sample pictures are taken from: "/opt/rafton"
  // gives "/opt/rafton/yel.jpg" and "/opt/rafton/gray.jpg".
  scheme.ResetPlotAreaColors("/opt/rafton");
  EXPECT_EQ(area.BackgroundKind, sp::kSolidBackground);
  EXPECT_EQ(area.SolidColor, RgbColor(255, 255, 255));
  EXPECT_EQ(area.GridColor, RgbColor(0, 0, 0));
  EXPECT_EQ(area.ChartAreaColor, RgbColor(255, 255, 255));
  EXPECT_EQ(area.GradientDirection, 0);
  EXPECT_EQ(area.GradientStartColor, RgbColor(100, 255, 100));
  EXPECT_EQ(area.GradientStopColor, RgbColor(255, 255, 100));
  EXPECT_EQ(dialog.TopToBottomFrame.picturePath, "/opt/rafton/yel.jpg");
  EXPECT_EQ(dialog.TopToBottomFrame.mark, sp::FrameMark::Yellow);
  EXPECT_EQ(dialog.LeftToRightFrame.picturePath, "/opt/rafton/gray.jpg");
  EXPECT_EQ(dialog.LeftToRightFrame.mark, sp::FrameMark::Grey);
  // Untouched by the reset.
  EXPECT_EQ(area.PlotAreaImagePath, "/data/board.bmp");
  EXPECT_EQ(area.PictureStyle, sp::kPictureTile);
  EXPECT_EQ(dialog.PicturePreview, "/data/board.bmp");
  EXPECT_EQ(dialog.YAxisLabel, "(ohms)");
}

TEST(PlotColourScheme, LineWeightOptionsStoreTheirCodesOnlyWhenTheSelectionChanges) {
  sp::PlotColorDialogValues dialog;
  sp::PlotColorScheme scheme(dialog);
  sp::DormantColorValues& d = scheme.Dormant();
  // As first built: hairline, hairline, medium thin, with every code 0.
  EXPECT_EQ(d.RectLineWeight, 0);
  EXPECT_EQ(d.SpecLineWeight, 1);
  // The selected option and its stored code are separate fields and need not agree: option 1 is
  // selected here while the code is still 0.
  EXPECT_EQ(d.SpecLineWeightCode, 0);

  // Reselecting the option already selected stores nothing.
  scheme.SelectSpecLineWeight(1);
  EXPECT_EQ(d.SpecLineWeightCode, 0);
  // Indexed by option number, so selecting option 3 must store code 10.
  const int codes[] = {0, 9, 5, 10, 6, 11};
  // Each selection differs from the one before it, starting from option 0, because a repeat would
  // store nothing. The order also ends on 4, which the check after the invalid option 6 relies on.
  for (int i : {5, 1, 3, 2, 4}) {
    scheme.SelectRectLineWeight(i);
    EXPECT_EQ(d.RectLineWeightCode, codes[i]) << i;
  }
  scheme.SelectRectLineWeight(6);  // no such option
  EXPECT_EQ(d.RectLineWeight, 4);

  // Going from option 4 to 0 replaces the stored 6 with 0, so the 6 expected next can only come
  // from SetDataSheetFormat.
  scheme.SelectRectLineWeight(0);
  scheme.SetDataSheetFormat();
  EXPECT_EQ(d.RectLineWeightCode, 6);
  EXPECT_EQ(d.SmithLineWeightCode, 6);
  EXPECT_EQ(d.SmithLineWeight, 4);

  // Moves the option off 1 so that the reset has something to change. Afterwards option 1 is back
  // but with code 5, not the 0 it had when first built.
  scheme.SelectSpecLineWeight(3);
  d.SmithRLcircle = 1;
  scheme.ResetPlotLineStyles();
  EXPECT_EQ(d.RectLineWeight, 0);
  EXPECT_EQ(d.RectLineWeightCode, 0);
  EXPECT_EQ(d.SmithLineWeightCode, 0);
  EXPECT_EQ(d.SpecLineWeight, 1);
  EXPECT_EQ(d.SpecLineWeightCode, 5);
  EXPECT_EQ(d.SmithRLcircle, 0);
}

TEST(PlotColourScheme, DormantColourResets) {
  sp::PlotColorDialogValues dialog;
  sp::PlotColorScheme scheme(dialog);
  sp::DormantColorValues& d = scheme.Dormant();
  // Overwritten beforehand so that the "25" checked below must have been written by the reset.
  d.FileMasks[2] = "typed";
  d.MaskColors[5] = 0;
  scheme.ResetColorParameters();
  scheme.ResetColorDirectory();
  scheme.ResetColorFileMask();
  EXPECT_EQ(d.ParamColors[2], RgbColor(85, 180, 120));
  EXPECT_EQ(d.ParamColors[6], RgbColor(128, 64, 0));
  EXPECT_EQ(d.DirColors[0], RgbColor(240, 0, 0));
  EXPECT_EQ(d.DirColors[7], RgbColor(80, 80, 80));
  EXPECT_EQ(d.FileMasks[2], "25");
  EXPECT_EQ(d.FileMasks[5], "115");
  EXPECT_EQ(d.MaskColors[5], RgbColor(255, 128, 64));
  EXPECT_EQ(d.SpecFileColors[0], sp::kButtonFaceColor);
}

TEST(PlotColourScheme, TheDialogsValuesOutliveAWindow) {
  // Declared outside the inner block so that it outlives the first scheme, which is destroyed at
  // the closing brace, and can be handed to the second.
  sp::PlotColorDialogValues dialog;
  {
    sp::PlotColorScheme first(dialog);
    first.StartWindow("/app");
    first.SetBackgroundScheme(sp::kBlackScheme);
    first.Flag_DataSheetFormat = -1;
    first.PlotArea().PictureStyle = sp::kPictureStretch;
    first.PlotArea().PlotAreaImagePath = "/pics/a.bmp";
    first.PlotArea().SolidColor = RgbColor(1, 1, 1);
    first.SelectSpecLineWeight(3);
    first.Dormant().ColorMode = sp::kColorModeMulticolor;
    // Written directly, without a selection, so the code is 11 while the selected option is
    // unchanged. The second window must start with 0.
    first.Dormant().RectLineWeightCode = 11;
    dialog.YAxisLabel = "(dB)";
  }
  sp::PlotColorScheme second(dialog);
  // The checks that follow fall into two groups: values this call puts back, and values it leaves
  // as the first window set them.
  second.StartWindow("/app");
  EXPECT_EQ(second.Flag_DataSheetFormat, 0);
  EXPECT_EQ(second.GraphBackColor, RgbColor(255, 255, 255));
  EXPECT_EQ(second.GraphForeColor, RgbColor(140, 140, 140));
  EXPECT_EQ(second.Dormant().ColorMode, "Parameter");
  EXPECT_EQ(second.Dormant().RectLineWeightCode, 0);
  EXPECT_EQ(second.PlotArea().SolidColor, RgbColor(255, 255, 255));
  // What the start does not reset survives.
  EXPECT_EQ(second.PlotArea().PictureStyle, sp::kPictureStretch);
  EXPECT_EQ(second.PlotArea().PlotAreaImagePath, "/pics/a.bmp");
  // Starting a window is not the same as ResetPlotLineStyles, which takes this option from 3 back
  // to 1.
  EXPECT_EQ(second.Dormant().SpecLineWeight, 3);
  EXPECT_EQ(dialog.YAxisLabel, "(dB)");
}

}  // namespace
