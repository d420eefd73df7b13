/*
 * Runs the one plot-colour window shared by the analyser windows. Its controls hold no settings of
 * their own: user input is written to the values behind sp::PlotColorDialog(), directly or through
 * the attached analyser's scheme, and Refresh copies those values back onto the controls. Touch
 * creates the window and attaches an analyser, EnsureBuilt makes the controls on first need, and
 * ShowFor does both before showing it. Swatches and preview pictures are plain labels whose clicks
 * arrive through eventFilter. An analyser detaches itself with Release, after which resets fall
 * back on a spare scheme.
 */
#include "sparam/frm_plot_color_scheme.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "library/runtime_failure.h"
#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/color_dialog.h"
#include "platform/form_parts.h"
#include "platform/open_file_dialog.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "sparam/ui_plot_colours.h"

using rafton::platform::ToQString;

namespace sp = rafton::sparam;
using rafton::platform::TwipsRect;

namespace {

// Returns a reference to the static pointer, so Touch can store the new dialog through it. It is
// null until the first Touch, and callers have to test for that.
frmPlotColorScheme*& TheDialog() {
  static frmPlotColorScheme* dialog = nullptr;
  return dialog;
}

// The plot-area page's place on the form: tab strip left + 20, top + 200.
constexpr int kTabLeft = 225;
// All these are twips. With the offsets of 20 and 200 added in BuildDesign, a page starts at 245,
// 1205 and, being 7955 by 5600, ends at 8200, 6805, inside the 9000 by 8000 form.
constexpr int kTabTop = 1005;
constexpr int kTabWidth = 8430;
constexpr int kPageWidth = 7955;
// Has to hold the lowest controls of the pages: the reset buttons at 4980 with a height of 405 end
// at 5385.
constexpr int kPageHeight = 5600;

// The dialog's own pictures.

// Dark to white, from top to bottom or from left to right.
QPixmap GradientPreviewPicture(bool leftToRight) {
  QPixmap picture(348, 235);
  QPainter p(&picture);
  // One coordinate of the end point stays 0, which makes the gradient run along a single axis: to
  // (348, 0) for left to right, to (0, 235) for top to bottom.
  QLinearGradient g(0, 0, leftToRight ? picture.width() : 0, leftToRight ? 0 : picture.height());
  g.setColorAt(0.0, QColor(40, 40, 40));
  g.setColorAt(1.0, Qt::white);
  p.fillRect(picture.rect(), g);
  return picture;
}

// A ticked box for the tab of the current colour mode.
QPixmap TickPicture() {
  QPixmap picture(15, 15);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(Qt::white);
  // The half-pixel offset centres the one-pixel pen on whole pixels; on whole coordinates
  // antialiasing would smear each edge over two.
  p.drawRect(QRectF(0.5, 0.5, 13, 13));
  p.setPen(QPen(QColor(0, 128, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({QPointF(3, 7.5), QPointF(6, 10.5), QPointF(11.5, 3.5)}));
  return picture;
}

// A short line of the given pen width beside a line-weight option.
QPixmap LineWeightPicture(double width) {
  QPixmap picture(60, 14);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  // The flat cap keeps every sample exactly 56 pixels long. A square or round cap would lengthen
  // the thick ones by their pen width.
  p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(2, 7), QPointF(58, 7));
  return picture;
}

// Sets both the visible colour and the number kept on the label. The number is only a copy for
// reading: ColourOf leads to the stored value, and changing the property alone alters no plot.
void SetSwatchColour(QLabel* swatch, long colour) {
  swatch->setStyleSheet(QString("QLabel { background-color: %1; border: 1px solid #404040; }")
                            .arg(sp::ColorOfNumber(colour).name()));
  swatch->setProperty("ColourNumber", static_cast<qlonglong>(colour));
}

// Width 0 sizes the label to its text. A positive width is fixed, while the height stays that of
// the text as measured here, so a label that wraps or gets its text or font later must be resized
// by the caller.
QLabel* TextLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width = 0) {
  QLabel* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->adjustSize();
  const QRect r = TwipsRect(left, top, width, 0);
  label->move(r.topLeft());
  if (width > 0) label->resize(r.width(), label->height());
  return label;
}

QRadioButton* Option(QWidget* parent, const QString& name, const QString& text, const QRect& rect) {
  QRadioButton* option = new QRadioButton(text, parent);
  option->setObjectName(name);
  option->setGeometry(rect);
  return option;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text, const QRect& rect) {
  QPushButton* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setGeometry(rect);
  button->setAutoDefault(false);
  return button;
}

// Ticks an option from code without its own signals going out. The button group still unticks the
// previous option, because exclusivity does not depend on those signals.
void Select(QRadioButton* option) {
  const QSignalBlocker block(option);
  option->setChecked(true);
}

}  // namespace

// ---------------------------------------------------------------- lifetime

frmPlotColorScheme::frmPlotColorScheme() : QWidget(nullptr, Qt::Window), spare_(sp::PlotColorDialog()) {
  setObjectName("frmPlotColorScheme");
  setWindowTitle("Plot Color Setup");
  // Qt then leaves this window out when it decides whether the last window has closed, so an open
  // colour dialog does not keep the program running.
  setAttribute(Qt::WA_QuitOnClose, false);
}

// Makes the dialog on the first call and attaches the analyser on each one. Form_Load runs only
// that first time, so a later analyser's opener button is left as it is and settings the user has
// since made are not reset. The controls are neither built nor shown here.
frmPlotColorScheme& frmPlotColorScheme::Touch(sp::PlotColorClient& analyser, QPushButton* opener) {
  frmPlotColorScheme*& dialog = TheDialog();
  const bool first = dialog == nullptr;
  if (first) dialog = new frmPlotColorScheme();
  dialog->Attach(analyser);
  if (first) dialog->Form_Load(opener);
  return *dialog;
}

// Gives null if no analyser has touched the dialog yet. Otherwise the controls are built first, so
// a caller may use them even though the window was not shown before.
frmPlotColorScheme* frmPlotColorScheme::Existing() {
  frmPlotColorScheme* dialog = TheDialog();
  if (dialog) dialog->EnsureBuilt();
  return dialog;
}

