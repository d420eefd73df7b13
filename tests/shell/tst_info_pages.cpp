/*
 * Clicks through the pages and checks which form is on screen, which are still loaded, and whether
 * the list bar and the frame's menus show. A form that FindForm no longer returns counts as
 * unloaded, while ShownOnScreen tells a loaded but hidden one apart. Opened links, help calls and
 * message boxes land in the harness's recorder, ui, where the tests read them back. Flush runs
 * before a test checks that a closed form has gone.
 */
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "library/shared_state.h"
#include "library/seams.h"
#include "platform/list_bar.h"
#include "shell/frm_raftonmain.h"
#include "support/frame_harness.h"
#include "support/window_checks.h"

// The two information pages and the reliability tutorial, opened from the
// list bar the way a user opens them.
namespace {

// In paging order. There is no frmGKTS4, so page 3 leads straight to frmGKTS5.
const char* const kPages[] = {"frmGKTS1", "frmGKTS2", "frmGKTS3", "frmGKTS5"};

}  // namespace

class InfoPagesTest : public QObject, public FrameHarness {
  Q_OBJECT

  rafton::platform::ListBar* bar() { return frame->SSListBar1(); }
  QWidget* form(const char* name) { return frame->FindForm(name); }
  QWidget* mainMenu() { return form("frmMainMenu"); }

  // The one tutorial page in front, or "" when none or several are.
  QString visiblePage() {
    // Hidden tutorial pages stay loaded, so being on screen is what counts here. "several" matches
    // no form name, so two pages showing at once fail any comparison with the expected page.
    QString shown;
    for (const char* name : kPages)
      if (ShownOnScreen(form(name))) {
        if (!shown.isEmpty()) return "several";
        shown = name;
      }
    return shown;
  }

  // Gives null both when the form is not loaded and when it has no such child of type T. T
  // defaults to QWidget for clicks that need no particular type; tests that read a label's text
  // must name QLabel.
  template <class T = QWidget>
  T* control(const char* formName, const char* name) {
    QWidget* f = form(formName);
    return f ? f->findChild<T*>(name) : nullptr;
  }

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  void programPageShowsItsTextsAndItsLinkOpensTheWirelessPage() {
    QVERIFY(bar()->ClickItem("QV-Rafton"));
    QVERIFY(ShownOnScreen(form("frmRaftoninfo")));
    QVERIFY(bar()->isVisible());
    QVERIFY(!ShownOnScreen(mainMenu()));
    // The page brings no menus of its own, so the frame's show.
    QVERIFY(frame->menuBar()->isVisible());
    QCOMPARE(control<QLabel>("frmRaftoninfo", "Label1")->text(),
             QString("Rafton is offered at no cost by Orvex Technologies to designers of RF, microwave and wireless "
                     "circuits."));
    QVERIFY(!control<QLabel>("frmRaftoninfo", "lblFenwrite")->text().isEmpty());
    auto* link = control<QLabel>("frmRaftoninfo", "Label3");
    QCOMPARE(link->text().toStdString(), rafton::WebLinkUrl);
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

    QTest::mouseClick(link, Qt::LeftButton);
    // The label's text is WebLinkUrl, but the click is checked against a different constant,
    // WirelessHomeUrl. Comparing the whole list also proves that one click opens one address.
    QCOMPARE(ui->opened(), std::vector<std::string>{rafton::WirelessHomeUrl});
    QVERIFY(ui->boxes().empty());
  }

  void makerPageLinksOpenTheirSettings() {
    QVERIFY(bar()->ClickItem("QV-Products"));
    QVERIFY(ShownOnScreen(form("frmCarvellOstrand")));
    QCOMPARE(control<QLabel>("frmCarvellOstrand", "Label14")->text(), QString("Orvex Wireless Links:"));
    QCOMPARE(control<QLabel>("frmCarvellOstrand", "lblCategory(0)")->text(),
             QString("Gain blocks & Driver Amplifiers"));
    QCOMPARE(control<QLabel>("frmCarvellOstrand", "lblCategory(15)")->text(), QString("Bipolar Transistors & FETs"));
    QTest::mouseClick(control<QLabel>("frmCarvellOstrand", "Label12"), Qt::LeftButton);
    QTest::mouseClick(control<QLabel>("frmCarvellOstrand", "Label16"), Qt::LeftButton);
    // The recorder keeps the order of the clicks, so Label12 is tied to the first address and
    // Label16 to the second.
    QCOMPARE(ui->opened(), (std::vector<std::string>{rafton::WirelessHomeUrl, rafton::SupportPageUrl}));
    // "/contact/" is 9 characters long, hence the 9. An address shorter than that would wrap the
    // subtraction and make substr throw.
    QCOMPARE(rafton::SupportPageUrl.substr(rafton::SupportPageUrl.size() - 9), std::string("/contact/"));
  }

