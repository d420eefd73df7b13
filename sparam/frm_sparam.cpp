#include "sparam/frm_sparam.h"

#include "platform/qt_text.h"
#include "platform/tool_bar.h"
#include "sparam/ui_analyser_tools.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

#include "library/common_services.h"
#include "library/math_error.h"
#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/box_lookup.h"
#include "platform/flag_bad_input.h"
#include "platform/flex_grid.h"
#include "platform/form_parts.h"
#include "platform/open_file_dialog.h"
#include "platform/param_tree.h"
#include "platform/rect_graph.h"
#include "platform/smith_graph.h"
#include "platform/status_panels.h"
#include "platform/twips.h"
#include "sparam/analyser_display_types.h"
#include "sparam/analyser_files.h"
#include "sparam/analyser_tools.h"
#include "sparam/frm_plot_color_scheme.h"
#include "sparam/param_keys.h"
#include "sparam/touchstone_reader.h"
#include "sparam/ui_rect_plot.h"
#include "sparam/ui_param_trees.h"
#include "sparam/ui_smith_circles.h"
#include "sparam/ui_smith_plot.h"
#include "sparam/ui_tabular_listing.h"

using rafton::platform::ToQString;

namespace sp = rafton::sparam;
using rafton::platform::ColorFromNumber;
using rafton::platform::StatusPanel;
using rafton::platform::TwipsRect;
using rafton::platform::TwipsToPixels;

namespace {

constexpr int kHelpContextId = 10;
constexpr int kGap = 80;  // the layout gap, twips

// Design sizes, twips.
constexpr int kDisplayWidth = 2900;
constexpr int kTreeInset = 180;  // the trees are this much narrower than picTree
constexpr int kDisplayHeight = 2280;
constexpr int kFreqHeight = 2380;
constexpr int kCalcWidth = 1560;
constexpr int kDeselectWidth = 1200;
constexpr int kButtonHeight = 420;
constexpr int kDataSetsHeight = 1380;
constexpr int kPlotParamsHeight = 1020;
constexpr int kReadoutWidth = 2400;
constexpr int kReadoutHeight = 300;
constexpr int kBoxHeight = 300;
// The smallest content height the layout follows; its smallest width is what
// the frames and the trees need (FitMinimumToTrees).
constexpr int kMinimumHeight = 7000;
// The charts are this much lower than the graph area, twips.
constexpr int kSparamChartInset = 550;
// The content's height that is not the graph area's, twips: the frames above
// it and the gaps.
constexpr int kSparamAroundGraph = kGap + kDataSetsHeight + kGap + kPlotParamsHeight + 3 * kGap;
// Inside a frame: the controls' left inset, the room right of the widest, and
// the space between two controls of a row, twips.
constexpr int kInset = 120;
constexpr int kRightInset = 120;
constexpr int kRowGap = 90;
// A data set's name label: where it starts in its column, and its least width.
constexpr int kNameLeft = 1080;
constexpr int kNameMinimum = 2700;

// Colours as colour numbers: red + 256 green + 65536 blue.
constexpr int kWindowBack = rafton::RgbColor(185, 201, 208);
constexpr int kWhite = 0xFFFFFF;
constexpr int kDisabledBox = rafton::RgbColor(200, 200, 200);

// The circle settings as the tool bar's design holds them, with "." as
// the decimal point whatever the locale.
const char* const kNumberGainCircles = "3";
const char* const kGainCircleSpacing = "1.0";
const char* const kNumberNoiseCircles = "3";
const char* const kNoiseCircleSpacing = "0.5";

QString Indexed(const char* name, int i) { return QString("%1(%2)").arg(name).arg(i); }

void SetBack(QWidget* w, int colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, ColorFromNumber(static_cast<float>(colour)));
  p.setColor(QPalette::Button, ColorFromNumber(static_cast<float>(colour)));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

// Draws each display's record on the window's output control and hands the
// record's outcome back for Calculate to apply to the window's state.
class frmSparam::OutputControlDisplays : public sp::SparamDisplays {
 public:
  explicit OutputControlDisplays(frmSparam* window) : w_(window) {}
  sp::DisplayOutcome ListTabular(const sp::DisplayRun& run) override {
    return sp::ListTabular(run, *w_->grdTabular, w_->plotColors_.DataSetColor);
  }
  sp::DisplayOutcome PlotRectangular(const sp::DisplayRun& run) override {
    return sp::PlotRectangular(run, w_->RectPlotSettingsNow(), w_->peRectPlot, *w_, w_->lastMsgResult_);
  }
  sp::DisplayOutcome PlotSmith(const sp::DisplayRun& run) override { return w_->smithPlots_->PlotSmith(run); }
  sp::DisplayOutcome PlotPolar(const sp::DisplayRun& run) override { return w_->smithPlots_->PlotPolar(run); }
  sp::DisplayOutcome PlotSmithCircles(const sp::DisplayRun& run) override {
    return sp::PlotSmithCircles(run, sp::CircleSettingsOf(w_->plotSettings_, w_->plotColors_.DataSetColor),
                                w_->peSmithCircles, *w_->picGraph, w_->plotColors_.GraphBackColor,
                                w_->plotColors_.GraphForeColor);
  }

