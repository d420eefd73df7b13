#include <QLineEdit>
#include <QPainter>
#include <QXmlStreamReader>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/open_file_dialog.h"
#include "platform/smith_graph.h"
#include "platform/taken_boxes.h"
#include "sparam/analyser_tools.h"
#include "sparam/frm_sparam.h"
#include "support/analyser_controls.h"
#include "support/frame_harness.h"
#include "support/list_bar_keys.h"

using rafton::platform::ChartKind;
using rafton::platform::SmithGraph;

namespace {

// The first pair of boxes that overlap, as text, or empty.
QString Overlap(const std::vector<QRectF>& a, const std::vector<QRectF>& b, bool same) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = same ? i + 1 : 0; j < b.size(); ++j) {
      if (a[i].intersects(b[j])) {
        return QString("(%1,%2 %3x%4) and (%5,%6 %7x%8)")
            .arg(a[i].x()).arg(a[i].y()).arg(a[i].width()).arg(a[i].height())
            .arg(b[j].x()).arg(b[j].y()).arg(b[j].width()).arg(b[j].height());
      }
    }
  }
  return {};
}

// The boxes grown by a margin on every side.
std::vector<QRectF> Grown(const std::vector<QRectF>& boxes, double margin) {
  std::vector<QRectF> grown;
  for (const QRectF& b : boxes) grown.push_back(b.adjusted(-margin, -margin, margin, margin));
  return grown;
}

// Curves of labelled points, each point's magnitude and angle (degrees).
struct Sweep {
  double magnitude;
  double angleStart;
  double angleStep;
};

void Plot(SmithGraph& g, ChartKind kind, const std::vector<Sweep>& sweeps, int points) {
  g.Reset();
  g.SetChartKind(kind);
  g.SetRadialMode(SmithGraph::kRadialFixed);
  g.SetRadialMin(0.0);
  g.SetRadialMax(1.0);
  g.SetPointLabels(true);
  g.SetCurveCount(static_cast<int>(sweeps.size()));
  g.SetPointsPerCurve(points);
  for (int c = 0; c < static_cast<int>(sweeps.size()); ++c) {
    g.SetCurveLabel(c, QString("set %1").arg(c + 1));
    g.SetLegendEntry(c, c);
    for (int p = 0; p < points; ++p) {
      const double angle = sweeps[c].angleStart + p * sweeps[c].angleStep;
      if (kind == ChartKind::Polar) {
        g.SetPoint(c, p, static_cast<float>(angle), static_cast<float>(sweeps[c].magnitude));
      } else {
        // The same reflection coefficient as a normalised impedance.
        const std::complex<double> gamma = std::polar(sweeps[c].magnitude, angle * 3.14159265358979 / 180.0);
        const std::complex<double> z = (1.0 + gamma) / (1.0 - gamma);
        g.SetPoint(c, p, static_cast<float>(z.real()), static_cast<float>(z.imag()));
      }
      // Frequencies 1000 to 2000 MHz as the displays write them.
      g.SetPointLabel(c, p, " " + QString::number(1000 + 1000 * p / std::max(1, points - 1)));
    }
  }
  g.SetActionCode(SmithGraph::kActionEndSetUp);
}

// Boxes a caller might hand the box code by mistake, among ordinary ones:
// negative sizes, edges that are not numbers or infinite, boxes far larger
// than any widget, of no area, and narrower or lower than a pixel.
std::vector<QRectF> OddBoxes() {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  return {QRectF(10, 10, 30, 12),      QRectF(35, 15, 20, 12),   QRectF(60, 40, -25, -12),
          QRectF(50, 5, -40, 10),      QRectF(5, 30, 20, -15),   QRectF(nan, 10, 30, 12),
          QRectF(10, nan, 30, 12),     QRectF(10, 10, nan, 12),  QRectF(10, 10, 30, nan),
          QRectF(-inf, 20, 10, 5),     QRectF(0, 20, inf, 5),    QRectF(20, -inf, 5, inf),
          QRectF(-inf, -inf, inf, inf), QRectF(-1e300, 18, 2e300, 3), QRectF(-5e6, -5e6, 1e7, 1e7),
          QRectF(30, 1e9, 10, 10),     QRectF(20, 20, 0, 10),    QRectF(20, 20, 10, 0),
          QRectF(22.3, 14.1, 0.4, 6.0), QRectF(12.0, 33.2, 9.0, 0.5), QRectF(70.5, 60.5, 0.99, 0.99)};
}

// The boxes of the chart's own texts a label keeps clear of, found from
// what the chart draws and measured here: each text the chart's picture
// writes in the chart's font, bold (the title) or not (the grid's values
// and a subtitle), but the legend's entries, measured from its baseline;
// and the legend's frame: each framed rectangle the picture draws after the
// plot's frame, its first.
std::vector<QRectF> ChartTextBoxes(const SmithGraph& g) {
  const QStringList legend = g.LegendLabels();
  std::vector<QRectF> boxes, framed;
  // The picture gives a text's size in pixels at 96 to the inch; the
  // point labels' font is smaller than the chart's.
  const double pixelsOfFont = g.font().pointSizeF() * 96.0 / 72.0;
  QXmlStreamReader svg(g.RenderSvg(g.size()));
  // The stroke of each group the reader is in.
  QStringList strokes;
  while (!svg.atEnd()) {
    const QXmlStreamReader::TokenType token = svg.readNext();
    if (token == QXmlStreamReader::EndElement && svg.name() == QLatin1String("g")) strokes.removeLast();
    if (token != QXmlStreamReader::StartElement) continue;
    const QXmlStreamAttributes a = svg.attributes();
    if (svg.name() == QLatin1String("g")) {
      strokes << (a.hasAttribute("stroke") ? a.value("stroke").toString() : (strokes.isEmpty() ? "none" : strokes.last()));
    } else if (svg.name() == QLatin1String("rect")) {
      if (!strokes.isEmpty() && strokes.last() != "none")
        framed.emplace_back(a.value("x").toDouble(), a.value("y").toDouble(), a.value("width").toDouble(),
                            a.value("height").toDouble());
    } else if (svg.name() == QLatin1String("text")) {
      const QPointF baseline(a.value("x").toDouble(), a.value("y").toDouble());
      QFont font = g.font();
      font.setBold(a.value("font-weight").toInt() > 500);
      const QFontMetricsF fm(font);
      const double size = a.value("font-size").toDouble();
      const QString text = svg.readElementText();
      if (size > 0.95 * pixelsOfFont && !legend.contains(text))
        boxes.emplace_back(baseline.x(), baseline.y() - fm.ascent(), fm.horizontalAdvance(text),
                           fm.ascent() + fm.descent());
    }
  }
  for (std::size_t i = 1; i < framed.size(); ++i) boxes.push_back(framed[i]);
  return boxes;
}

