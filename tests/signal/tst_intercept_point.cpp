/*
 * Drives the intermodulation window through its options, boxes and keys, and checks which of the
 * paired input and output boxes show, which are read-only, and what a calculation writes to the
 * result box and the graph. init opens a window in a newly started frame before a test, and
 * cleanup stops it after. The layouts are tested against one set of levels in kLevels: two levels
 * are filled in and the third must come out. Calculations report through the status panels and the
 * ui record, which is cleared before messages are counted.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <map>
#include <string>
#include <vector>

#include "library/shared_state.h"
#include "platform/flag_bad_input.h"
#include "platform/list_bar.h"
#include "platform/status_panels.h"
#include "signal/frm_intercept_point.h"
#include "signal/intercept_calc.h"
#include "support/window_checks.h"
#include "support/window_harness.h"

using rafton::platform::BoxBackColor;
using rafton::platform::kBadInputColor;
using rafton::platform::kBoxColor;
using rafton::platform::SetBoxBackColor;
using rafton::platform::StatusPanel;

namespace {

const char kInterceptPointKey[] = "Signal-Intermodulation";
// Input and output box of the IP3, the tone and the IM level, in pairs; the reference options pick
// which one of a pair shows.
const char* const kLevelBoxes[] = {"txtIIP3", "txtOIP3", "txtPsig1In", "txtPsig1Out", "txtIM1in", "txtIM1out"};
const char* const kAllLevelBoxes[] = {"txtIIP3",    "txtOIP3",     "txtPsig1In", "txtPsig1Out", "txtPsig2In",
                                      "txtPsig2Out", "txtIM1in",    "txtIM1out",  "txtIM2in",    "txtIM2out"};

// One consistent set of levels with the gain 13.6: every box of the six
// holds its value in each layout, given or computed.
const std::map<std::string, QString> kLevels = {
    {"txtIIP3", "10.5"},  {"txtOIP3", "24.1"},     {"txtPsig1In", "-30"},
    {"txtPsig1Out", "-16.4"}, {"txtIM1in", "-111"}, {"txtIM1out", "-97.4"},
};

}  // namespace

// The quantity option makes both boxes of one pair computed, which means read-only; the other two
// pairs are given, which means editable. The reference options then choose the box of a pair that
// shows. Object names with a number in brackets, such as optIP3ref(1), are members of one option
// group; for the references 0 is the input and 1 the output.
class InterceptPointTest : public QObject, public WindowHarness<frmIP3> {
  Q_OBJECT

  frmIP3* open() {
    form = Open<frmIP3>(kInterceptPointKey, "frmIP3");
    if (form) QTest::qWait(1);
    return form;
  }
  using WindowHarness<frmIP3>::box;
  // The using line above keeps the harness's own box in reach. Without it this overload would hide
  // that one, name.c_str() would turn back into a std::string, and the call would go round
  // forever.
  QLineEdit* box(const std::string& name) const { return box(name.c_str()); }
  QRadioButton* option(const QString& name) const { return form->findChild<QRadioButton*>(name); }
  void click(const QString& name) { ClickMark(option(name)); }
  bool shown(const QWidget* w) const { return w->isVisibleTo(form); }
  bool given(const char* name) const { return frmIP3::IsGiven(box(name)); }
  void f4() { QTest::keyClick(form->cmdCalculate, Qt::Key_F4); }
  // The state before a calculation and after a refused one: the panels are hidden and also empty
  // of text, so no old message waits in a hidden panel.
  void expectNoStatus() const {
    for (StatusPanel* p : {form->StatusPanel1, form->StatusPanel2, form->StatusPanel3}) {
      QVERIFY(!shown(p));
      QVERIFY(p->Text().isEmpty());
    }
  }
  void expectNormal() const {
    QVERIFY(shown(form->StatusPanel1));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("grn"));
    QVERIFY(!shown(form->StatusPanel3));
  }
  // Texts of the graph in a fixed order: intercept point, tone, IM level in dBm, IM level relative
  // to the tone in dBc.
  QStringList graph() const {
    return {box("txtGraphIP3")->text(), box("txtGraphPsig1")->text(), box("txtGraphIM1dBm")->text(),
            box("txtGraphIM1dBC")->text()};
  }

 private slots:
  void init() {
    Start();
    QVERIFY(open());
  }
  void cleanup() {
    form = nullptr;
    Stop();
  }

  void eachCalculationEmptiesTheLibraryErrorText() {
    // LastErrorText is shared outside the window, so a text left there by other code would still
    // be found after a good calculation if the run did not empty it.
    rafton::LastErrorText = "old math error";
    f4();
    QVERIFY(rafton::LastErrorText.empty());
  }

  void opensInItsStartState() {
    QCOMPARE(MissingBox(form, rafton::signal::LevelBoxes()), QString());
    QVERIFY(frame->SSListBar1()->IsItemEnabled(kInterceptPointKey));
    QCOMPARE(form->windowTitle(), QString("IM3 Calculator"));
    QCOMPARE(label("lblTitle")->text(), QString("Intermodulation Calculator"));
    QVERIFY(form->parentWidget()->isMaximized());
    QCOMPARE(form->HelpContextID, 5);

    // Rows: OIP3 at the output, the tone at the input, the IM at the output.
    const std::map<std::string, bool> rowShown = {
        {"txtIIP3", false}, {"txtOIP3", true},    {"txtPsig1In", true}, {"txtPsig1Out", false},
        {"txtPsig2In", false}, {"txtPsig2Out", false}, {"txtIM1in", false}, {"txtIM1out", true},
        {"txtIM2in", false},   {"txtIM2out", false}};
    for (const auto& [name, visible] : rowShown) QCOMPARE(shown(box(name)), visible);
    QVERIFY(shown(label("lblOIP3")) && shown(label("lblDBmOIP3")));
    QVERIFY(!shown(label("lblIIP3")) && !shown(label("lblDBmIIP3")));
    QVERIFY(given("txtOIP3") && given("txtPsig1In"));
    for (const char* name : {"txtIIP3", "txtPsig1Out", "txtIM1in", "txtIM1out"}) {
      QVERIFY(!given(name));
      QVERIFY(box(name)->text().isEmpty());
    }
    QCOMPARE(box("txtGain")->text(), QString("13.6"));
    QCOMPARE(box("txtOIP3")->text(), QString("24.1"));
    QCOMPARE(box("txtPsig1In")->text(), QString("-30"));

    // Choices: 1 Output, 2 Input, 3 Output, 5 IM level, graph Output; the
    // level choice is hidden behind the note.
    for (const char* name : {"optIP3ref(1)", "optSignalRef(0)", "optIMRef(1)", "optCalculate(1)", "optGraphRef(1)",
                             "optSignalLevel(0)"})
      QVERIFY2(option(name)->isChecked(), name);
    QVERIFY(!shown(option("optSignalLevel(0)")) && !shown(option("optSignalLevel(1)")));
    QVERIFY(!shown(label("lblInstruction1")) && !shown(label("lblEqualOnly")));
    QVERIFY(shown(label("lblEqualNote")));

    // The diagram: captions renamed, the second-signal items hidden, no values.
    QCOMPARE(label("lblGraphPsig1")->text(), QString("Sig ="));
    QCOMPARE(label("lblGraphIM1dBm")->text(), QString("IM ="));
    QCOMPARE(label("lblGraphIM1dBC")->text(), QString("IM ="));
    for (const char* name : {"txtGraphPsig2", "txtGraphIM2dBm", "txtGraphIM2dBC"}) QVERIFY(!shown(box(name)));
    for (const char* name : {"linPsig2X", "linPsig2Y", "linIM2"}) QVERIFY(!shown(form->findChild<QWidget*>(name)));
    QVERIFY(shown(form->findChild<QWidget*>("linIP3")));
    for (const QString& text : graph()) QVERIFY(text.isEmpty());
    expectNoStatus();
    QVERIFY(!BannerUpTooSoon(shown(form->picWeb)));

    // Menus as the user sees them.
    QCOMPARE(action("menFileExitProgram")->text(), QString("E&xit"));
    QCOMPARE(action("mnuCalculateIntermods")->text(), QString("&Calculate Intermods"));
    QCOMPARE(action("menHelpIP3")->text(), QString("Intercept Point &Help"));
    for (const char* hidden : {"mnuFilePrint", "mnuFilePreview", "mnuFilePageSetup", "mnuHelpKeyboard",
                               "mnuOptionsWindow"})
      QVERIFY2(!action(hidden)->isVisible(), hidden);
  }

  void startUpValuesCalculate() {
    f4();
    QCOMPARE(box("txtIM1out")->text(), QString("-97.4"));
    // At the output the tone is -30 + 13.6 = -16.4 and the IM level 3 * -16.4 - 2 * 24.1 = -97.4.
    // The last entry is the distance between them, -97.4 + 16.4 = -81.
    QCOMPARE(graph(), (QStringList{"24.1", "-16.4", "-97.4", "-81"}));
    expectNormal();
    QVERIFY(shown(form->picWeb));
    QVERIFY(ui->waves().empty());

    // The graph at the input: a mouse release on the option calculates.
    click("optGraphRef(0)");
    Flush();
    // Referred to the input, the three levels are each 13.6 lower; the distance of -81 stays, as
    // the gain drops out of it.
    QCOMPARE(graph(), (QStringList{"10.5", "-30", "-111", "-81"}));
  }

  void everyLayoutCalculatesFromItsShownBoxes() {
    // Index 0 asks for the IP3, 1 for the IM level and 2 for the tone; computedPair follows the
    // same order.
    const char* quantities[] = {"optCalculate(0)", "optCalculate(1)", "optCalculate(2)"};
    const char* computedPair[3][2] = {{"txtIIP3", "txtOIP3"}, {"txtIM1in", "txtIM1out"}, {"txtPsig1In", "txtPsig1Out"}};
    int layouts = 0;
    for (int q = 0; q < 3; ++q) {
      for (int ip = 0; ip < 2; ++ip) {
        for (int sig = 0; sig < 2; ++sig) {
          for (int im = 0; im < 2; ++im) {
            click(quantities[q]);
            click(QString("optIP3ref(%1)").arg(ip));
            click(QString("optSignalRef(%1)").arg(sig));
            click(QString("optIMRef(%1)").arg(im));
            const QString where = QString("quantity %1, refs %2%3%4").arg(q).arg(ip).arg(sig).arg(im);
            const std::string shownBoxes[] = {ip == 0 ? "txtIIP3" : "txtOIP3", sig == 0 ? "txtPsig1In" : "txtPsig1Out",
                                              im == 0 ? "txtIM1in" : "txtIM1out"};
            // shownBoxes holds IP3, tone and IM level, which is not the order of the quantities: q
            // = 1 takes entry 2 and q = 2 takes entry 1.
            const std::string resultBox = q == 0 ? shownBoxes[0] : q == 1 ? shownBoxes[2] : shownBoxes[1];
            // Exactly one box of each pair shows; the result box is read-only.
            for (const char* name : kLevelBoxes) {
              const bool isShown = std::find(std::begin(shownBoxes), std::end(shownBoxes), name) != std::end(shownBoxes);
              QVERIFY2(shown(box(name)) == isShown, qPrintable(where + " " + name));
              const bool computed = name == std::string(computedPair[q][0]) || name == std::string(computedPair[q][1]);
              // A hidden box may still have an older state, so only the shown ones are checked.
              if (isShown) QVERIFY2(given(name) == !computed, qPrintable(where + " " + name));
            }
            QVERIFY(box(resultBox)->text().isEmpty());
            // Only the shown given boxes are filled; the hidden ones are left empty.
            for (const char* name : kLevelBoxes) {
              // An empty hidden box cannot supply a level, so a right result proves that the run
              // used the shown boxes.
              if (!shown(box(name)) && given(name)) box(name)->clear();
            }
            for (const std::string& name : shownBoxes)
              if (name != resultBox) box(name)->setText(kLevels.at(name));
            ui->Clear();
            f4();
            QVERIFY2(ui->boxes().empty(), qPrintable(where));
            // All layouts must give back the same set. With q = 0 at the input the IP3 is -30 +
            // (-30 + 111) / 2 = 10.5; with q = 2 the tone is (-111 + 2 * 10.5) / 3 = -30.
            QCOMPARE(box(resultBox)->text(), kLevels.at(resultBox));
            QCOMPARE(graph(), (QStringList{"24.1", "-16.4", "-97.4", "-81"}));
            expectNormal();
            ++layouts;
          }
        }
      }
    }
    QCOMPARE(layouts, 24);
  }

  void quantityRuleSetsBothBoxesOfEveryPair() {
    // A result has to be there first, or the checks that the graph and the status survive the
    // click would prove nothing.
    f4();
    click("optCalculate(0)");
    // Both IP3 boxes empty and read-only; tone and IM boxes of both columns editable.
    for (const char* name : {"txtIIP3", "txtOIP3"}) {
      QVERIFY(!given(name));
      QVERIFY(box(name)->text().isEmpty());
    }
    for (const char* name : {"txtPsig1In", "txtPsig1Out", "txtIM1in", "txtIM1out"}) QVERIFY(given(name));
    // Nothing was calculated: the graph and the status keep the last result.
    QCOMPARE(graph(), (QStringList{"24.1", "-16.4", "-97.4", "-81"}));
    expectNormal();

    // Back to "IM level": the IP3 boxes come back editable but stay empty.
    click("optCalculate(1)");
    for (const char* name : {"txtIIP3", "txtOIP3"}) {
      QVERIFY(given(name));
      QVERIFY(box(name)->text().isEmpty());
    }
    QVERIFY(!given("txtIM1in") && !given("txtIM1out"));
    // The -97.4 result is gone: making a pair the computed one empties both of its boxes, while a
    // change of reference alone does not.
    QVERIFY(box("txtIM1out")->text().isEmpty());
  }

  void referenceRuleKeepsTheHiddenBox() {
    click("optIP3ref(0)");
    QVERIFY(shown(box("txtIIP3")) && !shown(box("txtOIP3")));
    QVERIFY(given("txtIIP3"));
    QVERIFY(box("txtIIP3")->text().isEmpty());  // no value converted with the gain
    QCOMPARE(box("txtOIP3")->text(), QString("24.1"));
    QVERIFY(given("txtOIP3"));  // the hidden box keeps its state

    // The IM reference while "IM level" is the quantity: the other box shows
    // read-only and empty; the last result stays in the box now hidden.
    click("optIP3ref(1)");
    f4();
    click("optIMRef(0)");
    QVERIFY(shown(box("txtIM1in")) && !given("txtIM1in"));
    QVERIFY(box("txtIM1in")->text().isEmpty());
    QCOMPARE(box("txtIM1out")->text(), QString("-97.4"));
  }

  void rulesWhitenEveryLevelBoxButTheGain() {
    for (const char* name : kAllLevelBoxes) SetBoxBackColor(box(name), kBadInputColor);
    SetBoxBackColor(box("txtGain"), kBadInputColor);
    click("optSignalRef(1)");
    for (const char* name : kAllLevelBoxes) QCOMPARE(BoxBackColor(box(name)), kBoxColor);
    QCOMPARE(BoxBackColor(box("txtGain")), kBadInputColor);
    // Editing a box whitens that box only.
    SetBoxBackColor(box("txtOIP3"), kBadInputColor);
    box("txtGain")->setText("10");
    QCOMPARE(BoxBackColor(box("txtGain")), kBoxColor);
    QCOMPARE(BoxBackColor(box("txtOIP3")), kBadInputColor);
  }

  void refusedBoxesStopTheCalculation() {
    struct Case {
      const char* box;
      const char* text;
      const char* message;
    };
    const Case cases[] = {
        {"txtGain", "", "Input not optional"},
        {"txtOIP3", "abc", "Input must be numeric value"},
        {"txtPsig1In", "300.5", "Input value too high.  Must be <  300"},
    };
    for (const Case& c : cases) {
      // The window is returned at the end of a round, so the next case starts from the load values
      // with one bad box alone.
      QVERIFY(open());
      box(c.box)->setText(c.text);
      ui->Clear();
      f4();
      QCOMPARE(ui->boxes().size(), std::size_t{1});
      QCOMPARE(ui->boxes()[0].text, std::string(c.message));
      QCOMPARE(ui->boxes()[0].title, std::string("Oops... Invalid input."));
      QCOMPARE(BoxBackColor(box(c.box)), kBadInputColor);
      QVERIFY(box("txtIM1out")->text().isEmpty());
      expectNoStatus();
      form->ReturnToMainMenu();
      Flush();
    }
    QVERIFY(open());
    // Both limits of the gain are themselves accepted. The result box is emptied before the run,
    // so a text in it can only be new.
    for (const char* text : {"-300", "0", "300"}) {
      box("txtGain")->setText(text);
      box("txtIM1out")->clear();
      ui->Clear();
      f4();
      QVERIFY(ui->boxes().empty());
      QVERIFY(!box("txtIM1out")->text().isEmpty());
    }
  }

  void hiddenBoxesNeverBlockTheCalculation() {
    // After the start-up calculation, "Psig level" checks no hidden box.
    f4();
    // The IM box keeps its -97.4, now as an editable input. With OIP3 at 24.1 the tone at the
    // output is (-97.4 + 48.2) / 3 = -16.4, or -30 at the input.
    click("optCalculate(2)");
    box("txtIIP3")->setText("500");  // hidden, editable, out of range
    ui->Clear();
    f4();
    QVERIFY(ui->boxes().empty());
    QCOMPARE(box("txtPsig1In")->text(), QString("-30"));
    QCOMPARE(BoxBackColor(box("txtIIP3")), kBoxColor);
    expectNormal();
  }

  void toneAboveTheInterceptCautions() {
    box("txtPsig1In")->setText("20");
    f4();
    // The tone is 20 + 13.6 = 33.6 at the output, above the intercept of 24.1, so the IM level 3 *
    // 33.6 - 2 * 24.1 = 52.6 passes the tone by 19. The values are still written, with a caution
    // and not a refusal.
    QCOMPARE(box("txtIM1out")->text(), QString("52.6"));
    QCOMPARE(graph(), (QStringList{"24.1", "33.6", "52.6", "19"}));
    QVERIFY(shown(form->StatusPanel1));
    QCOMPARE(form->StatusPanel1->Text(), QString("Math correct but IM level > Signal level."));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("yel"));
    QCOMPARE(ui->waves(), std::vector<std::string>{"ding.wav"});
    QVERIFY(!shown(form->picWeb));
  }

  void graphReferenceCalculatesOnMouseReleaseOnly() {
    // Tells whether a calculation ran since the last call: the result box is emptied after
    // reading, so a text found next time must be new. Flush comes first so that pending events are
    // handled.
    auto calculated = [&] {
      Flush();
      const bool done = !box("txtIM1out")->text().isEmpty();
      box("txtIM1out")->clear();
      return done;
    };
    // Clicking the selected option changes no selection, so the calculation must hang on the mouse
    // release itself.
    ClickMark(option("optGraphRef(1)"));  // the member already selected
    QVERIFY(calculated());
    ClickMark(option("optGraphRef(0)"), Qt::RightButton);
    QVERIFY(calculated());
    option("optGraphRef(1)")->setFocus();
    // An arrow key moves the selection within the group without a mouse event, so the graph
    // reference changes and nothing is calculated.
    QTest::keyClick(option("optGraphRef(1)"), Qt::Key_Up);
    QVERIFY(option("optGraphRef(0)")->isChecked());
    QVERIFY(!calculated());
  }

  void keysButtonsAndMenus() {
    QTest::keyClick(box("txtGain"), Qt::Key_F4, Qt::ShiftModifier);
    QCOMPARE(box("txtIM1out")->text(), QString("-97.4"));
    box("txtIM1out")->clear();
    QTest::mouseClick(form->cmdCalculate, Qt::LeftButton);
    QCOMPARE(box("txtIM1out")->text(), QString("-97.4"));
    box("txtIM1out")->clear();
    action("mnuCalculateIntermods")->trigger();
    QCOMPARE(box("txtIM1out")->text(), QString("-97.4"));

    QTest::keyClick(box("txtGain"), Qt::Key_F1, Qt::ShiftModifier);
    action("menHelpIP3")->trigger();
    QCOMPARE(ui->helpTopics(), (std::vector<int>{5, 5}));

    // F8 returns; the next opening starts from the load state.
    click("optCalculate(0)");
    QPointer<frmIP3> gone = form;
    QTest::keyClick(box("txtGain"), Qt::Key_F8, Qt::ShiftModifier);
    Flush();
    QVERIFY(gone.isNull());
    QVERIFY(frame->SSListBar1()->isVisible());
    QVERIFY(open());
    // The quantity was switched to the IP3 before F8, so finding the IM level selected shows that
    // the choice was not kept.
    QVERIFY(option("optCalculate(1)")->isChecked());
    QCOMPARE(box("txtOIP3")->text(), QString("24.1"));
    QVERIFY(given("txtOIP3"));
    action("menFileReturn")->trigger();
    Flush();
    QVERIFY(!frame->FindForm("frmIP3"));
  }

  void decimalCommaLocale() {
    form->ReturnToMainMenu();
    RestartIn(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(open());
    QCOMPARE(box("txtGain")->text(), QString("13,6"));
    QCOMPARE(box("txtOIP3")->text(), QString("24,1"));
    f4();
    QCOMPARE(box("txtIM1out")->text(), QString("-97,4"));
    // The default locale is process-wide, so it is set back for the tests that follow.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }

  void screenshots() {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    frame->resize(1280, 800);
    Flush();
    f4();
    QTest::qWait(1200);
    frame->grab().save(dir + "/intercept_point.png");
    click("optCalculate(0)");
    click("optIP3ref(0)");
    box("txtIM1out")->setText("-97.4");
    box("txtPsig1In")->setText("20");
    f4();
    QTest::qWait(50);
    frame->grab().save(dir + "/intercept_point_caution.png");
  }
};

// As the class with Q_OBJECT is defined in this .cpp file, its generated .moc has to be included
// after the definition.
QTEST_MAIN(InterceptPointTest)
#include "tst_intercept_point.moc"
