/*
 * Opens the reflection calculator inside the program's frame and checks how one typed quantity
 * fills the others, how powers split by the last reflection entry, and how refused or extreme
 * input is shown. Most tests go through enter, which focuses a box, types and presses Return, and
 * then read the boxes back as text. Some also look into form->Fields, where the window keeps the
 * values in force, such as the source impedance and the unit code. init opens a new window for
 * each slot and cleanup drops it, while the ui recorder collects messages and sounds until it is
 * cleared.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTreeWidget>
#include <QtTest>
#include <string>
#include <vector>

#include "platform/combo_list.h"
#include "platform/flag_bad_input.h"
#include "platform/list_bar.h"
#include "platform/status_panels.h"
#include "signal/frm_reflection.h"
#include "signal/reflection_calc.h"
#include "support/window_harness.h"

using rafton::platform::BoxBackColor;
using rafton::platform::kBadInputColor;
using rafton::platform::kBoxColor;
using rafton::platform::StatusPanel;

namespace {

const char kReflectometerKey[] = "Signal-Reflectometer";
// The order matters: the expected columns in the tests list their texts in this order, and index 2
// is used for txtYload.
const char* const kColumn[] = {"txtGamma", "txtZload", "txtYload", "txtSWR", "txtRL", "txtLmm", "txtTmag", "txtTdB"};

}  // namespace

class ReflectionWindowTest : public QObject, public WindowHarness<frmReflectionCalc> {
  Q_OBJECT

  frmReflectionCalc* open() {
    form = Open<frmReflectionCalc>(kReflectometerKey, "frmReflectionCalc");
    if (form) QTest::qWait(1);
    return form;
  }
  // Focus moves before the text is set, so the box left behind handles its loss of focus first.
  // The Zs test relies on this: entering |G| is what makes a newly typed Zs count.
  void enter(QLineEdit* target, const QString& text) {
    target->setFocus(Qt::OtherFocusReason);
    target->setText(text);
    QTest::keyClick(target, Qt::Key_Return);
  }
  QStringList column() const {
    QStringList texts;
    for (const char* name : kColumn) texts << box(name)->text();
    return texts;
  }
  // Asked relative to the panel's own window, so a hidden parent in between counts as hidden too.
  static bool shown(const StatusPanel* panel) { return panel->isVisibleTo(panel->window()); }
  bool bannerShown() const { return form->picWeb->isVisibleTo(form); }

 private slots:
  void init() {
    Start();
    QVERIFY(open());
  }
  void cleanup() {
    // Dropped before Stop, so that nothing here can reach the window once the frame is going down.
    form = nullptr;
    Stop();
  }

  void opensFromTheListBarWithItsDefaults() {
    QCOMPARE(MissingBox(form, rafton::signal::ReflBoxes()), QString());
    QVERIFY(frame->SSListBar1()->IsItemEnabled(kReflectometerKey));
    QCOMPARE(form->windowTitle(), QString("Reflection Calculator"));
    QVERIFY(form->parentWidget()->isMaximized());
    QCOMPARE(form->HelpContextID, 58);
    QCOMPARE(label("lblTitle")->text(), QString("Reflection Calculator"));
    QCOMPARE(box("txtZ0")->text(), QString("50"));
    QCOMPARE(box("txtGamma")->text(), QString("0.5"));
    QCOMPARE(box("txtPinc")->text(), QString("0"));
    // Only Zs, |G| and the incident power open with a value; the derived boxes stay blank until
    // the first Return.
    for (const char* name : {"txtZload", "txtYload", "txtSWR", "txtRL", "txtLmm", "txtTmag", "txtTdB", "txtPrefl",
                             "txtPtran"})
      QVERIFY2(box(name)->text().isEmpty(), name);
    QCOMPARE(box("txtZ0")->toolTip(), QString("System source Impedance"));
    QCOMPARE(box("txtSWR")->toolTip(), QString("Voltage or Current Standing Wave Ratio"));
    QCOMPARE(box("txtPrefl")->toolTip(), QString("Power reflected from load"));
    // Masked, so that any vertical alignment flag does not matter.
    QCOMPARE(box("txtPrefl")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QVERIFY(!shown(form->StatusPanel1) && !shown(form->StatusPanel2));
    QCOMPARE(form->sbrInfo->Panel(2), form->StatusPanel2);

    // The unit list.
    auto* units = form->cbofpPowerUnits;
    QCOMPARE(units->RowCount(), 9);
    QCOMPARE(units->ColumnWidth(0), 13);
    QCOMPARE(units->ListIndex(), 0);
    QCOMPARE(units->Text(), QString("dBm"));
    QCOMPARE(units->CellText(8, 0), QString("kW"));
    QCOMPARE(form->lblPrUnits->text(), QString("dBm"));
    QCOMPARE(form->lblPtUnits->text(), QString("dBm"));

    QStringList menus;
    // Hidden menus are passed over, so the comparison covers just what the user sees, in order.
    for (QAction* m : form->menuBar()->actions())
      if (m->isVisible()) menus << m->text();
    QCOMPARE(menus, (QStringList{"&File", "&Select Parameters", "&Options", "&Help"}));
    QCOMPARE(action("menFileReturn")->text(), QString("&Return to Main Menu"));
    QCOMPARE(action("menFileExitProgram")->text(), QString("E&xit Rafton"));
    QCOMPARE(action("mnuSelectPowerUnits")->text(), QString("&Power Units"));
    QCOMPARE(action("mnuOptionsPreferences")->text(), QString("&Preferences ..."));
    QCOMPARE(action("menHelpReflectionCalc")->text(), QString("Reflection Calculator &Help"));
    QCOMPARE(action("menHelpAbout")->text(), QString("&About Rafton"));
    QVERIFY(!action("menFilePrint")->isVisible() && !action("menFilePrint")->isEnabled());
    // Polled for up to three seconds, because the banner need not be up as soon as the window
    // opens.
    QTRY_VERIFY_WITH_TIMEOUT(bannerShown(), 3000);
  }

  // Enter in each reflection box fills the other seven.
  void enterInEachBoxFillsTheColumn() {
    // One entry and the whole column it should give, the typed box included: that box keeps the
    // text as typed, such as 2 and not 2.00 for the SWR.
    struct Case {
      const char* box;
      const char* typed;
      QStringList column;
      const char* light;
    };
    // With Zs at 50 and |G| at 0.5: Z is 50 * 1.5 / 0.5 = 150, Y is 1 / 150 = 0.00667, SWR is 1.5
    // / 0.5 = 3, return loss is -20 log 0.5 = 6.021 dB, and the transmitted share is 1 - 0.25 =
    // 0.75, a loss of 1.249 dB. A magnitude alone fits two real loads, and the one above Zs is
    // given: SWR 2 yields 100, although 25 has the same SWR. Typing the rounded 1.249 gives
    // 149.973 and not 150.
    const Case cases[] = {
        {"txtGamma", "0.5", {"0.5", "150.000", "0.00667", "3.00", "6.021", "1.249", "0.750", "1.249"}, "grn"},
        {"txtSWR", "2", {"0.333", "100.000", "0.01000", "2", "9.542", "0.512", "0.889", "0.512"}, "grn"},
        {"txtRL", "0", {"1.000", " Infinite", "0.00000", " Infinite", "0", " Infinite", "0.000", " Undefined"}, "yel"},
        {"txtLmm", "1.249", {"0.500", "149.973", "0.00667", "3.00", "6.022", "1.249", "0.750", "1.249"}, "grn"},
        {"txtTmag", "1", {"0.000", "50.000", "0.02000", "1.00", " Infinite", "0.000", "1", "0.000"}, "yel"},
        {"txtTdB", "0.512", {"0.333", "100.033", "0.01000", "2.00", "9.539", "0.512", "0.889", "0.512"}, "grn"},
        {"txtZload", "25", {"0.333", "25", "0.04000", "2.00", "9.542", "0.512", "0.889", "0.512"}, "grn"},
        {"txtZload", "0", {"1.000", "0", " Infinite", " Infinite", "0", " Infinite", "0", " Undefined"}, "yel"},
        {"txtYload", "0", {"1.000", " Infinite", "0", " Infinite", "0", " Infinite", "0", " Undefined"}, "yel"},
        {"txtYload", "0.02", {"0.000", "50.000", "0.02", "1.00", " Infinite", "0.000", "1.000", "0.000"}, "grn"},
    };
    // The cases share one window, so a box that an entry fails to refill still shows the text of
    // the case before it.
    for (const Case& c : cases) {
      ui->Clear();
      enter(box(c.box), c.typed);
      QCOMPARE(column(), c.column);
      QVERIFY(shown(form->StatusPanel1));
      // The light does not follow from the column alone: a matched load is green when entered as
      // Yload 0.02 and yellow when entered as Tmag 1.
      QCOMPARE(form->StatusPanel1->LightKey(), QString(c.light));
      const bool normal = QString(c.light) == "grn";
      QCOMPARE(form->StatusPanel1->Text(),
               QString(normal ? "Normal" : "Mathematically correct but extreme values or undefined results. "));
      QCOMPARE(bannerShown(), normal);
      QCOMPARE(ui->waves(), normal ? std::vector<std::string>{} : std::vector<std::string>{"ding.wav"});
      QVERIFY(ui->boxes().empty());
    }
    // Enter in the Zs box calculates nothing, nor does another key in a box.
    box("txtGamma")->setText("0.25");
    QTest::keyClick(box("txtGamma"), Qt::Key_F4);
    QTest::keyClick(box("txtZ0"), Qt::Key_Return);
    // Still the SWR of the last case; a |G| of 0.25 would have given 1.67.
    QCOMPARE(box("txtSWR")->text(), QString("1.00"));
  }

  void aRefusedEntryIsMarkedAndChangesNothing() {
    // A good entry first, so that the SWR of 3.00 is there to survive the refusal.
    enter(box("txtGamma"), "0.5");
    ui->Clear();
    enter(box("txtGamma"), "1.5");
    QCOMPARE(ui->boxes().size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(ui->boxes()[0].text), QString("Input value too high.  Must be <  1"));
    QCOMPARE(QString::fromStdString(ui->boxes()[0].title), QString("Oops... Invalid input."));
    QCOMPARE(ui->waves(), std::vector<std::string>{"ding.wav"});
    QCOMPARE(BoxBackColor(box("txtGamma")), kBadInputColor);
    QCOMPARE(form->focusWidget(), box("txtGamma"));
    QCOMPARE(box("txtSWR")->text(), QString("3.00"));
    // Any edit clears the mark, before the value is checked again.
    QTest::keyClick(box("txtGamma"), Qt::Key_Backspace);
    QCOMPARE(BoxBackColor(box("txtGamma")), kBoxColor);
  }

  // A conversion that fails fills nothing in; the red panel goes with the
  // next good entry.
  void aFailedConversionShowsRedUntilTheNextGoodEntry() {
    enter(box("txtGamma"), "0.5");
    const QStringList before = column();
    ui->Clear();
    // Not zero, so it is not the open circuit of the table above, yet its reciprocal of 1e310 is
    // beyond the largest double, about 1.8e308.
    enter(box("txtYload"), "1e-310");
    // The typed text stays in its own box, and the other seven keep what the entry of 0.5 gave.
    QStringList expected = before;
    expected[2] = "1e-310";
    QCOMPARE(column(), expected);
    QVERIFY(shown(form->StatusPanel2));
    QCOMPARE(form->StatusPanel2->Text(), QString("Unexpected result - check input data "));
    QCOMPARE(form->StatusPanel2->LightKey(), QString("red"));
    QVERIFY(!shown(form->StatusPanel1));
    QVERIFY(!bannerShown());
    QCOMPARE(ui->waves(), std::vector<std::string>{"ding.wav"});
    enter(box("txtSWR"), "3");
    QVERIFY(!shown(form->StatusPanel2));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
  }

  void zsIsTakenWhenTheFocusLeavesIt() {
    box("txtZ0")->setFocus(Qt::OtherFocusReason);
    box("txtZ0")->setText("75");
    enter(box("txtGamma"), "0.5");
    // 75 * 1.5 / 0.5 = 225, so the new Zs was in force before |G| was converted.
    QCOMPARE(box("txtZload")->text(), QString("225.000"));
    QCOMPARE(form->Fields.SystemImpedance, 75.0);

    // A refused Zs keeps the focus and the Zs before it.
    box("txtZ0")->setFocus(Qt::OtherFocusReason);
    box("txtZ0")->setText("0");
    ui->Clear();
    // Only the focus moves here, with no Return, so it is leaving the box that triggers the check.
    box("txtGamma")->setFocus(Qt::TabFocusReason);
    QCOMPARE(ui->boxes().size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(ui->boxes()[0].text), QString("Input cannot be zero"));
    QCOMPARE(form->focusWidget(), box("txtZ0"));
    QCOMPARE(BoxBackColor(box("txtZ0")), kBadInputColor);
    QCOMPARE(form->Fields.SystemImpedance, 75.0);
    // F8 with the bad Zs still typed leaves without another message.
    ui->Clear();
    // F8 must not run into the check made on leaving the box, or the user could not get out with a
    // bad Zs.
    QTest::keyClick(box("txtZ0"), Qt::Key_F8);
    Flush();
    QVERIFY(ui->boxes().empty());
    QVERIFY(!frame->FindForm("frmReflectionCalc"));
    QVERIFY(frame->SSListBar1()->isVisible());
  }

  void powersSplitWithTheLastReflectionEntry() {
    // Straight after load the shown |G| of 0.5 is in force.
    enter(box("txtPinc"), "0");
    // 0 dBm splits by |G| = 0.5: 10 log 0.75 = -1.249 goes through and 10 log 0.25 = -6.021 comes
    // back.
    QCOMPARE(box("txtPtran")->text(), QString("-1.249"));
    QCOMPARE(box("txtPrefl")->text(), QString("-6.021"));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));

    form->cbofpPowerUnits->SetListIndex(6);  // mW
    QCOMPARE(form->lblPrUnits->text(), QString("mW"));
    QCOMPARE(form->lblPtUnits->text(), QString("mW"));
    QCOMPARE(box("txtPtran")->text(), QString("-1.249"));  // converts nothing
    enter(box("txtPinc"), "1");
    // In a linear unit the shares multiply: 1 mW becomes 0.750 and 0.250.
    QCOMPARE(box("txtPtran")->text(), QString("0.750"));
    QCOMPARE(box("txtPrefl")->text(), QString("0.250"));
    // Zero is refused in mW, where it means no power at all; as a level in dBm it was accepted
    // above, being 1 mW.
    enter(box("txtPrefl"), "0");
    QCOMPARE(QString::fromStdString(ui->boxes().back().text), QString("Input cannot be zero"));

    // Matched in dBm: nothing reflected has no level.
    form->cbofpPowerUnits->SetListIndex(0);
    enter(box("txtGamma"), "0");
    enter(box("txtPinc"), "10");
    // Zero power has no logarithm, so a word stands in the box, while the whole 10 dBm goes
    // through.
    QCOMPARE(box("txtPrefl")->text(), QString("None"));
    QCOMPARE(box("txtPtran")->text(), QString("10"));
    ui->Clear();
    // The box's own output word is not valid input: entering it again is refused like any other
    // text.
    enter(box("txtPrefl"), "None");
    QCOMPARE(QString::fromStdString(ui->boxes().at(0).text), QString("Input must be numeric value"));

    // Total reflection: nothing can be transmitted.
    enter(box("txtGamma"), "1");
    ui->Clear();
    enter(box("txtPtran"), "5");
    // The typed 5 is replaced, as no incident power can make a load that transmits nothing pass it
    // on; the other two powers then cannot be derived.
    QCOMPARE(box("txtPtran")->text(), QString("None"));
    QCOMPARE(box("txtPinc")->text(), QString("Undefined"));
    QCOMPARE(box("txtPrefl")->text(), QString("Undefined"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("yel"));
    QCOMPARE(ui->waves(), std::vector<std::string>{"ding.wav"});
  }

  void unitListKeysAndMenu() {
    auto* units = form->cbofpPowerUnits;
    action("mnuSelectPowerUnits")->trigger();
    QVERIFY(units->IsListOpen());
    // The row in force is noted when the list gets the focus, so that Esc has something to return
    // to.
    QCOMPARE(form->Fields.SavedListIndex, 0);
    // Enter on a highlighted row takes it; closing moves on to |G|.
    QTest::keyClick(units->ListWidget(), Qt::Key_Down);
    // Two steps down from row 0 reach row 2, dBmV.
    QTest::keyClick(units->ListWidget(), Qt::Key_Down);
    QTest::keyClick(units->ListWidget(), Qt::Key_Return);
    QVERIFY(!units->IsListOpen());
    QCOMPARE(form->Fields.PowerUnitCode, std::string("dBmV"));
    QCOMPARE(form->lblPtUnits->text(), QString("dBmV"));
    QCOMPARE(form->focusWidget(), box("txtGamma"));

    // Esc goes back to the unit the list had when it got the focus.
    units->setFocus(Qt::OtherFocusReason);
    QCOMPARE(form->Fields.SavedListIndex, 2);
    QTest::keyClick(units, Qt::Key_Down);  // W... the closed box chooses at once
    QCOMPARE(form->Fields.PowerUnitCode, std::string("pW"));
    units->OpenList();
    // The unit has already changed to pW by now, so Esc has to put back the unit code and the
    // labels as well as the row.
    QTest::keyClick(units->ListWidget(), Qt::Key_Escape);
    QVERIFY(!units->IsListOpen());
    QCOMPARE(units->ListIndex(), 2);
    QCOMPARE(form->Fields.PowerUnitCode, std::string("dBmV"));
    QCOMPARE(form->lblPrUnits->text(), QString("dBmV"));
  }

  void keysAndMenusOfTheWindow() {
    QTest::keyClick(box("txtSWR"), Qt::Key_F1);
    action("menHelpReflectionCalc")->trigger();
    QCOMPARE(ui->helpTopics(), (std::vector<int>{58, 58}));
    action("menFileReturn")->trigger();
    Flush();
    QVERIFY(!frame->FindForm("frmReflectionCalc"));
    // The next opening starts from the defaults again.
    QVERIFY(open());
    QVERIFY(box("txtSWR")->text().isEmpty());
    // 1 - 0.5 * 0.5 = 0.75: the share for the default |G| is in force from loading on, although
    // its box is still blank.
    QCOMPARE(form->Fields.PowerTransCoeff, 0.75);
  }

  void decimalCommaLocale() {
    // A frame started under a decimal-comma locale shows the defaults with commas.
    form->ReturnToMainMenu();
    RestartIn(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(open());
    QCOMPARE(box("txtGamma")->text(), QString("0,5"));
    // The comma is read back as a decimal sign, so the shown 0,5 and the value in use agree.
    QCOMPARE(form->Fields.CurrentRho, 0.5);
    // The default locale belongs to the whole process, so it is set back for the slots that
    // follow, which expect decimal points.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }

  void screenshots() {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    frame->resize(1280, 800);
    Flush();
    // Both entries are made so that the picture shows the reflection column and the powers filled
    // in.
    enter(box("txtGamma"), "0.5");
    enter(box("txtPinc"), "10");
    QTest::qWait(1200);
    Flush();
    frame->grab().save(dir + "/reflection.png");
  }
};

// As the class with Q_OBJECT is defined here, its moc output has to be included below it.
QTEST_MAIN(ReflectionWindowTest)
#include "tst_reflection.moc"
