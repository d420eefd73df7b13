/*
 * Runs the cascade window: it builds the controls and menus, fills the grids from an example or
 * from typing, and for a calculation hands the grid texts to RunCascade and writes the answer back
 * into the cells. The grids themselves hold the chain, so whatever changes a cell changes the next
 * run's input. Two counts are kept: the shared NumberOfStages is the count in use, and
 * CurrentNumberStages is the count the stage grid is laid out for. BuildDesign and BuildMenus must
 * run before Load, which sets texts and check marks on what they create and ends with a first
 * calculation.
 */
#include "cascade/frm_vuvez_over.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHash>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

#include "cascade/frm_sens_color.h"
#include "cascade/frm_vuvez_over_preferences.h"
#include "library/math_error.h"
#include "library/number_text.h"
#include "library/seams.h"
#include "library/shared_state.h"
#include "library/validation.h"
#include "platform/flag_bad_input.h"
#include "platform/flex_grid.h"
#include "platform/form_parts.h"
#include "platform/qt_text.h"
#include "platform/status_panels.h"
#include "platform/twips.h"
#include "platform/program_fonts.h"

using rafton::platform::ToQString;

using rafton::cascade::CascadeDisplay;
using rafton::cascade::CascadeGrid;
using rafton::platform::FlexGrid;
using rafton::platform::StatusPanel;
using rafton::platform::TwipsRect;
using rafton::platform::TwipsToPixels;
namespace cc = rafton::cascade;

namespace {

constexpr int kVuvezHelpContextId = 4;
constexpr int kCascadeDesignWidth = 11175;
const QColor kVuvezWindowColor(244, 244, 229);
const QColor kPictureBack(240, 240, 240);
const QColor kSeparatorBorder(130, 130, 130);
const QColor kNoiseSourceBack(220, 220, 220);
// Row 0 holds the headings, 1 the picture, 2 the name, 3 to 7 the typed values, 8 a thin
// separator, 9 the analysis title, 10 to 16 the results; row 17 stays blank.
constexpr int kStageRows = 18;
constexpr int kStageColWidth = 1000;
const char kWindowCaption[] = "VuvezOver";

QColor ColorOf(const cc::Rgb& c) { return QColor(c.red, c.green, c.blue); }
QString Degrees(const char* unit) { return QString::fromUtf8("\u00B0") + unit; }
// Writes with the same decimal separator that CalcCascade passes to the run, so a number placed in
// a cell here can be read back from it.
QString Number(double v) { return ToQString(rafton::GeneralText(v, rafton::DecimalSep)); }

// The pictures of a set of stage files, each file read once.
class PictureCache {
 public:
  // A picture that could not be read is stored as well, so its file is tried once per cache. The
  // wireless receiver names bpf.wmf for three stages and reads it once.
  QPixmap Get(const QString& fileName) {
    auto it = pictures_.find(fileName);
    if (it == pictures_.end()) it = pictures_.insert(fileName, frmVuvezOver::StagePicture(fileName));
    return it.value();
  }

 private:
  QHash<QString, QPixmap> pictures_;
};

}  // namespace

frmVuvezOver::frmVuvezOver(QWidget* parent) : CalcWindow("frmVuvezOver", parent) {
  SetCalculateOnF4([this] { CalcCascade(); });
  setWindowTitle(kWindowCaption);
  BuildDesign();
  BuildMenus();
  Load();
}

frmVuvezOver::~frmVuvezOver() {
  // A dialog may have the frame's window as its parent (see DialogOwner), and then Qt's removal of
  // this window's children would not take it along. Deleting a null pointer does nothing, which
  // covers a dialog that was never opened.
  delete maxStagesDialog_.data();
  delete sensColorDialog_.data();
}

void frmVuvezOver::closeEvent(QCloseEvent* event) {
  // The dialogs belong to this window: they go with it, so that neither can
  // reach a window that is no longer there.
  for (QDialog* dialog : {static_cast<QDialog*>(maxStagesDialog_.data()), static_cast<QDialog*>(sensColorDialog_.data())}) {
    if (!dialog) continue;
    // Hidden first because deleteLater waits for the event loop, and the dialog would stay on
    // screen until then.
    dialog->hide();
    dialog->deleteLater();
  }
  CalcWindow::closeEvent(event);
}

// Gives an empty pixmap when the file is missing or unreadable. Callers test isNull to decide
// whether to refuse an example or a clear, so a failure must not be replaced by a blank picture
// here.
QPixmap frmVuvezOver::StagePicture(const QString& fileName) {
  const QString path = ToQString(rafton::AppPath) + "/" + fileName;
  if (!QFileInfo::exists(path)) return {};
  QSvgRenderer renderer(path);
  // The content decides, not the file's extension: it is tried as SVG first, and what the renderer
  // cannot parse goes to the bitmap loader.
  if (!renderer.isValid()) {
    QPixmap bitmap(path);
    return bitmap;
  }
  QPixmap picture(renderer.defaultSize().isValid() ? renderer.defaultSize() : QSize(192, 108));
  // A new pixmap starts with undefined content, so it is filled before painting; transparent lets
  // the cell's back colour show around the drawing.
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  renderer.render(&p);
  return picture;
}

// ---------------------------------------------------------------- design

