/*
 * Drives the thermal calculator window as a user would, typing into boxes, pressing keys and
 * triggering menus, and compares the texts, lights, sounds and message boxes that result. A fresh
 * window is opened before each test and let go after it, so a test starts from the default inputs.
 * Tests that calculate go through enter, whose Return press starts the run: the powers come from
 * the supply and RF boxes, then the two other temperatures from the dissipated power and the
 * thermal resistances. The ui recorder collects sounds and message boxes until Clear, so a check
 * on their number depends on where it was last cleared.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <string>
#include <vector>

#include "devices/frm_device_thermal.h"
#include "library/shared_state.h"
#include "platform/flag_bad_input.h"
#include "platform/list_bar.h"
#include "platform/status_panels.h"
#include "shell/frm_preferences.h"
#include "devices/thermal_calc.h"
#include "support/window_harness.h"

using rafton::platform::BoxBackColor;
using rafton::platform::kBadInputColor;
using rafton::platform::kBoxColor;
using rafton::platform::StatusPanel;

namespace {

// The same key opens the window and asks the list bar whether its item is enabled, so it must
// match the key of that item exactly.
const char kDeviceThermalKey[] = "Reliability-Device Thermal Calc";
// The blank at the end belongs to the text: QCOMPARE is exact, and the panel text carries it too.
const QString kThermalCaution150 = QString::fromUtf8("Caution: Tj > 150 \u00B0C. ");

}  // namespace

// Qt Test runs the private slots in declared order, with init before and cleanup after each one.
// QObject has to stay the first base, since moc demands that of a class with several bases.
class DeviceThermalTest : public QObject, public WindowHarness<frmDeviceThermal> {
  Q_OBJECT

  frmDeviceThermal* open() {
    form = Open<frmDeviceThermal>(kDeviceThermalKey, "frmDeviceThermal");
    // The short wait turns the event loop, so events posted while the window opened can be
    // delivered before a test looks at it. If opening gave null, the null is returned and the
    // QVERIFY in init stops the test.
    if (form) QTest::qWait(1);
    return form;
  }
  // Types a text into a box and presses Enter there, as a user does.
  void enter(QLineEdit* target, const QString& text) {
    // setText replaces the whole content without a key press, so Return is the only key the box
    // receives, and it arrives when the text is complete.
    target->setFocus(Qt::OtherFocusReason);
    target->setText(text);
    QTest::keyClick(target, Qt::Key_Return);
  }
  // isVisibleTo tells whether the panel would show if its window did, so the answer does not
  // depend on the window itself being on screen.
  static bool shown(const StatusPanel* panel) { return panel->isVisibleTo(panel->window()); }
  bool bannerShown() const { return form->picWeb->isVisibleTo(form); }
  // A failed QVERIFY returns from this helper only; the failure is recorded, but the calling test
  // runs on to its next line.
  void expectNoStatus() const {
    QVERIFY(!shown(form->StatusPanel1) && !shown(form->StatusPanel2) && !shown(form->StatusPanel3));
  }
  std::vector<std::string> sounds() const { return ui->waves(); }

 private slots:
  void init() {
    Start();
    QVERIFY(open());
  }
  void cleanup() {
    form = nullptr;
    Stop();
  }

  void opensFromTheListBarWithItsDefaults() {
    // An empty string means that no box in the list is missing, and on failure QCOMPARE prints the
    // string returned. Doing this first matters because the checks below look boxes up by name.
    QCOMPARE(MissingBox(form, rafton::devices::ThermalBoxes()), QString());
    QVERIFY(frame->SSListBar1()->IsItemEnabled(kDeviceThermalKey));
    QCOMPARE(form->windowTitle(), QString("Device Thermal Calculator"));
    QVERIFY(form->parentWidget()->isMaximized());
    // The list bar gives way while the calculator is open; keysMenusAndBanner checks that it is
    // back after F8.
    QVERIFY(!frame->SSListBar1()->isVisible());
    QCOMPARE(form->HelpContextID, 57);
    QCOMPARE(label("lblTitle")->text(), QString("Device Thermal Calculator"));
    QCOMPARE(box("txtVs")->text(), QString("3"));
    QCOMPARE(box("txtIs")->text(), QString("42"));
    QCOMPARE(box("txtPin")->text(), QString("2.1"));
    QCOMPARE(box("txtPout")->text(), QString("14.2"));
    QCOMPARE(box("txtThetaJc")->text(), QString("220"));
    QCOMPARE(box("txtThetaCa")->text(), QString("22"));
    for (const char* name : {"txtTjn", "txtTcase", "txtTa"}) QVERIFY(box(name)->text().isEmpty());
    for (const char* name : {"lblPdc", "lblPrf", "lblPdiss"}) QVERIFY(label(name)->text().isEmpty());
    for (const char* name : {"lblPdcUnits", "lblPrfUnits", "lblPdissUnits"}) QCOMPARE(label(name)->text(), QString("mW"));
    QCOMPARE(label("lblPinUnits")->text(), QString("dBm"));
    // alignment() also carries the vertical flags, so the horizontal bit is masked out before
    // comparing.
    QCOMPARE(box("txtPin")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QCOMPARE(box("txtTcase")->toolTip(), QString("Enter device \"case\" temperature"));
    QCOMPARE(box("txtThetaCa")->toolTip(), QString("(optional) Enter PCB thermal resistance"));
    QCOMPARE(form->focusWidget(), box("txtTa"));
    expectNoStatus();
    QVERIFY(!BannerUpTooSoon(bannerShown()));
    // The three panels stand 1, 3, 2 from the left.
    QCOMPARE(form->sbrInfo->Panel(1), form->StatusPanel1);
    QCOMPARE(form->sbrInfo->Panel(2), form->StatusPanel3);
    QCOMPARE(form->sbrInfo->Panel(3), form->StatusPanel2);

    // The menu captions are gathered into one list, so a missing, extra or reordered menu fails
    // the comparison.
    QStringList menus;
    for (QAction* m : form->menuBar()->actions()) menus << m->text();
    QCOMPARE(menus, (QStringList{"&File", "&Options", "&Help"}));
    QCOMPARE(action("menFileReturn")->text(), QString("&Return to Main Menu"));
    QCOMPARE(action("menFileExitProgram")->text(), QString("E&xit Rafton"));
    QCOMPARE(action("mnuCustomizePreferences")->text(), QString("&Preferences ..."));
    QCOMPARE(action("menHelpDeviceThermal")->text(), QString("Device Thermal &Help"));
    QCOMPARE(action("menHelpAbout")->text(), QString("&About Rafton"));
    QVERIFY(!action("mnuOptionsWindow")->isVisible() && !action("mnuOptionsWindow")->isEnabled());

    // The banner comes with the frame's timer.
    QTRY_VERIFY_WITH_TIMEOUT(bannerShown(), 3000);
  }

  // Enter in each temperature box fills the other two; the second comes from
  // the first unrounded.
  void enterInEachTemperatureBoxGivesTheWorkedValues() {
    // One run: the box typed into, the text typed, and the texts expected in all three boxes. The
    // typed box keeps its text as entered, while calculated ones end in a decimal point.
    struct Case {
      const char* source;
      const char* typed;
      const char* tj;
      const char* tcase;
      const char* ta;
    };
    // Worked through: 3 V at 42 mA is 126 mW. 14.2 dBm less 2.1 dBm is 26.30 - 1.62 = 24.68 mW,
    // which leaves 101.32 mW. That heats the junction 22.29 degrees over the case and the case
    // 2.23 over ambient. From Tj 150, Tcase is 127.71 and Ta 125.48, shown as 125.; starting from
    // the rounded 128 would give 126.
    const Case cases[] = {
        {"txtTa", "25", "50.", "27.", "25"},
        {"txtTcase", "85", "107.", "85", "83."},
        {"txtTjn", "150", "150", "128.", "125."},
    };
    for (const Case& c : cases) {
      // Clearing on each pass makes the empty checks on sounds and boxes below speak for this case
      // alone.
      ui->Clear();
      enter(box(c.source), c.typed);
      QCOMPARE(label("lblPdc")->text(), QString("126"));
      QCOMPARE(label("lblPrf")->text(), QString("24.7"));
      QCOMPARE(label("lblPdiss")->text(), QString("101.3"));
      QCOMPARE(box("txtTjn")->text(), QString(c.tj));
      QCOMPARE(box("txtTcase")->text(), QString(c.tcase));
      QCOMPARE(box("txtTa")->text(), QString(c.ta));
      QVERIFY(shown(form->StatusPanel1));
      QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
      QCOMPARE(form->StatusPanel1->LightKey(), QString("grn"));
      QVERIFY(!shown(form->StatusPanel2) && !shown(form->StatusPanel3));
      QVERIFY(bannerShown());
      QVERIFY(sounds().empty());
      QVERIFY(ui->boxes().empty());
    }
    // Other keys in a temperature box (F4 included: there is no Calculate
    // key), and Enter elsewhere, calculate nothing.
    box("txtTa")->setText("0");
    // The last case left 128. in txtTcase. Had any of these keys calculated from the 0 now in
    // txtTa, that box would read 2. instead, so the unchanged 128. is the proof.
    box("txtTa")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box("txtTa"), Qt::Key_F4);
    QTest::keyClick(box("txtTa"), Qt::Key_Tab);
    QCOMPARE(form->focusWidget(), box("txtTcase"));
    QTest::keyClick(box("txtVs"), Qt::Key_Return);
    QCOMPARE(box("txtTcase")->text(), QString("128."));
  }

  void junctionAboveTheLimitCautionsWithThePreferencesText() {
    // The limit itself is still normal and only a value above it cautions: 150 passes and 151 does
    // not. The sounds are not cleared between the two runs, so the single ding also shows that 150
    // was silent.
    enter(box("txtTjn"), "150");
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    enter(box("txtTjn"), "151");
    QCOMPARE(form->StatusPanel1->Text(), kThermalCaution150);
    QCOMPARE(form->StatusPanel1->LightKey(), QString("yel"));
    QVERIFY(!bannerShown());
    QCOMPARE(sounds(), std::vector<std::string>{"ding.wav"});

    // A limit typed into the preferences is the one compared and shown.
    action("mnuCustomizePreferences")->trigger();
    Flush();
    auto* prefs = qobject_cast<frmPreferences*>(frame->FindForm("frmPreferences"));
    // qobject_cast gives null both for a window that was not found and for one of another class,
    // so this check covers both.
    QVERIFY(prefs);
    // The text is set without closing the preferences window, and the next calculation already has
    // to use it: 107 would pass the old limit of 150 but exceeds 100.
    prefs->txtTjMaxTrip()->setText("100");
    enter(box("txtTcase"), "85");  // Tj 107
    QCOMPARE(form->StatusPanel1->Text(), QString::fromUtf8("Caution: Tj > 100 \u00B0C. "));
  }

  void outputAboveTheInputsWarnsOrange() {
    // 30 dBm is 1000 mW, so the RF gain of 998.4 mW exceeds the 126 mW supplied and the
    // dissipation becomes -872.4 mW. The negative heat cools: the case is 19.2 degrees below the
    // ambient 25, about 6, and the junction 191.9 below that, about -186. The results are still
    // shown, with the orange warning beside them.
    box("txtPout")->setText("30");
    enter(box("txtTa"), "25");
    QCOMPARE(label("lblPrf")->text(), QString("998.4"));
    QCOMPARE(label("lblPdiss")->text(), QString("-872.4"));
    QCOMPARE(box("txtTcase")->text(), QString("6."));
    QCOMPARE(box("txtTjn")->text(), QString("-186."));
    QVERIFY(!shown(form->StatusPanel1) && !shown(form->StatusPanel3));
    QVERIFY(shown(form->StatusPanel2));
    QCOMPARE(form->StatusPanel2->Text(), QString("Mathematically correct, but violates conservation of energy."));
    QCOMPARE(form->StatusPanel2->LightKey(), QString("orn"));
    QCOMPARE(sounds(), std::vector<std::string>{"ding.wav"});
    QVERIFY(!bannerShown());
  }

  void emptyThetaBoxesBecomeZero() {
    // An empty theta box is written back as 0, and its temperature step disappears: the case then
    // equals ambient, and below the junction equals the case. A box holding only blanks is treated
    // differently, see blankThetaLightsRedOnly.
    box("txtThetaCa")->clear();
    enter(box("txtTa"), "25");
    QCOMPARE(box("txtThetaCa")->text(), QString("0"));
    QCOMPARE(box("txtTcase")->text(), QString("25."));
    box("txtThetaJc")->clear();
    enter(box("txtTcase"), "85");
    QCOMPARE(box("txtThetaJc")->text(), QString("0"));
    QCOMPARE(box("txtTjn")->text(), QString("85."));
  }

  // A bad box stops the whole calculation: nothing is computed from the
  // powers of the run before, and no status is shown.
  void aBadBoxIsFlaggedAndNothingIsCalculated() {
    struct Case {
      const char* box;
      const char* text;
      const char* message;
    };
    // The rows share one window, so each pass makes a good calculation first and puts the inputs
    // back at its end. The messages differ by box: the current and theta bounds admit zero, while
    // the ambient bound lies at -273.
    const Case cases[] = {
        {"txtVs", "abc", "Input must be numeric value"},
        {"txtIs", "-1", "Input value too low. Must be > or =  0"},
        {"txtPout", "", "Input not optional"},
        {"txtThetaJc", "-1", "Input value too low. Must be > or =  0"},
        {"txtTa", "", "Input not optional"},
        {"txtTa", "-273.5", "Input value too low. Must be > -273"},
    };
    for (const Case& c : cases) {
      // This good run supplies the 50., 27. and 126 that must still stand after the rejected one,
      // and a status that must be gone.
      enter(box("txtTa"), "25");
      QCOMPARE(box("txtTjn")->text(), QString("50."));
      box("txtVs")->setText("5");  // a changed power that must not be used
      // In the txtVs row this overwrites the 5 with the bad text. In the other rows a calculation
      // that went ahead would use 5 V, or 210 mW, and show Tcase 29. and Tj 70. in place of the
      // old values.
      box(c.box)->setText(c.text);
      ui->Clear();
      // enter writes its text into txtTa, so a row that tests txtTa has to pass its bad text
      // again; a plain 25 would replace it.
      enter(box("txtTa"), QString(c.box) == "txtTa" ? c.text : "25");
      QCOMPARE(ui->boxes().size(), std::size_t(1));
      QCOMPARE(QString::fromStdString(ui->boxes()[0].text), QString(c.message));
      QCOMPARE(QString::fromStdString(ui->boxes()[0].title), QString("Oops... Invalid input."));
      QCOMPARE(sounds(), std::vector<std::string>{"ding.wav"});
      QCOMPARE(BoxBackColor(box(c.box)), kBadInputColor);
      QCOMPARE(form->focusWidget(), box(c.box));
      QCOMPARE(box("txtTjn")->text(), QString("50."));
      QCOMPARE(box("txtTcase")->text(), QString("27."));
      expectNoStatus();
      if (QString(c.box) != "txtTa") QCOMPARE(label("lblPdc")->text(), QString("126"));
      // Typing into the box clears its mark.
      QTest::keyClick(box(c.box), Qt::Key_0);
      QCOMPARE(BoxBackColor(box(c.box)), kBoxColor);
      // Only the boxes that the rows spoil are restored. txtTa needs no reset, because the next
      // pass types 25 into it.
      box("txtVs")->setText("3");
      box("txtIs")->setText("42");
      box("txtPout")->setText("14.2");
      box("txtThetaJc")->setText("220");
    }
    // -273 itself is taken.
    ui->Clear();
    enter(box("txtTa"), "-273");
    QVERIFY(ui->boxes().empty());
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
  }

  // A theta box of blanks cannot be read: what rests on it is left blank
  // under the red light alone, with no Tj caution.
  void blankThetaLightsRedOnly() {
    // This first run fills txtTjn with 50., so the empty box checked later shows that the old
    // value was wiped and not just never written.
    enter(box("txtTa"), "25");
    box("txtThetaJc")->setText("   ");
    ui->Clear();
    enter(box("txtTa"), "25");
    // The case temperature needs only txtThetaCa, so it is still worked out; the junction needs
    // the unreadable txtThetaJc.
    QCOMPARE(box("txtTcase")->text(), QString("27."));
    QCOMPARE(box("txtTjn")->text(), QString());
    QVERIFY(!shown(form->StatusPanel1) && !shown(form->StatusPanel2));
    QVERIFY(shown(form->StatusPanel3));
    QCOMPARE(form->StatusPanel3->Text(), QString("Unexpected result - check input data "));
    QCOMPARE(form->StatusPanel3->LightKey(), QString("red"));
    QCOMPARE(sounds(), std::vector<std::string>{"laser.wav"});
    QVERIFY(!bannerShown());
    QVERIFY(ui->boxes().empty());
  }

  void keysMenusAndBanner() {
    QTest::keyClick(box("txtVs"), Qt::Key_F1);
    action("menHelpDeviceThermal")->trigger();
    // F1 and the Help menu item must both ask for the window's own topic, hence two equal entries.
    QCOMPARE(ui->helpTopics(), (std::vector<int>{57, 57}));
    QCOMPARE(form->HelpResult, 1);

    QTest::mouseClick(form->lblWeb, Qt::LeftButton);
    QCOMPARE(ui->opened(), std::vector<std::string>{rafton::WebLinkUrl});

    action("menHelpAbout")->trigger();
    Flush();
    QWidget* about = frame->FindForm("frmAbout");
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QString("About Rafton"));
    QVERIFY(frame->FindForm("frmDeviceThermal"));

    // F8 returns; the next opening starts from the defaults.
    box("txtVs")->setText("9");
    enter(box("txtTa"), "25");
    // A QPointer turns null when its object is destroyed, so this tells a deleted window from one
    // that is merely hidden.
    QPointer<frmDeviceThermal> gone = form;
    QTest::keyClick(box("txtVs"), Qt::Key_F8);
    Flush();
    QVERIFY(gone.isNull());
    QVERIFY(frame->SSListBar1()->isVisible());
    QWidget* menu = frame->FindForm("frmMainMenu");
    QVERIFY(menu && menu->isVisible());
    // open points form at the new window, which has to happen before the boxes are read again. The
    // 9 typed earlier and the results must not carry over.
    QVERIFY(open());
    QCOMPARE(box("txtVs")->text(), QString("3"));
    QVERIFY(box("txtTa")->text().isEmpty());
    QVERIFY(label("lblPdc")->text().isEmpty());
    // The button and the File item return as F8 does.
    QTest::mouseClick(form->cmdReturnMainMenu, Qt::LeftButton);
    Flush();
    QVERIFY(!frame->FindForm("frmDeviceThermal"));
    QVERIFY(open());
    action("menFileReturn")->trigger();
    Flush();
    QVERIFY(!frame->FindForm("frmDeviceThermal"));
  }

  void decimalCommaLocale() {
    // A frame started under a decimal-comma locale writes and reads commas.
    form->ReturnToMainMenu();
    RestartIn(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(open());
    QCOMPARE(box("txtPin")->text(), QString("2,1"));
    enter(box("txtTcase"), "85");
    QCOMPARE(label("lblPrf")->text(), QString("24,7"));
    QCOMPARE(box("txtTjn")->text(), QString("107,"));
    QCOMPARE(box("txtTa")->text(), QString("83,"));
    // 42,5 mA at 3 V gives 127,5 mW, so the comma is read as a decimal mark and not just written
    // as one.
    box("txtIs")->setText("42,5");
    enter(box("txtTcase"), "85");
    QCOMPARE(label("lblPdc")->text(), QString("127,5"));
    // The default locale belongs to the whole process, so it is set to US English for the tests
    // that run after this one.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }

  void screenshots() {
    const QString dir = ScreenshotDir();
    // QSKIP leaves the function at once and reports the test as skipped, so ordinary runs write no
    // images.
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    enter(box("txtTa"), "25");
    QTest::qWait(50);
    frame->grab().save(dir + "/device_thermal_default_size.png");
    frame->resize(1280, 800);
    Flush();
    QTest::qWait(50);
    frame->grab().save(dir + "/device_thermal.png");
    box("txtPout")->setText("30");
    // 160 is above the limit of 150 and 30 dBm out exceeds the inputs, so this picture is taken
    // with both warning conditions met.
    enter(box("txtTjn"), "160");
    QTest::qWait(50);
    frame->grab().save(dir + "/device_thermal_warnings.png");
  }
};

// QTEST_MAIN supplies main with a QApplication. The moc output is included below because the
// Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(DeviceThermalTest)
#include "tst_device_thermal.moc"
