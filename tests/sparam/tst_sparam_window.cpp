/*
 * Drives the S-parameter analyser form through its own controls, keys and tool bar commands, and
 * checks what it then shows. A test queues the answer of the file dialog first, then dispatches
 * the open command, then reads the form's boxes, labels and status panels. Message boxes, sounds,
 * help topics and copied text are collected in ui, which tests clear before a step so that they
 * see just what that step caused. Where the way Calculate decides is tested, fake trees supply the
 * selected parameters and recording displays note which display was asked to run.
 */
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "library/shared_state.h"
#include "platform/flag_bad_input.h"
#include "platform/open_file_dialog.h"
#include "platform/rect_graph.h"
#include "platform/smith_graph.h"
#include "platform/status_panels.h"
#include "sparam/analyser_calculate.h"
#include "sparam/analyser_views.h"
#include "sparam/frm_sparam.h"
#include "sparam/touchstone_reader.h"
#include "support/analyser_controls.h"
#include "support/analyser_fixtures.h"
#include "support/frame_harness.h"
#include "support/list_bar_keys.h"

namespace sp = rafton::sparam;
using namespace analyser_controls;
using rafton::platform::StatusPanel;

namespace {

// Trees with the leaves a test ticks: one visible tree, its selected keys.
class FakeTrees : public sp::ParameterTrees {
 public:
  // Starts at the Smith tree because the form itself opens on that display, so a fake put into a
  // fresh form agrees with it before ShowParameterTree has been called.
  int visible = sp::kSmithTree;
  // Keys may repeat: the list is handed over as it stands, so its length stands for the number of
  // selected parameters.
  std::map<int, std::vector<std::string>> selected;
  // The key is the tree number directly followed by the node key: node "1key S11" of tree 2 is
  // stored under "21key S11". A later text for the same node replaces the earlier one.
  std::map<std::string, std::string> texts;

  bool IsVisible(int tree) const override { return tree == visible; }
  void ShowParameterTree(const std::string& name) override {
    // A name's position here is its tree number, so the order has to match the tree constants, and
    // the table needs at least kNumTrees entries because the loop below indexes it that far. A
    // name not in the table leaves the visible tree as it was.
    static const char* const kNames[] = {"Tabular", "Rectangular", "Smith", "Polar", "SmithCircles", "Text"};
    for (int t = 0; t < sp::kNumTrees; ++t)
      if (name == kNames[t]) visible = t;
  }
  std::vector<std::string> SelectedKeys(int tree) const override {
    // Looks the tree up with find because operator[] would insert an entry and cannot be used in a
    // const method. A tree without an entry counts as having nothing selected.
    auto it = selected.find(tree);
    return it == selected.end() ? std::vector<std::string>{} : it->second;
  }
  int CheckValue(int, const std::string&) const override { return sp::kUnchecked; }
  void SetCheckValue(int, const std::string&, int) override {}
  void SetNodeText(int tree, const std::string& key, const std::string& text) override {
    texts[std::to_string(tree) + key] = text;
  }
  void SetNodeEnabled(int, const std::string&, bool) override {}
  void EnableParameterNodes(std::int16_t, std::int16_t) override {}
};

// Remembers which display ran with how many curves.
struct WindowDisplayLog {
  std::vector<std::string> calls;
  // Starts at -1 so that "no display has run" can be told from a display that ran with zero
  // curves. It holds the count of the latest run, while calls keeps the whole sequence.
  int curves = -1;
};
class WindowRecordingDisplays : public sp::SparamDisplays {
 public:
  // The log is borrowed. The form takes ownership of the displays, so a test keeps the log as a
  // local variable and reads it there, and no display may run once that variable is gone.
  explicit WindowRecordingDisplays(WindowDisplayLog* log) : log_(log) {}
  sp::DisplayOutcome ListTabular(const sp::DisplayRun& r) override { return Note("ListTabular", r); }
  sp::DisplayOutcome PlotRectangular(const sp::DisplayRun& r) override { return Note("PlotRectangular", r); }
  sp::DisplayOutcome PlotSmith(const sp::DisplayRun& r) override { return Note("PlotSmith", r); }
  sp::DisplayOutcome PlotPolar(const sp::DisplayRun& r) override { return Note("PlotPolar", r); }
  sp::DisplayOutcome PlotSmithCircles(const sp::DisplayRun& r) override { return Note("PlotSmithCircles", r); }

 private:
  sp::DisplayOutcome Note(const char* name, const sp::DisplayRun& r) {
    log_->calls.push_back(name);
    log_->curves = r.NumCurves;
    // Notes the run first, then returns the outcome of the ordinary display start, so Calculate
    // goes on with a real result although nothing is drawn here.
    return sp::StartDisplay(r);
  }
  WindowDisplayLog* log_;
};

}  // namespace

class SparamWindowTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmSparam* form = nullptr;
  // Made before the form opens and released after the harness has stopped, so it is there for as
  // long as the form may ask for a file.
  std::unique_ptr<rafton::platform::OpenFileRecorder> files;
  // One folder serves the whole run, not one test, so files written by different tests need
  // different names.
  QTemporaryDir temp;

  frmSparam* open() {
    form = Open<frmSparam>(kAnalyserKey, "frmSparam");
    // Runs the event loop briefly so that events posted while the form was opening are handled
    // before a test looks at it.
    if (form) QTest::qWait(1);
    return form;
  }
  // Asks whether the widget would be visible inside its window, so the answer does not depend on
  // the window itself being on the screen.
  static bool shown(const QWidget* w) { return w->isVisibleTo(w->window()); }
  QString writeFile(const QString& name, const QByteArray& text) {
    const QString path = temp.path() + "/" + name;
    // The file is closed when f goes out of scope at the return, so the text is on disk before a
    // caller loads it. Opening for writing also truncates, which lets a test rewrite a file under
    // the same name.
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
  }
  // Opens data set n through the tool bar's open command with the answer.
  void load(int n, const QString& path) {
    // The answer has to be queued before the command is dispatched, because the dialog asks for it
    // during the command. With nothing queued the dialog counts as cancelled.
    files->QueueAnswer(path.toStdString());
    // The command of data set 1 is spelled with a lower-case "id_", the others with "ID_": n = 3
    // gives "ID_OpenDataFile3".
    form->DispatchToolCommand(n == 1 ? "id_OpenDataFile1" : QString("ID_OpenDataFile%1").arg(n));
  }
  // Gives an empty string when no box was shown, so a comparison fails with a readable message
  // instead of reading the back of an empty list.
  QString lastBoxText() const { return ui->boxes().empty() ? QString() : QString::fromStdString(ui->boxes().back().text); }
  QString lastBoxTitle() const { return ui->boxes().empty() ? QString() : QString::fromStdString(ui->boxes().back().title); }
  bool frameMenusShown() const {
    return frame->menuBar()->isVisibleTo(frame.get()) &&
           frame->findChild<QMenu*>("mnuFile")->menuAction()->isVisible() &&
           frame->findChild<QMenu*>("mnuCustomize")->menuAction()->isVisible() &&
           frame->findChild<QMenu*>("mnuHelp")->menuAction()->isVisible();
  }

 private slots:
  void init() {
    Start(QSize(1000, 720));
    files = std::make_unique<rafton::platform::OpenFileRecorder>();
    QVERIFY(open());
    // Drops whatever opening the form recorded, so a test counts only its own boxes and sounds.
    ui->Clear();
  }
  void cleanup() {
    // Undoes init in reverse order. The pointer is cleared first because the form does not outlive
    // the frame that Stop takes down.
    form = nullptr;
    Stop();
    files.reset();
  }

  void opensWithDefaults() {
    QCOMPARE(MissingBox(form, rafton::sparam::CalcBoxes()), QString());
    QCOMPARE(form->windowTitle(), QString("Vadadurode V-Ivavudizid"));
    // The same number is what F1 has to pass on as the help topic, which keysActOnTheVisibleGraph
    // checks.
    QCOMPARE(form->HelpContextID, 10);
    for (int n = 1; n <= 6; ++n) {
      QVERIFY(!chkDataSets(form, n)->isEnabled());
      QVERIFY(!chkDataSets(form, n)->isChecked());
      QCOMPARE(lblChkDataSets(form, n)->text(), QString("[no file loaded]"));
    }
    QCOMPARE(fraDataSets(form)->title(), QString("[Load S-parameters from menu:  File Open]"));
    QCOMPARE(txtStart(form)->text(), QString("1000"));
    QCOMPARE(txtStop(form)->text(), QString("6000"));
    QCOMPARE(txtStep(form)->text(), QString("200"));
    QVERIFY(optFreq(form, 1)->isChecked());
    QVERIFY(optDisplay(form, 3)->isChecked());
    QVERIFY(optAutoScale(form, 0)->isChecked());
    QCOMPARE(txtYmax(form)->text(), QString("20"));
    QCOMPARE(txtYmin(form)->text(), QString("-20"));
    QVERIFY(!txtYmax(form)->isEnabled() && !txtOffset(form)->isEnabled());
    QVERIFY(shown(peSmith(form)) && !shown(peRectPlot(form)) && !shown(rtbFileViewer(form)));
    QVERIFY(shown(txtSmithGamma(form)) && shown(txtZNorm(form)) && shown(txtYNorm(form)));
    QVERIFY(!shown(Command2(form)));
    QVERIFY(form->Trees().IsVisible(sp::kSmithTree));
    QCOMPARE(form->Slots().NeedInterpolation, sp::kFlagTrue);
    QCOMPARE(QString::fromStdString(form->Slots().DataFolder), QString::fromStdString(rafton::AppPath) + "/Database");
    QCOMPARE(form->PlotSettings().ParamLineType[8], 0);
    QCOMPARE(form->PlotSettings().ParamLineType[15], 9);
    QCOMPARE(form->PlotSettings().ParamLineType[29], 5);
    QCOMPARE(form->PlotSettings().ParamLineType[30], 0);
    QCOMPARE(form->PlotSettings().NumGainCircles, 3);
    QCOMPARE(form->PlotSettings().GainCircleStep, 1.0f);
    QCOMPARE(form->PlotSettings().NoiseCircleStep, 0.5f);
    QVERIFY(shown(form->StatusPanel1));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("grn"));
    QVERIFY(!shown(form->StatusPanel2) && !shown(form->StatusPanel3));
    // Panels in the bar: 1, 3, 2.
    QCOMPARE(form->sbrInfo->Panel(2), form->StatusPanel3);
    // The frame's menus are hidden while the form is open; returnRestoresTheFrameMenus checks that
    // closing it brings them back.
    QVERIFY(!frame->menuBar()->isVisibleTo(frame.get()));
    QVERIFY(!frame->findChild<QMenu*>("mnuFile")->menuAction()->isVisible());

    // A second opening starts from the defaults again.
    optDisplay(form, 2)->setChecked(true);
    txtStart(form)->setText("5");
    // F8 closes the form. Flush lets the closing finish before the next open, and between the two
    // the form pointer must not be used.
    QTest::keyClick(form, Qt::Key_F8);
    Flush();
    QVERIFY(open());
    QVERIFY(optDisplay(form, 3)->isChecked());
    QCOMPARE(txtStart(form)->text(), QString("1000"));
  }

  void loadsThroughTheFileDialog() {
    load(1, Database("example_bandpass_2g4.s2p"));
    QCOMPARE(int(files->requests().size()), 1);
    const auto& request = files->requests().front();
    QCOMPARE(QString::fromStdString(request.title), QString("Open S1P or S2P files"));
    QCOMPARE(QString::fromStdString(request.filter), QString("S-Parameter Files (*.s1p;*.s2p)|*.s1p;*.s2p"));
    QCOMPARE(QString::fromStdString(request.initialDir), QString::fromStdString(rafton::AppPath) + "/Database");
    QVERIFY(ui->boxes().empty());
    QVERIFY(chkDataSets(form, 1)->isEnabled() && chkDataSets(form, 1)->isChecked());
    QCOMPARE(lblChkDataSets(form, 1)->text(), QString("example_bandpass_2g4.s2p"));
    QCOMPARE(fraDataSets(form)->title(), QString("Select or Compare"));
    QCOMPARE(txtStart(form)->text(), QString("1800"));
    QCOMPARE(txtStop(form)->text(), QString("3000"));
    QCOMPARE(txtStep(form)->text(), QString("5"));
    // The three boxes give the count: (3000 - 1800) / 5 + 1 = 241 points, both ends included.
    QCOMPARE(txtPoints(form)->text(), QString("241"));

    // The next dialog starts in the folder of the last file; a cancel
    // changes nothing.
    const QString other = writeFile("spec_amp.s1p", "# MHz S RI R 50\n100 0.1 0\n200 0.2 0\n");
    load(4, other);
    QVERIFY(chkDataSets(form, 4)->isChecked());
    QCOMPARE(txtStart(form)->text(), QString("1800"));  // a data-sheet file leaves the boxes
    form->DispatchToolCommand("ID_OpenDataFile2");      // nothing queued: cancelled
    // The folder is remembered across data sets: the last file went into set 4, yet the dialog for
    // set 2 starts in its folder.
    QCOMPARE(QString::fromStdString(files->requests().back().initialDir), QDir(temp.path()).absolutePath());
    QVERIFY(!chkDataSets(form, 2)->isEnabled());
    QVERIFY(ui->boxes().empty());
  }

  void aFailedReadLeavesNoStaleBox() {
    // A good file goes in first, so the failed read that follows has a ticked, enabled box and a
    // file name to undo.
    load(2, Database("example_lna_fet.s2p"));
    QVERIFY(chkDataSets(form, 2)->isChecked());
    const QString bad = writeFile("broken.s2p", "! nothing but a comment\n");
    load(2, bad);
    QCOMPARE(lastBoxTitle(), QString("SnP File Error"));
    // Box texts are compared letter for letter, so a change of wording in the program has to be
    // made here as well.
    QCOMPARE(lastBoxText(), QString("File load error: misssing header (#) line in SnP file."));
    QCOMPARE(ui->boxes().back().icon, rafton::MsgIcon::Exclamation);
    QVERIFY(!chkDataSets(form, 2)->isChecked());
    QVERIFY(!chkDataSets(form, 2)->isEnabled());
    QCOMPARE(lblChkDataSets(form, 2)->text(), QString("[no file loaded]"));
    // Nothing else is loaded, so Calculate finds no file.
    ui->Clear();
    form->Calculate();
    // This title, rather than "No data sets selected", shows that the failed read unloaded the old
    // data and did not just untick its box.
    QCOMPARE(lastBoxTitle(), QString("No files loaded"));
  }

  // A named pipe picked in the dialog is refused at once instead of holding
  // the window while it waits for a writer.
  void aPickedPipeIsRefused() {
    const QString pipe = temp.path() + "/pipe.s2p";
    // Opening a pipe for reading normally blocks until a writer comes, and none ever does here, so
    // a reader that did not check the file type first would hang the test.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    load(1, pipe);
    QCOMPARE(lastBoxTitle(), QString("SnP File Error"));
    QCOMPARE(lastBoxText(), "File load error: not a regular file (a pipe, a device or a socket): " + pipe);
    QVERIFY(!chkDataSets(form, 1)->isEnabled());
  }

  void calculateRefusesInOrder() {
    // The raw pointer is kept because the form takes ownership on the next line. It stays usable
    // for changing the selection as long as this form keeps these trees.
    auto* trees = new FakeTrees;
    form->SetParameterTrees(std::unique_ptr<sp::ParameterTrees>(trees));
    WindowDisplayLog log;
    form->SetDisplays(std::make_unique<WindowRecordingDisplays>(&log));

    // No file comes first, even before a bad box.
    txtStart(form)->setText("abc");
    // F4 runs Calculate. Further down Shift+F4 is sent to a text box instead of the form and has
    // to do the same.
    QTest::keyClick(form, Qt::Key_F4);
    QCOMPARE(lastBoxTitle(), QString("No files loaded"));
    QCOMPARE(lastBoxText(), QString("You must load at least one SnP data file "));

    load(1, Database("example_bandpass_2g4.s2p"));
    ui->Clear();
    // Loading a file fills the frequency boxes, so the bad text has to be typed again after the
    // load.
    txtStart(form)->setText("abc");
    form->Calculate();
    QCOMPARE(lastBoxTitle(), QString("Oops... Invalid input."));
    QCOMPARE(rafton::platform::BoxBackColor(txtStart(form)), rafton::platform::kBadInputColor);
    txtStart(form)->setText("1800");
    // Editing the text is enough to take the mark off; no new Calculate is needed.
    QCOMPARE(rafton::platform::BoxBackColor(txtStart(form)), rafton::platform::kBoxColor);

    // Mixed reference impedances.
    load(3, writeFile("z75.s1p", "# MHz S RI R 75\n1800 0.1 0\n3000 0.2 0\n"));
    ui->Clear();
    form->Calculate();
    // The new file states 75 ohms and differs in this from set 1. Unticking it afterwards ends the
    // conflict while the file stays loaded.
    QCOMPARE(lastBoxTitle(), QString("Incompatible Snp files"));
    QCOMPARE(lastBoxText(), QString("Cannot compare SnP files with mixed characteristic impedances "));
    chkDataSets(form, 3)->setChecked(false);

    // The file view asks for a leaf instead.
    optDisplay(form, 0)->setChecked(true);
    ui->Clear();
    form->Calculate();
    QCOMPARE(ui->boxes().back().icon, rafton::MsgIcon::Information);
    QVERIFY(lastBoxText().startsWith("Click a data set in the \"Select Parameters to Display\" tree"));

    optDisplay(form, 3)->setChecked(true);
    chkDataSets(form, 1)->setChecked(false);
    ui->Clear();
    form->Calculate();
    // Files are still loaded in sets 1 and 3 but neither is ticked, so this refusal differs from
    // the one for no files.
    QCOMPARE(lastBoxTitle(), QString("No data sets selected"));
    QVERIFY(!shown(form->StatusPanel1) || form->StatusPanel1->Text() == "Normal");  // panels not yet cleared

    chkDataSets(form, 1)->setChecked(true);
    ui->Clear();
    form->Calculate();
    QCOMPARE(lastBoxTitle(), QString("No parameters selected"));
    QCOMPARE(lastBoxText(), QString("You must select at least one parameter analyze "));
    // Together with the check after the previous refusal this fixes the place of the clearing:
    // after the data sets are checked and before the parameters are.
    QVERIFY(!shown(form->StatusPanel1));  // cleared before the refusal

    // Too many curves: 1 set x 61 parameters.
    trees->selected[sp::kSmithTree] = std::vector<std::string>(61, "2key S11");
    ui->Clear();
    form->Calculate();
    QCOMPARE(lastBoxTitle(), QString("Plot error"));
    // Holds for all the refusals so far, not just the last one: no display has been started since
    // the log was put in.
    QVERIFY(log.calls.empty());

    // Two parameters draw on the Smith chart; the readout counts the grid.
    trees->selected[sp::kSmithTree] = {"1key S11", "2key S22"};
    ui->Clear();
    QTest::keyClick(txtStart(form), Qt::Key_F4, Qt::ShiftModifier);
    QCOMPARE(int(log.calls.size()), 1);
    QCOMPARE(QString::fromStdString(log.calls[0]), QString("PlotSmith"));
    // One ticked data set times two selected parameters gives two curves.
    QCOMPARE(log.curves, 2);
    // The last file read set the boxes to its own two points.
    QCOMPARE(txtPoints(form)->text(), QString(" 2 /  2"));
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QVERIFY(shown(Line1(form, 0)) && !shown(Line1(form, 2)));
    QVERIFY(ui->boxes().empty());
  }

  void aGridThatCannotBeBuiltShowsRed() {
    auto* trees = new FakeTrees;
    trees->selected[sp::kSmithTree] = {"1key S11"};
    form->SetParameterTrees(std::unique_ptr<sp::ParameterTrees>(trees));
    WindowDisplayLog log;
    form->SetDisplays(std::make_unique<WindowRecordingDisplays>(&log));
    load(1, Database("example_patch_antenna.s1p"));
    // The boxes are filled after the load, which would overwrite them. From 0 to 100000 in steps
    // of 0.001 makes 100,000,001 points, far too many for a grid.
    txtStart(form)->setText("0");
    txtStop(form)->setText("100000");
    txtStep(form)->setText("0.001");
    ui->Clear();
    form->Calculate();
    QVERIFY(log.calls.empty());
    QVERIFY(shown(form->StatusPanel3));
    QCOMPARE(form->StatusPanel3->LightKey(), QString("red"));
    QVERIFY(form->StatusPanel3->Text().startsWith("Too many analysis frequencies"));
    QCOMPARE(rafton::platform::BoxBackColor(txtStep(form)), rafton::platform::kBadInputColor);
    // The alarm has to sound exactly once for one failed Calculate; a second sound would mean the
    // error was reported twice.
    QVERIFY(std::count(ui->waves().begin(), ui->waves().end(), "laser.wav") == 1);
  }

  void centerBwPointsAndCircleFrame() {
    optFreq(form, 2)->setChecked(true);
    QCOMPARE(lblStart(form)->text(), QString("Center:"));
    QCOMPARE(lblStep(form)->text(), QString("Points:"));
    optDisplay(form, 5)->setChecked(true);
    // The circle display works at a single frequency, so the centre and bandwidth choice is locked
    // but stays ticked, which lets it come back when another display is picked.
    QVERIFY(optFreq(form, 2)->isChecked() && !optFreq(form, 2)->isEnabled());
    QCOMPARE(optFreq(form, 1)->text(), QString("Single"));
    QCOMPARE(lblStart(form)->text(), QString("Freq:"));
    QVERIFY(!txtStop(form)->isEnabled() && !txtStep(form)->isEnabled());
    QCOMPARE(rafton::platform::BoxBackColor(txtStop(form)), QColor(200, 200, 200));
    optDisplay(form, 3)->setChecked(true);
    QCOMPARE(lblStart(form)->text(), QString("Start:"));
    QCOMPARE(lblStop(form)->text(), QString("BW:"));
    QVERIFY(optFreq(form, 2)->isEnabled());
    optDisplay(form, 1)->setChecked(true);
    QVERIFY(!optFreq(form, 2)->isEnabled());

    // Center-BW rewrites an even count to odd and refuses a fraction.
    auto* trees = new FakeTrees;
    trees->selected[sp::kSmithTree] = {"1key S11"};
    form->SetParameterTrees(std::unique_ptr<sp::ParameterTrees>(trees));
    optDisplay(form, 3)->setChecked(true);
    load(1, Database("example_patch_antenna.s1p"));
    txtStart(form)->setText("5500");
    txtStop(form)->setText("200");
    txtStep(form)->setText("10");
    ui->Clear();
    form->Calculate();
    // With an odd count one point falls on the centre: 5500 with a bandwidth of 200 and 11 points
    // runs from 5400 to 5600 in steps of 20, and the sixth point is 5500.
    QCOMPARE(txtStep(form)->text(), QString(" 11"));
    QVERIFY(txtPoints(form)->text().endsWith(" /  11"));
    txtStep(form)->setText("10.5");
    ui->Clear();
    form->Calculate();
    QCOMPARE(lastBoxTitle(), QString("Oops... Invalid input."));
    // A refused entry stays in the box as typed, so the user can correct it.
    QCOMPARE(txtStep(form)->text(), QString("10.5"));
  }

  // Under a decimal comma, set here whatever the machine's locale, every box
  // is written and read with it: the offset's default, the circle settings,
  // the frequencies a file writes and a typed offset.
  void aDecimalCommaSeparator() {
    // Set before the form is closed and opened again, because the defaults are written into the
    // boxes during the opening.
    rafton::DecimalSep = ",";
    QTest::keyClick(form, Qt::Key_F8);
    Flush();
    QVERIFY(open());
    QCOMPARE(txtOffset(form)->text(), QString("0,0"));
    QCOMPARE(form->PlotSettings().GainCircleStep, 1.0f);
    QCOMPARE(form->PlotSettings().NoiseCircleStep, 0.5f);

    // The fakes go into the newly opened form; anything put into the one before is gone with it.
    auto* trees = new FakeTrees;
    trees->selected[sp::kRectangularTree] = {"2key Gt"};
    form->SetParameterTrees(std::unique_ptr<sp::ParameterTrees>(trees));
    WindowDisplayLog log;
    form->SetDisplays(std::make_unique<WindowRecordingDisplays>(&log));
    optDisplay(form, 2)->setChecked(true);
    load(1, writeFile("half.s2p", "# MHz S RI R 50\n100 0.1 0 0.9 0 0.01 0 0.1 0\n"
                                  "102.5 0.1 0 0.9 0 0.01 0 0.1 0\n"));
    // The file keeps its decimal point whatever the separator: 102.5 is read from it, and the step
    // of 102.5 - 100 is written into the box with a comma.
    QCOMPARE(txtStep(form)->text(), QString("2,5"));
    ui->Clear();
    form->Calculate();
    QVERIFY2(ui->boxes().empty(), qPrintable(lastBoxText()));
    QCOMPARE(int(log.calls.size()), 1);
    QCOMPARE(form->Selection().TxILOffset, 0.0f);

    txtOffset(form)->setText("2,75");
    form->Calculate();
    QVERIFY(ui->boxes().empty());
    QCOMPARE(form->Selection().TxILOffset, 2.75f);
    // The point is not this locale's separator: the check refuses it.
    txtOffset(form)->setText("2.75");
    form->Calculate();
    QCOMPARE(lastBoxText(), QString("Input must be numeric value"));
    // The separator is a global variable, so it is set back to the point before other tests run.
    rafton::DecimalSep = ".";
  }

  void statusLightsFollowTheFlags() {
    // A caution and an error are raised together, to show that each has its own panel and neither
    // hides the other.
    form->Status().CautionFlag = sp::kFlagTrue;
    form->Status().CautionText = "careful";
    form->Status().ErrorFlag = sp::kFlagTrue;
    form->Status().ErrorText = "Error SP06 -6  Overflow";
    rafton::LastErrorText = "";
    ui->Clear();
    form->UpdateStatusPanels();
    QCOMPARE(form->StatusPanel1->Text(), QString("careful"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("yel"));
    // The panel's text is the error text with three blanks after it, so the blanks belong to the
    // expected string.
    QCOMPARE(form->StatusPanel3->Text(), QString("Error SP06 -6  Overflow   "));
    QCOMPARE(form->StatusPanel3->LightKey(), QString("red"));
    QVERIFY(!shown(form->picWeb));
    // The order counts too: the caution sounds before the error, and each sounds once.
    QCOMPARE(ui->waves(), (std::vector<std::string>{"ding.wav", "laser.wav"}));
    // The display-type change clears them and shows "Normal".
    optDisplay(form, 4)->setChecked(true);
    QCOMPARE(form->StatusPanel1->Text(), QString("Normal"));
    QCOMPARE(form->StatusPanel1->LightKey(), QString("grn"));
  }

  void keysActOnTheVisibleGraph() {
    QTest::keyClick(form, Qt::Key_F9);
    // QPointer turns null when the view is destroyed, so the check after Escape can tell a deleted
    // view from one that is merely hidden.
    QPointer<rafton::platform::SmithGraph> view = peSmith(form)->FullScreenView();
    QVERIFY(view);
    QTest::keyClick(view, Qt::Key_Escape);
    Flush();
    QVERIFY(!view);
    // The tabular display has no graph, so F9 must open a full-screen view of neither chart.
    optDisplay(form, 1)->setChecked(true);
    QTest::keyClick(form, Qt::Key_F9);
    QVERIFY(!peSmith(form)->FullScreenView());
    QVERIFY(!peRectPlot(form)->IsFullScreenView());
    QTest::keyClick(form, Qt::Key_F1);
    QCOMPARE(ui->helpTopics(), std::vector<int>{10});
  }

  void returnRestoresTheFrameMenus() {
    // There are two ways out of the form, this key and the tool bar's action further down. Both
    // must give the frame its menus back.
    QTest::keyClick(form, Qt::Key_F8, Qt::ShiftModifier);
    Flush();
    QVERIFY(!frame->FindForm("frmSparam"));
    QVERIFY(frameMenusShown());
    QVERIFY(frame->SSListBar1()->isVisible());

    QVERIFY(open());
    QVERIFY(!frame->menuBar()->isVisibleTo(frame.get()));
    QAction* ret = SSActiveToolBars1(form)->findChild<QAction*>("toolMainMenu");
    QVERIFY(ret);
    ret->trigger();
    Flush();
    QVERIFY(!frame->FindForm("frmSparam"));
    QVERIFY(frameMenusShown());
  }

  void viewerShowsPlainText() {
    // Tags, an entity and an empty line would all change if the viewer took the text for markup,
    // so equality proves that it is shown as it is.
    const QByteArray text = "! <b>not bold</b> &amp; <i>raw</i>\n\n# MHz S RI R 50\n100 0.1 0 ! note\n200 0.2 0\n";
    load(1, writeFile("markup.s1p", text));
    optDisplay(form, 0)->setChecked(true);
    QVERIFY(shown(rtbFileViewer(form)));
    form->ViewSnpFile(1);
    QCOMPARE(ViewerText(form), QString::fromLatin1(text));
    // A file gone since its load changes nothing and shows nothing.
    QFile::remove(temp.path() + "/markup.s1p");
    ui->Clear();
    form->ViewSnpFile(1);
    QCOMPARE(ViewerText(form), QString::fromLatin1(text));
    // A missing file is passed over silently, unlike a changed one, for which
    // viewerRefusesAFileChangedSinceItsLoad expects a box.
    QVERIFY(ui->boxes().empty());
    // A new read empties the viewer.
    load(2, Database("example_patch_antenna.s1p"));
    // The load goes into set 2 while the viewer shows set 1, so a read into any other set empties
    // it as well.
    QVERIFY(ViewerText(form).isEmpty());
  }

  // A long file is shown whole: the last line is reachable by key and by the
  // scroll bar, and the view paints there.
  void viewerReachesTheLastLineOfALongFile() {
    QByteArray text = "# MHz S RI R 50\n";
    for (int p = 1; p <= 20000; ++p) text += QByteArray::number(p) + " 0.1 0\n";
    text += "! last";
    load(1, writeFile("long.s1p", text));
    optDisplay(form, 0)->setChecked(true);
    form->ViewSnpFile(1);
    TextFileView* view = rtbFileViewer(form);
    // One header line, 20000 data lines and the closing comment, which has no line end and so adds
    // no empty line after it.
    QCOMPARE(view->LineCount(), std::uintmax_t{20002});
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    // The first visible line plus the visible rows equals the line count just when the last line
    // stands on the bottom row, with nothing cut off and no empty rows below.
    QCOMPARE(view->FirstVisibleLine() + static_cast<std::uintmax_t>(view->VisibleRows()), view->LineCount());
    // Goes back to the top first, so that reaching the end again is the work of the scroll bar and
    // not left over from the key.
    view->verticalScrollBar()->setValue(0);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QCOMPARE(view->FirstVisibleLine() + static_cast<std::uintmax_t>(view->VisibleRows()), view->LineCount());
    QVERIFY(!view->grab().isNull());
    QCOMPARE(view->ShownLine(view->LineCount() - 1), QString("! last"));
    QCOMPARE(view->ShownLine(1), QString("1 0.1 0"));
  }

  // A file rewritten under its load's size and time is shown as it is now,
  // but of a line beyond the reader's bound only the bound, marked as cut.
  void viewerCutsALineBeyondTheReadersBound() {
    const QByteArray head = "# MHz S RI R 50\n100 0.1 0\n200 0.2 0\n";
    // Many short lines at first, so the load accepts the file; the rewrite below turns the same
    // number of bytes into a single line.
    QByteArray comments;
    while (comments.size() < 200000) comments += "! a comment line of its own\n";
    const QString path = writeFile("rewritten.s1p", head + comments);
    load(1, path);
    const auto written = std::filesystem::last_write_time(path.toStdString());
    // One "!", size - 2 letters and a line end add up to the size of the comments, so the file
    // keeps its length to the byte.
    const QByteArray longLine = "!" + QByteArray(comments.size() - 2, 'x') + "\n";
    writeFile("rewritten.s1p", head + longLine);
    // Writing has changed the file's time, so it is put back afterwards. With size and time as
    // they were at the load, the viewer does not refuse the file.
    std::filesystem::last_write_time(path.toStdString(), written);
    form->ViewSnpFile(1);
    TextFileView* view = rtbFileViewer(form);
    // The header, two data lines, the long line and the empty line after the final line end.
    QCOMPARE(view->LineCount(), std::uintmax_t{5});
    const QString cut = view->ShownLine(3);
    // The "!" counts towards the bound, hence one letter fewer, and the mark comes on top of the
    // bound.
    QCOMPARE(cut, "!" + QString(static_cast<int>(sp::kMaxSnpLineBytes) - 1, 'x') +
                      QString(TextFileView::kCutMark).arg(sp::kMaxSnpLineBytes));
    QCOMPARE(view->ShownLine(4), QString());
    QTest::keyClick(view, Qt::Key_End);  // to the far end of the cut line
    QVERIFY(view->horizontalScrollBar()->value() > 0);
    QVERIFY(!view->grab().isNull());
  }

  // Whole lines are selected with the mouse or Ctrl+A and copied as shown;
  // a selection too large to hold is refused with a box, not copied.
  void viewerCopiesTheSelectedLines() {
    const QByteArray text = "! head\n# MHz S RI R 50\n100 0.1 0\n200 0.2 0\n";
    load(1, writeFile("copy.s1p", text));
    optDisplay(form, 0)->setChecked(true);
    form->ViewSnpFile(1);
    TextFileView* view = rtbFileViewer(form);
    const int row = view->fontMetrics().lineSpacing();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, row + row / 2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 3 * row + row / 2));
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(ui->clipboard().back(), std::string("# MHz S RI R 50\n100 0.1 0\n200 0.2 0"));
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // Selecting everything includes the empty last line, so the copy ends with a line end, which
    // the copy of three lines above does not.
    QCOMPARE(QString::fromStdString(ui->clipboard().back()), QString::fromLatin1(text));

    // The whole of a file too large to copy is refused with one box.
    const auto copyAllIsRefused = [&](const char* name, const QByteArray& bytes) {
      load(1, writeFile(name, bytes));
      form->ViewSnpFile(1);
      // Empties the recorded clipboard as well, so finding it empty afterwards proves that nothing
      // was copied.
      ui->Clear();
      QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
      QVERIFY(ui->clipboard().empty());
      QCOMPARE(ui->boxes().size(), std::size_t{1});
      QCOMPARE(lastBoxText(), QString("The selected lines hold more than 16 MB of text, too much to copy: select fewer lines."));
    };
    QByteArray big = text;
    // Each line is 2 + 97 + 1 = 100 bytes, so the text ends up at most that much above the bound.
    const QByteArray comment = "! " + QByteArray(97, 'c') + "\n";
    while (static_cast<std::size_t>(big.size()) <= TextFileView::kMaxCopyBytes) big += comment;
    copyAllIsRefused("big.s1p", big);
    // A failed check inside the lambda leaves only the lambda, so the test has to stop itself
    // here.
    if (QTest::currentTestFailed()) return;

    // The bound is on what is copied: a tab copies as up to eight blanks,
    // so 2.5 MB of tabs would copy as 20 MB.
    QByteArray tabs = text;
    // A line takes 1002 bytes in the file but 8000 characters when shown, so the file is far below
    // the bound while its copy is above it.
    const QByteArray tabbed = "!" + QByteArray(1000, '\t') + "\n";
    while (static_cast<std::size_t>(tabs.size()) * 8 <= TextFileView::kMaxCopyBytes * 5 / 4) tabs += tabbed;
    copyAllIsRefused("tabs.s1p", tabs);
    if (QTest::currentTestFailed()) return;
    // Within the bound, tabs and all, the lines copy as shown.
    const int tabbedLines = 3;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, 4 * row + row / 2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, (3 + tabbedLines) * row + row / 2));
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // The "!" takes column 0, so the first tab has only 7 blanks left to the stop at column 8. The
    // other 999 tabs fill 8 each.
    const std::string shownTabbed = "!" + std::string(7 + 999 * 8, ' ');
    QCOMPARE(ui->clipboard().back(), shownTabbed + "\n" + shownTabbed + "\n" + shownTabbed);
  }

  // A file changed since its load is not read: a box says so, whatever the
  // mode, and the view keeps what it showed.
  void viewerRefusesAFileChangedSinceItsLoad() {
    const QByteArray text = "# MHz S RI R 50\n100 0.1 0\n200 0.2 0\n";
    const QString path = writeFile("grown.s1p", text);
    load(1, path);
    form->ViewSnpFile(1);
    QCOMPARE(ViewerText(form), QString::fromLatin1(text));
    // The added line changes the size, so the difference shows even if both writes fall within one
    // tick of the file system's clock.
    writeFile("grown.s1p", text + "300 0.3 0\n");
    ui->Clear();
    form->ViewSnpFile(1);
    QCOMPARE(ui->boxes().size(), std::size_t{1});
    QCOMPARE(ui->boxes().back().icon, rafton::MsgIcon::Exclamation);
    QCOMPARE(lastBoxTitle(), QString("SnP File Error"));
    QCOMPARE(lastBoxText(), "The file " + QDir::toNativeSeparators(path) +
                                " has changed since it was loaded (its size or time differ), so it is not shown. "
                                "Load it again to view it.");
    QCOMPARE(ViewerText(form), QString::fromLatin1(text));
  }

  void filterPatternsIgnoreCase() {
    QCOMPARE(rafton::platform::CaseInsensitivePatterns("S-Parameter Files (*.s1p;*.s2p)|*.s1p;*.s2p"),
             (std::vector<std::string>{"*.[sS]1[pP]", "*.[sS]2[pP]"}));
  }

  void screenshot() {
    const QString dir = ScreenshotDir();
    // Skips instead of passing, so a run without the folder does not look as if it had made the
    // pictures.
    if (dir.isEmpty()) QSKIP("RAFTON_SCREENSHOT_DIR not set");
    load(1, Database("example_bandpass_2g4.s2p"));
    load(2, Database("example_lna_fet.s2p"));
    form->grab().save(dir + "/frmSparam.png");
    optDisplay(form, 0)->setChecked(true);
    form->ViewSnpFile(1);
    form->grab().save(dir + "/frmSparam_view.png");
    frame->grab().save(dir + "/frmSparam_frame.png");
  }
};

// Supplies main with an application object and runs the private slots in order. The generated moc
// code is included below because the class with Q_OBJECT is defined in a source file, not in a
// header.
QTEST_MAIN(SparamWindowTest)
#include "tst_sparam_window.moc"