void frmVuvezOver::BuildDesign() {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kVuvezWindowColor);
  setPalette(palette);
  setAutoFillBackground(true);
  // The controls are children of this canvas, not of the window, so that they scroll together as
  // one content.
  auto* canvas = new QWidget(this);
  canvas->setObjectName("canvas");
  canvas->setAutoFillBackground(true);
  canvas->setPalette(palette);
  QFont small = rafton::platform::ProgramFont();
  small.setPixelSize(11);
  canvas->setFont(small);
  SetScrollingContent(canvas);

  lblTitle = rafton::platform::Caption(canvas, "lblTitle", kWindowCaption, TwipsRect(225, 45, 2600, 420),
                                       Qt::AlignLeft | Qt::AlignVCenter);
  QFont titleFont = rafton::platform::ProgramFont();
  titleFont.setPointSizeF(15.75);
  lblTitle->setFont(titleFont);

  cmdSetStages = new QPushButton("&Set Number of Stages", canvas);
  cmdSetStages->setObjectName("cmdSetStages");
  cmdSetStages->setGeometry(TwipsRect(3000, 0, 1755, 317));
  auto* equal = rafton::platform::Caption(canvas, "lblStagesEqual", "=", TwipsRect(4875, 0, 240, 317), Qt::AlignCenter);
  QFont equalFont = rafton::platform::ProgramFont();
  equalFont.setPointSize(12);
  equal->setFont(equalFont);
  txtNumberStages = rafton::platform::InputBox(canvas, "txtNumberStages", QString(), TwipsRect(5130, 20, 630, 285));
  cmdCalculate = new QPushButton("Calculate [F4]", canvas);
  cmdCalculate->setObjectName("cmdCalculate");
  cmdCalculate->setGeometry(TwipsRect(6090, 0, 1155, 317));
  // The buttons take the room their captions need in the font in use; the
  // controls beside them move along.
  const int setStagesGrowth = rafton::platform::WidenToCaption(cmdSetStages);
  // The growth is already in pixels, so it is added to the pixel positions without a twips
  // conversion.
  for (QWidget* w : {static_cast<QWidget*>(equal), static_cast<QWidget*>(txtNumberStages), static_cast<QWidget*>(cmdCalculate)})
    w->move(w->x() + setStagesGrowth, w->y());
  rafton::platform::WidenToCaption(cmdCalculate);
  cmdClear = new QPushButton("Clear", canvas);
  cmdClear->setObjectName("cmdClear");
  // Only the size is set here; KeepLeftOfReturnButton below gives the button its place, once the
  // Main Menu button has its final width.
  cmdClear->resize(TwipsToPixels(735), TwipsToPixels(317));

  txtTitle = new QLineEdit("Title", canvas);
  txtTitle->setObjectName("txtTitle");
  txtTitle->setFrame(false);
  txtTitle->setGeometry(TwipsRect(2565, 510, 5955, 270));

  grdVuvezOver = new FlexGrid("grdVuvezOver", canvas);
  grdInput = new FlexGrid("grdInput", canvas);
  grdAnalysis = new FlexGrid("grdAnalysis", canvas);
  lblSysParam = rafton::platform::Caption(canvas, "lblSysParam", "Enter System Parameters:", TwipsRect(225, 3495, 3000, 255),
                                          Qt::AlignLeft | Qt::AlignVCenter);
  lblSummary = rafton::platform::Caption(canvas, "lblSummary", "System Analysis:", TwipsRect(3075, 3810, 3000, 255),
                                         Qt::AlignLeft | Qt::AlignVCenter);
  for (QLabel* l : {lblSysParam, lblSummary}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }

  BuildReturnButton(canvas);
  cmdReturnMainMenu->resize(TwipsToPixels(1290), TwipsToPixels(317));
  rafton::platform::WidenToCaption(cmdReturnMainMenu);
  // Clear ends 20 twips left of the Main Menu button.
  KeepLeftOfReturnButton(cmdClear, 20);
  BuildStatusBarAndBanner();

  connect(cmdCalculate, &QPushButton::clicked, this, [this] { CalcCascade(); });
  connect(cmdSetStages, &QPushButton::clicked, this, [this] { cmdSetStages_Click(); });
  connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
  // Connected before Load sets the first current cells, so the edit lock follows the cell from the
  // start.
  connect(grdVuvezOver, &FlexGrid::RowColChange, this, [this] { OnStageCellChange(); });
  connect(grdInput, &FlexGrid::RowColChange, this, [this] { OnInputCellChange(); });
  for (FlexGrid* grid : {grdVuvezOver, grdInput})
    connect(grid, &FlexGrid::AfterEdit, this, [this](int, int) {
      // The option is read at the moment of the edit, so switching it in the menu needs no
      // reconnecting. The analysis grid is left out because it takes no input.
      if (CalcOnEdit) CalcCascade();
    });
  rafton::platform::WhitenOnChange(txtNumberStages);
}

