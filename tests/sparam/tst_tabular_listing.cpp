#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "library/number_format.h"
#include "library/shared_state.h"
#include "platform/flex_grid.h"
#include "platform/open_file_dialog.h"
#include "platform/status_panels.h"
#include "sparam/derived_params.h"
#include "sparam/frm_sparam.h"
#include "sparam/network.h"
#include "sparam/param_keys.h"
#include "sparam/plot_colours.h"
#include "sparam/tabular_listing.h"
#include "sparam/ui_plot_colours.h"
#include "support/analyser_controls.h"
#include "support/frame_harness.h"
#include "platform/twips.h"
#include "support/list_bar_keys.h"

namespace sp = rafton::sparam;
using namespace analyser_controls;
using rafton::platform::FlexGrid;

namespace {

// Three small devices at 1, 1.5 and 2 GHz: an amplifier, a low-noise
// amplifier with noise data and an antenna.
const QByteArray kAmp =
    "# GHz S MA R 50\n"
    "1.0 0.60 -120 4.0 100 0.05 30 0.50 -60\n"
    "1.5 0.55 -140 3.2 85 0.06 25 0.45 -75\n"
    "2.0 0.50 -160 2.6 70 0.07 20 0.40 -90\n";
const QByteArray kLna =
    "# GHz S MA R 50\n"
    "1.0 0.70 -60 5.0 120 0.03 50 0.60 -30\n"
    "1.5 0.65 -80 4.4 105 0.04 45 0.55 -40\n"
    "2.0 0.60 -100 3.9 90 0.05 40 0.50 -50\n"
    "1.0 0.50 0.40 60 0.30\n"
    "2.0 0.60 0.35 80 0.25\n";
const QByteArray kAntenna =
    "# GHz S RI R 50\n"
    "1.0 0.3 -0.2\n"
    "1.5 0.1 0.05\n"
    "2.0 -0.2 0.3\n";
// Points at the edges of the texts: no reverse or forward transmission,
// total reflection, gains past 120 dB, a negative K, stability factors past
// 1e15, a magnitude on a rounding boundary; noise data with the optimum at a
// short.
const QByteArray kEdge =
    "# GHz S MA R 50\n"
    "1.0 0.6 -120 4.0 100 0.05 30 0.5 -60\n"
    "1.1 0.5 30 2.0 45 0 0 0.4 10\n"
    "1.2 0.3 0 0 0 0.1 0 0.3 0\n"
    "1.3 1 0 1 0 1 0 1 0\n"
    "1.4 0.2 10 2e6 0 1e-7 0 0.2 0\n"
    "1.5 3 0 0.1 0 0.1 0 0.1 0\n"
    "1.6 0 0 1e-9 0 1e-9 0 1e-16 0\n"
    "1.7 9.99995 0 0.99995 180 0.000995 -90 0.0099995 45\n"
    "2.0 0.05 -179.9 12.5 -0.4 0.02 179.6 0.95 90\n"
    "1.0 0.5 0.4 60 0.3\n"
    "1.3 1.2 1.0 180 0.5\n"
    "1.6 0.8 1.0 180 0\n"
    "2.0 -0.004 0.3 -170 0\n";

// The column widths as they were set when every text of the table was made:
// each column as wide as its widest text (bold where the cell is), a text's
// width measured once for each text with its digits written as 0 where the
// font's digits share one advance, the measurements kept from column to
// column.
class EveryTextWidths {
 public:
  explicit EveryTextWidths(const QFont& font) : metrics_(font) {
    for (char d = '1'; d <= '9'; ++d)
      sameDigits_ = sameDigits_ && metrics_.horizontalAdvance(QLatin1Char(d)) == metrics_.horizontalAdvance('0');
  }
  int Of(const QString& text) {
    QString key = text;
    if (sameDigits_)
      for (QChar& ch : key)
        if (ch >= '1' && ch <= '9') ch = '0';
    if (!widths_.contains(key)) widths_.insert(key, metrics_.horizontalAdvance(text));
    return widths_.value(key);
  }

 private:
  QFontMetrics metrics_;
  bool sameDigits_ = true;
  QHash<QString, int> widths_;
};

}  // namespace

class TabularListingTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmSparam* form = nullptr;
  std::unique_ptr<rafton::platform::OpenFileRecorder> files;
  QTemporaryDir temp;

  QString writeFile(const QString& name, const QByteArray& text) {
    const QString path = temp.path() + "/" + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
  }
  void load(int n, const QString& name, const QByteArray& text) {
    files->QueueAnswer(writeFile(name, text).toStdString());
    form->DispatchToolCommand(n == 1 ? "id_OpenDataFile1" : QString("ID_OpenDataFile%1").arg(n));
    QVERIFY(chkDataSets(form, n)->isChecked());
  }
  void tick(const std::vector<std::string>& keys, int value = sp::kChecked) {
    for (const std::string& key : keys) form->Trees().SetCheckValue(sp::kTabularTree, key, value);
  }
  void frequencies(const char* start, const char* stop, const char* step) {
    txtStart(form)->setText(start);
    txtStop(form)->setText(stop);
    txtStep(form)->setText(step);
  }
  FlexGrid& grid() { return *grdTabular(form); }
  QString text(int r, int c) { return grid().TextMatrix(r, c); }
  // What the derived-quantities functions give for set n at point p.
  sp::DerivedCell expected(const std::string& key, int n, std::size_t p) {
    const auto net = sp::NetworkFromGrid(form->Slots(), form->GridData(), n);
    if (!net) return {};
    const auto cell = sp::TabularCell(key, *net, p, form->Selection().TxILOffset, rafton::DecimalSep);
    return cell ? *cell : sp::DerivedCell{};
  }
  std::vector<int> separators() {
    std::vector<int> cols;
    for (int c = 0; c < grid().Cols(); ++c) {
      bool all = true;
      for (int r = 0; r < grid().Rows(); ++r) all = all && grid().CellEdgeBorder(r, c, 2) == 2;
      if (all) cols.push_back(c);
      for (int r = 0; r < grid().Rows(); ++r)
        for (int e : {0, 1, 3}) {
          if (grid().CellEdgeBorder(r, c, e) != 0) return {-1};
        }
    }
    return cols;
  }
  void verifyColumn(int c, int set, const std::string& key, const QString& header, const QString& label) {
    QCOMPARE(text(0, c), header);
    QCOMPARE(text(1, c), label);
    QCOMPARE(grid().CellBackColor(1, c), sp::ColorOfNumber(form->PlotColors().DataSetColor[set]));
    QCOMPARE(grid().CellForeColor(1, c), sp::ColorOfNumber(sp::ReadableTextColor(form->PlotColors().DataSetColor[set])));
    QVERIFY(!grid().CellBold(0, c));
    QCOMPARE(grid().CellAlignment(2, c), Qt::AlignCenter);
    for (int p = 0; p + 2 < grid().Rows(); ++p) {
      const sp::DerivedCell cell = expected(key, set, static_cast<std::size_t>(p));
      QVERIFY(!cell.text.empty());
      QCOMPARE(text(2 + p, c), QString::fromStdString(cell.text));
      QCOMPARE(grid().CellBackColor(2 + p, c), sp::ColorOfNumber(cell.backColor));
    }
  }

 private slots:
  void init() {
    Start(QSize(1200, 760));
    files = std::make_unique<rafton::platform::OpenFileRecorder>();
    form = Open<frmSparam>(kAnalyserKey, "frmSparam");
    QVERIFY(form);
    QTest::qWait(1);
    optDisplay(form, 1)->setChecked(true);
    QVERIFY(form->Trees().IsVisible(sp::kTabularTree));
    ui->Clear();
  }
  void cleanup() {
    rafton::DevMode = false;
    form = nullptr;
    Stop();
    files.reset();
  }

  void listsEachKeyForEveryCheckedSet() {
    load(1, "amp_bias.s2p", kAmp);
    load(3, "lna.s2p", kLna);
    load(6, "amp.s2p", kAmp);
    frequencies("1000", "2000", "250");
    // The tree's order decides, whatever order they were ticked in.
    tick({"1key A11", "2key K", "2key Gt"});
    ui->Clear();
    QTest::keyClick(form, Qt::Key_F4);
    QVERIFY(ui->boxes().empty());
    QVERIFY(grid().isVisibleTo(form));

    QCOMPARE(grid().Cols(), 10);
    QCOMPARE(grid().Rows(), 7);
    QCOMPARE(text(0, 0), QString("Freq"));
    QVERIFY(grid().CellBold(0, 0));
    QCOMPARE(text(1, 0), QString("(MHz)"));
    QCOMPARE(text(2, 0), QString("1000.000"));
    QCOMPARE(text(3, 0), QString("1250.000"));
    QCOMPARE(text(6, 0), QString("2000.000"));
    const struct {
      int set;
      const char* label;
    } sets[] = {{1, " 1: amp_bi"}, {3, " 3: lna.s2"}, {6, " 6: amp.s2"}};
    const struct {
      const char* key;
      const char* header;
    } keys[] = {{"2key Gt", "Gt (dB)"}, {"2key K", "K"}, {"1key A11", "S11 (Mag)"}};
    int c = 1;
    for (const auto& key : keys)
      for (const auto& set : sets) verifyColumn(c++, set.set, key.key, key.header, set.label);
    QCOMPARE(separators(), (std::vector<int>{0, 3, 6}));
    // The white scheme's colours, white text on the dark ones.
    QCOMPARE(grid().CellBackColor(1, 1), QColor(0, 0, 255));
    QCOMPARE(grid().CellForeColor(1, 1), QColor(Qt::white));
    QCOMPARE(grid().CellBackColor(1, 2), QColor(255, 0, 255));
    QCOMPARE(grid().CellBackColor(1, 3), QColor(41, 53, 129));
    QCOMPARE(form->Slots().DataSets[3].PlotSlot, 1);
    QCOMPARE(form->Slots().DataSets[2].PlotSlot, 999);
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("grn"));

    // Display only: a click takes no current cell and opens nothing.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().CellRect(3, 2).center());
    QTest::keyClick(&grid(), Qt::Key_F2);
    QVERIFY(!grid().hasFocus());
    QVERIFY(!grid().IsEditing());

    // Every column is wide enough for its widest text.
    const QFontMetrics metrics(grid().font());
    for (int col = 0; col < grid().Cols(); ++col)
      QVERIFY(grid().CellRect(1, col).width() > metrics.horizontalAdvance(text(1, col)));
  }

  void aSmallerListingLeavesNothingBehind() {
    load(1, "lna.s2p", kLna);
    load(3, "lna.s2p", kLna);
    load(6, "lna.s2p", kLna);
    frequencies("1000", "2000", "500");
    tick({"2key Gt", "2key NnFopt", "2key GMSG"});
    form->Calculate();
    QCOMPARE(grid().Cols(), 10);
    QCOMPARE(text(1, 9), QString(" 6: lna.s2"));
    QCOMPARE(separators(), (std::vector<int>{0, 3, 6}));

    // A file without noise data into the checked slot 6: its box does not
    // change, so the noise key stays ticked and skips set 6. The keys come in
    // the tree's order: MSG, Gt, NFopt.
    load(6, "amp_bias.s2p", kAmp);
    form->Calculate();
    QCOMPARE(grid().Cols(), 10);
    QCOMPARE(text(0, 1), QString("MSG (dB)"));
    QCOMPARE(text(0, 4), QString("Gt (dB)"));
    QCOMPARE(text(1, 6), QString(" 6: amp_bi"));
    QCOMPARE(text(0, 7), QString("NFopt (dB)"));
    QCOMPARE(text(1, 8), QString(" 3: lna.s2"));
    verifyColumn(8, 3, "2key NnFopt", "NFopt (dB)", " 3: lna.s2");
    QCOMPARE(separators(), (std::vector<int>{0, 3, 6}));
    for (int r = 0; r < grid().Rows(); ++r) {
      QCOMPARE(text(r, 9), QString());
      QCOMPARE(grid().CellBackColor(r, 9), QColor(Qt::white));
    }

    // Fewer sets: the grid shrinks, and the separators of the last listing
    // (on columns 3 and 6) do not stay.
    chkDataSets(form, 3)->setChecked(false);
    chkDataSets(form, 6)->setChecked(false);
    form->Calculate();
    QCOMPARE(grid().Cols(), 4);
    QCOMPARE(grid().Rows(), 5);
    verifyColumn(1, 1, "2key GMSG", "MSG (dB)", " 1: lna.s2");
    verifyColumn(2, 1, "2key Gt", "Gt (dB)", " 1: lna.s2");
    verifyColumn(3, 1, "2key NnFopt", "NFopt (dB)", " 1: lna.s2");
    QCOMPARE(separators(), (std::vector<int>{0, 1, 2}));

    // Fewer keys.
    tick({"2key Gt", "2key NnFopt"}, sp::kUnchecked);
    form->Calculate();
    QCOMPARE(grid().Cols(), 2);
    verifyColumn(1, 1, "2key GMSG", "MSG (dB)", " 1: lna.s2");
    QCOMPARE(separators(), (std::vector<int>{0}));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
  }

  void aSingleFrequencyListsOneRow() {
    load(2, "amp_bias.s2p", kAmp);
    load(4, "antenna.s1p", kAntenna);
    frequencies("1500", "1500", "10");
    tick({"1key RL In", "1key VSWR In"});
    form->Calculate();
    QCOMPARE(grid().Rows(), 3);
    QCOMPARE(grid().Cols(), 5);
    QCOMPARE(text(2, 0), QString("1500.000"));
    verifyColumn(1, 2, "1key RL In", "RL In (dB)", " 2: amp_bi");
    verifyColumn(2, 4, "1key RL In", "RL In (dB)", " 4: antenn");
    verifyColumn(4, 4, "1key VSWR In", "SWR In", " 4: antenn");
    // The data-set colours of the labels: every column's, the input return
    // loss's included.
    QCOMPARE(grid().CellBackColor(1, 2), QColor(36, 170, 60));
  }

  void aListingThatFailsLightsRed() {
    load(1, "amp_bias.s2p", kAmp);
    frequencies("1000", "2000", "500");
    tick({"1key GMM Gain In", "2key GMM Gain Out"});
    form->Calculate();
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    // A one-port file into the checked slot: the two-port key stays ticked.
    load(1, "antenna.s1p", kAntenna);
    rafton::DevMode = true;
    ui->Clear();
    form->Calculate();
    QVERIFY(form->StatusPanel3->isVisibleTo(form));
    QCOMPARE(form->StatusPanel3->LightKey(), QString("red"));
    QVERIFY(form->StatusPanel3->Text().startsWith("Error SP16 - 9  Subscript out of range"));
    QVERIFY(!form->StatusPanel1->isVisibleTo(form) || form->StatusPanel1->Text() != "Normal");
    QCOMPARE(ui->waves(), std::vector<std::string>{"laser.wav"});
    QCOMPARE(int(ui->boxes().size()), 1);
    QCOMPARE(QString::fromStdString(ui->boxes().front().text), QString("Error SP16 - 9  Subscript out of range"));
    // What was listed before the failure stays: the input mismatch column.
    verifyColumn(1, 1, "1key GMM Gain In", "MM In (dB)", " 1: antenn");
    QCOMPARE(text(1, 2), QString(" 1: antenn"));
    QCOMPARE(text(2, 2), QString());
    QCOMPARE(text(0, 2), QString());

    // Without developer mode the same failure shows no box, only the light.
    rafton::DevMode = false;
    ui->Clear();
    form->Calculate();
    QVERIFY(ui->boxes().empty());
    QCOMPARE(form->StatusPanel3->LightKey(), QString("red"));
  }

  void theBlackSchemeRecoloursTheLabels() {
    load(4, "amp_bias.s2p", kAmp);
    frequencies("1000", "2000", "500");
    tick({"2key GU"});
    form->SetBackgroundScheme(sp::kBlackScheme);
    form->Calculate();
    QCOMPARE(grid().CellBackColor(1, 1), QColor(0, 255, 255));
    QCOMPARE(grid().CellForeColor(1, 1), QColor(Qt::black));
    QCOMPARE(Line1(form, 3)->palette().color(QPalette::Window), QColor(0, 255, 255));
  }

  // Every key (as many as one set may have) for a set of edge data: every
  // cell shows what it showed when the listing made every text at once, and
  // every column is as wide as measuring every text made it.
  void everyColumnShowsAsWhenEveryTextWasMade() {
    load(2, "edges.s2p", kEdge);
    frequencies("1000", "2000", "25");
    std::vector<std::string> keys;
    for (const sp::ParamGroup& group : sp::TreeLayout(sp::kTabularTree).groups)
      keys.insert(keys.end(), group.leafKeys.begin(), group.leafKeys.end());
    tick(keys);
    form->Calculate();
    QCOMPARE(grid().Cols(), static_cast<int>(keys.size()) + 1);
    QCOMPARE(grid().Rows(), 43);
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));

    QFont bold = grid().font();
    bold.setBold(true);
    EveryTextWidths plainWidths(grid().font()), boldWidths(bold);
    for (int c = 0; c < grid().Cols(); ++c) {
      // The column's key by its header, its set by its label.
      std::string key;
      for (const std::string& k : keys)
        if (text(0, c) == QString(sp::FindTabularColumn(k)->header)) key = k;
      const int set = text(1, c).size() > 1 ? text(1, c).at(1).digitValue() : 0;
      QVERIFY2(c == 0 || (!key.empty() && set == 2), qPrintable(QString::number(c)));
      int widest = 0;
      for (int r = 0; r < grid().Rows(); ++r) {
        QString shown;
        QColor back(Qt::white);
        if (r < 2) {
          shown = text(r, c);
          back = grid().CellBackColor(r, c);
        } else if (c == 0) {
          shown = QString::fromStdString(rafton::FormatValue(
              static_cast<float>(form->GridData().Grid.GridFreq[r - 2]), sp::kFreqFormat, rafton::DecimalSep));
        } else if (!key.empty()) {
          const sp::DerivedCell cell = expected(key, set, static_cast<std::size_t>(r - 2));
          shown = QString::fromStdString(cell.text);
          back = sp::ColorOfNumber(cell.backColor);
        }
        const QString at = QString("cell %1, %2").arg(r).arg(c);
        QVERIFY2(text(r, c) == shown, qPrintable(at + ": " + text(r, c) + " is not " + shown));
        QVERIFY2(grid().CellBackColor(r, c) == back, qPrintable(at));
        if (r >= 2) QVERIFY2(grid().CellForeColor(r, c) == QColor(Qt::black), qPrintable(at));
        QVERIFY2(grid().CellBold(r, c) == (r == 0 && c == 0), qPrintable(at));
        widest = std::max(widest, (r == 0 && c == 0 ? boldWidths : plainWidths).Of(shown));
      }
      const int twips = std::max(1005, static_cast<int>(rafton::platform::PixelsToTwips(widest + 14)));
      QVERIFY2(grid().ColWidth(c) == twips,
               qPrintable(QString("column %1: %2 twips, not %3").arg(c).arg(grid().ColWidth(c)).arg(twips)));
    }
    std::vector<int> groups;
    for (int c = 0; c + 1 < grid().Cols(); ++c) groups.push_back(c);
    QCOMPARE(separators(), groups);
  }

  void screenshot() {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) QSKIP("RAFTON_SCREENSHOT_DIR not set");
    load(1, "amp_bias.s2p", kAmp);
    load(2, "lna_fet_wideband.s2p", kLna);
    load(5, "amp_rev_b.s2p", kAmp);
    frequencies("1000", "2000", "50");
    tick({"2key Gt", "2key K", "2key S2P-to-Differential Port", "1key VSWR In"});
    form->Calculate();
    form->grab().save(dir + "/frmSparam_tabular.png");
  }
  void screenshotEveryColumn() {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) QSKIP("RAFTON_SCREENSHOT_DIR not set");
    load(1, "edges.s2p", kEdge);
    frequencies("1000", "2000", "2");
    std::vector<std::string> keys;
    for (const sp::ParamGroup& group : sp::TreeLayout(sp::kTabularTree).groups)
      keys.insert(keys.end(), group.leafKeys.begin(), group.leafKeys.end());
    tick(keys);
    form->Calculate();
    form->grab().save(dir + "/frmSparam_tabular_every_column.png");
    grid().verticalScrollBar()->setValue(grid().verticalScrollBar()->maximum() / 2);
    grid().horizontalScrollBar()->setValue(grid().horizontalScrollBar()->maximum() / 2);
    form->grab().save(dir + "/frmSparam_tabular_every_column_scrolled.png");
  }
};

QTEST_MAIN(TabularListingTest)
#include "tst_tabular_listing.moc"