// The first box of the chart's account with no drawn box within a 32nd of
// a pixel of it, or of the drawn boxes with none in the account, as text.
QString UnlikeTheDrawnTexts(const std::vector<QRectF>& account, const std::vector<QRectF>& drawn) {
  const auto near = [](const QRectF& a, const QRectF& b) {
    constexpr double kClose = 1.0 / 32.0;
    return std::abs(a.left() - b.left()) <= kClose && std::abs(a.top() - b.top()) <= kClose &&
           std::abs(a.right() - b.right()) <= kClose && std::abs(a.bottom() - b.bottom()) <= kClose;
  };
  const auto text = [](const char* what, const QRectF& b) {
    return QString("%1 (%2,%3 %4x%5)").arg(what).arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height());
  };
  for (const QRectF& a : account)
    if (std::none_of(drawn.begin(), drawn.end(), [&](const QRectF& d) { return near(a, d); }))
      return text("kept clear of but not drawn:", a);
  for (const QRectF& d : drawn)
    if (std::none_of(account.begin(), account.end(), [&](const QRectF& a) { return near(a, d); }))
      return text("drawn but not kept clear of:", d);
  return {};
}

// The polar chart's labels placed by the plain rule, without the chart's
// shortcuts: curve by curve and point by point, first come first placed,
// each label tried above right of its point, below right, above left and
// below left, 4 pixels off it, and placed at the first place whose box lies
// inside the plot and, grown by a space of the label font on every side,
// meets no label placed before it and none of the chart's own texts (the
// grid's texts, the legend, the title); a label with no such place is left
// out. The chart has no reserved edge.
struct LabelledPoint {
  double angle, magnitude;
  QString label;  // blank: none
};
std::vector<QRectF> PolarLabelsByThePlainRule(const SmithGraph& g, const std::vector<std::vector<LabelledPoint>>& curves) {
  QFont font = g.font();
  font.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.85));
  const QFontMetricsF fm(font);
  const QRectF inside = QRectF(4, 4, g.width() - 8, g.height() - 8).adjusted(1, 1, -1, -1);
  const double space = fm.horizontalAdvance(QLatin1Char(' '));
  // The chart's own account of its texts, held to the boxes found from
  // its picture, which puts a text's start on a 64th of a pixel: the
  // placing is compared with the chart's to the last bit.
  std::vector<QRectF> taken = g.LabelReservedRects();
  const QString unlike = UnlikeTheDrawnTexts(taken, ChartTextBoxes(g));
  QTest::qVerify(unlike.isEmpty(), "the chart's texts kept clear of are those it draws", qPrintable(unlike), __FILE__,
                 __LINE__);
  std::vector<QRectF> placed;
  for (const std::vector<LabelledPoint>& curve : curves) {
    for (const LabelledPoint& point : curve) {
      const QString text = point.label.trimmed();
      // The chart holds its points in single precision.
      const std::optional<QPointF> at =
          g.ChartToPixel(static_cast<float>(point.angle), static_cast<float>(point.magnitude));
      if (point.magnitude < 0.0 || text.isEmpty() || !at) continue;
      const double w = fm.horizontalAdvance(text);
      const QPointF baselines[] = {{at->x() + 4, at->y() - 4},
                                   {at->x() + 4, at->y() + 4 + fm.ascent()},
                                   {at->x() - 4 - w, at->y() - 4},
                                   {at->x() - 4 - w, at->y() + 4 + fm.ascent()}};
      for (const QPointF& baseline : baselines) {
        const QRectF box(baseline.x(), baseline.y() - fm.ascent(), w, fm.ascent() + fm.descent());
        if (!inside.contains(box)) continue;
        const QRectF grown = box.adjusted(-space, -space, space, space);
        if (std::any_of(taken.begin(), taken.end(), [&](const QRectF& t) { return t.intersects(grown); })) continue;
        taken.push_back(box);
        placed.push_back(box);
        break;
      }
    }
  }
  return placed;
}

// The points written to a polar chart of range 0 to 1 (a gap where the
// label is null and the magnitude negative), with a title and a legend
// entry for each curve where `dressed`.
void WriteLabelled(SmithGraph& g, const std::vector<std::vector<LabelledPoint>>& curves, bool dressed = false) {
  g.Reset();
  if (dressed) g.SetTitle("S11 and S21");
  g.SetChartKind(ChartKind::Polar);
  g.SetRadialMode(SmithGraph::kRadialFixed);
  g.SetRadialMin(0.0);
  g.SetRadialMax(1.0);
  g.SetPointLabels(true);
  g.SetCurveCount(static_cast<int>(curves.size()));
  std::size_t longest = 0;
  for (const auto& curve : curves) longest = std::max(longest, curve.size());
  g.SetPointsPerCurve(static_cast<int>(longest));
  for (int c = 0; c < static_cast<int>(curves.size()); ++c) {
    if (dressed) {
      g.SetCurveLabel(c, QString("Data set %1").arg(c + 1));
      g.SetLegendEntry(c, c);
    }
    for (int p = 0; p < static_cast<int>(curves[c].size()); ++p) {
      const LabelledPoint& point = curves[c][p];
      if (point.magnitude < 0.0) {
        g.SetPointEmpty(c, p);
        continue;
      }
      g.SetPoint(c, p, static_cast<float>(point.angle), static_cast<float>(point.magnitude));
      g.SetPointLabel(c, p, point.label);
    }
  }
  g.SetActionCode(SmithGraph::kActionEndSetUp);
}

