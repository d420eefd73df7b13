/*
 * Carries a rectangular plot from the analyser's controls to the graph. RectPlotSettingsOf gathers
 * the settings, colours and control states into plain values; PlotRectangular has
 * RunPlotRectangular turn them into a record, which DrawRectPlot copies onto the graph. The
 * controls are read only in the gathering step, so the drawing depends on the record alone.
 */
#include "sparam/ui_rect_plot.h"

#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/form_parts.h"
#include "platform/qt_text.h"
#include "platform/rect_graph.h"
#include "platform/twips.h"
#include "sparam/analyser_plot_settings.h"
#include "sparam/plot_colours.h"
#include "sparam/ui_plot_colours.h"

using rafton::platform::ToQString;

namespace rafton::sparam {

using platform::RectGraph;

namespace {

QColor Colour(long c) { return ColorOfNumber(c); }

}  // namespace

// All four control pointers must be set, since none is tested before use.
RectPlotSettings RectPlotSettingsOf(const AnalyserPlotSettings& plot, const PlotColorScheme& colours,
                                    const RectPlotControls& c) {
  RectPlotSettings s;
  s.RectPlotMethod = plot.RectPlotMethod;
  s.RectFreqScale = plot.RectFreqScale;
  s.LabelFreqs = plot.LabelFreqs != 0;
  s.ParamLineType = plot.ParamLineType;
  for (std::size_t k = 0; k < s.DataSetColor.size(); ++k) s.DataSetColor[k] = colours.DataSetColor[k];
  s.ManualY = c.manualY->isChecked();
  // The limits go on as typed, even when the manual scale is off; nothing is parsed here.
  s.YmaxText = c.yMax->text().toStdString();
  s.YminText = c.yMin->text().toStdString();
  s.GraphAreaWidth = static_cast<int>(platform::PixelsToTwips(c.graphArea->width()));
  s.GraphAreaHeight = static_cast<int>(platform::PixelsToTwips(c.graphArea->height()));
  s.Scheme = colours.PlotArea();
  s.DevMode = rafton::DevMode;
  return s;
}

void DrawRectPlot(RectGraph& g, const RectPlotRecord& r) {
  g.Reset();
  // A negative width or height becomes 0, so a width of -300 gives an empty rectangle, not an
  // inverted one.
  g.setGeometry(platform::TwipsRect(r.Left, r.Top, std::max(0, r.Width), std::max(0, r.Height)));
  g.SetMainTitle(ToQString(r.MainTitle));
  g.SetSubTitle(ToQString(r.SubTitle));
  g.SetBorderColor(Colour(r.BorderColor));
  g.SetPlotAreaColor(Colour(r.Fill.color));
  switch (r.Fill.kind) {
    case PlotBackground::Solid:
      g.SetBackground(RectGraph::Background::Solid);
      break;
    case PlotBackground::Picture:
      g.SetBackground(RectGraph::Background::Picture);
      if (r.Fill.picture) {
        // Any fill other than Stretch or Tile is drawn at the picture's own size.
        const RectGraph::PictureStyle style = *r.Fill.picture == PictureFill::Stretch ? RectGraph::PictureStyle::Stretch
                                              : *r.Fill.picture == PictureFill::Tile  ? RectGraph::PictureStyle::Tile
                                                                                      : RectGraph::PictureStyle::AtOwnSize;
        g.SetPicture(ToQString(r.Fill.pictureFile), style);
      } else {
        // With no style in the record, the graph's current style is read back and passed again, so
        // only the file is new.
        g.SetPicture(ToQString(r.Fill.pictureFile), g.PictureStyleOf());
      }
      break;
    case PlotBackground::Gradient:
      g.SetBackground(RectGraph::Background::Gradient);
      g.SetGradient(r.Fill.leftToRight ? RectGraph::GradientDirection::LeftToRight
                                       : RectGraph::GradientDirection::TopToBottom,
                    Colour(r.Fill.gradientStart), Colour(r.Fill.gradientStop));
      break;
  }
  g.SetGridColor(Colour(r.GridColor));
  g.SetPlottingMethod(PlotMethodOfRectCode(r.PlottingMethod));
  g.SetShowPointLabels(r.ShowPointLabels);
  if (r.Y.manual)
    g.SetYManualScale(r.Y.minimum, r.Y.maximum);
  else
    g.SetYAutoScale();
  g.SetXAxisTitle(ToQString(r.XAxisTitle));
  g.SetXLogScale(r.LogX);
  g.SetYAxisTitle(ToQString(r.YAxisTitle));
  g.SetRightYAxisTitle(ToQString(r.RightYAxisTitle));
  g.SetNoDataValue(r.NoDataValue);
  // The counts go in before the loop below addresses subsets by index.
  g.SetSubsetCount(static_cast<int>(r.Subsets.size()));
  g.SetPointCount(r.PointCount);
  for (long s = 0; s < r.Subsets.size(); ++s) {
    const PlotSubset& sub = r.Subsets[s];
    const int si = static_cast<int>(s);
    g.SetSubsetColor(si, Colour(sub.color));
    g.SetSubsetLineType(si, sub.lineType);
    g.SetSubsetOnRightAxis(si, sub.rightAxis);
    g.SetSubsetPoints(si, sub.x, sub.y);
    // The graph writes only the labels it draws, from the Y values it holds
    // (the values as read back). A label rounds its value to the pattern, so
    // its text is a step function of Y: the graph finds most texts among
    // those it made before.
    if (r.ShowPointLabels) {
      // The lambda keeps its own copies of the pattern and the decimal separator, because the
      // graph may ask for labels after the record is gone. Y is narrowed to float before it is
      // formatted.
      g.SetSubsetLabelFormat(
          si,
          [format = sub.label, separator = rafton::DecimalSep](double y) {
            return ToQString(format.Text(static_cast<float>(y), separator));
          },
          true, ToQString(LeastLabelOf(sub.label, rafton::DecimalSep)));
    }
  }
  g.SetShowAnnotations(r.ShowAnnotations);
  for (const PlotLineAnnotation& a : r.LineAnnotations)
    g.AddLineAnnotation({a.y, ToQString(a.text), a.lineType, Colour(a.color)});
  if (r.Notes.shown) {
    // One column with a row for each data set, so the note texts and colours must have NumDataSets
    // entries.
    g.SetNotesTable(NumDataSets, 1, Colour(r.Notes.backColor), true);
    for (int row = 0; row < NumDataSets; ++row)
      g.SetNote(row, 0, ToQString(r.Notes.text[static_cast<std::size_t>(row)]),
                Colour(r.Notes.color[static_cast<std::size_t>(row)]));
  }
  // Drawing comes last, once the scales, subsets, annotations and notes are all in place.
  g.Draw();
}

DisplayOutcome PlotRectangular(const DisplayRun& run, const RectPlotSettings& settings, RectGraph* graph,
                               QWidget& window, rafton::MsgResult& lastAnswer) {
  // The plot runs even when there is no graph, so the outcome and the box do not depend on one.
  const RectPlotRecord record = RunPlotRectangular(run, settings);
  if (graph) DrawRectPlot(*graph, record);
  // The cursor is restored before the box, which holds this function until it is answered. Without
  // a box, lastAnswer keeps its earlier value.
  window.unsetCursor();
  if (record.Box) lastAnswer = rafton::MsgBox(record.Box->text, record.Box->buttons, record.Box->icon, record.Box->title);
  return record.Outcome;
}

}  // namespace rafton::sparam