// The first EnsureBuilt already ends in a Refresh; the explicit one serves later openings, when
// the values may have changed while the window was hidden. Raising and activating bring forward a
// dialog that is already open behind another window.
void frmPlotColorScheme::ShowFor(sp::PlotColorClient& analyser, QPushButton* opener) {
  frmPlotColorScheme& dialog = Touch(analyser, opener);
  dialog.EnsureBuilt();
  dialog.Refresh();
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
}

// Detaches only the analyser now being served: if A attached and then B, a Release from A must not
// cut off B. The dialog holds a bare pointer, so an analyser has to call this before it is
// destroyed.
void frmPlotColorScheme::Release(const sp::PlotColorClient& analyser) {
  frmPlotColorScheme* dialog = TheDialog();
  if (!dialog || dialog->analyser_ != &analyser) return;
  dialog->analyser_ = nullptr;
  dialog->hide();
}

// The dialog serves one analyser at a time: the last one attached.
void frmPlotColorScheme::Attach(sp::PlotColorClient& analyser) { analyser_ = &analyser; }

// Lets the reset and line-weight handlers work without testing for an analyser. The result depends
// on who is attached at the moment, so fetch it afresh in each handler instead of keeping it.
sp::PlotColorScheme& frmPlotColorScheme::Scheme() { return analyser_ ? analyser_->PlotColors() : spare_; }

// Outside DevMode a failed load step passes silently, and the load goes on with the next step in
// either case.
void frmPlotColorScheme::ShowLoadError(int number) {
  if (rafton::DevMode) rafton::MsgBox(rafton::ErrorText("Error CS1 - ", number));
}

// ---------------------------------------------------------------- design

QLabel* frmPlotColorScheme::NewSwatch(QWidget* parent, const char* name, const QRect& rect) {
  QLabel* swatch = new QLabel(parent);
  swatch->setObjectName(name);
  swatch->setGeometry(rect);
  swatch->setCursor(Qt::PointingHandCursor);
  // The filter turns a mouse release into Swatch_Click, but only for labels ColourOf knows. A new
  // swatch therefore needs this call, an entry in ColourOf and a line in Refresh.
  swatch->installEventFilter(this);
  // A placeholder colour until Refresh sets the stored one.
  SetSwatchColour(swatch, sp::kButtonFaceColor);
  return swatch;
}

// Creates and places the controls, leaving several labels blank; EnsureBuilt fills in their
// captions and hides what is not offered. It must run once only, since a second run would add a
// second set of children.
void frmPlotColorScheme::BuildDesign() {
  cmdRePlot = Button(this, "cmdRePlot", "Re-Plot [F4]", TwipsRect(0, 120, 1515, 390));
  cmdClosePlotColor =
      Button(this, "cmdClosePlotColor", "&Close and Return to Main Program [Esc]", TwipsRect(5255, 90, 3075, 390));
  Label13 = TextLabel(this, "Label13", "", 225, 675, 3945);
  tabColorScheme = new QTabBar(this);
  tabColorScheme->setObjectName("tabColorScheme");
  for (const char* caption : {"Setup Plot Area", "Setup Spec File Colors", "Plot Color by Parameter",
                              "Plot Color by File Dir", "Plot Color by File Mask", "Plot Color by Auto-Select",
                              "Plot Line Styles"})
    tabColorScheme->addTab(caption);
  tabColorScheme->setGeometry(TwipsRect(kTabLeft, kTabTop, kTabWidth, 200));
  // The seven pages lie on the same rectangle, so one at most should be visible at a time. Their
  // index is not the tab index: page 4 is the plot area, which belongs to tab 0, and kPageOfTab
  // holds the mapping.
  for (int i = 0; i < 7; ++i) {
    QWidget* page = new QWidget(this);
    page->setObjectName(QString("picContainer(%1)").arg(i));
    page->setGeometry(TwipsRect(kTabLeft + 20, kTabTop + 200, kPageWidth, kPageHeight));
    picContainer[static_cast<std::size_t>(i)] = page;
  }
  BuildPlotAreaPage(picContainer[4]);
  BuildDormantPages();

  connect(cmdRePlot, &QPushButton::clicked, this, [this] { cmdRePlot_Click(); });
  connect(cmdClosePlotColor, &QPushButton::clicked, this, [this] { cmdClosePlotColor_Click(); });
  // Connected after the tabs are added and the pages made. Adding the first tab to a QTabBar
  // already emits currentChanged, and the handler would then reach for pages that do not exist
  // yet.
  connect(tabColorScheme, &QTabBar::currentChanged, this, [this](int tab) { tabColorScheme_Click(tab); });
}

