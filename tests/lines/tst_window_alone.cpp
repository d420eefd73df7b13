// A calculator window needs no frame: opened on its own it calculates, shows
// its lights and returns to the main menu by unloading itself.

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "library/seams.h"
#include "library/shared_state.h"
#include "lines/frm_microstrip.h"
#include "lines/frm_rnd_coax.h"
#include "platform/status_panels.h"
#include "support/frame_harness.h"

class WindowAloneTest : public QObject {
  Q_OBJECT

  template <class Form>
  void CalculateAndReturn(int returnKey) {
    rafton::UiRecorder ui;
    rafton::InitSharedState(QCoreApplication::applicationDirPath().toStdString(), ".");
    QPointer<Form> form = new Form;
    form->show();
    Flush();

    QTest::keyClick(form, Qt::Key_F4);
    auto* panel = form->template findChild<rafton::platform::StatusPanel*>("StatusPanel1");
    QVERIFY(panel);
    QCOMPARE(panel->LightKey(), QString("grn"));
    QVERIFY(!form->template findChild<QLabel*>("lblZ0") ||
            !form->template findChild<QLabel*>("lblZ0")->text().isEmpty());

    if (returnKey)
      QTest::keyClick(form, static_cast<Qt::Key>(returnKey));
    else
      form->template findChild<QPushButton*>("cmdReturnMainMenu")->click();
    Flush();
    QVERIFY(form.isNull());
    QVERIFY(ui.boxes().empty());
  }

 private slots:
  void planarWindowByF8() { CalculateAndReturn<frmMicrostrip>(Qt::Key_F8); }
  void coaxWindowByButton() { CalculateAndReturn<frmRndCoax>(0); }
};

QTEST_MAIN(WindowAloneTest)
#include "tst_window_alone.moc"
