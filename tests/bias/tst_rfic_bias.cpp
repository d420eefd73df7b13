/*
 * Drives the two bias windows, voltage-biased and current-biased, as a user would: by key, click,
 * menu and typed text. Each test opens a window through the harness frame, starts a calculation,
 * then reads the outcome back from label texts, table cells, box colours, status panels and the
 * message boxes recorded in ui. Tests of refused input first run a good calculation and take a
 * snapshot with Results, because a refusal must leave the old figures standing while the status
 * goes. The expected figures depend on the windows' start-up entries, so a changed default shows
 * up here as well.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include "bias/frm_rfic_bias.h"
#include "library/shared_state.h"
#include "platform/combo_list.h"
#include "platform/flag_bad_input.h"
#include "platform/status_panels.h"
#include "bias/rfic_bias.h"
#include "support/frame_harness.h"
#include "support/window_checks.h"

using rafton::platform::BoxBackColor;
using rafton::platform::kBadInputColor;
using rafton::platform::kBoxColor;
using rafton::platform::StatusPanel;

namespace {

// Keeps a check on the digits alone, so that padding around a figure does not matter.
QString Trim(const QLabel* l) { return l->text().trimmed(); }

// The eighteen result labels of the voltage-biased window.
QStringList Results(const frmVBias* f) {
  // Texts go in untrimmed and in a fixed order, so two snapshots are equal only if each label kept
  // its exact text, padding included.
  QStringList texts;
  for (const QLabel* l : {f->lblCin, f->lblCinUnits, f->lblCout, f->lblCoutUnits, f->lblRFC, f->lblRfcUnits,
                          f->lblCbypass, f->lblCbUnits, f->lblF1CapLoss, f->lblF2CapLoss, f->lblF1rfcLoss,
                          f->lblF2rfcLoss, f->lblF1TotalLoss, f->lblF2TotalLoss, f->lblF1OverallGain,
                          f->lblF2OverallGain, f->lblF3dB, f->lbl3dBUnits})
    texts << l->text();
  return texts;
}

// The twelve result labels of the current-biased window, its RFC box and
// every cell of its analysis table.
QStringList Results(const frmIBias* f) {
  QStringList texts;
  for (const QLabel* l : {f->lblRfcUsed, f->lblRfcUsedUnits, f->lblRbias, f->lblRbiasUnits, f->lblCin, f->lblCinUnits,
                          f->lblCout, f->lblCoutUnits, f->lblCbypass, f->lblCbUnits, f->lblBiasLoss, f->lblPdRbias})
    texts << l->text();
  texts << f->txtRFC->text();
  // Each cell must already hold an item, since item() returns null for an unset cell and is
  // dereferenced here.
  for (int r = 0; r < f->grdAnalysis->rowCount(); ++r)
    for (int c = 0; c < f->grdAnalysis->columnCount(); ++c) texts << f->grdAnalysis->item(r, c)->text();
  return texts;
}

}  // namespace

// QObject has to stay the first base for moc. Qt Test runs the private slots as tests, so helpers
// belong outside that section.
class RficBiasTest : public QObject, public FrameHarness {
  Q_OBJECT

  template <class Form>
  Form* open(const char* key, const char* name) {
    Form* form = Open<Form>(key, name);
    // Runs the event loop briefly so that events posted while opening are handled before the first
    // check. A null form goes back to the caller, which must stop with QVERIFY before using it.
    if (form) QTest::qWait(1);
    return form;
  }
  void screenshot(const QString& file) {
    const QString dir = ScreenshotDir();
    // Without a screenshot directory this returns at once, so ordinary runs skip the wait below,
    // which gives pending paints time to finish before the grab.
    if (dir.isEmpty()) return;
    QTest::qWait(50);
    frame->grab().save(dir + "/" + file);
  }

 private slots:
  // Qt Test calls init before and cleanup after each test slot, so no test inherits another's
  // frame.
  void init() { Start(QSize(1400, 900)); }
  void cleanup() { Stop(); }

  void voltageBiasedOpensWithItsDefaults() {
    QVERIFY(frame->SSListBar1()->IsItemEnabled("Active-Voltage Biased"));
    auto* form = open<frmVBias>("Active-Voltage Biased", "frmVBias");
    QVERIFY(form);
    // An empty string means that no box is missing; otherwise the returned text appears in the
    // failure message.
    QCOMPARE(MissingBox(form, rafton::bias::VBoxes()), QString());
    QCOMPARE(form->windowTitle(), QString("Voltage-Biased RFIC"));
    QCOMPARE(form->HelpContextID, 52);
    QCOMPARE(form->txtFreqLow->text(), QString("834"));
    QCOMPARE(form->txtFreqHigh->text(), QString("1910"));
    QCOMPARE(form->cbofpFreqUnits->Text(), QString("MHz"));
    QCOMPARE(form->FreqUnitCode, QString("MHz"));
    QCOMPARE(form->lblF1FreqUnits->text(), QString("MHz"));
    QCOMPARE(form->lblF2FreqUnits->text(), QString("MHz"));
    // Units stay blank until a calculation supplies them.
    for (QLabel* l : {form->lblCinUnits, form->lblRfcUnits, form->lblCbUnits, form->lbl3dBUnits})
      QVERIFY(l->text().isEmpty());
    QVERIFY(form->optLoss[0]->isChecked());
    QVERIFY(ShownInWindow(form->imgCinCap) && !ShownInWindow(form->imgCinSC));
    QVERIFY(form->mnuParametersCin->isChecked() && form->mnuParametersCout->isChecked());
    QVERIFY(!ShownInWindow(form->StatusPanel1) && !ShownInWindow(form->StatusPanel2));
    QVERIFY(!BannerUpTooSoon(form->picWeb->isVisibleTo(form)));
  }

  void voltageBiasedCalculatesAndTogglesWithoutRecalculating() {
    // Set before the run because it decides the figures: Cin reads 12.50 here, against 13 in the
    // blank F2 test, which leaves this setting alone.
    rafton::UseStdValues = false;
    auto* form = open<frmVBias>("Active-Voltage Biased", "frmVBias");
    QVERIFY(form);
    // The key goes to a text box rather than to the form, so this also checks that the shortcut
    // works while a box is being edited.
    QTest::keyClick(form->txtZ0, Qt::Key_F4);
    QCOMPARE(Trim(form->lblCin), QString("12.50"));
    QCOMPARE(form->lblCinUnits->text(), QString("pF"));
    QCOMPARE(Trim(form->lblRFC), QString("31.26"));
    QCOMPARE(Trim(form->lblF1CapLoss), QString("0.20"));
    QCOMPARE(Trim(form->lblF3dB), QString("250.14"));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal "));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("grn"));
    QVERIFY(form->picWeb->isVisibleTo(form));
    screenshot("vbias_exact.png");

    // Switching Cin out by its picture: nothing is recalculated.
    Click(form->imgCinCap);
    QVERIFY(!form->CinIncluded);
    QVERIFY(ShownInWindow(form->imgCinSC) && !ShownInWindow(form->imgCinCap));
    QVERIFY(!ShownInWindow(form->lblCin) && !ShownInWindow(form->lblCinEqual) && !ShownInWindow(form->lblCinUnits));
    QVERIFY(!form->mnuParametersCin->isChecked());
    // The old loss with both capacitors in is the proof that nothing ran: a calculation with one
    // of them out gives 0.10, as the end of this test shows.
    QCOMPARE(Trim(form->lblF1CapLoss), QString("0.20"));
    screenshot("vbias_cin_out.png");
    // And back in by the menu, with the earlier value still there.
    form->mnuParametersCin->trigger();
    QVERIFY(form->CinIncluded && form->mnuParametersCin->isChecked());
    QVERIFY(ShownInWindow(form->lblCin));
    QCOMPARE(Trim(form->lblCin), QString("12.50"));
    Click(form->imgCoutCap);
    form->cmdCalculate->click();
    // Cin is back in and Cout is out, so one capacitor is left and the loss halves from 0.20 to
    // 0.10.
    QCOMPARE(Trim(form->lblF1CapLoss), QString("0.10"));
    QCOMPARE(Trim(form->lblF3dB), QString("198.17"));
  }

  void voltageBiasedUnitLabelsFollowEveryUnitChange() {
    auto* form = open<frmVBias>("Active-Voltage Biased", "frmVBias");
    QVERIFY(form);
    // A failed check inside the helper returns only from the helper, so nothing that relies on its
    // success should follow this call.
    ComboListDriver(form);
  }

  void voltageBiasedBlankF2IsRefusedAndResultsKept() {
    auto* form = open<frmVBias>("Active-Voltage Biased", "frmVBias");
    QVERIFY(form);
    form->cmdCalculate->click();
    QCOMPARE(Trim(form->lblCin), QString("13"));
    const QStringList before = Results(form);
    // With no blank text in the snapshot, the later comparison cannot pass merely because the
    // labels were empty all along.
    QVERIFY(!before.contains(QString()));
    form->txtFreqHigh->setText("");
    // Forgets earlier message boxes, so the count of one below belongs to the refused run.
    ui->Clear();
    form->cmdCalculate->click();
    QCOMPARE(BoxBackColor(form->txtFreqHigh), kBadInputColor);
    QCOMPARE(ui->boxes().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(ui->boxes()[0].text), QString("Input not optional"));
    QCOMPARE(Results(form), before);
    QVERIFY(!ShownInWindow(form->StatusPanel1) && !ShownInWindow(form->StatusPanel2));
    // Editing either frequency box whitens both.
    rafton::platform::SetBoxBackColor(form->txtFreqLow, kBadInputColor);
    // setText emits textChanged only when the text differs, so the new value must not equal the
    // old one. The high box is still marked from the refusal and the low one was marked by hand,
    // so one edit has two boxes to whiten.
    form->txtFreqHigh->setText("1900");
    QCOMPARE(BoxBackColor(form->txtFreqLow), kBoxColor);
    QCOMPARE(BoxBackColor(form->txtFreqHigh), kBoxColor);
  }

  void currentBiasedOpensAndCalculatesKeepingTheUsersRfc() {
    QVERIFY(frame->SSListBar1()->IsItemEnabled("Active-Current Biased"));
    auto* form = open<frmIBias>("Active-Current Biased", "frmIBias");
    QVERIFY(form);
    QCOMPARE(MissingBox(form, rafton::bias::IBoxes()), QString());
    QCOMPARE(form->windowTitle(), QString("I-Biased Circuit"));
    QCOMPARE(form->HelpContextID, 53);
    QCOMPARE(form->RfcUnitCode, QString("nH"));
    QCOMPARE(form->grdAnalysis->item(4, 0)->text(), QString("Id typ = "));
    QCOMPARE(form->grdAnalysis->item(2, 4)->text(), QString("mW"));
    QVERIFY(form->grdAnalysis->item(4, 2)->text().isEmpty());

    QTest::keyClick(form->txtVdMin, Qt::Key_F4);
    QCOMPARE(form->txtRFC->text(), QString("350"));  // the user's entry stays
    QCOMPARE(form->lblRfcUnits->text(), QString("nH"));
    // The value used is shown apart from the entry: 350 stays in the box while the design works
    // with 360.
    QCOMPARE(form->lblRfcUsed->text(), QString("360"));
    QCOMPARE(form->lblRfcUsedUnits->text(), QString("nH"));
    QCOMPARE(form->lblRbias->text(), QString("110"));
    QCOMPARE(form->lblRbiasUnits->text(), QString("Ohm"));
    QCOMPARE(form->lblCout->text(), QString("24"));
    QCOMPARE(Trim(form->lblBiasLoss), QString("0.21"));
    QCOMPARE(Trim(form->lblPdRbias), QString("593.5"));
    QCOMPARE(form->grdAnalysis->item(4, 2)->text().trimmed(), QString("59.1"));
    QCOMPARE(form->grdAnalysis->item(0, 1)->text(), QString::fromUtf8("-25 \u00B0C"));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal "));
    screenshot("ibias_std.png");

    // A second run reads the box in the same unit and gives the same design.
    form->mnuParametersCout->trigger();
    QVERIFY(!ShownInWindow(form->lblCout));
    form->findChild<QAction*>("mnuCalculateBias")->trigger();
    QCOMPARE(form->lblRfcUsed->text(), QString("360"));
    // The loss falls from 0.21 to 0.12 because Cout was switched out before this run; the choke
    // value stays at 360.
    QCOMPARE(Trim(form->lblBiasLoss), QString("0.12"));

    // A failed check keeps the design and the table; the status goes.
    const QStringList before = Results(form);
    QCOMPARE(form->grdAnalysis->item(4, 2)->text().trimmed(), QString("59.1"));
    form->txtTempHigh->setText("0");
    form->cmdCalculate->click();
    QCOMPARE(BoxBackColor(form->txtTempHigh), kBadInputColor);
    QCOMPARE(Results(form), before);
    QVERIFY(!ShownInWindow(form->StatusPanel1));
  }

  void currentBiasedOutOfRegulationAndWhitening() {
    auto* form = open<frmIBias>("Active-Current Biased", "frmIBias");
    QVERIFY(form);
    // These entries leave very little voltage between Vs and Vd: 0.1 V at the maximum (6.8 - 6.7),
    // 0.4 V at typical and 0.5 V at the minimum.
    form->txtVs->setText("6.8");
    form->txtVdMax->setText("6.7");
    form->txtVdTyp->setText("6.4");
    form->txtVdMin->setText("6.3");
    form->txtTheta->setText("10");
    ui->Clear();
    form->cmdCalculate->click();
    QCOMPARE(form->grdAnalysis->item(5, 1)->text().trimmed(), QString("0.0"));
    QCOMPARE(form->StatusPanel1->Text(), QString("Out of regulation condition - zero Id "));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("orn"));
    QVERIFY(!form->picWeb->isVisibleTo(form));
    QCOMPARE(Dings(), 1);
    screenshot("ibias_out_of_regulation.png");

    // A refused box takes the outlines and the regulation line of that run
    // away and leaves its texts.
    auto marks = [form] {
      int n = 0;
      for (int r = 0; r < form->grdAnalysis->rowCount(); ++r)
        for (int c = 0; c < form->grdAnalysis->columnCount(); ++c) {
          const QTableWidgetItem* item = form->grdAnalysis->item(r, c);
          // The whole condition is added as 0 or 1, so a cell with both kinds of mark counts once.
          // A role that was never set reads as 0 and false.
          n += item->data(Qt::UserRole + 1).toInt() != 0 || item->data(Qt::UserRole + 2).toBool();
        }
      return n;
    };
    // There must be marks now, or the later count of zero would prove nothing.
    QVERIFY(marks() > 0);
    const QStringList before = Results(form);
    const QString vdMin = form->txtVdMin->text();
    form->txtVdMin->setText("x");
    form->cmdCalculate->click();
    QCOMPARE(BoxBackColor(form->txtVdMin), kBadInputColor);
    QCOMPARE(Results(form), before);
    QCOMPARE(marks(), 0);
    // Restored before the boxes are coloured below, since editing this box whitens boxes itself
    // and would disturb that setup.
    form->txtVdMin->setText(vdMin);

    // Vs whitens every voltage box; a Vd box only itself and Vs.
    for (QLineEdit* b : {form->txtVs, form->txtVdMax, form->txtVdTyp, form->txtVdMin})
      rafton::platform::SetBoxBackColor(b, kBadInputColor);
    form->txtVdTyp->setText("6.3");
    QCOMPARE(BoxBackColor(form->txtVdTyp), kBoxColor);
    QCOMPARE(BoxBackColor(form->txtVs), kBoxColor);
    QCOMPARE(BoxBackColor(form->txtVdMax), kBadInputColor);
    // The maximum and minimum boxes are still marked at this point, so their whitening can only
    // come from this edit.
    form->txtVs->setText("7");
    QCOMPARE(BoxBackColor(form->txtVdMax), kBoxColor);
    QCOMPARE(BoxBackColor(form->txtVdMin), kBoxColor);
  }

  void cbNoteAndReturnToMainMenu() {
    auto* form = open<frmIBias>("Active-Current Biased", "frmIBias");
    QVERIFY(form);
    form->cmdReadIMnote->click();
    QCOMPARE(ui->boxes().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(ui->boxes()[0].title), QString("Note on Intermodulation Performance"));
    // The form may be gone after this key, so the remaining checks go through the frame and not
    // through the form pointer.
    QTest::keyClick(form->txtZ0, Qt::Key_F8);
    Flush();
    QVERIFY(frame->SSListBar1()->isVisible());
    QVERIFY(!frame->FindForm("frmIBias"));
  }

 private:
  void ComboListDriver(frmVBias* form) {
    rafton::platform::ComboList* list = form->cbofpFreqUnits;
    list->setFocus(Qt::OtherFocusReason);
    // Emitted by hand because Qt delivers no focus event while the window is inactive, and the row
    // to return to is saved on this signal. Row 1 is MHz, row 0 GHz.
    emit list->GotFocus();
    QCOMPARE(form->SavedListIndex, 1);
    list->SetListIndex(0);
    QCOMPARE(form->FreqUnitCode, QString("GHz"));
    QCOMPARE(form->lblF1FreqUnits->text(), QString("GHz"));
    QCOMPARE(form->lblF2FreqUnits->text(), QString("GHz"));
    QCOMPARE(form->txtFreqLow->text(), QString("834"));  // numbers are not converted
    // Esc goes back to the row the list had when it got the focus.
    list->OpenList();
    // The list now stands at row 0, so a return to MHz shows that the saved row 1 was used.
    emit list->KeyPressed(27);
    QCOMPARE(form->FreqUnitCode, QString("MHz"));
    QCOMPARE(form->lblF1FreqUnits->text(), QString("MHz"));
    QVERIFY(!list->IsListOpen());
    // hasFocus is true only in the active window, so on a desktop that does not activate it the
    // focus check is waived.
    QVERIFY(form->cmdCalculate->hasFocus() || !form->isActiveWindow());
  }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included after
// it.
QTEST_MAIN(RficBiasTest)
#include "tst_rfic_bias.moc"
