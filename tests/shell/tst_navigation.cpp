#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <stdexcept>

#include "library/shared_state.h"
#include "library/seams.h"
#include "platform/list_bar.h"
#include "shell/frm_raftonmain.h"
#include "shell/frm_splash.h"
#include "shell/list_bar_content.h"
#include "platform/child_form.h"
#include "shell/ui_form_registry.h"
#include "support/frame_harness.h"
#include "support/window_checks.h"

using rafton::shell::FormKind;
using rafton::shell::RegisterForm;

namespace {

// A stand-in calculator: one box with a default value, a banner and a menu.
class FakeCalculator : public ChildForm {
 public:
  // Without menus the window acts as an information page and the frame's menu bar stays; with them
  // the frame's menus must give way.
  explicit FakeCalculator(const QString& name, bool menus = true) : ChildForm(name) {
    auto* central = new QWidget(this);
    // The default that calculatorOpensAloneAndF8ReturnsWithDefaults looks for after overwriting it
    // with 99 and reopening the window.
    box = new QLineEdit("12", central);
    box->setObjectName("txtWidth");
    auto* picWeb = new QWidget(central);
    picWeb->setObjectName("picWeb");
    // Both banner widgets start hidden, so bannerShowsOnceAfterTheDelay can see the timer reveal
    // them. lblWeb sits inside picWeb, so both must be shown for the label to appear.
    picWeb->hide();
    auto* lblWeb = new QWidget(picWeb);
    lblWeb->setObjectName("lblWeb");
    lblWeb->hide();
    setCentralWidget(central);
    if (menus) menuBar()->addMenu("&File")->addAction("&Return to Main Menu", this, [this] { ReturnToMainMenu(); });
    // Called last, when picWeb and lblWeb already exist under their names.
    StartWebBanner();
  }
  QLineEdit* box = nullptr;
};

// Turns a maker function into a registry entry. The lambda keeps its own copies of name and make
// because it is called long after this function has returned, and the cast gives it the plain
// QWidget* result that the registry's factories share.
template <class F>
rafton::shell::FormEntry Fake(const QString& name, F make) {
  return {[name, make] { return static_cast<QWidget*>(make(name)); }, FormKind::MaximisedChild};
}

void RegisterFakes() {
  auto calc = [](const QString& n) { return new FakeCalculator(n); };
  auto page = [](const QString& n) { return new FakeCalculator(n, false); };
  RegisterForm("frmMicrostrip", Fake("frmMicrostrip", calc));
  RegisterForm("frmRaftoninfo", Fake("frmRaftoninfo", page));
  RegisterForm("frmCarvellOstrand", Fake("frmCarvellOstrand", page));
  for (const char* tutorial : {"frmGKTS1", "frmGKTS2", "frmGKTS3", "frmGKTS5"})
    RegisterForm(tutorial, Fake(tutorial, calc));
  // Stands for a window whose construction fails. aWindowThatFailsToLoadIsReported expects the
  // exception to end in a message box and not to escape from the click.
  RegisterForm("frmBalun", {[]() -> QWidget* { throw std::runtime_error("no balun"); }, FormKind::MaximisedChild});
}

}  // namespace

class NavigationTest : public QObject, public FrameHarness {
  Q_OBJECT

  rafton::platform::ListBar* bar() { return frame->SSListBar1(); }
  QWidget* mainMenu() { return frame->FindForm("frmMainMenu"); }
  // The page's parent is its MDI subwindow, and that is the widget that gets maximised, so the
  // state is asked of it and not of the page.
  QWidget* mainMenuWindow() { return mainMenu() ? mainMenu()->parentWidget() : nullptr; }

 private slots:
  // Does not use the harness's Start, because some slots need the frame before Load. The recorder
  // exists before the frame is built, and the fakes are registered before a slot calls Load or
  // opens a window.
  void init() {
    ui = std::make_unique<rafton::UiRecorder>();
    frame = std::make_unique<frmRaftonmain>();
    RegisterFakes();
  }
  void cleanup() { Stop(); }

