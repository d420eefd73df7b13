/*
 * Checks the standard component value calculator through its own widgets: a raw value and a
 * tolerance go in, and a click on a component button or menu item works out the nearest standard
 * value, its units and the deviation. Until such a click the results stay as they were, whatever
 * the inputs say, and the tests rely on that order. Refused input is followed through its message
 * box, sound, box colour, focus and selection. The harness is started and stopped around every
 * slot, and the expected results are compared as formatted text, including the decimal separator.
 */
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "library/shared_state.h"
#include "platform/flag_bad_input.h"
#include "platform/list_bar.h"
#include "platform/status_panels.h"
#include "support/frame_harness.h"
#include "tools/frm_std_values.h"

using rafton::platform::BoxBackColor;
using rafton::platform::kBadInputColor;
using rafton::platform::kBoxColor;

namespace {

// Expected button colours: grey for a component that is not selected, green for the one whose
// results are shown.
const QColor kGrey(190, 190, 190);
const QColor kGreen(167, 232, 185);

// This reads the Button role of the palette, so it sees a colour set through the palette and not
// what a style finally paints.
QColor ButtonColor(const QPushButton* b) { return b->palette().color(QPalette::Button); }

}  // namespace

// QObject must remain the first base for moc.
class StdValuesTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmStdValues* open() {
    auto* form = Open<frmStdValues>("Circuit-Standard Component Values", "frmStdValues");
    if (form) QTest::qWait(1);
    return form;
  }
  // Lookup is by object name and yields null when there is no such action; the opening test checks
  // for that, the others use the result directly.
  static QAction* action(QWidget* form, const char* name) { return form->findChild<QAction*>(name); }
  static bool bannerShown(frmStdValues* form) { return form->picWeb->isVisibleTo(form); }
  static bool panelShown(frmStdValues* form, rafton::platform::StatusPanel* panel) {
    return panel->isVisibleTo(form);
  }
  // A failed QCOMPARE returns from this helper only. The calling test is still marked as failed
  // but runs on to its next statement.
  static void expectResults(frmStdValues* form, const char* value, const char* units, const char* delta,
                            const char* percent) {
    QCOMPARE(form->lblPrefValue->text(), QString(value));
    QCOMPARE(form->lblPrefUnits->text(), QString(units));
    QCOMPARE(form->lblDeltaNumeric->text(), QString(delta));
    QCOMPARE(form->lblDeltaPercent->text(), QString(percent));
  }

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  void opensFromTheListBarWithItsDefaults() {
    QVERIFY(frame->SSListBar1()->IsItemEnabled("Circuit-Standard Component Values"));
    frmStdValues* form = open();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QString("Standard Component Values"));
    QVERIFY(form->parentWidget()->isMaximized());
    // The list bar gives way to the form while it is open and has to be back after the return, as
    // helpAndReturn checks.
    QVERIFY(!frame->SSListBar1()->isVisible());
    QCOMPARE(form->HelpContextID, 64);
    QCOMPARE(form->findChild<QLabel*>("lblTitle")->text(), QString("Standard Value Calculator"));
    QCOMPARE(form->txtNumber->text(), QString("612E-5"));
    QCOMPARE(form->fraTolerance->title(), QString("Tolerance"));
    const QStringList captions{"0.1%", "&1%", "&5 %", "&10 %", "&20 %"};
    QCOMPARE(form->optTol.size(), 5);
    for (int i = 0; i < 5; ++i) {
      auto* option = form->findChild<QRadioButton*>(QString("optTol(%1)").arg(i));
      QVERIFY(option);
      QCOMPARE(option->text(), captions[i]);
      // Only the third option, 5 %, is chosen at the start; the worked example below depends on
      // it.
      QCOMPARE(option->isChecked(), i == 2);
      QCOMPARE(option->palette().color(option->backgroundRole()), QColor(244, 244, 229));
    }
    for (QLabel* l : {form->lblPrefValue, form->lblPrefUnits, form->lblDeltaNumeric, form->lblDeltaPercent})
      QCOMPARE(l->text(), QString());
    QVERIFY(!panelShown(form, form->StatusPanel1) && !panelShown(form, form->StatusPanel2));
    for (QPushButton* b : {form->cmdResistor, form->cmdCapacitor, form->cmdInductor}) {
      QCOMPARE(ButtonColor(b), kGrey);
      // The component buttons carry a picture and no caption, so both the empty text and a present
      // icon are checked.
      QVERIFY(b->text().isEmpty());
      QVERIFY(!b->icon().isNull());
    }
    // The unit is preset to that of a resistor before any component has been clicked.
    QCOMPARE(form->ComponentUnit, std::string("Ohm"));
    QVERIFY(action(form, "menFileReturn") && action(form, "menFileExitProgram"));
    QVERIFY(action(form, "mnuCustomizePreferences") && action(form, "menHelpAbout"));
    QCOMPARE(action(form, "mnuSelectResistor")->text(), QString("&Resistor"));
    QCOMPARE(action(form, "menHelpStandardValues")->text(), QString("Standard Values &Help"));
    QVERIFY(ui->boxes().empty() && ui->waves().empty());
  }

  void resistorButtonGivesTheWorkedExample() {
    frmStdValues* form = open();
    form->cmdResistor->click();
    // The default 612E-5 is 6.12 milliohm, and the nearest 5 % value is 6.2. The delta is raw
    // minus standard, 0.00612 - 0.0062 = -8.00E-05, and the percentage refers to the raw value:
    // -0.08 / 6.12 = -1.31 %.
    expectResults(form, "6.2", "milliohm   (mOhm)", "-8.00E-05", "-1.31%");
    QVERIFY(panelShown(form, form->StatusPanel1));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("grn"));
    QVERIFY(!panelShown(form, form->StatusPanel2));
    QVERIFY(bannerShown(form));
    QCOMPARE(ButtonColor(form->cmdResistor), kGreen);
    QCOMPARE(ButtonColor(form->cmdCapacitor), kGrey);
    // A calculation hands the focus back to the raw value box, ready for the next entry.
    QCOMPARE(form->focusWidget(), form->txtNumber);
    QCOMPARE(Dings(), 0);
    QVERIFY(ui->boxes().empty());
  }

  // A value already standard shows exactly zero, also for millifarads that
  // the window shows in microfarads.
  void componentMenuItemsAndExactZero() {
    frmStdValues* form = open();
    form->txtNumber->setText("4.7e-3");
    action(form, "mnuSelectCapacitor")->trigger();
    // 4.7e-3 F comes out as 4700 microfarad and not as 4.7 millifarad.
    expectResults(form, "4700", "microfarad   (uF)", "0.00E+00", "0.00%");
    QCOMPARE(form->ComponentUnit, std::string("F"));
    QCOMPARE(ButtonColor(form->cmdCapacitor), kGreen);
    QCOMPARE(ButtonColor(form->cmdResistor), kGrey);
    form->txtNumber->setText("1.2e-4");
    form->cmdInductor->click();
    expectResults(form, "120", "microhenry   (uH)", "0.00E+00", "0.00%");
    QCOMPARE(form->ComponentUnit, std::string("H"));
    form->txtNumber->setText("4700");
    action(form, "mnuSelectResistor")->trigger();
    expectResults(form, "4.7", "kilohm   (kOhm)", "0.00E+00", "0.00%");
  }

  // Another tolerance or raw value waits for the next component click; Enter
  // in the box starts nothing.
  void inputsWaitForTheNextClick() {
    frmStdValues* form = open();
    form->txtNumber->setText("3.3");
    form->cmdResistor->click();
    expectResults(form, "3.3", "ohm   (Ohm)", "0.00E+00", "0.00%");
    // Only the tolerance changes here; the results of the 5 % calculation must stand until the
    // component is clicked again.
    QTest::mouseClick(form->optTol[0], Qt::LeftButton);
    QVERIFY(form->optTol[0]->isChecked());
    form->txtNumber->setText("9.9");
    form->txtNumber->setFocus();
    // Enter with 9.9 in the box must neither calculate nor press one of the buttons, so the 3.3
    // results remain.
    QTest::keyClick(form->txtNumber, Qt::Key_Return);
    expectResults(form, "3.3", "ohm   (Ohm)", "0.00E+00", "0.00%");
    form->txtNumber->setText("3.3");
    form->cmdResistor->click();
    // At 0.1 % the value 3.3 lies halfway between 3.28 and 3.32, and the upper neighbour is
    // expected.
    QCOMPARE(form->lblPrefValue->text(), QString("3.32"));  // E192
    // The cast gives both sides of QCOMPARE the same type. The code is 0 for the 0.1 % option and
    // 20 for the 20 % one.
    QCOMPARE(form->ToleranceCode, std::int16_t(0));
    QTest::mouseClick(form->optTol[4], Qt::LeftButton);
    form->cmdResistor->click();
    QCOMPARE(form->lblPrefValue->text(), QString("3.3"));  // E6
    QCOMPARE(form->ToleranceCode, std::int16_t(20));
  }

  void badRawValuesAreFlaggedAndKeepTheResults() {
    frmStdValues* form = open();
    // A good result comes first, so that each refusal below can be shown to leave it alone.
    form->cmdResistor->click();
    const struct {
      const char* text;
      const char* message;
    } refused[] = {{"", "Input not optional"},
                   {"   ", "Input not optional"},
                   {"abc", "Input must be numeric value"},
                   {"0", "Input value too low. Must be >  1E-24"},
                   {"-5", "Input value too low. Must be >  1E-24"},
                   {"2e24", "Input value too high.  Must be <  1E+24"}};
    for (const auto& r : refused) {
      // Clearing the records lets each case expect exactly one box and one ding.
      ui->Clear();
      form->txtNumber->setText(r.text);
      // Changing the text takes back the bad input colour that the previous case left behind.
      QCOMPARE(BoxBackColor(form->txtNumber), kBoxColor);
      form->cmdCapacitor->click();
      QCOMPARE(ui->boxes().size(), std::size_t(1));
      QCOMPARE(QString::fromStdString(ui->boxes()[0].text), QString(r.message));
      QCOMPARE(QString::fromStdString(ui->boxes()[0].title), QString("Oops... Invalid input."));
      QCOMPARE(ui->boxes()[0].icon, rafton::MsgIcon::Exclamation);
      QCOMPARE(Dings(), 1);
      QCOMPARE(BoxBackColor(form->txtNumber), kBadInputColor);
      QCOMPARE(form->focusWidget(), form->txtNumber);
      // The refused text is selected as a whole, so the next keystroke replaces it.
      QCOMPARE(form->txtNumber->selectedText(), QString(r.text));
      // The refused click was on the capacitor, yet the resistor results and their units stay in
      // place; only the status panels go dark.
      expectResults(form, "6.2", "milliohm   (mOhm)", "-8.00E-05", "-1.31%");
      QVERIFY(!panelShown(form, form->StatusPanel1) && !panelShown(form, form->StatusPanel2));
    }
    // The extreme accepted values reach the outermost prefixes.
    form->txtNumber->setText("1e24");
    QCOMPARE(BoxBackColor(form->txtNumber), kBoxColor);
    form->cmdResistor->click();
    QCOMPARE(form->lblPrefUnits->text(), QString("yottaohm   (YOhm)"));
    // The lower limit itself is accepted, like 1e24 above; 0 and 2e24 in the table lie beyond the
    // two.
    form->txtNumber->setText("1e-24");
    form->cmdResistor->click();
    QCOMPARE(form->lblPrefUnits->text(), QString("yoctohm   (yOhm)"));
  }

  void commaLocale() {
    frmStdValues* form = open();
    rafton::DecimalSep = std::string(1, ',');  // a literal here trips a GCC 12 false -Wrestrict
    form->txtNumber->setText("6,5");
    form->cmdResistor->click();
    // 6,5 lies midway between the 5 % values 6,2 and 6,8 and goes to the upper one: 6,5 - 6,8 =
    // -0,3, which is -4,62 % of 6,5. Input, value, delta and percentage all use the comma.
    expectResults(form, "6,8", "ohm   (Ohm)", "-3,00E-01", "-4,62%");
  }

  void helpAndReturn() {
    frmStdValues* form = open();
    QTest::keyClick(form->txtNumber, Qt::Key_F1);
    action(form, "menHelpStandardValues")->trigger();
    QCOMPARE(ui->helpTopics(), (std::vector<int>{64, 64}));
    form->txtNumber->setText("47");
    form->cmdResistor->click();
    QPointer<frmStdValues> gone = form;
    QTest::keyClick(form->txtNumber, Qt::Key_F8);
    Flush();
    QVERIFY(gone.isNull());
    QVERIFY(frame->SSListBar1()->isVisible());
    form = open();
    // A reopened form is back at its defaults; neither the 47 nor its result is kept.
    QCOMPARE(form->txtNumber->text(), QString("612E-5"));
    QCOMPARE(form->lblPrefValue->text(), QString());
    QVERIFY(form->optTol[2]->isChecked());
    // The same pointer now watches the second form, which is closed by its button instead of F8.
    gone = form;
    form->cmdReturnMainMenu->click();
    Flush();
    QVERIFY(gone.isNull());
  }

  void screenshots() {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    // A fixed frame size keeps the saved pictures comparable from run to run.
    frame->resize(1280, 800);
    frmStdValues* form = open();
    form->cmdResistor->click();
    QTest::qWait(50);
    frame->grab().save(dir + "/std_values.png");
    form->txtNumber->setText("4.7e-3");
    form->cmdCapacitor->click();
    QTest::qWait(50);
    frame->grab().save(dir + "/std_values_capacitor.png");
  }
};

QTEST_MAIN(StdValuesTest)
#include "tst_std_values.moc"