void frmPlotColorScheme::BuildPlotAreaPage(QWidget* page) {
  Label14 = TextLabel(page, "Label14", "", 315, 210);
  // Kept in a variable because the grid heading further down uses the same bold font.
  QFont bold = Label14->font();
  bold.setBold(true);
  Label14->setFont(bold);
  Label31 = TextLabel(page, "Label31", "", 735, 720);
  txtYaxisLabel = new QLineEdit(page);
  txtYaxisLabel->setObjectName("txtYaxisLabel");
  txtYaxisLabel->setGeometry(TwipsRect(2400, 615, 3255, 405));
  txtYaxisLabel->installEventFilter(this);
  // textEdited fires for the user's typing and not for setText, so Refresh can fill the box
  // without writing the value back.
  connect(txtYaxisLabel, &QLineEdit::textEdited, this,
          [](const QString& text) { sp::PlotColorDialog().YAxisLabel = text.toStdString(); });
  cmdDataSheetFormat = Button(page, "cmdDataSheetFormat", "Format for Data Sheets", TwipsRect(6045, 600, 1785, 405));
  connect(cmdDataSheetFormat, &QPushButton::clicked, this, [this] { cmdDataSheetFormat_Click(); });

  // The array index is also the button id and the number stored as BackgroundKind: 0 solid, 1
  // graphic, 2 gradient. On the page the gradient stands second, so the indices here run 0, 2, 1
  // and must not be renumbered to match the layout.
  optPlotBackground[0] = Option(page, "optPlotBackground(0)", "Solid background Color", TwipsRect(765, 1260, 2520, 315));
  optPlotBackground[2] = Option(page, "optPlotBackground(2)", "Gradient Background", TwipsRect(765, 1815, 2310, 315));
  optPlotBackground[1] = Option(page, "optPlotBackground(1)", "Graphic Background", TwipsRect(765, 3090, 2310, 315));
  backgroundGroup_ = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) backgroundGroup_->addButton(optPlotBackground[static_cast<std::size_t>(i)], i);
  // idClicked comes from a user's click only, so an option ticked by Refresh does not return here.
  // No Refresh is needed, as the clicked button already shows the choice.
  connect(backgroundGroup_, &QButtonGroup::idClicked, this,
          [](int kind) { sp::PlotColorDialog().Area.BackgroundKind = kind; });

  picPlotBackground = NewSwatch(page, "picPlotBackground", TwipsRect(3570, 1230, 450, 330));
  picGradientStart = NewSwatch(page, "picGradientStart", TwipsRect(1170, 2310, 450, 330));
  TextLabel(page, "lblGradientStart", "Start Color", 1890, 2385);
  picGradientStop = NewSwatch(page, "picGradientStop", TwipsRect(3570, 2310, 450, 330));
  TextLabel(page, "lblGradientStop", "End Color", 4200, 2385);

  // Each frame label is created before its preview, because Qt stacks later siblings on top. The
  // frame is 840 by 600 and the preview 600 by 405, which leaves a visible rim of 120 twips at the
  // sides, 105 above and 90 below.
  imgBorderGradientTopToBottom = new QLabel(page);
  imgBorderGradientTopToBottom->setObjectName("imgBorderGradientTopToBottom");
  imgBorderGradientTopToBottom->setGeometry(TwipsRect(5460, 2145, 840, 600));
  imgBorderGradientTopToBottom->setScaledContents(true);
  imgGradientTopToBottom = new QLabel(page);
  imgGradientTopToBottom->setObjectName("imgGradientTopToBottom");
  imgGradientTopToBottom->setGeometry(TwipsRect(5580, 2250, 600, 405));
  imgGradientTopToBottom->setScaledContents(true);
  imgBorderGradientLeftToRight = new QLabel(page);
  imgBorderGradientLeftToRight->setObjectName("imgBorderGradientLeftToRight");
  imgBorderGradientLeftToRight->setGeometry(TwipsRect(6585, 2145, 840, 600));
  imgBorderGradientLeftToRight->setScaledContents(true);
  imgGradientLeftToRight = new QLabel(page);
  imgGradientLeftToRight->setObjectName("imgGradientLeftToRight");
  imgGradientLeftToRight->setGeometry(TwipsRect(6705, 2250, 600, 405));
  imgGradientLeftToRight->setScaledContents(true);
  // Only the inner previews take clicks; the rim around them does not.
  for (QLabel* preview : {imgGradientTopToBottom, imgGradientLeftToRight}) {
    preview->setCursor(Qt::PointingHandCursor);
    preview->installEventFilter(this);
  }

  Label27 = TextLabel(page, "Label27", "", 3120, 3150);
  Label33 = TextLabel(page, "Label33", "", 3120, 3405);
  imgPlotBackground = new QLabel(page);
  imgPlotBackground->setObjectName("imgPlotBackground");
  imgPlotBackground->setGeometry(TwipsRect(5850, 3090, 1575, 1155));
  // The picture fills the box whatever its proportions, so the preview can look distorted.
  imgPlotBackground->setScaledContents(true);
  imgPlotBackground->setFrameShape(QFrame::Box);
  imgPlotBackground->setCursor(Qt::PointingHandCursor);
  imgPlotBackground->installEventFilter(this);
  // Does the same as a click on the preview box. EnsureBuilt hides it, which leaves the box as the
  // visible way in.
  cmdPlotImage = Button(page, "cmdPlotImage", "Load Background Image", TwipsRect(5655, 1365, 2130, 390));
  connect(cmdPlotImage, &QPushButton::clicked, this, [this] { LoadBackgroundImage(); });

  fraGraphicStretch = new QGroupBox("Graphic Stretch", page);
  fraGraphicStretch->setObjectName("fraGraphicStretch");
  fraGraphicStretch->setGeometry(TwipsRect(1185, 3675, 4410, 630));
  stretchGroup_ = new QButtonGroup(this);
  const std::array<int, 3> across = {600, 1980, 3255};
  const std::array<const char*, 3> stretchCaptions = {"None", "Stretch", "Tile"};
  // The index is the button id and the stored PictureStyle: 0 none, 1 stretch, 2 tile.
  for (std::size_t i = 0; i < 3; ++i) {
    optPicStretch[i] = Option(fraGraphicStretch, QString("optPicStretch(%1)").arg(i), stretchCaptions[i],
                              TwipsRect(across[i], 255, 1200, 300));
    stretchGroup_->addButton(optPicStretch[i], static_cast<int>(i));
  }
  connect(stretchGroup_, &QButtonGroup::idClicked, this,
          [](int style) { sp::PlotColorDialog().Area.PictureStyle = style; });

  QLabel* gridHeading = TextLabel(page, "lblGridBorder", "Format Grid and Border:", 270, 4560);
  gridHeading->setFont(bold);
  // TextLabel measured the heading in the normal font; without this second fit the bold text could
  // be cut off.
  gridHeading->adjustSize();
  picPlotGrid = NewSwatch(page, "picPlotGrid", TwipsRect(1125, 5010, 450, 330));
  TextLabel(page, "lblGridColor", "Grid Color", 1845, 5085);
  picChartArea = NewSwatch(page, "picChartArea", TwipsRect(3525, 5010, 450, 330));
  TextLabel(page, "lblChartArea", "Plot Border Area", 4185, 5085);
  cmdPlotAreaDefault = Button(page, "cmdPlotAreaDefault", "Reset to Default", TwipsRect(6060, 4980, 1785, 405));
  connect(cmdPlotAreaDefault, &QPushButton::clicked, this, [this] { cmdPlotAreaDefault_Click(); });
}