void frmVuvezOver::BuildMenus() {
  // Hides and disables a menu entry, then returns it so that its object name can be set in the
  // same statement.
  auto hidden = [](QAction* a) {
    a->setVisible(false);
    a->setEnabled(false);
    return a;
  };
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("menFile");
  hidden(file->addAction("Page set&up"))->setObjectName("mnuFilePageSetup");
  hidden(file->addAction("Print pre&view"))->setObjectName("mnuFilePreview");
  hidden(file->addAction("&Print"))->setObjectName("mnuFilePrint");
  file->addSeparator()->setVisible(false);
  file->addAction("&Return to Main Menu", this, [this] { ReturnToMainMenu(); })->setObjectName("menFileReturn");
  file->addSeparator();
  file->addAction("E&xit", [] { QCoreApplication::exit(0); })->setObjectName("menFileExitProgram");

  QMenu* calc = menuBar()->addMenu("&Calculate");
  calc->setObjectName("mnuCalculate");
  // The text after the tab only shows the key beside the entry; the key press itself is handled
  // through SetCalculateOnF4 in the constructor.
  calc->addAction("&Analyze System\tF4", this, [this] { CalcCascade(); })->setObjectName("mnuCalculateAnalyze");

  QMenu* select = menuBar()->addMenu("&Select Parameters");
  select->setObjectName("mnuSelect");
  hidden(select->menuAction());

  QMenu* apps = menuBar()->addMenu("&Application Examples");
  apps->setObjectName("mnuApplications");
  const char* examples[] = {"Load Example &1: Generic Dual Conversion Receiver", "Load Example &2: 12 GHz DSS LNA",
                            "Load Example &3: 1.9 GHz Wireless Receiver", "Load Example &4: CDMA Tx",
                            "Load Example &5: GSM Rcv", "Load Example &6: generic cascade example"};
  // Holds ids for the first three entries only. The test i >= 3 below keeps the loop from reading
  // past its end when entries are added to the captions alone.
  const cc::ExampleId loaded[] = {cc::ExampleId::Example1, cc::ExampleId::Example2, cc::ExampleId::Example3};
  for (int i = 0; i < 6; ++i) {
    QAction* a = apps->addAction(examples[i]);
    a->setObjectName(QString("mnuAppExample%1").arg(i + 1));
    if (i >= 3)
      hidden(a);
    else
      connect(a, &QAction::triggered, this, [this, id = loaded[i]] { LoadExample(id); });
  }

  QMenu* tutorial = menuBar()->addMenu("&Tutorial");
  tutorial->setObjectName("mnuTutorial");
  hidden(tutorial->addAction("Cascade &Tutorial"))->setObjectName("mnuTutorialPAE");
  hidden(tutorial->addAction("&Definitions of Terms"))->setObjectName("mnuGlossaryTerms");
  hidden(tutorial->menuAction());

  QMenu* options = menuBar()->addMenu("&Options");
  options->setObjectName("mnuCustomize");
  mnuOptCalcOnEdit = options->addAction("Automatically calculate after &Edit", this, [this] { SetCalcOption(true); });
  mnuOptCalcOnCommand = options->addAction("Calculate on Co&mmand", this, [this] { SetCalcOption(false); });
  mnuOptInterceptPointOutput =
      options->addAction("&Intercept Point specified at Output", this, [this] { SetIP3Option(true); });
  mnuOptInterceptPointInput =
      options->addAction("&Intercept Point specified at Input", this, [this] { SetIP3Option(false); });
  mnuOptCalcOnEdit->setObjectName("mnuOptCalcOnEdit");
  mnuOptCalcOnCommand->setObjectName("mnuOptCalcOnCommand");
  mnuOptInterceptPointOutput->setObjectName("mnuOptInterceptPointOutput");
  mnuOptInterceptPointInput->setObjectName("mnuOptInterceptPointInput");
  // A click flips a checkable action by itself, and nothing groups these into pairs. SetCalcOption
  // and ShowIP3Option therefore set both marks of their pair, so clicking the entry already chosen
  // leaves it checked.
  for (QAction* a : {mnuOptCalcOnEdit, mnuOptCalcOnCommand, mnuOptInterceptPointOutput, mnuOptInterceptPointInput})
    a->setCheckable(true);
  options->addAction("&Set Max Allowable Stages", this, [this] { ShowMaxStagesDialog(); })
      ->setObjectName("mnuOptMaxStages");
  options->addAction("&Color Intensity for Sensitivity Analysis", this, [this] { ShowSensColorDialog(); })
      ->setObjectName("mnuOptSensColor");
  hidden(options->addAction("&Preferences ..."))->setObjectName("mnuCustomizePreferences");
  options->addSeparator();

  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("menHelp");
  hidden(help->addAction("&Keyboard Shortcuts"))->setObjectName("mnuHelpKeyboard");
  help->addSeparator()->setVisible(false);
  help->addAction("VuvezOver &Help", this, [this] {
        HelpContextID = kVuvezHelpContextId;
        ShowHelpTopic();
      })->setObjectName("menHelpVuvezOver");
  help->addSeparator();
  help->addAction("&About Rafton", this, [this] { ShowAbout(); })->setObjectName("menHelpAbout");
}

// ---------------------------------------------------------------- load