// Random curves as the analyser draws them and worse: sweeps dense and
// sparse, turning and crossing, points at one place, by the rim and past
// it, gaps, blank labels, and labels of a few widths, shared by the curves
// at each point as frequencies are.
std::vector<std::vector<LabelledPoint>> RandomCurves(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const int curveCount = 1 + static_cast<int>(unit(random) * 6);
  const int points = 1 + static_cast<int>(std::pow(unit(random), 2.0) * 3000);
  const QString texts[] = {" 1000", " 1850.5", " 10100", "-3", " 999.9999", "  ", " 2"};
  std::vector<QString> labels;
  for (int p = 0; p < points; ++p) {
    labels.push_back(unit(random) < 0.8 ? " " + QString::number(1000 + p) : texts[static_cast<int>(unit(random) * 7)]);
  }
  std::vector<std::vector<LabelledPoint>> curves(static_cast<std::size_t>(curveCount));
  for (auto& curve : curves) {
    const double start = 360.0 * unit(random) - 180.0;
    const double turn = (unit(random) - 0.5) * 720.0;
    const double m0 = unit(random) * 1.1, m1 = unit(random) * 1.1;
    for (int p = 0; p < points; ++p) {
      const double t = points > 1 ? static_cast<double>(p) / (points - 1) : 0.0;
      LabelledPoint point{start + turn * t, m0 + (m1 - m0) * t, labels[static_cast<std::size_t>(p)]};
      const double odd = unit(random);
      if (odd < 0.01) point.magnitude = -1.0;  // a gap
      else if (odd < 0.02) point = {0.0, 0.0, point.label};  // the centre
      else if (odd < 0.03) point.magnitude = 0.99 + 0.02 * unit(random);  // by the rim
      curve.push_back(point);
    }
  }
  return curves;
}

QString Differ(const std::vector<QRectF>& chart, const std::vector<QRectF>& plain) {
  if (chart.size() != plain.size())
    return QString("%1 labels placed, %2 by the plain rule").arg(chart.size()).arg(plain.size());
  for (std::size_t i = 0; i < chart.size(); ++i) {
    if (chart[i] != plain[i])
      return QString("label %1 at (%2,%3), by the plain rule at (%4,%5)")
          .arg(i).arg(chart[i].x()).arg(chart[i].y()).arg(plain[i].x()).arg(plain[i].y());
  }
  return {};
}

// The pixels the point labels' glyphs touch, found from the chart's
// picture: each text of the label font it writes, drawn at its place.
QImage LabelGlyphs(const SmithGraph& g) {
  QFont font = g.font();
  font.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.85));
  QImage glyphs(g.size(), QImage::Format_ARGB32_Premultiplied);
  glyphs.fill(Qt::transparent);
  QPainter painter(&glyphs);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const double pixelsOfFont = font.pointSizeF() * 96.0 / 72.0;
  QXmlStreamReader svg(g.RenderSvg(g.size()));
  while (!svg.atEnd()) {
    if (svg.readNext() != QXmlStreamReader::StartElement || svg.name() != QLatin1String("text")) continue;
    const QXmlStreamAttributes a = svg.attributes();
    const double size = a.value("font-size").toDouble();
    const QPointF baseline(a.value("x").toDouble(), a.value("y").toDouble());
    const QString text = svg.readElementText();
    if (std::abs(size - pixelsOfFont) < 0.05 * pixelsOfFont) painter.drawText(baseline, text);
  }
  return glyphs;
}

// How many of the labels, of their boxes, have a glyph pixel that differs
// between two pictures.
int LabelsThatDiffer(const std::vector<QRectF>& labels, const QImage& glyphs, const QImage& a, const QImage& b) {
  int differ = 0;
  for (const QRectF& box : labels) {
    const QRect around = box.adjusted(-2, -2, 2, 2).toAlignedRect() & a.rect();
    bool same = true;
    for (int y = around.top(); y <= around.bottom() && same; ++y)
      for (int x = around.left(); x <= around.right() && same; ++x)
        same = qAlpha(glyphs.pixel(x, y)) == 0 || a.pixel(x, y) == b.pixel(x, y);
    differ += same ? 0 : 1;
  }
  return differ;
}

}  // namespace

class ChartLabelsTest : public QObject, public FrameHarness {
  Q_OBJECT