// Builds the six pages other than the plot area. EnsureBuilt hides the tab strip that leads to
// them, yet they must exist, because Refresh and ColourOf go through their controls without
// testing for null.
void frmPlotColorScheme::BuildDormantPages() {
  // Parameter colours.
  QWidget* param = picContainer[0];
  TextLabel(param, "lblParamHeading", "Each duplexer parameter is plotted in the selected color", 300, 200);
  const std::array<const char*, sp::kNumParamColors> paramLabels = {
      "Tx IL  [S11]", "Rx IL  [S22]", "Isolation  [S33]", "Tx RL  [S11*]", "Rx RL  [S22*]", "Ant RL  [S33*]",
      "Reverse Isolation"};
  // Column and row of each colour, by colour index. Index 6, the reverse isolation, has column 0
  // and row 3 and so lands at left 600, top 800 + 3 × 600 = 2600; index 4 has column 1 and row 1
  // and lands at 4200, 1400.
  const std::array<int, sp::kNumParamColors> paramColumn = {0, 0, 0, 1, 1, 1, 0};
  const std::array<int, sp::kNumParamColors> paramRow = {0, 1, 2, 0, 1, 2, 3};
  for (std::size_t i = 0; i < picParam.size(); ++i) {
    const int left = 600 + 3600 * paramColumn[i];
    const int top = 800 + 600 * paramRow[i];
    // The UTF-8 bytes live until the end of this statement, which is long enough because
    // setObjectName makes its own string from them.
    picParam[i] = NewSwatch(param, QString("picParam(%1)").arg(i).toUtf8().constData(), TwipsRect(left, top, 450, 330));
    TextLabel(param, "lblParam", paramLabels[i], left + 600, top + 60);
  }
  cmdParamDefault = Button(param, "cmdParamDefault", "Reset to Default", TwipsRect(6060, 4980, 1785, 405));
  connect(cmdParamDefault, &QPushButton::clicked, this, [this] {
    Scheme().ResetColorParameters();
    Refresh();
  });

  // Folder colours.
  QWidget* dir = picContainer[1];
  TextLabel(dir, "lblDirHeading",
            "All file in same directory plotted in selected color (useful for comparing sets of data): ", 300, 200);
  for (std::size_t i = 0; i < picDir.size(); ++i) {
    const int top = 700 + 540 * static_cast<int>(i);
    picDir[i] = NewSwatch(dir, QString("picDir(%1)").arg(i).toUtf8().constData(), TwipsRect(600, top, 450, 330));
    lblDirectory[i] = TextLabel(dir, "lblDirectory", QString("Directory %1 (not loaded)").arg(i), 1200, top + 60);
  }

  // File-mask colours.
  QWidget* mask = picContainer[2];
  TextLabel(mask, "lblMaskHeading",
            "Filename Mask - each file containing the specified text is plotted in the chosen color.", 300, 200);
  for (std::size_t i = 0; i < picMask.size(); ++i) {
    const int top = 700 + 540 * static_cast<int>(i);
    // The caption counts from 1, while the object names and the stored arrays count from 0.
    TextLabel(mask, "lblMask", QString("Filename %1 contains:").arg(i + 1), 300, top + 60);
    txtFileMask[i] = new QLineEdit(mask);
    txtFileMask[i]->setObjectName(QString("txtFileMask(%1)").arg(i));
    txtFileMask[i]->setGeometry(TwipsRect(2300, top, 1500, 330));
    txtFileMask[i]->installEventFilter(this);
    // The index is captured by value, since the loop variable is gone by the time the user types.
    connect(txtFileMask[i], &QLineEdit::textEdited, this,
            [i](const QString& text) { sp::PlotColorDialog().Dormant.FileMasks[i] = text.toStdString(); });
    picMask[i] = NewSwatch(mask, QString("picMask(%1)").arg(i).toUtf8().constData(), TwipsRect(4000, top, 450, 330));
  }
  QLabel* maskNote = TextLabel(mask, "lblMaskNote",
                               "Masks tell data apart by temperature or by kind of test; enter a whole file name to "
                               "highlight one file. Files that match no mask get automatic colours. Avoid masks that "
                               "occur together in one name.",
                               300, 4050, 7300);
  maskNote->setWordWrap(true);
  // TextLabel gave the note the height of one unwrapped line, so wrapped text needs its height set
  // by hand, here 700 twips turned into pixels.
  maskNote->resize(maskNote->width(), TwipsRect(0, 0, 0, 700).height());
  cmdResetFileMaskColors =
      Button(mask, "cmdResetFileMaskColors", "Reset to Default", TwipsRect(6060, 4980, 1785, 405));
  connect(cmdResetFileMaskColors, &QPushButton::clicked, this, [this] {
    Scheme().ResetColorFileMask();
    Refresh();
  });

  // Spec-file colours.
  QWidget* spec = picContainer[3];
  TextLabel(spec, "lblSpecHeading", "Colors of spec files", 300, 200);
  QLabel* specNote = TextLabel(spec, "lblSpecNote",
                               "A file whose name begins with \"spec\" (in any case) is a limits file: it plots "
                               "limits for duplexer parameters (insertion loss, return loss, isolation and rejection) "
                               "over frequency bands.",
                               300, 500, 7300);
  specNote->setWordWrap(true);
  specNote->resize(specNote->width(), TwipsRect(0, 0, 0, 700).height());
  // Names and captions follow the index of SpecFileColors. The order differs from the parameter
  // page: reverse isolation is index 3 here and index 6 there.
  const std::array<const char*, sp::kNumSpecColors> specNames = {
      "picSpecFileTx", "picSpecFileRx", "picSpecFileIso", "picSpecFileRevIso",
      "picSpecFileTxRL", "picSpecFileRxRL", "picSpecFileAntRL"};
  const std::array<const char*, sp::kNumSpecColors> specLabels = {
      "Tx IL and Rej Spec", "Rx IL and Rej Spec", "Isolation", "Rev Isolation", "Tx RL Spec", "Rx RL Spec",
      "Ant RL Spec"};
  for (std::size_t i = 0; i < picSpecFile.size(); ++i) {
    const int top = 1400 + 480 * static_cast<int>(i);
    picSpecFile[i] = NewSwatch(spec, specNames[i], TwipsRect(600, top, 450, 330));
    TextLabel(spec, "lblSpec", specLabels[i], 1200, top + 60);
  }
  cmdSpec = Button(spec, "cmdSpec", "Reset to Default", TwipsRect(6060, 4980, 1785, 405));

  // Automatic colours.
  TextLabel(picContainer[5], "lblAutoColor",
            "By selecting this option, the program auto-selects a different color for each trace that is plotted.",
            300, 400);

  // Line weights.
  QWidget* lines = picContainer[6];
  const std::array<const char*, 6> weightCaptions = {"Hairline", "Thin", "Medium Thin", "Medium Thick", "Thick",
                                                     "Extra Thick"};
  const std::array<double, 6> weightPens = {0.6, 1.0, 1.6, 2.4, 3.2, 4.5};
  // Builds one frame of line-weight options with a sample line beside each. The argument first
  // shifts the captions and pens against the options, so options.size() + first must not exceed
  // the six entries of those tables.
  auto weightFrame = [&](const char* name, const QString& title, int left, auto& options, int first,
                         auto onSelect) {
    QGroupBox* frame = new QGroupBox(title, lines);
    frame->setObjectName(name);
    frame->setGeometry(TwipsRect(left, 200, 2500, 3000));
    QButtonGroup* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < options.size(); ++i) {
      // For the spec files first is 1, so option 0 takes entry 1, "Thin" with a pen of 1.0, and
      // "Hairline" is not offered.
      const std::size_t w = i + static_cast<std::size_t>(first);
      const int top = 350 + 420 * static_cast<int>(i);
      options[i] = Option(frame, QString("%1(%2)").arg(name).arg(i), weightCaptions[w], TwipsRect(150, top, 1450, 300));
      QLabel* pic = new QLabel(frame);
      pic->setPixmap(LineWeightPicture(weightPens[w]));
      pic->setGeometry(TwipsRect(1600, top, 900, 300));
      // The id is the option's place in its own frame, not the table entry: "Thin" reports 1 for
      // the rectangular plot but 0 for the spec files. Refresh indexes the options by that same
      // place.
      group->addButton(options[i], static_cast<int>(i));
    }
    connect(group, &QButtonGroup::idClicked, this, onSelect);
  };
  // The three weights are set through the scheme, which is looked up at the click, so the choice
  // goes to the analyser attached at that moment.
  weightFrame("RectLineWeight", "Rectangular Plot", 200, RectLineWeight, 0, [this](int i) {
    Scheme().SelectRectLineWeight(i);
  });
  weightFrame("SmithLineWeight", "Smith Chart", 2800, SmithLineWeight, 0, [this](int i) {
    Scheme().SelectSmithLineWeight(i);
  });
  weightFrame("SpecLineWeight", "Spec Files", 5400, SpecLineWeight, 1, [this](int i) {
    Scheme().SelectSpecLineWeight(i);
  });
  QGroupBox* rl = new QGroupBox("Smith Chart RL Specs", lines);
  rl->setObjectName("fraSmithRLcircle");
  rl->setGeometry(TwipsRect(200, 3400, 3600, 1100));
  SmithRLcircle[0] = Option(rl, "SmithRLcircle(0)", "Plot RL specs as circles", TwipsRect(150, 300, 3300, 300));
  SmithRLcircle[1] = Option(rl, "SmithRLcircle(1)", "Plot RL specs as points", TwipsRect(150, 650, 3300, 300));
  QButtonGroup* rlGroup = new QButtonGroup(this);
  rlGroup->addButton(SmithRLcircle[0], 0);
  rlGroup->addButton(SmithRLcircle[1], 1);
  // Stores 0 for circles and 1 for points, the same index Refresh uses to tick the option.
  connect(rlGroup, &QButtonGroup::idClicked, this, [](int i) { sp::PlotColorDialog().Dormant.SmithRLcircle = i; });
  cmdDefaultLineStyle = Button(lines, "cmdDefaultLineStyle", "Reset to Default", TwipsRect(6060, 4980, 1785, 405));
  connect(cmdDefaultLineStyle, &QPushButton::clicked, this, [this] {
    Scheme().ResetPlotLineStyles();
    Refresh();
  });
}

