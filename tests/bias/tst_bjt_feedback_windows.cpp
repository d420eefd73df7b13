/*
 * Checks the four feedback bias windows, numbers 2 to 5, against one table of expected texts.
 * Three tests run once per table row: opening state, whole-ohm results by F4, and standard values
 * by the menu. Two further tests pick a single window to provoke failures, window 4 for refused
 * boxes, impossible resistors and a math error, window 3 for a trap in one column of the current
 * table. Standard values are a library global, switched off before a whole-ohm calculation and
 * switched on again in cleanup.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "bias/frm_bjt_bias.h"
#include "library/shared_state.h"
#include "platform/flag_bad_input.h"
#include "platform/flex_grid.h"
#include "platform/status_panels.h"
#include "support/frame_harness.h"
#include "support/window_checks.h"

using rafton::platform::BoxBackColor;
using rafton::platform::kBadInputColor;
using rafton::platform::StatusPanel;

namespace {

// What each of the four feedback windows shows at its defaults in whole ohms.
struct Expected {
  // Builds both names used to open a window, such as Active-Bias2 and frmBJTBias2, and decides
  // which multiplier boxes are expected.
  int number;
  const char* title;
  int helpId;
  const char* helpItem;
  // This list and the three after it are read with one index, so within a row they need the same
  // length and order.
  QStringList labels;     // the resistor labels in the network's order
  QStringList wholeOhms;  // their texts
  QStringList standard;   // their texts with standard values on
  QStringList standardUnits;
  const char* typicalCell;  // grdIc (2, 2) in whole ohms
  const char* icc;
  const char* vrb2;  // "" where the window has no lblVRB2
  const char* irb2;
};

// Worked for window 3: the base current is (5 mA - 81 · 0.1 uA) / 80 = 62.4 uA, VRB2 = 0.75 · 2 =
// 1.50 V and IRB2 = 0.1 · 5 = 0.5 mA. So RB2 = 1.5 / 0.5 mA = 3000, RB = (1.5 - 0.78) / 62.4 uA =
// 11539 and RB1 = 0.5 / 0.5624 mA = 889 ohms.
const Expected kWindows[] = {
    {2, "Collector Feedback Bias Network", 60, "menHelpCollectorFeedback", {"lblRB", "lblRC"},
     {"19552.", "138."}, {"20", "130"}, {"kOhm", "Ohm"}, "5.06", "5.06", "", ""},
    {3, "V Feedback, Constant I Source Bias Network", 61, "menHelpVFeedbackConstantI",
     {"lblRB", "lblRB1", "lblRB2", "lblRC"}, {"11539.", "889.", "3000.", "126."}, {"12", "910", "3", "130"},
     {"kOhm", "Ohm", "kOhm", "Ohm"}, "5.07", "5.56", "1.50", "0.500"},
    {4, "Voltage Feedback Bias Network", 62, "menHelpVoltageFeedback", {"lblRB1", "lblRB2", "lblRC"},
     {"2169.", "1560.", "126."}, {"2.2", "1.6", "130"}, {"kOhm", "kOhm", "Ohm"}, "5.11", "5.56", "", "0.500"},
    {5, "Emitter Feedback Bias Network", 63, "menHelpEmitterFeedbback", {"lblRe", "lblRB1", "lblRB2"},
     {"138.", "2169.", "2960."}, {"130", "2.2", "3"}, {"Ohm", "kOhm", "kOhm"}, "5.05", "5.61", "", "0.500"},
};

// Object names are matched with case, and the units labels don't follow from the resistor names by
// adding a suffix (lblRB1 gives lblRb1Units, lblRB2 gives lblRb2units), so they are spelled out.
// The last return serves lblRe; a new resistor label would land there too unless it gets its own
// line.
const char* UnitsOf(const QString& label) {
  if (label == "lblRB") return "lblRbUnits";
  if (label == "lblRC") return "lblRcUnits";
  if (label == "lblRB1") return "lblRb1Units";
  if (label == "lblRB2") return "lblRb2units";
  return "lblReUnits";
}

}  // namespace

class BjtFeedbackWindowsTest : public QObject, public FrameHarness {
  Q_OBJECT

  BJTBiasForm* open(int number) {
    auto* form = Open<BJTBiasForm>(QString("Active-Bias%1").arg(number), QString("frmBJTBias%1").arg(number));
    if (form) QTest::qWait(1);
    return form;
  }
  void screenshot(const QString& file) {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) return;
    QTest::qWait(50);
    frame->grab().save(dir + "/" + file);
  }
  QLabel* label(QWidget* form, const QString& name) { return form->findChild<QLabel*>(name); }

  // Stays outside the slots section so that it isn't run as a test itself. Rows carry an index
  // into kWindows instead of the struct, which would need a metatype; the title becomes the row's
  // tag in the test log. The bound 4 has to follow the table.
  void windows_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < 4; ++i) QTest::newRow(kWindows[i].title) << i;
  }

 private slots:
  void init() { Start(QSize(1400, 900)); }
  void cleanup() {
    rafton::UseStdValues = true;
    Stop();
  }

  // Qt Test finds a test's rows through a slot named like it with _data added, so every
  // table-driven test needs such a forwarder.
  void opensWithItsOwnBoxesAndEmptyResults_data() { windows_data(); }
  void opensWithItsOwnBoxesAndEmptyResults() {
    QFETCH(int, index);
    const Expected& w = kWindows[index];
    QVERIFY(frame->SSListBar1()->IsItemEnabled(QString("Active-Bias%1").arg(w.number)));
    BJTBiasForm* form = open(w.number);
    QVERIFY(form);
    QCOMPARE(form->lblTitle->text(), QString(w.title));
    QCOMPARE(form->HelpContextID, w.helpId);
    QVERIFY(form->findChild<QAction*>(w.helpItem));
    // The boxes a network lacks are null pointers, so the texts further down are compared behind a
    // null test.
    QCOMPARE(form->txtVRB2Mult != nullptr, w.number == 3);
    QCOMPARE(form->txtIRB2Mult != nullptr, w.number >= 3);
    if (form->txtVRB2Mult) QCOMPARE(form->txtVRB2Mult->text(), QString("0.75"));
    if (form->txtIRB2Mult) QCOMPARE(form->txtIRB2Mult->text(), QString("0.1"));
    for (const QString& name : w.labels) {
      QVERIFY2(label(form, name), qPrintable(name));
      QVERIFY(label(form, name)->text().isEmpty());
    }
    for (StatusPanel* p : {form->StatusPanel1, form->StatusPanel2, form->StatusPanel3}) QVERIFY(!ShownInWindow(p));
  }

  void f4DesignsAndAnalysesInWholeOhms_data() { windows_data(); }
  void f4DesignsAndAnalysesInWholeOhms() {
    QFETCH(int, index);
    const Expected& w = kWindows[index];
    rafton::UseStdValues = false;
    BJTBiasForm* form = open(w.number);
    QVERIFY(form);
    QTest::keyClick(form->txtVcc, Qt::Key_F4);
    for (int i = 0; i < w.labels.size(); ++i) {
      QCOMPARE(label(form, w.labels[i])->text(), w.wholeOhms[i]);
      QCOMPARE(label(form, UnitsOf(w.labels[i]))->text(), QString("Ohms"));
    }
    QCOMPARE(Cell(form->grdIc, 2, 2), QString(w.typicalCell));
    QCOMPARE(form->lblIcc->text(), QString(w.icc));
    // An empty expected text means the window has no such label, so its pointer must not be
    // followed.
    if (*w.vrb2) QCOMPARE(form->lblVRB2->text(), QString(w.vrb2));
    if (*w.irb2) QCOMPARE(form->lblIRB2->text(), QString(w.irb2));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("grn"));
    screenshot(QString("bjt_bias%1_whole_ohms.png").arg(w.number));
  }

  void standardValuesFromTheMenu_data() { windows_data(); }
  void standardValuesFromTheMenu() {
    QFETCH(int, index);
    const Expected& w = kWindows[index];
    BJTBiasForm* form = open(w.number);
    QVERIFY(form);
    form->findChild<QAction*>("mnuCalculateBias")->trigger();
    for (int i = 0; i < w.labels.size(); ++i) {
      QCOMPARE(label(form, w.labels[i])->text(), w.standard[i]);
      QCOMPARE(label(form, UnitsOf(w.labels[i]))->text(), w.standardUnits[i]);
    }
    screenshot(QString("bjt_bias%1_std.png").arg(w.number));
  }

  // What stays on screen: a refused box keeps the last results and status; a
  // design with a resistor at or below zero clears them and names it in red;
  // an arithmetic failure clears them and shows only the math-error panel.
  void failuresLeaveNoMixOfOldAndNew() {
    rafton::UseStdValues = false;
    BJTBiasForm* form = open(4);
    QVERIFY(form);
    form->cmdCalculate->click();
    QCOMPARE(form->lblIcc->text(), QString("5.56"));

    // IRB2 divides the voltage across RB2, so zero is turned away at the box, before the old
    // results are cleared.
    form->txtIRB2Mult->setText("0");
    ui->Clear();
    form->cmdCalculate->click();
    QCOMPARE(BoxBackColor(form->txtIRB2Mult), kBadInputColor);
    QCOMPARE(ui->boxes().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(ui->boxes()[0].text), QString("Input cannot be zero"));
    QCOMPARE(form->lblIcc->text(), QString("5.56"));
    QCOMPARE(label(form, "lblRB1")->text(), QString("2169."));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));

    form->txtIRB2Mult->setText("0.1");
    // Vce below the 0.78 V of VBE makes RB1 = (0.5 - 0.78) V / 0.5624 mA, about -498 ohms, while
    // RB2 stays at 0.78 V / 0.5 mA = 1560, so RB1 is the one to be named.
    form->txtVce->setText("0.5");
    form->cmdCalculate->click();
    QVERIFY(label(form, "lblRB1")->text().isEmpty());
    QVERIFY(form->lblIcc->text().isEmpty());
    QVERIFY(form->lblIRB2->text().isEmpty());
    QVERIFY(Cell(form->grdIc, 2, 2).isEmpty());
    QVERIFY(ShownInWindow(form->StatusPanel3));
    QVERIFY(form->StatusPanel3->Text().contains("RB1"));
    QCOMPARE(form->StatusPanel3->LightKey(), QString("red"));
    QVERIFY(!ShownInWindow(form->StatusPanel1));
    screenshot("bjt_bias4_refused.png");

    // A good run fills the labels again; without it the empty texts checked below could be left
    // over from the refusal above.
    form->txtVce->setText("2");
    form->cmdCalculate->click();
    QCOMPARE(form->lblIcc->text(), QString("5.56"));
    // (80 + 1) · 10 uA = 0.81 mA is the whole collector current, so the base current at the
    // typical gain is zero.
    form->txtIc->setText("0.81");
    form->txtICBO->setText("10");
    form->cmdCalculate->click();
    QVERIFY(label(form, "lblRB1")->text().isEmpty());
    QVERIFY(form->lblIcc->text().isEmpty());
    QVERIFY(form->lblTjMax->text().isEmpty());
    QVERIFY(Cell(form->grdIc, 1, 1).isEmpty());
    QVERIFY(Cell(form->grdStability, 1, 1).isEmpty());
    QVERIFY(ShownInWindow(form->StatusPanel2));
    QCOMPARE(form->StatusPanel2->Text(), QString("Unexpected math error (016) "));
    QCOMPARE(form->StatusPanel2->LightKey(), QString("red"));
    QVERIFY(!ShownInWindow(form->StatusPanel1) && !ShownInWindow(form->StatusPanel3));
  }

  // The maximum gain column's own base current is zero: the closed form's
  // trap shows red with its code while the table is completed.
  void cellTrapShowsTheNetworkCode() {
    rafton::UseStdValues = false;
    BJTBiasForm* form = open(3);
    QVERIFY(form);
    // (150 + 1) · 10 uA = 1.51 mA puts the zero at the maximum gain. The typical gain still has
    // (1.51 - 0.81) mA / 80 = 8.75 uA, so the design itself goes through.
    form->txtIc->setText("1.51");
    form->txtICBO->setText("10");
    QTest::keyClick(form->txtIc, Qt::Key_F4);
    QVERIFY(ShownInWindow(form->StatusPanel3));
    // The comparison is exact, so the double space and the trailing spaces count.
    QCOMPARE(form->StatusPanel3->Text(), QString("Error B3/1-11  Division by zero   "));
    QVERIFY(!Cell(form->grdIc, 3, 3).isEmpty());
    QVERIFY(!form->lblIcc->text().isEmpty());
  }
};

QTEST_MAIN(BjtFeedbackWindowsTest)
#include "tst_bjt_feedback_windows.moc"
