/*
 * Tests the stage grid of the cascade window as a user works with it: loading examples, changing
 * the stage count, scrolling, clearing, and the refusals on the way. Two helpers carry most of the
 * proof. verifyChain compares the whole window with a chain and with results calculated afresh
 * from it, and snapshot records the readable cells so that a refused action can be shown to have
 * changed nothing. The window opens with the seven-stage startup chain and a limit of 50, and the
 * expected counts and captions build on that. The limit and the picture folder are shared state,
 * which some tests change before they act.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "cascade/cascade_calc.h"
#include "cascade/cascade_setup.h"
#include "cascade/frm_vuvez_over.h"
#include "cascade/frm_vuvez_over_preferences.h"
#include "library/number_text.h"
#include "library/shared_state.h"
#include "platform/flag_bad_input.h"
#include "platform/flex_grid.h"
#include "platform/status_panels.h"
#include "platform/twips.h"
#include "support/frame_harness.h"
#include "support/list_bar_keys.h"

using rafton::platform::FlexGrid;
using rafton::platform::TwipsToPixels;
namespace cc = rafton::cascade;

namespace {

// The background expected behind the stage pictures in row 1, for loaded and for newly added
// columns alike.
const QColor kPictureBack(240, 240, 240);

// Formats a number as the grids are expected to show it. Chain values and typed-in texts for the
// calculation both pass through here, so the comparisons are between texts and not between
// doubles.
QString Text(double v) { return QString::fromStdString(rafton::GeneralText(v, ".")); }

// Whether a cell shows the picture of a stage file. Two renderings of one
// drawing may differ in the smoothing of a few text pixels; the drawings of
// two different files differ in far more.
bool SamePicture(const QPixmap& shown, const char* file) {
  // A cell without a picture gives a null image and counts as different, and so does a picture of
  // another size; the pixel loop can then use one pair of bounds for both images.
  const QImage a = shown.toImage();
  const QImage b = frmVuvezOver::StagePicture(file).toImage();
  if (a.isNull() || a.size() != b.size()) return false;
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
  // Passes while fewer than one pixel in fifty differs. In an image of 100 by 100 pixels, 199
  // differing pixels are accepted and 200 are not. Multiplying avoids the rounding of an integer
  // division.
  return differing * 50 < a.width() * a.height();
}

// What the calculation shows for a chain, worked by the core from the chain's
// own values: the window must show exactly this once it has the chain.
cc::CascadeDisplay Expected(const std::vector<cc::StageSetup>& stages, const std::array<double, 6>& system) {
  // The numbers are turned into text first because the calculation takes its input as text, as it
  // stands in the cells. Any digits lost in formatting are then lost on both sides.
  cc::CascadeTexts texts;
  for (const cc::StageSetup& s : stages)
    texts.stages.push_back({Text(s.nf).toStdString(), Text(s.gain).toStdString(), Text(s.ip3).toStdString(),
                            Text(s.nfTempco).toStdString(), Text(s.gainTempco).toStdString()});
  for (int r = 0; r < 6; ++r) texts.system[r] = Text(system[r]).toStdString();
  cc::CascadeFields fields;
  // The limit of 50 and the intensity of 0.4 are fixed here and not read from shared state. The
  // expected result therefore stays the same when a test has lowered MaxStages, but the shades
  // match only while the window uses the default intensity.
  return cc::RunCascade(texts, true, static_cast<int>(stages.size()), 50, 0.4f, fields);
}

}  // namespace

// Every test starts from a newly opened window, so the startup chain is in the grid before the
// first action. The form pointer is not owned here; cleanup drops it before the frame is stopped.
class CascadeStagesTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmVuvezOver* form = nullptr;

  FlexGrid* stages() const { return form->grdVuvezOver; }
  QAction* action(const char* name) const { return form->findChild<QAction*>(name); }
  QString analysis(int row, int col) const { return form->grdAnalysis->TextMatrix(row, col); }
  // Asks whether the widget would be visible within its window, which does not depend on the
  // window itself being on screen.
  static bool shown(const QWidget* w) { return w->isVisibleTo(w->window()); }

  // Enters the count through the text box and the button, so that the checks, the messages and the
  // limit dialog all take part.
  void setStages(const QString& text) {
    form->txtNumberStages->setText(text);
    QTest::mouseClick(form->cmdSetStages, Qt::LeftButton);
  }

  // Every cell the user can read of one stage column, and the input values.
  QStringList snapshot() const {
    // Cells are stored column by column, which puts cell (r, c) at index c * Rows() + r. The test
    // for shrinking the grid relies on this order with 18 rows, so the stage grid has to stay
    // first in the list.
    QStringList cells;
    for (int c = 0; c < stages()->Cols(); ++c)
      for (int r = 0; r < stages()->Rows(); ++r) cells << stages()->TextMatrix(r, c);
    for (int r = 0; r < 6; ++r) cells << form->grdInput->TextMatrix(r, 1);
    for (int r = 0; r < 7; ++r) cells << analysis(r, 1) << analysis(r, 5);
    return cells;
  }

  // The window holds the chain whole: stage count, every stage's picture,
  // name and values, the system parameters, and the results of that chain.
  void verifyChain(const std::vector<cc::StageSetup>& chain, const std::array<double, 6>& system) {
    const int n = static_cast<int>(chain.size());
    QCOMPARE(int(rafton::NumberOfStages), n);
    QCOMPARE(form->CurrentNumberStages, n);
    QCOMPARE(form->txtNumberStages->text(), QString::number(n));
    // Two label columns precede the stages, so stage k, counted from 0, sits in column k + 2.
    QCOMPARE(stages()->Cols(), n + 2);
    for (int k = 0; k < n; ++k) {
      const int col = k + 2;
      const cc::StageSetup& s = chain[k];
      // PlainNumberText puts a blank before a positive number, so with the blank after "Stage" the
      // header has two, as in "Stage  60".
      QCOMPARE(stages()->TextMatrix(0, col), "Stage " + QString::fromStdString(rafton::PlainNumberText(k + 1)));
      QVERIFY2(SamePicture(stages()->CellPicture(1, col), s.picture), s.picture);
      QCOMPARE(stages()->CellBackColor(1, col), kPictureBack);
      QCOMPARE(stages()->TextMatrix(2, col), QString(s.name));
      // The order follows the grid: rows 3 to 7 hold noise figure, gain, IP3 and the two
      // temperature coefficients.
      const double values[5] = {s.nf, s.gain, s.ip3, s.nfTempco, s.gainTempco};
      for (int r = 0; r < 5; ++r) QCOMPARE(stages()->TextMatrix(3 + r, col), Text(values[r]));
    }
    for (int r = 0; r < 6; ++r) QCOMPARE(form->grdInput->TextMatrix(r, 1), Text(system[r]));

    // The results are not taken from the window but calculated again from the chain, so a value
    // left over from the previous chain shows up as a difference. A chain that the calculation
    // itself rejects would make the comparison pointless, hence the check on bad.
    const cc::CascadeDisplay d = Expected(chain, system);
    QVERIFY(!d.bad);
    for (int k = 0; k < n; ++k) {
      for (int i = 0; i < 4; ++i)
        QCOMPARE(stages()->TextMatrix(10 + i, k + 2), QString::fromStdString(d.stageResults[k].rows10to13[i]));
      for (int i = 0; i < 3; ++i) {
        QCOMPARE(stages()->TextMatrix(14 + i, k + 2), QString::fromStdString(d.stageResults[k].sensitivity[i]));
        const cc::Rgb& back = d.stageResults[k].sensitivityBack[i];
        // The background is part of the result: rows 14 to 16 are tinted from the calculated
        // sensitivities, and a stale tint fails here even when the text is right.
        QCOMPARE(stages()->CellBackColor(14 + i, k + 2), QColor(back.red, back.green, back.blue));
      }
    }
    // The analysis grid shows two result sets side by side, one in column 1 and the other in
    // column 5.
    for (int r = 0; r < 7; ++r) {
      QCOMPARE(analysis(r, 1), QString::fromStdString(d.analysis[r][0]));
      QCOMPARE(analysis(r, 5), QString::fromStdString(d.analysis[r][1]));
    }
    QCOMPARE(form->StatusPanel1->Text(), QString::fromStdString(d.panel1.text));
  }

  void verifyExample(cc::ExampleId id) {
    const cc::CascadeExample& e = cc::Example(id);
    // The caption is read as UTF-8 because that of Example 1 contains a degree sign.
    QCOMPARE(form->windowTitle(), QString::fromUtf8(e.caption));
    verifyChain(e.stages, e.system);
    QCOMPARE(stages()->Row(), e.currentRow);
    QCOMPARE(stages()->Col(), 2);
    QCOMPARE(stages()->TextMatrix(5, 0), QString("  Output IP3"));
    // Expected for the startup chain too, although its own record does not ask for output IP3: the
    // window opens in that state.
    QVERIFY(form->IP3AtOutput);
  }

 private slots:
  void init() {
    Start(QSize(1200, 800));
    form = Open<frmVuvezOver>(kVuvezOverKey, "frmVuvezOver");
    QVERIFY(form);
    QTest::qWait(1);
  }
  void cleanup() {
    form = nullptr;
    Stop();
  }

  // The largest chain the limit allows lays out, paints, scrolls to its end
  // and takes a click (how fast is the limits benchmark's to say: a clock
  // here only fails on a busy machine).
  void theLargestChainStaysResponsive() {
    // The limit has to be raised first. With the limit of 50 the count would be refused and the
    // limit dialog would open instead.
    rafton::MaxStages = 32767;
    setStages("32767");
    QCOMPARE(stages()->Cols(), 32769);
    form->window()->grab();
    // 32769 columns make 32768 the last index. Making that cell current brings the far end into
    // view, and the second grab then paints it.
    stages()->SetCurrentCell(3, 32768);
    form->window()->grab();
    // Aims one row down and one column left of the current cell, so both coordinates must change
    // and a click without effect can't pass.
    QTest::mouseClick(stages()->viewport(), Qt::LeftButton, {}, stages()->CellRect(4, 32767).center());
    QCOMPARE(stages()->Row(), 4);
    QCOMPARE(stages()->Col(), 32767);
  }

  void examplesLoadWholeInAnyOrder() {
    // Confirms first that SamePicture can tell these pairs of drawings apart; otherwise the
    // picture checks in verifyChain would prove little.
    QVERIFY(!SamePicture(frmVuvezOver::StagePicture("bpf.wmf"), "qeb-21.wmf"));
    QVERIFY(!SamePicture(frmVuvezOver::StagePicture("amp.wmf"), "qeb-21a.wmf"));
    verifyExample(cc::ExampleId::Startup);
    QCOMPARE(analysis(0, 1), QString("83.10"));
    QCOMPARE(analysis(1, 1), QString("4.51"));
    // Four stages after seven: nothing of stages 5 to 7 remains.
    action("mnuAppExample2")->trigger();
    verifyExample(cc::ExampleId::Example2);
    QCOMPARE(analysis(0, 1), QString("43.80"));  // 9.5 + 10 + 2.8 + 21.5 dB
    // Ten after four: every new column holds the example's own stage.
    action("mnuAppExample1")->trigger();
    verifyExample(cc::ExampleId::Example1);
    const QStringList dual{"76.56", "3.12", "305.43", "49.09", "-109.09", "-103.17", "-170.85"};
    for (int r = 0; r < 7; ++r) QCOMPARE(analysis(r, 1), dual[r]);
    // Row 6 is read in the second result column as well, so both sets have at least one figure
    // that does not come from a fresh calculation.
    QCOMPARE(analysis(6, 5), QString("34.66"));
    action("mnuAppExample3")->trigger();
    verifyExample(cc::ExampleId::Example3);
    QCOMPARE(stages()->TextMatrix(2, 2), QString("SAW Duplexer"));
    QCOMPARE(analysis(0, 1), QString("83.10"));
    QVERIFY(ui->boxes().empty());

    // Loaded once more only to have the ten-stage chain on screen for the optional screenshot.
    action("mnuAppExample1")->trigger();
    const QString dir = ScreenshotDir();
    if (!dir.isEmpty()) form->window()->grab().save(dir + "/cascade_example1.png");
  }

  void menuExamplesSetOutputIP3AndCalculateOnCommandToo() {
    // Both settings are moved away from what an example needs. Loading one must switch back to
    // output IP3 and still calculate, yet leave calculation on command in force, which the last
    // line checks.
    action("mnuOptCalcOnCommand")->trigger();
    action("mnuOptInterceptPointInput")->trigger();
    QCOMPARE(stages()->TextMatrix(5, 0), QString("  Input IP3"));
    action("mnuAppExample2")->trigger();
    QVERIFY(action("mnuOptInterceptPointOutput")->isChecked());
    QVERIFY(!action("mnuOptInterceptPointInput")->isChecked());
    verifyExample(cc::ExampleId::Example2);
    QVERIFY(!form->CalcOnEdit);
  }

  void anExampleAboveTheLimitChangesNothing() {
    // Eight lies between the chains: the ten stages of Example 1 are refused, while the four and
    // seven of the other two still fit.
    rafton::MaxStages = 8;
    const QStringList before = snapshot();
    const QString caption = form->windowTitle();
    action("mnuAppExample1")->trigger();
    QCOMPARE(ui->boxes().size(), size_t(1));
    QCOMPARE(ui->boxes()[0].text, std::string("Example 1 Error"));
    QCOMPARE(ui->boxes()[0].icon, rafton::MsgIcon::None);
    QCOMPARE(ui->boxes()[0].title, std::string("Rafton"));
    // The refusal also opens the limit dialog, so the user can raise the limit straight away.
    QVERIFY(form->MaxStagesDialog() && form->MaxStagesDialog()->isVisible());
    QCOMPARE(snapshot(), before);
    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(form->txtNumberStages->text(), QString("7"));
    QCOMPARE(int(rafton::NumberOfStages), 7);
    // Chains within the limit still load.
    action("mnuAppExample2")->trigger();
    verifyExample(cc::ExampleId::Example2);
    action("mnuAppExample3")->trigger();
    verifyExample(cc::ExampleId::Example3);
  }

  // A program folder without some pictures: the example and Clear refuse
  // before they change anything; new stage columns come plain, with one notice.
  void missingPicturesRefuseBeforeAnyChange() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString home = QString::fromStdString(rafton::AppPath);
    // Copies every picture except loss.wmf and stage.wmf. Example 1 needs stage.wmf for its tenth
    // stage, and that is also the picture given to new columns.
    for (const QString& file : QDir(home).entryList({"*.wmf"}))
      if (file != "loss.wmf" && file != "stage.wmf") QVERIFY(QFile::copy(home + "/" + file, folder.filePath(file)));
    rafton::AppPath = folder.path().toStdString();

    const QStringList before = snapshot();
    action("mnuAppExample1")->trigger();
    QCOMPARE(ui->boxes().back().text, std::string("Example 1 Error"));
    QCOMPARE(snapshot(), before);
    QCOMPARE(form->windowTitle(), QString("VuvezOver   Example: 1.9 GHz Wireless Receiver"));

    // The question must be answered with Yes, or Clear would stop there and never reach the
    // pictures. Two boxes appear, so the test looks at the last one.
    ui->QueueAnswer(rafton::MsgResult::Yes);
    QTest::mouseClick(form->cmdClear, Qt::LeftButton);
    QCOMPARE(ui->boxes().back().text, std::string("Clear Stage Error"));
    QCOMPARE(snapshot(), before);

    ui->Clear();
    // Going from seven to nine stages adds columns 9 and 10. Both lack their picture, yet only one
    // box may appear, and the columns still get their zero values.
    setStages("9");
    QCOMPARE(stages()->Cols(), 11);
    QCOMPARE(ui->boxes().size(), size_t(1));
    QCOMPARE(ui->boxes()[0].text, std::string("Set Number of Stages Error"));
    QVERIFY(stages()->CellPicture(1, 9).isNull());
    QCOMPARE(stages()->TextMatrix(3, 10), QString("0"));
    // Goes back to the real folder before the temporary one is deleted at the end of the test.
    rafton::AppPath = home.toStdString();
  }

  void theStageCountShrinksAndGrows() {
    const QStringList before = snapshot();
    setStages("4");
    QCOMPARE(stages()->Cols(), 6);
    QCOMPARE(int(rafton::NumberOfStages), 4);
    QCOMPARE(form->CurrentNumberStages, 4);
    QCOMPARE(form->windowTitle(), QString("VuvezOver"));
    // Columns 2 to 5 are the four stages that remain. The index follows the column-by-column order
    // of snapshot, so row 3 of column 2 is entry 2 * 18 + 3 = 39.
    for (int c = 2; c < 6; ++c)
      for (int r = 0; r < 18; ++r) QCOMPARE(stages()->TextMatrix(r, c), before[c * 18 + r]);
    // No calculation follows: the old system results stay.
    QCOMPARE(analysis(0, 1), QString("83.10"));

    setStages("7");
    QCOMPARE(stages()->Cols(), 9);
    // Columns 6 to 8 are stages 5 to 7, so the stage number is the column less one. These stages
    // existed before the grid shrank, and must come back as blank ones and not with their old
    // values.
    for (int c = 6; c <= 8; ++c) {
      QCOMPARE(stages()->TextMatrix(0, c), "Stage " + QString::fromStdString(rafton::PlainNumberText(c - 1)));
      QVERIFY(stages()->CellBold(0, c));
      QCOMPARE(stages()->TextMatrix(2, c), QString());
      for (int r = 3; r <= 7; ++r) QCOMPARE(stages()->TextMatrix(r, c), QString("0"));
      QVERIFY(SamePicture(stages()->CellPicture(1, c), "stage.wmf"));
      QCOMPARE(stages()->CellBackColor(1, c), kPictureBack);
      QCOMPARE(stages()->CellBackColor(8, c), QColor(244, 244, 229));
      // The result rows stay empty because changing the count does not calculate.
      QCOMPARE(stages()->TextMatrix(10, c), QString());
    }
    QVERIFY(ui->boxes().empty());

    // The same count again re-lays the grid and touches no cell.
    action("mnuAppExample2")->trigger();
    const QStringList four = snapshot();
    // The cells stay as they were, but the caption of the example is dropped even though the count
    // is the same.
    setStages("4");
    QCOMPARE(snapshot(), four);
    QCOMPARE(form->windowTitle(), QString("VuvezOver"));
  }

  void fromNineStagesTheGridScrolls() {
    setStages("8");
    const QRect eight = stages()->geometry();
    QVERIFY(shown(form->lblSysParam) && shown(form->lblSummary));
    // Eight stages fill the grid to its full width of 10425 twips, and a scroll maximum of 0 shows
    // that they all fit.
    QCOMPARE(eight.width(), TwipsToPixels(1500 + 850 + 8 * 1000 + 75));
    QCOMPARE(stages()->horizontalScrollBar()->maximum(), 0);

    setStages("12");
    const QRect twelve = stages()->geometry();
    // The captions of the system grids move down with them, clear of the
    // grid's scroll bar.
    QVERIFY(shown(form->lblSysParam) && shown(form->lblSummary));
    for (QLabel* caption : {form->lblSysParam, form->lblSummary}) {
      QVERIFY(twelve.bottom() < caption->geometry().top());
      QVERIFY(caption->geometry().bottom() < form->grdInput->geometry().top());
    }
    QCOMPARE(twelve.width(), eight.width());
    QCOMPARE(twelve.x(), eight.x());
    QCOMPARE(twelve.top(), eight.top());
    // Each height is rounded to pixels on its own, so their difference may be one pixel off the
    // converted 260 twips.
    QVERIFY(qAbs(twelve.height() - eight.height() - TwipsToPixels(260)) <= 1);
    // The scrolled layout still ends above the system grids.
    QVERIFY(twelve.bottom() < form->grdInput->geometry().top());
    // Twelve stages with eight in view leave four scroll steps.
    QCOMPARE(stages()->horizontalScrollBar()->maximum(), 4);
    // Column 13 is the twelfth and last stage. Making it current scrolls it into view and pushes
    // the first stage, column 2, out, which CellRect reports as an empty rectangle.
    stages()->SetCurrentCell(3, 13);
    QVERIFY(!stages()->CellRect(3, 13).isEmpty());
    QVERIFY(stages()->CellRect(3, 2).isEmpty());
    const QString dir = ScreenshotDir();
    if (!dir.isEmpty()) form->window()->grab().save(dir + "/cascade_twelve_scrolled.png");

    // Going back to eight has to undo the scrolled layout exactly, with nothing left of the added
    // height.
    setStages("8");
    QVERIFY(shown(form->lblSysParam) && shown(form->lblSummary));
    QCOMPARE(stages()->geometry(), eight);
  }

  void badCountsChangeNothing() {
    struct Case {
      const char* text;
      const char* message;
      rafton::MsgIcon icon;
      const char* boxAfter;
    };
    // The refusals come in three kinds. Invalid text is marked and stays in the box, 0.4 rounds to
    // no stages and puts the present count of 7 back, and 40000 overflows and stays in the box
    // without a mark.
    const Case cases[] = {
        {"", "Input not optional", rafton::MsgIcon::Exclamation, ""},
        {"abc", "Input must be numeric value", rafton::MsgIcon::Exclamation, "abc"},
        {"0", "Input cannot be zero", rafton::MsgIcon::Exclamation, "0"},
        {"-3", "Input value too low. Must be >  0", rafton::MsgIcon::Exclamation, "-3"},
        {"0.4", "Must have at least one stage", rafton::MsgIcon::Information, "7"},
        {"40000", "cmd Set Stages Error", rafton::MsgIcon::None, "40000"},
    };
    const QStringList before = snapshot();
    const QString caption = form->windowTitle();
    for (const Case& c : cases) {
      ui->Clear();
      setStages(c.text);
      QVERIFY2(ui->boxes().size() == 1, c.text);
      QCOMPARE(ui->boxes()[0].text, std::string(c.message));
      QCOMPARE(ui->boxes()[0].icon, c.icon);
      // The exclamation icon identifies the marked entries; the title, the sound and the box
      // colour all follow from it.
      const bool flagged = c.icon == rafton::MsgIcon::Exclamation;
      QCOMPARE(ui->boxes()[0].title, std::string(flagged ? "Oops... Invalid input." : "Rafton"));
      QCOMPARE(Dings(), flagged ? 1 : 0);
      QCOMPARE(rafton::platform::BoxBackColor(form->txtNumberStages),
               flagged ? rafton::platform::kBadInputColor : rafton::platform::kBoxColor);
      QCOMPARE(form->txtNumberStages->text(), QString(c.boxAfter));
      QCOMPARE(snapshot(), before);
      QCOMPARE(form->windowTitle(), caption);
      QCOMPARE(int(rafton::NumberOfStages), 7);
      QCOMPARE(form->CurrentNumberStages, 7);
    }
    ui->Clear();
    // Both are ties: 2.5 becomes 2 stages and 3.5 becomes 4, which with the two label columns
    // makes 4 and 6 columns.
    setStages("2.5");
    QCOMPARE(stages()->Cols(), 4);
    QCOMPARE(form->txtNumberStages->text(), QString("2"));
    setStages("3.5");
    QCOMPARE(stages()->Cols(), 6);
    QVERIFY(ui->boxes().empty());
  }

  void aCountAboveTheLimitWaitsForANewLimit() {
    const QStringList before = snapshot();
    setStages("60");
    frmVuvezOverPreferences* dialog = form->MaxStagesDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->lblCurrentMaxStages->text(), QString("50"));
    // The count in the box goes back to 7, in step with the grid. If 60 stayed there, the next
    // calculation would find a count that the grid doesn't have.
    QCOMPARE(form->txtNumberStages->text(), QString("7"));
    QCOMPARE(int(rafton::NumberOfStages), 7);
    QCOMPARE(snapshot(), before);
    QCOMPARE(form->windowTitle(), QString("VuvezOver   Example: 1.9 GHz Wireless Receiver"));
    // Nothing is out of step, so the next calculation has nothing to report.
    QTest::keyClick(stages(), Qt::Key_F4);
    QVERIFY(ui->boxes().empty());

    dialog->txtNewMaxStages->setText("60");
    QTest::mouseClick(dialog->Command2, Qt::LeftButton);
    Flush();
    QVERIFY(!form->MaxStagesDialog());
    QCOMPARE(int(rafton::MaxStages), 60);
    // Raising the limit does not carry out the refused request, so the count has to be entered
    // again.
    setStages("60");
    QCOMPARE(stages()->Cols(), 62);
    QCOMPARE(int(rafton::NumberOfStages), 60);
    QCOMPARE(stages()->TextMatrix(0, 61), QString("Stage  60"));
  }

  void clearAsksThenResetsEveryStageAndRecalculates() {
    action("mnuAppExample1")->trigger();
    const QStringList before = snapshot();
    ui->QueueAnswer(rafton::MsgResult::No);
    QTest::mouseClick(form->cmdClear, Qt::LeftButton);
    QCOMPARE(ui->boxes().size(), size_t(1));
    // Refers to an entry in the recorded list, so its fields are read before the next click adds
    // another box.
    const rafton::MsgBoxRequest& ask = ui->boxes()[0];
    QCOMPARE(ask.text, std::string("This action will erase all stage data and reset system standard conditions. "
                                   "Do you want to continue ?"));
    QCOMPARE(ask.title, std::string("Erase data"));
    QCOMPARE(ask.buttons, rafton::MsgButtons::YesNo);
    QCOMPARE(ask.icon, rafton::MsgIcon::Exclamation);
    QCOMPARE(ask.defaultButton, rafton::MsgDefault::Second);
    QCOMPARE(snapshot(), before);

    // Nobody there to answer: the default button keeps the data.
    QTest::mouseClick(form->cmdClear, Qt::LeftButton);
    QCOMPARE(snapshot(), before);

    ui->QueueAnswer(rafton::MsgResult::Yes);
    QTest::mouseClick(form->cmdClear, Qt::LeftButton);
    QCOMPARE(form->windowTitle(), QString("VuvezOver"));
    // Clear keeps the ten stages of Example 1 and resets each of them. verifyChain calculates the
    // cleared chain as well, so results left over from Example 1 would fail here.
    verifyChain(std::vector<cc::StageSetup>(10, cc::kClearedStage), cc::kClearedSystem);
    QCOMPARE(stages()->TextMatrix(5, 5), QString("100"));
    QCOMPARE(form->grdInput->CellBackColor(5, 1), QColor(220, 220, 220));
    QCOMPARE(int(rafton::MaxStages), 50);
  }
};

QTEST_MAIN(CascadeStagesTest)
#include "tst_cascade_stages.moc"