  void startUpGoesFromSplashToTheMainMenu() {
    frame->Load();
    // The QPointer shows later that the splash was destroyed: it turns null by itself, where a
    // plain pointer would dangle.
    QPointer<frmSplash> splash = frame->Splash();
    QVERIFY(splash && splash->isVisible());
    QVERIFY(!frame->isVisible());
    QCOMPARE(splash->StartupText(), QString("Loading . . . ."));
    QCOMPARE(splash->VersionText(), QString("Version 0.1.0"));
    auto* tmrSplash = frame->findChild<QTimer*>("tmrSplash");
    QVERIFY(tmrSplash->isActive());
    QCOMPARE(tmrSplash->interval(), 2000);

    // Runs the handler directly instead of waiting out the 2000 ms; the interval itself was
    // checked just above.
    frame->tmrSplash_Timer();
    QCOMPARE(splash->StartupText(), QString("Initializing calculations ...."));
    auto* tmrLoading = frame->findChild<QTimer*>("tmrLoading");
    QVERIFY(tmrLoading->isActive());
    QCOMPARE(tmrLoading->interval(), 2000);
    // The first timer changes the splash text and starts the second one. The frame stays hidden
    // until the second has fired.
    QVERIFY(!frame->isVisible());

    frame->tmrLoading_Timer();
    Flush();
    QVERIFY(frame->isVisible());
    QVERIFY(splash.isNull());
    QVERIFY(ShownOnScreen(mainMenu()));
    QVERIFY(mainMenuWindow()->isMaximized());
    QCOMPARE(mainMenu()->windowTitle(), QString("Rafton Main Menu"));
    // Counts the entries instead of looking at the last one, so the start-up sound must have
    // played exactly once.
    QVERIFY(std::count(ui->waves().begin(), ui->waves().end(), "rafton.wav") == 1);
    QVERIFY(frame->menuBar()->isVisible());
  }

  void aKeyOnTheSplashClosesIt() {
    frame->Load();
    QPointer<frmSplash> splash = frame->Splash();
    QTest::keyClick(splash, Qt::Key_A);
    Flush();
    QVERIFY(splash.isNull());
    // Both timer handlers still run after the splash has gone and must not depend on it. The frame
    // has to appear all the same.
    frame->tmrSplash_Timer();
    frame->tmrLoading_Timer();
    QVERIFY(frame->isVisible());
  }

  void listBarHoldsTheGroupsAndItemsInOrder() {
    frame->Load();
    const auto& groups = rafton::shell::ListBarGroups();
    QCOMPARE(bar()->GroupCount(), 7);
    int items = 0;
    for (int g = 1; g <= 7; ++g) {
      // The bar counts groups from 1 and the content table from 0, so group 7 is compared with
      // groups[6]. Items count from 0 in both.
      const auto& group = bar()->GroupAt(g);
      QCOMPARE(group.key.toStdString(), groups[g - 1].key);
      QCOMPARE(group.caption.toStdString(), groups[g - 1].caption);
      QCOMPARE(group.items.size(), static_cast<qsizetype>(groups[g - 1].items.size()));
      for (int i = 0; i < group.items.size(); ++i) {
        QCOMPARE(group.items[i].key.toStdString(), groups[g - 1].items[i].key);
        QCOMPARE(group.items[i].pictureKey.toStdString(), groups[g - 1].items[i].pictureKey);
      }
      items += group.items.size();
    }
    // A fixed total, because the loop above compares the bar with its own source table and would
    // not notice an item missing from both.
    QCOMPARE(items, 33);
    QCOMPARE(bar()->GroupAt(1).caption, QString("Orvex"));
    QCOMPARE(bar()->GroupAt(7).items[0].text, QString("Component Values"));
    QCOMPARE(bar()->GroupAt(7).items[1].text, QString("Engineering Constants"));
    QCOMPARE(bar()->GroupAt(7).items[2].text, QString("Complex Math RF Calculator"));
    QCOMPARE(bar()->GroupAt(3).items[4].text, QString("   FET Bias:   Source R"));
    QCOMPARE(bar()->CurrentGroup(), 1);
  }

  void windowsNotBuiltShowDisabled() {
    // Taken out before Load, so that the bar finds no form for the item when it is filled. The
    // item must then be disabled and ClickItem must return false.
    rafton::shell::UnregisterForm("frmFETbias");
    frame->Load();
    QVERIFY(bar()->IsItemEnabled("Passive-Microstrip"));
    QVERIFY(!bar()->IsItemEnabled("Active-FETbias"));
    QVERIFY(!bar()->ClickItem("Active-FETbias"));
  }