void frmVuvezOver::Load() {
  HelpContextID = kVuvezHelpContextId;
  InitWebBanner();
  PlaceReturnButton();
  txtTitle->hide();

  CalcOnEdit = true;
  // The limit and the count must be set before the grid is laid out: SetNumberOfStages below
  // compares the count with the limit and would open the limit's dialog instead of building the
  // columns.
  rafton::MaxStages = 50;
  rafton::NumberOfStages = 6;
  txtNumberStages->setText("6");
  SetCalcOption(true);
  // Matches the option the colour dialog starts with, kDefaultIntensityOption; change the two
  // together or the dialog will show a strength that is not in use.
  rafton::SensColorIntensity = 0.4f;
  IP3AtOutput = true;
  mnuOptInterceptPointOutput->setChecked(true);
  mnuOptInterceptPointInput->setChecked(false);

  // The stage grid: labels and units in the two fixed columns.
  FlexGrid* g = grdVuvezOver;
  g->SetBorder(true);
  g->SetBackColorBkg(kVuvezWindowColor);
  g->SetCols(rafton::NumberOfStages + 2);
  g->SetFixedCols(2);
  g->SetColWidth(0, 1500);
  g->SetColWidth(1, 850);
  g->SetRows(kStageRows);
  g->SetRowHeight(1, 570);
  g->SetRowHeight(8, 30);
  g->SetRowHeight(2, 432);
  g->SetColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
  g->SetColAlignment(1, Qt::AlignCenter);
  // The position in this list is the row number, so it must agree with the kRow constants: entry
  // 3, Noise Figure, is kRowNF, and entry 16, d IP3/d IP3, is kRowdIP3dIP3.
  const char* labels[kStageRows] = {"",
                                    "Stage Data",
                                    "  Stage Name:",
                                    "  Noise Figure",
                                    "  Gain",
                                    "  Output IP3",
                                    "  dNF/dTemp",
                                    "  dG/dTemp",
                                    "",
                                    "Stage Analysis:",
                                    "  NF (Temp corr)",
                                    "  Gain (Temp corr)",
                                    "  Input Power",
                                    "  Output Power",
                                    "  d NF/d NF",
                                    "  d NF/d Gain",
                                    "  d IP3/d IP3",
                                    ""};
  const QString units[kStageRows] = {"", "Units", "", "dB", "dB", "dBm", "dB/" + Degrees("C"), "dB/" + Degrees("C"),
                                     "", "", "dB", "dB", "dBm", "dBm", "dB/dB", "dB/dB", "dBm/dBm", ""};
  for (int r = 0; r < kStageRows; ++r) {
    g->SetTextMatrix(r, 0, labels[r]);
    g->SetTextMatrix(r, 1, units[r]);
  }
  if (!IP3AtOutput) g->SetTextMatrix(cc::kRowIP3, 0, "  Input IP3");
  g->SetRangeBold(1, 0, 1, 1, true);
  g->SetRangeAlignment(1, 0, 1, 1, Qt::AlignHCenter | Qt::AlignBottom);
  g->SetRangeBold(9, 0, 9, 0, true);
  g->SetRangeAlignment(9, 0, 9, 0, Qt::AlignCenter);
  // Measured after the texts and the bold face are set, since both decide the width a label needs.
  g->WidenColumnToText(0);
  g->WidenColumnToText(1);
  g->SetFixedRows(2);
  // A stage name longer than its column goes on over the row's second line.
  g->SetWordWrap(true);
  const int last = rafton::NumberOfStages + 1;
  g->SetRangeAlignment(2, 2, 2, last, Qt::AlignCenter);
  SetNumberOfStages(rafton::NumberOfStages);
  g->SetRangeAlignment(9, 2, 14, last, Qt::AlignRight | Qt::AlignVCenter);
  g->SetCurrentCell(2, 2);

  LayOutInputGrid();
  LayOutAnalysisGrid();
  // Their own layout puts the system grids at their design top; they go back
  // under the stage grid.
  PlaceStageGrid();

  InitStatusPanels({2, 2});

  // Overwritten at once when the start-up example loads, which sets -50 dBm for instance. They
  // remain when that example is refused, so the input grid is not left empty.
  const double loadValues[cc::kInputRows] = {-60, 25, 1, 25, 10, 290};
  for (int r = 0; r < cc::kInputRows; ++r) grdInput->SetTextMatrix(r, 1, Number(loadValues[r]));
  // Grey marks the one system value the user cannot edit. OnInputCellChange locks this row, and
  // CalcCascade whitens rows 0 to 4 only, so the grey survives each run.
  grdInput->SetCellBackColor(5, 1, kNoiseSourceBack);

  // Ends in CalcCascade, so the window opens with results on show.
  LoadStartupExample();
  StartBannerTimer();
}

void frmVuvezOver::LayOutInputGrid() {
  FlexGrid* g = grdInput;
  g->SetBorder(false);
  g->SetScrollBars(false);
  g->SetBackColorBkg(kVuvezWindowColor);
  g->SetRows(cc::kInputRows);
  g->SetCols(3);
  g->SetFixedCols(1);
  const int widths[3] = {1800, 800, 600};
  for (int c = 0; c < 3; ++c) g->SetColWidth(c, widths[c]);
  g->SetColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
  g->SetColAlignment(1, Qt::AlignCenter);
  g->SetColAlignment(2, Qt::AlignCenter);
  const char* labels[cc::kInputRows] = {"  Input Power", "  Analysis Temperature", "  Noise BW",
                                        "  Ref Temperature", "  S/N (for sensitivity)", "  Noise Source (Ref)"};
  const QString units[cc::kInputRows] = {"dBm", Degrees("C"), "MHz", Degrees("C"), "dB", Degrees("K")};
  for (int r = 0; r < cc::kInputRows; ++r) {
    g->SetTextMatrix(r, 0, labels[r]);
    g->SetTextMatrix(r, 2, units[r]);
  }
  // The widths above are minimum widths; a label or unit that needs more in the font in use gets
  // it before the grid's total width is read below.
  for (int c = 0; c < 3; ++c) g->WidenColumnToText(c);
  g->AddRangeOutline(0, 0, cc::kInputRows - 1, 2, 2, kSeparatorBorder);
  const int height = 140 + (cc::kInputRows - 1) * g->RowHeight(0) + g->RowHeight(1);
  // The top given here is provisional. PlaceStageGrid moves both system grids once the stage
  // grid's height is known.
  g->setGeometry(TwipsRect(982, 5830, g->ColumnsWidth(), height));
  g->SetCurrentCell(0, 1);
  g->SetEditable(true);
}