// The load's steps that reach beyond the dialog's own controls: the
// analyser's button caption and the run-long values. Everything on the
// dialog's controls waits for EnsureBuilt.
void frmPlotColorScheme::Form_Load(QPushButton* opener) {
  // Touch calls this once, before the controls exist, so nothing here may use a control of the
  // dialog.
  sp::PlotColorDialogValues& values = sp::PlotColorDialog();
  // The analyser's button takes its short caption once, at this load.
  LoadStep([opener] {
    if (opener) {
      opener->setText("Set up plot area");
      // Never narrower than its caption needs in the window's font.
      opener->resize(std::max(TwipsRect(0, 0, 1500, 0).width(), opener->sizeHint().width()), opener->height());
    }
  });
  LoadStep([&values] {
    // No picture, a solid background, the top-to-bottom gradient marked.
    values.Area.PictureStyle = sp::kPictureNone;
    values.Area.BackgroundKind = sp::kSolidBackground;
    // Sets the mark alone. The gradient direction is a separate value and is left as it stands.
    values.TopToBottomFrame = {sp::FrameMark::Yellow, ""};
  });
}

// Runs one step of the load and keeps its failure from stopping the following steps. A step that
// fails halfway keeps what it had done, which is why unrelated settings go into separate steps.
// Standard exceptions other than RuntimeFailure are reported under the number kInvalidArgument.
void frmPlotColorScheme::LoadStep(const std::function<void()>& run) {
  try {
    run();
  } catch (const rafton::RuntimeFailure& f) {
    ShowLoadError(f.number());
  } catch (const std::exception&) {
    ShowLoadError(rafton::kInvalidArgument);
  }
}