 private slots:
  // Zoomed at the design size, the Smith chart's rim values stand in the
  // strip its readouts reserve wherever no readout covers them ("0", "j0.2"
  // and "-j0.2" left of the rim), and a value a readout or the plot's edge
  // would cut is left out: every value shown by the chart without its
  // readouts and missing with them would meet one.
  void rimValuesStandBesideTheReadouts_data() {
    QTest::addColumn<QPointF>("from");  // the zoom's corners, as parts of the rim's square
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("cut");  // by a readout
    QTest::addColumn<QString>("beyond");  // the plot's edge
    QTest::newRow("a little zoomed") << QPointF(0.08, 0.08) << QPointF(0.92, 0.92) << "0 j0.2 -j0.2" << ""
                                     << "j1.0 -j1.0";
    QTest::newRow("the left half") << QPointF(0.0, 0.2) << QPointF(0.6, 0.8) << "0 j0.2 -j0.2" << "" << "j0.5 j1.0";
    QTest::newRow("j0.2 under a readout") << QPointF(0.1, 0.3) << QPointF(0.5, 0.7) << "0 -j0.2" << "j0.2" << "j0.5";
  }
  void rimValuesStandBesideTheReadouts() {
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QString, kept);
    QFETCH(QString, cut);
    QFETCH(QString, beyond);
    Start();
    const auto files = std::make_unique<rafton::platform::OpenFileRecorder>();
    auto* form = Open<frmSparam>(kAnalyserKey, "frmSparam");
    QVERIFY(form);
    form->DispatchToolCommand(QString::fromStdString(rafton::sparam::ExampleOf(1).toolId));
    if (QWidget* box = frame->FindForm("frmInfo")) box->close();
    Flush();
    SmithGraph* g = analyser_controls::peSmith(form);
    QVERIFY(g->isVisible());
    std::vector<QRectF> readouts;
    for (const QLineEdit* r : {analyser_controls::txtSmithGamma(form), analyser_controls::txtZNorm(form),
                               analyser_controls::txtYNorm(form)})
      readouts.emplace_back(g->mapFrom(r->parentWidget(), r->geometry().topLeft()), r->size());
    const QRectF rim = g->RimRect();
    const auto at = [&](const QPointF& part) { return rim.topLeft() + QPointF(part.x() * rim.width(), part.y() * rim.height()); };
    g->ZoomToPixels(at(from), at(to));
    QCOMPARE(g->ZoomDepth(), 1);
    const QStringList texts = g->GridLabelTexts();
    const std::vector<QRectF> boxes = g->GridLabelRects();
    for (const QString& value : kept.split(' '))
      QVERIFY2(texts.contains(value), qPrintable(value + " left out; shown: " + texts.join(' ')));
    const QRectF plot = QRectF(g->rect()).adjusted(5, 5, -5, -5);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      QVERIFY2(plot.contains(boxes[i]), qPrintable(texts[int(i)]));
      QCOMPARE(Overlap({boxes[i]}, readouts, false), QString());
    }
    // Without the readouts over it the chart shows these and perhaps more;
    // each it shows more a readout would cut.
    g->SetLeftCovers({QRectF(-10, -10, 1, 1)});
    const QStringList bare = g->GridLabelTexts();
    const std::vector<QRectF> bareBoxes = g->GridLabelRects();
    g->SetLeftCovers(readouts);
    for (const QString& text : texts) QVERIFY2(bare.contains(text), qPrintable(text));
    for (int i = 0; i < bare.size(); ++i)
      if (!texts.contains(bare[i]))
        QVERIFY2(!Overlap({bareBoxes[std::size_t(i)]}, readouts, false).isEmpty(), qPrintable(bare[i] + " left out"));
    for (const QString& value : cut.split(' ', Qt::SkipEmptyParts))
      QVERIFY2(bare.contains(value) && !texts.contains(value), qPrintable(value));
    for (const QString& value : beyond.split(' ', Qt::SkipEmptyParts)) QVERIFY2(!bare.contains(value), qPrintable(value));
    Stop();
  }

  // Two data sets whose sweeps run side by side (or over each other): no
  // label covers another, a grid value, the legend, or lies outside the
  // plot; a label with no clear place is left out, the others stay.
  void pointLabelsStandClear_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("secondMagnitude");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("leastShown");
    QTest::newRow("polar, sets side by side") << int(ChartKind::Polar) << 0.86 << 11 << 11;
    QTest::newRow("polar, sets over each other") << int(ChartKind::Polar) << 0.9 << 11 << 11;
    QTest::newRow("polar, long sweeps") << int(ChartKind::Polar) << 0.86 << 2001 << 11;
    QTest::newRow("smith, sets side by side") << int(ChartKind::Smith) << 0.86 << 11 << 11;
  }
  void pointLabelsStandClear() {
    QFETCH(int, kind);
    QFETCH(double, secondMagnitude);
    QFETCH(int, points);
    QFETCH(int, leastShown);
    SmithGraph g;
    g.resize(520, 360);
    // The sweeps end where the grid's texts are: on the real axis (0 and
    // 180 degrees) and by the rim.
    Plot(g, static_cast<ChartKind>(kind), {{0.9, 0.0, -180.0 / 10}, {secondMagnitude, 0.0, -180.0 / 10}}, points);
    const std::vector<QRectF> labels = g.PointLabelRects();
    QVERIFY(static_cast<int>(labels.size()) >= leastShown);
    QVERIFY(static_cast<int>(labels.size()) <= 2 * points);
    QCOMPARE(Overlap(labels, labels, true), QString());
    QCOMPARE(Overlap(labels, g.GridLabelRects(), false), QString());
    const QRectF all(QPointF(0, 0), QSizeF(g.size()));
    for (const QRectF& box : labels) QVERIFY(all.contains(box));
  }

  // Dense sweeps of two sets crossing, at the analyser's chart size, as a
  // long grid labels them: no two labels' texts, and no label and a text of
  // the chart's own, come nearer than a space of the label font in any
  // direction, so that none reads as one number with another ("1795.05"
  // beside "2382.5" above or below it as well as on its line).
  void pointLabelsKeepASpaceApart_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("points");
    QTest::newRow("polar, 101 points") << int(ChartKind::Polar) << 101;
    QTest::newRow("polar, 32767 points") << int(ChartKind::Polar) << 32767;
    QTest::newRow("smith, 1001 points") << int(ChartKind::Smith) << 1001;
  }
  void pointLabelsKeepASpaceApart() {
    QFETCH(int, kind);
    QFETCH(int, points);
    SmithGraph g;
    g.resize(640, 420);
    Plot(g, static_cast<ChartKind>(kind), {{0.9, 170.0, -340.0 / points}, {0.6, -170.0, 340.0 / points}}, points);
    g.SetTitle("S11 and S21");
    for (int c = 0; c < 2; ++c)
      for (int p = 0; p < points; ++p)
        g.SetPointLabel(c, p, " " + QString::number(1000.0 + 1500.0 * p / (points - 1) + 0.01 * c, 'f', 2));
    QFont font = g.font();
    font.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.85));
    const double space = QFontMetricsF(font).horizontalAdvance(QLatin1Char(' '));
    QVERIFY(space >= 1.0);
    const std::vector<QRectF> labels = g.PointLabelRects();
    QVERIFY(labels.size() > 20);
    const auto apart = [](const QRectF& a, const QRectF& b) {
      return std::max({b.left() - a.right(), a.left() - b.right(), b.top() - a.bottom(), a.top() - b.bottom()});
    };
    const std::vector<QRectF> texts = g.LabelReservedRects();
    for (std::size_t i = 0; i < labels.size(); ++i) {
      for (std::size_t j = i + 1; j < labels.size(); ++j)
        QVERIFY2(apart(labels[i], labels[j]) >= space,
                 qPrintable(QString("labels %1 and %2 are %3 px apart").arg(i).arg(j).arg(apart(labels[i], labels[j]))));
      for (const QRectF& text : texts)
        QVERIFY2(apart(labels[i], text) >= space, qPrintable(QString("label %1 is %2 px from a text of the chart")
                                                                 .arg(i).arg(apart(labels[i], text))));
    }
  }

  // A frequency label never touches a grid value: points all round the
  // rings' values below the real axis and the angles by the rim keep their
  // labels at least a small gap from them.
  void pointLabelsKeepAGapFromTheGridTexts() {
    SmithGraph g;
    g.resize(520, 360);
    int placed = 0;
    for (double magnitude = 0.15; magnitude < 1.0; magnitude += 0.0125) {
      for (double angle : {-12.0, -6.0, -2.0, 2.0, 6.0, 174.0, 180.0, 186.0, 88.0, -88.0}) {
        Plot(g, ChartKind::Polar, {{magnitude, angle, 0.0}}, 1);
        const std::vector<QRectF> labels = g.PointLabelRects();
        placed += static_cast<int>(labels.size());
        const QString meet = Overlap(Grown(labels, 1.5), g.GridLabelRects(), false);
        QVERIFY2(meet.isEmpty(), qPrintable(QString("|G| %1 at %2: %3").arg(magnitude).arg(angle).arg(meet)));
      }
    }
    QVERIFY(placed > 400);  // most points find a clear place
  }

  // The grid's values never run together, however small the chart: where
  // it has no room for all of them some are left out, and with room
  // enough every one shows.
  void gridValuesStayApartAtAnySize_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("radialMin");
    QTest::addColumn<double>("radialMax");
    QTest::addColumn<int>("all");  // values shown on a large chart
    QTest::newRow("smith") << int(ChartKind::Smith) << 0.0 << 1.0 << 17;
    QTest::newRow("polar 0 to 1") << int(ChartKind::Polar) << 0.0 << 1.0 << 17;
    QTest::newRow("polar 0.2 to 1.2") << int(ChartKind::Polar) << 0.2 << 1.2 << 18;
    QTest::newRow("polar 0 to 2.5") << int(ChartKind::Polar) << 0.0 << 2.5 << 17;
  }
  void gridValuesStayApartAtAnySize() {
    QFETCH(int, kind);
    QFETCH(double, radialMin);
    QFETCH(double, radialMax);
    QFETCH(int, all);
    SmithGraph g;
    Plot(g, static_cast<ChartKind>(kind), {}, 0);
    g.SetRadialMin(radialMin);
    g.SetRadialMax(radialMax);
    for (const QSize size : {QSize(700, 700), QSize(640, 330), QSize(300, 200), QSize(200, 200), QSize(120, 90),
                             QSize(60, 60)}) {
      g.resize(size);
      const std::vector<QRectF> boxes = g.GridLabelRects();
      QVERIFY(!boxes.empty());
      if (size.height() >= 330) QCOMPARE(static_cast<int>(boxes.size()), all);
      const QString meet = Overlap(Grown(boxes, 1.0), Grown(boxes, 1.0), true);
      QVERIFY2(meet.isEmpty(), qPrintable(QString("%1x%2: %3").arg(size.width()).arg(size.height()).arg(meet)));
    }
  }

  // Where a small chart has room for only some of its values, those that
  // matter most stay: on the Smith chart the centre's 1.0, the rim's ends
  // and j1.0 and -j1.0 before the values farther out; on the polar chart
  // the range's ends and the right angles; and where there is room for
  // half the rings, every other one.
  void gridValuesByImportance_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("radialMin");
    QTest::addColumn<double>("radialMax");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("shown");
    const int smith = int(ChartKind::Smith);
    const int polar = int(ChartKind::Polar);
    QTest::newRow("smith 160x120") << smith << 0.0 << 1.0 << QSize(160, 120)
                                   << "1.0 0 \u221E j1.0 -j1.0 j0.5 j2.0 j0.2 -j0.2 j5.0 -j5.0";
    QTest::newRow("smith 120x90") << smith << 0.0 << 1.0 << QSize(120, 90) << "1.0 \u221E -j1.0 j2.0";
    QTest::newRow("smith 60x60") << smith << 0.0 << 1.0 << QSize(60, 60) << "1.0 \u221E -j0.5";
    const QString angles = "0\u00B0 90\u00B0 180\u00B0 -90\u00B0 30\u00B0 60\u00B0 120\u00B0 150\u00B0 -150\u00B0 "
                           "-120\u00B0 -60\u00B0 -30\u00B0";
    QTest::newRow("polar 0 to 1, 300x200") << polar << 0.0 << 1.0 << QSize(300, 200) << "1 0.8 0.4 " + angles;
    QTest::newRow("polar 0 to 1, 160x120") << polar << 0.0 << 1.0 << QSize(160, 120)
                                           << "1 0.6 0\u00B0 90\u00B0 180\u00B0 -90\u00B0 30\u00B0 150\u00B0 -150\u00B0";
    QTest::newRow("polar 0 to 1, 120x90") << polar << 0.0 << 1.0 << QSize(120, 90)
                                          << "1 0\u00B0 90\u00B0 180\u00B0 -120\u00B0";
    // At 60x60 "180°" would reach past the plot's left edge.
    QTest::newRow("polar 0 to 1, 60x60") << polar << 0.0 << 1.0 << QSize(60, 60) << "1 0\u00B0 60\u00B0";
    QTest::newRow("polar 0.2 to 1.2, 300x200") << polar << 0.2 << 1.2 << QSize(300, 200) << "1.2 0.2 0.8 " + angles;
    QTest::newRow("polar 0.2 to 1.2, 160x120")
        << polar << 0.2 << 1.2 << QSize(160, 120)
        << "1.2 0.2 0\u00B0 90\u00B0 180\u00B0 -90\u00B0 30\u00B0 150\u00B0 -150\u00B0";
    QTest::newRow("polar 0 to 2.5, 300x200") << polar << 0.0 << 2.5 << QSize(300, 200) << "2.5 1.5 0.5 " + angles;
  }
  void gridValuesByImportance() {
    QFETCH(int, kind);
    QFETCH(double, radialMin);
    QFETCH(double, radialMax);
    QFETCH(QSize, size);
    QFETCH(QString, shown);
    SmithGraph g;
    Plot(g, static_cast<ChartKind>(kind), {}, 0);
    g.SetRadialMin(radialMin);
    g.SetRadialMax(radialMax);
    g.resize(size);
    QCOMPARE(g.GridLabelTexts().join(' '), shown);
  }

  // Annotations written close together (a gain and a noise label a few
  // pixels apart, messages at one point) stand clear of each other's texts
  // and markers, each near its own place.
  void annotationTextsStandApart() {
    SmithGraph g;
    g.resize(300, 260);
    Plot(g, ChartKind::Smith, {}, 0);
    struct Note {
      double r, x;
      int kind;
      const char* text;
    };
    const Note notes[] = {{1.1, 0.04, SmithGraph::kAnnotationDot, "MAG 1= 12.27"},
                          {1.1, -0.04, SmithGraph::kAnnotationCross, "NFmin 1= 1.74"},
                          {1.3, 0.0, SmithGraph::kAnnotationSquare, ""},
                          {0.0, 0.0, SmithGraph::kAnnotationText, "Circles not defined at this frequency"},
                          {0.0, 0.0, SmithGraph::kAnnotationText, "Circles not defined at this frequency"}};
    std::vector<QRectF> markers;
    for (int i = 0; i < 5; ++i) {
      g.SetAnnotationKind(i, notes[i].kind);
      g.SetAnnotationPosition(i, notes[i].r, notes[i].x);
      g.SetAnnotationText(i, notes[i].text);
      const QPointF at = *g.ChartToPixel(notes[i].r, notes[i].x);
      if (notes[i].kind != SmithGraph::kAnnotationText) markers.emplace_back(at.x() - 4, at.y() - 4, 8, 8);
    }
    const std::vector<QRectF> texts = g.AnnotationRects();
    QCOMPARE(texts.size(), std::size_t(4));
    QCOMPARE(Overlap(texts, texts, true), QString());
    QCOMPARE(Overlap(texts, markers, false), QString());
    // A grid value under a text goes whole, leaving no fragment beside it.
    QCOMPARE(Overlap(texts, g.GridLabelRects(), false), QString());
    const int line = g.fontMetrics().height();
    for (int i : {0, 1}) {
      const QPointF at = *g.ChartToPixel(notes[i].r, notes[i].x);
      QVERIFY(std::abs(texts[i].center().y() - at.y()) < line);
    }
  }

  // The labels are placed once for each change of what they depend on: a
  // second paint, copy or readout of the same chart takes them as placed;
  // a new label, a new size or a zoom places them again.
  void labelsArePlacedOncePerChange() {
    SmithGraph g;
    g.resize(520, 360);
    Plot(g, ChartKind::Polar, {{0.9, 0.0, -18.0 / 40}, {0.86, 0.0, -18.0 / 40}}, 401);
    const std::vector<QRectF> first = g.PointLabelRects();
    QVERIFY(first.size() > 20);
    int placed = g.PointLabelPlacements();
    QVERIFY(g.PointLabelRects() == first);
    QCOMPARE(g.PointLabelPlacements(), placed);
    g.grab();
    placed = g.PointLabelPlacements();
    g.grab();
    QCOMPARE(g.PointLabelPlacements(), placed);
    g.RenderImage(g.size());
    placed = g.PointLabelPlacements();
    g.RenderImage(g.size());
    QCOMPARE(g.PointLabelPlacements(), placed);
    g.SetPointLabel(0, 0, " 999");
    g.grab();
    g.grab();
    QCOMPARE(g.PointLabelPlacements(), placed + 1);
    g.resize(400, 300);
    g.grab();
    g.grab();
    QCOMPARE(g.PointLabelPlacements(), placed + 2);
    const std::vector<QRectF> unzoomed = g.PointLabelRects();
    g.ZoomToPixels(QPointF(100, 50), QPointF(300, 250));
    g.grab();
    QCOMPARE(g.PointLabelPlacements(), placed + 3);
    // Back to the view placed before, the labels placed for it are taken.
    g.UndoZoom();
    g.grab();
    QCOMPARE(g.PointLabelPlacements(), placed + 3);
    QVERIFY(g.PointLabelRects() == unzoomed);
  }

  // A view the undoing of a zoom goes back to takes the labels placed for
  // it before, which are those the plain rule places there; where a label
  // or the size changed in between, they are placed anew.
  void undoingAZoomTakesThePlacingOfItsView() {
    std::mt19937 random(19);
    SmithGraph g;
    const auto zoom = [&](double from, double to) {
      g.ZoomToPixels(QPointF(g.width() * from, g.height() * from), QPointF(g.width() * to, g.height() * to));
    };
    for (int round = 0; round < 12; ++round) {
      g.resize(round % 2 == 0 ? QSize(520, 360) : QSize(900, 640));
      std::vector<std::vector<LabelledPoint>> curves = RandomCurves(random);
      WriteLabelled(g, curves);
      const auto plain = [&](const char* where) {
        const QString differ = Differ(g.PointLabelRects(), PolarLabelsByThePlainRule(g, curves));
        return differ.isEmpty() ? differ : QString("round %1, %2: %3").arg(round).arg(where, differ);
      };
      const std::vector<QRectF> full = g.PointLabelRects();
      zoom(0.2, 0.7);
      const std::vector<QRectF> once = g.PointLabelRects();
      zoom(0.3, 0.6);
      g.PointLabelRects();
      const int placed = g.PointLabelPlacements();
      g.UndoZoom();
      QString differs = plain("one undo of two");
      QVERIFY2(differs.isEmpty(), qPrintable(differs));
      QVERIFY(g.PointLabelRects() == once);
      g.UndoZoom();
      differs = plain("two undos of two");
      QVERIFY2(differs.isEmpty(), qPrintable(differs));
      QVERIFY(g.PointLabelRects() == full);
      QCOMPARE(g.PointLabelPlacements(), placed);
      // A label changed while zoomed: the view before is placed anew.
      zoom(0.2, 0.7);
      g.PointLabelRects();
      // The first point's label, the first placed where it has a place.
      if (curves[0][0].magnitude >= 0.0) {
        curves[0][0].label = " 12345678";
        g.SetPointLabel(0, 0, curves[0][0].label);
      }
      g.UndoZoom();
      differs = plain("undone after a new label");
      QVERIFY2(differs.isEmpty(), qPrintable(differs));
      // And a new size while zoomed.
      zoom(0.2, 0.7);
      g.PointLabelRects();
      g.resize(g.size() - QSize(41, 29));
      g.UndoZoom();
      differs = plain("undone at a new size");
      QVERIFY2(differs.isEmpty(), qPrintable(differs));
      // Resized and resized back, the labels placed at the size before are
      // taken; where a label changed at the other size, placed anew.
      const QSize size = g.size();
      const std::vector<QRectF> atSize = g.PointLabelRects();
      g.resize(size - QSize(37, 23));
      g.PointLabelRects();
      const int resized = g.PointLabelPlacements();
      g.resize(size);
      differs = plain("resized back");
      QVERIFY2(differs.isEmpty(), qPrintable(differs));
      QVERIFY(g.PointLabelRects() == atSize);
      QCOMPARE(g.PointLabelPlacements(), resized);
      g.resize(size - QSize(37, 23));
      g.PointLabelRects();
      if (curves[0][0].magnitude >= 0.0) {
        curves[0][0].label = " 87654321";
        g.SetPointLabel(0, 0, curves[0][0].label);
      }
      g.resize(size);
      differs = plain("resized back after a new label");
      QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }
  }

  // No curve's stroke crosses a label's glyphs, in any view: every pixel a
  // glyph touches is the same with the curves drawn as lines, solid,
  // dashed and dotted, thin and thick, as with their points alone, and the
  // same as in the reference picture, which lays each text out as Qt does.
  void curvesNeverCrossALabel() {
    SmithGraph g;
    const int kinds[] = {0, 1, 6, 9, 2, 7};
    std::vector<std::vector<LabelledPoint>> curves(6);
    constexpr int points = 2001;
    for (int p = 0; p < points; ++p) {
      const double t = p / double(points - 1);
      const QString label = QString(" %1").arg(1000.0 + 1500.0 * t, 0, 'f', 3);
      for (int c = 0; c < 6; ++c)
        curves[c].push_back({-170.0 + 340.0 * t * (c % 2 == 0 ? 1 : -1) + 25.0 * c, 0.95 - 0.13 * c + 0.1 * std::sin(9 * t), label});
    }
    WriteLabelled(g, curves, true);
    for (int c = 0; c < 6; ++c) {
      g.SetCurveLineType(c, kinds[c]);
      g.SetCurveColor(c, QColor::fromHsv(60 * c, 255, 200));
    }
    int labels = 0;
    for (const QSize size : {QSize(520, 360), QSize(900, 640), QSize(700, 520)}) {
      g.resize(size);
      for (int zoom = 0; zoom < 3; ++zoom) {
        if (zoom > 0)
          g.ZoomToPixels(QPointF(g.width() * 0.2, g.height() * 0.25), QPointF(g.width() * 0.75, g.height() * 0.7));
        g.SetPlottingMethod(rafton::PlotMethod::Line);
        const QImage lines = g.grab().toImage();
        const std::vector<QRectF> boxes = g.PointLabelRects();
        // The reference picture draws each text as Qt lays it out; the
        // chart's own places the glyphs from the widths it measured.
        g.SetLineTolerance(0.0);
        const QImage reference = g.grab().toImage();
        g.SetLineTolerance(rafton::platform::kPixelTolerance);
        g.SetPlottingMethod(rafton::PlotMethod::Points);
        const QImage dots = g.grab().toImage();
        QVERIFY(g.PointLabelRects() == boxes);
        const QImage glyphs = LabelGlyphs(g);
        QCOMPARE(LabelsThatDiffer(boxes, glyphs, lines, reference), 0);
        const int differ = LabelsThatDiffer(boxes, glyphs, lines, dots);
        labels += static_cast<int>(boxes.size());
        QVERIFY2(differ == 0, qPrintable(QString("%1x%2, zoom %3: %4 of %5 labels crossed")
                                             .arg(size.width()).arg(size.height()).arg(zoom).arg(differ).arg(boxes.size())));
      }
      while (g.ZoomDepth() > 0) g.UndoZoom();
    }
    QVERIFY(labels > 300);
    // The glyphs were placed without Qt's layout: the label font's number
    // widths add.
    QFont font = g.font();
    font.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.85));
    QVERIFY(rafton::platform::NumberTextWidths(QFontMetricsF(font)).Adds());
  }

  // Off, the chart places no label at all.
  void noLabelsWhenTheSwitchIsOff() {
    SmithGraph g;
    g.resize(400, 300);
    Plot(g, ChartKind::Polar, {{0.5, 0.0, 40.0}}, 5);
    QCOMPARE(g.PointLabelRects().size(), std::size_t(5));
    g.SetPointLabels(false);
    QVERIFY(g.PointLabelRects().empty());
  }

  // The chart's placing, with its shortcuts, puts every label where the
  // plain rule does, on random sets at several sizes and on edge cases.
  void polarLabelsFollowThePlainRule() {
    std::mt19937 random(75);
    const QSize sizes[] = {{520, 360}, {300, 220}, {900, 640}, {140, 110}};
    SmithGraph g;
    int placed = 0;
    for (int round = 0; round < 40; ++round) {
      g.resize(sizes[round % 4]);
      const std::vector<std::vector<LabelledPoint>> curves = RandomCurves(random);
      // Every other chart with a title and a legend, which labels keep clear of.
      WriteLabelled(g, curves, round % 3 == 1);
      if (round % 3 == 1) QVERIFY(g.LabelReservedRects().size() > g.GridLabelRects().size() + 1);
      const std::vector<QRectF> chart = g.PointLabelRects();
      placed += static_cast<int>(chart.size());
      const QString differ = Differ(chart, PolarLabelsByThePlainRule(g, curves));
      QVERIFY2(differ.isEmpty(), qPrintable(QString("round %1: %2").arg(round).arg(differ)));
      // Zoomed in, most points lie outside the plot.
      g.ZoomToPixels(QPointF(g.width() * 0.3, g.height() * 0.3), QPointF(g.width() * 0.6, g.height() * 0.7));
      const QString zoomed = Differ(g.PointLabelRects(), PolarLabelsByThePlainRule(g, curves));
      QVERIFY2(zoomed.isEmpty(), qPrintable(QString("round %1, zoomed: %2").arg(round).arg(zoomed)));
    }
    QVERIFY(placed > 2000);
    // Runs of points where every place is refused were passed over whole.
    QVERIFY(g.PointLabelRunsPassed() > 100);
    // Edge cases: one point, all points at one place, points along the
    // plot's edges and outside the range, a label of one blank.
    g.resize(400, 300);
    const std::vector<std::vector<std::vector<LabelledPoint>>> edges = {
        {{{45.0, 0.5, " 1000"}}},
        {std::vector<LabelledPoint>(50, {30.0, 0.7, " 1500"}), std::vector<LabelledPoint>(50, {30.0, 0.7, " 1500"})},
        {{{0.0, 1.0, " 1"}, {180.0, 1.0, " 2"}, {90.0, 1.0, " 3"}, {-90.0, 1.0, " 4"}, {0.0, 0.0, " 5"}}},
        {{{10.0, 1.3, " 1"}, {10.0, 0.0, " "}, {10.0, 1e30, " 3"}, {100.0, 0.999, " 4"}}},
    };
    for (std::size_t e = 0; e < edges.size(); ++e) {
      WriteLabelled(g, edges[e]);
      const QString differ = Differ(g.PointLabelRects(), PolarLabelsByThePlainRule(g, edges[e]));
      QVERIFY2(differ.isEmpty(), qPrintable(QString("edge case %1: %2").arg(e).arg(differ)));
    }
    // Sweeps across the plot's left and right sides, zoomed so that points
    // a fraction of a pixel apart run past both: where a label's edge at
    // its point's side leaves the plot, its place is refused without the
    // text, just as the whole box is refused.
    std::vector<std::vector<LabelledPoint>> across(3);
    for (int p = 0; p < 1500; ++p) {
      const double m = p / 1500.0;
      across[0].push_back({0.0, m, QString(" %1").arg(1000 + p)});
      across[1].push_back({180.0, m, QString(" %1").arg(7 * p)});
      across[2].push_back({2.0, m, p % 3 == 0 ? QString(" ") : QString(" %1").arg(p % 97)});
    }
    WriteLabelled(g, across);
    const QPointF rim = *g.ChartToPixel(0.0f, 0.9f), opposite = *g.ChartToPixel(180.0f, 0.9f);
    g.ZoomToPixels(QPointF(opposite.x() + 40.0, rim.y() - 30.0), QPointF(rim.x() - 40.0, rim.y() + 25.0));
    QCOMPARE(g.ZoomDepth(), 1);
    const std::vector<QRectF> zoomedAcross = g.PointLabelRects();
    QVERIFY(zoomedAcross.size() > 10);
    const QString differ = Differ(zoomedAcross, PolarLabelsByThePlainRule(g, across));
    QVERIFY2(differ.isEmpty(), qPrintable(QString("across the sides: %1").arg(differ)));
  }

  // ------------------------------------------------------------ box code

  // Whatever boxes are taken and asked about, the index answers as
  // comparing the box with every taken one would, and never crashes: boxes
  // of negative size count by their extent, and boxes the grid cannot hold
  // (not a number, infinite, huge) are still compared.
  void takenBoxesAnswerAsComparingEveryBox() {
    const std::vector<QRectF> odd = OddBoxes();
    // Each box taken alone, and all of them together.
    std::vector<std::vector<QRectF>> sets;
    for (const QRectF& box : odd) sets.push_back({box});
    sets.push_back(odd);
    for (const std::vector<QRectF>& taken : sets) {
      rafton::platform::TakenBoxes boxes(8.0);
      for (const QRectF& box : taken) boxes.Take(box);
      QCOMPARE(boxes.Count(), taken.size());
      for (const QRectF& asked : odd) {
        const bool clear = std::none_of(taken.begin(), taken.end(),
                                        [&](const QRectF& t) { return rafton::platform::Overlap(t, asked); });
        QVERIFY2(boxes.Clear(asked) == clear, qPrintable(QString("(%1,%2 %3x%4) among %5 taken")
                                                            .arg(asked.x()).arg(asked.y()).arg(asked.width())
                                                            .arg(asked.height()).arg(taken.size())));
      }
    }
  }

  // A pixel counts as covered exactly when some box's extent holds it
  // whole, for boxes of any size and sign (infinite edges reach the bounds;
  // an edge that is not a number covers nothing), a box narrower than a
  // pixel covering none.
  void coveredPixelsHoldAnyBox() {
    const QRect bounds(2, 3, 80, 70);
    const std::vector<QRectF> odd = OddBoxes();
    for (std::size_t n = 0; n <= odd.size(); ++n) {
      // Each box alone, then all of them.
      const std::vector<QRectF> covered = n < odd.size() ? std::vector<QRectF>{odd[n]} : odd;
      rafton::platform::CoveredPixels pixels(bounds);
      for (const QRectF& box : covered) pixels.Cover(box);
      for (int y = bounds.top() - 2; y <= bounds.bottom() + 2; ++y) {
        for (int x = bounds.left() - 2; x <= bounds.right() + 2; ++x) {
          const bool inBounds = bounds.contains(x, y);
          const bool whole = inBounds && std::any_of(covered.begin(), covered.end(), [&](const QRectF& b) {
            const double x2 = b.x() + b.width(), y2 = b.y() + b.height();
            if (std::isnan(b.x()) || std::isnan(x2) || std::isnan(b.y()) || std::isnan(y2)) return false;
            return std::min(b.x(), x2) <= x && x + 1 <= std::max(b.x(), x2) && std::min(b.y(), y2) <= y &&
                   y + 1 <= std::max(b.y(), y2);
          });
          QVERIFY2(pixels.Covered(QPointF(x + 0.5, y + 0.5)) == whole,
                   qPrintable(QString("pixel %1,%2 with box %3").arg(x).arg(y).arg(n)));
        }
      }
    }
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    rafton::platform::CoveredPixels pixels(bounds);
    pixels.Cover(QRectF(0, 0, 1000, 1000));
    QVERIFY(!pixels.Covered(QPointF(nan, 10)));
    QVERIFY(!pixels.Covered(QPointF(10, std::numeric_limits<double>::infinity())));
  }

  // Controls laid over the chart's left edge keep the rim, its texts and the
  // point labels right of them; the picture's copies use the whole width.
  void aLeftReserveKeepsTheChartRightOfIt() {
    SmithGraph g;
    g.resize(660, 330);
    Plot(g, ChartKind::Smith, {{0.9, 90.0, 30.0}}, 7);
    const QRectF whole = g.RimRect();
    g.SetLeftReserve(170.0);
    QVERIFY(g.RimRect().left() >= 170.0);
    QCOMPARE(g.RimRect().width(), whole.width());  // room enough: the chart only moves
    for (const QRectF& box : g.GridLabelRects()) QVERIFY2(box.left() >= 170.0, qPrintable(QString::number(box.left())));
    for (const QRectF& box : g.PointLabelRects()) QVERIFY(box.left() >= 170.0);
    // The chart's coordinates follow it.
    const QPointF centre = *g.ChartToPixel(1.0, 0.0);
    QCOMPARE(centre, g.RimRect().center());
    const auto [r, x] = g.PixelToChart(centre);
    QVERIFY(std::abs(r - 1.0) < 1e-9 && std::abs(x) < 1e-9);
  }
};

QTEST_MAIN(ChartLabelsTest)
#include "tst_chart_labels.moc"
