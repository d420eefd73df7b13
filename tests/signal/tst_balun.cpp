/*
 * Drives the balun window as a user would, through keys, menus and text boxes, and compares what
 * its labels and boxes then show. The init slot starts a main frame and opens the window before a
 * test, and cleanup stops it after, so a test begins from the default inputs. Message boxes,
 * sounds and help topics are read back from the harness's ui record. DevMode and the default
 * locale outlive a window, so the tests that change them set them back at their end.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "library/shared_state.h"
#include "platform/flag_bad_input.h"
#include "platform/list_bar.h"
#include "platform/status_panels.h"
#include "platform/twips.h"
#include "shell/frm_info.h"
#include "signal/frm_balun.h"
#include "signal/balun_design.h"
#include "support/window_harness.h"

using rafton::platform::BoxBackColor;
using rafton::platform::kBadInputColor;
using rafton::platform::kBoxColor;

// Names ending in _2 belong to the second solution, which shows copies of the inputs entered for
// the first.
class BalunTest : public QObject, public WindowHarness<frmBalun> {
  Q_OBJECT

  frmBalun* open() {
    form = Open<frmBalun>("Passive-Balun", "frmBalun");
    if (form) QTest::qWait(1);
    return form;
  }
  QWidget* img(const char* name) const { return form->findChild<QWidget*>(name); }
  bool shown(const char* name) const { return img(name)->isVisibleTo(form); }
  // Which shunt symbols show, for both solutions alike.
  void expectElements(const char* load, const char* resonant) {
    // An empty string stands for no symbol: neither C nor L then matches, and the value label must
    // be hidden too. With "C" or "L" that symbol and the label must show. A failed QCOMPARE
    // returns from this helper only, so the calling test goes on to its next line.
    for (const QString& n : {QString(), QString("_2")}) {
      const QByteArray s = n.toLatin1();
      QCOMPARE(shown(("imgLoadC" + s).constData()), QString(load) == "C");
      QCOMPARE(shown(("imgLoadL" + s).constData()), QString(load) == "L");
      QCOMPARE(shown(("lblLoadLC" + s).constData()), QString(load) != "");
      QCOMPARE(shown(("imgResonantC" + s).constData()), QString(resonant) == "C");
      QCOMPARE(shown(("imgResonantL" + s).constData()), QString(resonant) == "L");
      QCOMPARE(shown(("lblResonantLC" + s).constData()), QString(resonant) != "");
    }
  }

 private slots:
  void init() {
    // The frame has to run before a window can open in it. If the window does not open, the check
    // below fails and the test itself is not run.
    Start();
    QVERIFY(open());
  }
  void cleanup() {
    form = nullptr;
    Stop();
  }

  void opensWithItsDefaultsAndNoResults() {
    QCOMPARE(MissingBox(form, rafton::signal::BalunBoxes()), QString());
    QVERIFY(frame->SSListBar1()->IsItemEnabled("Passive-Balun"));
    QCOMPARE(form->windowTitle(), QString::fromUtf8("180\u00B0 Balun"));
    QCOMPARE(form->HelpContextID, 19);
    QCOMPARE(form->palette().color(QPalette::Window), QColor(241, 227, 187));
    QCOMPARE(box("txtRg")->text(), QString("50"));
    QCOMPARE(box("txtFreq")->text(), QString("1000"));
    QCOMPARE(box("txtCparasitic")->text(), QString("0"));
    for (const char* name : {"lblL1", "lblC4", "lblRparallel", "lblL1_2", "lblRparallel_2"})
      QVERIFY(label(name)->text().isEmpty());
    expectElements("", "");
    QVERIFY(!box("txtRg_2")->isEnabled());
    QVERIFY(!box("txtPantone")->isVisibleTo(form) && !box("txtColorPantone")->isVisibleTo(form));
    QVERIFY(!form->StatusPanel1->isVisibleTo(form));
    QStringList menus;
    for (QAction* m : form->menuBar()->actions()) menus << m->text();
    QCOMPARE(menus, (QStringList{"&File", "&Calculate", "&Application Examples", "&Tutorial", "&Help"}));
    QCOMPARE(action("mnuFileExit")->text(), QString("E&xit"));
    QVERIFY(!action("mnuCustomizePreferences"));
    // The button stands right of the usual place, but whole inside the window.
    QPushButton* ret = form->cmdReturnMainMenu;
    QVERIFY(ret->geometry().right() < form->centralWidget()->width());
  }

  void calculatesTheDefaults() {
    QTest::keyClick(box("txtRg"), Qt::Key_F4);
    QCOMPARE(label("lblRparallel")->text(), QString("50.0\nOhms"));
    QCOMPARE(label("lblRparallel_2")->text(), QString("50.0\nOhms"));
    // At 1 GHz, 50 ohms of reactance is 50 / (2 pi 1e9) = 7.96 nH or 1 / (2 pi 1e9 * 50) = 3.18
    // pF, which round to the 8.0 nH and 3.2 pF expected here.
    for (const char* name : {"lblL1", "lblL2", "lblL1_2", "lblL2_2"}) QCOMPARE(label(name)->text(), QString("8.0 nH"));
    for (const char* name : {"lblC1", "lblC2", "lblC3", "lblC4", "lblC2_2", "lblC3_2"})
      QCOMPARE(label(name)->text(), QString("3.2 pF"));
    expectElements("", "");
    QCOMPARE(box("txtRg_2")->text(), QString("50"));
    QCOMPARE(form->focusWidget(), form->cmdCalculate);
    QVERIFY(ui->boxes().empty() && ui->waves().empty());
  }

  void examplesFillTheInfoBoxAndCalculate() {
    action("mnuAppExample2")->trigger();
    Flush();
    auto* info = qobject_cast<frmInfo*>(frame->FindForm("frmInfo"));
    QVERIFY(info);
    QCOMPARE(info->windowTitle(), QString("Balun Design"));
    QCOMPARE(info->lblFrmHeaderText()->text(), QString("Example 2"));
    QVERIFY(info->lblFrmInfoText()->text().startsWith("This example shows how Rafton's"));
    QCOMPARE(label("lblRparallel")->text(), QString("200.0\nOhms"));
    QCOMPARE(label("lblL1")->text(), QString("75.8 nH"));
    QCOMPARE(label("lblC3_2")->text(), QString("7.6 pF"));
    expectElements("", "");

    // Example 1 into the same box, moved back to its place.
    info->move(400, 300);
    action("mnuAppExample1")->trigger();
    Flush();
    // The same pointer means that the open box was reused and not replaced by a second one.
    QCOMPARE(qobject_cast<frmInfo*>(frame->FindForm("frmInfo")), info);
    QCOMPARE(info->lblFrmHeaderText()->text(), QString("Example 1"));
    QCOMPARE(info->pos(), QPoint(rafton::platform::TwipsToPixels(105), rafton::platform::TwipsToPixels(105)));
    QCOMPARE(box("txtCparasitic")->text(), QString("0.5"));
    QCOMPARE(box("txtXload_2")->text(), QString("-133"));
    QCOMPARE(box("txtCparasitic_2")->text(), QString("0.5"));
    // The values fit a load of 66 - j133 ohms at 1750 MHz. In parallel form that is (66^2 + 133^2)
    // / 66 = 334.0 ohms beside 22045 / 133 = 165.8 ohms of capacitive reactance, or 548.7 fF. With
    // the 0.5 pF of Cparasitic the sum is 1048.7 fF, which 7.9 nH resonates.
    QCOMPARE(label("lblRparallel")->text(), QString("334.0\nOhms"));
    QCOMPARE(label("lblLoadLC")->text(), QString("548.7\nfF"));
    QCOMPARE(label("lblResonantLC_2")->text(), QString("7.9\nnH"));
    QCOMPARE(label("lblL2_2")->text(), QString("11.8 nH"));
    QCOMPARE(label("lblC4")->text(), QString("703.7 fF"));
    expectElements("C", "L");

    // An inductive load shows its inductor, and X = 0 neither element.
    box("txtXload")->setText("50");
    box("txtCparasitic")->setText("0");
    action("mnuCalculateValues")->trigger();
    expectElements("L", "C");
    box("txtXload")->setText("0");
    QTest::mouseClick(form->cmdCalculate, Qt::LeftButton);
    expectElements("", "");
    // The text is from the run with X = 50: (66^2 + 50^2) / 50 = 137.1 ohms, or 12.5 nH at 1750
    // MHz.
    QCOMPARE(label("lblLoadLC")->text(), QString("12.5\nnH"));  // a hidden label keeps its text
  }

  void aBadBoxLeavesTheResults() {
    QTest::keyClick(box("txtRg"), Qt::Key_F4);
    box("txtCparasitic")->setText("-1");
    ui->Clear();
    QTest::keyClick(box("txtRg"), Qt::Key_F4);
    QCOMPARE(ui->boxes().size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(ui->boxes()[0].text), QString("Input value too low. Must be > or =  0"));
    QCOMPARE(BoxBackColor(box("txtCparasitic")), kBadInputColor);
    QCOMPARE(form->focusWidget(), box("txtCparasitic"));
    QCOMPARE(label("lblL1")->text(), QString("8.0 nH"));
    // The copy still holds the last accepted input, so the refused run wrote neither new results
    // nor this copy.
    QCOMPARE(box("txtCparasitic_2")->text(), QString("0"));
    QTest::keyClick(box("txtCparasitic"), Qt::Key_0);
    QCOMPARE(BoxBackColor(box("txtCparasitic")), kBoxColor);
  }

  void helpKeysAndReturn() {
    QTest::keyClick(box("txtRg"), Qt::Key_F1);
    action("mnuTutorialBalun")->trigger();
    QTest::keyClick(box("txtRg"), Qt::Key_F1);
    action("mnuHelpBalun")->trigger();
    QTest::keyClick(box("txtRg"), Qt::Key_F1);
    // F1 opens the topic chosen last: 19 at the start, 18 once the tutorial has been opened, and
    // 19 again after the Help item.
    QCOMPARE(ui->helpTopics(), (std::vector<int>{19, 18, 18, 19, 19}));
    // Arrows outside developer mode leave the colour alone.
    QTest::keyClick(box("txtRg"), Qt::Key_Up);
    QCOMPARE(form->palette().color(QPalette::Window), QColor(241, 227, 187));
    QPointer<frmBalun> gone = form;
    QTest::keyClick(box("txtRg"), Qt::Key_F8);
    Flush();
    QVERIFY(gone.isNull());
    QVERIFY(frame->SSListBar1()->isVisible());
  }

  void developerColourChooser() {
    form->ReturnToMainMenu();
    Flush();
    // DevMode has to be set before the window opens, so the one from init is closed first.
    rafton::DevMode = true;
    QVERIFY(open());
    QVERIFY(box("txtColorPantone")->isVisibleTo(form));
    QCOMPARE(box("txtPantone")->text(), QString("Pantone"));
    QLineEdit* number = box("txtColorPantone");
    number->setText("1");
    QCOMPARE(box("txtPantone")->text(), QString(" PMS1805 RGB(170, 39, 47)"));
    number->setText("12");
    QCOMPARE(form->palette().color(QPalette::Window), QColor(172, 103, 94));
    // 37 is past the last colour, so the window keeps the one of number 12.
    number->setText("37");
    QCOMPARE(form->palette().color(QPalette::Window), QColor(172, 103, 94));
    number->setText("36");
    // The numbers run from 0 to 36 and the arrows wrap round: Up from 36 gives 0, Down from 0
    // gives 36. The keys work with the focus in another box.
    QTest::keyClick(box("txtRg"), Qt::Key_Up);
    QCOMPARE(number->text(), QString("0"));
    QCOMPARE(box("txtPantone")->text(), QString(" White"));
    QTest::keyClick(box("txtRg"), Qt::Key_Down);
    QCOMPARE(number->text(), QString("36"));
    QCOMPARE(box("txtPantone")->text(), QString(" Cool Grey 11 RGB(77, 79, 83)"));
    QCOMPARE(form->palette().color(QPalette::Window), QColor(77, 79, 83));
    // The disabled copy keeps the window's first colour and does not follow the chosen one.
    QCOMPARE(rafton::platform::BoxBackColor(box("txtRg_2")), QColor(241, 227, 187));
    rafton::DevMode = false;
  }

  void decimalCommaLocale() {
    // A frame started under a decimal-comma locale writes the copies with commas.
    form->ReturnToMainMenu();
    RestartIn(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(open());
    box("txtRg")->setText("50,5");
    QTest::keyClick(box("txtRg"), Qt::Key_F4);
    QCOMPARE(box("txtRg_2")->text(), QString("50,5"));
    QVERIFY(ui->boxes().empty());
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }

  void screenshots() {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    action("mnuAppExample1")->trigger();
    Flush();
    if (QWidget* info = frame->FindForm("frmInfo")) info->close();
    Flush();
    QTest::qWait(50);
    frame->grab().save(dir + "/balun_example1.png");
  }
};

// The .moc include has to stay after the class, because Q_OBJECT is used in a .cpp file and the
// generated code needs the full class definition.
QTEST_MAIN(BalunTest)
#include "tst_balun.moc"
