#include <QApplication>
#include <cmath>
#include <complex>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>

#include "library/shared_state.h"
#include "platform/form_parts.h"
#include "platform/open_file_dialog.h"
#include "platform/param_tree.h"
#include "platform/smith_graph.h"
#include "platform/status_panels.h"
#include "sparam/frm_sparam.h"
#include "sparam/ui_smith_plot.h"
#include "support/analyser_controls.h"
#include "support/analyser_fixtures.h"
#include "support/frame_harness.h"
#include "support/list_bar_keys.h"

namespace sp = rafton::sparam;
using namespace analyser_controls;
using rafton::platform::ColorFromNumber;
using rafton::platform::SmithGraph;
using Complex = std::complex<double>;

namespace {

const QByteArray kLine75 = "# GHz S RI R 75\n1 0.2 0.1 0.9 0 0.9 0 0.2 0.1\n2 0.2 -0.1 0 0.9 0 0.9 0.2 -0.1\n";

}  // namespace

class SmithPlotsTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmSparam* form = nullptr;
  std::unique_ptr<rafton::platform::OpenFileRecorder> files;
  QTemporaryDir temp;

  SmithGraph& smith() { return *qobject_cast<SmithGraph*>(peSmith(form)); }
  SmithGraph& polar() { return *qobject_cast<SmithGraph*>(pePolar(form)); }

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
  void tick(int tree, const std::string& key) {
    SSTree(form, tree)->ClickNode(SSTree(form, tree)->Find(key));
  }
  void show(int tree) { optDisplay(form, tree + 1)->click(); }
  // The mouse stands on whole pixels: it goes to the pixel nearest the chart
  // point, or for a point on the rim the nearest on the side of the chart's
  // centre, so that it stays on or inside the rim.
  void moveTo(SmithGraph& chart, double r, double x) {
    const QPointF p = *chart.ChartToPixel(r, x);
    const QPointF c = *chart.ChartToPixel(1.0, 0.0);
    const bool rim = std::abs(std::abs((Complex(r, x) - 1.0) / (Complex(r, x) + 1.0)) - 1.0) < 1e-12;
    const auto inward = [rim](double v, double centre) {
      return !rim ? std::round(v) : v < centre ? std::ceil(v) : std::floor(v);
    };
    const QPointF at(inward(p.x(), c.x()), inward(p.y(), c.y()));
    QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
  }
  QString readout() {
    return txtSmithGamma(form)->text() + " | " + txtZNorm(form)->text() + " | " + txtYNorm(form)->text();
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
    rafton::DevMode = false;
    Stop();
    files.reset();
  }

  void smithChartOfTwoDataSets() {
    load(1, "amp.s2p", kStableAmplifierS2p);
    load(2, "uni.s2p", kUnilateralAmplifierS2p);
    show(sp::kSmithTree);
    for (const char* key : {"1key S11", "2key S22", "2key SGamma ms"}) tick(sp::kSmithTree, key);
    form->Calculate();
    SmithGraph& g = smith();
    QVERIFY(g.isVisible());
    QCOMPARE(g.Kind(), rafton::platform::ChartKind::Smith);
    // Tree order: Γms (sets 1, 2), S11 (1, 2), S22 (1, 2).
    QCOMPARE(g.LegendLabels(), QStringList({"Gamma Ms", "S11", "S22"}));
    QCOMPARE(g.CurveCount(), 6);
    QCOMPARE(g.CurveLabel(2), QString("S11"));
    QCOMPARE(g.CurveLabel(3), QString(""));
    QCOMPARE(g.CurveColor(2), ColorFromNumber(static_cast<float>(form->PlotColors().DataSetColor[1])));
    QCOMPARE(g.CurveColor(3), ColorFromNumber(static_cast<float>(form->PlotColors().DataSetColor[2])));
    QCOMPARE(g.CurveLineType(3), form->PlotSettings().ParamLineType[1]);
    QCOMPARE(g.CurveLineType(4), form->PlotSettings().ParamLineType[2]);
    QCOMPARE(g.PointsPerCurve(), 2);
    QCOMPARE(g.PlotAreaColor(), ColorFromNumber(static_cast<float>(form->PlotColors().GraphBackColor)));
    // A unilateral device has no simultaneous match: its Γms curve is all
    // gap, never a run of points at the short circuit.
    QVERIFY(g.CurvePolylines(1).empty());
    QCOMPARE(g.CurvePolylines(0).size(), std::size_t(1));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    screenshot("smith_two_sets.png");
  }

  void singleFrequencyDrawsLinesAndPoints() {
    load(1, "amp.s2p", kStableAmplifierS2p);
    form->PlotSettings().SmithPlotMethod = rafton::SmithPlotCode(rafton::PlotMethod::Line);
    txtStop(form)->setText(txtStart(form)->text());
    tick(sp::kSmithTree, "1key S11");
    form->Calculate();
    QCOMPARE(smith().PlottingMethod(), rafton::PlotMethod::LineAndPoints);
    QCOMPARE(smith().PointsPerCurve(), 2);
    txtStop(form)->setText("2000");
    form->PlotSettings().SmithPlotMethod = rafton::SmithPlotCode(rafton::PlotMethod::Points);
    form->Calculate();
    QCOMPARE(smith().PlottingMethod(), rafton::PlotMethod::Points);
  }

  void polarChartOfTwoDataSets() {
    load(1, "amp.s2p", kStableAmplifierS2p);
    load(2, "uni.s2p", kUnilateralAmplifierS2p);
    form->PlotSettings().LabelFreqs = sp::kFlagTrue;
    show(sp::kPolarTree);
    for (const char* key : {"1key S11", "2key S21", "2key S22"}) tick(sp::kPolarTree, key);
    form->Calculate();
    SmithGraph& g = polar();
    QVERIFY(g.isVisible());
    QCOMPARE(g.Kind(), rafton::platform::ChartKind::Polar);
    QCOMPARE(g.LegendLabels(), QStringList({"S11", "S21", "S22"}));
    QCOMPARE(g.CurveCount(), 6);
    QVERIFY(g.PointLabels());
    // S21 of 2.6 is shown whole although S22 was handled last.
    QCOMPARE(g.RadialMode(), SmithGraph::kRadialAutomatic);
    QVERIFY(g.EffectiveRadialRange().max >= 2.6);
    screenshot("polar_two_sets.png");
    tick(sp::kPolarTree, "2key S21");
    form->Calculate();
    QCOMPARE(polar().RadialMode(), SmithGraph::kRadialFixed);
  }

  // A window's size gives its charts one size, whether the window was
  // resized to it or Calculate laid the chart out there: a chart a pixel
  // taller after a resize is painted anew, and jumps at the next Calculate.
  void chartsTakeOneSizeForAWindowSize() {
    load(1, "amp.s2p", kStableAmplifierS2p);
    QWidget* window = form->window();
    for (const int tree : {sp::kSmithTree, sp::kPolarTree}) {
      show(tree);
      tick(tree, "1key S11");
      SmithGraph& g = tree == sp::kSmithTree ? smith() : polar();
      // Window sizes that meet every rounding of the graph's twips.
      for (int step = 0; step < 6; ++step) {
        const QSize size(1200 + 7 * step, 820 + 5 * step);
        window->resize(size);
        QApplication::processEvents();
        form->Calculate();
        const QSize calculated = g.size();
        window->resize(size - QSize(60, 40));
        QApplication::processEvents();
        window->resize(size);
        QApplication::processEvents();
        QCOMPARE(g.size(), calculated);
        form->Calculate();
        QCOMPARE(g.size(), calculated);
      }
      tick(tree, "1key S11");
    }
  }

  void readoutFollowsTheCursor() {
    load(1, "amp.s2p", kStableAmplifierS2p);
    tick(sp::kSmithTree, "1key S11");
    form->Calculate();
    SmithGraph& g = smith();
    QCOMPARE(form->SmithCharts().ReadoutZ0(), 50.0);
    // A chart so large that a pixel is far below the readout's last digit.
    g.resize(40000, 40000);
    struct Case {
      double r, x;
      const char* text;
    };
    // At the centre the angle of a reflection a fraction of a pixel away
    // means nothing, so only the magnitude is compared there.
    const Case cases[] = {
        {1.0, 0.0, "\u0393 = 0.   \u2220 * | Zn = 1.   0. | Yn = 0.02   0."},
        {2.0, 0.0, "\u0393 = 0.333   \u2220 0.\u00B0 | Zn = 2.   0. | Yn = 0.01   0."},
        {0.0, 1.0, "\u0393 = 1.   \u2220 90.\u00B0 | Zn = 0.   1. | Yn = 0.   -0.02"},
    };
    for (const Case& c : cases) {
      moveTo(g, c.r, c.x);
      QString shown = readout();
      const QString expected = QString::fromUtf8(c.text);
      if (expected.contains('*')) shown.replace(QRegularExpression("\u2220 [^|]*\\|"), QString::fromUtf8("\u2220 * |"));
      QCOMPARE(shown, expected);
      QCOMPARE(form->cursor().shape(), Qt::CrossCursor);
    }
    // Beyond the unit circle: the bare captions and the arrow.
    const QPoint corner(1, 1);
    QMouseEvent move(QEvent::MouseMove, QPointF(corner), g.mapToGlobal(QPointF(corner)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&g, &move);
    QCOMPARE(readout(), QString::fromUtf8("\u0393 =  | Zn =  | Yn = "));
    QCOMPARE(form->cursor().shape(), Qt::ArrowCursor);
  }

  void readoutAdmittanceTakesTheDataReferenceImpedance() {
    load(1, "line75.s2p", kLine75);
    tick(sp::kSmithTree, "1key S11");
    form->Calculate();
    QCOMPARE(form->SmithCharts().ReadoutZ0(), 75.0);
    SmithGraph& g = smith();
    g.resize(40000, 40000);
    moveTo(g, 1.0, 0.0);
    QCOMPARE(txtYNorm(form)->text(), QString("Yn = 0.01333   0."));
    moveTo(g, 0.0, 1.0);
    QCOMPARE(txtYNorm(form)->text(), QString("Yn = 0.   -0.01333"));
  }
};

QTEST_MAIN(SmithPlotsTest)
#include "tst_smith_plots.moc"
