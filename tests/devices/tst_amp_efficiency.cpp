/*
 * Drives the amplifier efficiency window through its real boxes, keys, buttons and menus, and
 * reads the results back from its labels and status panels. init() starts the harness and opens a
 * new window for each slot, and cleanup() takes it down, so a slot begins from the window's
 * defaults. calculate() is the usual trigger, and expectDefaultResults() holds the figures those
 * defaults must give. Message boxes, sounds, help calls and opened links are recorded in ui, where
 * the slots count them.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>
#include <string>
#include <vector>

#include "devices/frm_amp_efficiency.h"
#include "library/shared_state.h"
#include "platform/combo_list.h"
#include "platform/flag_bad_input.h"
#include "platform/list_bar.h"
#include "platform/status_panels.h"
#include "shell/frm_preferences.h"
#include "devices/amp_efficiency.h"
#include "support/window_harness.h"

using rafton::platform::BoxBackColor;
using rafton::platform::ComboList;
using rafton::platform::kBadInputColor;
using rafton::platform::kBoxColor;
using rafton::platform::StatusPanel;

namespace {

// The list bar's key for this window. It is used both to open the window and to check that its
// entry is enabled.
const char kAmpEfficiencyKey[] = "Active-Amplifier Efficiency";
const QString kAmpCaution150 = QString::fromUtf8("Caution: Tj > 150 \u00B0C. ");
const char* const kResults[] = {"lblDutyCycle", "lblPv1", "lblPv2", "lblPdc", "lblPdiss", "lblSimpleEfficiency", "lblPAE"};

}  // namespace

// The private helpers above the slots section are not run by QtTest; only the functions under
// private slots are. They work on form, so they need an open window.
class AmpEfficiencyTest : public QObject, public WindowHarness<frmAmplifierEfficiency> {
  Q_OBJECT

  frmAmplifierEfficiency* open() {
    // The short wait lets the event loop run once the window exists. A failed open returns null,
    // and the QVERIFY around the call reports it.
    form = Open<frmAmplifierEfficiency>(kAmpEfficiencyKey, "frmAmplifierEfficiency");
    if (form) QTest::qWait(1);
    return form;
  }
  // The index in brackets is part of the object name, so the three buttons are told apart by name
  // and not by position.
  QRadioButton* option(int i) const { return form->findChild<QRadioButton*>(QString("optCalcMode(%1)").arg(i)); }
  ComboList* timeUnits() const { return form->findChild<ComboList*>("cbofpTimeUnits"); }
  // Asks whether the panel is hidden relative to its own window, so the answer does not depend on
  // the window itself being on screen.
  static bool shown(const StatusPanel* panel) { return panel->isVisibleTo(panel->window()); }
  bool bannerShown() const { return form->picWeb->isVisibleTo(form); }
  // A QVERIFY or QCOMPARE that fails in a helper returns from the helper only. The slot goes on,
  // though QtTest still records the failure.
  void expectNoStatus() const {
    QVERIFY(!shown(form->StatusPanel1) && !shown(form->StatusPanel2) && !shown(form->StatusPanel3));
  }
  // F4 is sent to a text box, not to the button, so it must be handled while the user is typing.
  // keyClick addresses the widget directly and does not move the focus.
  void calculate() { QTest::keyClick(box("txtV1"), Qt::Key_F4); }
  // Focus events reach a widget only while its window is active, so the list tests need the frame
  // active before they rely on the list noticing its focus.
  void reactivate() {
    frame->activateWindow();
    QApplication::setActiveWindow(frame.get());
    QVERIFY(QTest::qWaitForWindowActive(frame.get(), 30000));
  }
  // The supply gives 3 * 152 = 456 mW. 22.4 dBm out is 173.78 mW and 4 dBm in is 2.51 mW, so the
  // dissipation is 456 + 2.51 - 173.78 = 284.73. The efficiencies are 173.78 / 456 and 171.27 /
  // 456, and the junction is 85 + 175 * 0.28473 = 134.83. The gain is not checked here, as it may
  // be an input.
  void expectDefaultResults() {
    QCOMPARE(label("lblDutyCycle")->text(), QString("100.000"));
    QCOMPARE(label("lblPv1")->text(), QString("456"));
    QCOMPARE(label("lblPv2")->text(), QString("0"));
    QCOMPARE(label("lblPdc")->text(), QString("456"));
    QCOMPARE(label("lblPdiss")->text(), QString("284.73"));
    QCOMPARE(label("lblSimpleEfficiency")->text(), QString("38.1%"));
    QCOMPARE(label("lblPAE")->text(), QString("37.6%"));
    QCOMPARE(box("txtTjn")->text(), QString("135."));
  }

 private slots:
  // QtTest calls this before each slot and cleanup() after it, also when the slot failed.
  void init() {
    Start();
    QVERIFY(open());
  }
  void cleanup() {
    // Dropped before the harness stops, so form does not go on pointing at a window of the
    // finished slot.
    form = nullptr;
    Stop();
  }

  // Fixes the state of a newly opened window before anything is calculated: texts, units, tool
  // tips, menus and empty results.
  void opensFromTheListBarWithItsDefaults() {
    QCOMPARE(MissingBox(form, rafton::devices::EffBoxes()), QString());
    QVERIFY(frame->SSListBar1()->IsItemEnabled(kAmpEfficiencyKey));
    QCOMPARE(form->windowTitle(), QString("Amplifier Efficiency"));
    QVERIFY(form->parentWidget()->isMaximized());
    QVERIFY(!frame->SSListBar1()->isVisible());
    QCOMPARE(form->HelpContextID, 56);
    QCOMPARE(label("lblTitle")->text(), QString("Amplifier Efficiency Calculator"));
    QVERIFY(option(0)->isChecked() && !option(1)->isChecked() && !option(2)->isChecked());
    QCOMPARE(option(1)->text(), QString("Enter Po and Gain, calc Pi"));
    const std::vector<std::pair<const char*, const char*>> defaults = {
        {"txtPulsePeriod", "1"}, {"txtPulseWidth", "1"}, {"txtPin", "4"},   {"txtTheta", "175"}, {"txtTcase", "85"},
        {"txtV1", "3"},          {"txtI1", "152"},       {"txtV2", "0"},    {"txtI2", "0"},      {"txtPout", "22.4"},
        {"txtGain", ""},         {"txtTjn", ""}};
    for (const auto& [name, text] : defaults) QCOMPARE(box(name)->text(), QString(text));
    // The junction temperature sits in a text box but is a result, so the user cannot type into
    // it.
    QVERIFY(!box("txtTjn")->isEnabled());
    for (const char* name : kResults) QVERIFY(label(name)->text().isEmpty());
    for (const char* name : {"lblV1Units", "lblV2Units", "lblPdcUnits", "lblDissUnits"})
      QCOMPARE(label(name)->text(), QString("mW"));
    QCOMPARE(label("lblI1Units")->text(), QString("mA"));
    QCOMPARE(label("lblPoutUnits")->text(), QString("dBm"));
    QCOMPARE(label("lblPeriodUnits")->text(), QString("us"));
    QCOMPARE(label("lblPulseWidthUnits")->text(), QString("us"));
    QCOMPARE(form->TimeUnitCode, QString("us"));
    QCOMPARE(timeUnits()->RowCount(), 5);
    QCOMPARE(timeUnits()->Text(), QString("microsecond (us)"));
    QCOMPARE(box("txtV2")->toolTip(), QString("Enter voltage for 2nd supply (optional)"));
    QCOMPARE(box("txtPulsePeriod")->toolTip(),
             QString("For pulse operation, enter pulse period; for CW, make equal to width"));
    QCOMPARE(form->cmdCalculate->text(), QString("Calculate  [F4]"));
    QCOMPARE(form->cmdCalculate->toolTip(), QString("Calculate power and efficiencies"));
    expectNoStatus();
    QCOMPARE(form->sbrInfo->Panel(2), form->StatusPanel2);
    QVERIFY(!BannerUpTooSoon(bannerShown()));

    QStringList menus;
    for (QAction* m : form->menuBar()->actions()) menus << m->text();
    QCOMPARE(menus, (QStringList{"&File", "&Calculate", "&Select Parameters", "&Options", "&Help"}));
    QCOMPARE(action("mnuCalculateEfficiency")->text(), QString("&Calculate Efficiency\tF4"));
    QCOMPARE(action("mnuSelectTimeUnits")->text(), QString("&Time Units"));
    QCOMPARE(action("menHelpAmplifierEfficiency")->text(), QString("Amplifier Efficiency  &Help"));
    QCOMPARE(action("menFileExitProgram")->text(), QString("E&xit Rafton"));
    QVERIFY(!action("mnuOptionsWindow"));

    // The banner comes up by itself after a while, without a calculation. The macro polls, so the
    // slot goes on as soon as the banner shows and fails only after 3 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(bannerShown(), 3000);
  }

  // Each mode fills the box it computes; F4, the button and the menu item
  // each calculate once.
  void eachModeGivesTheWorkedValues() {
    // Mode 0 computes the gain from the two powers: 22.4 - 4 = 18.4 dB. The two modes below feed
    // that gain back in, so all three must agree on the same operating point.
    calculate();
    QCOMPARE(box("txtGain")->text(), QString("18.4"));
    expectDefaultResults();
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("grn"));
    QVERIFY(bannerShown());
    QVERIFY(ui->waves().empty() && ui->boxes().empty());

    option(1)->setChecked(true);
    // In this mode the input power is a result, so its old text is not checked and is simply
    // overwritten with 22.4 - 18.4 = 4.
    box("txtPin")->setText("junk");
    QTest::mouseClick(form->cmdCalculate, Qt::LeftButton);
    QCOMPARE(box("txtPin")->text(), QString("4"));
    expectDefaultResults();

    option(2)->setChecked(true);
    // An empty output power is no error here either, since this mode computes it as 4 + 18.4 =
    // 22.4.
    box("txtPout")->clear();
    action("mnuCalculateEfficiency")->trigger();
    QCOMPARE(box("txtPout")->text(), QString("22.4"));
    expectDefaultResults();
    QVERIFY(ui->boxes().empty());

    // Choosing a mode alone changes nothing on the window.
    option(0)->setChecked(true);
    QCOMPARE(box("txtGain")->text(), QString("18.4"));
    QCOMPARE(label("lblPdiss")->text(), QString("284.73"));
  }

  // With width 1 in a period of 10 the RF powers count for a tenth while the supply stays at 456
  // mW: 456 + 0.1 * (2.51 - 173.78) = 438.87. The junction rises to 85 + 175 * 0.43887 = 161.80,
  // above the limit of 150.
  void pulsedDutyCycleCautionsWithTheLimitInForce() {
    box("txtPulsePeriod")->setText("10");
    calculate();
    QCOMPARE(label("lblDutyCycle")->text(), QString("10.000"));
    QCOMPARE(label("lblPdiss")->text(), QString("438.87"));
    QCOMPARE(label("lblSimpleEfficiency")->text(), QString("3.8%"));
    QCOMPARE(label("lblPAE")->text(), QString("3.8%"));
    QCOMPARE(box("txtTjn")->text(), QString("162."));
    QCOMPARE(form->StatusPanel1->Text(), kAmpCaution150);
    QCOMPARE(form->StatusPanel1->LightKey(), QString("yel"));
    QVERIFY(!shown(form->StatusPanel2));
    QVERIFY(!bannerShown());
    QCOMPARE(ui->waves(), std::vector<std::string>{"ding.wav"});

    // A limit set in the preferences is the one compared and the one named.
    action("mnuCustomizePreferences")->trigger();
    Flush();
    auto* prefs = qobject_cast<frmPreferences*>(frame->FindForm("frmPreferences"));
    QVERIFY(prefs);
    // The new limit holds as soon as the text changes, with the preferences window still open.
    // 161.80 is below 170 but above 161.5, so the same inputs first pass and then caution.
    prefs->txtTjMaxTrip()->setText("170");
    calculate();
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    prefs->txtTjMaxTrip()->setText("161.5");
    calculate();
    QCOMPARE(form->StatusPanel1->Text(), QString::fromUtf8("Caution: Tj > 161.5 \u00B0C. "));
  }

  // At 50 mA the supply gives only 150 mW, less than the 173.78 mW going out, so the dissipation
  // is 150 + 2.51 - 173.78 = -21.27. The junction is 200 - 3.72 = 196.28 and still above the
  // limit, so both panels light and each plays its own sound.
  void cautionAndWarningTogether() {
    box("txtI1")->setText("50");
    box("txtTcase")->setText("200");
    calculate();
    QCOMPARE(label("lblPdiss")->text(), QString("-21.27"));
    QCOMPARE(label("lblSimpleEfficiency")->text(), QString("115.9%"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("yel"));
    QVERIFY(shown(form->StatusPanel2));
    QCOMPARE(form->StatusPanel2->Text(), QString("Mathematically correct, but violates conservation of energy."));
    QCOMPARE(form->StatusPanel2->LightKey(), QString("orn"));
    QVERIFY(!shown(form->StatusPanel3));
    QCOMPARE(ui->waves(), (std::vector<std::string>{"ding.wav", "ding.wav"}));
    QVERIFY(!bannerShown());
  }

  // An output power too large to convert is no output at all: the red math
  // error, never 0 % efficiency under "Normal".
  void overflowingPowerLightsRed() {
    // A good run first, so that there are known results for the failed one to leave in place.
    calculate();
    box("txtPout")->setText("5000");
    ui->Clear();
    calculate();
    QVERIFY(!shown(form->StatusPanel1));
    QVERIFY(shown(form->StatusPanel2));
    QCOMPARE(form->StatusPanel2->Text(), QString("Unexpected math error (015). "));
    QCOMPARE(form->StatusPanel2->LightKey(), QString("red"));
    QVERIFY(!bannerShown());
    // The gain is a plain difference in dB, 5000 - 4, and needs no conversion to milliwatts, so it
    // is written before the step that fails.
    QCOMPARE(box("txtGain")->text(), QString("4996"));
    // The results past the failed step keep what they showed.
    QCOMPARE(label("lblPdiss")->text(), QString("284.73"));
    QCOMPARE(label("lblSimpleEfficiency")->text(), QString("38.1%"));
    QCOMPARE(box("txtTjn")->text(), QString("135."));
    QCOMPARE(ui->boxes().size(), std::size_t(1));  // the converter's own report
    // Only the last sound is fixed. How many come before it is left open.
    QVERIFY(ui->waves().size() >= 1 && ui->waves().back() == "ding.wav");
  }

  void aBadBoxIsFlaggedAndTheOldResultsStay() {
    struct Case {
      const char* box;
      const char* text;
      const char* message;
    };
    // The upper limit in the pulse width's message is the pulse period in its box, here 1. A width
    // equal to the period is accepted, as the defaults show.
    const Case cases[] = {
        {"txtPulsePeriod", "0", "Input cannot be zero"},
        {"txtPulseWidth", "2", "Input value too high.  Must be <  1"},
        {"txtV1", "0", "Input cannot be zero"},
        {"txtTcase", "-273.5", "Input value too low. Must be > -273"},
        {"txtPin", "", "Input not optional"},
    };
    // Leaves good results and a visible banner, which each refused calculation below must not
    // touch.
    calculate();
    for (const Case& c : cases) {
      const QString before = box(c.box)->text();
      box(c.box)->setText(c.text);
      // Clears what earlier calculations recorded, so the counts below belong to this row alone.
      ui->Clear();
      calculate();
      QCOMPARE(ui->boxes().size(), std::size_t(1));
      QCOMPARE(QString::fromStdString(ui->boxes()[0].text), QString(c.message));
      QCOMPARE(QString::fromStdString(ui->boxes()[0].title), QString("Oops... Invalid input."));
      QCOMPARE(ui->waves(), std::vector<std::string>{"ding.wav"});
      QCOMPARE(BoxBackColor(box(c.box)), kBadInputColor);
      QCOMPARE(form->focusWidget(), box(c.box));
      expectNoStatus();
      QVERIFY(bannerShown());  // the banner keeps its state
      expectDefaultResults();
      // Puts the good text back, so the next row again has just one bad box.
      box(c.box)->setText(before);
    }
  }

  // Boxes whose values are checked against or computed from each other share their marks: typing
  // in the gain clears the output power, and typing in the period clears the width.
  void typingClearsTheMarksOfItsGroup() {
    box("txtPout")->setText("x");
    calculate();
    QCOMPARE(BoxBackColor(box("txtPout")), kBadInputColor);
    QTest::keyClick(box("txtGain"), Qt::Key_1);
    QCOMPARE(BoxBackColor(box("txtPout")), kBoxColor);

    box("txtPout")->setText("22.4");
    box("txtPulseWidth")->setText("3");
    calculate();
    QCOMPARE(BoxBackColor(box("txtPulseWidth")), kBadInputColor);
    QTest::keyClick(box("txtPulsePeriod"), Qt::Key_0);
    QCOMPARE(BoxBackColor(box("txtPulseWidth")), kBoxColor);

    // The others clear only their own mark.
    box("txtV1")->setText("");
    calculate();
    QCOMPARE(BoxBackColor(box("txtV1")), kBadInputColor);
    QTest::keyClick(box("txtI1"), Qt::Key_1);
    // The current is not in a group with the voltage, so typing into it leaves the voltage's mark
    // on.
    QCOMPARE(BoxBackColor(box("txtV1")), kBadInputColor);
    QTest::keyClick(box("txtV1"), Qt::Key_3);
    QCOMPARE(BoxBackColor(box("txtV1")), kBoxColor);
  }

  void timeUnitList() {
    calculate();
    ComboList* list = timeUnits();
    // Picking another unit relabels both pulse boxes at once but leaves the results alone.
    // Calculating again changes nothing either, because width and period share the unit and only
    // their ratio counts.
    list->SetListIndex(3);
    QCOMPARE(label("lblPeriodUnits")->text(), QString("ns"));
    QCOMPARE(label("lblPulseWidthUnits")->text(), QString("ns"));
    QCOMPARE(label("lblDutyCycle")->text(), QString("100.000"));
    calculate();
    expectDefaultResults();

    // Esc brings back the row the list had when it got the focus.
    reactivate();
    action("mnuSelectTimeUnits")->trigger();
    QVERIFY(list->IsListOpen());
    // The row is noted when the list gets the focus, so it is the one in force before the user
    // starts choosing.
    QCOMPARE(form->InitialIndex, 3);
    QTest::keyClick(list->ListWidget(), Qt::Key_Down);
    QTest::keyClick(list->ListWidget(), Qt::Key_Return);  // picoseconds
    QVERIFY(!list->IsListOpen());
    QCOMPARE(form->TimeUnitCode, QString("ps"));
    QCOMPARE(label("lblPeriodUnits")->text(), QString("ps"));
    QCOMPARE(form->focusWidget(), form->cmdCalculate);

    reactivate();
    list->setFocus(Qt::OtherFocusReason);
    // The accepted choice has become the new starting row, so the Esc below must return to 4 and
    // not to the 3 of the first round.
    QCOMPARE(form->InitialIndex, 4);
    // Moves the row while the list is closed, and the unit follows at once. Esc must therefore
    // undo the unit code and the labels as well as the row.
    list->SetListIndex(0);
    QCOMPARE(label("lblPeriodUnits")->text(), QString("s"));
    list->OpenList();
    QTest::keyClick(list->ListWidget(), Qt::Key_Escape);
    QVERIFY(!list->IsListOpen());
    QCOMPARE(list->ListIndex(), 4);
    QCOMPARE(form->TimeUnitCode, QString("ps"));
    QCOMPARE(label("lblPulseWidthUnits")->text(), QString("ps"));
    QCOMPARE(form->focusWidget(), form->cmdCalculate);
  }

  void keysMenusAndReturn() {
    QTest::keyClick(box("txtV1"), Qt::Key_F1);
    action("menHelpAmplifierEfficiency")->trigger();
    QCOMPARE(ui->helpTopics(), (std::vector<int>{56, 56}));

    QTest::mouseClick(form->lblWeb, Qt::LeftButton);
    QCOMPARE(ui->opened(), std::vector<std::string>{rafton::WebLinkUrl});

    action("menHelpAbout")->trigger();
    Flush();
    QWidget* about = frame->FindForm("frmAbout");
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QString("About Rafton"));

    // F8, the button and the File item all return; each opening starts anew.
    box("txtV1")->setText("9");
    option(2)->setChecked(true);
    calculate();
    // A QPointer turns null when its object is destroyed, so this tells a window that was really
    // deleted from one that was only hidden.
    QPointer<frmAmplifierEfficiency> gone = form;
    QTest::keyClick(box("txtV1"), Qt::Key_F8);
    Flush();
    QVERIFY(gone.isNull());
    QVERIFY(frame->SSListBar1()->isVisible());
    QWidget* menu = frame->FindForm("frmMainMenu");
    QVERIFY(menu && menu->isVisible());
    QVERIFY(open());
    // The 9 typed above and the third mode are gone, which shows that the window keeps nothing
    // from one opening to the next.
    QCOMPARE(box("txtV1")->text(), QString("3"));
    QVERIFY(option(0)->isChecked());
    QVERIFY(label("lblPdc")->text().isEmpty());
    QTest::mouseClick(form->cmdReturnMainMenu, Qt::LeftButton);
    Flush();
    QVERIFY(!frame->FindForm("frmAmplifierEfficiency"));
    QVERIFY(open());
    action("menFileReturn")->trigger();
    Flush();
    QVERIFY(!frame->FindForm("frmAmplifierEfficiency"));
  }

  // Closes the window and restarts under a German locale, as the defaults are written with the
  // separator in force when the window opens. The values are those of the default case, with
  // commas.
  void decimalCommaLocale() {
    form->ReturnToMainMenu();
    RestartIn(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(open());
    QCOMPARE(box("txtPout")->text(), QString("22,4"));
    calculate();
    QCOMPARE(box("txtGain")->text(), QString("18,4"));
    QCOMPARE(label("lblPdiss")->text(), QString("284,73"));
    QCOMPARE(label("lblSimpleEfficiency")->text(), QString("38,1%"));
    QCOMPARE(box("txtTjn")->text(), QString("135,"));
    // The default locale belongs to the whole process, so it is set back for the slots that
    // follow.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }

  // Saves pictures for a person to look at and compares nothing. Without a target directory the
  // slot is reported as skipped, not as passed.
  void screenshots() {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    calculate();
    QTest::qWait(50);
    frame->grab().save(dir + "/amp_efficiency_default_size.png");
    frame->resize(1280, 800);
    Flush();
    QTest::qWait(50);
    frame->grab().save(dir + "/amp_efficiency.png");
    // The same inputs as in cautionAndWarningTogether(), so the last picture shows both panels
    // lit.
    box("txtI1")->setText("50");
    box("txtTcase")->setText("200");
    calculate();
    QTest::qWait(50);
    frame->grab().save(dir + "/amp_efficiency_warnings.png");
  }
};

// Supplies main() with a QApplication and runs the slots. The class with Q_OBJECT is defined in a
// .cpp, so its moc output has to be included below, after the class.
QTEST_MAIN(AmpEfficiencyTest)
#include "tst_amp_efficiency.moc"