 private:
  frmSparam* w_;
};

frmSparam::frmSparam(QWidget* parent) : CalcWindow("frmSparam", parent) {
  setWindowTitle("Vadadurode V-Ivavudizid");
  displays_ = std::make_unique<OutputControlDisplays>(this);
  BuildDesign();
  smithPlots_ = std::make_unique<sp::SmithPlots>(
      sp::SmithChartControls{this, picGraph, peSmith, peSmithCircles, pePolar, txtSmithGamma, txtZNorm, txtYNorm},
      plotSettings_, plotColors_);
  BuildToolBar();
  auto trees = std::make_unique<sp::ParamTreeSet>(SSTree, &slots_);
  paramTrees_ = trees.get();
  trees_ = std::move(trees);
  loading_ = true;
  try {
    Form_Load();
  } catch (const rafton::RuntimeFailure& f) {
    loading_ = false;
    LoadFailed(f.number());
    return;
  } catch (const std::exception&) {
    loading_ = false;
    LoadFailed(rafton::kInvalidArgument);
    return;
  }
  loading_ = false;
}

frmSparam::~frmSparam() { frmPlotColorScheme::Release(*this); }

void frmSparam::SetParameterTrees(std::unique_ptr<sp::ParameterTrees> trees) {
  if (!trees) return;
  trees_ = std::move(trees);
  paramTrees_ = dynamic_cast<sp::ParamTreeSet*>(trees_.get());
}

void frmSparam::SetDisplays(std::unique_ptr<sp::SparamDisplays> displays) {
  if (displays) displays_ = std::move(displays);
}

// ---------------------------------------------------------------- design

void frmSparam::BuildDesign() {
  canvas_ = new QWidget(this);
  canvas_->setObjectName("canvas");
  // The layout follows the window's size down to the smallest its frames
  // take; below that the window scrolls.
  canvas_->setMinimumHeight(TwipsToPixels(kMinimumHeight));
  SetScrollingContent(canvas_, false);

  auto radio = [](QWidget* parent, const QString& name, const QString& text, const QRect& rect) {
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(rect);
    return b;
  };
  auto box = [](QWidget* parent, const QString& name, const QRect& rect) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setGeometry(rect);
    return b;
  };
  auto label = [](QWidget* parent, const QString& name, const QString& text, const QRect& rect) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(rect);
    return l;
  };

  // Display type.
  fraDisplay = new QGroupBox(" Display Type", canvas_);
  fraDisplay->setObjectName("fraDisplay");
  displayGroup_ = new QButtonGroup(this);
  for (int i = 0; i < sp::kNumDisplayTypes; ++i) {
    optDisplay[i] = radio(fraDisplay, Indexed("optDisplay", i), sp::DisplayTypeOf(i).caption,
                          TwipsRect(120, 300 + i * 320, kDisplayWidth - 180, 300));
    displayGroup_->addButton(optDisplay[i], i);
    connect(optDisplay[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) optDisplay_Click(i);
    });
  }
  // "nop" is the state with no display type chosen; only code selects it.
  optDisplay[sp::kNopDisplay]->hide();

  // Frequency frame.
  fraFreq = new QGroupBox(" Frequency (MHz) ", canvas_);
  fraFreq->setObjectName("fraFreq");
  lblStart = label(fraFreq, "lblStart", "Start:", TwipsRect(120, 330, 700, kBoxHeight));
  txtStart = box(fraFreq, "txtStart", TwipsRect(840, 330, 900, kBoxHeight));
  lblStop = label(fraFreq, "lblStop", "Stop:", TwipsRect(120, 690, 700, kBoxHeight));
  txtStop = box(fraFreq, "txtStop", TwipsRect(840, 690, 900, kBoxHeight));
  lblStep = label(fraFreq, "lblStep", "Step:", TwipsRect(120, 1050, 700, kBoxHeight));
  txtStep = box(fraFreq, "txtStep", TwipsRect(840, 1050, 900, kBoxHeight));
  optFreq[1] = radio(fraFreq, "optFreq(1)", "Start-Stop", TwipsRect(120, 1380, 1300, kBoxHeight));
  optFreq[2] = radio(fraFreq, "optFreq(2)", "Center-BW", TwipsRect(1440, 1380, 1340, kBoxHeight));
  optFreq[1]->setChecked(true);  // the design's choice; the load selects it again
  auto* freqGroup = new QButtonGroup(this);
  freqGroup->addButton(optFreq[1], 1);
  freqGroup->addButton(optFreq[2], 2);
  for (int i = 1; i <= 2; ++i)
    connect(optFreq[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) optFreq_Click(i);
    });
  chkFreqFromFile = new QCheckBox("Auto-set Fre&qs From File", fraFreq);
  chkFreqFromFile->setObjectName("chkFreqFromFile");
  chkFreqFromFile->setGeometry(TwipsRect(120, 1710, 2700, kBoxHeight));
  chkFreqFromFile->setChecked(true);
  lblPoints = label(fraFreq, "lblPoints", "Freqs: File/Plot", TwipsRect(120, 2010, 1300, kBoxHeight));
  txtPoints = box(fraFreq, "txtPoints", TwipsRect(1440, 2010, 1300, kBoxHeight));
  txtPoints->setReadOnly(true);

  cmdCalc = new QPushButton("&Calculate [F4]", canvas_);
  cmdCalc->setObjectName("cmdCalc");
  cmdCalc->resize(TwipsToPixels(kCalcWidth), TwipsToPixels(kButtonHeight));
  connect(cmdCalc, &QPushButton::clicked, this, [this] { Calculate(); });
  cmdDeselect = new QPushButton("&Deselect All", canvas_);
  cmdDeselect->setObjectName("cmdDeselect");
  cmdDeselect->resize(TwipsToPixels(kDeselectWidth), TwipsToPixels(kButtonHeight));
  connect(cmdDeselect, &QPushButton::clicked, this, [this] { cmdDeselect_Click(); });

  picTree = new QFrame(canvas_);
  picTree->setObjectName("picTree");
  for (int t = 0; t < sp::kNumTrees; ++t) {
    auto* tree = new rafton::platform::ParamTree(picTree);
    tree->setObjectName(Indexed("SSTree", t));
    tree->setFrameShape(QFrame::NoFrame);
    QPalette p = tree->palette();
    p.setColor(QPalette::Base, Qt::white);
    tree->setPalette(p);
    tree->hide();
    connect(tree, &rafton::platform::ParamTree::Click, this, [this, t] { SSTree_Click(t); });
    SSTree[static_cast<std::size_t>(t)] = tree;
    treeWidgets_.append(tree);
  }

  // Data sets, in two columns of three (LayOutDataSets places them).
  fraDataSets = new QGroupBox(" Select Data Sets ", canvas_);
  fraDataSets->setObjectName("fraDataSets");
  for (int n = 1; n <= sp::NumDataSets; ++n) {
    label(fraDataSets, Indexed("lblDataSet", n), QString("%1:").arg(n), QRect());
    chkDataSets[n] = new QCheckBox(fraDataSets);
    chkDataSets[n]->setObjectName(Indexed("chkDataSets", n));
    connect(chkDataSets[n], &QCheckBox::toggled, this, [this, n] { chkDataSets_Click(n); });
    Line1[n - 1] = new QFrame(fraDataSets);
    Line1[n - 1]->setObjectName(Indexed("Line1", n - 1));
    lblChkDataSets[n] = label(fraDataSets, Indexed("lblChkDataSets", n), sp::kNoFileLoaded, QRect());
  }

  // Plot options.
  fraPlotParams = new QGroupBox("Plot Options  ", canvas_);
  fraPlotParams->setObjectName("fraPlotParams");
  optAutoScale[0] = radio(fraPlotParams, "optAutoScale(0)", "Auto Scale &Y-Axis", TwipsRect(120, 330, 1900, kBoxHeight));
  optAutoScale[1] = radio(fraPlotParams, "optAutoScale(1)", "&Manual Y-Axis:", TwipsRect(2100, 330, 1700, kBoxHeight));
  label(fraPlotParams, "lblYmax", "Y Max =", TwipsRect(3900, 330, 750, kBoxHeight));
  txtYmax = box(fraPlotParams, "txtYmax", TwipsRect(4680, 330, 800, kBoxHeight));
  label(fraPlotParams, "lblYmin", "Y Min =", TwipsRect(5640, 330, 750, kBoxHeight));
  txtYmin = box(fraPlotParams, "txtYmin", TwipsRect(6420, 330, 800, kBoxHeight));
  label(fraPlotParams, "lblOffset", "Offset (dB) =", TwipsRect(120, 660, 1200, kBoxHeight));
  txtOffset = box(fraPlotParams, "txtOffset", TwipsRect(1350, 660, 700, kBoxHeight));
  label(fraPlotParams, "lblOffsetNote", "[S21 (Gt) & S12]", TwipsRect(2100, 660, 1700, kBoxHeight));
  // Its click belongs to the plot-colour dialog.
  cmdPlotColorScheme = new QPushButton("Choose Plot C&olor Scheme", fraPlotParams);
  cmdPlotColorScheme->setObjectName("cmdPlotColorScheme");
  cmdPlotColorScheme->setGeometry(TwipsRect(7440, 300, 2400, 360));
  connect(cmdPlotColorScheme, &QPushButton::clicked, this,
          [this] { frmPlotColorScheme::ShowFor(*this, cmdPlotColorScheme); });
  txtYmax->setText("0");
  txtYmin->setText("-60");
  txtOffset->setText(QString::fromStdString(rafton::LocaleNumberText("0.0", rafton::DecimalSep)));

  // The output area.
  picGraph = new QFrame(canvas_);
  picGraph->setObjectName("picGraph");
  peRectPlot = new rafton::platform::RectGraph(picGraph);
  peRectPlot->setObjectName("peRectPlot");
  peRectPlot->hide();
  auto chart = [this](const char* name) {
    auto* g = new rafton::platform::SmithGraph(picGraph);
    g->setObjectName(name);
    g->hide();
    return g;
  };
  peSmith = chart("peSmith");
  peSmithCircles = chart("peSmithCircles");
  pePolar = chart("pePolar");
  rtbFileViewer = new rafton::platform::TextFileView(picGraph);
  rtbFileViewer->setObjectName("rtbFileViewer");
  grdTabular = new rafton::platform::FlexGrid("grdTabular", picGraph);
  picSplash = new QLabel(picGraph);
  picSplash->setObjectName("picSplash");

  txtSmithGamma = box(canvas_, "txtSmithGamma", TwipsRect(0, 0, kReadoutWidth, kReadoutHeight));
  txtZNorm = box(canvas_, "txtZNorm", TwipsRect(0, 0, kReadoutWidth, kReadoutHeight));
  txtYNorm = box(canvas_, "txtYNorm", TwipsRect(0, 0, kReadoutWidth, kReadoutHeight));
  txtSmithGamma->setText("G = ");
  txtZNorm->setText("Zn = ");
  txtYNorm->setText("Yn =");
  for (QLineEdit* r : {txtSmithGamma, txtZNorm, txtYNorm}) r->setReadOnly(true);

  Command2 = new QPushButton("&Test", canvas_);
  Command2->setObjectName("Command2");

  BuildStatusBarAndBanner();
  lblWeb->setText("temp");

  // The box handlers.
  for (QLineEdit* f : {txtStart, txtStop, txtStep}) {
    connect(f, &QLineEdit::textChanged, this, [this, f] {
      slots_.NeedInterpolation = sp::kFlagTrue;
      rafton::platform::SetBoxBackColor(f, rafton::platform::kBoxColor);
    });
  }
  for (QLineEdit* y : {txtYmax, txtYmin}) {
    connect(y, &QLineEdit::textChanged, this, [this, y] {
      optAutoScale[1]->setChecked(true);
      rafton::platform::SetBoxBackColor(y, rafton::platform::kBoxColor);
    });
  }
  connect(txtOffset, &QLineEdit::textChanged, this,
          [this] { rafton::platform::SetBoxBackColor(txtOffset, rafton::platform::kBoxColor); });
  for (QLineEdit* f : {txtStart, txtStop, txtStep, txtYmax, txtYmin, txtOffset}) f->installEventFilter(this);
  FitFramesToText();
}