  void aLinkTheDesktopCannotOpenIsReportedAndThePageStays() {
    bar()->ClickItem("QV-Products");
    // Makes the recorded desktop refuse the next link, so the click has to end in one message box
    // with the page still in place.
    ui->SetShellCode(31);
    QTest::mouseClick(control<QLabel>("frmCarvellOstrand", "Label12"), Qt::LeftButton);
    QCOMPARE(ui->boxes().size(), size_t(1));
    QCOMPARE(QString::fromStdString(ui->boxes()[0].title), QString("Browser Unavailable"));
    QVERIFY(ShownOnScreen(form("frmCarvellOstrand")));
  }

  void programPageKeys() {
    bar()->ClickItem("QV-Rafton");
    QWidget* page = form("frmRaftoninfo");
    QTest::keyClick(page, Qt::Key_F1);
    QCOMPARE(ui->helpTopics(), std::vector<int>{0});
    // Ctrl+Shift alone is not the page's chord.
    QTest::keyClick(page, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!form("frmCredits"));
    // With Alt added, X opens frmCredits. makerPageAnswersNoKeys sends this same chord to the
    // other page to show that nothing happens there.
    QTest::keyClick(page, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    QVERIFY(ShownOnScreen(form("frmCredits")));

    // A QPointer turns null when its object is destroyed, so the check after Flush proves that the
    // page was deleted and not just hidden.
    QPointer<QWidget> gone = page;
    QTest::keyClick(page, Qt::Key_F8);
    Flush();
    QVERIFY(gone.isNull());
    QVERIFY(bar()->isVisible());
    QVERIFY(ShownOnScreen(mainMenu()));
    QVERIFY(mainMenu()->parentWidget()->isMaximized());
  }

  void makerPageAnswersNoKeys() {
    bar()->ClickItem("QV-Products");
    QWidget* page = form("frmCarvellOstrand");
    for (Qt::Key key : {Qt::Key_F8, Qt::Key_F1})
      QTest::keyClick(page, key);
    QTest::keyClick(page, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    Flush();
    QVERIFY(ShownOnScreen(form("frmCarvellOstrand")));
    QVERIFY(!form("frmCredits"));
    QVERIFY(ui->helpTopics().empty());
  }

  void pagesReplaceEachOtherAndTheListBarStaysThroughout() {
    bar()->ClickItem("QV-Products");
    bar()->ClickItem("QV-Rafton");
    Flush();
    QVERIFY(!form("frmCarvellOstrand"));
    QVERIFY(ShownOnScreen(form("frmRaftoninfo")));
    QVERIFY(bar()->isVisible());
    // Opening a calculator-like item (the tutorial) closes the page, and the
    // page's unload leaves the list bar to the item to hide.
    bar()->ClickItem("Semiconductors-GKTS");
    Flush();
    QVERIFY(!form("frmRaftoninfo"));
    QVERIFY(!bar()->isVisible());
    // A page unloaded while the list bar is hidden brings it back.
    frame->ShowMainMenu();
    bar()->ClickItem("QV-Rafton");
    // Hidden by hand, because opening an information page leaves the list bar showing and the
    // unload would then have nothing to bring back.
    bar()->hide();
    frame->UnloadForm(QString("frmRaftoninfo"));
    QVERIFY(bar()->isVisible());
  }

  void tutorialPagesForwardAndBack() {
    QVERIFY(bar()->ClickItem("Semiconductors-GKTS"));
    Flush();
    QCOMPARE(visiblePage(), QString("frmGKTS1"));
    QVERIFY(!bar()->isVisible());
    QCOMPARE(form("frmGKTS1")->windowTitle(), QString("Guild for the Kind Treatment of Semiconductors"));
    // The page brings its own File menu, so the frame's hide.
    QVERIFY(!frame->menuBar()->isVisible());
    // The chain has two ends: Image1 leads back and is absent from the first page, Image5 leads
    // forward and is absent from the last.
    QVERIFY(!control("frmGKTS1", "Image1"));
    QVERIFY(!control("frmGKTS5", "Image5"));

    for (const char* next : {"frmGKTS2", "frmGKTS3", "frmGKTS5"}) {
      QString current = visiblePage();
      // The temporary byte array behind constData lives until the end of this full statement,
      // which covers the lookup and the click. No Flush follows, so the next page must be in front
      // as soon as the click returns.
      QTest::mouseClick(control(current.toLatin1().constData(), "Image5"), Qt::LeftButton);
      QCOMPARE(visiblePage(), QString(next));
    }
    QTest::mouseClick(control("frmGKTS5", "Image1"), Qt::LeftButton);
    QCOMPARE(visiblePage(), QString("frmGKTS3"));
    // From page 3 the first click brings back page 2, whose own Image1 then leads to page 1.
    QTest::mouseClick(control("frmGKTS3", "Image1"), Qt::LeftButton);
    QTest::mouseClick(control("frmGKTS2", "Image1"), Qt::LeftButton);
    QCOMPARE(visiblePage(), QString("frmGKTS1"));
    // Paging back and forth hides pages but unloads none of them.
    for (const char* name : kPages) QVERIFY2(form(name), name);
  }

  void f8LeavesTheHiddenPagesAndTheTutorialReopensOnPageOne() {
    bar()->ClickItem("Semiconductors-GKTS");
    QTest::mouseClick(control("frmGKTS1", "Image5"), Qt::LeftButton);
    QTest::mouseClick(control("frmGKTS2", "Image5"), Qt::LeftButton);
    // Two steps forward put page 3 in front, with pages 1 and 2 hidden behind it and page 5 not
    // yet visited.
    QWidget* page3 = form("frmGKTS3");
    QTest::keyClick(page3, Qt::Key_F1);
    QVERIFY(ui->helpTopics().empty());
    QTest::keyClick(page3, Qt::Key_F8);
    Flush();
    QVERIFY(!form("frmGKTS3"));
    // F8 unloads just the page it was pressed on. The other three stay loaded but hidden, and the
    // main menu page shows instead of one of them.
    for (const char* name : {"frmGKTS1", "frmGKTS2", "frmGKTS5"}) QVERIFY2(form(name) && !ShownOnScreen(form(name)), name);
    QVERIFY(bar()->isVisible());
    QVERIFY(ShownOnScreen(mainMenu()));

    // The tutorial is opened again with page 3 gone and the others still loaded, and must start
    // from page 1, not from where it was left.
    bar()->ClickItem("Semiconductors-GKTS");
    Flush();
    QCOMPARE(visiblePage(), QString("frmGKTS1"));
  }

  void menuButtonReturnsAndFileReturnUnloadsEveryPage() {
    bar()->ClickItem("Semiconductors-GKTS");
    auto* button = control<QPushButton>("frmGKTS1", "cmdReturnMainMenu");
    QCOMPARE(button->text(), QString("Menu [F8]"));
    // The button acts like F8 and unloads page 1 alone, whereas menFileReturn further down must
    // unload all four pages.
    button->click();
    Flush();
    QVERIFY(!form("frmGKTS1"));
    QVERIFY(form("frmGKTS2"));

    bar()->ClickItem("Semiconductors-GKTS");
    QTest::mouseClick(control("frmGKTS1", "Image5"), Qt::LeftButton);
    QWidget* page2 = form("frmGKTS2");
    auto* menu = page2->findChild<QMenu*>("menFile");
    QVERIFY(menu);
    QCOMPARE(menu->actions().last()->text(), QString("E&xit Rafton"));
    page2->findChild<QAction*>("menFileReturn")->trigger();
    Flush();
    for (const char* name : kPages) QVERIFY2(!form(name), name);
    QVERIFY(bar()->isVisible());
    QVERIFY(ShownOnScreen(mainMenu()));
  }

  void screenshots() {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    frame->show();
    bar()->ClickItem("QV-Rafton");
    // Lets the event loop run for 30 ms so that layout and painting can catch up before the grab.
    QTest::qWait(30);
    frame->grab().save(dir + "/program-page.png");
    bar()->ClickItem("QV-Products");
    Flush();
    QTest::qWait(30);
    frame->grab().save(dir + "/maker-page.png");
    bar()->ClickItem("Semiconductors-GKTS");
    Flush();
    QTest::qWait(30);
    frame->grab().save(dir + "/tutorial-1.png");
    for (const char* next : {"frmGKTS2", "frmGKTS3", "frmGKTS5"}) {
      QString current = visiblePage();
      QTest::mouseClick(control(current.toLatin1().constData(), "Image5"), Qt::LeftButton);
      QTest::qWait(30);
      // The last character of the form name numbers the picture: frmGKTS5 gives tutorial-5.png, so
      // there is no tutorial-4.png.
      frame->grab().save(dir + "/tutorial-" + QString(next).right(1) + ".png");
    }
  }
};

QTEST_MAIN(InfoPagesTest)
#include "tst_info_pages.moc"
