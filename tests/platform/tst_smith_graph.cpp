#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <string_view>

#include "library/constants.h"
#include "library/parallel.h"
#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/banded_paint.h"
#include "platform/program_fonts.h"
#include "platform/smith_geometry.h"
#include "platform/smith_graph.h"
#include "support/analyser_fixtures.h"
#include "support/polyline_distance.h"

using rafton::platform::ChartKind;
using rafton::platform::Cplx;
using rafton::platform::PlaneArc;
using rafton::platform::SmithGraph;
namespace geo = rafton::platform;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool Near(double a, double b, double tol) {
  if (std::isinf(a) || std::isinf(b)) return a == b;
  return std::abs(a - b) <= tol;
}

bool NearC(Cplx a, Cplx b, double tol = 1e-12) { return std::abs(a - b) <= tol; }

// A shown chart with one curve of n points, and nothing else.
void SetUpChart(SmithGraph& g, ChartKind kind, int curves, int points) {
  g.Reset();
  g.SetChartKind(kind);
  g.SetCurveCount(curves);
  g.SetPointsPerCurve(points);
  g.SetActionCode(SmithGraph::kActionEndSetUp);
}

}  // namespace

class SmithGraphTest : public QObject {
  Q_OBJECT

 private slots:
  // ------------------------------------------------------------ geometry

  // The labels' widths added from their characters' advances are the
  // font's own, for every frequency text of a long sweep (and signed,
  // exponent and comma forms), in both the program's faces at the label
  // sizes; a text of other characters is measured by the font.
  void numberWidthsAreTheFontsOwn() {
    QStringList texts;
    for (int k = 0; k < 32767; ++k) texts << QString::number(10.0 + k * (40000.0 - 10.0) / 32766.0, 'g', 7);
    for (double x : {1e-9, -2.5e-7, 1.25e12, -3e30, 0.0, -0.0, 123456.7, -99.99})
      texts << QString::number(x, 'g', 7) << QString::number(x, 'E', 3) << QString::number(x, 'f', 2).replace('.', ',');
    texts << "1 000" << QString::fromUtf8("12\xC2\xB0") << "-12 MHz" << QString();
    int added = 0;
    for (const char* family : {rafton::platform::kDesignFontFamily, rafton::platform::kFallbackFontFamily}) {
      for (double points : {6.0, 6.8, 7.65, 8.5, 9.35, 12.0, 20.0}) {
        QFont font(QString::fromLatin1(family));
        font.setPointSizeF(points);
        const QFontMetricsF fm(font);
        const rafton::platform::NumberTextWidths widths(fm);
        added += widths.Adds() ? 1 : 0;
        for (const QString& t : texts)
          QVERIFY2(widths.Width(t) == fm.horizontalAdvance(t),
                   qPrintable(QString("%1 %2pt \"%3\"").arg(family).arg(points).arg(t)));
      }
    }
    // The fast way is taken in every one, or the comparison above proves
    // nothing.
    QCOMPARE(added, 14);
  }

  void impedanceAndReflection() {
    struct Case {
      Cplx z;
      Cplx gamma;
    };
    const Case cases[] = {
        {{0.0, 0.0}, {-1.0, 0.0}},   // short circuit
        {{1.0, 0.0}, {0.0, 0.0}},    // matched
        {{kInf, 0.0}, {1.0, 0.0}},   // open circuit: the infinity point
        {{0.0, kInf}, {1.0, 0.0}},
        {{1.0, 1.0}, {0.2, 0.4}},    // j / (2 + j)
        {{0.5, -2.0}, {0.52, -0.64}},
        {{0.0, 1.0}, {0.0, 1.0}},    // on the rim
    };
    for (const Case& c : cases) {
      const auto gamma = geo::GammaFromImpedance(c.z);
      QVERIFY(gamma);
      QVERIFY2(NearC(*gamma, c.gamma), qPrintable(QString("z = %1 %2").arg(c.z.real()).arg(c.z.imag())));
      if (std::isfinite(c.z.real()) && std::isfinite(c.z.imag())) QVERIFY(NearC(geo::ImpedanceFromGamma(*gamma), c.z, 1e-12));
    }
    // No place on the plane: z = -1 and non-numbers.
    QVERIFY(!geo::GammaFromImpedance({-1.0, 0.0}));
    QVERIFY(!geo::GammaFromImpedance({kNaN, 0.0}));
    QVERIFY(!geo::GammaFromImpedance({0.0, kNaN}));
    // G = 1 reads back as an infinite resistance, never as the short circuit.
    const Cplx open = geo::ImpedanceFromGamma({1.0, 0.0});
    QVERIFY(std::isinf(open.real()) && open.real() > 0 && open.imag() == 0.0);
  }

  // Every grid arc lies on its own resistance or reactance, from end to end,
  // and the reactance arcs stay inside the chart.
  void gridArcsFollowTheirValue() {
    for (double r : {0.0, 0.2, 1.0, 5.0}) {
      for (double limit : {2.0, kInf}) {
        const PlaneArc arc = geo::ResistanceArc(r, limit);
        for (double f = 0.0; f <= 1.0; f += 0.125) {
          const Cplx p = geo::ArcPoint(arc, f);
          if (NearC(p, {1.0, 0.0}, 1e-9)) continue;  // the infinity point closes the full circle
          const Cplx z = geo::ImpedanceFromGamma(p);
          QVERIFY(Near(z.real(), r, 1e-9));
          if (std::isfinite(limit)) QVERIFY(std::abs(z.imag()) <= limit + 1e-9);
        }
        if (std::isfinite(limit)) {
          QVERIFY(NearC(geo::ArcPoint(arc, 0.0), *geo::GammaFromImpedance({r, -limit}), 1e-9));
          QVERIFY(NearC(geo::ArcPoint(arc, 1.0), *geo::GammaFromImpedance({r, limit}), 1e-9));
        }
      }
    }
    for (double x : {0.2, -0.5, 1.0, -5.0}) {
      for (double limit : {2.0, kInf}) {
        const PlaneArc arc = geo::ReactanceArc(x, limit);
        QVERIFY(NearC(geo::ArcPoint(arc, 0.0), *geo::GammaFromImpedance({0.0, x}), 1e-9));
        const Cplx end = std::isinf(limit) ? Cplx(1.0, 0.0) : *geo::GammaFromImpedance({limit, x});
        QVERIFY(NearC(geo::ArcPoint(arc, 1.0), end, 1e-9));
        for (double f = 0.125; f < 1.0; f += 0.125) {
          const Cplx p = geo::ArcPoint(arc, f);
          QVERIFY(std::abs(p) < 1.0);
          QVERIFY(Near(geo::ImpedanceFromGamma(p).imag(), x, 1e-9));
        }
      }
    }
  }

  void roundRadialMaximum() {
    const std::pair<double, double> cases[] = {{0.0, 1.0},  {-2.0, 1.0}, {kNaN, 1.0}, {1.0, 1.0},
                                               {0.99999994, 1.0}, {0.3, 0.3}, {1.2, 1.2}, {1.25, 1.5}, {2.2, 2.5},
                                               {2.6, 3.0}, {7.0, 8.0}, {9.0, 10.0}, {0.011, 0.012}};
    for (const auto& [largest, expected] : cases) QCOMPARE(geo::NiceRadialMax(largest), expected);
    const std::pair<double, double> rings[] = {{1.0, 0.2}, {1.2, 0.2}, {1.5, 0.25}, {2.0, 0.5}, {3.0, 0.5},
                                               {8.0, 2.0}, {0.7, 0.14}, {1.3, 0.26}};
    for (const auto& [span, step] : rings) QVERIFY2(Near(geo::RingStep(span), step, 1e-12), qPrintable(QString::number(span)));
  }

  // ------------------------------------------------------------ conversions

  // Known impedances go to their places and read back through the pixel
  // conversion, on the full view and zoomed.
  void smithPixelConversionRoundTrips() {
    SmithGraph g;
    g.resize(640, 480);
    SetUpChart(g, ChartKind::Smith, 1, 1);
    const QPointF shortPx = *g.ChartToPixel(0.0, 0.0);
    const QPointF centrePx = *g.ChartToPixel(1.0, 0.0);
    const QPointF openPx = *g.ChartToPixel(kInf, 0.0);
    // Short and open circuit sit at the two ends of the real axis, the
    // matched point between them.
    QVERIFY(Near(shortPx.y(), centrePx.y(), 1e-9) && Near(openPx.y(), centrePx.y(), 1e-9));
    QVERIFY(Near(centrePx.x() - shortPx.x(), openPx.x() - centrePx.x(), 1e-9));
    QVERIFY(openPx.x() - shortPx.x() > 300);
    // Inductive reactance is drawn above the real axis.
    QVERIFY(g.ChartToPixel(1.0, 1.0)->y() < centrePx.y());

    const double unzoomedSpan = QLineF(*g.ChartToPixel(1.0, 1.0), centrePx).length();
    const std::pair<double, double> known[] = {{0.0, 0.0}, {1.0, 0.0}, {kInf, 0.0}, {1.0, 1.0}, {0.5, -2.0}};
    for (int zoomed = 0; zoomed < 2; ++zoomed) {
      if (zoomed) {
        // Zoom on the upper half around the matched point.
        g.ZoomToPixels(centrePx + QPointF(-100, -100), centrePx + QPointF(100, 10));
        QCOMPARE(g.ZoomDepth(), 1);
        // The zoom magnifies: the same impedances lie farther apart.
        QVERIFY(QLineF(*g.ChartToPixel(1.0, 1.0), *g.ChartToPixel(1.0, 0.0)).length() > 1.5 * unzoomedSpan);
      }
      for (const auto& [r, x] : known) {
        const QPointF px = *g.ChartToPixel(r, x);
        const auto [r2, x2] = g.PixelToChart(px);
        // Through pixel coordinates the open circuit comes back infinite or
        // beyond any resistance the chart can tell from infinity.
        const bool sameR = std::isinf(r) ? std::abs(r2) > 1e12 : Near(r2, r, 1e-9);
        QVERIFY2(sameR && Near(x2, x, 1e-9), qPrintable(QString("zoom %1: %2 %3 -> %4 %5")
                                                                        .arg(zoomed).arg(r).arg(x).arg(r2).arg(x2)));
      }
      // Whole pixels (what the mouse gives) read back close to the point.
      const auto [r3, x3] = g.PixelToChart(g.ChartToPixel(1.0, 1.0)->toPoint());
      QVERIFY(Near(r3, 1.0, 0.03) && Near(x3, 1.0, 0.03));
    }
    g.UndoZoom();
    QCOMPARE(g.ZoomDepth(), 0);
    QCOMPARE(*g.ChartToPixel(0.0, 0.0), shortPx);
    QCOMPARE(*g.ChartToPixel(kInf, 0.0), openPx);
  }