// The dialog's controls, built when it is first shown or reached: most
// analyser sessions never open it, and its pages cost more than the rest of
// the analyser's start.
void frmPlotColorScheme::EnsureBuilt() {
  if (built_) return;
  // Set before the work starts, so a nested call returns at once. The closing Refresh depends on
  // it too, since it does nothing while built_ is false.
  built_ = true;
  BuildDesign();
  // Size and place.
  LoadStep([this] {
    const QRect size = TwipsRect(0, 0, 9000, 8000);
    resize(size.size());
    move(0, 0);
  });
  // Every page hidden until one is chosen.
  LoadStep([this] {
    // Must come before the step that shows page 4, or the plot area would be hidden again.
    for (QWidget* page : picContainer) page->hide();
  });
  // The tabs and the data-sheet button hidden.
  LoadStep([this] {
    tabColorScheme->hide();
    cmdDataSheetFormat->hide();
  });
  // The captions of the plot-area page.
  LoadStep([this] {
    Label13->setText("Choose color scheme for plot area:");
    Label13->adjustSize();
    Label27->setText("Click preview area to load ==>");
    Label33->setText("(must be BMP format)");
    Label14->setText("Format Plot Area (applies to Rectangular):");
    Label31->setText("(Click color swatch to select different color)");
    // These labels were created empty and measured as such, so they need a new size now that they
    // have text.
    for (QLabel* l : {Label27, Label33, Label14, Label31}) l->adjustSize();
    // The notes point at the preview box: they end short of it, and start
    // past the option's caption beside them. Where the font in use needs
    // more room than lies between the two, the preview box moves right.
    const int gap = rafton::platform::TwipsToPixels(90);
    QRadioButton* graphic = optPlotBackground[1];
    // The option cannot show more than its set width, so the smaller of that width and the
    // caption's wish is where its text really ends.
    const int optionEnd = graphic->x() + std::min(graphic->sizeHint().width(), graphic->width()) + gap;
    // An example at 15 twips to the pixel: the preview starts at 390 and the gap is 6, so noteEnd
    // begins at 384. With the option ending at 197, gap included, a note 200 wide needs 397; it is
    // moved to 197 and the preview to 403. A note 170 wide needs only 367, so noteEnd stays 384
    // and the note keeps its place at 208.
    int noteEnd = imgPlotBackground->x() - gap;
    for (QLabel* l : {Label27, Label33}) noteEnd = std::max(noteEnd, optionEnd + l->width());
    for (QLabel* l : {Label27, Label33}) l->move(std::min(l->x(), noteEnd - l->width()), l->y());
    if (noteEnd + gap > imgPlotBackground->x()) imgPlotBackground->move(noteEnd + gap, imgPlotBackground->y());
    Label31->show();
    txtYaxisLabel->hide();
  });
  // The picture button hidden.
  LoadStep([this] { cmdPlotImage->hide(); });
  // The tabs' height and the ticked tab.
  LoadStep([this] {
    tabColorScheme->resize(tabColorScheme->width(), TwipsRect(0, 0, 0, 6135).height());
    // Tab 2 stands for colouring by parameter. This sets only the icon; the stored ColorMode is
    // not touched until a tab is chosen.
    tabColorScheme->setTabIcon(2, QIcon(TickPicture()));
  });
  // The plot-area page shown.
  LoadStep([this] { picContainer[4]->show(); });
  // The close button, widened to its caption where the font needs more room.
  LoadStep([this] {
    // The left edge computed here, 8430 − 100 = 8330, serves as the button's right edge. At its
    // normal width of 3075 the button starts at 5255, as in BuildDesign, and a wider caption makes
    // it grow to the left.
    const QRect r = TwipsRect(kTabWidth - 100, 90, 3075, 390);
    const int width = std::max(r.width(), cmdClosePlotColor->sizeHint().width());
    cmdClosePlotColor->setGeometry(r.left() - width, r.top(), width, r.height());
  });
  // The gradient previews.
  LoadStep([this] {
    imgGradientTopToBottom->setPixmap(GradientPreviewPicture(false));
    imgGradientLeftToRight->setPixmap(GradientPreviewPicture(true));
  });
  // The steps above set captions and visibility only; this brings in the stored colours, texts and
  // choices.
  Refresh();
}

