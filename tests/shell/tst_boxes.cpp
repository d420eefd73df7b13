/*
 * Opens the windows that stand beside the frame, through menu actions, a key shortcut and direct
 * calls, and checks their texts, their sizes and how they close. The tests reach a box by its form
 * name and its controls by object name, so renaming either breaks them. Closing is followed by
 * Flush(), and a QPointer that has turned null then proves that the widget was destroyed and not
 * merely hidden. Message boxes are read from the recorder that ui points to.
 */
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

#include "library/shared_state.h"
#include "library/seams.h"
#include "platform/twips.h"
#include "shell/frm_info.h"
#include "shell/frm_license_tx.h"
#include "shell/frm_raftonmain.h"
#include "support/frame_harness.h"

using rafton::platform::TwipsToPixels;

// The About, credits, example-text and licence boxes beside the frame.
class BoxesTest : public QObject, public FrameHarness {
  Q_OBJECT

  QAction* action(const char* name) { return frame->findChild<QAction*>(name); }
  // Gives null once the form has been released, which the closing test relies on. A plain pointer
  // from here dangles after that, so tests that look at a box after closing it hold it in a
  // QPointer.
  QWidget* form(const char* name) { return frame->FindForm(name); }

 private slots:
  // Qt Test runs init() before each test function and cleanup() after it, also when the test
  // failed.
  void init() { Start(); }
  void cleanup() { Stop(); }

  void aboutShowsTheVersionUnderTheCallersCaption() {
    action("mnuHelpAbout")->trigger();
    QWidget* about = form("frmAbout");
    QVERIFY(about && about->isVisible());
    QCOMPARE(about->windowTitle(), QString("About Rafton"));
    QCOMPARE(about->findChild<QLabel*>("lblInfo")->text(), QString("Version: 0.1.0"));
    // Sizes are given in twips, 1440 to the inch: at 96 dots per inch, 15 twips make a pixel, and
    // the box is 480 by 324 pixels.
    QCOMPARE(about->size(), QSize(TwipsToPixels(7200), TwipsToPixels(4860)));

    // A second opening while it is open shows the same box with the caption set last.
    about->setWindowTitle("About something else");
    action("mnuHelpAbout")->trigger();
    QCOMPARE(form("frmAbout"), about);
    QCOMPARE(about->windowTitle(), QString("About Rafton"));
  }

  void aboutClosesByButtonEnterAndEscAndIsReleased() {
    // One round for each way to close: the button, Enter, Esc and the window's own close. Each
    // round opens the box again because the one before released it.
    for (int way = 0; way < 4; ++way) {
      action("mnuHelpAbout")->trigger();
      QPointer<QWidget> about = form("frmAbout");
      auto* close = about->findChild<QPushButton*>("cmdOK");
      QCOMPARE(close->text(), QString("&Close"));
      if (way == 0) close->click();
      if (way == 1) QTest::keyClick(about, Qt::Key_Return);
      if (way == 2) QTest::keyClick(about, Qt::Key_Escape);
      if (way == 3) about->close();
      Flush();
      QVERIFY2(about.isNull(), qPrintable(QString("way %1").arg(way)));
      QVERIFY(!form("frmAbout"));
    }
  }

  void creditsCloseOnlyOnACharacterKey() {
    QWidget* menu = form("frmMainMenu");
    QTest::keyClick(menu, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QPointer<QWidget> credits = form("frmCredits");
    QVERIFY(credits && credits->isVisible());
    QCOMPARE(credits->findChild<QLabel*>("Label1(0)")->text(), QString("Creator and Designer:"));
    QCOMPARE(credits->findChild<QLabel*>("Label1(8)")->text(), QString("Help System Author:"));
    QVERIFY(!(credits->windowFlags() & Qt::WindowCloseButtonHint));

    // None of these keys carries a character, so the box must outlast all five.
    for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_F1, Qt::Key_F8, Qt::Key_Left})
      QTest::keyClick(credits, key);
    Flush();
    QVERIFY(!credits.isNull());

