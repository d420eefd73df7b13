/*
 * Drives four transmission-line calculator windows through simulated typing and key presses, and
 * compares what they show with fixed expected texts. One table holds what differs between the
 * windows, and the tests loop over it or pick rows from it by index. Each pass opens a window,
 * acts on it, checks boxes, labels, status and recorded message boxes or sounds, then closes it
 * and clears the recorder before the next pass. F4 runs the analysis and F3 the synthesis. Most
 * texts are compared exactly, including the leading spaces of calculated values.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <span>

#include "library/seams.h"
#include "lines/frm_parallel_wires.h"
#include "lines/frm_slab_line.h"
#include "lines/frm_trough_line.h"
#include "lines/frm_wire_over_ground.h"
#include "platform/combo_list.h"
#include "platform/flag_bad_input.h"
#include "platform/list_bar.h"
#include "platform/status_panels.h"
#include "coax_family_harness.h"

using rafton::platform::BoxBackColor;
using rafton::platform::kBadInputColor;
using rafton::platform::kBoxColor;

namespace {

// What tells the four windows apart, as a user meets them.
struct Window {
  const char* key;  // list-bar key
  // Serves as the second argument when opening, as the expected object name and as the
  // screenshot's file name.
  const char* form;
  const char* caption;
  const char* title;
  int helpId;
  const char* helpItem;
  // Object name of the box with the larger dimension: txtOuterDimen for slab and trough,
  // txtSpacing for the two wire windows.
  const char* outerBox;
  const char* outerDefault;
  const char* innerDefault;
  const char* outerToolTip;
  const char* synthesisButton;
  const char* synthesisToolTip;
  const char* synthesisMenu;
  const char* ratioCaption;
  // F4 on the defaults.
  const char* z0;
  // Outer default divided by inner default, to three decimals after two spaces: 100 / 43 gives "
  // 2.326" and 50 / 5 gives "  10.000".
  const char* ratio;
};

// The order of the rows matters: the case tables below refer to them by index, with 0 slab, 1
// trough, 2 parallel wires and 3 wire over ground. Add new rows at the end, or those cases will
// run against the wrong window.
const Window kSlabTroughWireWindows[] = {
    {"Passive-Slab Line", "frmSlabLine", "Slab Line", "Slab Line", 67, "mnuHelpSlabLine", "txtOuterDimen", "100",
     "43", "Enter distance between ground planes in user-selected Length Units", "Calculate D2  [F3]",
     "Calculates D2 from Z0 and D1", "Calculate &D2", "D1/D2 =", "  65.1", "  2.326"},
    {"Passive-Trough Line", "frmTroughLine", "Trough Line", "Trough Line", 66, "mnuHelpTroughLine", "txtOuterDimen",
     "100", "43", "Enter width of trough in user-selected Length Units", "Calculate D2  [F3]",
     "Calculates D2 from Z0 and D1", "Calculate &D2", "D1/D2 =", "  60.0", "  2.326"},
    {"Passive-Parallel Line", "frmParallelWires", "Parallel Wires", "Parallel Wire Line", 13, "mnuHelpParallelWire",
     "txtSpacing", "100", "15", "Enter spacing between wire centers in user-selected Length Units",
     "Calculate D2  [F3]", "Calculates S from Z0 and D", "Calculate &D2", "S/D =", "  301.3", "  6.667"},
    {"Passive-Wire Over Groundplane", "frmWireOverGround", "Wire Over Ground", "Wire Over Ground", 22,
     "mnuHelpWireOverGround", "txtSpacing", "50", "5", "Enter height of wire over ground in user-selected Length Units",
     "Calculate H  [F3]", "Calculates S from Z0 and D", "Calculate &H", "H/D =", "  219.7", "  10.000"},
};

}  // namespace

// QObject has to stay the first base class, because moc requires it. QtTest runs each private slot
// as a test, apart from init and cleanup, which it calls before and after every one of them. The
// helpers above the slots are therefore kept out of that section.
class SlabTroughWireWindowsTest : public QObject, public CoaxFamilyHarness {
  Q_OBJECT

  CoaxFamilyForm* open(const Window& w) { return OpenSettled<CoaxFamilyForm>(w.key, w.form); }
  // Ends a loop pass. The tests expect exact numbers of message boxes and help topics for one
  // window, so the recorder is cleared here, after pending events have been flushed, and the next
  // window starts from nothing.
  void close(CoaxFamilyForm* form) {
    form->ReturnToMainMenu();
    Flush();
    ui->Clear();
  }

  // Checks a finished calculation's status: first panel visible with the given text and light,
  // second panel hidden. QtTest macros return from the enclosing function on failure, so a
  // mismatch here marks the test as failed but the calling loop carries on.
  static void expectStatus(CoaxFamilyForm* form, const QString& text, const QString& light) {
    QVERIFY(form->StatusPanel1->isVisibleTo(form));
    QCOMPARE(form->StatusPanel1->Text(), text);
    QCOMPARE(form->StatusPanel1->LightKey(), light);
    // The banner goes with the green light only; under "yel" or "red" it has to be absent.
    QCOMPARE(bannerShown(form), light == "grn");
    QVERIFY(!form->StatusPanel2->isVisibleTo(form));
  }

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  void eachWindowOpensFromTheListBarWithItsDefaults() {
    for (const Window& w : kSlabTroughWireWindows) {
      CoaxFamilyForm* form = open(w);
      // Has to come before the first use of form, since a failure returns from the test instead of
      // dereferencing null.
      QVERIFY2(form, w.form);
      QCOMPARE(form->objectName(), QString(w.form));
      QCOMPARE(form->windowTitle(), QString(w.caption));
      QCOMPARE(Text(label(form, "lblTitle")), QString(w.title));
      // The maximized state is held by the widget around the form, not by the form itself.
      QVERIFY(form->parentWidget()->isMaximized());
      QCOMPARE(form->HelpContextID, w.helpId);
      // Both check lists refer to boxes by name; an empty result is the passing one.
      QCOMPARE(MissingBox(form, std::span(form->Line().analysisChecks)), QString());
      QCOMPARE(MissingBox(form, std::span(form->Line().synthesisChecks)), QString());
      QCOMPARE(box(form, w.outerBox)->text(), QString(w.outerDefault));
      QCOMPARE(box(form, w.outerBox)->toolTip(), QString(w.outerToolTip));
      QCOMPARE(box(form, "txtInnerDiam")->text(), QString(w.innerDefault));
      QCOMPARE(box(form, "txtLength")->text(), QString("1000"));
      QCOMPARE(box(form, "txtFreq")->text(), QString("1"));
      QCOMPARE(box(form, "txtEr")->text(), QString("1"));
      // With Free Space selected the dielectric constant stays at 1 and cannot be edited, which is
      // why later tests enable this box before typing.
      QVERIFY(!box(form, "txtEr")->isEnabled());
      QCOMPARE(box(form, "txtZ0")->text(), QString());
      QCOMPARE(form->cbofpDielectric->Text(), QString("  Free Space"));
      QCOMPARE(form->cbofpDielectric->RowCount(), 37);
      QCOMPARE(Text(form->lblWavelengthUnits), QString("mils"));
      QCOMPARE(Text(label(form, "lblD1D2RatioCaption")), QString(w.ratioCaption));
      QCOMPARE(Text(label(form, "lblD1D2Ratio")), QString());
      // These two labels must not exist on any of the four windows, so a null lookup is the
      // expected result here.
      QVERIFY(!label(form, "lblAirLine") && !label(form, "lblDelay"));
      QVERIFY(!form->StatusPanel1->isVisibleTo(form) && !form->StatusPanel2->isVisibleTo(form));
      QCOMPARE(form->cmdCalculateD2->text(), QString(w.synthesisButton));
      QCOMPARE(form->cmdCalculateD2->toolTip(), QString(w.synthesisToolTip));
      // Only the beginning is compared, so text after the caption does not affect the result.
      QVERIFY(action(form, "mnuCalculateD2")->text().startsWith(w.synthesisMenu));
      QVERIFY(action(form, w.helpItem));
      close(form);
    }
  }

  // Apart from Z0 and the ratio, the results are the same for all four windows, since length,
  // frequency and dielectric constant share their defaults. A length of 1000 over a wavelength of
  // 11802.853 gives 0.085, and that fraction of 360 degrees gives 30.5. The wavelength unit also
  // changes from "mils" on opening to "mil" after the calculation.
  void f4AnalysesTheDefaults() {
    for (const Window& w : kSlabTroughWireWindows) {
      CoaxFamilyForm* form = open(w);
      press(form, Qt::Key_F4);
      QCOMPARE(box(form, "txtZ0")->text(), QString(w.z0));
      QCOMPARE(Text(label(form, "lblD1D2Ratio")), QString(w.ratio));
      QCOMPARE(Text(form->lblPropVel), QString("  1.000"));
      QCOMPARE(Text(form->lblWavelength), QString("  11802.853"));
      QCOMPARE(Text(form->lblWavelengthUnits), QString("mil"));
      QCOMPARE(Text(form->lblFractLambda), QString("  0.085"));
      QCOMPARE(Text(form->lblElectLength), QString("  30.5"));
      expectStatus(form, "Normal", "grn");
      QCOMPARE(dings(), 0);
      QVERIFY(ui->boxes().empty());
      close(form);
    }
  }

  // F3 straight after F4 synthesises the dimension back from the Z0 box.
  void f3SynthesisesTheDimensionFromZ0() {
    // Holds a reference to a table row, which has static storage and so outlives the case.
    struct Case {
      const Window& w;
      const char* z0;  // typed; empty: as F4 left it
      const char* box;
      const char* dimension;
      const char* ratio;
      const char* z0Shown;
    };
    // Rows with an empty z0 do not return exactly to the default dimension, because F3 starts from
    // the rounded value F4 displayed. For the trough, "  60.0" gives 43.012 instead of 43, and 100
    // / 43.012 gives the ratio 2.325.
    const Case cases[] = {{kSlabTroughWireWindows[0], "50", "txtInnerDiam", "  55.303", "  1.808", "  50.0"},
                          {kSlabTroughWireWindows[1], "", "txtInnerDiam", "  43.012", "  2.325", "  60.0"},
                          {kSlabTroughWireWindows[2], "300", "txtSpacing", "  99.027", "  6.602", "  300.0"},
                          {kSlabTroughWireWindows[3], "", "txtSpacing", "  50.031", "  10.006", "  219.7"}};
    for (const Case& c : cases) {
      CoaxFamilyForm* form = open(c.w);
      press(form, Qt::Key_F4);
      // Tests the first character, so z0 must be an empty string, not null, to keep the value F4
      // left.
      if (*c.z0) type(form, "txtZ0", c.z0);
      press(form, Qt::Key_F3);
      QCOMPARE(box(form, c.box)->text(), QString(c.dimension));
      QCOMPARE(Text(label(form, "lblD1D2Ratio")), QString(c.ratio));
      QCOMPARE(box(form, "txtZ0")->text(), QString(c.z0Shown));
      QCOMPARE(form->focusWidget(), box(form, "txtZ0"));
      // The cursor ends up behind the rewritten text, at position 6 for "  50.0". The cast gives
      // both sides the same type, which QCOMPARE needs.
      QCOMPARE(box(form, "txtZ0")->cursorPosition(), static_cast<int>(box(form, "txtZ0")->text().size()));
      expectStatus(form, "Normal", "grn");
      // The button and the menu item run the same synthesis.
      form->cmdCalculateD2->click();
      action(form, "mnuCalculateD2")->trigger();
      // The repeated runs read the Z0 that the first one rewrote, so this also shows that the
      // dimension does not drift.
      QCOMPARE(box(form, c.box)->text(), QString(c.dimension));
      QVERIFY(ui->boxes().empty());
      close(form);
    }
  }

  void warningsLightAndSoundAsEachWindowRules() {
    struct Case {
      const char* name;
      const Window& w;
      bool synthesis;
      const char* box;
      const char* text;
      const char* status;
      const char* light;
      int dings;
    };
    const char* redRatio = "Extremely high or near unity D1/D2 ratio ratio may impair accuracy";
    const char* redZ0 = "Extremely high or low Z0 may impair accuracy";
    // The typed values are chosen by ratio: 22.5 over the default 15 is 1.5, and 20 over 5 is 4.
    // The sound count is listed per row because it does not follow from the light: red comes with
    // 0 or 2 sounds, yellow with 0 or 1.
    const Case cases[] = {
        {"slab analysis is silent", kSlabTroughWireWindows[0], false, "txtInnerDiam", "99", redRatio, "red", 0},
        {"slab synthesis is silent", kSlabTroughWireWindows[0], true, "txtZ0", "300", redZ0, "red", 0},
        {"trough synthesis sounds", kSlabTroughWireWindows[1], true, "txtZ0", "300", redZ0, "red", 2},
        {"trough Er 60", kSlabTroughWireWindows[1], true, "txtEr", "60", "High dielectric constant may affect accuracy", "yel", 1},
        {"parallel S/D 1.5 sounds twice", kSlabTroughWireWindows[2], false, "txtSpacing", "22.5",
         "Near unity D1/D2 ratio ratio may impair accuracy", "red", 2},
        {"parallel synthesis is silent", kSlabTroughWireWindows[2], true, "txtZ0", "49.9", "Extremely low Z0 may impair accuracy",
         "red", 0},
        {"over ground H/D 4", kSlabTroughWireWindows[3], false, "txtSpacing", "20", "Low S/D ratio ratio may affect accuracy",
         "yel", 1},
        {"over ground synthesis", kSlabTroughWireWindows[3], true, "txtZ0", "99.9", "Low Z0 may affect accuracy", "yel", 0},
    };
    for (const Case& c : cases) {
      CoaxFamilyForm* form = open(c.w);
      box(form, "txtEr")->setEnabled(true);
      // Z0 is empty on opening and synthesis refuses that, so 50 goes in first. A row that edits
      // txtZ0 then replaces it, while the "trough Er 60" row runs with it.
      if (c.synthesis) type(form, "txtZ0", "50");
      type(form, c.box, c.text);
      press(form, c.synthesis ? Qt::Key_F3 : Qt::Key_F4);
      // Warnings appear in the status panel only; a message box would mean the input had been
      // rejected.
      QVERIFY2(ui->boxes().empty(), c.name);
      expectStatus(form, c.status, c.light);
      QVERIFY2(dings() == c.dings, c.name);
      close(form);
    }
  }

  void checksGiveTheirMessageWithTheFocusInTheRightBox() {
    struct Case {
      const char* name;
      const Window& w;
      bool synthesis;
      const char* box;
      const char* text;
      const char* message;
      const char* focus;
      const char* alsoYellow;
    };
    // Each row breaks one limit. For the trough, 0.09 / 100 is 0.0009, below .001; for the
    // parallel wires, 10 / 15 is below 1. In the ratio rows of the wire windows the spacing is
    // typed but the focus is expected in txtInnerDiam.
    const Case cases[] = {
        {"slab F3 right after loading", kSlabTroughWireWindows[0], true, "txtZ0", "", "Input not optional", "txtZ0", nullptr},
        {"slab D2 equal to D1", kSlabTroughWireWindows[0], false, "txtInnerDiam", "100",
         "Ratio of highlighted fields must be <  .999", "txtInnerDiam", "txtOuterDimen"},
        {"trough Z0 422.01", kSlabTroughWireWindows[1], true, "txtZ0", "422.01", "Input value too high.  Must be <  422", "txtZ0",
         nullptr},
        {"trough D1 over 1000 D2", kSlabTroughWireWindows[1], false, "txtInnerDiam", "0.09",
         "Ratio of highlighted fields must be >  .001", "txtInnerDiam", "txtOuterDimen"},
        {"parallel S equal to D", kSlabTroughWireWindows[2], false, "txtSpacing", "15",
         "Ratio of highlighted fields cannot be unity", "txtInnerDiam", "txtSpacing"},
        {"parallel S below D", kSlabTroughWireWindows[2], false, "txtSpacing", "10", "Ratio of highlighted fields must be >  1",
         "txtInnerDiam", "txtSpacing"},
        {"parallel Z0 14.9", kSlabTroughWireWindows[2], true, "txtZ0", "14.9", "Input value too low. Must be >  15", "txtZ0",
         nullptr},
        {"over ground H equal to D", kSlabTroughWireWindows[3], false, "txtSpacing", "5",
         "Ratio of highlighted fields cannot be unity", "txtInnerDiam", "txtSpacing"},
        {"over ground Er 1001", kSlabTroughWireWindows[3], false, "txtEr", "1001", "Input value too high.  Must be <  1000", "txtEr",
         nullptr},
        // A Z0 that would put the wire's centre no higher than its diameter,
        // which the analysis would refuse afterwards.
        {"over ground Z0 49.9 in air", kSlabTroughWireWindows[3], true, "txtZ0", "49.9", "Input value too low. Must be >  65.88",
         "txtZ0", nullptr},
    };
    for (const Case& c : cases) {
      CoaxFamilyForm* form = open(c.w);
      box(form, "txtEr")->setEnabled(true);
      // Converting to std::string compares the characters; comparing the two pointers would not.
      if (c.synthesis && std::string(c.box) != "txtZ0") type(form, "txtZ0", "50");
      type(form, c.box, c.text);
      press(form, c.synthesis ? Qt::Key_F3 : Qt::Key_F4);
      // Must precede the indexing below: a failure leaves the test before boxes()[0] is read from
      // an empty list.
      QVERIFY2(ui->boxes().size() == 1, c.name);
      QCOMPARE(QString::fromStdString(ui->boxes()[0].text), QString(c.message));
      QCOMPARE(QString::fromStdString(ui->boxes()[0].title), QString("Oops... Invalid input."));
      QCOMPARE(dings(), 1);
      QVERIFY2(form->focusWidget() == box(form, c.focus), c.name);
      QCOMPARE(BoxBackColor(box(form, c.box)), kBadInputColor);
      // Null marks a check on a single box, where there is no partner to be coloured or cleared.
      if (c.alsoYellow) {
        QCOMPARE(BoxBackColor(box(form, c.alsoYellow)), kBadInputColor);
        // Typing into either box of the pair clears both marks.
        QTest::keyClick(box(form, c.alsoYellow), Qt::Key_5);
        QCOMPARE(BoxBackColor(box(form, c.box)), kBoxColor);
        QCOMPARE(BoxBackColor(box(form, c.alsoYellow)), kBoxColor);
      }
      // Nothing was computed or shown.
      QVERIFY(!form->StatusPanel1->isVisibleTo(form));
      // A successful F4 fills this label with "  1.000", so empty text shows that the calculation
      // stopped at the check.
      QCOMPARE(Text(form->lblPropVel), QString());
      close(form);
    }
  }

  void helpItemAndF1OpenTheWindowsTopic() {
    for (const Window& w : kSlabTroughWireWindows) {
      CoaxFamilyForm* form = open(w);
      action(form, w.helpItem)->trigger();
      press(form, Qt::Key_F1);
      // One entry comes from the menu item and one from F1, both with the window's own topic
      // number.
      QCOMPARE(ui->helpTopics(), (std::vector<int>{w.helpId, w.helpId}));
      close(form);
    }
  }

  void screenshots() {
    const QString dir = ScreenshotDir();
    // QSKIP leaves the test here and reports it as skipped, so ordinary runs write no files.
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    frame->resize(1280, 800);
    for (const Window& w : kSlabTroughWireWindows) {
      CoaxFamilyForm* form = open(w);
      press(form, Qt::Key_F4);
      // Keeps the event loop running for 50 ms so that pending repaints are done before the frame
      // is grabbed.
      QTest::qWait(50);
      frame->grab().save(dir + "/" + w.form + ".png");
      close(form);
    }
  }
};

// Supplies main, which creates the application object and runs the slots. The moc output is
// included after it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(SlabTroughWireWindowsTest)
#include "tst_slab_trough_wire_windows.moc"