// Copies values to controls, one way only. Code that changes a stored value calls this afterwards,
// and before the controls are built it does nothing, as EnsureBuilt ends with a call of its own.
void frmPlotColorScheme::Refresh() {
  if (!built_) return;
  const sp::PlotColorDialogValues& v = sp::PlotColorDialog();
  const sp::PlotAreaScheme& a = v.Area;
  // A number outside 0 to 2 leaves the previous option ticked instead of indexing past the array.
  // The picture style is treated the same way.
  if (a.BackgroundKind >= 0 && a.BackgroundKind < 3) Select(optPlotBackground[static_cast<std::size_t>(a.BackgroundKind)]);
  if (a.PictureStyle >= 0 && a.PictureStyle < 3) Select(optPicStretch[static_cast<std::size_t>(a.PictureStyle)]);
  SetSwatchColour(picPlotBackground, a.SolidColor);
  SetSwatchColour(picGradientStart, a.GradientStartColor);
  SetSwatchColour(picGradientStop, a.GradientStopColor);
  SetSwatchColour(picPlotGrid, a.GridColor);
  SetSwatchColour(picChartArea, a.ChartAreaColor);
  imgBorderGradientTopToBottom->setPixmap(
      sp::GradientFramePicture(v.TopToBottomFrame, imgBorderGradientTopToBottom->size()));
  imgBorderGradientLeftToRight->setPixmap(
      sp::GradientFramePicture(v.LeftToRightFrame, imgBorderGradientLeftToRight->size()));
  // The preview is read from its file again at each Refresh. An empty path or a file that no
  // longer loads shows an empty box, while the stored path stays as it is.
  if (v.PicturePreview.empty()) {
    imgPlotBackground->clear();
  } else {
    QPixmap picture(ToQString(v.PicturePreview));
    if (picture.isNull()) imgPlotBackground->clear();
    else imgPlotBackground->setPixmap(picture);
  }
  // setText would move the cursor to the end and drop the selection, so the box is left alone when
  // it already holds the text.
  if (txtYaxisLabel->text() != ToQString(v.YAxisLabel)) txtYaxisLabel->setText(ToQString(v.YAxisLabel));

  const sp::DormantColorValues& d = v.Dormant;
  for (std::size_t i = 0; i < picParam.size(); ++i) SetSwatchColour(picParam[i], d.ParamColors[i]);
  for (std::size_t i = 0; i < picDir.size(); ++i) SetSwatchColour(picDir[i], d.DirColors[i]);
  for (std::size_t i = 0; i < picMask.size(); ++i) {
    SetSwatchColour(picMask[i], d.MaskColors[i]);
    if (txtFileMask[i]->text() != ToQString(d.FileMasks[i])) txtFileMask[i]->setText(ToQString(d.FileMasks[i]));
  }
  for (std::size_t i = 0; i < picSpecFile.size(); ++i) SetSwatchColour(picSpecFile[i], d.SpecFileColors[i]);
  // Generic because the option arrays may differ in length; an index outside the given array
  // leaves its selection unchanged.
  auto selectIn = [](auto& options, int index) {
    if (index >= 0 && index < static_cast<int>(options.size())) Select(options[static_cast<std::size_t>(index)]);
  };
  selectIn(RectLineWeight, d.RectLineWeight);
  selectIn(SmithLineWeight, d.SmithLineWeight);
  selectIn(SpecLineWeight, d.SpecLineWeight);
  selectIn(SmithRLcircle, d.SmithRLcircle);
}

// ---------------------------------------------------------------- commands

void frmPlotColorScheme::cmdRePlot_Click() {
  // Only the analyser that is open re-plots; with none, nothing happens.
  if (analyser_) analyser_->Calculate();
}

void frmPlotColorScheme::cmdClosePlotColor_Click() { hide(); }

// Goes beyond its own page: the line styles are reset as well, and the Refresh then updates both
// pages. Clearing PicturePreview is what empties the preview box.
void frmPlotColorScheme::cmdPlotAreaDefault_Click() {
  sp::PlotColorScheme& scheme = Scheme();
  scheme.Flag_DataSheetFormat = 0;
  sp::PlotColorDialog().YAxisLabel = "(dB)";
  sp::PlotColorDialog().PicturePreview.clear();
  scheme.ResetPlotAreaColors(rafton::AppPath);
  scheme.ResetPlotLineStyles();
  Refresh();
}

void frmPlotColorScheme::cmdDataSheetFormat_Click() {
  sp::PlotColorScheme& scheme = Scheme();
  sp::PlotColorDialog().YAxisLabel = "[auto-set by param]";
  // The flag is −1 for on and 0 for off; cmdPlotAreaDefault_Click is the handler that turns it off
  // again.
  scheme.Flag_DataSheetFormat = -1;
  scheme.SetDataSheetFormat();
  Refresh();
}

// Reached from the preview box and from cmdPlotImage. A successful choice also switches the
// background to graphic, so the user need not tick that option as well.
void frmPlotColorScheme::LoadBackgroundImage() {
  rafton::platform::OpenFileRequest request;
  request.title = "Choose Background Image for Plot Area";
  request.filter = "Image Files (Windows Bitmap *.bmp)|*.bmp";
  request.initialDir = rafton::AppPath + "/Database";
  const std::optional<std::string> path = rafton::platform::ShowOpenFile(request);
  // A cancel, or a file that is no readable picture, changes nothing: the
  // graph would otherwise be sent a picture it cannot show.
  if (!path) return;
  // Decodes the file to test it, so a wrongly named or damaged bitmap is turned away whatever its
  // extension says. The test comes before the first assignment, which keeps the old background
  // whole.
  if (QImage(ToQString(*path)).isNull()) return;
  sp::PlotColorDialogValues& v = sp::PlotColorDialog();
  v.Area.BackgroundKind = sp::kGraphicBackground;
  // The path is stored twice: this one belongs to the plot area's settings, the other feeds the
  // dialog's preview box.
  v.Area.PlotAreaImagePath = *path;
  v.PicturePreview = *path;
  Refresh();
}

// Direction, background kind and both frame marks have to change together. Refresh draws the
// frames from their marks and not from the direction, so a mark left out would show both previews
// chosen, or neither.
void frmPlotColorScheme::imgGradientTopToBottom_Click() {
  sp::PlotColorDialogValues& v = sp::PlotColorDialog();
  v.Area.GradientDirection = sp::kGradientTopToBottom;
  v.Area.BackgroundKind = sp::kGradientBackground;
  v.TopToBottomFrame = {sp::FrameMark::Yellow, ""};
  v.LeftToRightFrame = {sp::FrameMark::Grey, ""};
  Refresh();
}

// The mirror of the top-to-bottom handler; a change to one belongs in the other too.
void frmPlotColorScheme::imgGradientLeftToRight_Click() {
  sp::PlotColorDialogValues& v = sp::PlotColorDialog();
  v.Area.GradientDirection = sp::kGradientLeftToRight;
  v.Area.BackgroundKind = sp::kGradientBackground;
  v.TopToBottomFrame = {sp::FrameMark::Grey, ""};
  v.LeftToRightFrame = {sp::FrameMark::Yellow, ""};
  Refresh();
}