    // Escape, Return and Backspace belong here because their key events carry control characters
    // as text, just as Space, A and 7 carry printable ones.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Space, Qt::Key_A, Qt::Key_7, Qt::Key_Return, Qt::Key_Backspace}) {
      // The first round uses the box still open from the checks above; later rounds find it
      // released and open it again.
      if (!credits) {
        QTest::keyClick(menu, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        credits = form("frmCredits");
      }
      QTest::keyClick(credits, key);
      Flush();
      // QTest::toString hands over a new[] buffer: the message owns it.
      const std::unique_ptr<char[]> keyName(QTest::toString(key));
      QVERIFY2(credits.isNull(), keyName.get());
    }
  }

  void exampleBoxTakesTheCallersTextsAndIsReused() {
    frmInfo* box = frame->ShowExample("Balun Design", "Example 1", "A 4:1 balun for 200 MHz.");
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->windowTitle(), QString("Balun Design"));
    QCOMPARE(box->lblFrmHeaderText()->text(), QString("Example 1"));
    QCOMPARE(box->lblFrmInfoText()->text(), QString("A 4:1 balun for 200 MHz."));
    QCOMPARE(box->pos(), QPoint(TwipsToPixels(105), TwipsToPixels(105)));

    // The same pointer must come back: a second call fills the open box instead of making another.
    QCOMPARE(frame->ShowExample("Balun Design", "Example 2", "<b>not markup</b>"), box);
    QCOMPARE(box->lblFrmHeaderText()->text(), QString("Example 2"));
    // Plain text format makes the label show the tags as they are; a label left to detect the
    // format itself could take them for rich text.
    QCOMPARE(box->lblFrmInfoText()->textFormat(), Qt::PlainText);

    QPointer<frmInfo> gone = box;
    QTest::keyClick(box, Qt::Key_Escape);
    Flush();
    QVERIFY(gone.isNull());
    // A new box starts from its design texts.
    auto* fresh = qobject_cast<frmInfo*>(frame->LoadForm("frmInfo"));
    QCOMPARE(fresh->windowTitle(), QString("Rafton"));
    QCOMPARE(fresh->lblFrmHeaderText()->text(), QString("Example..."));
    QVERIFY(fresh->lblFrmInfoText()->text().isEmpty());
  }

  void exampleBoxScalesItsPanelButKeepsTheButtonSize() {
    auto* box = qobject_cast<frmInfo*>(frame->LoadForm("frmInfo"));
    auto* panel = box->findChild<QWidget*>("picFrmInfo");
    auto* close = box->findChild<QPushButton*>("cmdClose");
    const QRect panelBefore = panel->geometry();
    const QRect textBefore = box->lblFrmInfoText()->geometry();
    // Only the width doubles, so widths are expected to double, within one pixel for rounding, and
    // the panel's height to stay.
    box->resize(box->width() * 2, box->height());
    QCOMPARE(close->size(), QSize(TwipsToPixels(1215), TwipsToPixels(375)));
    QVERIFY(std::abs(panel->width() - 2 * panelBefore.width()) <= 1);
    QVERIFY(std::abs(box->lblFrmInfoText()->width() - 2 * textBefore.width()) <= 1);
    QCOMPARE(panel->height(), panelBefore.height());
    // The button moves with the scale although its size is fixed. At 15 twips per pixel, 2070
    // twips are 138 pixels, so its left edge must lie beyond 2 * 138 - 2 = 274.
    QVERIFY(close->x() > 2 * TwipsToPixels(2070) - 2);
  }

  void licenceViewerShowsTheShippedLicence() {
    action("mnuHelpSystem")->trigger();
    auto* viewer = qobject_cast<frmLicenseTX*>(form("frmLicenseTX"));
    QVERIFY(viewer && viewer->isVisible());
    // An empty record means the licence loaded without an error message.
    QVERIFY(ui->boxes().empty());
    QCOMPARE(viewer->windowTitle(), QString("Rafton EULA"));
    const QString text = viewer->TXTextControl1()->toPlainText();
    QVERIFY(text.contains("The MIT License"));
    QVERIFY(text.contains(QString::fromUtf8("Copyright \u00A9 2026 Rafton developers")));
    QVERIFY(text.contains(QString::fromUtf8("\u201CAS IS\u201D")));
    QVERIFY(!text.contains("Arial"));  // the font table is not text
    QVERIFY(viewer->TXTextControl1()->isReadOnly());

    // The text area follows the window's width and keeps its height.
    const QSize before = viewer->TXTextControl1()->size();
    // The height grows too, by 40 pixels, to show that the text area ignores it.
    viewer->resize(viewer->width() + TwipsToPixels(1000), viewer->height() + 40);
    QCOMPARE(viewer->TXTextControl1()->width(), before.width() + TwipsToPixels(1000));
    QCOMPARE(viewer->TXTextControl1()->height(), before.height());
    QCOMPARE(viewer->TXTextControl1()->width(), viewer->width() - TwipsToPixels(500));

    QPointer<QWidget> gone = viewer;
    QTest::keyClick(viewer, Qt::Key_Escape);  // no key has an action
    QVERIFY(!gone.isNull());
    viewer->findChild<QPushButton*>("Command2")->click();
    Flush();
    QVERIFY(gone.isNull());
  }

  void aLicenceThatFailsToLoadIsReportedOnceAndTriedAgainNextTime() {
    const std::string appPath = rafton::AppPath;
    // A folder that does not exist makes the licence file impossible to find, which forces the
    // load error.
    rafton::AppPath = QDir::tempPath().toStdString() + "/rafton-no-such-folder";
    auto* viewer = qobject_cast<frmLicenseTX*>(frame->LoadForm("frmLicenseTX"));
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(ui->boxes().size(), size_t(1));
    QCOMPARE(QString::fromStdString(ui->boxes()[0].text), QString("Error License - 53  File not found"));
    QCOMPARE(QString::fromStdString(ui->boxes()[0].title), QString("Rafton"));
    QCOMPARE(ui->boxes()[0].buttons, rafton::MsgButtons::OK);
    // The viewer stays open and shows this notice in place of the licence.
    QCOMPARE(viewer->TXTextControl1()->toPlainText(),
             QString("See license \"Rafton License Agreement.txt\" in Rafton installation directory"));
    viewer->close();
    Flush();

    // The path must be back before the second load, which has to read the real file.
    rafton::AppPath = appPath;
    viewer = qobject_cast<frmLicenseTX*>(frame->LoadForm("frmLicenseTX"));
    // Still one: the record keeps the first failure, and the second load adds nothing to it.
    QCOMPARE(ui->boxes().size(), size_t(1));
    QVERIFY(viewer->TXTextControl1()->toPlainText().contains("The MIT License"));
  }

  void closingTheFrameWithBoxesOpenEndsCleanly() {
    action("mnuHelpAbout")->trigger();
    action("mnuOptionsPreferences")->trigger();
    frame->ShowExample("Balun Design", "Example 1", "text");
    action("mnuHelpSystem")->trigger();
    // Taken before the frame closes, since afterwards the forms can no longer be looked up through
    // it.
    QPointer<QWidget> about = form("frmAbout"), prefs = form("frmPreferences"), info = form("frmInfo"),
                      licence = form("frmLicenseTX");
    QVERIFY(about && prefs && info && licence);
    frame->close();
    Flush();
    QVERIFY(about.isNull() && prefs.isNull() && info.isNull() && licence.isNull());
    QVERIFY(ui->boxes().empty());
  }

  void screenshots() {
    const QString dir = ScreenshotDir();
    // Without the folder the test is skipped, not failed.
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    action("mnuHelpAbout")->trigger();
    // Lets the event loop run for 20 ms so that the box can lay itself out and paint before it is
    // grabbed.
    QTest::qWait(20);
    form("frmAbout")->grab().save(dir + "/about.png");
    QTest::keyClick(form("frmMainMenu"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::qWait(20);
    form("frmCredits")->grab().save(dir + "/credits.png");
    frmInfo* info = frame->ShowExample("Balun Design", "Example 1",
                                       "A lumped-element balun that matches a 50 ohm source to a 200 ohm "
                                       "balanced load at 915 MHz. Press Calculate to see the element values.");
    QTest::qWait(20);
    info->grab().save(dir + "/info.png");
    action("mnuHelpSystem")->trigger();
    QTest::qWait(20);
    form("frmLicenseTX")->grab().save(dir + "/licence.png");
  }
};

// Supplies main() with a QApplication and runs the private slots as tests. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(BoxesTest)
#include "tst_boxes.moc"