namespace {

// A control's width in pixels: its design width, or what its text needs when
// that is more.
int WidthFor(const QWidget* w, int designTwips) { return std::max(TwipsToPixels(designTwips), w->sizeHint().width()); }

// The width a label needs for the widest of the captions it may show.
int LabelWidthFor(const QLabel* label, std::initializer_list<const char*> captions, int designTwips) {
  int widest = 0;
  for (const char* c : captions) widest = std::max(widest, label->fontMetrics().horizontalAdvance(c));
  return std::max(TwipsToPixels(designTwips), widest + 2 * label->margin() + 2);
}

// Places the controls of one row of a frame left to right, each at the width
// given with it, a row gap apart; returns the right edge of the last.
int PlaceRow(int left, int top, int height, std::initializer_list<std::pair<QWidget*, int>> row) {
  const int gap = TwipsToPixels(kRowGap);
  int x = left;
  for (const auto& [w, width] : row) {
    if (x != left) x += gap;
    w->setGeometry(x, top, width, height);
    x += width;
  }
  return x;
}

}  // namespace

void frmSparam::FitFramesToText() {
  const int inset = TwipsToPixels(kInset);
  const int rightInset = TwipsToPixels(kRightInset);
  const int rowHeight = TwipsToPixels(kBoxHeight);
  const auto row = [](int topTwips) { return TwipsToPixels(topTwips); };

  // Display type: the longest caption whole.
  int display = 0;
  for (QRadioButton* o : optDisplay) display = std::max(display, o->sizeHint().width());
  displayNeed_ = static_cast<int>(rafton::platform::PixelsToTwips(inset + display + rightInset));

  // Frequency frame: the captions the frequency modes and display types give
  // the three labels, their boxes after them.
  const int boxLeft = inset + std::max({LabelWidthFor(lblStart, {"Start:", "Center:", "Freq:"}, 700), LabelWidthFor(lblStop, {"Stop:", "BW:"}, 700),
                                        LabelWidthFor(lblStep, {"Step:", "Points:"}, 700)}) +
                      TwipsToPixels(kRowGap);
  int freq = 0;
  for (auto [caption, box, top] : {std::tuple{lblStart, txtStart, 330}, std::tuple{lblStop, txtStop, 690},
                                   std::tuple{lblStep, txtStep, 1050}}) {
    caption->setGeometry(inset, row(top), boxLeft - inset - TwipsToPixels(kRowGap), rowHeight);
    box->setGeometry(boxLeft, row(top), TwipsToPixels(900), rowHeight);
    freq = std::max(freq, box->geometry().right() + 1);
  }
  // "Start-Stop" is the longer of the first option's two captions.
  const int secondLeft =
      PlaceRow(inset, row(1380), rowHeight, {{optFreq[1], WidthFor(optFreq[1], 1300)}}) + TwipsToPixels(kRowGap);
  freq = std::max(freq, PlaceRow(secondLeft, row(1380), rowHeight, {{optFreq[2], WidthFor(optFreq[2], 1340)}}));
  freq = std::max(freq, PlaceRow(inset, row(1710), rowHeight, {{chkFreqFromFile, WidthFor(chkFreqFromFile, 2700)}}));
  const int pointsWidth = WidthFor(lblPoints, 1300);
  lblPoints->setGeometry(inset, row(2010), pointsWidth, rowHeight);
  const int pointsBox = std::max(secondLeft, inset + pointsWidth + TwipsToPixels(kRowGap));
  txtPoints->setGeometry(pointsBox, row(2010), TwipsToPixels(1300), rowHeight);
  freq = std::max(freq, txtPoints->geometry().right() + 1);
  freqNeed_ = static_cast<int>(rafton::platform::PixelsToTwips(freq + rightInset));

  cmdCalc->resize(WidthFor(cmdCalc, kCalcWidth), TwipsToPixels(kButtonHeight));
  cmdDeselect->resize(WidthFor(cmdDeselect, kDeselectWidth), TwipsToPixels(kButtonHeight));

  // Plot options: the scaling row with the colour button at its end, and the
  // offset row. The colour dialog's first load shortens the button's caption.
  auto* lblYmax = fraPlotParams->findChild<QLabel*>("lblYmax");
  auto* lblYmin = fraPlotParams->findChild<QLabel*>("lblYmin");
  auto* lblOffset = fraPlotParams->findChild<QLabel*>("lblOffset");
  auto* lblOffsetNote = fraPlotParams->findChild<QLabel*>("lblOffsetNote");
  const int scaleEnd = PlaceRow(inset, row(330), rowHeight,
                                {{optAutoScale[0], WidthFor(optAutoScale[0], 1900)},
                                 {optAutoScale[1], WidthFor(optAutoScale[1], 1700)},
                                 {lblYmax, WidthFor(lblYmax, 750)},
                                 {txtYmax, TwipsToPixels(800)},
                                 {lblYmin, WidthFor(lblYmin, 750)},
                                 {txtYmin, TwipsToPixels(800)}});
  const int buttonLeft = scaleEnd + 2 * TwipsToPixels(kRowGap);
  cmdPlotColorScheme->setGeometry(buttonLeft, row(300), WidthFor(cmdPlotColorScheme, 2400), TwipsToPixels(360));
  PlaceRow(inset, row(660), rowHeight,
           {{lblOffset, WidthFor(lblOffset, 1200)},
            {txtOffset, TwipsToPixels(700)},
            {lblOffsetNote, WidthFor(lblOffsetNote, 1700)}});
  plotOptionsNeed_ = 0;
  for (QWidget* w : fraPlotParams->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    plotOptionsNeed_ = std::max(plotOptionsNeed_, w->geometry().right() + 1);
  plotOptionsNeed_ += rightInset;
}

int frmSparam::RightFramesNeed() const {
  // The plot options with room for the colour button's longer caption, so
  // that the window lays out alike whichever caption the button shows: the
  // colour dialog's one load shortens it in the run's first window only.
  const int plot = plotOptionsNeed_;
  // The data sets: two columns, each name at least as wide as "[no file loaded]"
  // with room for a short file title.
  const int dataSets = TwipsToPixels(kInset + 2 * (kNameLeft + kNameMinimum) + kRowGap + kRightInset);
  return static_cast<int>(rafton::platform::PixelsToTwips(std::max(plot, dataSets)));
}

void frmSparam::LayOutDataSets(int frameWidth) {
  // Two columns of three sharing the frame's width; the names take what is
  // left of their column.
  const int column = (frameWidth - kInset - kRightInset) / 2;
  for (int n = 1; n <= sp::NumDataSets; ++n) {
    const int left = kInset + (n - 1) / 3 * column;
    const int top = 330 + (n - 1) % 3 * 330;
    fraDataSets->findChild<QLabel*>(Indexed("lblDataSet", n))->setGeometry(TwipsRect(left, top, 240, kBoxHeight));
    chkDataSets[n]->setGeometry(TwipsRect(left + 270, top, 270, kBoxHeight));
    Line1[n - 1]->setGeometry(TwipsRect(left + 570, top + 120, 420, 45));
    lblChkDataSets[n]->setGeometry(TwipsRect(left + kNameLeft, top, column - kNameLeft - kRowGap, kBoxHeight));
  }
}

void frmSparam::BuildToolBar() {
  // The tool bar is the window's menu bar: menus, the circle combos and the
  // return button, every tool by its ID.
  auto* bar = sp::BuildAnalyserToolBar(this);
  SSActiveToolBars1 = bar;
  addToolBar(Qt::TopToolBarArea, bar);
  connect(bar, &rafton::platform::ToolBar::ToolClick, this, [this](const QString& id) { DispatchToolCommand(id); });
  connect(bar, &rafton::platform::ToolBar::ComboChange, this, [this](const QString& id) { ApplyCircleToolText(id); });
  bar->SetToolEnabled("id_Print", false);
  addToolBarBreak(Qt::TopToolBarArea);
  toolBarRow2_ = new QToolBar(this);
  toolBarRow2_->setObjectName("toolBarRow2");
  toolBarRow2_->setMovable(false);
  toolBarRow2_->setFloatable(false);
  toolBarRow2_->setStyleSheet(bar->styleSheet());
  addToolBar(Qt::TopToolBarArea, toolBarRow2_);
  toolBarRow2_->hide();
}

void frmSparam::PlaceReturnButton() {
  if (!SSActiveToolBars1 || !toolBarRow2_) return;
  QToolBar* first = SSActiveToolBars1;
  const QList<QAction*> tools = first->actions() + toolBarRow2_->actions();
  // The width the first row needs for its first n tools, pixels, reckoned as
  // the bar's own layout reckons it before it puts tools behind its overflow
  // button: each tool at the width a layout gives it (its hint held within
  // its least and greatest widths: a spacer has no hint, a combo a fixed
  // width), the gaps between them and the layout's margins (which hold the
  // bar's frame).
  const QMargins m = first->layout()->contentsMargins();
  const int gap = first->layout()->spacing();
  const auto widgetOf = [&](QAction* tool) {
    QWidget* w = first->widgetForAction(tool);
    return w ? w : toolBarRow2_->widgetForAction(tool);
  };
  const auto rowWidth = [&](qsizetype n) {
    int width = m.left() + m.right();
    int shown = 0;
    for (qsizetype i = 0; i < n; ++i) {
      const QWidget* w = widgetOf(tools[i]);
      if (!w || !tools[i]->isVisible()) continue;
      const QSize hint =
          w->sizeHint().expandedTo(w->minimumSizeHint()).boundedTo(w->maximumSize()).expandedTo(w->minimumSize());
      width += hint.width() + (shown++ > 0 ? gap : 0);
    }
    return width;
  };
  // Where the window is narrower than the whole bar, a second row starts at
  // the last tool the tool list lets one start at; where the first row is
  // still too wide, at the one before, and so on.
  qsizetype breakAt = tools.size();
  if (rowWidth(tools.size()) > width())
    for (qsizetype i = tools.size() - 1; i > 0; --i) {
      if (!rafton::platform::ToolBar::RowMayStartAt(tools[i])) continue;
      breakAt = i;
      if (rowWidth(breakAt) <= width()) break;
    }
  if (breakAt == first->actions().size()) return;
  for (QAction* a : toolBarRow2_->actions()) {
    toolBarRow2_->removeAction(a);
    first->addAction(a);
  }
  for (qsizetype i = breakAt; i < tools.size(); ++i) {
    first->removeAction(tools[i]);
    toolBarRow2_->addAction(tools[i]);
  }
  toolBarRow2_->setVisible(breakAt < tools.size());
}

// ---------------------------------------------------------------- load

void frmSparam::Form_Load() {
  // Help topic.
  HelpContextID = kHelpContextId;
  // Web banner.
  InitWebBanner();
  // Layout.
  LayoutControls();
  // Colours.
  SetBack(this, kWindowBack);
  SetBack(canvas_, kWindowBack);
  SetBack(picGraph, kWindowBack);
  for (QWidget* w : std::initializer_list<QWidget*>{fraDisplay, fraFreq, chkFreqFromFile, fraPlotParams,
                                                    optAutoScale[0], optAutoScale[1], fraDataSets})
    SetBack(w, kWhite);
  fraDataSets->setTitle(sp::kDataSetsEmptyCaption);
  for (int i = 0; i <= 5; ++i) SetBack(optDisplay[i], kWhite);
  // Data-set boxes stay disabled until a file is read into them.
  for (int n = 1; n <= sp::NumDataSets; ++n) {
    SetBack(chkDataSets[n], kWhite);
    chkDataSets[n]->setEnabled(false);
  }
  SetBack(optFreq[1], kWhite);
  SetBack(optFreq[2], kWhite);
  // The colour scheme's start: codes, flag, colour mode and the resets.
  // The colour dialog is built and loaded at the first start, before the
  // resets write into its values.
  frmPlotColorScheme::Touch(*this, cmdPlotColorScheme);
  plotColors_.StartWindow(rafton::AppPath);
  // Trees, hidden until a display type shows one.
  for (QWidget* tree : treeWidgets_) tree->hide();
  // The six trees, in the order of the display types.
  BuildTabularTree();
  BuildRectangularTree();
  BuildSmithTree();
  BuildPolarTree();
  BuildSmithCirclesTree();
  BuildFileTree();
  // The trees' width follows their labels, and the smallest layout with it.
  FitMinimumToTrees();
  LayoutControls();
  // File viewer: plain text only, never markup.
  QFont viewerFont("DejaVu Sans Mono");
  viewerFont.setStyleHint(QFont::Monospace);
  viewerFont.setPointSize(10);
  rtbFileViewer->setFont(viewerFont);
  rtbFileViewer->hide();
  // Tabular grid.
  grdTabular->hide();
  sp::SetUpTabularGrid(*grdTabular);
  // Plot methods, frequency labels and graph colours.
  plotSettings_.RectPlotMethod = rafton::RectPlotCode(rafton::PlotMethod::Line);
  plotSettings_.SmithPlotMethod = rafton::SmithPlotCode(rafton::PlotMethod::Line);
  plotSettings_.LabelFreqs = 0;
  plotColors_.GraphBackColor = kWhite;
  plotColors_.GraphForeColor = rafton::RgbColor(140, 140, 140);
  // Graphs hidden.
  for (QWidget* g : Graphs()) g->hide();
  // The charts' grid values in the separator of the program's settings.
  for (rafton::platform::SmithGraph* g : {peSmith, peSmithCircles, pePolar}) g->SetDecimalSeparator(rafton::DecimalSep);
  peRectPlot->Reset();
  peRectPlot->SetYAxisTitle(ToQString(plotColors_.Dialog().YAxisLabel));
  peRectPlot->SetPlotAreaColor(sp::ColorOfNumber(plotColors_.PlotArea().SolidColor));
  peRectPlot->SetGridColor(sp::ColorOfNumber(plotColors_.PlotArea().GridColor));
  // Data-set slots.
  slots_ = sp::NewSnpSlots(rafton::AppPath);
  gridData_ = sp::AnalysisGridData();
  plotColors_.DataSetColor.fill(0);
  // Marker lines hidden.
  for (QFrame* line : Line1) line->hide();
  // Background scheme.
  SetBackgroundScheme(kWindowBack != 0 ? -1 : 0);
  // Parameter line types.
  plotSettings_.ParamLineType = sp::DefaultParamLineTypes();
  // Status panels.
  InitStatusPanels({2, 2});
  // Graph border and splash picture.
  SetGraphBorder(true);
  picSplash->move(0, 0);
  picSplash->setFrameShape(QFrame::NoFrame);
  picSplash->hide();
  // The Smith chart display.
  optDisplay[sp::kSmithDisplay]->setChecked(true);
  trees_->ShowParameterTree("Smith");
  // Data folder.
  slots_.DataFolder = rafton::AppPath + "/Database";
  // Smith readouts.
  for (QLineEdit* r : {txtSmithGamma, txtZNorm, txtYNorm}) r->show();
  // Default frequencies; each write marks the grid.
  optFreq[1]->setChecked(true);
  optFreq_Click(1);
  txtStart->setText("1000");
  txtStop->setText("6000");
  txtStep->setText("200");
  // Manual scaling by the box writes, then automatic.
  txtYmax->setText("20");
  txtYmin->setText("-20");
  optAutoScale[0]->setChecked(true);
  // The test button hidden.
  Command2->hide();
  // Circle settings.
  plotSettings_.NumGainCircles = sp::CircleCountOfText(kNumberGainCircles, ".");
  plotSettings_.GainCircleStep = sp::CircleStepOfText(kGainCircleSpacing, ".");
  plotSettings_.NumNoiseCircles = sp::CircleCountOfText(kNumberNoiseCircles, ".");
  plotSettings_.NoiseCircleStep = sp::CircleStepOfText(kNoiseCircleSpacing, ".");
  // Banner timer.
  StartBannerTimer();
  // The frame menus the analyser does not use, hidden.
  HideFrameMenus();
}

void frmSparam::LoadFailed(int number) {
  if (rafton::DevMode) rafton::MsgBox(rafton::ErrorText("Error SP02-a - ", number));
  rafton::MsgBox("Fatal Error:  S-Parameters Initialization. Program closing - try re-installing Rafton as Administrator");
  // The frame connects itself to the window only after building it.
  QTimer::singleShot(0, this, [this] { ReturnToMainMenu(); });
}

int frmSparam::LeftFramesNeed() const {
  const int buttons = static_cast<int>(
      rafton::platform::PixelsToTwips(cmdCalc->width() + TwipsToPixels(kGap) + cmdDeselect->width()));
  return std::max({kDisplayWidth, displayNeed_, freqNeed_, buttons});
}

int frmSparam::TreeColumnNeed() const {
  int need = LeftFramesNeed();
  for (const rafton::platform::ParamTree* tree : SSTree) {
    if (!tree) continue;
    need = std::max(need, static_cast<int>(rafton::platform::PixelsToTwips(tree->WidthForLabels())) + kTreeInset);
  }
  return need;
}

int frmSparam::LeftColumnWidth(int scaleWidth) const {
  // The frames' captions show whole; the trees' labels too, as long as the
  // column leaves the graph most of the window.
  return std::max(LeftFramesNeed(), std::min(TreeColumnNeed(), scaleWidth * 2 / 5));
}

void frmSparam::FitMinimumToTrees() {
  // The narrowest content that leaves the right-hand frames what they need
  // beside the left column: the right side is the width less the column and
  // three gaps. Where the column is held to two fifths of the width, the
  // width W solves W = right + 3G + 2W/5, so the column is 2/3 of (right + 3G).
  const int right = RightFramesNeed() + 3 * kGap;
  const int width = right + std::max(LeftFramesNeed(), std::min(TreeColumnNeed(), right * 2 / 3));
  // One pixel for the rounding of each of the layout's twips positions.
  canvas_->setMinimumWidth(TwipsToPixels(width) + 2);
}

void frmSparam::KeepChartsShare() {
  // Scaled down from the size its frame opens at, the window would give each
  // chart the same share of itself. The frames above the graph and the
  // chart's margins and texts keep their size in a smaller window, so the
  // graph keeps at least the height that leaves the rim that share, and the
  // content scrolls below it where the window is smaller still.
  using rafton::platform::kTwipsPerPixel;
  const QSize design = OpeningFrameSize();
  const double scale = std::min(width() / static_cast<double>(design.width()),
                                height() / static_cast<double>(design.height()));
  int least = TwipsToPixels(kMinimumHeight);
  if (scale < 1.0 && ContentArea()) {
    // The content's height at the opening size: the window's, less its tool
    // bar on one row, its status bar and the banner's strip.
    const int rowTwo = toolBarRow2_ && toolBarRow2_->isVisible() ? toolBarRow2_->height() : 0;
    const int chrome = height() - ContentArea()->height() - rowTwo;
    const double designChart = (design.height() - chrome) * kTwipsPerPixel - kSparamAroundGraph - kSparamChartInset;
    // What a chart takes besides its rim; the circle chart's subtitle takes
    // a row more than the others' texts.
    double around = 0.0;
    for (const rafton::platform::SmithGraph* g : {peSmith, peSmithCircles, pePolar})
      around = std::max(around, kTwipsPerPixel * g->HeightAroundRim(g == peSmithCircles ? 1 : 0));
    const double chart = scale * (designChart - around) + around;
    const double content = chart + kSparamChartInset + kSparamAroundGraph;
    least = std::max(least, static_cast<int>(std::ceil(content / kTwipsPerPixel)));
  }
  if (canvas_->minimumHeight() != least) canvas_->setMinimumHeight(least);
}

void frmSparam::LayoutControls() {
  KeepChartsShare();
  const int scaleWidth = static_cast<int>(rafton::platform::PixelsToTwips(canvas_->width()));
  const int scaleHeight = static_cast<int>(rafton::platform::PixelsToTwips(canvas_->height()));
  constexpr int G = kGap;
  const int leftWidth = LeftColumnWidth(scaleWidth);
  fraDisplay->setGeometry(TwipsRect(G, G, leftWidth, kDisplayHeight));
  for (QRadioButton* o : optDisplay) o->resize(TwipsToPixels(leftWidth - kInset - kRightInset), o->height());
  const int freqTop = G + kDisplayHeight + G;
  fraFreq->setGeometry(TwipsRect(G, freqTop, leftWidth, kFreqHeight));
  const int calcTop = freqTop + kFreqHeight + G;
  cmdCalc->move(TwipsToPixels(G), TwipsToPixels(calcTop));
  cmdDeselect->move(TwipsToPixels(G + leftWidth) - cmdDeselect->width(), TwipsToPixels(calcTop));
  const int treeTop = calcTop + kButtonHeight + G;
  const int treeHeight = std::max(600, scaleHeight - calcTop - kButtonHeight - 3 * G);
  picTree->setGeometry(TwipsRect(G, treeTop, leftWidth, treeHeight));
  for (QWidget* tree : treeWidgets_)
    tree->setGeometry(TwipsRect(0, 0, leftWidth - kTreeInset, std::max(300, treeHeight - 540)));

  const int rightLeft = G + leftWidth + G;
  // The frames reach to one gap inside the right edge, never past it.
  const int rightWidth = std::max(3000, std::min(scaleWidth - leftWidth - 3 * G + 800, scaleWidth - rightLeft - G));
  fraDataSets->setGeometry(TwipsRect(rightLeft, G, rightWidth, kDataSetsHeight));
  LayOutDataSets(rightWidth);
  const int plotTop = G + kDataSetsHeight + G;
  fraPlotParams->setGeometry(TwipsRect(rightLeft, plotTop, rightWidth, kPlotParamsHeight));
  const int graphTop = plotTop + kPlotParamsHeight + G;
  const int graphWidth = rightWidth - 200;
  const int graphHeight = std::max(1200, scaleHeight - kSparamAroundGraph);
  picGraph->setGeometry(TwipsRect(rightLeft, graphTop, graphWidth, graphHeight));
  peRectPlot->setGeometry(TwipsRect(0, 0, graphWidth - 350, graphHeight - 700));
  // From the graph's size in whole pixels, as a chart's Draw places it:
  // from the twips before they were rounded, a window resized to a size
  // could lay a chart out a pixel larger than Calculate then does.
  const int graphWide = static_cast<int>(rafton::platform::PixelsToTwips(picGraph->width()));
  const int graphHigh = static_cast<int>(rafton::platform::PixelsToTwips(picGraph->height()));
  for (QWidget* g : {peSmith, peSmithCircles, pePolar})
    g->setGeometry(TwipsRect(0, 0, graphWide - 300, graphHigh - kSparamChartInset));
  rtbFileViewer->setGeometry(TwipsRect(0, 0, graphWidth - 450, graphHeight - 580));
  grdTabular->setGeometry(rtbFileViewer->geometry());
  txtSmithGamma->move(TwipsToPixels(rightLeft + G), TwipsToPixels(graphTop + 600));
  txtZNorm->move(TwipsToPixels(rightLeft + G), TwipsToPixels(graphTop + 600 + kReadoutHeight + G));
  txtYNorm->move(TwipsToPixels(rightLeft + G), TwipsToPixels(graphTop + graphHeight - kReadoutHeight - 200));
  for (QLineEdit* r : {txtSmithGamma, txtZNorm, txtYNorm}) r->raise();
  // The readouts stand over the charts' left edge; the charts keep their rim
  // and its labels right of them, however wide the left column and the
  // labels' font make things.
  constexpr int kReadoutClearance = 4;  // pixels
  const int readoutsRight = std::max(txtSmithGamma->geometry().right(), txtZNorm->geometry().right()) + 1;
  for (rafton::platform::SmithGraph* g : {peSmith, peSmithCircles}) {
    g->SetLeftReserve(readoutsRight + kReadoutClearance - picGraph->x() - g->x());
    // The rim's values may stand in the reserve wherever no readout covers
    // them (a zoom moves them there).
    std::vector<QRectF> covers;
    for (const QLineEdit* r : {txtSmithGamma, txtZNorm, txtYNorm})
      covers.push_back(QRectF(r->geometry().translated(-picGraph->pos() - g->pos()))
                           .adjusted(-kReadoutClearance, -kReadoutClearance, kReadoutClearance, kReadoutClearance));
    g->SetLeftCovers(std::move(covers));
  }
}

void frmSparam::ContentResized() {
  if (canvas_) LayoutControls();
}

void frmSparam::ContentViewChanged() {
  // The window's size sets the charts' share even where the content keeps
  // its size.
  if (canvas_) KeepChartsShare();
  CalcWindow::ContentViewChanged();
}

void frmSparam::PlaceBanner() {
  if (!picWeb || !canvas_) return;
  const int bottom = centralWidget()->geometry().bottom() + 1;
  picWeb->move((width() - picWeb->contentsRect().width()) / 2, bottom - TwipsToPixels(330) + TwipsToPixels(kGap));
  picWeb->raise();
  // The scrolling part ends above the banner.
  ReserveBelowContent(std::max(0, bottom - picWeb->y()));
}

// ---------------------------------------------------------------- frame menus

void frmSparam::HideFrameMenus() { SetFrameMenus(sp::FrameMenusWhileOpen(), false); }

void frmSparam::RestoreFrameMenus() { SetFrameMenus(sp::FrameMenusAfterReturn(), true); }

void frmSparam::ReturnToMainMenu() {
  RestoreFrameMenus();
  CalcWindow::ReturnToMainMenu();
}

// ---------------------------------------------------------------- tool bar

void frmSparam::DispatchToolCommand(const QString& id) {
  try {
    if (id == "ID_FILE") return;
    RunToolCommand(id);
  } catch (const rafton::RuntimeFailure& f) {
    ShowDevError("Error SP21 - ", f.number());
  } catch (const std::exception&) {
    ShowDevError("Error SP21 - ", rafton::kInvalidArgument);
  }
}

void frmSparam::OpenHelpTopic(int contextId) {
  HelpContextID = contextId;
  ShowHelpTopic();
}

void frmSparam::ApplyCircleToolText(const QString& id) {
  try {
    if (auto* bar = qobject_cast<rafton::platform::ToolBar*>(SSActiveToolBars1))
      sp::RunCircleToolText(*bar, id, plotSettings_);
  } catch (const rafton::RuntimeFailure& f) {
    ShowDevError("Error SP22 - ", f.number());
  } catch (const std::exception&) {
    ShowDevError("Error SP22 - ", rafton::kInvalidArgument);
  }
}

// ---------------------------------------------------------------- keys

bool frmSparam::IsWindowKey(int key) const {
  return key == Qt::Key_F1 || key == Qt::Key_F4 || key == Qt::Key_F8 || key == Qt::Key_F9 || key == Qt::Key_Escape;
}

bool frmSparam::HandleWindowKey(int key) {
  try {
    if (key == Qt::Key_F4) Calculate();
    if (key == Qt::Key_Escape || key == Qt::Key_F9) {
      if (QWidget* graph = FirstVisibleGraph())
        GraphAction(graph, key == Qt::Key_Escape ? rafton::GraphCommand::UndoZoom : rafton::GraphCommand::FullScreen);
    }
    if (key == Qt::Key_F8) {
      if (!WorkedExampleRunning()) ReturnToMainMenu();
      return true;
    }
    if (key == Qt::Key_F1) ShowHelpTopic();
  } catch (const rafton::RuntimeFailure& f) {
    ShowDevError("Error SP15 - ", f.number());
  } catch (const std::exception&) {
    ShowDevError("Error SP15 - ", rafton::kInvalidArgument);
  }
  return true;
}

std::array<QWidget*, 4> frmSparam::Graphs() const { return {peRectPlot, peSmith, peSmithCircles, pePolar}; }

QWidget* frmSparam::FirstVisibleGraph() const {
  for (QWidget* g : Graphs())
    if (g && !g->isHidden()) return g;
  return nullptr;
}

void frmSparam::GraphAction(QWidget* graph, rafton::GraphCommand command) {
  const int code = rafton::GraphCommandCode(command);
  if (graph == peRectPlot) {
    peRectPlot->Action(code);
  } else if (auto* chart = qobject_cast<rafton::platform::SmithGraph*>(graph)) {
    chart->SetActionCode(code);
  }
}

sp::PlotAreaScheme frmSparam::PlotAreaSchemeNow() const { return plotColors_.PlotArea(); }

sp::RectPlotSettings frmSparam::RectPlotSettingsNow() const {
  return sp::RectPlotSettingsOf(plotSettings_, plotColors_, {optAutoScale[1], txtYmax, txtYmin, picGraph});
}

bool frmSparam::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    for (QLineEdit* f : {txtStart, txtStop, txtStep, txtYmax, txtYmin, txtOffset}) {
      if (watched == f) QTimer::singleShot(0, f, [f] { f->selectAll(); });
    }
  }
  return CalcWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- display type