// Finds the stored colour a swatch stands for, as a pointer through which Swatch_Click writes. The
// pairs must agree with those in Refresh, or a click would change one colour and repaint another.
// Null means the label is no swatch, and eventFilter relies on that to pass over ordinary labels.
long* frmPlotColorScheme::ColourOf(QLabel* swatch) {
  sp::PlotColorDialogValues& v = sp::PlotColorDialog();
  if (swatch == picPlotBackground) return &v.Area.SolidColor;
  if (swatch == picGradientStart) return &v.Area.GradientStartColor;
  if (swatch == picGradientStop) return &v.Area.GradientStopColor;
  if (swatch == picPlotGrid) return &v.Area.GridColor;
  if (swatch == picChartArea) return &v.Area.ChartAreaColor;
  for (std::size_t i = 0; i < picParam.size(); ++i)
    if (swatch == picParam[i]) return &v.Dormant.ParamColors[i];
  for (std::size_t i = 0; i < picDir.size(); ++i)
    if (swatch == picDir[i]) return &v.Dormant.DirColors[i];
  for (std::size_t i = 0; i < picMask.size(); ++i)
    if (swatch == picMask[i]) return &v.Dormant.MaskColors[i];
  for (std::size_t i = 0; i < picSpecFile.size(); ++i)
    if (swatch == picSpecFile[i]) return &v.Dormant.SpecFileColors[i];
  return nullptr;
}

void frmPlotColorScheme::Swatch_Click(QLabel* swatch) {
  long* colour = ColourOf(swatch);
  if (!colour) return;
  rafton::platform::ColorRequest request;
  request.title = swatch == picChartArea ? "Chart Area Color" : "Plot Colors";
  request.customColorsOpen = true;
  const std::optional<QColor> chosen = rafton::platform::ShowColorDialog(request);
  // A cancelled dialog leaves the colour and the background kind alone.
  if (!chosen) return;
  *colour = rafton::RgbColor(chosen->red(), chosen->green(), chosen->blue());
  sp::PlotAreaScheme& area = sp::PlotColorDialog().Area;
  // Choosing a solid or gradient colour also selects that kind of background, since the colour
  // would otherwise have no visible effect. The grid, the border area and the swatches of the
  // other pages leave the kind alone.
  if (swatch == picPlotBackground) area.BackgroundKind = sp::kSolidBackground;
  if (swatch == picGradientStart || swatch == picGradientStop) area.BackgroundKind = sp::kGradientBackground;
  Refresh();
}

// ---------------------------------------------------------------- dormant pages

void frmPlotColorScheme::tabColorScheme_Click(int tab) {
  // Tab index: the page it shows.
  static constexpr std::array<int, 7> kPageOfTab = {4, 3, 0, 1, 2, 5, 6};
  // QTabBar reports −1 when it has no current tab, and that must not index the table.
  if (tab < 0 || tab >= 7) return;
  // Tabs 2 to 5 are the colour modes 0 to 3, and choosing one sets the mode as well as the page.
  // Tab 3, for example, sets mode 1, by directory, moves the tick to itself and shows page 1. The
  // other tabs change only the page.
  if (tab >= 2 && tab <= 5) {
    SetColorMode(tab - 2);
    for (int t = 2; t <= 5; ++t) tabColorScheme->setTabIcon(t, t == tab ? QIcon(TickPicture()) : QIcon());
  }
  for (int page = 0; page < 7; ++page)
    picContainer[static_cast<std::size_t>(page)]->setVisible(page == kPageOfTab[static_cast<std::size_t>(tab)]);
}

// The order of kModes has to follow tabs 2 to 5, because the handler passes tab − 2. An index
// outside 0 to 3 keeps the current mode.
void frmPlotColorScheme::SetColorMode(int index) {
  static constexpr std::array<const char*, 4> kModes = {sp::kColorModeParameter, sp::kColorModeDirectory,
                                                        sp::kColorModeFileMask, sp::kColorModeMulticolor};
  if (index < 0 || index > 3) return;
  sp::PlotColorDialog().Dormant.ColorMode = kModes[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------- events

void frmPlotColorScheme::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Other keys go to QWidget for their usual handling. Escape needs code here because this is a
  // plain QWidget, which lacks the built-in Escape of a QDialog.
  if (key != Qt::Key_F4 && key != Qt::Key_Escape) {
    QWidget::keyPressEvent(event);
    return;
  }
  // Qt does not support exceptions passing out of an event handler, so a failure of the re-plot is
  // caught here. Unlike the load errors, it is shown whether or not DevMode is on.
  try {
    if (key == Qt::Key_F4) cmdRePlot_Click();
    if (key == Qt::Key_Escape) hide();
  } catch (const rafton::RuntimeFailure& f) {
    rafton::MsgBox(rafton::ErrorText("Error CS1 - ", f.number()));
  } catch (const std::exception&) {
    rafton::MsgBox(rafton::ErrorText("Error CS1 - ", rafton::kInvalidArgument));
  }
  event->accept();
}

void frmPlotColorScheme::closeEvent(QCloseEvent* event) {
  // Closing only hides: the dialog and its values last the whole run.
  event->ignore();
  hide();
}

// Gives labels the click they have no signal for, taking the release of whichever mouse button as
// the click. Returning true ends the event there; everything else goes on to the base class.
bool frmPlotColorScheme::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == imgGradientTopToBottom) {
      imgGradientTopToBottom_Click();
      return true;
    }
    if (watched == imgGradientLeftToRight) {
      imgGradientLeftToRight_Click();
      return true;
    }
    if (watched == imgPlotBackground) {
      LoadBackgroundImage();
      return true;
    }
    // The cast gives null for a watched text box, and ColourOf gives null for a label without a
    // stored colour, so only swatches get through.
    if (QLabel* swatch = qobject_cast<QLabel*>(watched); swatch && ColourOf(swatch)) {
      Swatch_Click(swatch);
      return true;
    }
  }
  if (event->type() == QEvent::FocusIn) {
    // Selecting at once would be undone by the mouse press that brought the focus, as the press
    // then places the cursor. A zero timer waits until that event is handled, and naming the box
    // as context drops the call if the box is destroyed first.
    if (QLineEdit* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, [box] { box->selectAll(); });
  }
  return QWidget::eventFilter(watched, event);
}
