/*
 * Exercises the coplanar waveguide window: its defaults, the calculation with and without a ground
 * plane, the input checks and the ways a calculation fails. Tests fill boxes on w, press F4 and
 * read texts by name with T, while h holds the frame and the recorded message boxes, sounds and
 * help topics. Three outcomes are kept apart: a good run shows a green Normal in StatusPanel1, a
 * failed model blanks its results and lights StatusPanel2 red, and a refused input keeps the old
 * results but hides both panels. Choosing a ground plane or a unit leaves the results alone until
 * the next calculation.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QtTest>
#include <span>

#include "library/shared_state.h"
#include "lines/frm_cpw.h"
#include "platform/combo_list.h"
#include "platform/status_panels.h"
#include "planar_window_harness.h"

namespace {

// Expected word for word in the message box and in StatusPanel2 alike.
const QString kRange = "Width, Gap, Height, Thickness, or Er out of range.";
// Expected in StatusPanel2 when the formula has no finite value; the boxes shown in that case
// carry the library's own text.
const QString kB01 = "Unexpected math error (B01). Combination of W, G, H, T, or Er out of range.";

}  // namespace

// The fixture supplies h and w. The window behind w lives until it is closed, so a test that
// closes it must assign w anew before using the helpers.
class CpwWindowTest : public QObject, public PlanarWindowFixture<frmCPW> {
  Q_OBJECT

  QRadioButton* Option(int i) const { return w->findChild<QRadioButton*>(QString("optGroundplane(%1)").arg(i)); }
  // The ground plane in the drawing, hidden while "No Groundplane" is chosen.
  QWidget* Plate() const { return w->findChild<QWidget*>("imgCpwGnd"); }

  // Thickness comes before height, unlike the W, G, H, T order in the messages, and since all four
  // are strings the compiler accepts a swap. The numbers count in the length unit chosen at the
  // time.
  void SetBoxes(const QString& width, const QString& gap, const QString& thickness, const QString& height) {
    w->txtWidth->setText(width);
    w->txtGap->setText(gap);
    w->txtThickness->setText(thickness);
    w->txtHeight->setText(height);
  }

 private slots:
  void init() {
    h.Start();
    // This state lies outside the window, so it is set before each test whatever an earlier one
    // left. The overflow test counts the library's own message boxes.
    rafton::QuietMathErrors = false;
    w = h.Open<frmCPW>("Passive-CPW", "frmCPW");
    QVERIFY(w);
    // Drops whatever opening the window recorded, so the tests count from zero.
    h.ui->Clear();
  }
  void cleanup() { h.Stop(); }

  void opensFromTheListBarWithItsDefaults() {
    QCOMPARE(MissingBox(w, std::span(w->Line().checks)), QString());
    QCOMPARE(w->objectName(), QString("frmCPW"));
    QCOMPARE(w->windowTitle(), QString("CPW"));
    QCOMPARE(T("lblTitle"), QString("Coplanar Waveguide"));
    QCOMPARE(w->HelpContextID, 7);
    QCOMPARE(T("txtWidth"), QString("10"));
    QCOMPARE(T("txtGap"), QString("5"));
    QCOMPARE(T("txtHeight"), QString("25"));
    QCOMPARE(T("txtThickness"), QString("0.1"));
    QCOMPARE(T("txtLength"), QString("1000"));
    QCOMPARE(T("txtFreq"), QString("1"));
    QCOMPARE(T("txtEr"), QString("1"));
    QVERIFY(!w->txtEr->isEnabled());
    QCOMPARE(w->cbofpDielectric->Text(), QString("  Free Space"));
    QCOMPARE(w->cbofpDielectric->RowCount(), 133);
    QCOMPARE(w->cbofpFreqUnits->Text(), QString("GHz"));
    QCOMPARE(w->cbofpLengthUnits->Text(), QString("mils"));
    QCOMPARE(w->cbofpAngleUnits->Text(), QString("degrees"));
    QCOMPARE(T("lblWavelengthUnits"), QString("mils"));
    QCOMPARE(T("lblAirLineUnits"), QString("[length]"));
    QCOMPARE(T("lblDelayUnits"), QString("[time]"));
    // Results are blank until the first calculation, while the air line and delay units hold
    // bracketed placeholders.
    for (const char* result : {"lblZ0", "lblKeff", "lblKe", "lblPropVel", "lblElectLength", "lblDelay"})
      QVERIFY2(T(result).isEmpty(), result);
    QVERIFY(w->StatusPanel1->isHidden() && w->StatusPanel2->isHidden());
    // Index 0 is with the ground plane and 1 without; the tests below choose by these numbers.
    QVERIFY(Option(0)->isChecked() && !Option(1)->isChecked());
    QCOMPARE(Option(0)->text(), QString("With Groundplane"));
    QCOMPARE(Option(1)->text(), QString("No Groundplane"));
    QVERIFY(!Plate()->isHidden());
    QCOMPARE(w->txtGap->toolTip(), QString("Enter spacing between center line and grounds"));
    QCOMPARE(w->txtThickness->toolTip(), QString("Enter conductor thickness"));
    QCOMPARE(w->txtLength->toolTip(), QString("Enter physical length of line in user-selected Length Units"));
    QCOMPARE(w->txtHeight->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Every dimension box stands on the drawing.
    QWidget* picture = w->findChild<QWidget*>("picLine");
    for (QLineEdit* box : {w->txtWidth, w->txtGap, w->txtHeight, w->txtThickness, w->txtLength})
      QCOMPARE(box->parentWidget(), picture);
    QCOMPARE(w->focusWidget(), w->txtWidth);
  }

  void f4WithTheDefaultsComputesTheGroundedLine() {
    h.Shoot("cpw-open");
    F4();
    QCOMPARE(T("lblZ0"), QString("  115.7"));
    QCOMPARE(T("lblKeff"), QString("  1.00"));
    QCOMPARE(T("lblPropVel"), QString("  1.000"));
    // W / (W + 2G) = 10 / (10 + 2 * 5) = 0.5.
    QCOMPARE(T("lblKe"), QString("  0.500"));
    // 1000 of 11802.853 mil is 0.0847 wavelengths, or 30.5 degrees. With Er 1 the air line equals
    // the line itself, and 0.0254 m at the speed of light takes 84.725 ps.
    QCOMPARE(T("lblElectLength"), QString("  30.5"));
    QCOMPARE(T("lblFractLambda"), QString("  0.085"));
    QCOMPARE(T("lblWavelength"), QString("  11802.853"));
    QCOMPARE(T("lblWavelengthUnits"), QString("mil"));
    QCOMPARE(T("lblAirLine"), QString("  1000.000"));
    QCOMPARE(T("lblAirLineUnits"), QString("mil  (Air Line equiv.)"));
    QCOMPARE(T("lblDelay"), QString("  84.725"));
    QCOMPARE(T("lblDelayUnits"), QString("ps"));
    QCOMPARE(w->StatusPanel1->Text(), QString("Normal"));
    QCOMPARE(w->StatusPanel1->LightKey(), QString("grn"));
    QVERIFY(!w->StatusPanel1->isHidden() && w->StatusPanel2->isHidden());
    QVERIFY(BannerShown());
    QVERIFY(h.ui->boxes().empty());
    QVERIFY(h.ui->waves().empty());
    h.Shoot("cpw-calculated");
  }

  void theGroundPlaneChoiceChangesThePictureAndTheNextCalculation() {
    F4();
    QCOMPARE(T("lblZ0"), QString("  115.7"));
    // The click changes the drawing at once, but the shown Z0 still belongs to the earlier choice
    // until F4.
    QTest::mouseClick(Option(1), Qt::LeftButton);
    QVERIFY(Option(1)->isChecked());
    QVERIFY(Plate()->isHidden());
    QCOMPARE(T("lblZ0"), QString("  115.7"));  // no recalculation
    QCOMPARE(w->StatusPanel1->Text(), QString("Normal"));
    h.Shoot("cpw-no-ground");
    F4();
    // Without the plane under the line there is less capacitance, so Z0 is higher than with it.
    QCOMPARE(T("lblZ0"), QString("  117.2"));
    QTest::keyClick(Option(1), Qt::Key_Up);  // the keyboard moves the choice as well
    QVERIFY(Option(0)->isChecked());
    QVERIFY(!Plate()->isHidden());
    QCOMPARE(T("lblZ0"), QString("  117.2"));
    F4();
    QCOMPARE(T("lblZ0"), QString("  115.7"));
  }

  void workedExamplesWithACustomEr() {
    CustomEr("4.5");
    F4();
    QCOMPARE(T("lblZ0"), QString("  69.7"));
    QCOMPARE(T("lblKeff"), QString("  2.76"));
    Option(1)->click();
    F4();
    // Z0 falls from its value in air by the square root of the effective Er: 117.2 / sqrt(2.69) =
    // 71.5. Part of the field runs in air, which keeps the effective value below the 4.5 entered.
    QCOMPARE(T("lblZ0"), QString("  71.5"));
    QCOMPARE(T("lblKeff"), QString("  2.69"));
    // A narrow strip with wide gaps, in the small-modulus form.
    CustomEr("1");
    // W / (W + 2G) is 1 / 41 = 0.024 here, against 0.5 with the defaults.
    SetBoxes("1", "20", "0.1", "25");
    F4();
    QCOMPARE(T("lblZ0"), QString("  293.1"));
    Option(0)->click();
    F4();
    QCOMPARE(T("lblZ0"), QString("  287.3"));
  }

  void aboveAThousandOhmsZ0ShowsWholeOhms() {
    Option(1)->click();
    // The boxes accept exponent notation. W / (W + 2G) is about 5e-8, which drives Z0 past a
    // thousand ohms.
    SetBoxes("1", "1E7", "0.1", "1E9");
    F4();
    // The text is compared whole: no leading spaces and no decimals, with the point kept, unlike "
    // 115.7".
    QCOMPARE(T("lblZ0"), QString("1078."));
    QCOMPARE(w->StatusPanel1->Text(), QString("Normal"));
  }

  // The thickness correction eats the gap: the model has no answer. The box
  // says so, and the status is red over blank results, never "0.0" and "Normal".
  void aGeometryOutsideTheModelIsRedWithBlankResults() {
    F4();  // results of a good calculation first, which must not stay
    // Both choices are run because the box title differs between them, though the text is the
    // same.
    for (int option : {0, 1}) {
      h.ui->Clear();
      Option(option)->click();
      // T now equals the default gap of 5. The input checks accept the number, so it is the model
      // that has to refuse the geometry.
      w->txtThickness->setText("5");
      F4();
      QCOMPARE(h.ui->boxes().size(), std::size_t(1));
      QCOMPARE(QString::fromStdString(h.ui->boxes()[0].text), kRange);
      QCOMPARE(QString::fromStdString(h.ui->boxes()[0].title),
               option == 0 ? QString("Input data out of range") : QString("Inputs out of range"));
      QVERIFY(h.ui->boxes()[0].icon == rafton::MsgIcon::Exclamation);
      for (const char* result : {"lblZ0", "lblKeff", "lblPropVel", "lblFractLambda", "lblElectLength",
                                 "lblWavelength", "lblAirLine", "lblDelay", "lblDelayUnits"})
        QVERIFY2(T(result).isEmpty(), result);
      QCOMPARE(T("lblKe"), QString("  0.500"));  // W / (W + 2G) needs no model
      // StatusPanel1 carries the green Normal and StatusPanel2 the red message, so a failure must
      // hide the one as well as show the other. The Normal from the run before the loop would
      // otherwise remain.
      QVERIFY(w->StatusPanel1->isHidden());
      QCOMPARE(w->StatusPanel2->Text(), kRange);
      QCOMPARE(w->StatusPanel2->LightKey(), QString("red"));
      QVERIFY(!BannerShown());
    }
    h.Shoot("cpw-out-of-range");
    // A good geometry again is green.
    w->txtThickness->setText("0.1");
    F4();
    // The loop ended on option 1, so this is the value without the ground plane.
    QCOMPARE(T("lblZ0"), QString("  117.2"));
    QCOMPARE(w->StatusPanel1->Text(), QString("Normal"));
    QVERIFY(w->StatusPanel2->isHidden());
  }

  // A line a thousand times wider than its substrate is thick: sinh
  // overflows (the library's own box) and the model reports B01.
  void aFormulaWithoutAFiniteValueReportsB01() {
    Option(1)->click();
    // W/H is 1000 and (W + 2G)/H is 3000, while sinh of a double overflows above an argument of
    // about 710.
    SetBoxes("1000", "1000", "0.1", "1");
    F4();
    // Both hyperbolic sines overflow, each with its box.
    QCOMPARE(h.ui->boxes().size(), std::size_t(2));
    for (const auto& box : h.ui->boxes())
      QCOMPARE(QString::fromStdString(box.text), QString("Sys Error M14-6  Overflow"));
    QCOMPARE(w->StatusPanel2->Text(), kB01);
    QCOMPARE(w->StatusPanel2->LightKey(), QString("red"));
    QVERIFY(w->StatusPanel1->isHidden());
    QVERIFY(T("lblZ0").isEmpty() && T("lblKeff").isEmpty() && T("lblDelay").isEmpty());
    // The failure also stays readable as a flag on the window once the calculation has ended.
    QVERIFY(w->MathErrorOccurred);
    QCOMPARE(h.Dings(), 3);  // the library's two reports, then the model's
    QVERIFY(!BannerShown());
  }

  // 1e-300 Hz passes the checks, but its wavelength overflows.
  void anAcceptedInputWhoseStepOverflowsIsRedAndBlank() {
    // 299792458 / 1e-300 is about 3e308, over the largest double, and the fraction and electrical
    // length are derived from that wavelength. Z0 and the delay use no frequency, so they keep
    // their values.
    w->cbofpFreqUnits->SetListIndex(3);  // Hz
    w->txtFreq->setText("1E-300");
    F4();
    QCOMPARE(T("lblZ0"), QString("  115.7"));
    QVERIFY(T("lblWavelength").isEmpty() && T("lblFractLambda").isEmpty() && T("lblElectLength").isEmpty());
    QCOMPARE(T("lblDelayUnits"), QString("ps"));
    QVERIFY(w->StatusPanel1->isHidden());
    QCOMPARE(w->StatusPanel2->LightKey(), QString("red"));
    QVERIFY(!w->StatusPanel2->Text().isEmpty());
    QVERIFY(!BannerShown());
  }

  // Each row spoils one box, and Qt Test runs the function below once per row, with init and
  // cleanup around it. A box holding just a space counts as blank. Zero has a message of its own
  // that goes before the lower limit: an Er of 0 is also below 1, yet it reads "Input cannot be
  // zero".
  void everyCheckGivesItsMessageAndFlagsItsBox_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("gap blank") << "txtGap" << "" << "Input not optional";
    QTest::newRow("width not numeric") << "txtWidth" << "ten" << "Input must be numeric value";
    QTest::newRow("thickness zero") << "txtThickness" << "0" << "Input cannot be zero";
    QTest::newRow("height negative") << "txtHeight" << "-25" << "Input value too low. Must be >  1E-300";
    QTest::newRow("length too long") << "txtLength" << "2E300" << "Input value too high.  Must be <  1E+300";
    QTest::newRow("frequency blank") << "txtFreq" << " " << "Input not optional";
    QTest::newRow("Er too high") << "txtEr" << "1000.5" << "Input value too high.  Must be <  1000";
    QTest::newRow("Er below 1") << "txtEr" << "0.5" << "Input value too low. Must be >  1";
    QTest::newRow("Er zero") << "txtEr" << "0" << "Input cannot be zero";
  }
  void everyCheckGivesItsMessageAndFlagsItsBox() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    F4();  // results that must stay
    auto* bad = w->findChild<QLineEdit*>(box);
    // Er is disabled under the default Free Space, and a disabled box cannot take the focus
    // checked below, so entry 0 of the dielectric list is chosen first.
    if (box == "txtEr") w->cbofpDielectric->SetListIndex(0);
    bad->setText(text);
    h.ui->Clear();
    F4();
    QCOMPARE(h.ui->boxes().size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(h.ui->boxes()[0].text), message);
    QCOMPARE(QString::fromStdString(h.ui->boxes()[0].title), QString("Oops... Invalid input."));
    QCOMPARE(h.Dings(), 1);
    QVERIFY(Yellow(bad));
    QVERIFY(bad->hasFocus());
    // The checks come before any result is written, so 115.7 from the good run stays. The panels
    // are hidden all the same, so that no Normal stands beside refused input.
    QCOMPARE(T("lblZ0"), QString("  115.7"));
    QVERIFY(w->StatusPanel1->isHidden() && w->StatusPanel2->isHidden());
  }

  void checksRunInTheirOrder() {
    w->txtWidth->setText("x");
    w->txtGap->setText("x");
    F4();
    // Both boxes are bad but one is marked: the gap is checked before the width, and the first
    // failure ends the checks.
    QVERIFY(Yellow(w->txtGap) && !Yellow(w->txtWidth));
  }

  void editingABoxClearsItsMarkAndItsPartners() {
    // W and H clear each other.
    w->txtWidth->setText("x");
    F4();
    QVERIFY(Yellow(w->txtWidth));
    // W still holds "x" when its mark goes. A mark tells of the last check, not of the text now in
    // the box.
    Type(w->txtHeight, "26");
    QVERIFY(!Yellow(w->txtWidth));
    // The gap clears only itself.
    w->txtWidth->setText("x");
    F4();
    w->txtWidth->setText("10");
    // Set by hand, since a calculation marks just the first box that fails. The gap is checked
    // before W, so the next F4 stops there and leaves this mark in place.
    rafton::platform::SetBoxBackColor(w->txtWidth, rafton::platform::kBadInputColor);
    w->txtGap->setText("");
    F4();
    QVERIFY(Yellow(w->txtGap));
    Type(w->txtGap, "5");
    QVERIFY(!Yellow(w->txtGap));
    QVERIFY(Yellow(w->txtWidth));
  }

  // The same line in millimetres: only the wavelength and the air line are
  // shown in the unit.
  void resultsDoNotDependOnTheLengthUnit() {
    F4();
    const QString z0 = T("lblZ0"), keff = T("lblKeff"), delay = T("lblDelay"), elect = T("lblElectLength");
    w->cbofpLengthUnits->SetListIndex(4);  // mm
    QCOMPARE(T("lblWavelengthUnits"), QString("mil"));  // choosing a unit does not calculate
    // The default 10, 5, 0.1 and 25 mils times 0.0254, in the order the helper takes them; the
    // length of 1000 mils becomes 25.4 mm. The line is physically the same, so Z0, delay and angle
    // must repeat exactly as text.
    SetBoxes("0.254", "0.127", "0.00254", "0.635");
    w->txtLength->setText("25.4");
    F4();
    QCOMPARE(T("lblZ0"), z0);
    QCOMPARE(T("lblKeff"), keff);
    QCOMPARE(T("lblKe"), QString("  0.500"));
    QCOMPARE(T("lblDelay"), delay);
    QCOMPARE(T("lblDelayUnits"), QString("ps"));
    QCOMPARE(T("lblElectLength"), elect);
    QCOMPARE(T("lblAirLine"), QString("  25.400"));
    QCOMPARE(T("lblAirLineUnits"), QString("mm  (Air Line equiv.)"));
    QCOMPARE(T("lblWavelength"), QString("  299.792"));
    QCOMPARE(T("lblWavelengthUnits"), QString("mm"));
    w->cbofpAngleUnits->SetListIndex(1);
    F4();
    // 0.0847 wavelengths times 2 pi is 0.53 radians.
    QCOMPARE(T("lblElectLength"), QString("  0.53"));
  }

  void keysHelpAndMenus() {
    // This window has no synthesis, so F3 must leave the results blank, and there is no D2 menu
    // item either.
    QTest::keyClick(w->txtGap, Qt::Key_F3);
    QVERIFY(T("lblZ0").isEmpty());
    // Shift held down does not keep F4 from calculating.
    QTest::keyClick(w->txtGap, Qt::Key_F4, Qt::ShiftModifier);
    QCOMPARE(T("lblZ0"), QString("  115.7"));
    QTest::keyClick(w->txtGap, Qt::Key_F1);
    QCOMPARE(h.ui->helpTopics(), std::vector<int>{7});
    w->findChild<QAction*>("menHelpCPW")->trigger();
    QCOMPARE(h.ui->helpTopics(), (std::vector<int>{7, 7}));
    QCOMPARE(w->findChild<QAction*>("menHelpCPW")->text(), QString("Coplanar Waveguide &Help"));
    QVERIFY(!w->findChild<QAction*>("mnuCalculateD2"));
    QVERIFY(!w->findChild<QAction*>("mnuOptionsWindow")->isVisible());
    w->findChild<QAction*>("mnuCalculateZo")->trigger();
    QCOMPARE(T("lblZ0"), QString("  115.7"));
  }

  void f8ReturnsAndTheNextOpeningStartsFromTheDefaults() {
    Option(1)->click();
    w->txtWidth->setText("3");
    QPointer<frmCPW> gone = w;
    QTest::keyClick(w->txtWidth, Qt::Key_F8);
    Flush();
    QVERIFY(gone.isNull());
    QVERIFY(h.frame->SSListBar1()->isVisible());
    // The old window has been deleted, and Option and Plate look up their widgets through w, so w
    // must take the new one before they are used.
    w = h.Open<frmCPW>("Passive-CPW", "frmCPW");
    QVERIFY(w);
    QCOMPARE(T("txtWidth"), QString("10"));
    QVERIFY(Option(0)->isChecked());
    QVERIFY(!Plate()->isHidden());
  }
};

// The slots run in the order of their declaration, but each gets a newly opened window, so none
// may count on what an earlier one left.
QTEST_MAIN(CpwWindowTest)
#include "tst_cpw.moc"