  void groupSoundRule() {
    frame->Load();
    // Counts again on every call, so each check sees the total so far: it goes from 0 to 1 on the
    // change to group 4 and stays at 1 afterwards.
    auto whooshes = [&] { return std::count(ui->waves().begin(), ui->waves().end(), "whoosh.wav"); };
    bar()->SetCurrentGroup(1);  // the first change, to group 1: silent
    QCOMPARE(whooshes(), 0);
    bar()->SetCurrentGroup(4);
    QCOMPARE(whooshes(), 1);
    bar()->SetCurrentGroup(4);  // already current: silent
    QCOMPARE(whooshes(), 1);
    rafton::SoundOn = false;
    bar()->SetCurrentGroup(2);
    QCOMPARE(whooshes(), 1);
  }

  void firstGroupChangeAwayFromGroupOneSounds() {
    frame->Load();
    bar()->SetCurrentGroup(3);
    QCOMPARE(ui->waves().back(), std::string("whoosh.wav"));
  }

  void calculatorOpensAloneAndF8ReturnsWithDefaults() {
    ReachMainMenu();
    QVERIFY(bar()->ClickItem("Passive-Microstrip"));
    auto* calc = dynamic_cast<FakeCalculator*>(frame->FindForm("frmMicrostrip"));
    QVERIFY(calc);
    QVERIFY(ShownOnScreen(calc));
    QVERIFY(calc->parentWidget()->isMaximized());
    QVERIFY(!bar()->isVisible());
    QVERIFY(!ShownOnScreen(mainMenu()));
    // The calculator brings its own menus, so the frame's hide.
    QVERIFY(!frame->menuBar()->isVisible());

    calc->box->setText("99");
    QPointer<FakeCalculator> gone = calc;
    // Sent to the text box and not to the window, as when a user is typing, so the form must get
    // F8 even though a child widget has the focus.
    QTest::keyClick(calc->box, Qt::Key_F8);
    Flush();
    QVERIFY(gone.isNull());
    QVERIFY(bar()->isVisible());
    QVERIFY(ShownOnScreen(mainMenu()));
    QVERIFY(mainMenuWindow()->isMaximized());
    QVERIFY(frame->menuBar()->isVisible());

    QVERIFY(bar()->ClickItem("Passive-Microstrip"));
    calc = dynamic_cast<FakeCalculator*>(frame->FindForm("frmMicrostrip"));
    // Shows 12 and not 99, because the window is built anew on each opening and keeps nothing from
    // the last one.
    QCOMPARE(calc->box->text(), QString("12"));
  }

  void returnFromItsOwnMenuIsSafe() {
    ReachMainMenu();
    bar()->ClickItem("Passive-Microstrip");
    auto* calc = dynamic_cast<FakeCalculator*>(frame->FindForm("frmMicrostrip"));
    QPointer<FakeCalculator> gone = calc;
    // The action belongs to the window it closes, so the window must outlive the trigger call;
    // destroying it at once would pull the menu and the running lambda away.
    calc->menuBar()->actions().first()->menu()->actions().first()->trigger();
    Flush();
    QVERIFY(gone.isNull());
    QVERIFY(bar()->isVisible());
    QVERIFY(ShownOnScreen(mainMenu()));
  }

  void informationPagesReplaceEachOtherBesideTheListBar() {
    ReachMainMenu();
    bar()->ClickItem("QV-Products");
    QVERIFY(ShownOnScreen(frame->FindForm("frmCarvellOstrand")));
    QVERIFY(!ShownOnScreen(mainMenu()));
    QVERIFY(bar()->isVisible());
    bar()->ClickItem("QV-Rafton");
    Flush();
    QVERIFY(!frame->FindForm("frmCarvellOstrand"));
    QVERIFY(ShownOnScreen(frame->FindForm("frmRaftoninfo")));
    QVERIFY(bar()->isVisible());
    QVERIFY(!ShownOnScreen(mainMenu()));
    // The frame's own return leaves the page loaded behind the main menu page.
    frame->ShowMainMenu();
    QVERIFY(frame->FindForm("frmRaftoninfo"));
    QVERIFY(ShownOnScreen(mainMenu()));
  }

