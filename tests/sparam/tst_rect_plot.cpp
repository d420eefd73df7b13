#include <qcustomplot.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "library/shared_state.h"
#include "platform/child_form.h"
#include "platform/program_fonts.h"
#include "platform/open_file_dialog.h"
#include "platform/rect_graph.h"
#include "platform/status_panels.h"
#include "sparam/analyser_views.h"
#include "sparam/frm_sparam.h"
#include "sparam/rect_plot.h"
#include "sparam/ui_rect_plot.h"
#include "support/analyser_controls.h"
#include "support/frame_harness.h"
#include "support/list_bar_keys.h"

namespace sp = rafton::sparam;
using namespace analyser_controls;
using rafton::platform::RectGraph;

namespace {

// A gain block from 0.5 to 8 GHz whose gain falls by slopeDb per GHz from
// gainDb at 0.5 GHz.
QByteArray GainBlock(double gainDb, double slopeDb) {
  QByteArray text = "! gain block\n# GHz S MA R 50\n";
  for (int i = 0; i <= 15; ++i) {
    const double f = 0.5 + 0.5 * i;
    const double g = std::pow(10.0, (gainDb - slopeDb * (f - 0.5)) / 20.0);
    text += QByteArray::number(f) + " 0.2 -30 " + QByteArray::number(g, 'f', 5) + " " +
            QByteArray::number(170 - 12 * f) + " 0.02 80 0.25 -45\n";
  }
  return text;
}

}  // namespace

class RectPlotWindowTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmSparam* form = nullptr;
  std::unique_ptr<rafton::platform::OpenFileRecorder> files;
  QTemporaryDir temp;

  QString write(const QString& name, const QByteArray& text) {
    const QString path = temp.path() + "/" + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
  }
  void load(int n, const QString& path) {
    files->QueueAnswer(path.toStdString());
    form->DispatchToolCommand(n == 1 ? "id_OpenDataFile1" : QString("ID_OpenDataFile%1").arg(n));
  }
  void tick(const char* key) { form->Trees().SetCheckValue(sp::kRectangularTree, key, sp::kChecked); }
  RectGraph* graph() const { return peRectPlot(form); }
  void screenshot(const char* name) {
    const QString dir = ScreenshotDir();
    if (!dir.isEmpty()) form->grab().save(dir + "/" + name);
  }

 private slots:
  void init() {
    Start(QSize(1280, 860));
    files = std::make_unique<rafton::platform::OpenFileRecorder>();
    form = Open<frmSparam>(kAnalyserKey, "frmSparam");
    QVERIFY(form);
    QTest::qWait(1);
    load(1, QString::fromStdString(rafton::AppPath) + "/Database/example_lna_fet.s2p");
    load(2, write("block_a.s2p", GainBlock(18.0, 1.0)));
    load(3, write("block_b.s2p", GainBlock(12.0, 0.4)));
    txtStart(form)->setText("1000");
    txtStop(form)->setText("6000");
    txtStep(form)->setText("200");
    optDisplay(form, kRectDisplay)->setChecked(true);
    ui->Clear();
  }
  void cleanup() {
    form = nullptr;
    Stop();
    files.reset();
  }

  // Gt of three sets and the cascade: one curve per set in its colour, the
  // cascade black and the sum of the three, the status green.
  void gainCurvesOfThreeSets() {
    tick(sp::kCascadeKey);
    tick("2key Gt");
    form->Calculate();
    QVERIFY(graph()->isVisibleTo(form));
    QCOMPARE(graph()->SubsetCount(), 6);
    QCOMPARE(graph()->PointCount(), 26);
    QCOMPARE(graph()->YAxisTitle(), QString(" (dB)"));
    QCOMPARE(graph()->XAxisTitle(), QString("Frequency (MHz)"));
    QCOMPARE(graph()->PointX(1, 0), 1000.0);
    // At 1 GHz the LNA's file gives |S21| = 4.9808.
    QVERIFY(std::abs(graph()->PointY(1, 0) - 20.0 * std::log10(4.9808)) < 1e-3);
    QCOMPARE(graph()->SubsetColor(1), QColor(0, 0, 255));
    QCOMPARE(graph()->SubsetColor(2), QColor(255, 0, 0));
    QCOMPARE(graph()->SubsetColor(3), QColor(255, 0, 255));
    QCOMPARE(graph()->SubsetColor(0), QColor(Qt::black));
    QCOMPARE(graph()->SubsetLineType(0), 5);
    for (int p = 0; p < 26; p += 5) {
      const double sum = graph()->PointY(1, p) + graph()->PointY(2, p) + graph()->PointY(3, p);
      QVERIFY(std::abs(graph()->PointY(0, p) - sum) < 1e-3);
    }
    QVERIFY(graph()->IsEmptyPoint(4, 0));  // reserved for the cascade, never filled
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    screenshot("rect_gain_three_sets.png");
  }

  void labelsLogScaleAndManualY() {
    tick("2key GMAG");
    tick("2key GMSG");
    form->PlotSettings().LabelFreqs = -1;
    form->PlotSettings().RectFreqScale = 2;
    txtYmax(form)->setText("30");
    txtYmin(form)->setText("0");  // the box edit chooses the manual axis
    QVERIFY(optAutoScale(form, 1)->isChecked());
    form->Calculate();
    QCOMPARE(graph()->Chart()->xAxis->scaleType(), QCPAxis::stLogarithmic);
    QCOMPARE(graph()->Chart()->yAxis->range().upper, 30.0);
    QCOMPARE(graph()->Chart()->yAxis->range().lower, 0.0);
    QVERIFY(graph()->ShowPointLabels());
    QVERIFY(!graph()->PointLabel(3, 0).isEmpty());
    QCOMPARE(graph()->PointLabel(3, 0), QString::number(graph()->PointY(3, 0), 'f', 1));
    screenshot("rect_log_labels.png");
  }

  // Each plot reads the colour dialog's plot-area scheme afresh.
  void plotAreaSchemeAtEveryPlot() {
    tick("2key Gt");
    sp::PlotAreaScheme& area = form->PlotColors().PlotArea();
    const sp::PlotAreaScheme saved = area;
    area.BackgroundKind = sp::kGradientBackground;
    area.GradientDirection = sp::kGradientLeftToRight;
    area.ChartAreaColor = rafton::RgbColor(230, 230, 230);
    area.GridColor = rafton::RgbColor(90, 90, 90);
    form->Calculate();
    area = saved;  // the dialog's values outlive this window
    QCOMPARE(graph()->BackgroundKind(), RectGraph::Background::Gradient);
    QCOMPARE(graph()->BorderColor(), QColor(230, 230, 230));
    QCOMPARE(graph()->GridColor(), QColor(90, 90, 90));
    screenshot("rect_gradient.png");
    form->Calculate();
    QCOMPARE(graph()->BackgroundKind(), RectGraph::Background::Solid);
  }

  // Data set 2 loaded but unchecked: the Gt and isolation curves stay, the box names sets
  // 1 and 2, nothing after it is drawn and the status shows why in red.
  void gainDifferenceWithoutItsSet() {
    chkDataSets(form, 2)->setChecked(false);
    tick("2key Gt");
    tick("2key GtDiff1");
    tick("2key Isol");  // before the difference in tree order
    tick("2key PS21 Phase");
    form->Calculate();
    QCOMPARE(ui->boxes().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(ui->boxes()[0].text),
             QString("Must have files loaded and selected for both Data Sets 1 and 2. "));
    QCOMPARE(ui->boxes()[0].icon, rafton::MsgIcon::Information);
    QVERIFY(!graph()->IsEmptyPoint(0, 0) && !graph()->IsEmptyPoint(1, 0));
    QCOMPARE(graph()->SubsetCount(), 8);
    QVERIFY(!graph()->IsEmptyPoint(3, 0));
    for (int s = 4; s < 8; ++s) QVERIFY(graph()->IsEmptyPoint(s, 5));
    QCOMPARE(graph()->YAxisTitle(), QString(" (dB)"));
    QCOMPARE(form->StatusPanel3->LightKey(), QString("red"));
    QVERIFY(form->StatusPanel3->Text().startsWith("Must have files loaded"));
    QCOMPARE(form->cursor().shape(), Qt::ArrowCursor);
  }

  void gainDifferencesAndKeysOnTheGraph() {
    tick("2key GtDiff1");
    tick("2key GtDiff2");
    form->Calculate();
    QVERIFY(ui->boxes().empty());
    QCOMPARE(graph()->SubsetColor(0), QColor(255, 0, 0));
    QCOMPARE(graph()->SubsetColor(1), QColor(255, 0, 255));
    QCOMPARE(graph()->SubsetLineType(1), form->PlotSettings().ParamLineType[0]);
    screenshot("rect_gain_differences.png");
    // Esc after a zoom undoes it; F9 shows the graph full screen.
    const QRect area = graph()->Chart()->axisRect()->rect();
    graph()->ZoomTo(QRect(area.topLeft(), area.size() / 2));
    QTest::keyClick(form, Qt::Key_Escape);
    QCOMPARE(graph()->ZoomDepth(), 0);
    QTest::keyClick(form, Qt::Key_F9);
    QVERIFY(graph()->IsFullScreenView());
    graph()->LeaveFullScreen();
    QVERIFY(graph()->isVisibleTo(form));
  }

  // Return loss with its VSWR on the right-hand axis, and K with its red
  // line at 1, for three sets.
  void reflectionAndStabilityCurves() {
    tick("1key RL In");
    tick("1key VSWR In");
    tick("2key K");
    form->Calculate();
    QCOMPARE(graph()->SubsetCount(), 9);
    for (int s = 0; s < 9; ++s) QCOMPARE(graph()->SubsetOnRightAxis(s), s >= 3 && s < 6);
    QCOMPARE(graph()->RightYAxisTitle(), QString("VSWR"));
    QCOMPARE(graph()->YAxisTitle(), QString(" (dB)"));
    QCOMPARE(graph()->LineAnnotations().size(), std::size_t{1});
    QCOMPARE(graph()->LineAnnotations()[0].text, QString("Unconditionally stable (u1, u2, K)"));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    screenshot("rect_rl_vswr_k.png");
  }

  // K of three sets at 101 points with the tool bar's labels on, at the
  // size the frame opens at and in smaller frames: no two labels' texts come
  // nearer than a space of their font, so that each reads as a number of
  // its own, and none comes that near the stability note. A fourth set's K
  // runs just above the note's line, where its labels would stand on the
  // note's text: there they are left out.
  void kLabelsReadAtEverySize_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("underTheNote");
    QTest::newRow("opening size") << OpeningFrameSize() << false;
    QTest::newRow("800x560") << QSize(800, 560) << false;
    QTest::newRow("640x480") << QSize(640, 480) << false;
    QTest::newRow("opening size, K just above 1") << OpeningFrameSize() << true;
    QTest::newRow("640x480, K just above 1") << QSize(640, 480) << true;
  }
  void kLabelsReadAtEverySize() {
    QFETCH(QSize, size);
    QFETCH(bool, underTheNote);
    frame->resize(size);
    Flush();
    // A gain of 28.5 dB with this S12 gives K of 1.09 to 1.12.
    if (underTheNote) {
      load(4, write("block_c.s2p", GainBlock(28.5, 0.0)));
      txtStart(form)->setText("1000");
      txtStop(form)->setText("6000");
    }
    txtStep(form)->setText("50");
    form->PlotSettings().LabelFreqs = -1;
    tick("2key K");
    form->Calculate();
    graph()->repaint();
    QCOMPARE(graph()->PointCount(), 101);
    const std::vector<QRectF> labels = graph()->PointLabelRects();
    QVERIFY(labels.size() > 10);
    const double gap = QFontMetrics(rafton::platform::ProgramFont(7)).horizontalAdvance(' ');
    const auto apart = [](const QRectF& a, const QRectF& b) {
      return std::max({b.left() - a.right(), a.left() - b.right(), b.top() - a.bottom(), a.top() - b.bottom()});
    };
    for (std::size_t i = 0; i < labels.size(); ++i) {
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        QVERIFY2(apart(labels[i], labels[j]) >= gap,
                 qPrintable(QString("labels %1 and %2 are %3 px apart").arg(i).arg(j).arg(apart(labels[i], labels[j]))));
      }
    }
    QCustomPlot* c = graph()->Chart();
    int notes = 0;
    for (int i = 0; i < c->itemCount(); ++i) {
      auto* text = qobject_cast<QCPItemText*>(c->item(i));
      if (!text || text->text() != "Unconditionally stable (u1, u2, K)") continue;
      ++notes;
      const QRectF box = QRectF(text->topLeft->pixelPosition(), text->bottomRight->pixelPosition()).normalized();
      for (const QRectF& label : labels)
        QVERIFY2(apart(label, box) >= gap, qPrintable(QString("a label %1 px from the stability note").arg(apart(label, box))));
    }
    QCOMPARE(notes, 1);
    screenshot(qPrintable(QString("rect_k_labels_%1x%2%3.png").arg(size.width()).arg(size.height()).arg(underTheNote ? "_under_the_note" : "")));
  }

  // Gt and its flatness: the variation on the right, the statistics as notes
  // in each set's colour.
  // Every label a format gives holds the least label the graph is told of,
  // in order, a digit of it for any digit: at values small and huge, of
  // both signs, rounding up to a longer text, with either separator.
  void everyLabelHoldsTheLeastLabel_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("least");
    QTest::newRow("gain") << "###0.00" << 1.0 << "" << "." << "0.00";
    QTest::newRow("one decimal, comma") << "##0.0" << 1.0 << "" << "," << "0,0";
    QTest::newRow("picoseconds") << "##0.0" << 1e12 << " ps" << "." << "0.0 ps";
    QTest::newRow("whole numbers") << "###0" << 1.0 << "" << "." << "0";
    QTest::newRow("optional decimals, literals") << "  00.0# x" << 1.0 << "" << "." << "  0.0 x";
    QTest::newRow("no integer digit") << "###.00" << 1.0 << "" << "." << ".00";
    QTest::newRow("scientific") << "0.00E+00" << 1.0 << "" << "." << "";
    QTest::newRow("percent") << "0.0%" << 1.0 << "" << "." << "";
    QTest::newRow("named") << "Percent" << 1.0 << "" << "." << "";
    QTest::newRow("general") << "" << 1.0 << "" << "." << "";
  }
  void everyLabelHoldsTheLeastLabel() {
    QFETCH(QString, pattern);
    QFETCH(double, scale);
    QFETCH(QString, suffix);
    QFETCH(QString, separator);
    QFETCH(QString, least);
    const sp::LabelFormat format{pattern.toStdString(), scale, suffix.toStdString()};
    QCOMPARE(QString::fromStdString(sp::LeastLabelOf(format, separator.toStdString())), least);
    const auto holds = [&](const QString& text) {
      qsizetype at = 0;
      for (const QChar c : least) {
        while (at < text.size() && !(text[at] == c || (c.isDigit() && text[at].isDigit()))) ++at;
        if (at == text.size()) return false;
        ++at;
      }
      return true;
    };
    const std::vector<float> values = {0.0f,  -0.0f,   0.004f, -0.004f, 0.5f,   -0.5f,   9.996f,
                                       -9.996f, 123.456f, -1e5f,  3e20f,   -3e38f, 3.4e38f, 1e-30f};
    for (const float shown : values) {
      const QString text = QString::fromStdString(format.Text(shown, separator.toStdString()));
      QVERIFY2(holds(text), qPrintable(QString("%1 shows \"%2\"").arg(shown).arg(text)));
    }
  }

  void gainFlatnessNotes() {
    tick("2key Gt");
    tick("2key FGain Flatness");
    form->Calculate();
    QVERIFY(graph()->NotesShown());
    for (int row = 0; row < 3; ++row) {
      QVERIFY(graph()->Note(row, 0).startsWith("Gt:  Min = "));
      QVERIFY(graph()->Note(row, 0).endsWith(" dB"));
    }
    QCOMPARE(graph()->NoteColor(1, 0), QColor(255, 0, 0));
    QCOMPARE(graph()->RightYAxisTitle(), QString("Gt Gain Variation (dB)"));
    QVERIFY(graph()->SubsetOnRightAxis(5) && !graph()->SubsetOnRightAxis(2));
    screenshot("rect_flatness.png");
  }
};

QTEST_MAIN(RectPlotWindowTest)
#include "tst_rect_plot.moc"
