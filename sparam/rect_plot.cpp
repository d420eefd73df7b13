#include "sparam/rect_plot.h"

#include <cmath>
#include <exception>
#include <map>

#include "library/complex.h"
#include "library/number_format.h"
#include "library/runtime_failure.h"
#include "library/validation.h"
#include "sparam/derived_params.h"

namespace rafton::sparam {

namespace {

constexpr int kRightAxisRoom = 350;  // twips the graph gives up for a right-hand axis
constexpr int kCascadeLineType = 5;
constexpr long kCascadeColor = 0;  // black
constexpr const char* kGainLabel = "##0.0";

double Db20(double m) { return 20.0 * (std::log(m) / std::log(10.0)); }

CplxNum Cplx(Complex z) { return CplxNum{z.real(), z.imag()}; }
double Magnitude(Complex z) { return RectToPolar(Cplx(z)).Re; }
double AngleDeg(Complex z) { return RectToPolar(Cplx(z)).Im; }

}  // namespace

// ---- rules -------------------------------------------------------------------

void ApplyYAxisTitleRule(std::string& title, const UnitSuffix& unit) {
  if (title.find(unit.marker) == std::string::npos) title += unit.suffix;
}

int LineTypeAt(const std::array<int, 31>& paramLineType, int ordinal) {
  const int n = static_cast<int>(paramLineType.size());
  const int i = ordinal % n;
  return paramLineType[static_cast<std::size_t>(i < 0 ? i + n : i)];
}

YScale YScaleOf(bool manualChosen, const std::string& ymaxText, const std::string& yminText) {
  YScale y;
  if (!manualChosen) return y;
  y.manual = true;
  y.maximum = BoxValue(ymaxText);
  y.minimum = BoxValue(yminText);
  return y;
}

std::string GainDiffMessage(int n) {
  return "Must have files loaded and selected for both Data Sets 1 and " + std::to_string(n + 1) + ". ";
}

int GainDiffNumber(const std::string& key) {
  for (int n = 1; n <= 5; ++n)
    if (key == GainDiffKey(n)) return n;
  return 0;
}

PlotAreaFill PlotAreaFillOf(const PlotAreaScheme& scheme) {
  PlotAreaFill fill;
  switch (scheme.BackgroundKind) {
    case kSolidBackground:
      fill.kind = PlotBackground::Solid;
      fill.color = scheme.SolidColor;
      break;
    case kGraphicBackground:
      fill.kind = PlotBackground::Picture;
      if (scheme.PictureStyle == kPictureNone) fill.picture = PictureFill::AtOwnSize;
      if (scheme.PictureStyle == kPictureStretch) fill.picture = PictureFill::Stretch;
      if (scheme.PictureStyle == kPictureTile) fill.picture = PictureFill::Tile;
      fill.pictureFile = scheme.PlotAreaImagePath;
      break;
    case kGradientBackground:
      fill.kind = PlotBackground::Gradient;
      fill.leftToRight = scheme.GradientDirection == kGradientLeftToRight;
      fill.gradientStart = scheme.GradientStartColor;
      fill.gradientStop = scheme.GradientStopColor;
      break;
    default:
      break;  // none chosen: solid white
  }
  return fill;
}

std::string PlotSubset::Label(std::size_t p) const {
  if (IsEmpty(p)) return {};
  return FormatValue(static_cast<double>(y[p]) * label.scale, label.pattern) + label.suffix;
}

// ---- frame -------------------------------------------------------------------

RectPlotFrame::RectPlotFrame(DisplayRun& run, const RectPlotSettings& settings, RectPlotRecord& record)
    : run_(run), settings_(settings), record_(record) {
  if (run_.Slots)
    for (int k = 1; k <= NumDataSets; ++k)
      if (run_.Slots->DataSets[k].PlotSlot != kSlotNotShown) shown_.push_back(k);
}

const Network& RectPlotFrame::NetworkOf(int k) {
  if (k < 1 || k > NumDataSets || !run_.Slots || !run_.Grid) throw RuntimeFailure(kSubscriptOutOfRange);
  std::optional<Network>& net = nets_[static_cast<std::size_t>(k)];
  if (!net) net = NetworkFromGrid(*run_.Slots, *run_.Grid, k);
  if (!net || static_cast<int>(net->size()) < Points()) throw RuntimeFailure(kSubscriptOutOfRange);
  return *net;
}

float RectPlotFrame::FreqAt(int p) const { return Single(run_.Grid->Grid.GridFreq[p]); }

PlotSubset& RectPlotFrame::Current() { return record_.Subsets[SubsetIndex]; }

float RectPlotFrame::Single(double value) { return chk::ToSingle(value); }

void RectPlotFrame::StandardCurve(const Quantity& quantity, const LabelFormat& label, const UnitSuffix* unit,
                                  std::optional<DrawnKind> mark) {
  for (int k : shown_) {
    PlotSubset& subset = Current();
    subset.lineType = LineTypeAt(settings_.ParamLineType, ParamOrdinal);
    subset.color = settings_.DataSetColor[static_cast<std::size_t>(k)];
    subset.label = label;
    const Network& net = NetworkOf(k);
    for (int p = 0; p < Points(); ++p) {
      subset.x[static_cast<std::size_t>(p)] = FreqAt(p);
      const std::optional<double> v = quantity(net, static_cast<std::size_t>(p));
      subset.y[static_cast<std::size_t>(p)] = v ? Single(*v) : kNoDataValue;
    }
    ++SubsetIndex;
  }
  if (unit) ApplyTitleRule(*unit);
  if (mark) Mark(*mark);
}

void RectPlotFrame::ApplyTitleRule(const UnitSuffix& unit) {
  ApplyYAxisTitleRule(YAxisTitle, unit);
  record_.YAxisTitle = YAxisTitle;
}

void RectPlotFrame::AddLineAnnotation(double y, const std::string& text) {
  record_.ShowAnnotations = true;
  record_.LineAnnotations.push_back(PlotLineAnnotation{y, text, 6, RgbColor(200, 0, 0)});
  ++LineAnnotationCount;
}

void RectPlotFrame::WriteNote(int k, const std::string& text) {
  if (k < 1 || k > NumDataSets) throw RuntimeFailure(kSubscriptOutOfRange);
  PlotNotes& notes = record_.Notes;
  notes.shown = true;
  notes.backColor = record_.Fill.color;
  notes.text[static_cast<std::size_t>(k - 1)] = text;
  notes.color[static_cast<std::size_t>(k - 1)] = settings_.DataSetColor[static_cast<std::size_t>(k)];
}

void RectPlotFrame::UseRightAxis(int first, int last, const std::string& title) {
  for (int s = first; s <= last; ++s) record_.Subsets[s].rightAxis = true;
  record_.Width = settings_.GraphAreaWidth - 2 * kRightAxisRoom;
  record_.RightYAxisTitle = title;
  ApplyTitleRule(kDbUnit);
}

// ---- sections ------------------------------------------------------------------

namespace {

using Section = std::function<void(RectPlotFrame&)>;

// Thrown by a section that ends the whole plot with a message to the user.
struct PlotEnded {
  std::string message;
};

const LabelFormat kGain{kGainLabel, 1.0, ""};

void GainCurve(RectPlotFrame& f, const RectPlotFrame::Quantity& q) {
  f.StandardCurve(q, kGain, &kDbUnit, DrawnKind::DbCurve);
}

void Cascade(RectPlotFrame& f) {
  const int points = f.Points();
  std::vector<float> sum(static_cast<std::size_t>(points), 0.0f);
  std::vector<bool> empty(static_cast<std::size_t>(points), false);
  PlotSubset& subset = f.Current();
  for (int k : f.ShownDataSets()) {
    subset.lineType = kCascadeLineType;
    subset.color = kCascadeColor;
    const Network& net = f.NetworkOf(k);
    for (int p = 0; p < points; ++p) {
      const std::size_t i = static_cast<std::size_t>(p);
      subset.x[i] = f.FreqAt(p);
      const double m = CplxAbs(Cplx(net.s[i].s21));
      if (m > 0.0)
        sum[i] = RectPlotFrame::Single(static_cast<double>(sum[i]) + Db20(m));
      else
        empty[i] = true;
    }
  }
  subset.label = kGain;
  for (std::size_t i = 0; i < sum.size(); ++i) subset.y[i] = empty[i] ? kNoDataValue : sum[i];
  ++f.SubsetIndex;
  f.ApplyTitleRule(kDbUnit);
  f.Mark(DrawnKind::DbCurve);
}

void Phase(RectPlotFrame& f, bool s21) {
  f.StandardCurve(
      [s21](const Network& net, std::size_t p) -> std::optional<double> {
        return AngleDeg(s21 ? net.s[p].s21 : net.s[p].s12);
      },
      kGain, &kDegreesUnit, std::nullopt);
}

void GainDifference(RectPlotFrame& f, int n) {
  const int m = n + 1;
  DisplayRun& run = f.Run();
  if (!run.Checked[1] || !run.Checked[static_cast<std::size_t>(m)]) {
    // The current subset shows nothing where the curve would have been.
    if (f.SubsetIndex < f.Record().Subsets.size()) {
      PlotSubset& subset = f.Current();
      for (int p = 0; p < 4 && p < f.Points(); ++p) {
        subset.x[static_cast<std::size_t>(p)] = 0.0f;
        subset.y[static_cast<std::size_t>(p)] = kNoDataValue;
      }
    }
    throw PlotEnded{GainDiffMessage(n)};
  }
  if (run.Slots->DataSets[m].PlotSlot != kSlotNotShown) {
    PlotSubset& subset = f.Current();
    subset.lineType = LineTypeAt(f.Settings().ParamLineType, 0);
    subset.color = f.Settings().DataSetColor[static_cast<std::size_t>(m)];
    subset.label = kGain;
    const Network& netM = f.NetworkOf(m);
    const Network& net1 = f.NetworkOf(1);
    for (int p = 0; p < f.Points(); ++p) {
      const std::size_t i = static_cast<std::size_t>(p);
      subset.x[i] = f.FreqAt(p);
      const double gM = Magnitude(netM.s[i].s21);
      const double g1 = Magnitude(net1.s[i].s21);
      // Either gain missing leaves the difference without a value.
      subset.y[i] = gM > 0.0 && g1 > 0.0 ? RectPlotFrame::Single(Db20(gM) - Db20(g1)) : kNoDataValue;
    }
    ++f.SubsetIndex;
  }
  f.ApplyTitleRule(kDbUnit);
  f.Mark(DrawnKind::DbCurve);
}

std::optional<double> ValueOf(const DerivedCell& cell) { return cell.value; }

const std::map<std::string, Section>& Sections() {
  static const std::map<std::string, Section> sections = [] {
    std::map<std::string, Section> s;
    s[kCascadeKey] = Cascade;
    s["2key PS21 Phase"] = [](RectPlotFrame& f) { Phase(f, true); };
    s["2key PS12 Phase"] = [](RectPlotFrame& f) { Phase(f, false); };
    s["2key GMAG"] = [](RectPlotFrame& f) {
      GainCurve(f, [](const Network& net, std::size_t p) -> std::optional<double> {
        const SMatrix2& x = net.s[p];
        // Without feedback (or without gain) MAG has no finite value to draw.
        if (std::abs(x.s12) == 0.0 || std::abs(x.s21) == 0.0) return std::nullopt;
        return ValueOf(MaxAvailableGain(x));
      });
    };
    s["2key GMSG"] = [](RectPlotFrame& f) {
      GainCurve(f, [](const Network& net, std::size_t p) { return ValueOf(MaxStableGain(net.s[p])); });
    };
    s["2key Gt"] = [](RectPlotFrame& f) {
      const double offset = f.Run().TxILOffset;
      GainCurve(f, [offset](const Network& net, std::size_t p) {
        return ValueOf(TransducerGain(net.s[p], offset));
      });
    };
    s["2key Gtu"] = [](RectPlotFrame& f) {
      GainCurve(f, [](const Network& net, std::size_t p) { return ValueOf(MaxUnilateralGain(net.s[p])); });
    };
    s["2key GU"] = [](RectPlotFrame& f) {
      GainCurve(f, [](const Network& net, std::size_t p) -> std::optional<double> {
        const SMatrix2& x = net.s[p];
        if (std::abs(x.s12) == 0.0 || std::abs(x.s21) == 0.0) return std::nullopt;
        return ValueOf(UnilateralPowerGain(x));
      });
    };
    s["2key Isol"] = [](RectPlotFrame& f) {
      const double offset = f.Run().TxILOffset;
      GainCurve(f, [offset](const Network& net, std::size_t p) { return ValueOf(Isolation(net.s[p], offset)); });
    };
    for (int n = 1; n <= 5; ++n) s[GainDiffKey(n)] = [n](RectPlotFrame& f) { GainDifference(f, n); };
    return s;
  }();
  return sections;
}

void SetUp(const DisplayRun& run, const RectPlotSettings& settings, RectPlotRecord& r) {
  const FrequencyGrid& grid = run.Grid->Grid;
  r.PlottingMethod = grid.SingleFreqGrid == kFlagTrue ? kPlotLineAndPoints : settings.RectPlotMethod;
  r.Left = 0;
  r.Top = 0;
  r.Width = settings.GraphAreaWidth - kRightAxisRoom;
  r.Height = settings.GraphAreaHeight - 700;
  r.MainTitle.clear();
  r.SubTitle.clear();
  r.BorderColor = settings.Scheme.ChartAreaColor;
  r.ShowPointLabels = settings.LabelFreqs;
  r.Fill = PlotAreaFillOf(settings.Scheme);
  r.GridColor = settings.Scheme.GridColor;
  r.ShowAnnotations = false;
  r.Y = YScaleOf(settings.ManualY, settings.YmaxText, settings.YminText);
  r.XAxisTitle = kFrequencyAxisTitle;
  r.LogX = settings.RectFreqScale == kLogFreqScale;
  r.NoDataValue = kNoDataValue;
  r.PointCount = std::max(0, static_cast<int>(grid.GridLast));
  PlotSubset blank;
  blank.x.assign(static_cast<std::size_t>(r.PointCount), 0.0f);
  blank.y.assign(static_cast<std::size_t>(r.PointCount), kNoDataValue);
  r.Subsets = CheckedArray<PlotSubset>(std::vector<PlotSubset>(static_cast<std::size_t>(std::max<int>(0, run.NumCurves)), blank));
}

}  // namespace

RectPlotRecord RunPlotRectangular(DisplayRun& run, const RectPlotSettings& settings) {
  RectPlotRecord record;
  StartDisplay(run);
  auto fail = [&](const std::string& text, std::optional<MsgBoxRequest> box) {
    if (run.Status) {
      run.Status->ErrorFlag = kFlagTrue;
      run.Status->ErrorText = text;
    }
    record.Box = std::move(box);
  };
  try {
    if (!run.Slots || !run.Grid) throw RuntimeFailure(kInvalidArgument);
    SetUp(run, settings, record);
    RectPlotFrame frame(run, settings, record);
    const auto& sections = Sections();
    for (int k = 0; k <= run.NumParams && k < static_cast<int>(run.ParamKeys.size()); ++k) {
      auto it = sections.find(run.ParamKeys[static_cast<std::size_t>(k)]);
      if (it != sections.end()) it->second(frame);
      ++frame.ParamOrdinal;
    }
    record.Completed = true;
  } catch (const PlotEnded& ended) {
    fail(ended.message, MsgBoxRequest{ended.message, MsgButtons::OK, MsgIcon::Information, ""});
  } catch (const RuntimeFailure& f) {
    const std::string text = ErrorText(kRectPlotErrorCode, f.number());
    fail(text, settings.DevMode ? std::optional<MsgBoxRequest>(MsgBoxRequest{text, MsgButtons::OK, MsgIcon::None, kAppTitle})
                                : std::nullopt);
  } catch (const std::exception&) {
    const std::string text = ErrorText(kRectPlotErrorCode, kInvalidArgument);
    fail(text, settings.DevMode ? std::optional<MsgBoxRequest>(MsgBoxRequest{text, MsgButtons::OK, MsgIcon::None, kAppTitle})
                                : std::nullopt);
  }
  return record;
}

}  // namespace rafton::sparam
