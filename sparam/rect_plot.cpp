#include "sparam/rect_plot.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <utility>

#include "library/complex.h"
#include "library/number_format.h"
#include "library/parallel.h"
#include "library/runtime_failure.h"
#include "library/validation.h"
#include "sparam/derived_params.h"
#include "sparam/two_port.h"

namespace rafton::sparam {

namespace {

constexpr int kRightAxisRoom = 350;  // twips the graph gives up for a right-hand axis
constexpr int kCascadeLineType = 5;
constexpr long kCascadeColor = 0;  // black
constexpr const char* kGainLabel = "##0.0";

CplxNum Cplx(Complex z) { return CplxNum{z.real(), z.imag()}; }
double Magnitude(Complex z) { return RectToPolar(Cplx(z)).Re; }

}  // namespace

// ---- rules -------------------------------------------------------------------

void ApplyYAxisTitleRule(std::string& title, const UnitSuffix& unit) {
  if (title.find(unit.marker) == std::string::npos) title += unit.suffix;
}

int LineTypeAt(const ParamLineTypes& paramLineType, int ordinal) {
  const int n = static_cast<int>(paramLineType.size());
  const int i = ordinal % n;
  return paramLineType[static_cast<std::size_t>(i < 0 ? i + n : i)];
}

YScale YScaleOf(bool manualChosen, const std::string& ymaxText, const std::string& yminText,
                const std::string& decimalSep) {
  YScale y;
  if (!manualChosen) return y;
  y.manual = true;
  y.maximum = BoxValue(ymaxText, decimalSep);
  y.minimum = BoxValue(yminText, decimalSep);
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

std::string LabelFormat::Text(float y, const std::string& decimalSep) const {
  return FormatValue(static_cast<double>(y) * scale, pattern, decimalSep) + suffix;
}

std::string PlotSubset::Label(std::size_t p, const std::string& decimalSep) const {
  if (IsEmpty(p)) return {};
  return label.Text(y[p], decimalSep);
}

// A fixed pattern's literals, its decimal separator and decimal places, a
// digit for its integer part where the pattern asks one (a long integer
// part, which a value too big for the pattern shows with one digit, counts
// one), and the suffix.
std::string LeastLabelOf(const LabelFormat& format, const std::string& separator) {
  const std::string& pattern = format.pattern;
  if (pattern.empty() || pattern.find_first_of("Ee%") != std::string::npos) return {};
  std::string least;
  bool point = false;
  bool integerDigit = false;
  for (const char c : pattern) {
    if (c == '#') continue;
    if (c == '.' && !point) {
      point = true;
      least += separator.empty() ? "." : separator;
    } else if (c == '0' && !point) {
      if (!integerDigit) least += '0';
      integerDigit = true;
    } else if (c >= '0' && c <= '9' && !point) {
      return {};
    } else {
      least += c;
    }
  }
  return least + format.suffix;
}

// ---- frame -------------------------------------------------------------------

RectPlotFrame::RectPlotFrame(const DisplayRun& run, const RectPlotSettings& settings, RectPlotRecord& record)
    : run_(run), settings_(settings), record_(record) {
  for (int k = 1; k <= NumDataSets; ++k)
    if (record_.Outcome.Shown(k)) shown_.push_back(k);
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

float RectPlotFrame::Single(double value) {
  // In range the narrowing itself (a curve narrows every point); beyond it,
  // or not a number, the checked narrowing names the failure.
  if (std::fabs(value) <= static_cast<double>(FLT_MAX)) return static_cast<float>(value);
  return chk::ToSingle(value);
}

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
  const DisplayRun& run = f.Run();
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
  if (f.Record().Outcome.Shown(m)) {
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

// ---- reflection, stability, noise, phase behaviour ----------------------------

constexpr const char* kReturnLossNote = "Note: Out of bounds RL's not plotted";
// Clamped at the ceiling, and (with the period) a value below 1 left out.
constexpr const char* kVswrClampNote = "Note: Out of bounds VSWR's not plotted; VSWR > 1000 plotted as 1000";
constexpr const char* kVswrEmptyNote = "Note: Out of bounds VSWR's not plotted; VSWR > 1000 plotted as 1000.";
constexpr double kVswrCeiling = 1000.0;
constexpr const char* kInfiniteKNote = "Note: K is infinite at some frequencies; plotted as K = 20";
constexpr double kInfiniteKPlotted = 20.0;
constexpr const char* kStableLine = "Unconditionally stable (u1, u2, K)";
constexpr const char* kLinearReferenceLine = "   Linear phase reference";
constexpr const char* kFlatnessAxisTitle = "Gt Gain Variation (dB)";
constexpr const char* kResistanceAxisTitle = "Resistance (ohms)";
constexpr const char* kNoValueText = "* * *";

const LabelFormat kOneDecimal{"##0.0", 1.0, ""};
const LabelFormat kTwoDecimals{"##0.00", 1.0, ""};
const LabelFormat kPicoseconds{"##0.0", 1e12, " ps"};

// A point of a curve: its value (empty point when none) and the note it asks
// for in its data set's row.
struct CurvePoint {
  std::optional<double> value;
  const char* note = nullptr;
};
using CurvePointOf = std::function<CurvePoint(const Network& net, std::size_t p)>;

// One curve per shown data set (those `keep` refuses use no subset), in the
// key's line type and the set's colour. Gives the first subset used; the
// curves fill first ... SubsetIndex - 1.
int Curves(RectPlotFrame& f, const CurvePointOf& point, const LabelFormat& label,
           const std::function<bool(const Network&)>& keep = {}) {
  const int first = f.SubsetIndex;
  for (int k : f.ShownDataSets()) {
    const Network& net = f.NetworkOf(k);
    if (keep && !keep(net)) continue;
    PlotSubset& subset = f.Current();
    subset.lineType = LineTypeAt(f.Settings().ParamLineType, f.ParamOrdinal);
    subset.color = f.Settings().DataSetColor[static_cast<std::size_t>(k)];
    subset.label = label;
    for (int p = 0; p < f.Points(); ++p) {
      const std::size_t i = static_cast<std::size_t>(p);
      subset.x[i] = f.FreqAt(p);
      const CurvePoint c = point(net, i);
      subset.y[i] = c.value ? RectPlotFrame::Single(*c.value) : kNoDataValue;
      if (c.note) f.WriteNote(k, c.note);
    }
    ++f.SubsetIndex;
  }
  return first;
}

Complex PortReflection(const Network& net, std::size_t p, bool input) { return input ? net.s[p].s11 : net.s[p].s22; }

void MismatchCurve(RectPlotFrame& f, bool input) {
  Curves(f, [input](const Network& net, std::size_t p) { return CurvePoint{MismatchGainValue(std::abs(PortReflection(net, p, input)))}; },
         kOneDecimal);
  f.ApplyTitleRule(kDbUnit);
}

void ReturnLossCurve(RectPlotFrame& f, bool input) {
  Curves(f,
         [input](const Network& net, std::size_t p) {
           const std::optional<double> rl = ReturnLossValue(std::abs(PortReflection(net, p, input)));
           return CurvePoint{rl, rl ? nullptr : kReturnLossNote};
         },
         kOneDecimal);
  f.ApplyTitleRule(kDbUnit);
  f.Mark(DrawnKind::ReturnLoss);
}

void ReflectionDbCurve(RectPlotFrame& f, bool input) {
  Curves(f,
         [input](const Network& net, std::size_t p) {
           const double m = std::abs(PortReflection(net, p, input));
           return CurvePoint{SMagnitudeDbValue(input ? SElement::S11 : SElement::S22, m, 0.0)};
         },
         kOneDecimal);
  f.ApplyTitleRule(kDbUnit);
  f.Mark(DrawnKind::DbCurve);
}

void VswrCurve(RectPlotFrame& f, bool input) {
  const int first = Curves(
      f,
      [input](const Network& net, std::size_t p) -> CurvePoint {
        const Complex g = PortReflection(net, p, input);
        const std::optional<double> v = VswrValue(std::abs(g));
        // Total reflection counts as beyond the ceiling; above it the port
        // is active and the ratio has no meaning.
        if (!v) return std::abs(g) > 1.0 ? CurvePoint{std::nullopt, kVswrEmptyNote} : CurvePoint{kVswrCeiling, kVswrClampNote};
        if (*v > kVswrCeiling) return CurvePoint{kVswrCeiling, kVswrClampNote};
        return CurvePoint{*v};
      },
      kTwoDecimals);
  // Beside a return loss the ratio gets an axis of its own.
  if (f.Drawn(DrawnKind::ReturnLoss))
    f.UseRightAxis(first, f.SubsetIndex - 1, "VSWR");
  else
    f.Record().YAxisTitle = f.YAxisTitle;
  f.Mark(input ? DrawnKind::VswrIn : DrawnKind::VswrOut);
}

// ---- two-port quantities from the terms their points share -----------------------

// The keys whose curves are read from the terms of a two-port point
// (two_port::PointTerms): a data set's curves of the run's such keys are
// worked together, the terms once a point.
enum class TermKey {
  MaxAvailableGain,
  MaxStableGain,
  TransducerGain,
  MaxUnilateralGain,
  UnilateralPowerGain,
  Isolation,
  K,
  B1,
  Mu1,
  Mu2,
  Count
};
constexpr std::size_t kTermKeyCount = static_cast<std::size_t>(TermKey::Count);

struct TermKeyName {
  const char* key;
  TermKey term;
};
constexpr TermKeyName kTermKeyNames[] = {
    {"2key GMAG", TermKey::MaxAvailableGain},  {"2key GMSG", TermKey::MaxStableGain},
    {"2key Gt", TermKey::TransducerGain},      {"2key Gtu", TermKey::MaxUnilateralGain},
    {"2key GU", TermKey::UnilateralPowerGain}, {"2key Isol", TermKey::Isolation},
    {"2key K", TermKey::K},                    {"2key KB1", TermKey::B1},
    {"2key KMu1", TermKey::Mu1},               {"2key KMu2", TermKey::Mu2},
};

std::optional<TermKey> TermKeyOf(const std::string& key) {
  for (const TermKeyName& n : kTermKeyNames)
    if (key == n.key) return n.term;
  return std::nullopt;
}

std::size_t TermIndex(TermKey key) { return static_cast<std::size_t>(key); }

// A stability factor's point is its table value, stored in single precision;
// a value that cannot be stored is a gap, as an infinite μ is.
CurvePoint FactorCurvePoint(std::optional<double> value) {
  // Beyond the single range (where ToSingleOrInfinite gives an infinity).
  if (value && std::fabs(*value) > static_cast<double>(FLT_MAX)) return CurvePoint{};
  return CurvePoint{value};
}

// K's point: the infinite K of a vanishing S12 or S21 is plotted as 20 with
// its note, and so is a K that single precision, as every display reads K,
// takes as +infinity (S12·S21 below about 1e-39): it is that infinite K in
// all but name.
CurvePoint KCurvePoint(const two_port::PointTerms& t) {
  if (t.m12 == 0.0 || t.m21 == 0.0) return CurvePoint{kInfiniteKPlotted, kInfiniteKNote};
  const DisplayedK shown = KAsDisplayed(t);
  if (shown.single && *shown.single == std::numeric_limits<float>::infinity())
    return CurvePoint{kInfiniteKPlotted, kInfiniteKNote};
  // StabilityKValue's K, taken from the K just worked rather than worked
  // again: with S12 and S21 not 0 it is K wherever K is finite.
  if (!shown.value || !std::isfinite(*shown.value)) return CurvePoint{};
  return FactorCurvePoint(shown.value);
}

// The point of a key's curve: its table value, but that without feedback (or
// without gain) MAG and U have no finite value to draw.
CurvePoint TermCurvePoint(TermKey key, const two_port::PointTerms& t, double txILOffsetDb) {
  const bool oneWay = t.m12 == 0.0 || t.m21 == 0.0;
  switch (key) {
    case TermKey::MaxAvailableGain:
      return CurvePoint{oneWay ? std::nullopt : MaxAvailableGainValue(t)};
    case TermKey::MaxStableGain:
      return CurvePoint{MaxStableGainValue(t)};
    case TermKey::TransducerGain:
      return CurvePoint{TransducerGainValue(t, txILOffsetDb)};
    case TermKey::MaxUnilateralGain:
      return CurvePoint{MaxUnilateralGainValue(t)};
    case TermKey::UnilateralPowerGain:
      return CurvePoint{oneWay ? std::nullopt : UnilateralPowerGainValue(t)};
    case TermKey::Isolation:
      return CurvePoint{IsolationValue(t, txILOffsetDb)};
    case TermKey::K:
      return KCurvePoint(t);
    case TermKey::B1:
      return FactorCurvePoint(StabilityB1Value(t));
    case TermKey::Mu1:
      return FactorCurvePoint(StabilityMu1Value(t));
    case TermKey::Mu2:
      return FactorCurvePoint(StabilityMu2Value(t));
    case TermKey::Count:
      break;
  }
  return CurvePoint{};
}

constexpr std::size_t kNoPoint = std::numeric_limits<std::size_t>::max();

}  // namespace

struct RectPlotFrame::TermCurves {
  // One key's curve of one data set as the point loop left it: the values,
  // the first point that asked for the key's note, and the first point whose
  // value single precision cannot hold (the curve stops there, as the plot).
  struct Curve {
    std::vector<float> y;
    const char* note = nullptr;
    std::size_t noteAt = kNoPoint;
    std::size_t failedAt = kNoPoint;
    int failure = 0;
  };
  std::vector<std::size_t> keys;  // the run's, each once, by TermIndex
  // How many of the run's sections are still to draw each key (a key may be
  // asked for more than once): the last takes the curve, the others a copy.
  std::array<int, kTermKeyCount> uses{};
  std::array<std::array<Curve, kTermKeyCount>, NumDataSets + 1> curves;
  std::array<std::array<int, kTermKeyCount>, NumDataSets + 1> drawn{};
  // Every shown data set's curves are worked at once, each set on a core of
  // its own, when the first of them is drawn; a set whose work failed (its
  // network) keeps the failure, which its own first curve meets.
  bool worked = false;
  std::array<std::exception_ptr, NumDataSets + 1> workFailure{};
  // The frequencies in single precision, and the first that fails to narrow.
  bool frequenciesWorked = false;
  std::vector<float> x;
  std::size_t xFailedAt = kNoPoint;
  int xFailure = 0;
};

RectPlotFrame::~RectPlotFrame() = default;

RectPlotFrame::TermCurves& RectPlotFrame::Terms() {
  if (!terms_) {
    terms_ = std::make_unique<TermCurves>();
    for (int k = 0; k <= run_.NumParams && k < static_cast<int>(run_.ParamKeys.size()); ++k) {
      const std::optional<TermKey> key = TermKeyOf(run_.ParamKeys[static_cast<std::size_t>(k)]);
      if (!key) continue;
      if (terms_->uses[TermIndex(*key)]++ == 0) terms_->keys.push_back(TermIndex(*key));
    }
  }
  return *terms_;
}

namespace {

using TermCurve = RectPlotFrame::TermCurves::Curve;

// Point p of one key's curve: its value in single precision, until the
// first value single precision cannot hold (the curve stops there), and the
// first note the key asks for.
template <TermKey key>
void TakeTermPoint(TermCurve& c, std::size_t p, const two_port::PointTerms& t, double offset) {
  if (c.failedAt != kNoPoint) return;
  const CurvePoint point = TermCurvePoint(key, t, offset);
  if (point.value) {
    try {
      c.y[p] = RectPlotFrame::Single(*point.value);
    } catch (const RuntimeFailure& failure) {
      c.failedAt = p;
      c.failure = failure.number();
      return;
    }
  }
  if (point.note && c.noteAt == kNoPoint) {
    c.note = point.note;
    c.noteAt = p;
  }
}

// Point p of every wanted key's curve. A key's values depend on the point's
// terms alone and none of them throws, so the keys go in their own order,
// each through code of its own, not through a choice of key at every point.
template <std::size_t... key>
void TakeTermPoints(std::array<TermCurve, kTermKeyCount>& curves, const std::array<bool, kTermKeyCount>& wanted,
                    std::size_t p, const two_port::PointTerms& t, double offset, std::index_sequence<key...>) {
  ((wanted[key] ? TakeTermPoint<static_cast<TermKey>(key)>(curves[key], p, t, offset) : void()), ...);
}

// The curves of every key of the run read from the terms, for data set k:
// the terms once a point, then each key's value.
void WorkTermCurves(RectPlotFrame& f, RectPlotFrame::TermCurves& terms, int k) {
  const Network& net = f.NetworkOf(k);
  const std::size_t n = static_cast<std::size_t>(f.Points());
  const double offset = f.Run().TxILOffset;
  std::array<TermCurve, kTermKeyCount>& curves = terms.curves[static_cast<std::size_t>(k)];
  std::array<bool, kTermKeyCount> wanted{};
  for (std::size_t key : terms.keys) {
    curves[key].y.assign(n, kNoDataValue);
    wanted[key] = true;
  }
  for (std::size_t p = 0; p < n; ++p)
    TakeTermPoints(curves, wanted, p, two_port::TermsOf(net.s[p]), offset, std::make_index_sequence<kTermKeyCount>{});
}

// The curves of every shown data set, each set's in a part of its own (its
// network built there too): a part writes only its own set's network and
// curves. Then data set k's curves, or the failure its work met, which the
// one-at-a-time order would have met at this very curve.
void TakeTermCurves(RectPlotFrame& f, RectPlotFrame::TermCurves& terms, int k) {
  if (!terms.worked) {
    const std::vector<int>& shown = f.ShownDataSets();
    const PointsOfWork amount{shown.size() * static_cast<std::size_t>(std::max(0, f.Points()))};
    ForEachInParallel(shown.size(), amount, [&](std::size_t i) {
      const int set = shown[i];
      try {
        WorkTermCurves(f, terms, set);
      } catch (...) {
        terms.workFailure[static_cast<std::size_t>(set)] = std::current_exception();
      }
    });
    terms.worked = true;
  }
  if (k < 1 || k > NumDataSets) throw RuntimeFailure(kSubscriptOutOfRange);
  if (const std::exception_ptr& failure = terms.workFailure[static_cast<std::size_t>(k)]) std::rethrow_exception(failure);
}

void WorkFrequencies(RectPlotFrame& f, RectPlotFrame::TermCurves& terms) {
  const int n = f.Points();
  terms.x.assign(static_cast<std::size_t>(n), 0.0f);
  for (int p = 0; p < n; ++p) {
    try {
      terms.x[static_cast<std::size_t>(p)] = f.FreqAt(p);
    } catch (const RuntimeFailure& failure) {
      terms.xFailedAt = static_cast<std::size_t>(p);
      terms.xFailure = failure.number();
      break;
    }
  }
  terms.frequenciesWorked = true;
}

// Writes data set k's curve of the key into the subset as the point loop
// would have: each point's frequency, then its value, then its note, until a
// point whose frequency or value fails, which ends the plot with its failure.
void DrawTermCurve(RectPlotFrame& f, PlotSubset& subset, int k, TermKey key) {
  RectPlotFrame::TermCurves& terms = f.Terms();
  if (!terms.frequenciesWorked) WorkFrequencies(f, terms);
  TermCurve& c = terms.curves[static_cast<std::size_t>(k)][TermIndex(key)];
  const std::size_t n = static_cast<std::size_t>(f.Points());
  // The frequency of a point is written before its value is formed.
  std::size_t xEnd = n, yEnd = n;
  int failure = 0;
  if (terms.xFailedAt < n && terms.xFailedAt <= c.failedAt) {
    xEnd = yEnd = terms.xFailedAt;
    failure = terms.xFailure;
  } else if (c.failedAt < n) {
    xEnd = c.failedAt + 1;
    yEnd = c.failedAt;
    failure = c.failure;
  }
  // (A record that the run did not set up may hold shorter subsets.)
  if (subset.x.size() < n) subset.x.resize(n, 0.0f);
  if (subset.y.size() < n) subset.y.resize(n, kNoDataValue);
  std::copy(terms.x.begin(), terms.x.begin() + static_cast<std::ptrdiff_t>(xEnd), subset.x.begin());
  int& drawn = terms.drawn[static_cast<std::size_t>(k)][TermIndex(key)];
  if (yEnd < n)
    std::copy(c.y.begin(), c.y.begin() + static_cast<std::ptrdiff_t>(yEnd), subset.y.begin());
  else if (++drawn == terms.uses[TermIndex(key)])
    subset.y = std::move(c.y);
  else
    subset.y = c.y;
  if (c.noteAt < yEnd) f.WriteNote(k, c.note);
  if (failure != 0) throw RuntimeFailure(failure);
}

// The curve of a gain key, one per shown data set, as StandardCurve draws it.
void TermGainCurve(RectPlotFrame& f, TermKey key) {
  for (int k : f.ShownDataSets()) {
    PlotSubset& subset = f.Current();
    subset.lineType = LineTypeAt(f.Settings().ParamLineType, f.ParamOrdinal);
    subset.color = f.Settings().DataSetColor[static_cast<std::size_t>(k)];
    subset.label = kGain;
    TakeTermCurves(f, f.Terms(), k);
    DrawTermCurve(f, subset, k, key);
    ++f.SubsetIndex;
  }
  f.ApplyTitleRule(kDbUnit);
  f.Mark(DrawnKind::DbCurve);
}

// The curve of a stability factor, one per shown data set, as Curves draws
// it, with the reference line of stability at 1 where the factor has one.
void TermStabilityCurve(RectPlotFrame& f, TermKey key, bool referenceLine) {
  for (int k : f.ShownDataSets()) {
    TakeTermCurves(f, f.Terms(), k);
    PlotSubset& subset = f.Current();
    subset.lineType = LineTypeAt(f.Settings().ParamLineType, f.ParamOrdinal);
    subset.color = f.Settings().DataSetColor[static_cast<std::size_t>(k)];
    subset.label = kTwoDecimals;
    DrawTermCurve(f, subset, k, key);
    ++f.SubsetIndex;
  }
  if (referenceLine) f.AddLineAnnotation(1.0, kStableLine);
  f.Record().YAxisTitle = f.YAxisTitle;
}

bool HasNoise(const Network& net) { return net.noise && net.noise->points.size() >= net.size(); }

void NoiseFigureCurve(RectPlotFrame& f, bool optimum) {
  Curves(f,
         [optimum](const Network& net, std::size_t p) {
           const NoisePoint& n = net.noise->points[p];
           return CurvePoint{optimum ? MinNoiseFigureValue(n) : NoiseFigureAtZ0Value(n)};
         },
         kTwoDecimals, HasNoise);
  f.ApplyTitleRule(kDbUnit);
  f.Mark(DrawnKind::NoiseFigure);
}

void ResistanceCurve(RectPlotFrame& f, bool normalised) {
  const int first = Curves(f,
                           [normalised](const Network& net, std::size_t p) {
                             const NoisePoint& n = net.noise->points[p];
                             return CurvePoint{normalised ? NormNoiseResistanceValue(n)
                                                          : NoiseResistanceValue(n, net.z0Ohm)};
                           },
                           kTwoDecimals, HasNoise);
  // Beside noise figures the resistances get an axis of their own.
  if (f.Drawn(DrawnKind::NoiseFigure))
    f.UseRightAxis(first, f.SubsetIndex - 1, kResistanceAxisTitle);
  else
    f.ApplyTitleRule(kOhmsUnit);
  f.Mark(normalised ? DrawnKind::NormNoiseResistance : DrawnKind::NoiseResistance);
}

Complex Transmission(const Network& net, std::size_t p, bool s21) { return s21 ? net.s[p].s21 : net.s[p].s12; }

int Sgn(double x) { return (x > 0.0) - (x < 0.0); }

void GroupDelayCurve(RectPlotFrame& f, bool s21) {
  Curves(f,
         [&f, s21](const Network& net, std::size_t p) -> CurvePoint {
           if (p == 0) return {};  // a delay needs the point before
           const double phi = AngleDeg(Transmission(net, p, s21));
           const double d = phi - AngleDeg(Transmission(net, p - 1, s21));
           const double step = RectPlotFrame::Single(static_cast<double>(f.FreqAt(static_cast<int>(p))) -
                                                     f.FreqAt(static_cast<int>(p) - 1));
           // Points at one frequency (a single-frequency grid) have no slope.
           if (step == 0.0) return {};
           // A difference of half a turn or more is the angle wrapping: the
           // delay goes the shorter way round.
           if (std::abs(d) < 180.0) return CurvePoint{-(1.0 / 360.0) * 1e-6 * d / step};
           return CurvePoint{-(1.0 / 360.0) * 1e-6 * Sgn(phi) * (std::abs(d) - 360.0) / step};
         },
         kPicoseconds);
  f.ApplyTitleRule(kSecondsUnit);
}

}  // namespace

LinearFit FitLine(const std::vector<double>& x, const std::vector<double>& y) {
  LinearFit fit;
  const std::size_t n = std::min(x.size(), y.size());
  if (n == 0) return fit;
  double mx = 0.0, my = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    mx += x[i];
    my += y[i];
  }
  mx /= static_cast<double>(n);
  my /= static_cast<double>(n);
  double sxx = 0.0, sxy = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    sxx += (x[i] - mx) * (x[i] - mx);
    sxy += (x[i] - mx) * (y[i] - my);
  }
  // All points at one abscissa: the level line through their mean.
  fit.slope = sxx > 0.0 ? sxy / sxx : 0.0;
  fit.intercept = my - fit.slope * mx;
  return fit;
}

int NearestHalfToEven(double q) {
  const double r = std::floor(q);
  const double frac = q - r;
  if (frac > 0.5) return static_cast<int>(r) + 1;
  if (frac < 0.5) return static_cast<int>(r);
  return static_cast<int>(std::fmod(r, 2.0) == 0.0 ? r : r + 1.0);
}

std::string FlatnessText(const std::vector<std::optional<double>>& gainDb, std::optional<double> midbandDb,
                         const std::string& decimalSep) {
  std::optional<float> lo, hi;
  float sum = 0.0f;
  int used = 0;
  for (const std::optional<double>& g : gainDb) {
    if (!g) continue;
    const float v = RectPlotFrame::Single(*g);
    if (!lo || v < *lo) lo = v;
    if (!hi || v > *hi) hi = v;
    sum = RectPlotFrame::Single(static_cast<double>(sum) + v);
    ++used;
  }
  const auto F = [&decimalSep](std::optional<double> v) {
    return v ? FormatValue(*v, "##0.00", decimalSep) : std::string(kNoValueText);
  };
  std::optional<double> avg, flat;
  if (used > 0) {
    avg = RectPlotFrame::Single(static_cast<double>(sum) / used);
    flat = RectPlotFrame::Single((static_cast<double>(*hi) - *lo) / 2.0);
  }
  std::string text = "Gt:  Min = " + F(lo ? std::optional<double>(*lo) : std::nullopt) + "   Avg = " + F(avg);
  text += midbandDb ? "   Midband = " + F(midbandDb) : std::string("   Midband = * * * ");
  text += "   Max = " + F(hi ? std::optional<double>(*hi) : std::nullopt) + "   Flatness = ±" + F(flat) + " dB";
  return text;
}

namespace {

void LinearityCurve(RectPlotFrame& f, bool s21) {
  LinearFit fit;
  Curves(f,
         [&f, &fit, s21](const Network& net, std::size_t p) -> CurvePoint {
           // The line is fitted once per data set, at its first point.
           if (p == 0) {
             std::vector<double> x, y;
             for (int q = 0; q < f.Points(); ++q) {
               x.push_back(f.FreqAt(q));
               y.push_back(RectPlotFrame::Single(AngleDeg(Transmission(net, static_cast<std::size_t>(q), s21))));
             }
             fit = FitLine(x, y);
           }
           const double phi = RectPlotFrame::Single(AngleDeg(Transmission(net, p, s21)));
           return CurvePoint{phi - (fit.intercept + fit.slope * f.FreqAt(static_cast<int>(p)))};
         },
         s21 ? kTwoDecimals : kOneDecimal);
  // One reference line, whichever linearity comes first.
  if (!f.Drawn(s21 ? DrawnKind::S12Linearity : DrawnKind::S21Linearity)) f.AddLineAnnotation(0.0, kLinearReferenceLine);
  f.ApplyTitleRule(kDegreesUnit);
  f.Mark(s21 ? DrawnKind::S21Linearity : DrawnKind::S12Linearity);
}

void FlatnessCurve(RectPlotFrame& f) {
  const bool besideDb = f.Drawn(DrawnKind::DbCurve);
  const int n = f.Points();
  const int ref = NearestHalfToEven(n / 2.0);
  const int mid = NearestHalfToEven((n - 1) / 2.0);
  RectPlotRecord& record = f.Record();
  record.ShowAnnotations = true;
  const int first = f.SubsetIndex;
  for (int k : f.ShownDataSets()) {
    const Network& net = f.NetworkOf(k);
    // A point without transmission has no gain.
    std::vector<std::optional<double>> gain(static_cast<std::size_t>(n));
    for (int p = 0; p < n; ++p) {
      const double m = Magnitude(net.s[static_cast<std::size_t>(p)].s21);
      if (m > 0.0) gain[static_cast<std::size_t>(p)] = RectPlotFrame::Single(Db20(m));
    }
    const auto at = [&](int p) { return p >= 0 && p < n ? gain[static_cast<std::size_t>(p)] : std::nullopt; };
    PlotSubset& subset = f.Current();
    subset.lineType = LineTypeAt(f.Settings().ParamLineType, f.ParamOrdinal + (besideDb ? 1 : 0));
    subset.color = f.Settings().DataSetColor[static_cast<std::size_t>(k)];
    subset.label = kTwoDecimals;
    // Without a gain at the reference point the curve shows absolute gains.
    double refDb = 0.0;
    if (ref < n && Magnitude(net.s[static_cast<std::size_t>(ref)].s21) > 0.0)
      refDb = Db20(Magnitude(net.s[static_cast<std::size_t>(ref)].s21));
    for (int p = 0; p < n; ++p) {
      const std::size_t i = static_cast<std::size_t>(p);
      subset.x[i] = f.FreqAt(p);
      subset.y[i] = gain[i] ? RectPlotFrame::Single(*gain[i] - refDb) : kNoDataValue;
    }
    std::optional<double> midGain;
    if (at(mid)) midGain = Db20(Magnitude(net.s[static_cast<std::size_t>(mid)].s21));
    f.WriteNote(k, FlatnessText(gain, midGain, f.Run().DecimalSep));
    ++f.SubsetIndex;
  }
  if (besideDb)
    f.UseRightAxis(first, f.SubsetIndex - 1, kFlatnessAxisTitle);
  else if (!f.Drawn(DrawnKind::ReturnLoss))
    f.ApplyTitleRule(kDbUnit);
}

const std::map<std::string, Section>& Sections() {
  static const std::map<std::string, Section> sections = [] {
    std::map<std::string, Section> s;
    s[kCascadeKey] = Cascade;
    s["2key PS21 Phase"] = [](RectPlotFrame& f) { Phase(f, true); };
    s["2key PS12 Phase"] = [](RectPlotFrame& f) { Phase(f, false); };
    s["2key GMAG"] = [](RectPlotFrame& f) { TermGainCurve(f, TermKey::MaxAvailableGain); };
    s["2key GMSG"] = [](RectPlotFrame& f) { TermGainCurve(f, TermKey::MaxStableGain); };
    s["2key Gt"] = [](RectPlotFrame& f) { TermGainCurve(f, TermKey::TransducerGain); };
    s["2key Gtu"] = [](RectPlotFrame& f) { TermGainCurve(f, TermKey::MaxUnilateralGain); };
    s["2key GU"] = [](RectPlotFrame& f) { TermGainCurve(f, TermKey::UnilateralPowerGain); };
    s["2key Isol"] = [](RectPlotFrame& f) { TermGainCurve(f, TermKey::Isolation); };
    for (int n = 1; n <= 5; ++n) s[GainDiffKey(n)] = [n](RectPlotFrame& f) { GainDifference(f, n); };
    s["1key GMM Gain In"] = [](RectPlotFrame& f) { MismatchCurve(f, true); };
    s["2key GMM Gain Out"] = [](RectPlotFrame& f) { MismatchCurve(f, false); };
    s["1key RL In"] = [](RectPlotFrame& f) { ReturnLossCurve(f, true); };
    s["2key RL Out"] = [](RectPlotFrame& f) { ReturnLossCurve(f, false); };
    s["1key R11db"] = [](RectPlotFrame& f) { ReflectionDbCurve(f, true); };
    s["2key R22db"] = [](RectPlotFrame& f) { ReflectionDbCurve(f, false); };
    s["1key VSWR In"] = [](RectPlotFrame& f) { VswrCurve(f, true); };
    s["2key VSWR Out"] = [](RectPlotFrame& f) { VswrCurve(f, false); };
    s["2key K"] = [](RectPlotFrame& f) { TermStabilityCurve(f, TermKey::K, true); };
    s["2key KB1"] = [](RectPlotFrame& f) { TermStabilityCurve(f, TermKey::B1, false); };
    s["2key KMu1"] = [](RectPlotFrame& f) { TermStabilityCurve(f, TermKey::Mu1, true); };
    s["2key KMu2"] = [](RectPlotFrame& f) { TermStabilityCurve(f, TermKey::Mu2, true); };
    s["2key NnFopt"] = [](RectPlotFrame& f) { NoiseFigureCurve(f, true); };
    s["2key NnF Zo"] = [](RectPlotFrame& f) { NoiseFigureCurve(f, false); };
    s["2key Onrn"] = [](RectPlotFrame& f) { ResistanceCurve(f, true); };
    s["2key OnRn"] = [](RectPlotFrame& f) { ResistanceCurve(f, false); };
    s["2key DGroup Delay 21"] = [](RectPlotFrame& f) { GroupDelayCurve(f, true); };
    s["2key DGroup Delay 12"] = [](RectPlotFrame& f) { GroupDelayCurve(f, false); };
    s["2key LS21 Phase Linearity"] = [](RectPlotFrame& f) { LinearityCurve(f, true); };
    s["2key LS12 Phase Linearity"] = [](RectPlotFrame& f) { LinearityCurve(f, false); };
    s["2key FGain Flatness"] = FlatnessCurve;
    return s;
  }();
  return sections;
}

void SetUp(const DisplayRun& run, const RectPlotSettings& settings, RectPlotRecord& r) {
  const FrequencyGrid& grid = run.Grid->Grid;
  r.PlottingMethod = grid.SingleFreqGrid == kFlagTrue ? RectPlotCode(PlotMethod::LineAndPoints) : settings.RectPlotMethod;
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
  r.Y = YScaleOf(settings.ManualY, settings.YmaxText, settings.YminText, run.DecimalSep);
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

RectPlotRecord RunPlotRectangular(const DisplayRun& run, const RectPlotSettings& settings) {
  RectPlotRecord record;
  record.Outcome = StartDisplay(run);
  auto fail = [&](const std::string& text, std::optional<MsgBoxRequest> box) {
    record.Outcome.Fail(text);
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
