/*
 * Drives the shared line calculator window through a small subclass that counts its two
 * calculations instead of computing anything. The subclass passes its captions, help data and row
 * counts to the base constructor as options, then adds a result box and fills the lists. The one
 * test slot sets up the shared state, shows the window, sends keys, clicks and menu triggers, and
 * compares the counters, captions and help topics with those options.
 */
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "library/shared_state.h"
#include "library/seams.h"
#include "lines/ui_line_calc_form.h"
#include "platform/combo_list.h"

using rafton::lines::LineCalcOptions;
using rafton::lines::LineVariant;

namespace {

// The coax-family variant of the template, counting its calculations.
class CoaxLike : public LineCalcForm {
 public:
  static LineCalcOptions Options() {
    LineCalcOptions o;
    o.variant = LineVariant::CoaxFamily;
    o.formName = "frmCoaxLike";
    o.caption = "Coax Like";
    o.helpContextId = 26;
    o.helpItemName = "mnuHelpCoaxLike";
    o.helpItemCaption = "Coax Like &Help";
    o.helpThroughF1 = false;
    o.calculateToolTip = "Calculates Z0 from physical dimensions";
    o.synthesisButtonCaption = "Calculate D2  [F3]";
    o.synthesisButtonToolTip = "Calculates D2 from Z0 and D1";
    o.synthesisMenuCaption = "Calculate &D2";
    o.dimensionRows = 2;
    o.ownResultRows = 2;
    return o;
  }
  CoaxLike() : LineCalcForm(Options()) {
    txtZ0 = AddResultBox(0, "txtZ0", "Z0 =", "ohms", "Display Z0 or enter Z0 to calculate D2");
    FillDielectricList({{"-> Enter custom Er value   ", std::nullopt, std::nullopt}, {"PTFE", 2.1f, std::nullopt}});
    FillUnitLists();
    SelectFirstUnits();
  }
  // Counting rather than setting a flag lets the test catch a single key press that runs a
  // calculation twice.
  void CalcZ0() override { ++analyses; }
  void CalcD2() override { ++syntheses; }
  int analyses = 0;
  int syntheses = 0;
  QLineEdit* txtZ0 = nullptr;
};

}  // namespace

class LineCalcFormTest : public QObject {
  Q_OBJECT

 private slots:
  void theCoaxVariant() {
    rafton::UiRecorder ui;
    rafton::InitSharedState(QCoreApplication::applicationDirPath().toStdString(), ".");
    CoaxLike form;
    form.show();
    QCOMPARE(form.cbofpDielectric->ColumnCount(), 2);
    QCOMPARE(form.cbofpDielectric->ColumnWidth(0), 36);
    QCOMPARE(form.cbofpDielectric->ColumnWidth(1), 12);
    // Row 1 is PTFE. Its Er is the float 2.1f, about 2.0999999 as a double, and must still read
    // 2.1.
    QCOMPARE(form.cbofpDielectric->CellText(1, 1), QString("2.1"));
    QVERIFY(!form.findChild<QAction*>("mnuOptionsWindow"));

    // F3 and its button and menu item run the synthesis, once each; F4 the analysis.
    QTest::keyClick(form.txtZ0, Qt::Key_F3);
    QTest::mouseClick(form.cmdCalculateD2, Qt::LeftButton);
    form.findChild<QAction*>("mnuCalculateD2")->trigger();
    QTest::keyClick(form.txtFreq, Qt::Key_F4);
    // F3, the button and the menu item add one synthesis each, which makes three; F4 adds the one
    // analysis, although it was sent to another box than F3.
    QCOMPARE(form.syntheses, 3);
    QCOMPARE(form.analyses, 1);
    QCOMPARE(form.cmdCalculateD2->text(), QString("Calculate D2  [F3]"));
    QCOMPARE(form.cmdCalculateD2->toolTip(), QString("Calculates D2 from Z0 and D1"));
    QCOMPARE(form.findChild<QAction*>("mnuCalculateD2")->text(), QString("Calculate &D2\tF3"));

    // Its help item opens its topic directly.
    form.findChild<QAction*>("mnuHelpCoaxLike")->trigger();
    QCOMPARE(ui.helpTopics(), std::vector<int>{26});
    QCOMPARE(form.HelpResult, 1);  // the help call's result is kept
  }
};

QTEST_MAIN(LineCalcFormTest)
#include "tst_line_calc_form.moc"