void frmVuvezOver::LayOutAnalysisGrid() {
  FlexGrid* g = grdAnalysis;
  g->SetBorder(false);
  g->SetScrollBars(false);
  g->SetBackColorBkg(kVuvezWindowColor);
  g->SetRows(7);
  g->SetCols(7);
  // Two blocks of label, value and unit with a narrow gap between them. The values go to columns 1
  // and 5, the two places CalcCascade fills from each row of the display's analysis array.
  const int widths[7] = {1200, 800, 680, 250, 1400, 800, 600};
  for (int c = 0; c < 7; ++c) g->SetColWidth(c, widths[c]);
  for (int c : {0, 1, 4, 5}) g->SetColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  for (int c : {2, 6}) g->SetColAlignment(c, Qt::AlignCenter);
  const char* left[7] = {"Gain = ", "Noise Figure = ", "Noise Temp = ", "SNR = ", "MDS = ", "Sensitivity = ",
                         "Noise Floor = "};
  const QString leftUnits[7] = {"dB", "dB", Degrees("K"), "dB", "dBm", "dBm", "dBm/Hz"};
  const char* right[7] = {"Input IP3 = ",        "Output IP3 = ",       "Input IM level = ", "Input IM level = ",
                          "Output IM level = ", "Output IM level = ", "SFDR = "};
  const char* rightUnits[7] = {"dBm", "dBm", "dBm", "dBC", "dBm", "dBC", "dB"};
  for (int r = 0; r < 7; ++r) {
    g->SetTextMatrix(r, 0, left[r]);
    g->SetTextMatrix(r, 2, leftUnits[r]);
    g->SetTextMatrix(r, 4, right[r]);
    g->SetTextMatrix(r, 6, rightUnits[r]);
  }
  for (int c : {0, 2, 4, 6}) g->WidenColumnToText(c);
  // Painted in the window colour and without grid lines, column 3 looks like a space between two
  // separate tables.
  g->SetRangeBackColor(0, 3, 6, 3, kVuvezWindowColor);
  g->SetRangeGridLines(0, 3, 6, 3, false);
  g->AddRangeOutline(0, 0, 6, 2, 1, kSeparatorBorder);
  g->AddRangeOutline(0, 4, 6, 6, 1, kSeparatorBorder);
  const int height = 165 + 6 * g->RowHeight(0) + g->RowHeight(1);
  g->setGeometry(TwipsRect(4600, 5830, g->ColumnsWidth(), height));
  g->SetEditable(false);
  // Focus by click only keeps the Tab key from stopping on a grid that takes no input.
  g->setFocusPolicy(Qt::ClickFocus);
}

std::vector<int> frmVuvezOver::StageColumnWidths() const {
  // The two label columns are included. LayOutStageGrid subtracts them to get the stage count and
  // needs their widths for the grid's total.
  std::vector<int> widths;
  for (int c = 0; c < grdVuvezOver->Cols(); ++c) widths.push_back(grdVuvezOver->ColWidth(c));
  return widths;
}

void frmVuvezOver::PlaceSystemGrids(int topTwips) {
  grdInput->move(grdInput->x(), TwipsToPixels(topTwips));
  grdAnalysis->move(grdAnalysis->x(), TwipsToPixels(topTwips));
  // Subtracted in twips before the conversion to pixels. With the system grids at 5830 the
  // captions stand at 5550; with nine stages or more the grids are at 6090 and the captions at
  // 5810.
  const int captionTop = TwipsToPixels(topTwips - cc::kSystemCaptionAbove);
  lblSysParam->move(grdInput->x(), captionTop);
  lblSummary->move(grdAnalysis->x(), captionTop);
}

void frmVuvezOver::FitStageColumnsToNames() {
  FlexGrid* g = grdVuvezOver;
  // A stage column has its design width, or the room its name needs in the
  // font in use where that is more (a new stage has no name to measure).
  for (int c = cc::kFirstStageCol; c < g->Cols(); ++c)
    g->SetColWidth(c, std::max(kStageColWidth, g->CellTextWidthNeeded(cc::kRowName, c)));
  // The grid's width and its centred left edge come from the column widths, so it must be placed
  // again whenever these change.
  PlaceStageGrid();
}

void frmVuvezOver::PlaceStageGrid() {
  // Needs the final column widths and row heights. Call it after changing either, or the grid and
  // the system grids below it keep their old places.
  FlexGrid* g = grdVuvezOver;
  const cc::StageGridLayout layout = cc::LayOutStageGrid(StageColumnWidths(), g->Rows(), g->RowHeight(0), g->RowHeight(1));
  g->setGeometry(TwipsRect(layout.left, layout.top, layout.width, layout.height));
  PlaceSystemGrids(layout.systemGridsTop);
}

void frmVuvezOver::SetStageHeading(int col) {
  // Column 2 is the first stage, so the number shown is one less than the column's.
  grdVuvezOver->SetTextMatrix(0, col, "Stage " + ToQString(rafton::PlainNumberText(col - 1)));
}

