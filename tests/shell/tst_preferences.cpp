/*
 * Works frmPreferences through its own widgets and checks the shared settings in the rafton
 * namespace after each step. Option clicks and accepted limit texts take effect at once, before
 * OK. A refused limit text puts back the limit that held before the dialog opened; OK then keeps
 * the dialog open with a message, while the close box reports it and closes anyway. The helper
 * open triggers the menu action and loaded merely looks, so a test can tell a dialog that stayed
 * from one that went.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "library/shared_state.h"
#include "library/seams.h"
#include "library/tj_caution.h"
#include "platform/flag_bad_input.h"
#include "platform/twips.h"
#include "shell/frm_preferences.h"
#include "shell/frm_raftonmain.h"
#include "support/frame_harness.h"

using rafton::platform::TwipsToPixels;

// The preferences dialog as the frame's Options menu opens it.
namespace {

// The settings the dialog edits, to see that something changed none of them.
struct Settings {
  // The order of the fields must match the list in Now, which fills them by position. A new field
  // has to be added in both places: left out of the list, it would be zero in every snapshot and
  // its changes would go unseen.
  bool useStd;
  int tolerance;
  bool intelligent;
  int sigFigs;
  bool sound;
  int bypass;
  double tj;
  static Settings Now() {
    return {rafton::UseStdValues, rafton::StdValueTolerance, rafton::IntelligentFormat, rafton::SigFigs,
            rafton::SoundOn,      rafton::BypassRatio,       rafton::TjMaxTrip};
  }
  // Compares field by field, so QCOMPARE on two snapshots fails if any one setting differs.
  bool operator==(const Settings&) const = default;
};

}  // namespace

class PreferencesTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmPreferences* open() {
    // Triggers the action even if the dialog is already up, in which case the same dialog comes
    // back. Null means that no frmPreferences was found under that name.
    frame->findChild<QAction*>("mnuOptionsPreferences")->trigger();
    return qobject_cast<frmPreferences*>(frame->FindForm("frmPreferences"));
  }
  frmPreferences* loaded() { return qobject_cast<frmPreferences*>(frame->FindForm("frmPreferences")); }
  // The limit's text as the calculators read it from the shared state, which
  // the box keeps whenever it accepts a limit.
  static QString limitText() {
    return QString::fromStdString(rafton::TjLimitText(rafton::TjMaxTrip, rafton::TjMaxTripText, rafton::DecimalSep));
  }
  QRadioButton* option(frmPreferences* d, const QString& array, int index) {
    // Option buttons are named like array elements: array "optTolerance" with index 2 looks up
    // "optTolerance(2)".
    return d->findChild<QRadioButton*>(QString("%1(%2)").arg(array).arg(index));
  }
  int checkedIndex(frmPreferences* d, const QString& array, int count) {
    // Returns -1 when no option is checked and -2 when more than one is, so a comparison with a
    // real index also proves that the choice is unique.
    int found = -1;
    for (int i = 0; i < count; ++i)
      if (option(d, array, i)->isChecked()) {
        if (found >= 0) return -2;
        found = i;
      }
    return found;
  }
  QCheckBox* intelligent(frmPreferences* d) { return d->findChild<QCheckBox*>("chkIntelligentFormat"); }
  void type(frmPreferences* d, const QString& text) {
    // The box goes through every text on the way. Typing 175.5 passes the empty text, 1, 17, 175
    // and 175. before the last key, so an accepted prefix can take effect for a moment and a
    // refused one can put the old limit back.
    d->txtTjMaxTrip()->clear();
    QTest::keyClicks(d->txtTjMaxTrip(), text);
  }
  void pressOk(frmPreferences* d) {
    d->findChild<QPushButton*>("cmdOK")->click();
    // Handles pending events, so that loaded gives null afterwards if OK has closed the dialog.
    Flush();
  }

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  void opensOnComponentValuesShowingTheStartValues() {
    // Taken before the dialog opens, since setting up its option buttons must not write back to
    // the settings.
    const Settings before = Settings::Now();
    frmPreferences* d = open();
    QVERIFY(d && d->isVisible());
    QCOMPARE(Settings::Now(), before);
    QCOMPARE(d->windowTitle(), QString("User Preferences"));
    QCOMPARE(d->size(), QSize(TwipsToPixels(7140), TwipsToPixels(4740)));
    QCOMPARE(d->SStabPreferences()->currentIndex(), 1);
    QCOMPARE(d->SStabPreferences()->count(), 4);
    QCOMPARE(d->SStabPreferences()->tabText(3), QString("Miscellaneous"));
    QCOMPARE(checkedIndex(d, "optComponent", 2), 1);
    QCOMPARE(checkedIndex(d, "optTolerance", 5), 2);
    QVERIFY(intelligent(d)->isChecked());
    // The figures are greyed while intelligent format is on, though the stored choice, index 1 for
    // 3 figures, is still shown.
    QVERIFY(!d->findChild<QGroupBox*>("fraSigFigs")->isEnabled());
    QCOMPARE(checkedIndex(d, "optSigFig", 4), 1);
    QCOMPARE(checkedIndex(d, "optPlaySound", 2), 0);
    QCOMPARE(checkedIndex(d, "optBypassCap", 4), 1);
    QCOMPARE(option(d, "optBypassCap", 1)->text(), QString("Z0 : Xc = 200 : 1   (default)"));
    QCOMPARE(d->txtTjMaxTrip()->text(), QString("150"));
    // A second menu call shows the same dialog.
    QCOMPARE(open(), d);
  }

  void everyOptionWritesItsSetting() {
    frmPreferences* d = open();
    // Listed by option index: index 2 stands for 5 %, which is the option checked at the start.
    const int tolerances[] = {0, 1, 5, 10, 20};
    for (int i = 0; i < 5; ++i) {
      option(d, "optTolerance", i)->click();
      QCOMPARE(int(rafton::StdValueTolerance), tolerances[i]);
    }
    const int ratios[] = {50, 200, 1000, 5000};
    for (int i = 0; i < 4; ++i) {
      option(d, "optBypassCap", i)->click();
      QCOMPARE(int(rafton::BypassRatio), ratios[i]);
    }
    option(d, "optPlaySound", 1)->click();
    QVERIFY(!rafton::SoundOn);
    option(d, "optPlaySound", 0)->click();
    QVERIFY(rafton::SoundOn);
    // Must be unticked before the loop below, because click does nothing on a disabled button and
    // the figure options are greyed while this is ticked.
    intelligent(d)->click();
    QVERIFY(!rafton::IntelligentFormat);
    for (int i = 0; i < 4; ++i) {
      option(d, "optSigFig", i)->click();
      // Index 0 stands for 2 figures and index 3 for 5.
      QCOMPARE(int(rafton::SigFigs), i + 2);
    }
    type(d, "175.5");
    QCOMPARE(rafton::TjMaxTrip, 175.5);
  }

  void componentDisplayAndTolerance() {
    frmPreferences* d = open();
    // 20 % is neither the start value nor the reset value, so the checks below can tell a kept
    // tolerance from a reset one.
    option(d, "optTolerance", 4)->click();
    option(d, "optComponent", 0)->click();  // math correct: greys the tolerance, keeps it
    QVERIFY(!rafton::UseStdValues);
    QCOMPARE(int(rafton::StdValueTolerance), 20);
    QVERIFY(!d->findChild<QGroupBox*>("fraTolerance")->isEnabled());
    QVERIFY(!option(d, "optTolerance", 0)->isEnabled());
    option(d, "optComponent", 1)->click();  // standard values start again from 5 %
    QVERIFY(rafton::UseStdValues);
    QCOMPARE(int(rafton::StdValueTolerance), 5);
    QCOMPARE(checkedIndex(d, "optTolerance", 5), 2);
    QVERIFY(option(d, "optTolerance", 0)->isEnabled());
  }

  void intelligentFormatAndSignificantFigures() {
    frmPreferences* d = open();
    intelligent(d)->click();
    QVERIFY(d->findChild<QGroupBox*>("fraSigFigs")->isEnabled());
    option(d, "optSigFig", 3)->click();
    QCOMPARE(int(rafton::SigFigs), 5);
    intelligent(d)->click();  // ticked: greyed, the figures stay
    QVERIFY(rafton::IntelligentFormat);
    QCOMPARE(int(rafton::SigFigs), 5);
    QVERIFY(!option(d, "optSigFig", 3)->isEnabled());
    // The 5 figures survive ticking the box but not clearing it. Clearing sets 3 again, just as
    // going back to standard values sets 5 %.
    intelligent(d)->click();  // cleared: back to 3 figures
    QVERIFY(!rafton::IntelligentFormat);
    QCOMPARE(int(rafton::SigFigs), 3);
    QCOMPARE(checkedIndex(d, "optSigFig", 4), 1);
  }

  void loadingChangesNoSettingAndShowsTheCurrentOnes() {
    rafton::UseStdValues = true;
    // Several of these differ from the start values, so a dialog that showed its defaults instead
    // of the current settings would fail the index checks below.
    rafton::StdValueTolerance = 1;
    rafton::IntelligentFormat = false;
    rafton::SigFigs = 5;
    rafton::SoundOn = false;
    rafton::BypassRatio = 1000;
    rafton::TjMaxTrip = 175.5;
    const Settings before = Settings::Now();
    frmPreferences* d = open();
    QCOMPARE(Settings::Now(), before);
    QCOMPARE(checkedIndex(d, "optComponent", 2), 1);
    QCOMPARE(checkedIndex(d, "optTolerance", 5), 1);
    QVERIFY(!intelligent(d)->isChecked());
    QVERIFY(option(d, "optSigFig", 0)->isEnabled());
    QCOMPARE(checkedIndex(d, "optSigFig", 4), 3);
    QCOMPARE(checkedIndex(d, "optPlaySound", 2), 1);
    QCOMPARE(checkedIndex(d, "optBypassCap", 4), 2);
    QCOMPARE(d->txtTjMaxTrip()->text(), QString("175.5"));
    pressOk(d);
    QVERIFY(!loaded());
    // OK without an edit must leave every setting as it was.
    QCOMPARE(Settings::Now(), before);

    // Math-correct display: the tolerance greyed, its setting untouched; a
    // value no option stands for selects none (tolerance) or leaves the
    // design choice (ratio).
    rafton::UseStdValues = false;
    // No option stands for 7 % or for a ratio of 300. The tolerance then shows no choice, -1, and
    // the ratio shows index 1, the 200 option, while the stored 300 stays.
    rafton::StdValueTolerance = 7;
    rafton::BypassRatio = 300;
    const Settings odd = Settings::Now();
    d = open();
    QCOMPARE(Settings::Now(), odd);
    QCOMPARE(checkedIndex(d, "optComponent", 2), 0);
    QVERIFY(!d->findChild<QGroupBox*>("fraTolerance")->isEnabled());
    QCOMPARE(checkedIndex(d, "optTolerance", 5), -1);
    QCOMPARE(checkedIndex(d, "optBypassCap", 4), 1);
  }

  void reopeningShowsWhatWasChanged() {
    frmPreferences* d = open();
    option(d, "optComponent", 0)->click();
    option(d, "optBypassCap", 3)->click();
    option(d, "optPlaySound", 1)->click();
    type(d, "125");
    d->SStabPreferences()->setCurrentIndex(3);
    pressOk(d);
    QVERIFY(!loaded());
    d = open();
    // Closed on tab 3 but reopened on tab 1: the settings are remembered, the tab is not.
    QCOMPARE(d->SStabPreferences()->currentIndex(), 1);
    QCOMPARE(checkedIndex(d, "optComponent", 2), 0);
    QCOMPARE(checkedIndex(d, "optBypassCap", 4), 3);
    QCOMPARE(checkedIndex(d, "optPlaySound", 2), 1);
    QCOMPARE(d->txtTjMaxTrip()->text(), QString("125"));
  }

  // limit is the value expected after typing and again after OK: the typed number when accepted,
  // otherwise 150, the limit the test started with.
  void temperatureLimit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<double>("limit");
    QTest::newRow("absolute zero") << "-273" << "" << -273.0;
    QTest::newRow("zero") << "0" << "" << 0.0;
    QTest::newRow("blanks around") << " 85 " << "" << 85.0;
    QTest::newRow("largest") << "1e300" << "" << 1e300;
    QTest::newRow("below absolute zero") << "-273.5" << "Input value too low. Must be > -273" << 150.0;
    QTest::newRow("empty") << "" << "Input not optional" << 150.0;
    QTest::newRow("blank") << "   " << "Input not optional" << 150.0;
    QTest::newRow("not a number") << "abc" << "Input must be numeric value" << 150.0;
    QTest::newRow("lone minus") << "-" << "Input must be numeric value" << 150.0;
    // "1" is accepted on the way to "1e", yet the expected limit is 150 and not 1: a refusal goes
    // back to the limit from before the dialog, not to the last accepted prefix.
    QTest::newRow("half an exponent") << "1e" << "Input must be numeric value" << 150.0;
    QTest::newRow("too high") << "2e300" << "Input value too high.  Must be <  1E+300" << 150.0;
  }
  void temperatureLimit() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(double, limit);
    frmPreferences* d = open();
    type(d, text);
    QCOMPARE(rafton::TjMaxTrip, limit);  // a refused text never takes effect
    pressOk(d);
    if (message.isEmpty()) {
      QVERIFY(ui->boxes().empty());
      QVERIFY(!loaded());
    } else {
      QCOMPARE(ui->boxes().size(), size_t(1));
      QCOMPARE(QString::fromStdString(ui->boxes()[0].text), message);
      QCOMPARE(QString::fromStdString(ui->boxes()[0].title), QString("Oops... Invalid input."));
      // The same dialog must still be loaded, turned to tab 3, where the limit box is, with the
      // box marked.
      QCOMPARE(loaded(), d);
      QCOMPARE(d->SStabPreferences()->currentIndex(), 3);
      QCOMPARE(rafton::platform::BoxBackColor(d->txtTjMaxTrip()), rafton::platform::kBadInputColor);
    }
    QCOMPARE(rafton::TjMaxTrip, limit);
    if (!message.isEmpty()) {
      // Typing again clears the mark.
      QTest::keyClick(d->txtTjMaxTrip(), Qt::Key_X);
      QCOMPARE(rafton::platform::BoxBackColor(d->txtTjMaxTrip()), rafton::platform::kBoxColor);
    }
  }

  void closeBoxReportsARefusedLimitAndClosesAllTheSame() {
    frmPreferences* d = open();
    // 160 is accepted first and then replaced by a lone minus, so the limit has to go back to 150
    // and not stay at 160.
    type(d, "160");
    type(d, "-");
    d->close();
    Flush();
    QCOMPARE(ui->boxes().size(), size_t(1));
    QCOMPARE(QString::fromStdString(ui->boxes()[0].text), QString("Input must be numeric value"));
    QVERIFY(!loaded());
    QCOMPARE(rafton::TjMaxTrip, 150.0);  // as it was before the dialog opened
    // Esc is no Cancel: it leaves the dialog open.
    d = open();
    QTest::keyClick(d, Qt::Key_Escape);
    Flush();
    QCOMPARE(loaded(), d);
  }

  void otherWindowsReadTheLimitsText() {
    QVERIFY(!loaded());
    QCOMPARE(limitText(), QString("150"));
    frmPreferences* d = open();
    QVERIFY(d->isVisible());
    type(d, "162.5");
    QCOMPARE(limitText(), QString("162.5"));
    QCOMPARE(rafton::TjMaxTrip, 162.5);
    // A refused text puts the confirmed limit back, and the caution names it.
    for (const char* refused : {"abc", "-300", ""}) {
      type(d, refused);
      QCOMPARE(limitText(), QString("150"));
      QCOMPARE(rafton::TjMaxTrip, 150.0);
    }
    // Once OK has closed the dialog, 140 is the confirmed limit.
    type(d, "140");
    pressOk(d);
    QVERIFY(!loaded());
    QCOMPARE(rafton::TjMaxTrip, 140.0);

    // The box follows the locale's decimal separator.
    rafton::DecimalSep = std::string(1, ',');
    // Sets the number alone, behind the dialog's back. limitText must then follow the new number
    // and separator, not a text kept from the earlier 140.
    rafton::TjMaxTrip = 150.5;
    QCOMPARE(limitText(), QString("150,5"));
    d = open();
    QCOMPARE(d->txtTjMaxTrip()->text(), QString("150,5"));
    type(d, "151,25");
    // The comma is read as the decimal separator, so "151,25" gives 151.25.
    QCOMPARE(rafton::TjMaxTrip, 151.25);
  }

  void screenshots() {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    frmPreferences* d = open();
    // Covers the four tabs that the opening test counts, one picture for each, numbered from 0.
    for (int tab = 0; tab < 4; ++tab) {
      d->SStabPreferences()->setCurrentIndex(tab);
      QTest::qWait(20);
      d->grab().save(dir + QString("/preferences-%1.png").arg(tab));
    }
  }
};

QTEST_MAIN(PreferencesTest)
#include "tst_preferences.moc"