  void polarPixelConversionAndRadialRange() {
    SmithGraph g;
    g.resize(500, 500);
    SetUpChart(g, ChartKind::Polar, 1, 3);
    g.SetRadialMode(SmithGraph::kRadialFixed);
    g.SetRadialMin(0.0);
    g.SetRadialMax(1.0);
    const QPointF centre = *g.ChartToPixel(0.0, 0.0);
    const QPointF east = *g.ChartToPixel(0.0, 1.0);
    const QPointF north = *g.ChartToPixel(90.0, 1.0);
    QVERIFY(Near(east.y(), centre.y(), 1e-9) && east.x() > centre.x());
    QVERIFY(Near(north.x(), centre.x(), 1e-9) && north.y() < centre.y());
    const std::pair<double, double> known[] = {{0.0, 0.5}, {180.0, 1.0}, {-90.0, 0.25}, {45.0, 0.8}};
    for (const auto& [angle, mag] : known) {
      const auto [a, m] = g.PixelToChart(*g.ChartToPixel(angle, mag));
      QVERIFY(Near(a, angle, 1e-9) && Near(m, mag, 1e-9));
    }
    // Automatic: a round value above the largest magnitude written.
    g.SetPoint(0, 0, 30.0f, 1.7f);
    g.SetRadialMode(SmithGraph::kRadialAutomatic);
    QCOMPARE(g.EffectiveRadialRange().max, 2.0);
    QVERIFY(Near(g.PixelToChart(*g.ChartToPixel(30.0, 1.7)).second, 1.7, 1e-6));
    // A fixed range that cannot be drawn falls back to the automatic one.
    g.SetRadialMode(SmithGraph::kRadialFixed);
    g.SetRadialMin(1.0);
    g.SetRadialMax(1.0);
    QCOMPARE(g.EffectiveRadialRange().max, 2.0);
    g.SetRadialMin(0.5);
    g.SetRadialMax(1.5);
    QCOMPARE(g.EffectiveRadialRange().min, 0.5);
    QVERIFY(Near(g.PixelToChart(*g.ChartToPixel(0.0, 1.0)).second, 1.0, 1e-9));
  }

  // ------------------------------------------------------------ curves

  // Empty, unwritten and unplaceable points are gaps: no line runs to the
  // short-circuit point, and the open circuit is drawn at the infinity point.
  void gapsStayGapsAndOpenCircuitAtInfinity() {
    rafton::UiRecorder recorder;
    SmithGraph g;
    g.resize(600, 600);
    SetUpChart(g, ChartKind::Smith, 2, 8);
    g.SetCurveColor(0, QColor(255, 0, 0));
    g.SetPoint(0, 0, 1.0f, 1.0f);
    g.SetPoint(0, 1, 1.0f, 0.5f);
    g.SetPointEmpty(0, 2);          // empty
    g.SetPoint(0, 3, 2.0f, -1.0f);  // point 4 never written
    g.SetPoint(0, 5, 0.5f, -2.0f);
    g.SetPoint(0, 6, std::numeric_limits<float>::quiet_NaN(), 0.0f);
    g.SetPoint(0, 7, -1.0f, 0.0f);  // G infinite
    g.SetPoint(1, 0, 1.0f, 0.0f);
    g.SetPoint(1, 1, std::numeric_limits<float>::infinity(), 0.0f);

    const auto runs = g.CurvePolylines(0);
    QCOMPARE(runs.size(), std::size_t(3));
    QCOMPARE(runs[0].size(), std::size_t(2));
    QCOMPARE(runs[1].size(), std::size_t(1));
    QCOMPARE(runs[2].size(), std::size_t(1));
    const QPointF shortPx = *g.ChartToPixel(0.0, 0.0);
    for (const auto& run : runs) {
      for (const QPointF& p : run) QVERIFY(QLineF(p, shortPx).length() > 50);
    }
    const auto open = g.CurvePolylines(1);
    QCOMPARE(open.size(), std::size_t(1));
    QCOMPARE(open[0].back(), *g.ChartToPixel(kInf, 0.0));

    // A point marked empty after it was written turns into a gap too.
    g.SetPointEmpty(0, 1);
    QCOMPARE(g.CurvePolylines(0).size(), std::size_t(3));
    QCOMPARE(g.CurvePolylines(0)[0].size(), std::size_t(1));

    // Drawn: no red near the short-circuit point.
    const QImage image = g.RenderImage(g.size());
    const QPoint s = shortPx.toPoint();
    QCOMPARE(CountColour(image, QColor(255, 0, 0), QRect(s.x() - 2, s.y() - 20, 40, 40)), 0);
    QVERIFY(CountColour(image, QColor(255, 0, 0), image.rect()) > 0);
    QVERIFY(recorder.boxes().empty());
  }

  // Writes outside the counts are refused and change nothing; counts are
  // 16-bit; nothing ever shows a box.
  void countsBoundTheWrites() {
    rafton::UiRecorder recorder;
    SmithGraph g;
    g.SetCurveCount(-3);
    QCOMPARE(g.CurveCount(), 0);
    g.SetCurveCount(100000);
    QCOMPARE(g.CurveCount(), SmithGraph::kMaxCount);
    g.SetCurveCount(2);
    g.SetPointsPerCurve(3);
    QVERIFY(g.SetPoint(1, 2, 1.0f, 0.0f));
    QVERIFY(!g.SetPoint(2, 0, 1.0f, 0.0f));
    QVERIFY(!g.SetPoint(0, 3, 1.0f, 0.0f));
    QVERIFY(!g.SetPoint(-1, 0, 1.0f, 0.0f));
    QVERIFY(!g.SetCurveColor(2, Qt::red));
    QVERIFY(!g.SetLegendEntry(-1, 0));
    QVERIFY(!g.SetAnnotationText(-1, "x"));
    // Fewer points per curve drop the ones beyond.
    g.SetPointsPerCurve(2);
    QVERIFY(g.CurvePolylines(1).empty());
    g.SetPointsPerCurve(3);
    QVERIFY(g.CurvePolylines(1).empty());
    QVERIFY(recorder.boxes().empty());
  }

  // The legend lists the curves entered, in entry order, and only them;
  // Reset empties the chart.
  void legendListsOnlyTheCurvesEntered() {
    SmithGraph g;
    g.resize(600, 400);
    SetUpChart(g, ChartKind::Smith, 4, 2);
    const char* labels[] = {"S11", "", "S22", ""};
    for (int c = 0; c < 4; ++c) g.SetCurveLabel(c, labels[c]);
    QVERIFY(g.LegendLabels().isEmpty());
    g.SetLegendEntry(0, 0);
    g.SetLegendEntry(1, 2);
    g.SetLegendEntry(3, 9);  // no such curve: not listed; entry 2 never made
    QCOMPARE(g.LegendLabels(), QStringList({"S11", "S22"}));
    // Each entry's line is drawn in its curve's colour (the curves have no
    // points, so the legend is the only place these colours can show).
    g.SetCurveColor(0, Qt::red);
    g.SetCurveColor(2, QColor(0, 160, 0));
    const QImage legend = g.RenderImage(g.size());
    QVERIFY(CountColour(legend, Qt::red, legend.rect()) > 10);
    QVERIFY(CountColour(legend, QColor(0, 160, 0), legend.rect()) > 10);
    g.SetCurveLineType(2, 6);
    QCOMPARE(g.CurveLineType(2), 6);
    QCOMPARE(SmithGraph::LineTypeWidth(6), 3.5);
    QCOMPARE(SmithGraph::LineTypeStyle(1), Qt::DashLine);
    QCOMPARE(SmithGraph::LineTypeStyle(42), Qt::SolidLine);
    // The legend takes room from the chart.
    SmithGraph bare;
    bare.resize(600, 400);
    SetUpChart(bare, ChartKind::Smith, 4, 2);
    QVERIFY(g.ChartToPixel(kInf, 0.0)->x() < bare.ChartToPixel(kInf, 0.0)->x());
    g.Reset();
    QVERIFY(g.LegendLabels().isEmpty());
    QCOMPARE(g.CurveCount(), 0);
    QCOMPARE(g.AnnotationCount(), 0);
  }

  // The grid's value texts take the separator the window gives the chart,
  // whatever the program's shared setting holds meanwhile; a reset keeps it.
  void gridTextsFollowTheSeparatorGiven() {
    const std::string shared = rafton::DecimalSep;
    struct Case {
      ChartKind kind;
      const char* given;
      const char* sharedSetting;
      QStringList expected;
    };
    const Case cases[] = {
        {ChartKind::Smith, ",", ".", {"0,2", "0,5", "j0,5", "-j2,0"}},
        {ChartKind::Smith, ".", ",", {"0.2", "0.5", "j0.5", "-j2.0"}},
        {ChartKind::Polar, ",", ".", {"0,2", "0,4", "0,8"}},
        {ChartKind::Polar, ".", ",", {"0.2", "0.4", "0.8"}},
    };
    for (const Case& c : cases) {
      SmithGraph g;
      g.resize(500, 400);
      g.SetDecimalSeparator(c.given);
      rafton::DecimalSep = c.sharedSetting;
      SetUpChart(g, c.kind, 0, 0);
      g.SetRadialMode(SmithGraph::kRadialFixed);
      g.SetRadialMin(0.0);
      g.SetRadialMax(1.0);
      const QStringList texts = g.GridLabelTexts();
      rafton::DecimalSep = shared;
      QCOMPARE(texts.size(), static_cast<qsizetype>(g.GridLabelRects().size()));
      for (const QString& want : c.expected)
        QVERIFY2(texts.contains(want), qPrintable(want + " not in " + texts.join(' ')));
      const QString other = QString(c.given) == "," ? "." : ",";
      for (const QString& text : texts) QVERIFY2(!text.contains(other), qPrintable(text));
    }
  }