void frmSparam::SetBoxEnabled(QLineEdit* box, bool enabled) {
  box->setEnabled(enabled);
  rafton::platform::SetBoxBackColor(box, ColorFromNumber(static_cast<float>(enabled ? kWhite : kDisabledBox)));
}

void frmSparam::SetGraphBorder(bool single) { picGraph->setFrameShape(single ? QFrame::Box : QFrame::NoFrame); }

void frmSparam::optDisplay_Click(int index) {
  try {
    status_.Clear();
    rafton::BeginCalculation();
    errorText_.clear();
    UpdateStatusPanels();
    if (index >= 0 && index <= 5) {
      const sp::DisplayType& type = sp::DisplayTypeOf(index);
      optAutoScale[0]->setEnabled(type.yAxisEnabled);
      optAutoScale[1]->setEnabled(type.yAxisEnabled);
      SetBoxEnabled(txtYmax, type.yAxisEnabled);
      SetBoxEnabled(txtYmin, type.yAxisEnabled);
      SetBoxEnabled(txtOffset, type.offsetEnabled);
      for (const char* name : sp::kOutputControls) {
        if (QWidget* control = picGraph->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly))
          control->setVisible(name == std::string(type.outputControl));
      }
      trees_->ShowParameterTree(type.treeName);
      SetFreqFrame(type.treeName);
      for (QLineEdit* r : {txtSmithGamma, txtZNorm, txtYNorm}) r->setVisible(type.readoutShown);
    }
    if (index >= 0 && index <= sp::kNopDisplay) {
      picSplash->hide();
      SetGraphBorder(false);
    }
  } catch (const rafton::RuntimeFailure& f) {
    status_.ErrorFlag = sp::kFlagTrue;
    status_.ErrorText = rafton::ErrorText("Error SP16 -", f.number());
  }
}

