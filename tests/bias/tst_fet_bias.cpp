/*
 * Exercises the FET self-bias window: its defaults, a calculation with the drain resistor in and
 * out of the circuit, the two units of the pinch-off test point, and the way results, status
 * panels and box colours behave when input is refused or the arithmetic fails. Input goes through
 * the line edits and a calculation is started by F4, button or menu; the outcome is read back from
 * labels, the analysis grid and the harness's record of boxes and sounds. Tests with several runs
 * build on what the run before left on screen, so the order of their steps matters.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "bias/frm_fet_bias.h"
#include "library/shared_state.h"
#include "platform/flag_bad_input.h"
#include "platform/flex_grid.h"
#include "platform/status_panels.h"
#include "bias/fet_self_bias.h"
#include "support/frame_harness.h"
#include "support/window_checks.h"

using rafton::platform::BoxBackColor;
using rafton::platform::kBadInputColor;
using rafton::platform::kBoxColor;

namespace {

QString IdCell(const frmFETbias* f, int r, int c) { return f->grdId->TextMatrix(r, c); }

// Whether a cell of the analysis grid carries the red outline.
bool RedOutline(frmFETbias* form, int row, int col) {
  // The outline is painted rather than stored in a readable property, so pixels are sampled: the
  // middle of the left edge and the middle of the top edge. Both have to be pure red, so one stray
  // red line isn't enough. The cell rectangle is used directly as image coordinates, which holds
  // at a display scale of 1.
  const QImage image = form->grdId->viewport()->grab().toImage();
  const QRect r = form->grdId->CellRect(row, col);
  return image.pixelColor(r.left(), r.center().y()) == QColor(255, 0, 0) &&
         image.pixelColor(r.center().x(), r.top()) == QColor(255, 0, 0);
}

// Every result the window writes: the design labels, Vgs, the three V'p
// labels and the twelve cells of the analysis.
QStringList FetResults(const frmFETbias* f) {
  // The order is fixed so that two lists can be compared item by item: 6 labels, Vgs, 3 pinch-off
  // labels and 4 · 3 cells, 22 texts. Column 0 is left out because it holds row captions that are
  // there before any run.
  QStringList texts;
  for (const QLabel* l : {f->lblRs, f->lblRsUnits, f->lblRd, f->lblRdUnits, f->lblVdsCalc, f->lblIdCalc})
    texts << l->text();
  texts << f->txtVgs->text();
  for (const QLabel* l : f->lblVpCalc) texts << l->text();
  for (int r = 0; r < 4; ++r)
    for (int c = 1; c <= 3; ++c) texts << IdCell(f, r, c);
  return texts;
}

}  // namespace

class FetBiasWindowTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmFETbias* open() {
    auto* form = Open<frmFETbias>("Active-FETbias", "frmFETbias");
    if (form) QTest::qWait(1);
    return form;
  }
  void screenshot(const QString& file) {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) return;
    QTest::qWait(50);
    frame->grab().save(dir + "/" + file);
  }

 private slots:
  void init() {
    Start(QSize(1400, 900));
    // Set again before every test, so resistors are expected at their exact values throughout.
    rafton::UseStdValues = false;
  }
  void cleanup() { Stop(); }

  void opensWithItsDefaults() {
    QVERIFY(frame->SSListBar1()->IsItemEnabled("Active-FETbias"));
    auto* form = open();
    QVERIFY(form);
    // An empty name means no box of the list is missing from the form; otherwise the failure
    // message gives the name.
    QCOMPARE(MissingBox(form, rafton::bias::FetBoxes()), QString());
    QCOMPARE(form->windowTitle(), QString("FET Self Bias"));
    QCOMPARE(form->HelpContextID, 6);
    const std::pair<QLineEdit*, const char*> defaults[] = {
        {form->txtIdTarget, "20"},   {form->txtVdsTarget, "2"},  {form->txtVdd, "3"},
        {form->txtVp[0], "-0.65"},   {form->txtVp[1], "-0.5"},   {form->txtVp[2], "-0.35"},
        {form->txtVpSpec, "10"},     {form->txtVpTempco, "0"},   {form->txtIdss[0], "58"},
        {form->txtIdss[1], "65"},    {form->txtIdss[2], "72"},   {form->txtIdssTempco, "-0.13"},
        {form->txtTheta, "300"},     {form->txtTcase[0], "-25"}, {form->txtTcase[1], "25"},
        {form->txtTcase[2], "65"}};
    for (const auto& [box, text] : defaults) QCOMPARE(box->text(), QString(text));
    QVERIFY(!form->txtTcase[1]->isEnabled());
    QCOMPARE(form->mnuParametersRd->text(), QString("Remove &Rd"));
    QCOMPARE(form->cmdVpSpecToggle->text(), QString("% Idss"));
    QCOMPARE(form->txtVpSpec->toolTip(), QString("% Idss at which V'p is specified"));
    QVERIFY(form->lblRs->text().isEmpty() && form->lblRsUnits->text().isEmpty());
    QVERIFY(form->txtVgs->text().isEmpty() && form->lblIdCalc->text().isEmpty());
    QCOMPARE(IdCell(form, 2, 0), QString("  Pd (mW) = "));
    QCOMPARE(IdCell(form, 3, 0), QString::fromUtf8("  Tj (\u00B0C) = "));
    QVERIFY(IdCell(form, 1, 2).isEmpty());
    QVERIFY(ShownInWindow(form->imgRd) && !ShownInWindow(form->imgShort) && ShownInWindow(form->txtVdsTarget));
    for (auto* p : {form->StatusPanel1, form->StatusPanel2, form->StatusPanel3}) QVERIFY(!ShownInWindow(p));
    QVERIFY(!BannerUpTooSoon(form->picWeb->isVisibleTo(form)));
    // Focus handed to the form as a whole goes on to the first target box.
    QCOMPARE(form->focusProxy(), static_cast<QWidget*>(form->txtIdTarget));
  }

  void calculatesAndTakesRdOutAndBackIn() {
    auto* form = open();
    QVERIFY(form);
    QTest::keyClick(form->txtIdTarget, Qt::Key_F4);
    // From Id = Idss · (1 - Vgs / Vp)², the typical Vp is -0.5 / (1 - sqrt(0.1)) = -0.731 V. Then
    // Vgs = -0.731 · (1 - sqrt(20 / 65)) = -0.326 V, Rs = 0.326 V / 20 mA = 16.3 and Rd = (3 - 2 -
    // 0.326) V / 20 mA = 33.7 ohms.
    QCOMPARE(form->lblRs->text(), QString("16.3"));
    QCOMPARE(form->lblRsUnits->text(), QString("Ohms"));
    QCOMPARE(form->lblRd->text(), QString("33.7"));
    QCOMPARE(form->txtVgs->text(), QString("-0.326"));
    QCOMPARE(form->lblVdsCalc->text(), QString("2.00"));
    // The box gives the voltage at 10 percent of Idss, the label the one at zero current: -0.65 /
    // (1 - sqrt(0.1)) = -0.95.
    QCOMPARE(form->lblVpCalc[0]->text(), QString("-0.95"));
    QCOMPARE(IdCell(form, 0, 1), QString::fromUtf8("-25 \u00B0C"));
    QCOMPARE(IdCell(form, 1, 3), QString("19.6"));
    // At 19.6 mA the 50 ohms of Rs and Rd leave 3 - 0.98 = 2.02 V, so Pd is 39.6 mW and Tj = 65 +
    // 300 · 0.0396 = 77.
    QCOMPARE(IdCell(form, 3, 3), QString("77"));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("grn"));
    QVERIFY(form->picWeb->isVisibleTo(form));
    screenshot("fetbias_rd_in.png");

    // Out by the picture: the Rd and target rows go, the short shows, the
    // calculated Vds is blanked and moves up; nothing is recalculated.
    const int vdsTop = form->lblVdsCalc->y();
    Click(form->imgRd);
    QVERIFY(!form->RdIncluded);
    QVERIFY(ShownInWindow(form->imgShort) && !ShownInWindow(form->imgRd));
    const QList<QWidget*> rows = {form->lblRd, form->lblRdEqual, form->lblRdUnits, form->imgBracket,
                                  form->txtVdsTarget, form->lblVdsTgt};
    for (QWidget* w : rows) QVERIFY(!ShownInWindow(w));
    QVERIFY(form->lblVdsCalc->text().isEmpty());
    QVERIFY(form->lblVdsCalc->y() < vdsTop);
    QCOMPARE(form->mnuParametersRd->text(), QString("Add &Rd"));
    QCOMPARE(form->lblRs->text(), QString("16.3"));

    // The hidden target box is not read.
    form->txtVdsTarget->setText("abc");
    ui->Clear();
    form->cmdCalculate->click();
    QVERIFY(ui->boxes().empty());
    // Without Rd, Vds is what Rs leaves of the supply: 3 - 0.326 = 2.67 V.
    QCOMPARE(form->lblVdsCalc->text(), QString("2.67"));
    QCOMPARE(IdCell(form, 2, 1), QString("55"));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QVERIFY(!ShownInWindow(form->StatusPanel3));
    screenshot("fetbias_rd_out.png");

    // Back in by the menu, with Rd and Vds empty until the next run.
    form->mnuParametersRd->trigger();
    QVERIFY(form->RdIncluded && ShownInWindow(form->lblRd) && ShownInWindow(form->txtVdsTarget));
    QCOMPARE(form->mnuParametersRd->text(), QString("Remove &Rd"));
    QVERIFY(form->lblRd->text().isEmpty() && form->lblVdsCalc->text().isEmpty());
    QCOMPARE(form->lblVdsCalc->y(), vdsTop);
    // Two more switches have to end where they began, which shows that out and in undo each other.
    form->mnuParametersRd->trigger();
    form->mnuParametersRd->trigger();
    QVERIFY(form->RdIncluded && ShownInWindow(form->imgRd));
  }

  void testPointToggleAndItsBound() {
    auto* form = open();
    QVERIFY(form);
    form->cmdVpSpecToggle->click();
    QVERIFY(form->VpSpecMode);
    QCOMPARE(form->cmdVpSpecToggle->text(), QString("mA"));
    QCOMPARE(form->txtVpSpec->toolTip(), QString("Id at which V'p is specified"));
    // Switching the unit doesn't convert the number: 10 percent of Idss becomes 10 mA.
    QCOMPARE(form->txtVpSpec->text(), QString("10"));
    // A widget has focus only while its window is active, which some test platforms never grant,
    // so the check is waived there.
    QVERIFY(form->txtVpSpec->hasFocus() || !form->isActiveWindow());
    screenshot("fetbias_ma_mode.png");

    // In mA the point must stay below the lowest Idss of the analysis.
    form->txtVpSpec->setText("58");
    ui->Clear();
    form->findChild<QAction*>("mnuCalculateBias")->trigger();
    QCOMPARE(ui->boxes().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(ui->boxes()[0].text), QString("Input value too high.  Must be <  54.984"));
    QCOMPARE(BoxBackColor(form->txtVpSpec), kBadInputColor);

    form->cmdVpSpecToggle->click();
    QVERIFY(!form->VpSpecMode);
    QCOMPARE(form->cmdVpSpecToggle->text(), QString("% Idss"));
    QCOMPARE(form->txtVpSpec->toolTip(), QString("% Idss at which V'p is specified"));
    // The toggle leaves the mark alone; an edit clears it.
    QCOMPARE(BoxBackColor(form->txtVpSpec), kBadInputColor);
    // At 100 percent the divisor 1 - sqrt(1) is zero and no pinch-off voltage could be derived, so
    // the limit itself is refused.
    form->txtVpSpec->setText("100");
    QCOMPARE(BoxBackColor(form->txtVpSpec), kBoxColor);
    ui->Clear();
    form->cmdCalculate->click();
    QCOMPARE(QString::fromStdString(ui->boxes().at(0).text), QString("Input value too high.  Must be <  100"));
  }

  void failedCheckKeepsTheResultsStatusAndTjOutline() {
    auto* form = open();
    QVERIFY(form);
    // Ten times the default: the rise becomes 3000 · 0.0396 = 119 degrees, and 65 + 119 = 184
    // passes the trip of 150.
    form->txtTheta->setText("3000");
    ui->Clear();
    form->cmdCalculate->click();
    QCOMPARE(IdCell(form, 3, 3), QString("184"));
    QCOMPARE(form->StatusPanel1->Text(), QString::fromUtf8("Caution: Tj > 150 \u00B0C. "));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("yel"));
    QCOMPARE(Dings(), 1);
    QVERIFY(!form->picWeb->isVisibleTo(form));
    QTest::qWait(1);
    QVERIFY(RedOutline(form, 3, 3));
    QVERIFY(!RedOutline(form, 3, 2));
    screenshot("fetbias_tj_caution.png");

    // Typ Idss above max: the min box check passes, typ is flagged, and
    // everything the run before showed stays: results, status and outline.
    const QStringList before = FetResults(form);
    // QString() compares equal to any empty text, so this proves that all results were filled; two
    // blank lists would also match and hide a wipe.
    QVERIFY(!before.contains(QString()));
    form->txtIdss[1]->setText("80");
    ui->Clear();
    form->cmdCalculate->click();
    QCOMPARE(BoxBackColor(form->txtIdss[1]), kBadInputColor);
    QCOMPARE(QString::fromStdString(ui->boxes().at(0).text), QString("Input value too high.  Must be <  72"));
    QCOMPARE(FetResults(form), before);
    QCOMPARE(IdCell(form, 3, 0), QString::fromUtf8("  Tj (\u00B0C) = "));
    QVERIFY(ShownInWindow(form->StatusPanel1));
    QCOMPARE(form->StatusPanel1->Text(), QString::fromUtf8("Caution: Tj > 150 \u00B0C. "));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("yel"));
    QVERIFY(!form->picWeb->isVisibleTo(form));
    QTest::qWait(1);
    QVERIFY(RedOutline(form, 3, 3));
    QVERIFY(!RedOutline(form, 3, 2));

    // One Idss box whitens all three; Vdd whitens the Vds target too, but not
    // the other way round.
    form->txtIdss[0]->setText("57");
    QCOMPARE(BoxBackColor(form->txtIdss[1]), kBoxColor);
    // Marks the boxes directly instead of through refused runs. The new texts below, 2.0 and 3.0,
    // keep the numbers but differ as text, because QLineEdit emits textChanged only on a real
    // change. Vdd is done last, since it clears both marks.
    for (QLineEdit* b : {form->txtVdd, form->txtVdsTarget}) rafton::platform::SetBoxBackColor(b, kBadInputColor);
    form->txtVdsTarget->setText("2.0");
    QCOMPARE(BoxBackColor(form->txtVdsTarget), kBoxColor);
    QCOMPARE(BoxBackColor(form->txtVdd), kBadInputColor);
    rafton::platform::SetBoxBackColor(form->txtVdsTarget, kBadInputColor);
    form->txtVdd->setText("3.0");
    QCOMPARE(BoxBackColor(form->txtVdsTarget), kBoxColor);
    QCOMPARE(BoxBackColor(form->txtVdd), kBoxColor);

    // Both the refused value and the high theta go back, so this run passes its checks and must
    // take the outline away.
    form->txtIdss[1]->setText("65");
    form->txtTheta->setText("300");
    form->cmdCalculate->click();
    QCOMPARE(IdCell(form, 3, 3), QString("77"));
    QVERIFY(!RedOutline(form, 3, 3));
  }

  void warningsAndMathErrorShowTheirPanels() {
    auto* form = open();
    QVERIFY(form);
    // Rs alone drops 0.326 V, more than the supply, so Vds = 0.3 - 0.326 = -0.03. Rd would have to
    // be negative for the 0.2 V target and is held at 0.0. This still counts as a result with a
    // warning, not as a refusal.
    form->txtVdd->setText("0.3");
    form->txtVdsTarget->setText("0.2");
    ui->Clear();
    form->cmdCalculate->click();
    QCOMPARE(form->lblVdsCalc->text(), QString("-0.03"));
    QCOMPARE(form->lblRd->text(), QString("0.0"));
    QVERIFY(!ShownInWindow(form->StatusPanel1));
    QCOMPARE(form->StatusPanel2->Text(), QString(rafton::bias::kWorstVdsNegative));
    QCOMPARE(form->StatusPanel2->LightKey(), QString("orn"));

    // A pinch-off that drifts past zero at the hottest case.
    form->txtVdd->setText("3");
    form->txtVdsTarget->setText("2");
    form->txtVpTempco->setText("20");
    // The warning run has made its own sounds; without this the single ding expected at the end
    // would not be alone.
    ui->Clear();
    QTest::keyClick(form->txtVpTempco, Qt::Key_F4);
    QCOMPARE(form->StatusPanel2->Text(), QString("Unexpected math error (016) "));
    // The same panel showed the orange warning a moment ago, so its light has to change along with
    // its text.
    QCOMPARE(form->StatusPanel2->LightKey(), QString("red"));
    QVERIFY(!ShownInWindow(form->StatusPanel1) && !ShownInWindow(form->StatusPanel3));
    QVERIFY(form->lblRs->text().isEmpty() && IdCell(form, 1, 1).isEmpty());
    QVERIFY(form->Flags.SkipStatusUpdate);
    QCOMPARE(ui->waves(), (std::vector<std::string>{"ding.wav"}));
  }

  void eachCalculationEmptiesTheLibraryErrorText() {
    auto* form = open();
    QVERIFY(form);
    // A stale message from elsewhere in the library must neither survive the run nor turn up in
    // its status.
    rafton::LastErrorText = "Sys Error M00-5  left from before";
    form->findChild<QAction*>("mnuCalculateBias")->trigger();
    QVERIFY(rafton::LastErrorText.empty());
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
  }

  void helpAndReturnToMainMenu() {
    auto* form = open();
    QVERIFY(form);
    form->findChild<QAction*>("menHelpFetBias")->trigger();
    QCOMPARE(ui->helpTopics(), (std::vector<int>{6}));
    QCOMPARE(form->findChild<QAction*>("menFileExitProgram")->text(), QString("E&xit"));
    form->txtVdd->setText("9");
    QTest::keyClick(form->txtVdd, Qt::Key_F8);
    // The form leaves the frame through queued events, so the lookup below needs them processed
    // first.
    Flush();
    QVERIFY(frame->SSListBar1()->isVisible());
    QVERIFY(!frame->FindForm("frmFETbias"));
    form = open();
    QVERIFY(form);
    QCOMPARE(form->txtVdd->text(), QString("3"));
  }
};

// Provides main with a QApplication for the widgets. The moc output is included below because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(FetBiasWindowTest)
#include "tst_fet_bias.moc"