  // A grid value is drawn whole or not at all: a value the plot's edge, or
  // the controls laid over its left edge, would cut ("180°" read as "80°")
  // is left out. Both charts, at the sizes a window gives them, with and
  // without a left reserve, in the full view and zoomed round the rim's
  // left, top and right; the zooms do show values, and leave some out.
  void gridValuesAreWholeOrLeftOut() {
    int shown = 0, leftOut = 0;
    for (ChartKind kind : {ChartKind::Polar, ChartKind::Smith}) {
      for (const QSize size : {QSize(630, 400), QSize(517, 503), QSize(790, 480), QSize(1900, 1050)}) {
        for (double reserve : {0.0, 150.0}) {
          SmithGraph g;
          g.resize(size);
          SetUpChart(g, kind, 0, 0);
          g.SetLeftReserve(reserve);
          // The plot inside its border, right of the reserve.
          QRectF inside = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(5, 5, -5, -5);
          inside.setLeft(std::max(inside.left(), reserve));
          // The first value not wholly inside, if any.
          const auto cut = [&](const QString& view) {
            const std::vector<QRectF> boxes = g.GridLabelRects();
            shown += static_cast<int>(boxes.size());
            for (const QRectF& box : boxes)
              if (!inside.contains(box))
                return QString("%1 %2x%3 reserve %4, %5: a value at %6,%7 %8x%9")
                    .arg(kind == ChartKind::Polar ? "polar" : "Smith")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(reserve)
                    .arg(view)
                    .arg(box.left())
                    .arg(box.top())
                    .arg(box.width())
                    .arg(box.height());
            return QString();
          };
          QString problem = cut("full view");
          QVERIFY2(problem.isEmpty(), qPrintable(problem));
          const std::size_t whole = g.GridLabelRects().size();
          for (double deg : {180.0, 165.0, 90.0, 0.0}) {
            for (double half : {40.0, 90.0, 160.0}) {
              const QRectF rim = g.RimRect();
              const double a = deg * rafton::kPi / 180.0;
              const QPointF at = rim.center() + rim.width() / 2.0 * QPointF(std::cos(a), -std::sin(a));
              for (double shift : {-0.5, 0.0, 0.5}) {
                const QPointF centre = at + shift * half * QPointF(std::cos(a), -std::sin(a));
                g.ZoomToPixels(centre - QPointF(half, half), centre + QPointF(half, half));
                problem = cut(QString("zoomed round %1 degrees, %2 across, shifted %3").arg(deg).arg(2 * half).arg(shift));
                leftOut += g.GridLabelRects().size() < whole ? 1 : 0;
                g.UndoZoom();
                QVERIFY2(problem.isEmpty(), qPrintable(problem));
              }
            }
          }
        }
      }
    }
    QVERIFY(shown > 1000);
    QVERIFY(leftOut > 0);
  }

  void annotationsAndRepaint() {
    SmithGraph g;
    g.resize(500, 500);
    SetUpChart(g, ChartKind::Smith, 0, 0);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    // Kind first, the rest later, as the circle families write them.
    g.SetAnnotationKind(0, SmithGraph::kAnnotationDot);
    g.SetAnnotationPosition(0, 1.0, 1.0);
    g.SetAnnotationColor(0, QColor(0, 0, 255));
    g.SetAnnotationText(0, "MAG 1= 12.30");
    // Two messages at one place stand one below the other.
    for (int i = 1; i <= 2; ++i) {
      g.SetAnnotationPosition(i, 0.0, 0.0);
      g.SetAnnotationText(i, "Circles not defined at this frequency");
      g.SetAnnotationColor(i, QColor(0, 160, 0));
    }
    g.SetAnnotationColor(3, Qt::red);  // colour only, no text: nothing shows
    QCOMPARE(g.AnnotationCount(), 4);
    QCOMPARE(g.AnnotationText(0), QString("MAG 1= 12.30"));
    // Nothing asks for a repaint: the chart shows the change by itself.
    QTRY_VERIFY(CountColour(g.grab().toImage(), QColor(0, 0, 255), g.rect()) > 20);
    const QImage image = g.grab().toImage();
    const QPoint dot = g.ChartToPixel(1.0, 1.0)->toPoint();
    QVERIFY(CountColour(image, QColor(0, 0, 255), QRect(dot.x() - 4, dot.y() - 4, 9, 9)) > 10);
    const QPoint centre = g.ChartToPixel(1.0, 0.0)->toPoint();
    const QPoint left = g.ChartToPixel(0.0, 0.0)->toPoint();
    const int line = g.fontMetrics().height();
    QVERIFY(CountColour(image, QColor(0, 160, 0), QRect(left.x(), left.y() - line / 2, 200, line)) > 10);
    QVERIFY(CountColour(image, QColor(0, 160, 0), QRect(left.x(), left.y() + line / 2, 200, line)) > 10);
    QCOMPARE(CountColour(image, QColor(255, 0, 0), image.rect()), 0);
    g.SetPlotAreaColor(QColor(0, 0, 0));
    QTRY_VERIFY(g.grab().toImage().pixelColor(centre + QPoint(60, 60)) == QColor(0, 0, 0));
  }

