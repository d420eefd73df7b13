/*
 * Checks the frame's whole title text while list bar items open windows and F8, the developer
 * chord or the frame's own return brings the main menu back. Each slot runs between init, which
 * starts the harness, and cleanup, which stops it. PressF8 and the chords are followed by Flush,
 * so pending events are handled before the title is read.
 */
#include <QMdiSubWindow>
#include <QtTest>

#include "library/shared_state.h"
#include "shell/frm_raftonmain.h"
#include "support/frame_harness.h"

// The frame's title follows the window in front: its own caption, with a
// maximised child window's caption in brackets after it.
class FrameTitleTest : public QObject, public FrameHarness {
  Q_OBJECT

  void PressF8(const QString& formName) {
    // QVERIFY2 returns from this helper alone, so a missing form records a failure here while the
    // calling slot runs on to its next line.
    QWidget* form = frame->FindForm(formName);
    QVERIFY2(form, qPrintable(formName));
    QTest::keyClick(form, Qt::Key_F8);
    Flush();
  }

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  void titleFollowsTheWindowInFront() {
    QCOMPARE(frame->windowTitle(), QString("Rafton - [Rafton Main Menu]"));

    QVERIFY(Open<QWidget>("Passive-Microstrip", "frmMicrostrip"));
    QCOMPARE(frame->windowTitle(), QString("Rafton - [Microstrip]"));
    PressF8("frmMicrostrip");
    QVERIFY(!frame->FindForm("frmMicrostrip"));
    QCOMPARE(frame->windowTitle(), QString("Rafton - [Rafton Main Menu]"));

    QVERIFY(Open<QWidget>("Passive-Coax (Round)", "frmRndCoax"));
    QCOMPARE(frame->windowTitle(), QString("Rafton - [Round Coax]"));
    PressF8("frmRndCoax");
    QCOMPARE(frame->windowTitle(), QString("Rafton - [Rafton Main Menu]"));
  }

  void developerMarkShowsAndGoesInTheTitle() {
    QWidget* page = frame->FindForm("frmMainMenu");
    QTest::keyClick(page, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    Flush();
    QCOMPARE(frame->windowTitle(), QString("Rafton - [Rafton Main Menu dev]"));
    // Opening a window while the mark is on shows that the mark belongs to the main menu page's
    // caption: Stripline's title has no "dev", and it is back after F8.
    QVERIFY(Open<QWidget>("Passive-Stripline", "frmStripline"));
    QCOMPARE(frame->windowTitle(), QString("Rafton - [Stripline]"));
    PressF8("frmStripline");
    QCOMPARE(frame->windowTitle(), QString("Rafton - [Rafton Main Menu dev]"));
    // The chord is a toggle. The same page pointer is used again, so the main menu page must stay
    // loaded while Stripline is open.
    QTest::keyClick(page, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    Flush();
    QVERIFY(!rafton::DevMode);
    QCOMPARE(frame->windowTitle(), QString("Rafton - [Rafton Main Menu]"));
  }

  void frameMenuReturnFromAnInformationPage() {
    QVERIFY(Open<QWidget>("QV-Products", "frmCarvellOstrand"));
    QCOMPARE(frame->windowTitle(), QString("Rafton - [Orvex RF Semiconductors]"));
    frame->ShowMainMenu();
    Flush();
    QCOMPARE(frame->windowTitle(), QString("Rafton - [Rafton Main Menu]"));
  }
};

QTEST_MAIN(FrameTitleTest)
#include "tst_frame_title.moc"
