#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>
#include <string>

#include "library/shared_state.h"
#include "platform/form_parts.h"
#include "platform/open_file_dialog.h"
#include "platform/param_tree.h"
#include "platform/smith_graph.h"
#include "platform/status_panels.h"
#include "sparam/frm_sparam.h"
#include "sparam/smith_circles.h"
#include "support/analyser_controls.h"
#include "support/analyser_fixtures.h"
#include "support/frame_harness.h"
#include "support/list_bar_keys.h"

namespace sp = rafton::sparam;
using namespace analyser_controls;
using rafton::platform::ColorFromNumber;
using rafton::platform::SmithGraph;

namespace {

// A potentially unstable transistor with noise data (the unilateral and the
// stable amplifiers are the shared kUnilateralAmplifierS2p and
// kStableAmplifierS2p).
const QByteArray kUnstableAmp = "# GHz S MA R 50\n1 0.894 -60.6 3.122 123.6 0.020 62.4 0.781 -27.6\n"
                                "2 0.80 -90 2.80 100 0.03 60 0.70 -40\n"
                                "1 1.20 0.50 120 0.30\n2 1.40 0.45 140 0.35\n";

// Two-ports at the edges of single precision: a 0.001 dB pad and a line with
// 1e-4 Np of loss (K is 1 in single precision), an amplifier whose |S12·S21|
// of 3e-40 puts K beyond the single range.
const QByteArray kPadS2p = "# GHz S RI R 50\n1 0 0 0.9998848773724686 0 0.9998848773724686 0 0 0\n";
const QByteArray kLossyLineS2p =
    "# GHz S RI R 50\n1 0.7004938866972278 0.09249578038510686 0.09263515637874394 -0.7014476594483319 "
    "0.09263515637874392 -0.7014476594483318 0.7004938866972276 0.09249578038510685\n";
const QByteArray kNearUnilateralS2p = "# GHz S MA R 50\n1 0.6 -70 3.0 75 1e-40 17 0.5 -23\n";

// The first point of resources/3v10ma.s2p, whose load-plane stability
// circle has a radius of 163 and passes 0.027 from the chart's centre, and a
// device whose source-plane circle is the straight line Im G = -0.5
// (|S11| = |Delta| = 1.5).
const QByteArray k3v10maFirstPointS2p = "# GHz S MA R 50\n0.500 0.9989 -6.50 4.1758 174.83 0.0096 86.04 0.7294 -3.30\n";
const QByteArray kStraightLineS2p = "# GHz S RI R 50\n0.500 0 1.5 0 -3 0.25 0 0.5 0\n";

// A circle as its point nearest the chart's centre, the unit normal there
// towards its centre and its curvature (0: a line), worked at 50 digits
// (scripts/two_port_references.py).
struct ReferenceCircle {
  QPointF foot;
  QPointF normal;
  double curvature;
};

// How far a pixel of the chart lies from a reference circle, in pixels:
// ||G − centre|² − r²| / (|G − centre| + r) in q = G − foot.
double PixelsOffCircle(const ReferenceCircle& r, const QRectF& rim, const QPointF& pixel) {
  const double scale = rim.width() / 2.0;
  const QPointF q((pixel.x() - rim.center().x()) / scale - r.foot.x(),
                  (rim.center().y() - pixel.y()) / scale - r.foot.y());
  const double k = r.curvature;
  const double power = k * (q.x() * q.x() + q.y() * q.y()) - 2.0 * (q.x() * r.normal.x() + q.y() * r.normal.y());
  return scale * std::abs(power) / (std::hypot(k * q.x() - r.normal.x(), k * q.y() - r.normal.y()) + 1.0);
}

const char* const kAllCircleKeys[] = {sp::kGainCirclesInKey, sp::kGainCirclesOutKey, sp::kStabilityCircleInKey,
                                      sp::kStabilityCircleOutKey, sp::kNoiseCirclesKey};

}  // namespace

class SmithCirclesTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmSparam* form = nullptr;
  std::unique_ptr<rafton::platform::OpenFileRecorder> files;
  QTemporaryDir temp;

  SmithGraph& chart() { return *qobject_cast<SmithGraph*>(peSmithCircles(form)); }

  void load(int n, const QString& name, const QByteArray& text) {
    const QString path = temp.path() + "/" + name;
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    files->QueueAnswer(path.toStdString());
    form->DispatchToolCommand(n == 1 ? "id_OpenDataFile1" : QString("ID_OpenDataFile%1").arg(n));
    QCOMPARE(form->Slots().DataSets[n].Loaded, sp::kFlagTrue);
  }
  void tick(const std::string& key) {
    SSTree(form, sp::kSmithCirclesTree)->ClickNode(SSTree(form, sp::kSmithCirclesTree)->Find(key));
  }
  QStringList annotations() {
    QStringList texts;
    for (int a = 0; a < chart().AnnotationCount(); ++a) texts << chart().AnnotationText(a);
    return texts;
  }
  void screenshot(const char* name) {
    const QString dir = ScreenshotDir();
    if (!dir.isEmpty()) form->grab().save(dir + "/" + name);
  }

 private slots:
  void init() {
    Start(QSize(1100, 780));
    files = std::make_unique<rafton::platform::OpenFileRecorder>();
    form = Open<frmSparam>(kAnalyserKey, "frmSparam");
    QVERIFY(form);
    ui->Clear();
  }
  void cleanup() {
    form = nullptr;
    Stop();
    files.reset();
  }

  void aLosslessPointWithoutAMaximumGainSaysWhy() {
    // A lossless two-port as a file holds it to nine digits: B1 of -6e-10,
    // far beyond what the entries' rounding can move it by, so no maximum
    // gain. Both gain families say so in the words every family uses; the
    // stability families draw the rim.
    load(1, "lossless.s2p", "# GHz S MA R 50\n1 0.9137 -80 0.406389358 10 0.406389358 10 0.9137 -80\n");
    optDisplay(form, sp::kSmithCirclesTree + 1)->click();
    for (const char* key : {sp::kGainCirclesInKey, sp::kGainCirclesOutKey, sp::kStabilityCircleInKey,
                            sp::kStabilityCircleOutKey})
      tick(key);
    form->Calculate();
    const QStringList texts = annotations();
    QCOMPARE(texts.count(QString(sp::kCirclesNotDefined)), 2);
    QVERIFY(!form->StatusPanel1->Text().contains("Error"));
    screenshot("circles_lossless_without_maximum_gain.png");
  }

  void allFamiliesOfTwoDataSets() {
    load(1, "stable.s2p", kStableAmplifierS2p);
    load(2, "unstable.s2p", kUnstableAmp);
    optDisplay(form, sp::kSmithCirclesTree + 1)->click();
    for (const char* key : kAllCircleKeys) tick(key);
    form->Calculate();
    SmithGraph& g = chart();
    QVERIFY(g.isVisible());
    QCOMPARE(g.Kind(), rafton::platform::ChartKind::Smith);
    // (2 sets x 5 keys) x (3 + 3 + 1 + 1 + 3) circles.
    QCOMPARE(g.CurveCount(), 10 * 11);
    QCOMPARE(g.PointsPerCurve(), 181);
    QCOMPARE(g.Subtitle(), QString(sp::kCirclesSubtitle));
    // Gain: 12 circles; stability: only set 2's two circles cross the
    // chart; noise: 6 circles.
    int drawn = 0;
    for (int c = 0; c < g.CurveCount(); ++c) drawn += g.CurvePolylines(c).empty() ? 0 : 1;
    QCOMPARE(drawn, 12 + 2 + 6);
    QCOMPARE(g.CurveLineType(0), 0);
    QCOMPARE(g.CurveLineType(6), 6);
    QCOMPARE(g.CurveColor(3), ColorFromNumber(static_cast<float>(form->PlotColors().DataSetColor[2])));
    const QStringList texts = annotations();
    QCOMPARE(texts.size(), 4 + 2 + 2);
    QVERIFY(texts[0].startsWith("MAG 1= "));
    QVERIFY(texts[1].startsWith("MSG 2= "));
    QCOMPARE(texts.mid(4, 2), QStringList({"Input Stable", "Output Stable"}));
    QCOMPARE(texts.mid(6, 2), QStringList({"NFmin 1= 0.45", "NFmin 2= 1.20"}));
    // Set 1 is stable at both ports: the yellow caution.
    QCOMPARE(form->StatusPanel1->LightKey(), QString("yel"));
    QCOMPARE(form->StatusPanel1->Text(),
             QString("Data sets unconditionally stable:    1 : Input  ,  1 : Output  "));
    QCOMPARE(form->GridData().Grid.GridLast, 1);
    screenshot("smith_circles.png");
  }

  void edgesOfSinglePrecisionDrawEveryFamily() {
    load(1, "pad.s2p", kPadS2p);
    load(2, "line.s2p", kLossyLineS2p);
    load(3, "isolating.s2p", kNearUnilateralS2p);
    optDisplay(form, sp::kSmithCirclesTree + 1)->click();
    for (const char* key : kAllCircleKeys)
      if (std::string(key) != sp::kNoiseCirclesKey) tick(key);
    form->Calculate();
    // Every set unconditionally stable: yellow, never a red failure, and
    // every gain circle and label drawn.
    QCOMPARE(form->StatusPanel1->LightKey(), QString("yel"));
    int drawn = 0;
    for (int c = 0; c < chart().CurveCount(); ++c) drawn += chart().CurvePolylines(c).empty() ? 0 : 1;
    QCOMPARE(drawn, 3 * 3 + 3 * 3);
    QCOMPARE(annotations().mid(0, 3), QStringList({"MAG 1= 0.00", "MAG 2= 0.00", "MAG 3= 12.73"}));
    QCOMPARE(annotations().mid(3, 3), annotations().mid(0, 3));
    screenshot("smith_circles_edges.png");
  }

  void gainFamiliesSayWhatTheyDrawAndWhyNot() {
    // Entries of 2^21 whose Delta is 0: B1 = 1 beside terms of 2^43, MSG 0 dB
    // and three circles in each plane, each labelled. A lossless series
    // capacitor of 0.01 pF (its S at 10 GHz): B1 is 0 within rounding, and each
    // family says so where its circles would be.
    load(1, "huge.s2p", "# GHz S RI R 50\n1 2097152 0 2097152 0 2097152 0 2097152 0\n");
    load(2, "capacitor.s2p",
         "# GHz S RI R 50\n1 0.9960676824071726 -0.06258477827057163 0.003932317592827475 "
         "0.06258477827057163 0.003932317592827475 0.06258477827057163 0.9960676824071726 -0.06258477827057163\n");
    optDisplay(form, sp::kSmithCirclesTree + 1)->click();
    tick(sp::kGainCirclesInKey);
    tick(sp::kGainCirclesOutKey);
    form->Calculate();
    QCOMPARE(form->StatusPanel1->LightKey() == QString("red"), false);
    int drawn = 0;
    for (int c = 0; c < chart().CurveCount(); ++c) drawn += chart().CurvePolylines(c).empty() ? 0 : 1;
    QCOMPARE(drawn, 3 + 3);
    const QString undecided(sp::kGainCirclesUndecided);
    QCOMPARE(annotations(), QStringList({"MSG 1= 0.00", undecided, "MSG 1= 0.00", undecided}));
    screenshot("smith_circles_b1.png");
  }

  void stabilityCirclesAndLinesLieWhereTheyAre() {
    load(1, "3v10ma.s2p", k3v10maFirstPointS2p);
    load(2, "line.s2p", kStraightLineS2p);
    optDisplay(form, sp::kSmithCirclesTree + 1)->click();
    tick(sp::kStabilityCircleInKey);
    tick(sp::kStabilityCircleOutKey);
    form->Calculate();
    SmithGraph& g = chart();
    const QRectF rim = g.RimRect();
    // Curve 1: set 2's source-plane line; curve 2: set 1's load-plane circle.
    const struct {
      int curve;
      ReferenceCircle circle;
    } cases[] = {
        {1, {{0.0, -0.5}, {0.0, -1.0}, 0.0}},
        {2, {{-0.0001616190395971855, 0.027421977591736461}, {-0.0058936753223008623, 0.99998263214477645},
             0.0061332259884293089}},
    };
    for (const auto& c : cases) {
      const auto lines = g.CurvePolylines(c.curve);
      QCOMPARE(lines.size(), std::size_t{1});
      const std::vector<QPointF>& line = lines[0];
      // Every vertex and every chord's midpoint within a pixel of the circle.
      for (std::size_t i = 0; i < line.size(); ++i) {
        QVERIFY2(PixelsOffCircle(c.circle, rim, line[i]) <= 1.0,
                 qPrintable(QString("curve %1 point %2").arg(c.curve).arg(i)));
        if (i + 1 < line.size()) QVERIFY(PixelsOffCircle(c.circle, rim, (line[i] + line[i + 1]) / 2.0) <= 1.0);
      }
      // From rim to rim: both ends on the rim, within a pixel.
      for (const QPointF& end : {line.front(), line.back()}) {
        const QPointF d = end - rim.center();
        QVERIFY(std::abs(std::hypot(d.x(), d.y()) - rim.width() / 2.0) <= 1.0);
      }
    }
    screenshot("smith_circles_where_they_are.png");
  }

  void unilateralDataHaveNoCircles() {
    load(1, "uni.s2p", kUnilateralAmplifierS2p);
    optDisplay(form, sp::kSmithCirclesTree + 1)->click();
    tick(sp::kGainCirclesInKey);
    tick(sp::kStabilityCircleInKey);
    form->Calculate();
    QCOMPARE(annotations(), QStringList({sp::kCirclesNotDefined, sp::kCirclesNotDefined}));
    for (int c = 0; c < chart().CurveCount(); ++c) QVERIFY(chart().CurvePolylines(c).empty());
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    // The counts the tool bar will set are read at every plot.
    load(2, "stable.s2p", kStableAmplifierS2p);
    chkDataSets(form, 1)->click();
    form->PlotSettings().NumGainCircles = 5;
    form->Calculate();
    int drawn = 0;
    for (int c = 0; c < chart().CurveCount(); ++c) drawn += chart().CurvePolylines(c).empty() ? 0 : 1;
    QCOMPARE(drawn, 5);
  }
};

QTEST_MAIN(SmithCirclesTest)
#include "tst_smith_circles.moc"
