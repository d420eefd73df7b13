/*
 * Opens the mixer spur window inside the program's frame, works it by keys, clicks and menu items,
 * and compares the spur list, the labels, the status panels and the recorded messages with fixed
 * values. init starts a new frame and opens the window before each test slot, and cleanup stops it
 * afterwards, so no slot depends on what another typed. The helpers reach the window through the
 * shared form pointer, so open has to succeed before they are called. What the program shows or
 * plays collects in the ui recorder, which some tests clear just before the step they check.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QtTest>
#include <string>
#include <vector>

#include "library/shared_state.h"
#include "platform/flag_bad_input.h"
#include "platform/list_bar.h"
#include "platform/status_panels.h"
#include "platform/twips.h"
#include "signal/frm_mixer_spur.h"
#include "signal/mixer_spur.h"
#include "support/window_harness.h"

using rafton::platform::BoxBackColor;
using rafton::platform::kBadInputColor;
using rafton::platform::kBoxColor;
using rafton::platform::StatusPanel;
using rafton::platform::TwipsToPixels;

namespace {
const char kMixerSpurKey[] = "Signal-SpurCalc";
}

class MixerSpurTest : public QObject, public WindowHarness<frmMixerSpur> {
  Q_OBJECT

  frmMixerSpur* open() {
    form = Open<frmMixerSpur>(kMixerSpurKey, "frmMixerSpur");
    // qWait runs the event loop, so events queued by the opening are handled before a test touches
    // the window.
    if (form) QTest::qWait(1);
    return form;
  }
  // Relative to the form, so the answer does not depend on whether the form itself is on screen.
  bool shown(const QWidget* w) const { return w->isVisibleTo(form); }
  // The key goes to an edit box rather than to the form, so it must work while the user is typing.
  void f4() { QTest::keyClick(box("txtRFmin"), Qt::Key_F4); }
  // i must be below the number of rows: topLevelItem gives null past the last one, and the item is
  // used unchecked.
  QStringList row(int i) const {
    QTreeWidgetItem* item = form->fpListIF->topLevelItem(i);
    return {item->text(0), item->text(1), item->text(2), item->text(3)};
  }

 private slots:
  void init() {
    Start();
    QVERIFY(open());
  }
  void cleanup() {
    form = nullptr;
    Stop();
  }

  void eachSearchEmptiesTheLibraryErrorText() {
    // Seeded with a text, since an error text that was empty all along would prove nothing.
    rafton::LastErrorText = "old math error";
    f4();
    QVERIFY(rafton::LastErrorText.empty());
  }

  void opensWithNoResultAndListsTheDefaultsOnF4() {
    QCOMPARE(MissingBox(form, rafton::signal::SpurBoxes()), QString());
    QVERIFY(frame->SSListBar1()->IsItemEnabled(kMixerSpurKey));
    QCOMPARE(form->windowTitle(), QString("Mixer Spurs"));
    QCOMPARE(label("Label1")->text(), QString("Mixer Spur Finder"));
    QCOMPARE(form->HelpContextID, 51);
    QCOMPARE(box("txtRFmin")->text(), QString("600"));
    QCOMPARE(box("txtLOmax")->text(), QString("1300"));
    QCOMPARE(box("txtRFharmonicM")->text(), QString("3"));
    QVERIFY(form->optScheme[0]->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{form->fpListIF, form->lblNumber, form->lblNumberOfSpurs,
                                                      form->txtDecimalPlaces, form->lblDisplayDecimal, form->UpDown2})
      QVERIFY(!shown(w));
    QVERIFY(!shown(form->StatusPanel1));

    f4();
    QVERIFY(shown(form->lblDisplayDecimal));
    QCOMPARE(box("txtDecimalPlaces")->text(), QString("1"));
    QCOMPARE(form->lblNumberOfSpurs->text(), QString("13"));
    QVERIFY(shown(form->fpListIF));
    QCOMPARE(form->fpListIF->topLevelItemCount(), 13);
    // The last two columns are signed orders; the frequencies carry the one decimal shown in
    // txtDecimalPlaces.
    QCOMPARE(row(0), (QStringList{"400.0", "800.0", "-3", "2"}));
    QCOMPARE(row(12), (QStringList{"366.7", "633.3", "3", "-1"}));
    QCOMPARE(form->fpListIF->height(), TwipsToPixels(3380));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("grn"));
    QVERIFY(shown(form->picWeb));

    // The button and the menu item calculate as F4 does.
    box("txtRFharmonicM")->setText("2.7");
    QTest::mouseClick(form->cmdCalculate, Qt::LeftButton);
    // The fraction is cut, not rounded: 2.7 becomes 2, and the list shrinking from 13 rows to 8
    // shows that the calculation used the cut value.
    QCOMPARE(box("txtRFharmonicM")->text(), QString("2"));
    QCOMPARE(form->fpListIF->topLevelItemCount(), 8);
    box("txtRFharmonicM")->setText("0");
    action("mnuCalculateSpurs")->trigger();
    // With nothing found the count label carries a sentence instead of a number, and the list is
    // hidden rather than shown empty.
    QCOMPARE(form->lblNumberOfSpurs->text(), QString("No spurs found"));
    QVERIFY(!shown(form->fpListIF));
    QVERIFY(shown(form->lblNumber));
  }

  void decimalsSpinnerRecalculatesUpToSix() {
    f4();
    form->UpDown2->setValue(7);
    // Asking for 7 leaves 6, the most decimals allowed.
    QCOMPARE(box("txtDecimalPlaces")->text(), QString("6"));
    // This is 1233 1/3 held in single precision; a double would read 1233.333333 at six decimals.
    QCOMPARE(row(1)[1], QString("1233.333374"));
    QVERIFY(!box("txtDecimalPlaces")->isEnabled());
    // The order spinners step their box within 0 to 100.
    form->UpDown1->stepUp();
    QCOMPARE(box("txtRFharmonicM")->text(), QString("4"));
    // The step has to start from the typed 100: a spinner counting on from its own last value
    // would put another number in the box.
    box("txtLOharmonicN")->setText("100");
    form->UpDown3->stepUp();
    QCOMPARE(box("txtLOharmonicN")->text(), QString("100"));
  }

  void fixedLOConfiguration() {
    QTest::mouseClick(form->optScheme[1], Qt::LeftButton);
    QCOMPARE(form->lblLOmin->text(), QString("Fixed LO Freq ="));
    QVERIFY(!shown(box("txtLOmax")) && !shown(form->lblLOmax));
    box("txtLOmax")->setText("junk");  // never checked nor read
    f4();
    QVERIFY(ui->boxes().empty());
    // The defaults give 13 spurs with a swept LO; the change to 11 shows that the scheme reaches
    // the search and not only the captions.
    QCOMPARE(form->fpListIF->topLevelItemCount(), 11);
    QTest::mouseClick(form->optScheme[0], Qt::LeftButton);
    QCOMPARE(form->lblLOmin->text(), QString("  Min LO Freq ="));
    QVERIFY(shown(box("txtLOmax")));
    QCOMPARE(box("txtLOmax")->text(), QString("junk"));
  }

  void refusedBoxesAndTheWarningKeepTheLastList() {
    f4();
    box("txtRFharmonicM")->setText("1000");
    // Cleared so that the count of one below covers this F4 alone.
    ui->Clear();
    f4();
    QCOMPARE(ui->boxes().size(), std::size_t{1});
    QCOMPARE(ui->boxes()[0].text, std::string("Input value too high.  Must be <  100"));
    QCOMPARE(BoxBackColor(box("txtRFharmonicM")), kBadInputColor);
    QCOMPARE(box("txtRFharmonicM")->text(), QString("1000"));  // never replaced by an earlier value
    QVERIFY(!shown(form->StatusPanel1));
    QCOMPARE(form->fpListIF->topLevelItemCount(), 13);
    // Changing the text is enough to take the mark off; no new calculation is needed.
    box("txtRFharmonicM")->setText("3");
    QCOMPARE(BoxBackColor(box("txtRFharmonicM")), kBoxColor);

    // Very wide bands together with orders of 20 push the search over its limit of 400 spurs.
    for (const char* name : {"txtRFmin", "txtLOmin", "txtIFmin"}) box(name)->setText("1");
    for (const char* name : {"txtRFmax", "txtLOmax", "txtIFmax"}) box(name)->setText("100000");
    box("txtRFharmonicM")->setText("20");
    box("txtLOharmonicN")->setText("20");
    ui->Clear();
    f4();
    QCOMPARE(form->StatusPanel1->Text(), QString("Number of spurs exceeds 400. Revise input data."));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("orn"));
    QCOMPARE(ui->waves(), std::vector<std::string>{"ding.wav"});
    // A search over the limit leaves the earlier 13 rows and their count in place, so the warning
    // is the only sign that they do not belong to the boxes.
    QCOMPARE(form->fpListIF->topLevelItemCount(), 13);
    QCOMPARE(form->lblNumberOfSpurs->text(), QString("13"));
    QVERIFY(!shown(form->picWeb));
  }

  void negativeBandCaution() {
    box("txtIFmax")->setText("1000");
    f4();
    // The caution has its own panel beside Normal: the results are still listed as valid.
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QVERIFY(shown(form->StatusPanel2));
    QCOMPARE(form->StatusPanel2->Text(), QString("Negative frequencies are part of spur producing ranges."));
    QCOMPARE(form->StatusPanel2->LightKey(), QString("yel"));
  }

  void keysAndMenus() {
    QCOMPARE(action("mnuFileExit")->text(), QString("E&xit"));
    QTest::keyClick(box("txtRFmin"), Qt::Key_F1);
    action("mnuHelpMixerSpur")->trigger();
    QCOMPARE(ui->helpTopics(), (std::vector<int>{51, 51}));
    box("txtRFmin")->setText("700");
    // A QPointer turns null when its window is destroyed, which the plain form pointer does not;
    // form dangles from here until open sets it again.
    QPointer<frmMixerSpur> gone = form;
    QTest::keyClick(box("txtRFmin"), Qt::Key_F8);
    Flush();
    QVERIFY(gone.isNull());
    QVERIFY(frame->SSListBar1()->isVisible());
    QVERIFY(open());
    // The 700 typed before F8 is gone, as a new window starts from the defaults.
    QCOMPARE(box("txtRFmin")->text(), QString("600"));
    action("mnuFileReturn")->trigger();
    Flush();
    QVERIFY(!frame->FindForm("frmMixerSpur"));
  }

  void screenshots() {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    frame->resize(1280, 800);
    Flush();
    f4();
    QTest::qWait(1200);
    frame->grab().save(dir + "/mixer_spur.png");
    box("txtIFmax")->setText("1000");
    box("txtRFharmonicM")->setText("5");
    f4();
    QTest::qWait(50);
    frame->grab().save(dir + "/mixer_spur_many.png");
  }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(MixerSpurTest)
#include "tst_mixer_spur.moc"