bool frmVuvezOver::SetNumberOfStages(int count) {
  // Refuses before anything has changed, so on false the grid and CurrentNumberStages still agree.
  // It does not set the shared NumberOfStages: that is left to the callers, which must keep the
  // two in step.
  if (count > rafton::MaxStages) {
    ShowMaxStagesDialog();
    return false;
  }
  FlexGrid* g = grdVuvezOver;
  // Read before the grid changes, as it tells which columns are new.
  const int oldCount = CurrentNumberStages;
  // The columns must exist before the ranges below can be formatted up to count + 1, the last
  // stage column.
  g->SetCols(count + 2);
  FitStageColumnsToNames();
  g->SetRangeAlignment(0, 2, 0, count + 1, Qt::AlignCenter);
  g->SetRangeBold(0, 2, 0, count + 1, true);
  for (int c = cc::kFirstStageCol; c < count + 2; ++c) SetStageHeading(c);
  // The separator row is formatted over its whole width each time, because columns just added do
  // not have its colour and borders yet.
  g->SetRangeBackColor(8, 0, 8, count + 1, kVuvezWindowColor);
  g->SetRangeCellBorders(8, 0, 8, count + 1, 2, kSeparatorBorder);
  g->SetRangeGridLines(8, 0, 8, count + 1, false);
  // Stages already in the grid keep their values; a smaller count just cuts the columns off at the
  // right.
  if (count > oldCount) {
    const cc::StageSetup& fresh = cc::kNewStage;
    const QPixmap picture = StagePicture(fresh.picture);
    const QString values[5] = {Number(fresh.nf), Number(fresh.gain), Number(fresh.ip3), Number(fresh.nfTempco),
                               Number(fresh.gainTempco)};
    // Going from 6 to 7 stages, as the start-up example does, the loop runs from column 8 to below
    // 9 and fills one column, that of stage 7.
    for (int c = oldCount + 2; c < count + 2; ++c) {
      for (int r = 0; r < 5; ++r) g->SetTextMatrix(cc::kRowNF + r, c, values[r]);
      g->SetCellBackColor(cc::kRowPicture, c, kPictureBack);
      g->SetCellPicture(cc::kRowPicture, c, picture);
    }
    // Without its picture file a new stage stays plain; one notice covers
    // every new column.
    if (picture.isNull()) rafton::MsgBox(cc::kSetNumberOfStagesError);
  }
  CurrentNumberStages = count;
  return true;
}

void frmVuvezOver::LoadStartupExample() { LoadExample(cc::ExampleId::Startup); }

void frmVuvezOver::LoadExample(cc::ExampleId id) {
  const cc::CascadeExample& example = cc::Example(id);
  const int n = static_cast<int>(example.stages.size());
  // Everything that can refuse the example is settled before the first cell
  // changes, so a refused example leaves the chain on screen whole.
  if (n > rafton::MaxStages) {
    ShowMaxStagesDialog();
    rafton::MsgBox(example.failureText);
    return;
  }
  PictureCache cache;
  std::vector<QPixmap> pictures;
  // All pictures are fetched before any cell is written; one that cannot be read refuses the whole
  // example.
  for (const cc::StageSetup& stage : example.stages) {
    pictures.push_back(cache.Get(stage.picture));
    if (pictures.back().isNull()) {
      rafton::MsgBox(example.failureText);
      return;
    }
  }

  // May be set before the grid is laid out, unlike in cmdSetStages_Click: the limit was tested
  // above, so SetNumberOfStages cannot refuse, and its result needs no check.
  rafton::NumberOfStages = static_cast<std::int16_t>(n);
  txtNumberStages->setText(Number(n));
  setWindowTitle(example.caption);
  SetNumberOfStages(n);
  FlexGrid* g = grdVuvezOver;
  for (int k = 0; k < n; ++k) {
    const int col = k + cc::kFirstStageCol;
    g->SetCellBackColor(cc::kRowPicture, col, kPictureBack);
    g->SetCellPicture(cc::kRowPicture, col, pictures[k]);
  }
  for (int k = 0; k < n; ++k) g->SetTextMatrix(cc::kRowName, k + cc::kFirstStageCol, example.stages[k].name);
  // SetNumberOfStages fitted the columns to the names that stood there before, so they are
  // measured again now that the new names are in.
  FitStageColumnsToNames();
  for (int r = 0; r < 5; ++r) {
    for (int k = 0; k < n; ++k) {
      const cc::StageSetup& s = example.stages[k];
      const double values[5] = {s.nf, s.gain, s.ip3, s.nfTempco, s.gainTempco};
      g->SetTextMatrix(cc::kRowNF + r, k + cc::kFirstStageCol, Number(values[r]));
    }
  }
  // Includes row 5, the noise source, which is locked for typing but is part of the example.
  for (int r = 0; r < cc::kInputRows; ++r) grdInput->SetTextMatrix(r, 1, Number(example.system[r]));
  g->SetCurrentCell(example.currentRow, example.currentCol);
  // Uses ShowIP3Option and not SetIP3Option, which would run a calculation of its own before the
  // one below. The start-up example leaves the option as it is.
  if (example.setsIP3AtOutput) ShowIP3Option(true);
  CalcCascade();
}