  // Every change reaches the screen: a repaint follows the changes after
  // each paint, however many a sweep makes before it comes, and a chart
  // hidden with a repaint still to come paints when it shows again.
  void everyChangeIsPainted() {
    struct PaintCount : QObject {
      int paints = 0;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
      }
    } count;
    SmithGraph g;
    g.resize(300, 300);
    SetUpChart(g, ChartKind::Polar, 1, 500);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.installEventFilter(&count);
    for (int round = 0; round < 3; ++round) {
      const int before = count.paints;
      for (int p = 0; p < 500; ++p) {
        g.SetPoint(0, p, static_cast<float>(p + round), 0.5f);
        g.SetPointLabel(0, p, " 1000");
      }
      QTRY_VERIFY(count.paints > before);
    }
    // A change with its repaint still to come when the chart hides, and a
    // change while it is hidden: the paint when it shows again shows the
    // change (it places the point labels again, as every change of the data
    // asks).
    for (bool whileHidden : {false, true}) {
      if (!whileHidden) g.SetPoint(0, 0, 10.0f, 0.9f);
      g.hide();
      if (whileHidden) g.SetPoint(0, 1, 20.0f, 0.8f);
      const int before = count.paints;
      const int placements = g.PointLabelPlacements();
      g.show();
      QTRY_VERIFY(count.paints > before);
      QCOMPARE(g.PointLabelPlacements(), placements + 1);
    }
    QTest::qWait(20);
    const int shown = count.paints;
    g.SetPlotAreaColor(Qt::black);
    QTRY_VERIFY(count.paints > shown);
  }

  // A curve's points written in one call leave the chart as the calls point
  // by point do: values, gaps, points left as they were (a label of their
  // own kept over the maker's), a list longer than the points per curve;
  // the maker's labels are those the points were given one by one, none
  // made before a label is looked up, then each point's once whatever the
  // number of curves.
  void curvePointsAtOnceAreThePointByPointOnes() {
    constexpr int kPoints = 40;
    using Write = SmithGraph::PointWrite;
    const auto label = [](int p) { return QString(" %1").arg(1000 + 25 * p); };
    for (ChartKind kind : {ChartKind::Smith, ChartKind::Polar}) {
      SmithGraph byPoint, atOnce;
      for (SmithGraph* g : {&byPoint, &atOnce}) {
        g->resize(420, 380);
        SetUpChart(*g, kind, 3, kPoints);
        g->SetPointLabels(true);
        g->SetPlottingMethod(rafton::PlotMethod::LineAndPoints);
        // Written before: kept where the list writes nothing.
        g->SetPoint(0, 5, 0.4f, 0.3f);
        g->SetPoint(1, 3, 0.2f, 0.6f);
        g->SetPointLabel(1, 3, " own");
        g->SetPoint(2, 30, 1.5f, 0.2f);
      }
      byPoint.SetPointLabel(0, 5, label(5));
      byPoint.SetPointLabel(2, 30, label(30));
      std::vector<int> asked(kPoints + 8, 0);
      atOnce.SetPointLabelMaker([&](int p) {
        ++asked[static_cast<std::size_t>(p)];
        return label(p);
      });
      for (int c = 0; c < 3; ++c) {
        // Curve 0 runs past the points per curve, curve 2 stops short.
        const int size = c == 0 ? kPoints + 5 : c == 1 ? kPoints : 24;
        std::vector<SmithGraph::PointEntry> entries(static_cast<std::size_t>(size));
        for (int p = 0; p < size; ++p) {
          SmithGraph::PointEntry& e = entries[static_cast<std::size_t>(p)];
          const double t = p / double(kPoints);
          e.x = kind == ChartKind::Smith ? float(0.2 + 2.0 * t + 0.3 * c) : float(-170.0 + 320.0 * t);
          e.y = kind == ChartKind::Smith ? float(1.2 - 2.4 * t) : float(0.9 - 0.5 * t - 0.1 * c);
          e.write = (p + c) % 7 == 3 ? Write::Empty : (p + 2 * c) % 5 == 0 || p == 3 || p == 5 ? Write::Keep : Write::Value;
          if (e.write == Write::Value && p < kPoints) {
            byPoint.SetPoint(c, p, e.x, e.y);
            byPoint.SetPointLabel(c, p, label(p));
          } else if (e.write == Write::Empty) {
            byPoint.SetPointEmpty(c, p);
          }
        }
        QCOMPARE(atOnce.SetCurvePoints(c, entries), c != 0);
      }
      QVERIFY(!atOnce.SetCurvePoints(3, {{0.5f, 0.5f, Write::Value}}));
      QVERIFY(!atOnce.SetCurvePoints(-1, {}));
      byPoint.SetActionCode(SmithGraph::kActionEndSetUp);
      atOnce.SetActionCode(SmithGraph::kActionEndSetUp);
      for (int c = 0; c < 3; ++c) QCOMPARE(atOnce.CurvePolylines(c), byPoint.CurvePolylines(c));
      // No label is made before one is looked up, then each point's once.
      QCOMPARE(std::count(asked.begin(), asked.end(), 0), std::ptrdiff_t(asked.size()));
      QVERIFY(!byPoint.PointLabelRects().empty());
      QCOMPARE(atOnce.PointLabelRects(), byPoint.PointLabelRects());
      QCOMPARE(atOnce.RenderImage(atOnce.size()), byPoint.RenderImage(byPoint.size()));
      for (std::size_t p = 0; p < asked.size(); ++p) QCOMPARE(asked[p], p < kPoints ? 1 : 0);
    }
  }

  // A chart keeps each curve's plane points while it is given the very
  // points again (Calculate on the same data): whatever changed since, it
  // shows what a chart given only the last data shows.
  void aChartGivenItsPointsAgainShowsWhatAFreshOneShows() {
    struct Data {
      ChartKind kind = ChartKind::Polar;
      int curves = 3;
      bool fixedRange = false;
      int labelStep = 3;
      int ownLabel = -1;  // a point of curve 0 with a label of its own
      std::vector<std::vector<std::pair<float, float>>> points;  // NaN x: left empty
    };
    constexpr int kPoints = 60;
    Data base;
    base.points.resize(4);
    for (int c = 0; c < 4; ++c)
      for (int p = 0; p < kPoints; ++p)
        base.points[c].push_back({float(0.2 + 2.9 * p + 7.0 * c), float(0.3 + 0.01 * p + 0.05 * c)});
    // A magnitude of plus zero, which equals minus zero as a number.
    base.points[1][20].second = 0.0f;
    const auto give = [](SmithGraph& g, const Data& d) {
      SetUpChart(g, d.kind, d.curves, kPoints);
      g.SetPointLabels(true);
      if (d.fixedRange) {
        g.SetRadialMode(SmithGraph::kRadialFixed);
        g.SetRadialMin(0.0);
        g.SetRadialMax(2.0);
      }
      g.SetPointLabelMaker([step = d.labelStep](int p) { return QString::number(100 + step * p); });
      for (int c = 0; c < d.curves; ++c) {
        std::vector<SmithGraph::PointEntry> entries;
        for (const auto& [x, y] : d.points[static_cast<std::size_t>(c)])
          entries.push_back({x, y, std::isnan(x) ? SmithGraph::PointWrite::Empty : SmithGraph::PointWrite::Value});
        g.SetCurvePoints(c, entries);
      }
      if (d.ownLabel >= 0) g.SetPointLabel(0, d.ownLabel, "its own label");
      g.SetActionCode(SmithGraph::kActionEndSetUp);
    };
    const std::pair<const char*, std::function<void(Data&)>> changes[] = {
        {"nothing", [](Data&) {}},
        {"a point by one step of a float", [](Data& d) { d.points[1][7].first = std::nextafter(d.points[1][7].first, 0.0f); }},
        {"a magnitude to minus zero", [](Data& d) { d.points[0][3].second = -0.0f; }},
        {"an angle to minus zero", [](Data& d) { d.points[2][4].first = -0.0f; }},
        {"a magnitude from plus to minus zero", [](Data& d) { d.points[1][20].second = -0.0f; }},
        {"the labels' texts", [](Data& d) { d.labelStep = 4; }},
        {"a label of its own", [](Data& d) { d.ownLabel = 0; }},
        {"that label again", [](Data&) {}},
        {"no label of its own", [](Data& d) { d.ownLabel = -1; }},
        {"a point emptied", [](Data& d) { d.points[2][10].first = std::numeric_limits<float>::quiet_NaN(); }},
        {"the largest magnitude", [](Data& d) { d.points[2][kPoints - 1].second = 1.7f; }},
        {"a curve fewer", [](Data& d) { d.curves = 2; }},
        {"a curve more", [](Data& d) { d.curves = 4; }},
        {"the radial range fixed", [](Data& d) { d.fixedRange = true; }},
        {"the Smith chart", [](Data& d) { d.kind = ChartKind::Smith; }},
    };
    SmithGraph kept;
    kept.resize(420, 380);
    Data data = base;
    give(kept, data);
    for (const auto& [what, change] : changes) {
      // Seen before the change and after it, as a user sees it.
      (void)kept.RenderImage(kept.size());
      const int placements = kept.PointLabelPlacements();
      change(data);
      give(kept, data);
      // The same points and texts again keep their labels' places.
      if (std::string_view(what) == "nothing") {
        (void)kept.PointLabelRects();
        QCOMPARE(kept.PointLabelPlacements(), placements);
      }
      SmithGraph fresh;
      fresh.resize(kept.size());
      give(fresh, data);
      for (int c = 0; c < data.curves; ++c) QVERIFY2(kept.CurvePolylines(c) == fresh.CurvePolylines(c), what);
      QVERIFY2(kept.RimRect() == fresh.RimRect(), what);
      QVERIFY2(kept.ChartToPixel(30.0, 0.5) == fresh.ChartToPixel(30.0, 0.5), what);
      QVERIFY2(kept.PointLabelRects() == fresh.PointLabelRects(), what);
      QVERIFY2(kept.RenderImage(kept.size()) == fresh.RenderImage(fresh.size()), what);
    }
  }

  // ------------------------------------------------------------ interaction

  void mouseMoveSignalAndPosition() {
    rafton::UiRecorder recorder;
    SmithGraph g;
    g.resize(600, 600);
    SetUpChart(g, ChartKind::Smith, 0, 0);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QSignalSpy moved(&g, &SmithGraph::MouseMoved);
    const QPoint centre = g.ChartToPixel(1.0, 0.0)->toPoint();
    QTest::mouseMove(&g, centre);
    QTRY_VERIFY(moved.count() >= 1);
    QCOMPARE(g.LastMousePosition(), centre);
    const auto [r, x] = g.PixelToChart(g.LastMousePosition());
    QVERIFY(Near(r, 1.0, 0.02) && Near(x, 0.0, 0.02));
    const QPoint j = g.ChartToPixel(0.0, 1.0)->toPoint();
    QTest::mouseMove(&g, j);
    QTRY_COMPARE(g.LastMousePosition(), j);
    QVERIFY(recorder.boxes().empty());
  }

  void dragZoomAndUndoByEscAndActionCode() {
    SmithGraph g;
    g.resize(600, 600);
    SetUpChart(g, ChartKind::Smith, 0, 0);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const QPointF full = *g.ChartToPixel(1.0, 1.0);
    const QPoint c = g.ChartToPixel(1.0, 0.0)->toPoint();
    auto drag = [&](QPoint from, QPoint to) {
      QTest::mousePress(&g, Qt::LeftButton, Qt::NoModifier, from);
      QTest::mouseMove(&g, to);
      QTest::mouseRelease(&g, Qt::LeftButton, Qt::NoModifier, to);
    };
    drag(c, c + QPoint(2, 2));  // a click is no zoom
    QCOMPARE(g.ZoomDepth(), 0);
    drag(c + QPoint(-100, -100), c + QPoint(100, 100));
    QCOMPARE(g.ZoomDepth(), 1);
    const QPointF once = *g.ChartToPixel(1.0, 1.0);
    QVERIFY(QLineF(once, *g.ChartToPixel(1.0, 0.0)).length() > QLineF(full, QPointF(c)).length() * 1.5);
    drag(c + QPoint(-50, -50), c + QPoint(50, 50));
    QCOMPARE(g.ZoomDepth(), 2);
    // Under zoom the chart still reads the impedance under a pixel.
    const auto [r, x] = g.PixelToChart(*g.ChartToPixel(1.2, 0.1));
    QVERIFY(Near(r, 1.2, 1e-9) && Near(x, 0.1, 1e-9));
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Escape);
    QCOMPARE(g.ZoomDepth(), 1);
    QCOMPARE(*g.ChartToPixel(1.0, 1.0), once);
    g.SetActionCode(SmithGraph::kActionUndoZoom);
    QCOMPARE(g.ZoomDepth(), 0);
    QCOMPARE(*g.ChartToPixel(1.0, 1.0), full);
    g.SetActionCode(SmithGraph::kActionUndoZoom);  // nothing left to undo
    QCOMPARE(*g.ChartToPixel(1.0, 1.0), full);
  }

  void f9ShowsTheChartFullScreen() {
    SmithGraph g;
    g.resize(400, 300);
    SetUpChart(g, ChartKind::Polar, 1, 2);
    g.SetPoint(0, 0, 10.0f, 0.5f);
    g.SetPoint(0, 1, 20.0f, 0.6f);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_F9);
    QPointer<SmithGraph> view = g.FullScreenView();
    QVERIFY(view);
    QVERIFY(view->isWindow());
    QVERIFY(view->windowState() & Qt::WindowFullScreen);
    QCOMPARE(view->Kind(), ChartKind::Polar);
    QCOMPARE(view->CurvePolylines(0).size(), std::size_t(1));
    QCOMPARE(view->CurvePolylines(0)[0].size(), std::size_t(2));
    // A second F9 brings the same view forward; Esc there closes it.
    g.SetActionCode(SmithGraph::kActionFullScreen);
    QCOMPARE(g.FullScreenView(), view.data());
    QTest::keyClick(view.data(), Qt::Key_Escape);
    QTRY_VERIFY(!view);
    QVERIFY(!g.FullScreenView());
  }

  // ------------------------------------------------------------ copies

  void copiesGiveABitmapAndAnSvg() {
    std::vector<std::unique_ptr<QMimeData>> copies;
    auto previous = rafton::platform::SetPictureClipboardBackend(
        [&](std::unique_ptr<QMimeData> data) { copies.push_back(std::move(data)); });
    SmithGraph g;
    g.resize(640, 420);
    SetUpChart(g, ChartKind::Smith, 1, 2);
    g.SetCurveColor(0, Qt::blue);
    g.SetPoint(0, 0, 0.5f, 0.5f);
    g.SetPoint(0, 1, 2.0f, -1.0f);

    QVERIFY(g.CopyBitmapToClipboard(7500, 7500));
    g.SetExportSetting(SmithGraph::kExportGivenSize);
    QVERIFY(g.CopyVectorToClipboard(7500, 7500));
    g.SetExportSetting(SmithGraph::kExportAsShown);
    QCOMPARE(copies.size(), std::size_t(2));

    const QImage bitmap = qvariant_cast<QImage>(copies[0]->imageData());
    QCOMPARE(bitmap.size(), QSize(640, 420));  // as shown
    QVERIFY(CountColour(bitmap, QColor(0, 0, 255), bitmap.rect()) > 0);

    QVERIFY(copies[1]->hasFormat("image/svg+xml"));
    const QByteArray svg = copies[1]->data("image/svg+xml");
    QVERIFY(svg.contains("<svg"));
    QVERIFY(svg.contains("viewBox=\"0 0 500 500\""));  // 7500 twips
    QVERIFY(svg.contains("#0000ff"));       // the curve
    QCOMPARE(qvariant_cast<QImage>(copies[1]->imageData()).size(), QSize(500, 500));
    rafton::platform::SetPictureClipboardBackend(previous);

    // Without a recorder the copy lands on the clipboard itself.
    QVERIFY(g.CopyVectorToClipboard(7500, 7500));
    const QMimeData* onClipboard = QGuiApplication::clipboard()->mimeData();
    QVERIFY(onClipboard && onClipboard->hasFormat("image/svg+xml"));
  }
  // A sweep of thousands of points draws the line all its points describe:
  // the chart matches that polyline drawn by hand over the same chart within
  // a trace of antialiasing, its ends and a one-point spike included.
  // Full and zoomed in (where most of the sweep lies outside the plot and
  // is left out of the line drawn), the line shows as one through all its
  // points would.
  void aDenseSweepDrawsTheLineOfAllItsPoints() {
    constexpr int n = 20000;
    for (bool zoomed : {false, true}) {
      SmithGraph g;
      g.resize(600, 600);
      SetUpChart(g, ChartKind::Polar, 1, n);
      g.SetRadialMode(SmithGraph::kRadialFixed);
      g.SetRadialMin(0.0);
      g.SetRadialMax(1.0);
      g.SetCurveColor(0, Qt::blue);
      for (int p = 0; p < n; ++p) {
        const double x = static_cast<double>(p) / (n - 1);
        const double spike = p == n / 2 ? 0.15 : 0.0;
        g.SetPoint(0, p, static_cast<float>(-300.0 * x), static_cast<float>(0.85 - 0.5 * x + spike));
      }
      if (zoomed) g.ZoomToPixels(QPointF(170, 170), QPointF(430, 430));
      const QImage drawn = g.RenderImage(g.size()).convertToFormat(QImage::Format_RGB32);
      const auto runs = g.CurvePolylines(0);
      QCOMPARE(runs.size(), std::size_t(1));
      QCOMPARE(runs[0].size(), std::size_t(n));
      // The spike included.
      const auto lines = g.DrawnPolylines(0);
      QCOMPARE(lines.size(), std::size_t(1));
      const QRectF plot = QRectF(QPointF(), QSizeF(g.size())).adjusted(5, 5, -5, -5);
      QVERIFY(rafton::testing::FarthestInside(runs[0], lines[0], plot) <= rafton::platform::kPixelTolerance + 1e-9);
      QVERIFY(rafton::testing::FarthestInside(lines[0], runs[0], plot) <= rafton::platform::kPixelTolerance + 1e-9);

      g.SetPointsPerCurve(0);
      QImage byHand = g.RenderImage(g.size());
      {
        QPainter painter(&byHand);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(QRectF(5, 5, g.width() - 10, g.height() - 10));
        painter.setPen(QPen(Qt::blue, SmithGraph::LineTypeWidth(0), SmithGraph::LineTypeStyle(0), Qt::RoundCap,
                            Qt::RoundJoin));
        painter.drawPolyline(runs[0].data(), static_cast<int>(runs[0].size()));
      }
      byHand = byHand.convertToFormat(QImage::Format_RGB32);
      // The line is drawn through fewer points, within a ninth of a pixel
      // of this one: an edge moved by a ninth of a pixel changes the part
      // of a pixel it covers by at most a ninth of the pixel's diagonal,
      // 255 * sqrt(2) / 9 = 40 levels. The same pixels show the line, and
      // a pixel off by more stays rare (Qt's stroke of every point shades
      // a few edge pixels twice where its joins overlap): one in 200.
      int line = 0, drawnLine = 0, off = 0;
      for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
          const QRgb a = drawn.pixel(x, y), b = byHand.pixel(x, y);
          if (qBlue(b) > qRed(b) + 40) ++line;
          if (qBlue(a) > qRed(a) + 40) ++drawnLine;
          const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
          if (d > 40) ++off;
        }
      }
      QVERIFY2(line > 1000, qPrintable(QString("zoomed %1: %2 line pixels").arg(zoomed).arg(line)));
      QVERIFY2(std::abs(drawnLine - line) <= line / 50,
               qPrintable(QString("zoomed %1: %2 line pixels, %3 by hand").arg(zoomed).arg(drawnLine).arg(line)));
      QVERIFY2(off <= line / 200, qPrintable(QString("zoomed %1: %2 of %3 line pixels differ").arg(zoomed).arg(off).arg(line)));
    }
  }


  // A drawn line leaves the line through all its points by at most a ninth
  // of a pixel wherever it can show, on the sweeps the analyser's
  // benchmark draws (an amplifier's reflections and transmissions at 32,767
  // points, in solid and dashed line types) on both charts, at the design
  // size and full screen, whole, zoomed to a fifth and a hundred times
  // deeper: each solid line, drawn through a small part of its points, and
  // each thinned dash beside the same dash through every point. The
  // picture, solid and dashed lines apart, stays near the one of every
  // point Qt strokes: a line moved by a ninth of a pixel shades an edge
  // pixel by up to 29 levels, and Qt's stroke of every point shades an
  // edge pixel up to twice where its joins overlap, which a line of fewer
  // points does not; a dash drawn a point short, or a line a point off,
  // shades whole pixels anew.
  void drawnLinesStayWithinANinthOfAPixel() {
    constexpr int n = 32767;
    const auto amplifier = [](double f, int which) {
      const double x = f / 10000.0;
      switch (which) {
        case 0: return std::polar(0.7 - 0.3 * x, -2 * rafton::kPi * x);                       // S11
        case 1: return std::polar(0.6 - 0.2 * x, -rafton::kPi / 4 - rafton::kPi * x);         // S22
        case 2: return std::conj(std::polar(0.7 - 0.3 * x, -2 * rafton::kPi * x));            // S11*
        case 3: return std::conj(std::polar(0.6 - 0.2 * x, -rafton::kPi / 4 - rafton::kPi * x));
        case 4: return std::polar(6.0 - 4.0 * x, rafton::kPi - 1.5 * rafton::kPi * x);        // S21
        default: return std::polar(0.02 + 0.05 * x, rafton::kPi / 3 - rafton::kPi * x);      // S12
      }
    };
    const int lineTypes[] = {0, 1, 5, 7, 6, 9};
    const double ninth = rafton::platform::kPixelTolerance;
    for (ChartKind kind : {ChartKind::Smith, ChartKind::Polar})
      for (bool dashed : {false, true}) {
        // The sweeps of the chart drawn in this kind of line.
        std::vector<int> sweeps;
        for (int c = 0; c < (kind == ChartKind::Smith ? 4 : 6); ++c)
          if ((SmithGraph::LineTypeStyle(lineTypes[c]) != Qt::SolidLine) == dashed) sweeps.push_back(c);
        const int curves = static_cast<int>(sweeps.size());
        SmithGraph g;
        SetUpChart(g, kind, curves, n);
        for (int c = 0; c < curves; ++c) {
          const int sweep = sweeps[static_cast<std::size_t>(c)];
          g.SetCurveLineType(c, lineTypes[sweep]);
          g.SetCurveColor(c, QColor::fromHsv(60 * sweep, 255, 180));
          std::vector<SmithGraph::PointEntry> entries(n);
          for (int p = 0; p < n; ++p) {
            const std::complex<double> s = amplifier(100.0 + 10000.0 * p / (n - 1), sweep);
            const std::complex<double> z = (1.0 + s) / (1.0 - s);
            entries[p] = kind == ChartKind::Smith
                             ? SmithGraph::PointEntry{static_cast<float>(z.real()), static_cast<float>(z.imag()),
                                                      SmithGraph::PointWrite::Value}
                             : SmithGraph::PointEntry{static_cast<float>(std::arg(s) * 180.0 / rafton::kPi),
                                                      static_cast<float>(std::abs(s)), SmithGraph::PointWrite::Value};
          }
          QVERIFY(g.SetCurvePoints(c, entries));
        }
        g.SetActionCode(SmithGraph::kActionEndSetUp);
        for (QSize size : {QSize(560, 520), QSize(1920, 1080)}) {
          g.resize(size);
          while (g.ZoomDepth() > 0) g.UndoZoom();
          const std::complex<double> s11 = amplifier(5100.0, 0);
          const std::complex<double> z11 = (1.0 + s11) / (1.0 - s11);
          for (int depth = 0; depth < 3; ++depth) {
            if (depth > 0) {
              const std::optional<QPointF> at =
                  kind == ChartKind::Smith ? g.ChartToPixel(z11.real(), z11.imag())
                                           : g.ChartToPixel(std::arg(s11) * 180.0 / rafton::kPi, std::abs(s11));
              QVERIFY(at);
              const double half = 0.5 * (depth == 1 ? 0.2 : 0.01) * std::min(size.width(), size.height());
              g.ZoomToPixels(*at - QPointF(half, half), *at + QPointF(half, half));
            }
            const QString where = QString("%1 %2 %3x%4 depth %5")
                                      .arg(kind == ChartKind::Smith ? "Smith" : "polar")
                                      .arg(dashed ? "dashed" : "solid")
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(depth);
            // Inside the plot, where the curves show.
            const QRectF plot = QRectF(QPointF(), QSizeF(size)).adjusted(5, 5, -5, -5);
            std::size_t all = 0, drawn = 0;
            for (int c = 0; c < curves; ++c) {
              const auto whole = g.CurvePolylines(c);
              const auto lines = g.DrawnPolylines(c);
              QCOMPARE(lines.size(), whole.size());
              const int type = lineTypes[sweeps[static_cast<std::size_t>(c)]];
              for (std::size_t r = 0; r < whole.size(); ++r) {
                all += whole[r].size();
                drawn += lines[r].size();
                std::vector<std::vector<QPointF>> thinned{lines[r]}, every{whole[r]};
                if (dashed) {
                  // A dashed line is walked along every point, and each
                  // dash thinned as the chart makes its outline.
                  QCOMPARE(lines[r], whole[r]);
                  const QPen pen(Qt::black, SmithGraph::LineTypeWidth(type), SmithGraph::LineTypeStyle(type), Qt::RoundCap,
                                 Qt::RoundJoin);
                  const QRectF picture(QPointF(0.0, 0.0), QSizeF(size));
                  const auto count = static_cast<qsizetype>(whole[r].size());
                  thinned = rafton::platform::DashedOutline::Dashes(pen, whole[r].data(), count, picture, ninth);
                  every = rafton::platform::DashedOutline::Dashes(pen, whole[r].data(), count, picture);
                  QVERIFY2(thinned.size() == every.size(),
                           qPrintable(where + QString(", curve %1: %2 dashes thinned, %3 whole")
                                                  .arg(c)
                                                  .arg(thinned.size())
                                                  .arg(every.size())));
                }
                for (std::size_t i = 0; i < every.size(); ++i) {
                  const double away = rafton::testing::FarthestInside(thinned[i], every[i], plot, ninth);
                  const double missed = rafton::testing::FarthestInside(every[i], thinned[i], plot, ninth);
                  QVERIFY2(away <= ninth + 1e-9 && missed <= ninth + 1e-9,
                           qPrintable(where + QString(", curve %1, line %2: %3 and %4 apart").arg(c).arg(i).arg(away).arg(missed)));
                }
              }
            }
            if (depth == 0 && !dashed)
              QVERIFY2(drawn * 10 < all, qPrintable(where + QString(": %1 of %2 points drawn").arg(drawn).arg(all)));
            const QImage thinnedPicture = g.RenderImage(size);
            g.SetLineTolerance(0.0);
            const QImage plain = g.RenderImage(size);
            g.SetLineTolerance(ninth);
            int changed = 0, most = 0, far = 0;
            for (int y = 0; y < size.height(); ++y)
              for (int x = 0; x < size.width(); ++x) {
                const QRgb a = thinnedPicture.pixel(x, y), b = plain.pixel(x, y);
                if (a == b) continue;
                ++changed;
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                most = std::max(most, d);
                if (d > 29) ++far;
              }
            // Pixels shaded beyond what a ninth of a pixel can move: Qt's
            // every point overlapping its joins, at most one in 12 of the
            // pixels that change along a solid line and one in 40 along
            // a dashed one (whose dashes are short), and none by more
            // than 180 levels.
            QVERIFY2(most <= 180 && far * (dashed ? 40 : 12) <= changed,
                     qPrintable(where + QString(": %1 pixels differ from every point's picture, %2 by more than 29 "
                                                "levels, by %3 at most")
                                            .arg(changed)
                                            .arg(far)
                                            .arg(most)));
          }
        }
      }
  }

  // The curves painted in bands of columns on several cores make the picture
  // one painter makes, pixel for pixel: every line type (hairline dots,
  // wide solid and dashed outlines), lines and dots, whole and zoomed, on
  // both charts, with bands of uneven height.
  void bandsPaintTheOnePaintersPicture() {
    constexpr int n = 3000;
    for (ChartKind kind : {ChartKind::Polar, ChartKind::Smith}) {
      for (rafton::PlotMethod method : {rafton::PlotMethod::Line, rafton::PlotMethod::LineAndPoints}) {
        SmithGraph g;
        g.resize(517, 503);
        g.Reset();
        g.SetChartKind(kind);
        g.SetPlottingMethod(method);
        g.SetCurveCount(10);
        g.SetPointsPerCurve(n);
        if (kind == ChartKind::Polar) {
          g.SetRadialMode(SmithGraph::kRadialFixed);
          g.SetRadialMin(0.0);
          g.SetRadialMax(1.0);
        }
        std::uint32_t seed = 12345;
        const auto jitter = [&seed] {
          seed = seed * 1664525u + 1013904223u;
          return static_cast<double>(seed >> 8) / 16777216.0 - 0.5;
        };
        double deepX = 0.0, deepY = 0.0;
        for (int c = 0; c < 10; ++c) {
          g.SetCurveLineType(c, c);
          g.SetCurveColor(c, QColor::fromHsv(36 * c, 255, 200));
          for (int p = 0; p < n; ++p) {
            const double t = static_cast<double>(p) / (n - 1);
            const double mag = 0.95 - 0.8 * t + 0.01 * jitter();
            const double angle = 720.0 * t + 30.0 * c + 2.0 * jitter();
            if (p % 997 == 500) {
              g.SetPointEmpty(c, p);
            } else if (kind == ChartKind::Polar) {
              g.SetPoint(c, p, static_cast<float>(std::remainder(angle, 360.0)), static_cast<float>(mag));
              if (c == 0 && p == n / 2) {
                deepX = static_cast<float>(std::remainder(angle, 360.0));
                deepY = static_cast<float>(mag);
              }
            } else {
              // The impedance of the reflection mag at angle.
              const std::complex<double> gamma = std::polar(mag, angle * rafton::kPi / 180.0);
              const std::complex<double> z = (1.0 + gamma) / (1.0 - gamma);
              g.SetPoint(c, p, static_cast<float>(z.real()), static_cast<float>(z.imag()));
              if (c == 0 && p == n / 2) {
                deepX = static_cast<float>(z.real());
                deepY = static_cast<float>(z.imag());
              }
            }
          }
        }
        g.SetActionCode(SmithGraph::kActionEndSetUp);
        for (int zoomed : {0, 1, 2}) {
          if (zoomed == 1) g.ZoomToPixels(QPointF(150, 140), QPointF(330, 300));
          if (zoomed == 2) {
            // A hundred times deeper, around a point of the first curve.
            const std::optional<QPointF> at = g.ChartToPixel(deepX, deepY);
            QVERIFY(at);
            g.ZoomToPixels(*at - QPointF(2.5, 2.5), *at + QPointF(2.5, 2.5));
            QCOMPARE(g.ZoomDepth(), 2);
          }
          rafton::SetParallelWorkers(1);
          const std::size_t banded = rafton::platform::PicturesPaintedInBands();
          const QImage one = g.RenderImage(g.size());
          QCOMPARE(rafton::platform::PicturesPaintedInBands(), banded);
          rafton::SetParallelWorkers(7);
          const QImage bands = g.RenderImage(g.size());
          rafton::SetParallelWorkers(0);
          // The curves took the banded path, in more than one band.
          QVERIFY(rafton::platform::PicturesPaintedInBands() > banded);
          int differ = 0;
          for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x) differ += one.pixel(x, y) != bands.pixel(x, y) ? 1 : 0;
          QVERIFY2(differ == 0, qPrintable(QString("%1 %2 zoomed %3: %4 pixels differ")
                                               .arg(kind == ChartKind::Polar ? "polar" : "Smith")
                                               .arg(static_cast<int>(method))
                                               .arg(zoomed)
                                               .arg(differ)));
        }
      }
    }
  }

  // A window scrolled over the chart shows, after every step, what a
  // paint of the whole chart shows, where the chart changed before each
  // step: its data, a colour or a line type. Each step paints the part of
  // the chart in view onto the picture the chart keeps, in bands of its
  // columns (the curves hold points enough for bands).
  void aScrolledChartShowsWhatAWholePaintShows() {
    // Points enough for bands once the solid lines are drawn through the
    // few points that keep them within a ninth of a pixel: the dashed
    // lines keep every point.
    constexpr int n = 8000, curves = 6;
    for (ChartKind kind : {ChartKind::Polar, ChartKind::Smith}) {
      QScrollArea area;
      area.resize(300, 260);
      auto* g = new SmithGraph;
      g->resize(517, 503);
      g->Reset();
      g->SetChartKind(kind);
      g->SetCurveCount(curves);
      g->SetPointsPerCurve(n);
      const auto place = [&](int c, int p, double turn) {
        const double t = static_cast<double>(p) / (n - 1);
        const double mag = 0.9 - 0.7 * t, angle = 700.0 * t + 40.0 * c + turn;
        if (kind == ChartKind::Polar) {
          g->SetPoint(c, p, static_cast<float>(std::remainder(angle, 360.0)), static_cast<float>(mag));
        } else {
          const std::complex<double> gamma = std::polar(mag, angle * rafton::kPi / 180.0);
          const std::complex<double> z = (1.0 + gamma) / (1.0 - gamma);
          g->SetPoint(c, p, static_cast<float>(z.real()), static_cast<float>(z.imag()));
        }
      };
      for (int c = 0; c < curves; ++c) {
        g->SetCurveLineType(c, c * 3 % 10);
        g->SetCurveColor(c, QColor::fromHsv(60 * c, 255, 200));
        for (int p = 0; p < n; ++p) place(c, p, 0.0);
      }
      g->SetActionCode(SmithGraph::kActionEndSetUp);
      area.setWidget(g);
      rafton::SetParallelWorkers(4);
      area.show();
      const bool exposed = QTest::qWaitForWindowExposed(&area);
      QCoreApplication::processEvents();
      const auto shown = [&] { return area.screen()->grabWindow(area.winId()).toImage(); };
      // What each step showed and painted, checked once the worker count
      // is put back.
      struct Step {
        int differ = -1;
        int paints = 0, partPaints = 0;
        std::size_t banded = 0;
        int shapes = 0, outlines = 0;
      };
      std::vector<Step> steps(12);
      for (int step = 0; step < 12 && exposed; ++step) {
        const int c = step % curves;
        switch (step % 3) {
          case 0: g->SetCurveColor(c, QColor::fromHsv((60 * c + 25 * step) % 360, 255, 160)); break;
          case 1: for (int p = 0; p < n; ++p) place(c, p, 3.0 * step); break;
          default: g->SetCurveLineType(c, (g->CurveLineType(c) + 1) % 10); break;
        }
        const int paints = g->PicturePaints(), partPaints = g->PicturePartPaints();
        const int shapes = g->CurveShapesMade(), outlines = g->DashedOutlinesMade();
        const std::size_t banded = rafton::platform::PicturesPaintedInBands();
        QScrollBar* bar = step % 2 == 0 ? area.verticalScrollBar() : area.horizontalScrollBar();
        bar->setValue(bar->value() + (step < 6 ? 17 + step : -(13 + step)));
        QCoreApplication::processEvents();
        Step& s = steps[static_cast<std::size_t>(step)];
        s.paints = g->PicturePaints() - paints;
        s.partPaints = g->PicturePartPaints() - partPaints;
        s.banded = rafton::platform::PicturesPaintedInBands() - banded;
        s.shapes = g->CurveShapesMade() - shapes;
        s.outlines = g->DashedOutlinesMade() - outlines;
        // The viewport as the window shows it, against the same part of a
        // picture of the whole chart painted at once.
        const QPoint at = area.viewport()->mapTo(&area, QPoint(0, 0));
        const QImage scrolled = shown().copy(QRect(at, area.viewport()->size()));
        const QImage whole = g->RenderImage(g->size()).copy(QRect(-g->pos(), area.viewport()->size()));
        if (scrolled.isNull() || scrolled.size() != whole.size()) continue;
        s.differ = 0;
        for (int y = 0; y < whole.height(); ++y)
          for (int x = 0; x < whole.width(); ++x) s.differ += scrolled.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
      }
      rafton::SetParallelWorkers(0);
      QVERIFY(exposed);
      for (std::size_t step = 0; step < steps.size(); ++step) {
        const Step& s = steps[step];
        // The strip of a colour change remakes no curve's shape and no
        // outline; new points or a new line type remake that curve's
        // alone, its outlines where it is dashed.
        const int c = static_cast<int>(step) % curves;
        const bool dashed = SmithGraph::LineTypeStyle(g->CurveLineType(c)) != Qt::SolidLine;
        const bool remade = step % 3 == 0   ? s.shapes == 0 && s.outlines == 0
                            : step % 3 == 1 ? s.shapes == 1 && (s.outlines > 0) == dashed
                                            : s.shapes <= 1 && (s.outlines == 0 || dashed);
        QVERIFY2(s.differ == 0 && s.paints > 0 && s.partPaints == s.paints && s.banded >= 1 && remade,
                 qPrintable(QString("%1, step %2: %3 pixels differ; %4 paints, %5 of a part, %6 in bands; "
                                    "%7 shapes and %8 outlines made")
                                .arg(kind == ChartKind::Polar ? "polar" : "Smith")
                                .arg(step)
                                .arg(s.differ)
                                .arg(s.paints)
                                .arg(s.partPaints)
                                .arg(s.banded)
                                .arg(s.shapes)
                                .arg(s.outlines)));
      }
    }
  }

  // The grid's circles pass through their own points at every zoom depth,
  // where a circle reaches far beyond the picture too: a circle drawn as
  // cubic curves strays from itself by 0.027 % of its radius, tens of pixels
  // in a deep zoom. Each chart is zoomed three times around a point of its
  // rim (the Smith chart's unit circle, the polar chart's outer ring) and of
  // a circle inside it (the resistance circle 1, the ring of magnitude 0.6),
  // and beside every point of its exact circle in view a pixel is dark.
  void gridCirclesLieOnTheirCirclesAtEveryZoom() {
    for (ChartKind kind : {ChartKind::Smith, ChartKind::Polar}) {
      for (bool rim : {true, false}) {
        SmithGraph g;
        g.resize(500, 500);
        SetUpChart(g, kind, 0, 0);
        g.SetForeColor(Qt::black);
        g.SetPlotAreaColor(Qt::white);
        if (kind == ChartKind::Polar) {
          g.SetRadialMode(SmithGraph::kRadialFixed);
          g.SetRadialMin(0.0);
          g.SetRadialMax(1.0);
        }
        // A point of the circle at an angle (degrees) about its centre.
        const auto at = [&](double deg) {
          const double a = deg * rafton::kPi / 180.0;
          if (kind == ChartKind::Polar) return *g.ChartToPixel(deg, rim ? 1.0 : 0.6);
          // Resistance 0 (the rim) or 1 (centre 1/2, radius 1/2).
          const std::complex<double> gamma =
              rim ? std::polar(1.0, a) : std::complex<double>(0.5, 0.0) + std::polar(0.5, a);
          const std::complex<double> z = (1.0 + gamma) / (1.0 - gamma);
          return *g.ChartToPixel(rim ? 0.0 : 1.0, z.imag());
        };
        const double around = 20.0;
        for (int depth = 1; depth <= 3; ++depth) {
          const QPointF centre = at(around);
          g.ZoomToPixels(centre - QPointF(12, 12), centre + QPointF(12, 12));
          QCOMPARE(g.ZoomDepth(), depth);
          const QImage image = g.RenderImage(g.size());
          const QRectF inner = QRectF(QPointF(0, 0), g.size()).adjusted(40, 40, -40, -40);
          int seen = 0, light = 0;
          for (double deg = around - 1.0; deg <= around + 1.0; deg += 1e-5) {
            const QPointF p = at(deg);
            if (!inner.contains(p)) continue;
            ++seen;
            // The pixel the point lies in or one beside it is dark: a line
            // of a pixel centred on a pixel's edge darkens the two halfway.
            const QPoint pixel(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
            int darkest = 255;
            for (int dy = -1; dy <= 1; ++dy)
              for (int dx = -1; dx <= 1; ++dx) darkest = std::min(darkest, qGray(image.pixel(pixel + QPoint(dx, dy))));
            if (darkest > 110) ++light;
          }
          QVERIFY2(seen > 100 && light == 0, qPrintable(QString("%1 %2, zoomed %3 times: %4 of %5 pixels light")
                                                             .arg(kind == ChartKind::Polar ? "polar" : "Smith")
                                                             .arg(rim ? "rim" : "inner circle")
                                                             .arg(depth)
                                                             .arg(light)
                                                             .arg(seen)));
        }
      }
    }
  }

  // A paint of what the kept picture shows already (a repaint with nothing
  // changed, a part of the window uncovered) paints nothing anew, and the
  // window still shows the chart as it stands after every change: its data,
  // colours, texts, view and font. The rectangle of a zoom being dragged
  // goes over the picture and goes with the drag.
  // An undone zoom and a window resized back take the curves' shapes and
  // dashed outlines made for that view before, and show what a fresh chart
  // shows there; a curve whose points changed meanwhile is made again, and
  // it alone.
  void aViewGoneBackToKeepsItsShapes() {
    constexpr int n = 8000, curves = 6;
    for (ChartKind kind : {ChartKind::Polar, ChartKind::Smith}) {
      const auto give = [&](SmithGraph& g, double turn) {
        SetUpChart(g, kind, curves, n);
        for (int c = 0; c < curves; ++c) {
          g.SetCurveLineType(c, c * 3 % 10);
          g.SetCurveColor(c, QColor::fromHsv(60 * c, 255, 200));
          for (int p = 0; p < n; ++p) {
            const double t = static_cast<double>(p) / (n - 1);
            const double mag = 0.9 - 0.7 * t, angle = 700.0 * t + 40.0 * c + (c == 2 ? turn : 0.0);
            if (kind == ChartKind::Polar) {
              g.SetPoint(c, p, static_cast<float>(std::remainder(angle, 360.0)), static_cast<float>(mag));
            } else {
              const std::complex<double> gamma = std::polar(mag, angle * rafton::kPi / 180.0);
              const std::complex<double> z = (1.0 + gamma) / (1.0 - gamma);
              g.SetPoint(c, p, static_cast<float>(z.real()), static_cast<float>(z.imag()));
            }
          }
        }
        g.SetActionCode(SmithGraph::kActionEndSetUp);
      };
      SmithGraph g;
      g.resize(460, 420);
      give(g, 0.0);
      rafton::SetParallelWorkers(4);
      g.show();
      const bool exposed = QTest::qWaitForWindowExposed(&g);
      const auto shown = [&] {
        g.repaint();
        return g.grab().toImage().convertToFormat(QImage::Format_RGB32);
      };
      const auto fresh = [&](double turn) {
        SmithGraph other;
        other.resize(g.size());
        give(other, turn);
        return other.RenderImage(other.size()).convertToFormat(QImage::Format_RGB32);
      };
      // What a step made and whether it showed a fresh chart's picture.
      struct Step {
        const char* what;
        int shapes = -1, outlines = -1;
        bool same = false;
      };
      std::vector<Step> steps;
      const auto step = [&](const char* what, const std::function<void()>& change, double turn) {
        const int shapes = g.CurveShapesMade(), outlines = g.DashedOutlinesMade();
        change();
        const QImage now = shown();
        steps.push_back({what, g.CurveShapesMade() - shapes, g.DashedOutlinesMade() - outlines,
                         turn < 0.0 || now == fresh(turn)});
      };
      (void)shown();
      step("zoom", [&] { g.ZoomToPixels(QPointF(120, 100), QPointF(300, 260)); }, -1.0);
      step("undo", [&] { g.UndoZoom(); }, 0.0);
      step("resize", [&] { g.resize(420, 380); }, -1.0);
      step("resize back", [&] { g.resize(460, 420); }, 0.0);
      step("zoom again", [&] { g.ZoomToPixels(QPointF(120, 100), QPointF(300, 260)); }, -1.0);
      step("new points, undo", [&] {
        give(g, 20.0);
        g.UndoZoom();
      }, 20.0);
      rafton::SetParallelWorkers(0);
      QVERIFY(exposed);
      const bool dashed = SmithGraph::LineTypeStyle(2 * 3 % 10) != Qt::SolidLine;
      for (const Step& st : steps) {
        const std::string_view what(st.what);
        const bool back = what == "undo" || what == "resize back";
        const bool made = what == "new points, undo" ? st.shapes == 1 && (st.outlines > 0) == dashed
                          : back                     ? st.shapes == 0 && st.outlines == 0
                                                     : st.shapes == curves && st.outlines > 0;
        QVERIFY2(made && st.same, qPrintable(QString("%1, %2: %3 shapes and %4 outlines made, %5")
                                                 .arg(kind == ChartKind::Polar ? "polar" : "Smith")
                                                 .arg(st.what)
                                                 .arg(st.shapes)
                                                 .arg(st.outlines)
                                                 .arg(st.same ? "the fresh picture" : "not the fresh picture")));
      }
    }
  }

  void aPaintOfNothingChangedShowsTheKeptPicture() {
    constexpr int n = 400;
    SmithGraph g;
    g.resize(420, 380);
    SetUpChart(g, ChartKind::Polar, 2, n);
    for (int c = 0; c < 2; ++c)
      for (int p = 0; p < n; ++p)
        g.SetPoint(c, p, static_cast<float>(std::remainder(1.5 * p + 90.0 * c, 360.0)),
                   static_cast<float>(0.9 - 0.002 * p));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    const auto shown = [&] {
      QCoreApplication::processEvents();
      return g.screen()->grabWindow(g.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto whole = [&] { return g.RenderImage(g.size()).convertToFormat(QImage::Format_RGB32); };
    QImage last = shown();
    QCOMPARE(last, whole());
    int paints = g.PicturePaints();
    g.repaint();
    g.update(QRect(30, 40, 100, 80));
    QCOMPARE(shown(), last);
    QCOMPARE(g.PicturePaints(), paints);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a point", [&] { g.SetPoint(0, 10, 90.0f, 0.95f); }},
        {"a colour", [&] { g.SetCurveColor(1, QColor(200, 0, 0)); }},
        {"a title", [&] { g.SetTitle("Reflection"); }},
        {"a zoom", [&] { g.ZoomToPixels(QPointF(120, 100), QPointF(300, 260)); }},
        {"its undo", [&] { g.SetActionCode(SmithGraph::kActionUndoZoom); }},
        {"the font", [&] {
           QFont font = g.font();
           font.setPointSizeF(font.pointSizeF() + 3.0);
           g.setFont(font);
         }},
    };
    for (const auto& [what, change] : changes) {
      change();
      const QImage now = shown();
      QVERIFY2(now != last, what);
      QVERIFY2(now == whole(), what);
      QVERIFY2(g.PicturePaints() > paints, what);
      paints = g.PicturePaints();
      last = now;
    }
    // Released where it started, the drag is a click: no zoom.
    const QPoint from(100, 100);
    QTest::mousePress(&g, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&g, from + QPoint(120, 90));
    QVERIFY(shown() != last);
    QTest::mouseRelease(&g, Qt::LeftButton, Qt::NoModifier, from + QPoint(2, 2));
    QCOMPARE(g.ZoomDepth(), 0);
    QCOMPARE(shown(), last);
    QCOMPARE(g.PicturePaints(), paints);
  }

  // Pictures to look at, in the folder RAFTON_SCREENSHOT_DIR names.
  void screenshots() {
    const QString folder = ScreenshotDir();
    if (folder.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    const QColor back(185, 201, 208);
    const QColor sets[] = {QColor(0, 0, 255), QColor(255, 0, 0)};
    const int n = 41;
    auto setUp = [&](SmithGraph& g, ChartKind kind, int curves) {
      g.resize(760, 560);
      g.Reset();
      g.SetChartKind(kind);
      g.SetSurroundColor(back);
      g.SetSecondSurroundColor(back);
      g.SetForeColor(QColor(140, 140, 140));
      g.SetPlotAreaColor(Qt::white);
      g.SetSubtitle("  ");
      g.SetCurveCount(curves);
      g.SetPointsPerCurve(n);
    };
    auto freq = [&](int k) { return QString(" %1").arg(1000 + 125 * k); };

    SmithGraph smith;
    setUp(smith, ChartKind::Smith, 6);
    const char* names[] = {"S11", "S22", "Gamma Opt"};
    const int lineTypes[] = {0, 1, 3};
    int c = 0;
    for (int p = 0; p < 3; ++p) {
      smith.SetCurveLabel(c, names[p]);
      smith.SetLegendEntry(p, c);
      for (int set = 0; set < 2; ++set, ++c) {
        smith.SetCurveLineType(c, lineTypes[p]);
        smith.SetCurveColor(c, sets[set]);
        for (int k = 0; k < n; ++k) {
          const double t = k / double(n - 1);
          Cplx gamma;
          if (p == 0) gamma = std::polar(0.85 - 0.25 * t - 0.1 * set, -2.6 * t - 0.3 - 0.4 * set);
          if (p == 1) gamma = std::polar(0.55 + 0.2 * set, 2.2 - 2.4 * t);
          if (p == 2) gamma = std::polar(0.45 + 0.1 * set, 1.0 + 1.2 * t);
          const Cplx z = geo::ImpedanceFromGamma(gamma);
          smith.SetPoint(c, k, float(z.real()), float(z.imag()));
          smith.SetPointLabel(c, k, freq(k));
        }
      }
    }
    smith.SetActionCode(SmithGraph::kActionEndSetUp);
    QVERIFY(smith.grab().save(folder + "/smith.png"));
    smith.SetPointLabels(true);
    smith.SetPlottingMethod(rafton::PlotMethod::LineAndPoints);
    smith.ZoomToPixels(*smith.ChartToPixel(0.15, 1.5), *smith.ChartToPixel(1.2, 0.0));
    QVERIFY(smith.grab().save(folder + "/smith_zoomed.png"));

    SmithGraph circles;
    setUp(circles, ChartKind::Smith, 3);
    circles.SetSubtitle("Input - Thin line    Output - Thick line");
    for (int k = 0; k < 3; ++k) {
      circles.SetCurveLineType(k, k == 2 ? 6 : 0);
      circles.SetCurveColor(k, sets[k == 2 ? 1 : 0]);
    }
    circles.SetPointsPerCurve(181);
    for (int k = 0; k < 2; ++k) {
      for (int p = 0; p <= 180; ++p) {
        const Cplx z = geo::ImpedanceFromGamma(Cplx(0.3, 0.2) + (0.25 + 0.15 * k) * std::polar(1.0, p * 3.14159265358979 / 90));
        circles.SetPoint(k, p, float(z.real()), float(z.imag()));
      }
    }
    for (int p = 0; p < 4; ++p) circles.SetPointEmpty(2, p);
    circles.SetAnnotationKind(0, SmithGraph::kAnnotationDot);
    const Cplx ms = geo::ImpedanceFromGamma(Cplx(0.3, 0.2));
    circles.SetAnnotationPosition(0, ms.real(), ms.imag());
    circles.SetAnnotationText(0, "MAG 1= 12.30");
    circles.SetAnnotationColor(0, sets[0]);
    circles.SetAnnotationPosition(1, 0.0, 0.0);
    circles.SetAnnotationText(1, "Circles not defined at this frequency");
    circles.SetAnnotationColor(1, sets[1]);
    circles.SetAnnotationPosition(2, 0.65, 0.05);
    circles.SetAnnotationText(2, "Input Stable");
    circles.SetAnnotationColor(2, sets[0]);
    QVERIFY(circles.grab().save(folder + "/circles.png"));

    SmithGraph polar;
    setUp(polar, ChartKind::Polar, 4);
    const char* polarNames[] = {"S11", "S21"};
    c = 0;
    for (int p = 0; p < 2; ++p) {
      polar.SetCurveLabel(c, polarNames[p]);
      polar.SetLegendEntry(p, c);
      for (int set = 0; set < 2; ++set, ++c) {
        polar.SetCurveLineType(c, p == 0 ? 0 : 1);
        polar.SetCurveColor(c, sets[set]);
        for (int k = 0; k < n; ++k) {
          const double t = k / double(n - 1);
          const double angle = p == 0 ? -170.0 * t - 20.0 * set : 160.0 - 250.0 * t;
          double mag = p == 0 ? 0.8 - 0.3 * t : 2.6 - 1.1 * t - 0.3 * set;
          double a = std::fmod(angle + 540.0, 360.0) - 180.0;
          polar.SetPoint(c, k, float(a), float(mag));
          polar.SetPointLabel(c, k, freq(k));
        }
      }
    }
    polar.SetRadialMode(SmithGraph::kRadialAutomatic);
    QVERIFY(polar.grab().save(folder + "/polar.png"));
    polar.SetRadialMode(SmithGraph::kRadialFixed);
    polar.SetRadialMin(0.0);
    polar.SetRadialMax(1.0);
    polar.SetPointLabels(true);
    QVERIFY(polar.grab().save(folder + "/polar_fixed.png"));
    QFile svg(folder + "/smith.svg");
    QVERIFY(svg.open(QIODevice::WriteOnly));
    svg.write(smith.RenderSvg(QSize(500, 500)));
  }

  // ------------------------------------------------------------ far points

  // A dotted sweep with one point ten million times farther out than the
  // rest, and a stretch whose points lie a ten-millionth apart, paints at
  // every zoom down to the ninth by a tenth around that stretch, on both
  // charts and in both widths of dotted line: there the walk along the
  // pattern has gone some 1e17 px beside the picture before it reaches
  // the stretch's segments of some 1e4 px, along which no dot moves its
  // sum on. Each paint ends within a second, and the stretch shows dotted.
  void aDottedSweepToAFarPointPaintsAtEveryZoom() {
    constexpr int n = 10001;
    for (ChartKind kind : {ChartKind::Polar, ChartKind::Smith})
      for (int lineType : {2, 8}) {
        SmithGraph g;
        g.resize(560, 520);
        SetUpChart(g, kind, 1, n);
        if (kind == ChartKind::Polar) {
          g.SetRadialMode(SmithGraph::kRadialFixed);
          g.SetRadialMin(0.0);
          g.SetRadialMax(1.0);
        }
        g.SetCurveLineType(0, lineType);
        g.SetCurveColor(0, Qt::blue);
        const auto s11 = [&](int p) {
          const double x = static_cast<double>(p) / (n - 1);
          if (p == n / 3) return std::polar(5e6, 1.0);
          if (p < n / 2) return std::polar(0.7 - 0.3 * x, -2 * rafton::kPi * x);
          return std::polar(0.45 + 1e-7 * (p - n / 2), -0.6);
        };
        const auto chartPoint = [&](std::complex<double> s) {
          if (kind == ChartKind::Polar) return QPointF(std::arg(s) * 180.0 / rafton::kPi, std::abs(s));
          const std::complex<double> z = (1.0 + s) / (1.0 - s);
          return QPointF(z.real(), z.imag());
        };
        for (int p = 0; p < n; ++p) {
          const QPointF at = chartPoint(s11(p));
          g.SetPoint(0, p, static_cast<float>(at.x()), static_cast<float>(at.y()));
        }
        const QPointF target = chartPoint(s11(3 * n / 4));
        for (int depth = 0; depth <= 9; ++depth) {
          if (depth > 0) {
            const std::optional<QPointF> at = g.ChartToPixel(target.x(), target.y());
            QVERIFY(at);
            g.ZoomToPixels(*at - QPointF(28, 26), *at + QPointF(28, 26));
            QCOMPARE(g.ZoomDepth(), depth);
          }
          QElapsedTimer timer;
          timer.start();
          const QImage picture = g.RenderImage(g.size());
          const qint64 took = timer.elapsed();
          const QString where = QString("%1, line type %2, depth %3")
                                    .arg(kind == ChartKind::Smith ? "Smith" : "polar")
                                    .arg(lineType)
                                    .arg(depth);
          int line = 0;
          for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
              const QRgb c = picture.pixel(x, y);
              if (qBlue(c) > qRed(c) + 60) ++line;
            }
          QVERIFY2(took < 1000, qPrintable(where + QString(": painted in %1 ms").arg(took)));
          if (depth == 9) QVERIFY2(line > 300, qPrintable(where + QString(": %1 pixels of the line").arg(line)));
        }
      }
  }
};

QTEST_MAIN(SmithGraphTest)
#include "tst_smith_graph.moc"