void frmSparam::SetFreqFrame(const std::string& TreeName) {
  const std::optional<sp::FreqFrameState> state = sp::FreqFrameFor(TreeName);
  if (!state) return;
  optFreq[1]->setText(state->option1Caption);
  optFreq[1]->setEnabled(state->option1Enabled);
  optFreq[2]->setEnabled(state->option2Enabled);
  SetBoxEnabled(txtStop, state->stopStepEnabled);
  SetBoxEnabled(txtStep, state->stopStepEnabled);
  lblStart->setText(state->startCaption);
  lblStop->setEnabled(state->stopStepEnabled);
  lblStep->setEnabled(state->stopStepEnabled);
}

void frmSparam::optFreq_Click(int index) {
  const sp::FreqCaptions captions = sp::FreqCaptionsOf(index);
  lblStart->setText(captions.start);
  lblStop->setText(captions.stop);
  lblStep->setText(captions.step);
  slots_.NeedInterpolation = sp::kFlagTrue;
}

void frmSparam::SetBackgroundScheme(int White) {
  try {
    plotColors_.SetBackgroundScheme(White);
    if (White == -1 || White == 0) {
      for (QLineEdit* r : {txtSmithGamma, txtZNorm, txtYNorm}) {
        QPalette p = r->palette();
        p.setColor(QPalette::Base, White == -1 ? Qt::white : Qt::black);
        p.setColor(QPalette::Text, White == -1 ? Qt::black : Qt::white);
        r->setPalette(p);
      }
    }
    for (int k = 1; k <= sp::NumDataSets; ++k) SetBack(Line1[k - 1], static_cast<int>(plotColors_.DataSetColor[k]));
    peRectPlot->SetPlotAreaColor(sp::ColorOfNumber(plotColors_.GraphBackColor));
    peRectPlot->SetGridColor(sp::ColorOfNumber(plotColors_.GraphForeColor));
    for (QWidget* g : {peSmith, peSmithCircles, pePolar}) {
      SetBack(g, static_cast<int>(plotColors_.GraphBackColor));
      QPalette p = g->palette();
      p.setColor(QPalette::WindowText, sp::ColorOfNumber(plotColors_.GraphForeColor));
      g->setPalette(p);
    }
  } catch (const rafton::RuntimeFailure& f) {
    ShowDevError("Error SP14 - ", f.number());
  }
}

