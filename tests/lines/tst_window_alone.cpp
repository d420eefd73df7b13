// A calculator window needs no frame: opened on its own it calculates, shows
// its lights and returns to the main menu by unloading itself.

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <stdexcept>

#include "library/seams.h"
#include "library/shared_state.h"
#include "lines/frm_microstrip.h"
#include "lines/frm_rnd_coax.h"
#include "lines/round_coax_model.h"
#include "lines/ui_coax_family_form.h"
#include "lines/ui_coax_pictures.h"
#include "platform/status_panels.h"
#include "support/frame_harness.h"

// The first helper runs real windows from opening to return, the second runs windows whose model
// throws. Both are kept out of the private slots, because Qt Test would take a slot there for a
// test.
class WindowAloneTest : public QObject {
  Q_OBJECT

  template <class Form>
  void CalculateAndReturn(int returnKey) {
    rafton::UiRecorder ui;
    rafton::InitSharedState(QCoreApplication::applicationDirPath().toStdString(), ".");
    // Nothing here deletes the form; the window has to destroy itself on return, and the QPointer
    // shows whether it did.
    QPointer<Form> form = new Form;
    form->show();
    Flush();

    QTest::keyClick(form, Qt::Key_F4);
    // The template keyword is needed because the type of form depends on the template parameter.
    auto* panel = form->template findChild<rafton::platform::StatusPanel*>("StatusPanel1");
    QVERIFY(panel);
    QCOMPARE(panel->LightKey(), QString("grn"));
    // A window without a label of this name passes; one that has it must show a result.
    QVERIFY(!form->template findChild<QLabel*>("lblZ0") ||
            !form->template findChild<QLabel*>("lblZ0")->text().isEmpty());

    // Zero stands for no key and takes the button instead.
    if (returnKey)
      QTest::keyClick(form, static_cast<Qt::Key>(returnKey));
    else
      form->template findChild<QPushButton*>("cmdReturnMainMenu")->click();
    Flush();
    QVERIFY(form.isNull());
    QVERIFY(ui.boxes().empty());
  }

 // F4 over a model that throws what no check foresaw: the red status with the
  // failure's words on the window's failure panel, the sound, no banner.
  void ExpectUnexpectedFailure(LineCalcForm* form, rafton::UiRecorder& ui, const char* panelName) {
    form->show();
    Flush();
    // Drops anything recorded while opening, so the count below belongs to F4 alone.
    ui.Clear();
    QTest::keyClick(form, Qt::Key_F4);
    auto* panel = form->findChild<rafton::platform::StatusPanel*>(panelName);
    QVERIFY(panel);
    QVERIFY(panel->isVisibleTo(form));
    QCOMPARE(panel->Text(), QString("Unexpected error: probe failure"));
    QCOMPARE(panel->LightKey(), QString("red"));
    QVERIFY(!form->findChild<QWidget*>("picWeb")->isVisibleTo(form));
    // One sound exactly. The 1L matches the type std::count returns, as QCOMPARE wants the same
    // type on both sides.
    QCOMPARE(std::count(ui.waves().begin(), ui.waves().end(), std::string("ding.wav")), 1L);
    QVERIFY(ui.boxes().empty());
    // The helper owns the form it was given, as this window is never told to return.
    delete form;
  }

 private slots:
  void planarWindowByF8() { CalculateAndReturn<frmMicrostrip>(Qt::Key_F8); }
  void coaxWindowByButton() { CalculateAndReturn<frmRndCoax>(0); }

  void planarCalculationThatThrowsIsShownRed() {
    rafton::UiRecorder ui;
    rafton::InitSharedState(QCoreApplication::applicationDirPath().toStdString(), ".");
    // A copy, so replacing its function leaves the real microstrip description untouched; being
    // static, it outlives the form.
    static rafton::lines::PlanarLine line = rafton::lines::MicrostripLine();
    // The return type must be spelled out, since a body that only throws would be deduced as void.
    line.Analyse = [](const rafton::lines::PlanarInputs&) -> rafton::lines::PlanarAnalysis {
      throw std::logic_error("probe failure");
    };
    // Planar windows report the failure on the second panel, the coax form below on the first.
    ExpectUnexpectedFailure(new frmMicrostrip(line), ui, "StatusPanel2");
  }

  void coaxCalculationThatThrowsIsShownRed() {
    rafton::UiRecorder ui;
    rafton::InitSharedState(QCoreApplication::applicationDirPath().toStdString(), ".");
    static rafton::lines::CoaxFamilyLine line = rafton::lines::round_coax::Line();
    // A runtime_error here and a logic_error above show that the handling is not tied to one
    // exception class.
    line.Z0 = [](double, double) -> double { throw std::runtime_error("probe failure"); };
    ExpectUnexpectedFailure(new CoaxFamilyForm(line, &rafton::lines::PaintRoundCoax, "100", "43"), ui,
                            "StatusPanel1");
  }
};

QTEST_MAIN(WindowAloneTest)
#include "tst_window_alone.moc"
