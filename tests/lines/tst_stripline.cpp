/*
 * Drives the stripline calculator window inside the application frame and checks what a user would
 * see and hear. The tests share the harness h, which starts the frame and records sounds, message
 * boxes and help topics, and the window pointer w, which init fills afresh. A typical test puts
 * text in the boxes, presses F4, then compares label texts, the status light and the recorded
 * events. Tables in the _data functions feed the function of the same name, row by row.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "library/shared_state.h"
#include "lines/frm_stripline.h"
#include "platform/combo_list.h"
#include "platform/status_panels.h"
#include "planar_window_harness.h"

namespace {

// The accuracy texts are compared whole with the status panel, so they must match it to the
// character.
const QString kYelWH = "Very high or very low Width/Height ratio may affect accuracy";
const QString kRedWH = "Extreme Width/Height ratio may impair accuracy";
const QString kYelTH = "High T/H ratio may affect accuracy";

}  // namespace

// QObject has to stay the first base because moc requires it. The fixture can be a template since
// this class, which carries Q_OBJECT, is not one.
class StriplineWindowTest : public QObject, public PlanarWindowFixture<frmStripline> {
  Q_OBJECT

  void SetBoxes(const QString& width, const QString& height, const QString& thickness) {
    w->txtWidth->setText(width);
    w->txtHeight->setText(height);
    w->txtThickness->setText(thickness);
  }

 private slots:
  // Qt Test calls this before each test function and again before each data row, so no row sees
  // boxes or results left by another. If the window does not open, the test function is skipped.
  void init() {
    h.Start();
    w = h.Open<frmStripline>("Passive-Stripline", "frmStripline");
    QVERIFY(w);
    // Forgets what was recorded while the window opened, so tests can count sounds and boxes from
    // zero.
    h.ui->Clear();
  }
  void cleanup() { h.Stop(); }

  void opensFromTheListBarWithItsDefaults() {
    QCOMPARE(w->objectName(), QString("frmStripline"));
    QCOMPARE(w->windowTitle(), QString("Stripline"));
    QCOMPARE(T("lblTitle"), QString("Stripline"));
    QCOMPARE(w->HelpContextID, 11);
    QCOMPARE(T("txtWidth"), QString("3"));
    QCOMPARE(T("txtHeight"), QString("7"));
    QCOMPARE(T("txtThickness"), QString("0.01"));
    QCOMPARE(T("txtLength"), QString("1000"));
    QCOMPARE(T("txtFreq"), QString("1"));
    QCOMPARE(T("txtEr"), QString("1"));
    // The Er box opens disabled while Free Space is selected, which is why tests of other Er
    // values go through the dielectric list first.
    QVERIFY(!w->txtEr->isEnabled());
    QCOMPARE(w->cbofpDielectric->Text(), QString("  Free Space"));
    QCOMPARE(w->cbofpDielectric->RowCount(), 133);
    QCOMPARE(T("lblWavelengthUnits"), QString("mils"));
    QCOMPARE(w->txtThickness->toolTip(), QString("Enter thickness of strip"));
    QCOMPARE(w->txtHeight->toolTip(), QString("Enter substrate height in user-selected Length units"));
    // alignment() also carries the vertical flag, so only the horizontal part is compared.
    QCOMPARE(w->txtHeight->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // No air line, no delay, no synthesis.
    QVERIFY(!w->findChild<QLabel*>("lblAirLine") && !w->findChild<QLabel*>("lblDelay"));
    QVERIFY(!w->findChild<QAction*>("mnuCalculateD2"));
    QWidget* picture = w->findChild<QWidget*>("picLine");
    for (QLineEdit* box : {w->txtWidth, w->txtHeight, w->txtThickness, w->txtLength})
      QCOMPARE(box->parentWidget(), picture);
    QVERIFY(w->StatusPanel1->isHidden() && w->StatusPanel2->isHidden());
    QCOMPARE(w->focusWidget(), w->txtWidth);
    h.Shoot("stripline-open");
  }

  // The numbers hang together: W/H is 3/7 = 0.429, and a length of 1000 over a wavelength of
  // 11802.853 is 0.085 wavelengths, or 30.5 degrees.
  void f4WithTheDefaultsIsNormal() {
    F4();
    QCOMPARE(T("lblZ0"), QString("  108.4"));
    QCOMPARE(T("lblKeff"), QString("  1.00"));
    QCOMPARE(T("lblPropVel"), QString("  1.000"));
    QCOMPARE(T("lblWHratio"), QString("  0.429"));
    QCOMPARE(T("lblFractLambda"), QString("  0.085"));
    QCOMPARE(T("lblElectLength"), QString("  30.5"));
    QCOMPARE(T("lblWavelength"), QString("  11802.853"));
    // The label opens as "mils" and becomes "mil" once a calculation has written it.
    QCOMPARE(T("lblWavelengthUnits"), QString("mil"));
    QCOMPARE(w->StatusPanel1->Text(), QString("Normal"));
    QCOMPARE(w->StatusPanel1->LightKey(), QString("grn"));
    QVERIFY(w->StatusPanel2->isHidden());
    QVERIFY(BannerShown());
    QVERIFY(h.ui->waves().empty() && h.ui->boxes().empty());
    h.Shoot("stripline-calculated");
  }

  void workedExamples_data() {
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("thickness");
    QTest::addColumn<QString>("er");
    QTest::addColumn<QString>("z0");
    QTest::addColumn<QString>("keff");
    // Z0 falls with the square root of Er: 108.4 / sqrt(4.5) = 51.1, and in the Er 1000 row 108.4
    // / 31.62 = 3.4.
    QTest::newRow("defaults, Er 4.5") << "3" << "7" << "0.01" << "4.5" << "  51.1" << "  4.50";
    QTest::newRow("no thickness") << "3" << "7" << "0" << "1" << "  109.0" << "  1.00";
    // 6.93 / 7 is the T/H limit itself, which is still accepted; a ratio of 1 is refused in the
    // ratio test below.
    QTest::newRow("T/H 0.99 passes") << "3" << "7" << "6.93" << "1" << "  1.5" << "  1.00";
    QTest::newRow("W/H 1 passes") << "7" << "7" << "0.01" << "1" << "  65.0" << "  1.00";
    QTest::newRow("Er 1000 passes") << "3" << "7" << "0.01" << "1000" << "  3.4" << "  1000.00";
  }
  void workedExamples() {
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, thickness);
    QFETCH(QString, er);
    QFETCH(QString, z0);
    QFETCH(QString, keff);
    SetBoxes(width, height, thickness);
    CustomEr(er);
    F4();
    QCOMPARE(T("lblZ0"), z0);
    QVERIFY(h.ui->boxes().empty());
    QCOMPARE(T("lblKeff"), keff);
  }

  // The ladder: each warning that applies plays the sound and replaces the
  // one before; the banner hides.
  void accuracyWarnings_data() {
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("thickness");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("light");
    QTest::addColumn<int>("dings");
    QTest::newRow("W/H 0.5 quiet") << "3.5" << "7" << "0.01" << "Normal" << "grn" << 0;
    QTest::newRow("W/H 0.05 quiet") << "0.5" << "10" << "0.01" << "Normal" << "grn" << 0;
    // 4.2 / 7 = 0.6 lies just past the quiet limit of 0.5. The next row, 35 / 7 = 5, is still
    // yellow, so red starts above 5.
    QTest::newRow("W/H 0.6 yellow") << "4.2" << "7" << "0.01" << kYelWH << "yel" << 1;
    QTest::newRow("W/H 5 yellow") << "35" << "7" << "0.01" << kYelWH << "yel" << 1;
    // 42 / 7 = 6 passes the yellow step and then the red one, hence two sounds with the red text
    // left standing.
    QTest::newRow("W/H 6 red") << "42" << "7" << "0.01" << kRedWH << "red" << 2;
    // W/H sounds for yellow and for red, then T/H of 2.1 / 7 = 0.3 sounds a third time. The last
    // warning wins, so the panel ends yellow although a red one came before it.
    QTest::newRow("W/H 0.005 with T/H 0.3") << "0.035" << "7" << "2.1" << kYelTH << "yel" << 3;
    QTest::newRow("T/H 0.25 quiet") << "3" << "8" << "2" << "Normal" << "grn" << 0;
  }
  void accuracyWarnings() {
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, thickness);
    QFETCH(QString, text);
    QFETCH(QString, light);
    QFETCH(int, dings);
    SetBoxes(width, height, thickness);
    F4();
    QCOMPARE(w->StatusPanel1->Text(), text);
    QCOMPARE(w->StatusPanel1->LightKey(), light);
    QCOMPARE(h.Dings(), dings);
    QCOMPARE(BannerShown(), dings == 0);
    // A warning does not withhold the result.
    QVERIFY(!T("lblZ0").isEmpty());
  }

  // Each row spoils one box and leaves the others at their defaults, so the message can come only
  // from that box.
  void everyCheckGivesItsMessage_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("width blank") << "txtWidth" << "" << "Input not optional";
    QTest::newRow("height not numeric") << "txtHeight" << "7 mils" << "Input must be numeric value";
    QTest::newRow("thickness negative") << "txtThickness" << "-1" << "Input value too low. Must be > or =  0";
    QTest::newRow("length zero") << "txtLength" << "0" << "Input cannot be zero";
    // 1E301 still fits in a double, so it is the range check that refuses it and not the
    // conversion.
    QTest::newRow("frequency too high") << "txtFreq" << "1E301" << "Input value too high.  Must be <  1E+300";
    QTest::newRow("Er too high") << "txtEr" << "1000.5" << "Input value too high.  Must be <  1000";
    QTest::newRow("Er below 1") << "txtEr" << "0.5" << "Input value too low. Must be >  1";
    // Zero has its own message, although it is also below the lower bound of 1.
    QTest::newRow("Er zero") << "txtEr" << "0" << "Input cannot be zero";
  }
  void everyCheckGivesItsMessage() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // A good calculation first puts results and a status on the window, so the checks at the end
    // can tell that the refusal keeps the first and hides the second.
    F4();
    auto* bad = w->findChild<QLineEdit*>(box);
    // A disabled widget cannot take the focus, and the Er box starts disabled, so another list
    // entry is chosen before the focus is checked.
    if (box == "txtEr") w->cbofpDielectric->SetListIndex(0);
    bad->setText(text);
    h.ui->Clear();
    F4();
    QCOMPARE(h.ui->boxes().size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(h.ui->boxes()[0].text), message);
    QCOMPARE(QString::fromStdString(h.ui->boxes()[0].title), QString("Oops... Invalid input."));
    QCOMPARE(h.Dings(), 1);
    QVERIFY(Yellow(bad));
    QCOMPARE(w->focusWidget(), bad);
    QCOMPARE(T("lblZ0"), QString("  108.4"));  // the last results stay
    QVERIFY(w->StatusPanel1->isHidden() && w->StatusPanel2->isHidden());
  }

  // Each step reads the last recorded box because the list is not cleared in between. The ratios
  // are 0.006 / 7 = 0.00086, 7001 / 7 = 1000.14 and 7 / 7 = 1.
  void ratioChecksFlagBothBoxesAndFocusTheirFirst() {
    SetBoxes("0.006", "7", "0.01");  // W/H below 0.001
    F4();
    QCOMPARE(QString::fromStdString(h.ui->boxes().back().text), QString("Ratio of highlighted fields must be >  .001"));
    QVERIFY(Yellow(w->txtWidth) && Yellow(w->txtHeight));
    QCOMPARE(w->focusWidget(), w->txtWidth);
    SetBoxes("7001", "7", "0.01");  // W/H above 1000
    F4();
    QCOMPARE(QString::fromStdString(h.ui->boxes().back().text), QString("Ratio of highlighted fields must be <  1000"));
    QCOMPARE(w->focusWidget(), w->txtWidth);

    SetBoxes("3", "7", "7");  // T/H of 1
    F4();
    QCOMPARE(QString::fromStdString(h.ui->boxes().back().text), QString("Ratio of highlighted fields must be <  .99"));
    QVERIFY(Yellow(w->txtThickness) && Yellow(w->txtHeight));
    QCOMPARE(w->focusWidget(), w->txtThickness);
    // No calculation has succeeded in this test, so there is no earlier result to keep.
    QVERIFY(T("lblZ0").isEmpty());
    // Editing the height clears H and W and leaves T marked until it is edited.
    rafton::platform::SetBoxBackColor(w->txtWidth, rafton::platform::kBadInputColor);
    Type(w->txtHeight, "8");
    QVERIFY(!Yellow(w->txtHeight) && !Yellow(w->txtWidth) && Yellow(w->txtThickness));
    // The edit before cleared the height, so it is marked again to show that editing the thickness
    // clears both.
    rafton::platform::SetBoxBackColor(w->txtHeight, rafton::platform::kBadInputColor);
    Type(w->txtThickness, "0.01");
    QVERIFY(!Yellow(w->txtThickness) && !Yellow(w->txtHeight));
  }

  // A strip of 1e-300 mils is the strip without thickness: its Z0 is that of
  // T = 0, under "Normal".
  void aVanishingThicknessShowsTheZeroThicknessValue() {
    w->txtThickness->setText("1E-300");
    F4();
    // This is the value of the "no thickness" row; the default thickness of 0.01 gives 108.4.
    QCOMPARE(T("lblZ0"), QString("  109.0"));
    QCOMPARE(w->StatusPanel1->Text(), QString("Normal"));
    QCOMPARE(w->StatusPanel1->LightKey(), QString("grn"));
    QVERIFY(w->StatusPanel2->isHidden());
    QCOMPARE(h.Dings(), 0);
    QVERIFY(BannerShown());
  }

  // At 1E-300 Hz the wavelength would be about 3E308 m, beyond the largest double of about
  // 1.8E308. Z0 does not depend on frequency and stays, while the three values built on the
  // wavelength go blank. The first F4 fills them, so blank means cleared.
  void anAcceptedInputWhoseStepOverflowsIsRedAndBlank() {
    F4();
    w->cbofpFreqUnits->SetListIndex(3);  // Hz
    w->txtFreq->setText("1E-300");
    F4();
    QCOMPARE(T("lblZ0"), QString("  108.4"));
    QVERIFY(T("lblWavelength").isEmpty() && T("lblFractLambda").isEmpty() && T("lblElectLength").isEmpty());
    QVERIFY(w->StatusPanel1->isHidden());
    QCOMPARE(w->StatusPanel2->LightKey(), QString("red"));
    QVERIFY(!BannerShown());
  }

  void unitsAndAngles() {
    w->cbofpLengthUnits->SetListIndex(2);  // meters
    // Choosing a unit leaves this label alone until the next calculation.
    QCOMPARE(T("lblWavelengthUnits"), QString("mils"));
    w->cbofpAngleUnits->SetListIndex(1);
    F4();
    QCOMPARE(T("lblZ0"), QString("  108.4"));  // the same numbers read in metres
    QCOMPARE(T("lblWavelengthUnits"), QString("m"));
    QCOMPARE(T("lblWavelength"), QString("  0.300"));
    // 1000 m over 0.29979 m is 3335.64 wavelengths, times 2 pi gives 20958.45 radians.
    QCOMPARE(T("lblElectLength"), QString("  20958.45"));
  }

  void theThicknessDefaultFollowsTheLocale() {
    // The default text is set when the window opens, so the window is closed before the separator
    // changes and opened again afterwards.
    QTest::keyClick(w->txtWidth, Qt::Key_F8);
    Flush();
    rafton::DecimalSep = std::string(1, ',');  // assigning a literal trips a GCC 12 false -Wrestrict
    w = h.Open<frmStripline>("Passive-Stripline", "frmStripline");
    QVERIFY(w);
    QCOMPARE(T("txtThickness"), QString("0,01"));
    F4();
    QCOMPARE(T("lblZ0"), QString("  108,4"));
  }

  void keysHelpAndReturn() {
    // F3 has nothing to calculate here, with or without Shift, so Z0 stays blank. Shift does not
    // stop F4 or F8 from working.
    QTest::keyClick(w->txtHeight, Qt::Key_F3);
    QTest::keyClick(w->txtHeight, Qt::Key_F3, Qt::ShiftModifier);
    QVERIFY(T("lblZ0").isEmpty());
    QTest::keyClick(w->txtHeight, Qt::Key_F4, Qt::ShiftModifier);
    QCOMPARE(T("lblZ0"), QString("  108.4"));
    QTest::keyClick(w->txtHeight, Qt::Key_F1);
    auto* help = w->findChild<QAction*>("menHelpStripline");
    QCOMPARE(help->text(), QString("Stripline &Help"));
    help->trigger();
    // One topic comes from F1 and one from the menu entry.
    QCOMPARE(h.ui->helpTopics(), (std::vector<int>{11, 11}));

    w->txtWidth->setText("4");
    // QPointer turns null when the window is destroyed, whereas w would be left dangling until it
    // is assigned again.
    QPointer<frmStripline> gone = w;
    QTest::keyClick(w->txtHeight, Qt::Key_F8, Qt::ShiftModifier);
    Flush();
    QVERIFY(gone.isNull());
    QVERIFY(h.frame->SSListBar1()->isVisible());
    w = h.Open<frmStripline>("Passive-Stripline", "frmStripline");
    QVERIFY(w);
    // The 4 typed before closing is gone, since reopening builds a new window.
    QCOMPARE(T("txtWidth"), QString("3"));
    QVERIFY(T("lblZ0").isEmpty());
  }
};

QTEST_MAIN(StriplineWindowTest)
#include "tst_stripline.moc"