void frmVuvezOver::cmdSetStages_Click() {
  // Kept so that a count that rounds to zero can be replaced in the box by the one in use.
  OldNumberStages = rafton::NumberOfStages;
  const cc::StageCountEntry entry = cc::ReadStageCount(txtNumberStages->text().toStdString(), rafton::DecimalSep);
  switch (entry.verdict) {
    case cc::StageCountEntry::Verdict::Flagged:
      rafton::platform::FlagBadInput(txtNumberStages, entry.message);
      return;
    case cc::StageCountEntry::Verdict::TooFew:
      rafton::MsgBox(entry.message, rafton::MsgButtons::OK, rafton::MsgIcon::Information);
      txtNumberStages->setText(Number(OldNumberStages));
      return;
    case cc::StageCountEntry::Verdict::Failed:
      rafton::MsgBox(entry.message);
      return;
    case cc::StageCountEntry::Verdict::Accepted:
      break;
  }
  // The count in use changes only once the grid is laid out for it: a count
  // above the limit opens the limit's dialog and leaves count, caption and
  // grid as they were. No calculation follows either way.
  if (!SetNumberOfStages(entry.count)) return;
  rafton::NumberOfStages = static_cast<std::int16_t>(entry.count);
  // Shows the count as used, not as typed: 7.6 becomes 8, and 2.5 becomes 2.
  txtNumberStages->setText(Number(entry.count));
  setWindowTitle(cc::kPlainCaption);
}

void frmVuvezOver::cmdClear_Click() {
  // The second button, No, is the default, so pressing Enter by habit does not erase the chain.
  const rafton::MsgResult answer = rafton::MsgBox(cc::kClearQuestion, rafton::MsgButtons::YesNo,
                                                  rafton::MsgIcon::Exclamation, cc::kClearTitle,
                                                  rafton::MsgDefault::Second);
  if (answer == rafton::MsgResult::Yes) ClearStageData();
}

void frmVuvezOver::ClearStageData() {
  // Without the picture nothing is erased: a half-cleared chain would show
  // the old results beside the new values.
  const QPixmap picture = StagePicture(cc::kDefaultStagePicture);
  if (picture.isNull()) {
    rafton::MsgBox(cc::kClearStageError);
    return;
  }
  setWindowTitle(cc::kPlainCaption);
  FlexGrid* g = grdVuvezOver;
  const cc::StageSetup& cleared = cc::kClearedStage;
  const QString values[5] = {Number(cleared.nf), Number(cleared.gain), Number(cleared.ip3), Number(cleared.nfTempco),
                             Number(cleared.gainTempco)};
  // Runs over the columns the grid really has, CurrentNumberStages of them starting at column 2.
  // The number of stages stays the same; just their contents are reset.
  for (int c = cc::kFirstStageCol; c < CurrentNumberStages + 2; ++c) {
    g->SetTextMatrix(cc::kRowName, c, cleared.name);
    for (int r = 0; r < 5; ++r) g->SetTextMatrix(cc::kRowNF + r, c, values[r]);
    g->SetCellPicture(cc::kRowPicture, c, picture);
    // The results are set to zero as well, and their shades to white below. If the calculation at
    // the end stops at a check, the erased chain's results are not left standing beside the
    // cleared values.
    for (int r = cc::kRowNFCorr; r <= cc::kRowdIP3dIP3; ++r) g->SetTextMatrix(r, c, Number(0));
  }
  g->SetRangeBackColor(cc::kRowdNFdNF, cc::kFirstStageCol, cc::kRowdIP3dIP3, CurrentNumberStages + 1, Qt::white);
  for (int r = 0; r < cc::kInputRows; ++r) grdInput->SetTextMatrix(r, 1, Number(cc::kClearedSystem[r]));
  CalcCascade();
}

// ---------------------------------------------------------------- dialogs

QWidget* frmVuvezOver::DialogOwner() {
  // Inside the frame the dialogs stand on the frame's window, beside this
  // one; their lifetime is this window's all the same (closeEvent).
  QWidget* top = window();
  return top != this ? top : this;
}

frmVuvezOverPreferences* frmVuvezOver::MaxStagesDialog() const { return maxStagesDialog_.data(); }
frmSensColor* frmVuvezOver::SensColorDialog() const { return sensColorDialog_.data(); }

void frmVuvezOver::ShowMaxStagesDialog() {
  // Created on first use and then shown again as it was left; a new one is made once the old one
  // has been released.
  if (!maxStagesDialog_) maxStagesDialog_ = new frmVuvezOverPreferences(DialogOwner());
  maxStagesDialog_->show();
  maxStagesDialog_->raise();
  maxStagesDialog_->activateWindow();
  // A count above the limit may have brought the user here, so the box goes back to the count
  // still in use.
  txtNumberStages->setText(Number(rafton::NumberOfStages));
}

void frmVuvezOver::ShowSensColorDialog() {
  // The callback holds a guarded pointer that turns null when this window is destroyed, so a
  // dialog that outlives it for a moment starts no calculation on it.
  if (!sensColorDialog_)
    sensColorDialog_ = new frmSensColor(DialogOwner(), [window = QPointer<frmVuvezOver>(this)] {
      if (window) window->CalcCascade();
    });
  sensColorDialog_->show();
  sensColorDialog_->raise();
  sensColorDialog_->activateWindow();
}

// ---------------------------------------------------------------- options, editing

void frmVuvezOver::SetCalcOption(bool onEdit) {
  // Changes how later edits behave and starts no calculation itself, even when switching to
  // calculation after each edit.
  CalcOnEdit = onEdit;
  mnuOptCalcOnEdit->setChecked(onEdit);
  mnuOptCalcOnCommand->setChecked(!onEdit);
}

void frmVuvezOver::SetIP3Option(bool atOutput) {
  // The typed intercept points are not converted. The same numbers are now read at the other end
  // of each stage, which changes the results and calls for a new run.
  ShowIP3Option(atOutput);
  CalcCascade();
}