// ---------------------------------------------------------------- data sets

std::array<bool, sp::NumDataSets + 1> frmSparam::CheckedBoxes() const {
  std::array<bool, sp::NumDataSets + 1> checked{};
  for (int n = 1; n <= sp::NumDataSets; ++n) checked[n] = chkDataSets[n] && chkDataSets[n]->isChecked();
  return checked;
}

void frmSparam::chkDataSets_Click(int) {
  try {
    const sp::CheckedSetFlags flags = sp::FlagsOfCheckedSets(slots_, CheckedBoxes());
    onePortChecked_ = flags.OnePortChecked;
    allNoiseChecked_ = flags.AllNoiseChecked;
    if (trees_) trees_->EnableParameterNodes(onePortChecked_, allNoiseChecked_);
  } catch (const rafton::RuntimeFailure& f) {
    ShowDevError("Error SP07 - ", f.number());
  }
}

// ---------------------------------------------------------------- trees

void frmSparam::BuildTree(int tree) {
  if (paramTrees_) paramTrees_->BuildTree(tree, sp::TreeLayout(tree));
}

void frmSparam::BuildTabularTree() { BuildTree(sp::kTabularTree); }
void frmSparam::BuildRectangularTree() { BuildTree(sp::kRectangularTree); }
void frmSparam::BuildSmithTree() { BuildTree(sp::kSmithTree); }
void frmSparam::BuildPolarTree() { BuildTree(sp::kPolarTree); }
void frmSparam::BuildSmithCirclesTree() { BuildTree(sp::kSmithCirclesTree); }
void frmSparam::BuildFileTree() { BuildTree(sp::kFileTree); }