  void tutorialShowsPageOneAndKeepsTheOthersHidden() {
    ReachMainMenu();
    bar()->ClickItem("QV-Rafton");
    // Opened over an information page, which must be unloaded, while the main menu page is just
    // hidden.
    bar()->ClickItem("Semiconductors-GKTS");
    Flush();
    for (const char* hidden : {"frmGKTS2", "frmGKTS3", "frmGKTS5"}) {
      QVERIFY2(frame->FindForm(hidden), hidden);
      QVERIFY2(!ShownOnScreen(frame->FindForm(hidden)), hidden);
    }
    QVERIFY(ShownOnScreen(frame->FindForm("frmGKTS1")));
    QVERIFY(!frame->FindForm("frmRaftoninfo"));
    QVERIFY(!bar()->isVisible());
    QVERIFY(!ShownOnScreen(mainMenu()));
  }

  void aWindowThatFailsToLoadIsReported() {
    ReachMainMenu();
    bar()->ClickItem("Passive-Balun");
    QCOMPARE(ui->boxes().size(), size_t(1));
    QCOMPARE(QString::fromStdString(ui->boxes()[0].text),
             QString("The window \"Balun\" could not be opened. You are back on the main menu."));
    QCOMPARE(ui->boxes()[0].icon, rafton::MsgIcon::Exclamation);
    QVERIFY(bar()->isVisible());
    QVERIFY(ShownOnScreen(mainMenu()));
  }

  void bannerShowsOnceAfterTheDelay() {
    ReachMainMenu();
    bar()->ClickItem("Passive-Microstrip");
    QWidget* calc = frame->FindForm("frmMicrostrip");
    QVERIFY(frame->tmrSpam()->isActive());
    QCOMPARE(frame->tmrSpam()->interval(), 1000);
    frame->tmrSpam_Timer();
    // isVisibleTo asks whether the widget would show if calc did, so the answer does not depend on
    // whether the frame is on screen.
    QVERIFY(calc->findChild<QWidget*>("picWeb")->isVisibleTo(calc));
    QVERIFY(calc->findChild<QWidget*>("lblWeb")->isVisibleTo(calc));
    // The handler stops its own timer, which is what makes the banner a single event.
    QVERIFY(!frame->tmrSpam()->isActive());
  }

  void developerChordAndHelpOnTheMainMenuPage() {
    ReachMainMenu();
    QWidget* page = mainMenu();
    QTest::keyClick(page, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(rafton::DevMode);
    QCOMPARE(page->windowTitle(), QString("Rafton Main Menu dev"));
    // Three near misses: one modifier too many, then Shift missing, then Ctrl missing. The mark
    // must still be on after them.
    QTest::keyClick(page, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    QTest::keyClick(page, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(page, Qt::Key_D, Qt::ShiftModifier);
    QVERIFY(rafton::DevMode);
    QTest::keyClick(page, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!rafton::DevMode);
    QCOMPARE(page->windowTitle(), QString("Rafton Main Menu"));
    QTest::keyClick(page, Qt::Key_F1, Qt::ShiftModifier | Qt::ControlModifier);
    // The extra modifiers do not matter for F1: the main menu page asks for topic 1, and asks
    // once.
    QCOMPARE(ui->helpTopics(), std::vector<int>{1});
  }

  void licenseAgreementMissingNamesBothFiles() {
    ReachMainMenu();
    // A folder that does not exist, so neither licence file can be found and the message has to
    // name both.
    rafton::AppPath = "/nonexistent";
    frame->findChild<QAction*>("mnuHelpSystem")->trigger();
    QCOMPARE(ui->boxes().size(), size_t(1));
    QCOMPARE(QString::fromStdString(ui->boxes()[0].text),
             QString("See license \"Rafton License Agreement.rtf\" or \"Rafton License Agreement.txt\" in Rafton "
                     "installation directory"));
    QCOMPARE(QString::fromStdString(ui->boxes()[0].title), QString("Rafton"));
  }

  void screenshot() {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    ReachMainMenu();
    bar()->SetCurrentGroup(4);
    QTest::qWait(50);
    frame->grab().save(dir + "/frame.png");
    // A separate splash on the stack, because the frame's own has gone by the time the main menu
    // is reached.
    frmSplash splash;
    splash.SetStartupText("Loading . . . .");
    splash.show();
    splash.grab().save(dir + "/splash.png");
  }
};

QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