void frmVuvezOver::ShowIP3Option(bool atOutput) {
  // Sets the flag, both menu marks and the row label together, and starts no calculation, so a
  // caller can make further changes before one run.
  IP3AtOutput = atOutput;
  mnuOptInterceptPointOutput->setChecked(atOutput);
  mnuOptInterceptPointInput->setChecked(!atOutput);
  grdVuvezOver->SetTextMatrix(cc::kRowIP3, 0, atOutput ? "  Output IP3" : "  Input IP3");
}

// Locks the grid when the current cell lies below row 7: the separator and the results are written
// by the program and take no typing.
void frmVuvezOver::OnStageCellChange() { grdVuvezOver->SetEditable(grdVuvezOver->Row() <= cc::kRowGainTempco); }

// The lock is set for the grid as a whole and follows the current cell: the noise source in row 5
// and the units in column 2 cannot be edited.
void frmVuvezOver::OnInputCellChange() { grdInput->SetEditable(grdInput->Row() != 5 && grdInput->Col() != 2); }

// ---------------------------------------------------------------- calculation

void frmVuvezOver::CalcCascade() {
  FlexGrid* g = grdVuvezOver;
  // The smaller of the two counts, so that no column is read that the grid does not have while the
  // counts differ.
  const int n = std::min<int>(rafton::NumberOfStages, CurrentNumberStages);
  cc::CascadeTexts texts;
  for (int k = 0; k < n; ++k) {
    std::array<std::string, 5> cells;
    // Cells are passed on as text; RunCascade does the numeric and range checks and can name the
    // cell that fails.
    for (int r = 0; r < 5; ++r) cells[r] = g->TextMatrix(cc::kRowNF + r, k + 2).toStdString();
    texts.stages.push_back(cells);
  }
  for (int r = 0; r < cc::kInputRows; ++r) texts.system[r] = grdInput->TextMatrix(r, 1).toStdString();
  texts.decimalSep = rafton::DecimalSep;

  rafton::BeginCalculation();
  CascadeDisplay d = cc::RunCascade(texts, IP3AtOutput, rafton::NumberOfStages, rafton::MaxStages,
                                    rafton::SensColorIntensity, Fields);
  if (d.stageCountExceeded) rafton::MsgBox(cc::kStageCountMessage);
  // Clears the yellow of a cell flagged by an earlier run before this run's result is applied, so
  // at most one value cell of the two grids is marked as bad.
  g->SetRangeBackColor(cc::kRowNF, 2, cc::kRowGainTempco, n + 1, Qt::white);
  grdInput->SetRangeBackColor(0, 1, 4, 1, Qt::white);
  // A failed check ends here with the earlier results still on screen. The cell is coloured, made
  // current and given the focus after the box has closed, so the user can correct it straight
  // away.
  if (d.bad) {
    FlexGrid* grid = d.bad->grid == CascadeGrid::Stages ? g : grdInput;
    rafton::PlayWave("ding.wav");
    rafton::MsgBox(d.bad->message, rafton::MsgButtons::OK, rafton::MsgIcon::Exclamation, rafton::kBadInputTitle);
    grid->SetCellBackColor(d.bad->row, d.bad->col, ColorOf(cc::kFlagYellow));
    grid->SetCurrentCell(d.bad->row, d.bad->col);
    grid->setFocus(Qt::OtherFocusReason);
    return;
  }
  HideStatusPanels();
  // Seven cells a stage, tens of thousands in a long chain: the grid
  // repaints once when they are all written.
  g->SetRedraw(false);
  // Runs over the results returned, not over n, so each cell written has a value in the display.
  for (int k = 0; k < static_cast<int>(d.stageResults.size()); ++k) {
    const cc::StageResults& r = d.stageResults[k];
    for (int i = 0; i < 4; ++i) g->SetTextMatrix(cc::kRowNFCorr + i, k + 2, ToQString(r.rows10to13[i]));
    for (int i = 0; i < 3; ++i) {
      g->SetTextMatrix(cc::kRowdNFdNF + i, k + 2, ToQString(r.sensitivity[i]));
      g->SetCellBackColor(cc::kRowdNFdNF + i, k + 2, ColorOf(r.sensitivityBack[i]));
    }
  }
  // No path between the two calls may return early, or the grid would stay frozen.
  g->SetRedraw(true);
  for (int r = 0; r < 7; ++r) {
    grdAnalysis->SetTextMatrix(r, 1, ToQString(d.analysis[r][0]));
    grdAnalysis->SetTextMatrix(r, 5, ToQString(d.analysis[r][1]));
  }
  // The four key figures: gain and noise figure in column 1, input and output IP3 in column 5.
  for (auto [r, c] : {std::pair{0, 1}, {1, 1}, {0, 5}, {1, 5}})
    grdAnalysis->SetCellBackColor(r, c, ColorOf(cc::kSummaryYellow));
  // Shown after the cells are filled, so the values reached before the failure can be seen while
  // the box is open.
  if (d.sensitivityErrorBox) rafton::MsgBox(*d.sensitivityErrorBox);
  // Set after the whitening above, which covers this cell too; the other way round the temperature
  // shade would be lost.
  grdInput->SetCellBackColor(1, 1, ColorOf(d.analysisTempBack));
  // Played in the order the run listed them, after the message boxes.
  for (const std::string& sound : d.sounds) rafton::PlayWave(sound);
  LightPanel(StatusPanel1, d.panel1);
  LightPanel(StatusPanel3, d.panel3);
  SetBannerVisible(d.bannerVisible);
}