int frmSparam::GetIndentation(const rafton::platform::ParamNode* Node) { return sp::NodeDepth(Node); }

void frmSparam::SSTree_Click(int index) {
  try {
    if (index < 0 || index >= sp::kNumTrees) throw rafton::RuntimeFailure(rafton::kSubscriptOutOfRange);
    rafton::platform::ParamTree& tree = *SSTree[static_cast<std::size_t>(index)];
    rafton::platform::ParamNode* node = tree.CurrentNode();
    if (GetIndentation(node) < 3) return;
    node->SetCheckValue(node->CheckValue() == sp::kUnchecked ? sp::kChecked : sp::kUnchecked);
    const int cascade = SSTree[sp::kRectangularTree]->Find(sp::kCascadeKey).CheckValue();
    SetBoxEnabled(txtOffset, sp::OffsetBoxEnabled(cascade));
    const int n = sp::FileViewDataSet(node->Key());
    if (n == 0) return;
    // The data-set leaves are one choice: only the clicked one keeps a tick.
    for (int m = 1; m <= sp::NumDataSets; ++m)
      if (m != n) tree.Find(sp::FileViewKey(m)).SetCheckValue(sp::kUnchecked);
    if (slots_.DataSets[n].Loaded != sp::kFlagTrue) return;
    ViewSnpFile(n);
  } catch (const rafton::RuntimeFailure& f) {
    ShowDevError("Error SP26 - ", f.number());
  }
}

