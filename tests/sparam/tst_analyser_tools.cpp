/*
 * Clicks the analyser's tool bar commands and edits its combos, then checks the effect on plot
 * settings, colours, graphs, file requests, help topics and message boxes. init() opens a new
 * window for each test, with a recorder answering the file dialogs and a clipboard backend that
 * notes what is copied; cleanup() undoes both. Tests that need to know which display was
 * calculated call recordDisplays() first, which puts a logging object in place of the window's
 * displays. Several tests build on the state left by their own earlier steps, so the order of
 * clicks inside them matters.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "library/shared_state.h"
#include "platform/open_file_dialog.h"
#include "platform/rect_graph.h"
#include "platform/smith_graph.h"
#include "platform/tool_bar.h"
#include "shell/frm_info.h"
#include "sparam/analyser_tools.h"
#include "sparam/analyser_views.h"
#include "sparam/frm_sparam.h"
#include "sparam/ui_analyser_tools.h"
#include "support/analyser_controls.h"
#include "support/analyser_fixtures.h"
#include "support/frame_harness.h"
#include "support/list_bar_keys.h"

namespace sp = rafton::sparam;
using namespace analyser_controls;
using rafton::platform::ToolBar;

namespace {

// What the displays were asked to draw.
struct ToolDisplayLog {
  // Grows by one name per run, so its size counts the calculations that reached a display.
  std::vector<std::string> calls;
  std::vector<std::string> keys;
  // Indexed by data set number from 1, hence the extra element.
  std::array<bool, sp::NumDataSets + 1> checked{};
};
class ToolRecordingDisplays : public sp::SparamDisplays {
 public:
  // Keeps only a pointer: the log belongs to the test and must remain valid for as long as the
  // window holds this object.
  explicit ToolRecordingDisplays(ToolDisplayLog* log) : log_(log) {}
  sp::DisplayOutcome ListTabular(const sp::DisplayRun& r) override { return Note("ListTabular", r); }
  sp::DisplayOutcome PlotRectangular(const sp::DisplayRun& r) override { return Note("PlotRectangular", r); }
  sp::DisplayOutcome PlotSmith(const sp::DisplayRun& r) override { return Note("PlotSmith", r); }
  sp::DisplayOutcome PlotPolar(const sp::DisplayRun& r) override { return Note("PlotPolar", r); }
  sp::DisplayOutcome PlotSmithCircles(const sp::DisplayRun& r) override { return Note("PlotSmithCircles", r); }

 private:
  sp::DisplayOutcome Note(const char* name, const sp::DisplayRun& r) {
    log_->calls.push_back(name);
    // Replaces the keys of the previous run and stops after NumParams, the part of the array that
    // this run uses.
    log_->keys.assign(r.ParamKeys.begin(), r.ParamKeys.begin() + r.NumParams);
    log_->checked = r.Checked;
    return sp::StartDisplay(r);
  }
  ToolDisplayLog* log_;
};

}  // namespace

class AnalyserToolsTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmSparam* form = nullptr;
  // Belongs to the window, so it has to be fetched again whenever a test reopens the window.
  ToolBar* bar = nullptr;
  std::unique_ptr<rafton::platform::OpenFileRecorder> files;
  ToolDisplayLog log;
  // One entry per picture copied through the backend, holding its MIME formats joined by commas.
  std::vector<QString> clipboard;
  // The backend is shared beyond this window, so the earlier one is kept here for cleanup() to put
  // back.
  rafton::platform::PictureClipboardBackend previousClipboard;

  static bool shown(const QWidget* w) { return w->isVisibleTo(w->window()); }
  // Starts from an empty log, so the counts a test checks include only the calculations made after
  // this call.
  void recordDisplays() {
    log = ToolDisplayLog();
    form->SetDisplays(std::make_unique<ToolRecordingDisplays>(&log));
  }
  void load(int n, const char* name) {
    // The answer must be queued before the command is sent, because the command asks for the file
    // while it is being dispatched.
    files->QueueAnswer(Database(name).toStdString());
    // Set 1's command id begins with a lower-case "id", unlike those of the other sets, so it
    // cannot come from the pattern.
    form->DispatchToolCommand(n == 1 ? "id_OpenDataFile1" : QString("ID_OpenDataFile%1").arg(n));
  }
  // Returns an empty title when no box has appeared, so a comparison fails cleanly instead of
  // reading from an empty list.
  QString lastBoxTitle() const { return ui->boxes().empty() ? QString() : QString::fromStdString(ui->boxes().back().title); }
  frmInfo* info() const { return qobject_cast<frmInfo*>(frame->FindForm("frmInfo")); }

 private slots:
  void init() {
    Start(QSize(1100, 760));
    files = std::make_unique<rafton::platform::OpenFileRecorder>();
    clipboard.clear();
    // The lambda receives ownership of the data, so the picture is released as soon as its formats
    // have been noted.
    previousClipboard = rafton::platform::SetPictureClipboardBackend(
        [this](std::unique_ptr<QMimeData> data) { clipboard.push_back(data->formats().join(",")); });
    form = Open<frmSparam>(kAnalyserKey, "frmSparam");
    QVERIFY(form);
    QTest::qWait(1);
    bar = qobject_cast<ToolBar*>(SSActiveToolBars1(form));
    QVERIFY(bar);
    // Drops whatever opening the window reported, so later checks on boxes see only what the test
    // itself caused.
    ui->Clear();
  }
  void cleanup() {
    if (QWidget* box = frame->FindForm("frmInfo")) box->close();
    form = nullptr;
    Stop();
    rafton::platform::SetPictureClipboardBackend(previousClipboard);
    files.reset();
  }

  void toolBarHoldsTheMenusAndCombos() {
    for (const char* id : {"ID_FILE", "ID_ExportGraph", "ID_Examples", "ID_PlotOptions", "ID_HELP"})
      QVERIFY2(bar->MenuById(id), id);
    QCOMPARE(bar->MenuById("ID_Examples")->actions().size(), 8);
    QCOMPARE(bar->MenuById("ID_Examples")->actions()[0]->text(), QString("Example &0: Duplexer"));
    QCOMPARE(bar->MenuById("ID_Examples")->actions()[0]->toolTip(), QString("PCB Band 2 Duplexer"));
    QCOMPARE(bar->ComboText("ID_NumberGainCircles"), QString("3"));
    QCOMPARE(bar->ComboText("ID_GainCircleSpacing"), QString("1.0"));
    QCOMPARE(bar->ComboText("ID_NoiseCircleSpacing"), QString("0.5"));
    QCOMPARE(bar->ComboById("ID_NoiseCircleSpacing")->count(), 8);
    QVERIFY(!bar->ToolsById("id_Print").front()->isEnabled());
    QCOMPARE(bar->ToolsById("ID_MainMenu").size(), 2);  // the menu item and the button
  }

  // Every command with an action: through the bar's own click, with what it
  // leaves behind.
  void openCommandsAskForTheirDataSet() {
    bar->ClickTool("ID_FILE");  // the header does nothing
    QVERIFY(files->requests().empty());
    // One answer serves one request. It is used up by set 4, so the next open command finds none
    // and counts as cancelled.
    files->QueueAnswer(Database("example_lna_fet.s2p").toStdString());
    bar->ClickTool("ID_OpenDataFile4");
    QCOMPARE(int(files->requests().size()), 1);
    QVERIFY(chkDataSets(form, 4)->isChecked());
    QCOMPARE(lblChkDataSets(form, 4)->text(), QString("example_lna_fet.s2p"));
    bar->ClickTool("id_OpenDataFile1");  // cancelled
    QCOMPARE(int(files->requests().size()), 2);
    QVERIFY(!chkDataSets(form, 1)->isEnabled());
  }

  void plotOptionsSetTheirFieldAndRecalculate() {
    recordDisplays();
    struct Case {
      const char* id;
      int rect, smith, labels;
    };
    // The rows run in order on the same settings. The label commands change only the label flag,
    // so their rows repeat the 8 and 2 left by the line and points command.
    const Case cases[] = {{"ID_Points", 1, 1, 0},
                          {"ID_Line", 0, 0, 0},
                          {"ID_Line+Points", 8, 2, 0},
                          {"ID_LabelFrequency(Smith)", 8, 2, -1},
                          {"ID_NoLabels", 8, 2, 0}};
    // With no file loaded each one still calculates, and the calculation warns.
    for (const Case& c : cases) {
      // Cleared for every command, so the warning checked below must come from this click and not
      // from an earlier one.
      ui->Clear();
      bar->ClickTool(c.id);
      QCOMPARE(form->PlotSettings().RectPlotMethod, c.rect);
      QCOMPARE(form->PlotSettings().SmithPlotMethod, c.smith);
      QCOMPARE(int(form->PlotSettings().LabelFreqs), c.labels);
      QCOMPARE(lastBoxTitle(), QString("No files loaded"));
    }
    // With a file loaded and a Smith parameter ticked, the calculation gets past its warning and
    // reaches the display.
    load(1, "example_lna_fet.s2p");
    form->Trees().SetCheckValue(sp::kSmithTree, "2key SnGamma Opt", sp::kChecked);
    bar->ClickTool("ID_Points");
    QCOMPARE(log.calls.back(), std::string("PlotSmith"));
    bar->ClickTool("ID_BlackBackground");
    QCOMPARE(form->PlotColors().DataSetColor[4], 0xFFFF00L);
    bar->ClickTool("ID_WhiteBackground");
    // The colour packs three bytes into one number, lowest first: 36 + 43520 + 3932160 = 3975716.
    QCOMPARE(form->PlotColors().DataSetColor[4], long(36 + 170 * 256 + 60 * 65536));
    // One call each for the points, black and white commands after the load. The five clicks made
    // with no file loaded reached no display.
    QCOMPARE(int(log.calls.size()), 3);
  }

  void logAndLinearActOnlyWithTheRectangularGraph() {
    recordDisplays();
    QVERIFY(shown(peSmith(form)));
    bar->ClickTool("ID_LogFreq(RectangularPlot)");
    QCOMPARE(form->PlotSettings().RectFreqScale, 0);
    QCOMPARE(lastBoxTitle(), QString("No files loaded"));  // recalculated all the same
    optDisplay(form, 2)->setChecked(true);
    QVERIFY(shown(peRectPlot(form)));
    bar->ClickTool("ID_LogFreq(RectangularPlot)");
    // The scale is 2 for logarithmic and 0 for linear. The linear command sent while the Smith
    // chart shows must therefore leave the 2 in place.
    QCOMPARE(form->PlotSettings().RectFreqScale, 2);
    optDisplay(form, 3)->setChecked(true);
    bar->ClickTool("ID_LinearFreq(RectangularPlot)");
    QCOMPARE(form->PlotSettings().RectFreqScale, 2);
    optDisplay(form, 2)->setChecked(true);
    bar->ClickTool("ID_LinearFreq(RectangularPlot)");
    QCOMPARE(form->PlotSettings().RectFreqScale, 0);
  }

  void zoomCommandsActOnTheVisibleGraphOnly() {
    // Neither command may touch a hidden graph, so no chart is allowed to open a full-screen view
    // from here.
    optDisplay(form, 1)->setChecked(true);  // the table
    bar->ClickTool("ID_FullScreen[F9]");
    bar->ClickTool("ID_UndoZoom");
    QVERIFY(!peRectPlot(form)->IsFullScreenView());
    for (rafton::platform::SmithGraph* g : {peSmith(form), peSmithCircles(form), pePolar(form)}) QVERIFY(!g->FullScreenView());
    optDisplay(form, 3)->setChecked(true);
    // A fixed size makes sure that the pixel corners of the zoom, 100 and 200, lie inside the
    // chart.
    peSmith(form)->resize(400, 400);
    peSmith(form)->ZoomToPixels(QPointF(100, 100), QPointF(200, 200));
    bar->ClickTool("ID_UndoZoom");
    QCOMPARE(peSmith(form)->ZoomDepth(), 0);
    bar->ClickTool("ID_FullScreen[F9]");
    QVERIFY(peSmith(form)->FullScreenView());
    QVERIFY(!peRectPlot(form)->IsFullScreenView());
  }

  void copiesWorkWhateverDisplayIsShown() {
    optDisplay(form, 1)->setChecked(true);
    bar->ClickTool("ID_ExportSmithCharttoMetafile");
    QCOMPARE(int(clipboard.size()), 1);
    QVERIFY(clipboard.back().contains("svg"));
    auto* chart = qobject_cast<rafton::platform::SmithGraph*>(peSmith(form));
    // After the copy, the chart's surround must again match the window's background.
    QCOMPARE(chart->SurroundColor(), form->palette().color(QPalette::Window));
    // The rectangular graph's copies go to the system clipboard; its
    // surround is the chart-area colour again afterwards.
    bar->ClickTool("ID_RectBitmapClipboard");
    bar->ClickTool("ID_Export_Metafile");
    QCOMPARE(peRectPlot(form)->BorderColor(), QColor(Qt::white));
  }

  void helpTopicsStayForF1() {
    bar->ClickTool("ID_ParameterDefinitions");
    QCOMPARE(form->HelpContextID, 14);
    QTest::keyClick(form, Qt::Key_F1);
    bar->ClickTool("ID_CommentaryonStability");
    bar->ClickTool("ID_S-ParameterFileFormat");
    bar->ClickTool("ID_HelpMenu");
    // F1 repeats the topic chosen last, which is why 14 appears twice; the other three commands
    // add 16, 15 and 10.
    QCOMPARE(ui->helpTopics(), (std::vector<int>{14, 14, 16, 15, 10}));
    QCOMPARE(form->HelpContextID, 10);
    for (const char* inert : {"id_New", "id_Save", "ID_SAVE_AS", "id_OA", "ID_DesigningwithS-Parameters",
                              "ID_LightLine", "ID_SmithBitmapClipboard"})
      bar->ClickTool(inert);
    // Still five topics, so none of the inert commands opened help.
    QCOMPARE(int(ui->helpTopics().size()), 5);
    QVERIFY(ui->boxes().empty());
  }

  void returnCommandLeavesTheWindow() {
    bar->ClickTool("ID_MainMenu");
    Flush();
    QVERIFY(!frame->FindForm("frmSparam"));
    // The window has been closed, so the pointer must not be used again.
    form = nullptr;
  }

  void circleCombosSetTheCircleSettings() {
    struct Case {
      const char* id;
      const char* typed;
      const char* text;  // the combo afterwards
    };
    // More circles than the chart draws: the combo shows the count it draws.
    bar->ComboById("ID_NumberGainCircles")->setEditText("7");
    // Setting the edit text is enough to apply it, with no Enter key: 7 is cut to the limit of 5
    // and written back to the combo.
    QCOMPARE(bar->ComboText("ID_NumberGainCircles"), QString("5"));
    QCOMPARE(form->PlotSettings().NumGainCircles, 5);
    // Counts drop their fraction and sign and are at least 1, so 2.7 gives 2, -4 gives 4, and both
    // 0.5 and x give 1. A spacing combo keeps the text as typed while the setting takes its
    // magnitude, so -1.5 sets 1.5 and abc sets 0.
    const Case cases[] = {{"ID_NumberGainCircles", "2.7", "2"},   {"ID_NumberGainCircles", "-4", "4"},
                          {"ID_NumberGainCircles", "0.5", "1"},   {"ID_NumberGainCircles", "x", "1"},
                          {"ID_NumberNoiseCircles", "5", "5"},    {"ID_GainCircleSpacing", "-1.5", "-1.5"},
                          {"ID_NoiseCircleSpacing", "abc", "abc"}};
    for (const Case& c : cases) {
      bar->ComboById(c.id)->setEditText(c.typed);
      QCOMPARE(bar->ComboText(c.id), QString(c.text));
    }
    QCOMPARE(form->PlotSettings().NumGainCircles, 1);
    QCOMPARE(form->PlotSettings().NumNoiseCircles, 5);
    QCOMPARE(form->PlotSettings().GainCircleStep, 1.5f);
    QCOMPARE(form->PlotSettings().NoiseCircleStep, 0.0f);
    // Beyond the count's range: the count keeps its value, and the combo
    // shows it again.
    bar->ComboById("ID_NumberGainCircles")->setEditText("4");
    bar->ComboById("ID_NumberNoiseCircles")->setEditText("40000");
    QCOMPARE(bar->ComboText("ID_NumberNoiseCircles"), QString("5"));
    QCOMPARE(form->PlotSettings().NumNoiseCircles, 5);
    // The count was set to 4 beforehand to tell refusal from limiting: a limited 70000 would show
    // 5, as the 7 did, but the old 4 remains.
    bar->ComboById("ID_NumberGainCircles")->setEditText("70000");
    QCOMPARE(bar->ComboText("ID_NumberGainCircles"), QString("4"));
    QCOMPARE(form->PlotSettings().NumGainCircles, 4);
    // So is a number beyond the double range, in a count or a spacing: the
    // combo shows the count or spacing the chart draws.
    for (const QString& typed : {QString("1e309"), QString("1e400"), QString(100000, QLatin1Char('9'))}) {
      // A double ends near 1.8e308, so 1e309 is just beyond it, and a string of 100000 nines
      // passes it without an exponent.
      bar->ComboById("ID_NumberGainCircles")->setEditText(typed);
      QCOMPARE(bar->ComboText("ID_NumberGainCircles"), QString("4"));
      bar->ComboById("ID_NumberNoiseCircles")->setEditText(typed);
      QCOMPARE(bar->ComboText("ID_NumberNoiseCircles"), QString("5"));
      bar->ComboById("ID_GainCircleSpacing")->setEditText(typed);
      // The combo held -1.5 until now. The refused entry rewrites it from the setting, which holds
      // the magnitude 1.5.
      QCOMPARE(bar->ComboText("ID_GainCircleSpacing"), QString("1.5"));
    }
    QCOMPARE(form->PlotSettings().NumGainCircles, 4);
    QCOMPARE(form->PlotSettings().NumNoiseCircles, 5);
    QCOMPARE(form->PlotSettings().GainCircleStep, 1.5f);
    // A spacing beyond the single range sets nothing either.
    bar->ComboById("ID_NoiseCircleSpacing")->setEditText("1e39");
    // 1e39 fits a double but not a float, which ends near 3.4e38. The step stays at the 0 that abc
    // left.
    QCOMPARE(bar->ComboText("ID_NoiseCircleSpacing"), QString("0"));
    QCOMPARE(form->PlotSettings().NoiseCircleStep, 0.0f);
    QVERIFY(ui->boxes().empty());  // reported in developer mode only
  }

  // Under a decimal comma, set here whatever the machine's locale, the
  // spacing combos show their texts with it and read what is typed with it.
  void circleCombosFollowADecimalComma() {
    // Set before the window is reopened, because the combos' texts are expected with the comma
    // from the start. F8 closes the window that was opened with the point.
    rafton::DecimalSep = ",";
    QTest::keyClick(form, Qt::Key_F8);
    Flush();
    form = Open<frmSparam>(kAnalyserKey, "frmSparam");
    QVERIFY(form);
    bar = qobject_cast<ToolBar*>(SSActiveToolBars1(form));
    QVERIFY(bar);
    QCOMPARE(bar->ComboText("ID_GainCircleSpacing"), QString("1,0"));
    QCOMPARE(bar->ComboText("ID_NoiseCircleSpacing"), QString("0,5"));
    QVERIFY(bar->ComboById("ID_NoiseCircleSpacing")->findText("0,25") >= 0);
    QCOMPARE(form->PlotSettings().GainCircleStep, 1.0f);
    QCOMPARE(form->PlotSettings().NoiseCircleStep, 0.5f);
    struct Case {
      const char* id;
      const char* typed;
      // A pointer to member, so that one loop can check the gain step in some rows and the noise
      // step in others.
      float sp::AnalyserPlotSettings::*step;
      float value;
    };
    // Reading stops at the first character that cannot continue the number: "2,75 dB" gives 2.75,
    // while "1.5" gives 1.0 because the point is no separator here.
    const Case cases[] = {{"ID_GainCircleSpacing", "2,75 dB", &sp::AnalyserPlotSettings::GainCircleStep, 2.75f},
                          {"ID_GainCircleSpacing", "-1,5", &sp::AnalyserPlotSettings::GainCircleStep, 1.5f},
                          {"ID_GainCircleSpacing", "1.5", &sp::AnalyserPlotSettings::GainCircleStep, 1.0f},
                          {"ID_NoiseCircleSpacing", "0,25", &sp::AnalyserPlotSettings::NoiseCircleStep, 0.25f}};
    for (const Case& c : cases) {
      bar->ComboById(c.id)->setEditText(c.typed);
      QCOMPARE(form->PlotSettings().*c.step, c.value);
    }
    bar->ComboById("ID_NumberGainCircles")->setEditText("2,7");
    // Counts follow the same separator: 2,7 is read as 2.7 and loses its fraction.
    QCOMPARE(bar->ComboText("ID_NumberGainCircles"), QString("2"));
    QCOMPARE(form->PlotSettings().NumGainCircles, 2);
    rafton::DecimalSep = ".";
  }
};

QTEST_MAIN(AnalyserToolsTest)
#include "tst_analyser_tools.moc"