void frmSparam::cmdDeselect_Click() {
  try {
    for (rafton::platform::ParamTree* tree : SSTree) {
      if (tree->isHidden()) continue;
      const int count = tree->Count();
      for (int p = 1; p <= count; ++p) {
        rafton::platform::ParamNode& node = tree->At(p);
        if (GetIndentation(&node) == 3) node.SetCheckValue(sp::kUnchecked);
      }
    }
  } catch (const rafton::RuntimeFailure& f) {
    ShowDevError("Error SP13 - ", f.number());
  }
}

void frmSparam::GetSnpFile(int DataSet) {
  rafton::platform::OpenFileRequest request;
  request.title = sp::kOpenSnpTitle;
  request.filter = sp::kOpenSnpFilter;
  request.initialDir = slots_.DataFolder;
  const std::optional<std::string> path = rafton::platform::ShowOpenFile(request);
  if (!path || path->empty()) return;
  dialogFileTitle_ = QFileInfo(ToQString(*path)).fileName().toStdString();
  ReadSnpFile(dialogFileTitle_, DataSet, *path);
}

void frmSparam::ReadSnpFile(const std::string& FileTitle, int DataSet, const std::string& FileName) {
  (void)FileTitle;  // the file is read by its full path
  const int k = DataSet;
  if (k < 1 || k > sp::NumDataSets) return;
  const sp::SnpReadOutcome outcome = sp::ReadSnpFile(slots_, k, FileName, chkFreqFromFile->isChecked(), rafton::DecimalSep);
  if (!outcome.Loaded) lastMsgResult_ = sp::ShowSnpFileError(outcome);
  if (outcome.Loaded && outcome.SetFreqBoxes) {
    txtStart->setText(ToQString(outcome.StartText));
    txtStop->setText(ToQString(outcome.StopText));
    if (!outcome.StepText.empty()) txtStep->setText(ToQString(outcome.StepText));
    txtPoints->setText(ToQString(outcome.PointsText));
  }
  const sp::DataSetRow row = sp::DataSetRowAfterRead(outcome.Loaded, dialogFileTitle_);
  if (row.Label) lblChkDataSets[k]->setText(ToQString(*row.Label));
  // Enabled before it is checked: the box's handler counts only what it
  // can offer.
  if (row.BoxEnabled) chkDataSets[k]->setEnabled(true);
  chkDataSets[k]->setChecked(row.BoxChecked);
  if (!row.BoxEnabled) chkDataSets[k]->setEnabled(false);
  if (row.FrameCaption) {
    QPalette p = fraDataSets->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    fraDataSets->setPalette(p);
    fraDataSets->setTitle(ToQString(*row.FrameCaption));
  }
  ApplyAfterRead(k);
  if (!outcome.Loaded) unsetCursor();
}

void frmSparam::ApplyAfterRead(int) {
  sp::ApplyReadToTrees(slots_, *trees_);
  rtbFileViewer->clear();
  // The file-view leaves now name the files: the trees may need more room.
  LayoutControls();
}

void frmSparam::ViewSnpFile(int DataSet) {
  picSplash->hide();
  SetGraphBorder(false);
  auto lines = std::make_unique<rafton::TextFileLines>();
  std::string message;
  switch (sp::OpenFileView(slots_, DataSet, *lines, message)) {
    case sp::FileViewOpen::Opened:
      rtbFileViewer->SetLines(std::move(lines));
      break;
    case sp::FileViewOpen::Failed:
      if (rafton::DevMode) lastMsgResult_ = rafton::MsgBox(message);
      break;
    case sp::FileViewOpen::Refused:
      lastMsgResult_ = rafton::MsgBox(message, rafton::MsgButtons::OK, rafton::MsgIcon::Exclamation, sp::kSnpErrorTitle);
      break;
  }
}

// ---------------------------------------------------------------- calculate

void frmSparam::Calculate() {
  try {
    sp::CalculateInputs in;
    in.Start = txtStart->text().toStdString();
    in.Stop = txtStop->text().toStdString();
    in.Step = txtStep->text().toStdString();
    in.Ymax = txtYmax->text().toStdString();
    in.Ymin = txtYmin->text().toStdString();
    in.Offset = txtOffset->text().toStdString();
    in.DecimalSep = rafton::DecimalSep;
    in.DevMode = rafton::DevMode;
    in.Option = optFreq[2]->isChecked() ? sp::FreqOption::CenterBw : sp::FreqOption::StartStop;
    in.NopSelected = optDisplay[sp::kNopDisplay]->isChecked();
    in.Checked = CheckedBoxes();

    rafton::BeginCalculation();
    const sp::CalcPlan plan = sp::PrepareCalculate(in, slots_, *trees_, selection_, status_, errorText_);
    if (plan.BadBox != sp::CalcBox::None) {
      rafton::platform::FlagBadBox(this, sp::CalcBoxes(), {plan.BadBox, plan.BadMessage});
      return;
    }
    if (plan.StepBoxText) txtStep->setText(ToQString(*plan.StepBoxText));
    if (plan.ClearPanels) {
      HideStatusPanels();
      picSplash->hide();
      SetGraphBorder(false);
    }
    if (plan.DeselectNop) {
      displayGroup_->setExclusive(false);
      optDisplay[sp::kNopDisplay]->setChecked(false);
      displayGroup_->setExclusive(true);
    }
    if (plan.Box) {
      lastMsgResult_ = rafton::MsgBox(plan.Box->text, plan.Box->buttons, plan.Box->icon, plan.Box->title);
      return;
    }
    if (!plan.Proceed) return;
    onePortChecked_ = selection_.OnePortChecked;

    setCursor(Qt::WaitCursor);
    const sp::CalcFinish finish = sp::RunCalculateDisplay(plan, selection_, slots_, gridData_, *displays_, status_,
                                                          errorText_, [this] { UpdateStatusPanels(); });
    if (finish.Drawn) {
      for (int n = 1; n <= sp::NumDataSets; ++n) Line1[n - 1]->setVisible(finish.LineVisible[n]);
      if (finish.PointsReadout) txtPoints->setText(ToQString(*finish.PointsReadout));
    }
    unsetCursor();
    if (finish.BadBox != sp::CalcBox::None) {
      rafton::platform::FlagBadBox(this, sp::CalcBoxes(), {finish.BadBox, finish.BadMessage});
    }
    if (finish.UpdateStatus) UpdateStatusPanels();
  } catch (const rafton::RuntimeFailure& f) {
    ShowDevError("Error SP02 - ", f.number());
    unsetCursor();
  } catch (const std::exception&) {
    ShowDevError("Error SP02 - ", rafton::kInvalidArgument);
    unsetCursor();
  }
}

void frmSparam::UpdateStatusPanels() {
  const sp::StatusPanelsRecord record = sp::UpdateStatusPanels(status_, errorText_);
  StatusPanel* panels[] = {nullptr, StatusPanel1, StatusPanel2, StatusPanel3};
  std::size_t sound = 0;
  for (const sp::PanelWrite& write : record.panels) {
    // A light other than "Normal" comes with its sound, in the order of the
    // tests.
    if (write.light != "grn" && sound < record.sounds.size()) rafton::PlayWave(record.sounds[sound++]);
    ShowStatus(panels[write.panel], write.text, write.light);
  }
  if (record.bannerVisible) SetBannerVisible(*record.bannerVisible);
}

void frmSparam::ShowDevError(const std::string& prefix, int number) {
  if (rafton::DevMode) lastMsgResult_ = rafton::MsgBox(rafton::ErrorText(prefix, number));
}
