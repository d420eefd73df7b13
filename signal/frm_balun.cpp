/*
 * Builds and runs the window that designs a lumped-element balun and shows two solutions of it,
 * one with six elements and one with four. A calculation reads the five input boxes as text, hands
 * them with the kept Fields to RunBalunDesign, and writes whatever the returned BalunRun holds
 * into both solutions. The value texts are then moved clear of the drawing. The examples fill the
 * same boxes and take the same route. Separately, in developer mode a colour number from the spin
 * control, its text box or the arrow keys sets the background.
 */
#include "signal/frm_balun.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <algorithm>

#include "library/number_text.h"
#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/box_lookup.h"
#include "platform/flag_bad_input.h"
#include "platform/form_parts.h"
#include "platform/status_panels.h"
#include "platform/twips.h"
#include "signal/balun_colours.h"
#include "signal/ui_balun_pictures.h"
#include "platform/program_fonts.h"

using rafton::platform::Caption;
using rafton::platform::InputBox;
using rafton::platform::PaintedPicture;
using rafton::platform::TwipsRect;
using rafton::platform::TwipsToPixels;
using rafton::signal::BalunBox;
using rafton::signal::BalunRun;
using rafton::signal::BalunSchematic;
using rafton::signal::BalunSolutionPlace;
using rafton::signal::ElementShown;
using rafton::signal::ShuntElement;

namespace {

constexpr int kBalunHelpContextId = 19;
constexpr int kTutorialContextId = 18;
// The starting background, also given to solution 2's disabled boxes. It has the same red, green
// and blue as entry 2 of BalunColours(), so the number 2 in the developer box brings it back.
const QColor kLoadColor(241, 227, 187);
const QString kOhm = QString::fromUtf8("\u03A9");

const char kExample1Text[] =
    "This example shows how Rafton's 'Lumped Element Balun' may be used to convert an unbalanced source to a "
    "differential load while simultaneously performing an impedance match. This particular example converts a "
    "50-ohm local oscillator at 1750 MHz to the PCS differential LO input of the Orvex SWEK-4931 VQNR downconverter. "
    "The input impedance of the mixer LO is 66 -j133 ohms at 1750 MHz. The effects of a stray capacitance of 0.5 pF "
    "is also accounted for in the impedance match. The calculated component values are shown. (Calculate done "
    "automatically.)";
const char kExample2Text[] =
    "This example shows how Rafton's 'Lumped Element Balun' may be used to design a balun to convert a 50-ohm "
    "unbalanced source (or load) to a 200-ohm balanced load (or source) for an operating frequency of 210 MHz. The "
    "resistive load impedance is 200 + j 0 ohms.  (Calculate done automatically.)";

QString Caption2(const std::string& text) {
  // A caption's line break is CR LF; the label breaks at the LF.
  return QString::fromStdString(text).remove('\r');
}

// The size of a label's text in the label's font.
QSize TextSize(const QLabel* label) {
  // The overload with a rectangle and flags breaks the text at an LF. The one that takes just a
  // string would measure a two-line caption such as "334.0" over "Ohms" as one long line.
  return label->fontMetrics().boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, label->text()).size();
}

// The box a label's text covers inside the label.
QRect TextBox(const QLabel* label) {
  // A label's geometry is in its parent's coordinates, so the result can be compared directly with
  // the picture and the symbols on the canvas. Taking the whole label instead would also block the
  // empty room after its text.
  return QStyle::alignedRect(Qt::LeftToRight, label->alignment(), TextSize(label), label->geometry());
}

// Makes one shunt symbol, sized in twips. A capacitor and an inductor are made for each place
// across the port, and CalcValues later shows one of the two or neither.
QWidget* ElementPicture(QWidget* parent, const QString& name, int left, int top, bool capacitor) {
  auto* picture = new PaintedPicture(name, parent);
  picture->setGeometry(TwipsRect(left, top, capacitor ? 270 : 180, 1320));
  picture->paint = capacitor ? rafton::signal::PaintVerticalCapacitor : rafton::signal::PaintVerticalInductor;
  return picture;
}

}  // namespace

frmBalun::frmBalun(QWidget* parent) : CalcWindow("frmBalun", parent) {
  SetCalculateOnF4([this] { CalcValues(); });
  setWindowTitle(QString::fromUtf8("180\u00B0 Balun"));
  // BuildDesign has to run before Load, which writes through the pointers to the boxes, labels and
  // status bar that the design sets up. F4, the button and the menu entry all lead to CalcValues.
  BuildDesign();
  BuildMenus();
  Load();
}

// ---------------------------------------------------------------- design

void frmBalun::BuildDesign() {
  auto* canvas = new QWidget(this);
  canvas->setObjectName("canvas");
  canvas->setAutoFillBackground(true);
  SetScrollingContent(canvas);

  auto* title = Caption(canvas, "lblTitle", "Lumped Element Balun Design", TwipsRect(210, 210, 6400, 480),
                        Qt::AlignLeft | Qt::AlignVCenter);
  QFont titleFont = rafton::platform::ProgramFont();
  titleFont.setPointSize(18);
  titleFont.setBold(true);
  title->setFont(titleFont);
  QLabel* subtitle =
      Caption(canvas, "lblSubtitle",
              QString::fromUtf8("Differential (180\u00B0) load/source to unbalanced source/load with impedance match"),
              TwipsRect(195, 765, 6500, 540), Qt::AlignLeft | Qt::AlignTop);
  subtitle->setWordWrap(true);
  QLabel* step1 = Caption(canvas, "lblStep1", "1. Enter balanced load as Zload = R + j X",
                          TwipsRect(6915, 345, 4600, 270), Qt::AlignLeft | Qt::AlignVCenter);
  Caption(canvas, "lblStep2", "2. Enter generator Rg and Frequency", TwipsRect(6915, 615, 4600, 270),
          Qt::AlignLeft | Qt::AlignVCenter);
  lblStep3 = Caption(canvas, "lblStep3", "3. Optional: Enter circuit parasitic capacitance , Cp",
                     TwipsRect(6915, 885, 4700, 270), Qt::AlignLeft | Qt::AlignVCenter);

  Caption(canvas, "lblFreqCaption", "Center Frequency (fo) =", TwipsRect(6000, 1230, 2700, 330));
  txtFreq = InputBox(canvas, "txtFreq", QString(), TwipsRect(8760, 1230, 1155, 330));
  Caption(canvas, "lblFreqUnits", "MHz", TwipsRect(9975, 1230, 600, 330), Qt::AlignLeft | Qt::AlignVCenter);

  cmdCalculate = new QPushButton("&Calculate [F4]", canvas);
  cmdCalculate->setObjectName("cmdCalculate");
  cmdCalculate->setGeometry(TwipsRect(6915, 1650, 1500, 360));
  connect(cmdCalculate, &QPushButton::clicked, this, [this] { CalcValues(); });

  // Developer colour chooser.
  txtPantone = new QLineEdit("Pantone", canvas);
  txtPantone->setObjectName("txtPantone");
  txtPantone->setGeometry(TwipsRect(11670, 870, 2820, 360));
  txtColorPantone = new QLineEdit(canvas);
  txtColorPantone->setObjectName("txtColorPantone");
  txtColorPantone->setAlignment(Qt::AlignCenter);
  txtColorPantone->setGeometry(TwipsRect(11685, 1410, 1305, 374));
  UpDown3 = new QSpinBox(canvas);
  UpDown3->setObjectName("UpDown3");
  UpDown3->setRange(0, static_cast<int>(rafton::signal::BalunColours().size()) - 1);
  UpDown3->setGeometry(TwipsRect(12990, 1410, 255, 375));
  // Hides the number inside the spin control, so that just its arrows are seen and the number is
  // read from the box on its left. Refusing the focus leaves the keyboard with the control in use.
  UpDown3->setStyleSheet("QSpinBox { color: transparent; selection-color: transparent; }");
  UpDown3->setFocusPolicy(Qt::NoFocus);
  // The spin control writes its number into the text box, and the box's textChanged, which fires
  // for setText as well as for typing, changes the colour. Spinning, typing and the arrow keys
  // thus share one path through ColorPantoneChanged.
  connect(UpDown3, &QSpinBox::valueChanged, this, [this](int value) { txtColorPantone->setText(QString::number(value)); });
  connect(txtColorPantone, &QLineEdit::textChanged, this, [this] { ColorPantoneChanged(); });

  // Both solutions are built before the tab order and the focus proxy are set, because
  // BuildSolution(true) is what fills txtRg, txtRload, txtXload and txtCparasitic.
  BuildSolution(true);
  BuildSolution(false);

  BuildReturnButton(canvas);
  // The first step's caption starts below the return button's row: in a
  // narrow frame the button stands at the right edge of the view, above the
  // caption's end, instead of being pushed past the caption out of view.
  const QRect step1Box = step1->geometry();
  // bottom() is the last row inside the box, so bottom() + 1 is its lower edge, which stays where
  // it was. A box with top 23 and height 18 beside a button 30 high gets top 30 and height 41 - 30
  // = 11.
  if (step1Box.top() < cmdReturnMainMenu->height())
    step1->setGeometry(step1Box.left(), cmdReturnMainMenu->height(), step1Box.width(),
                       step1Box.bottom() + 1 - cmdReturnMainMenu->height());
  BuildStatusBarAndBanner();

  // Solution 2's disabled copies are left out: they take no typing, and Load gives them the
  // window's colour.
  for (QLineEdit* box : {txtRg, txtFreq, txtRload, txtXload, txtCparasitic}) rafton::platform::WhitenOnChange(box);
  // Tab follows the numbered steps on the window instead of the order of creation: the load's R
  // and X, then Rg and the frequency, then Cp. Focus given to the window itself goes to R.
  const QList<QWidget*> chain = {txtRload, txtXload, txtRg, txtFreq, txtCparasitic, cmdCalculate, cmdReturnMainMenu};
  for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
  setFocusProxy(txtRload);
}

// Builds one solution's drawing, boxes and value labels; six selects the places and which set of
// member pointers is filled. Control names in solution 2 end in "_2", and ValueTextObstacles finds
// the symbols by name plus this ending, so a control renamed here must be renamed there too.
void frmBalun::BuildSolution(bool six) {
  QWidget* canvas = Content();
  const BalunSolutionPlace& place = rafton::signal::BalunSolution(six);
  const QString n = six ? QString() : QString("_2");
  auto* heading = Caption(canvas, "lblSolution" + QString(six ? "1" : "2"),
                          six ? "Solution 1:   6-element Balun" : "Solution 2:   4-element Balun",
                          TwipsRect(six ? 435 : 465, six ? 2175 : 5700, 5000, 360), Qt::AlignLeft | Qt::AlignVCenter);
  QFont headingFont = heading->font();
  headingFont.setPointSize(12);
  headingFont.setBold(true);
  heading->setFont(headingFont);

  // A value's place is where its text starts; PlaceValueTexts moves it
  // along its row where the text in the font in use would meet a symbol.
  auto ResultLabel = [&](const QString& name, int left, int top, int width = 900, int height = 480) {
    // Each label is registered with its design place, where PlaceValueTexts starts its search. The
    // order of these calls is the order of placing, so a label made earlier takes its room first.
    // The default height of 480 serves captions of two lines, 270 those of one.
    auto* label = Caption(canvas, name, QString(), TwipsRect(left, top, width, height), Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    valueTexts_.push_back({label, six, QPoint(TwipsToPixels(left), TwipsToPixels(top))});
    return label;
  };
  // The drawing is made before the boxes and value labels because Qt stacks later siblings above
  // earlier ones; made last, it would lie on top of them.
  auto* schematic = new PaintedPicture("picBalun" + QString(six ? "6" : "4"), canvas);
  schematic->setGeometry(TwipsRect(place.left, place.top, place.width, place.height));
  // Copied into the lambda by value, since the lambda runs at later repaints, when this method's
  // locals are gone.
  const BalunSchematic parts = place.schematic;
  (six ? picBalun6 : picBalun4) = schematic;
  schematic->paint = [parts](QPainter& p, const QRectF& area) { rafton::signal::PaintBalunSchematic(p, area, parts); };

  // The generator's box, the load boxes beside the schematic, Cp below it.
  const int rgTop = six ? 3180 : 6705;
  const int loadLeft = six ? 9030 : 9195;
  const int rTop = six ? 3180 : 6705;
  const int xTop = six ? 3780 : 7305;
  Caption(canvas, "lblRgCaption" + n, "Rg =", TwipsRect(60, rgTop, 500, 315));
  QLineEdit* rg = InputBox(canvas, "txtRg" + n, QString(), TwipsRect(600, rgTop, 705, 315));
  Caption(canvas, "lblRgUnits" + n, kOhm, TwipsRect(1335, rgTop, 240, 315), Qt::AlignLeft | Qt::AlignVCenter);
  Caption(canvas, "lblZload" + n, "Zload = R + j X", TwipsRect(loadLeft - 510, rTop - 360, 2200, 300),
          Qt::AlignLeft | Qt::AlignVCenter);
  Caption(canvas, "lblRloadCaption" + n, "R =", TwipsRect(loadLeft - 540, rTop, 500, 315));
  QLineEdit* r = InputBox(canvas, "txtRload" + n, QString(), TwipsRect(loadLeft, rTop, 836, 315));
  Caption(canvas, "lblRloadUnits" + n, kOhm, TwipsRect(loadLeft + 870, rTop, 240, 315), Qt::AlignLeft | Qt::AlignVCenter);
  Caption(canvas, "lblXloadCaption" + n, "X = j", TwipsRect(loadLeft - 690, xTop, 650, 315));
  QLineEdit* x = InputBox(canvas, "txtXload" + n, QString(), TwipsRect(loadLeft, xTop, 836, 315));
  Caption(canvas, "lblXloadUnits" + n, kOhm, TwipsRect(loadLeft + 870, xTop, 240, 315), Qt::AlignLeft | Qt::AlignVCenter);
  // The blanks of the caption hold the box; "Cp =" ends a little short of it.
  QLabel* cpCaption = Caption(canvas, "lblParasiticCvalue" + n, "Cp =                   pF",
                              TwipsRect(six ? 3855 : 4020, six ? 4770 : 8295, 1900, 270), Qt::AlignLeft | Qt::AlignTop);
  QLineEdit* cp = InputBox(canvas, "txtCparasitic" + n, QString(), TwipsRect(six ? 4335 : 4500, six ? 4725 : 8250, 660, 315));
  QLabel* cpName = Caption(canvas, "lblParasiticC" + n, "Cp", TwipsRect(six ? 4125 : 4290, six ? 3585 : 7110, 300, 270),
                           Qt::AlignLeft | Qt::AlignTop);

  // The values beside the elements, and the shunt symbols across the port.
  if (six) {
    txtRg = rg;
    txtRload = r;
    txtXload = x;
    txtCparasitic = cp;
    lblParasiticCvalue = cpCaption;
    lblParasiticC = cpName;
    lblL1 = ResultLabel("lblL1", 2520, 2640, 1200, 270);
    lblC1 = ResultLabel("lblC1", 2355, 3300, 1000, 270);
    lblC2 = ResultLabel("lblC2", 3720, 3300, 1000, 270);
    lblC3 = ResultLabel("lblC3", 1845, 3960, 1000, 270);
    lblC4 = ResultLabel("lblC4", 3270, 3960, 1000, 270);
    lblL2 = ResultLabel("lblL2", 2070, 4665, 1000, 270);
    lblL2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgResonantC = ElementPicture(canvas, "imgResonantC", 4965, 3030, true);
    imgResonantL = ElementPicture(canvas, "imgResonantL", 5055, 3030, false);
    lblResonantLC = ResultLabel("lblResonantLC", 5280, 3525, 700);
    imgLoadC = ElementPicture(canvas, "imgLoadC", 5910, 3030, true);
    imgLoadL = ElementPicture(canvas, "imgLoadL", 5985, 3030, false);
    lblLoadLC = ResultLabel("lblLoadLC", 6270, 3525, 800);
    lblRparallel = ResultLabel("lblRparallel", 7170, 3525, 900);
  } else {
    txtRg_2 = rg;
    txtRload_2 = r;
    txtXload_2 = x;
    txtCparasitic_2 = cp;
    lblParasiticCvalue_2 = cpCaption;
    lblParasiticC_2 = cpName;
    // These boxes repeat what the last run used: CalcValues writes them and ReadBoxes does not
    // read them. Disabling them leaves one place for each input.
    for (QLineEdit* copy : {rg, r, x, cp}) copy->setEnabled(false);
    lblL1_2 = ResultLabel("lblL1_2", 2685, 6165, 1200, 270);
    lblC2_2 = ResultLabel("lblC2_2", 2760, 6825, 1000, 270);
    lblC3_2 = ResultLabel("lblC3_2", 2485, 7485, 1000, 270);
    lblL2_2 = ResultLabel("lblL2_2", 2760, 8280, 1000, 270);
    imgResonantC_2 = ElementPicture(canvas, "imgResonantC_2", 5130, 6555, true);
    imgResonantL_2 = ElementPicture(canvas, "imgResonantL_2", 5220, 6555, false);
    lblResonantLC_2 = ResultLabel("lblResonantLC_2", 5445, 7050, 700);
    imgLoadC_2 = ElementPicture(canvas, "imgLoadC_2", 6075, 6555, true);
    imgLoadL_2 = ElementPicture(canvas, "imgLoadL_2", 6150, 6555, false);
    lblLoadLC_2 = ResultLabel("lblLoadLC_2", 6435, 7050, 800);
    lblRparallel_2 = ResultLabel("lblRparallel_2", 7335, 7050, 900);
  }
}

void frmBalun::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("menFile");
  file->addSeparator();
  file->addAction("&Return to Main Menu", this, [this] { ReturnToMainMenu(); })->setObjectName("menFileReturn");
  file->addSeparator();
  // Ends the program at once: nothing is unloaded first and nothing is asked.
  file->addAction("E&xit", [] { QCoreApplication::exit(0); })->setObjectName("mnuFileExit");

  QMenu* calculate = menuBar()->addMenu("&Calculate");
  calculate->setObjectName("mnuCalculate");
  calculate->addAction("&Calculate Element Values", this, [this] { CalcValues(); })->setObjectName("mnuCalculateValues");

  QMenu* examples = menuBar()->addMenu("&Application Examples");
  examples->setObjectName("mnuAppExamples");
  examples->addAction("Load Example &1: Differential LO Input for Downconverter", this, [this] { LoadExample(1); })
      ->setObjectName("mnuAppExample1");
  examples->addAction("Load Example &2: 50-ohm single-ended to 200-ohm balanced", this, [this] { LoadExample(2); })
      ->setObjectName("mnuAppExample2");

  QMenu* tutorial = menuBar()->addMenu("&Tutorial");
  tutorial->setObjectName("mnuTutorial");
  tutorial->addAction("Balun &Tutorial", this, [this] {
            // ShowHelpTopic takes no argument; the topic goes to it through HelpContextID, so the
            // number has to be set first.
            HelpContextID = kTutorialContextId;
            ShowHelpTopic();
          })
      ->setObjectName("mnuTutorialBalun");

  AddHelpMenu("mnuHelpBalun", "Balun &Help", kBalunHelpContextId);
}

// ---------------------------------------------------------------- load

void frmBalun::Load() {
  SetBackColor(kLoadColor);
  for (QWidget* dev : {static_cast<QWidget*>(UpDown3), static_cast<QWidget*>(txtColorPantone),
                       static_cast<QWidget*>(txtPantone)}) {
    // The colour controls are created in either mode and merely hidden outside developer mode, so
    // the code that writes to them needs no null checks.
    dev->setVisible(rafton::DevMode);
  }
  PlaceReturnButton();
  HelpContextID = kBalunHelpContextId;
  StatusPanel1 = sbrInfo->Panel(1);
  StatusPanel1->setObjectName("StatusPanel1");
  StatusPanel1->SetText(QString());
  StatusPanel1->hide();

  // The starting values are filled in without a calculation, so the result labels stay empty until
  // a run is asked for.
  txtRg->setText("50");
  txtCparasitic->setText("0");
  txtFreq->setText("1000");
  txtRload->setText("50");
  txtXload->setText("0");
  for (QLabel* label : {lblL1, lblL2, lblC1, lblC2, lblC3, lblC4, lblRparallel}) label->clear();
  for (QWidget* w : {static_cast<QWidget*>(lblParasiticC), static_cast<QWidget*>(lblParasiticCvalue),
                     static_cast<QWidget*>(txtCparasitic), static_cast<QWidget*>(lblStep3)}) {
    w->setVisible(true);
  }
  // No load or resonating element is known before the first run, so both symbols of each pair
  // start hidden together with their label.
  for (QWidget* w : {imgLoadC, imgLoadL, static_cast<QWidget*>(lblLoadLC), imgResonantC, imgResonantL,
                     static_cast<QWidget*>(lblResonantLC)}) {
    w->hide();
  }
  // The disabled copies blend with the window's load colour.
  for (QLineEdit* copy : {txtRg_2, txtRload_2, txtXload_2, txtCparasitic_2}) {
    rafton::platform::SetBoxBackColor(copy, kLoadColor);
  }
  for (QLabel* label : {lblL1_2, lblL2_2, lblC2_2, lblC3_2, lblRparallel_2}) label->clear();
  for (QWidget* w : {static_cast<QWidget*>(lblParasiticC_2), static_cast<QWidget*>(lblParasiticCvalue_2),
                     static_cast<QWidget*>(txtCparasitic_2)}) {
    w->setVisible(true);
  }
  for (QWidget* w : {imgLoadC_2, imgLoadL_2, static_cast<QWidget*>(lblLoadLC_2), imgResonantC_2, imgResonantL_2,
                     static_cast<QWidget*>(lblResonantLC_2)}) {
    w->hide();
  }
  InitWebBanner();
  StartWebBanner();
}

void frmBalun::SetBackColor(const QColor& color) {
  // The canvas fills its own background and lies over the window, so a colour set on the window
  // alone would not show behind the controls.
  for (QWidget* w : {static_cast<QWidget*>(this), Content()}) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, color);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
  }
}

// ---------------------------------------------------------------- calculation

rafton::signal::BalunTexts frmBalun::ReadBoxes() const {
  auto t = [](const QLineEdit* box) { return box->text().toStdString(); };
  // The values go in by position and must follow the order of the fields in BalunTexts. All six
  // are strings, so two swapped entries would still compile and would feed, say, the frequency in
  // as a resistance.
  return {t(txtRg), t(txtFreq), t(txtRload), t(txtXload), t(txtCparasitic), rafton::DecimalSep};
}

void frmBalun::CalcValues() {
  // With Rg 50, R 200, X 0, Cp 0 and 210 MHz, the formulas in balun_design.h give Rp = 200 ohms,
  // Zlat = sqrt(200 x 50) = 100 ohms, L of about 75.8 nH and C of about 7.6 pF.
  const BalunRun run = rafton::signal::RunBalunDesign(ReadBoxes(), Fields);
  // A box that fails its check ends the run before any result is written, so the values of the run
  // before stay on the window beside the new input.
  if (run.bad) {
    rafton::platform::FlagBadBox(this, rafton::signal::BalunBoxes(), *run.bad);
    return;
  }
  auto setText = [](QLineEdit* box, const std::optional<std::string>& text) {
    if (text) box->setText(QString::fromStdString(*text));
  };
  setText(txtRg_2, run.rgCopy);
  setText(txtRload_2, run.rloadCopy);
  setText(txtXload_2, run.xloadCopy);
  setText(txtCparasitic_2, run.cparasiticCopy);
  if (run.Rparallel) {
    lblRparallel->setText(Caption2(*run.Rparallel));
    lblRparallel_2->setText(Caption2(*run.Rparallel));
  }
  // One shunt element of a pair, or none; a hidden label keeps its text.
  auto showElement = [](const std::optional<ElementShown>& shown, QWidget* capacitor, QWidget* inductor,
                        QLabel* label) {
    // No value means that the run ended before it settled this element; the symbols and caption
    // then stay as they were. Otherwise one enum value decides both symbols, so the two are not
    // shown together.
    if (!shown) return;
    capacitor->setVisible(shown->element == ShuntElement::Capacitor);
    inductor->setVisible(shown->element == ShuntElement::Inductor);
    label->setVisible(shown->element != ShuntElement::None);
    if (shown->caption) label->setText(Caption2(*shown->caption));
  };
  showElement(run.load, imgLoadC, imgLoadL, lblLoadLC);
  showElement(run.load, imgLoadC_2, imgLoadL_2, lblLoadLC_2);
  showElement(run.resonant, imgResonantC, imgResonantL, lblResonantLC);
  showElement(run.resonant, imgResonantC_2, imgResonantL_2, lblResonantLC_2);
  // The lattice is made of equal parts, so one caption serves the inductors and one the
  // capacitors: 2 + 4 = 6 elements in solution 1 and 2 + 2 = 4 in solution 2. These captions have
  // a blank before the unit instead of a line break, so they skip Caption2.
  if (run.L) {
    for (QLabel* label : {lblL1, lblL2, lblL1_2, lblL2_2}) label->setText(QString::fromStdString(*run.L));
  }
  if (run.C) {
    for (QLabel* label : {lblC1, lblC2, lblC3, lblC4, lblC2_2, lblC3_2}) label->setText(QString::fromStdString(*run.C));
  }
  // Has to follow the text and visibility changes above, because it measures the new texts and
  // avoids the symbols now shown. It comes before the message box so that captions written ahead
  // of a failure are in place when the box opens.
  PlaceValueTexts();
  if (run.errorBox) rafton::MsgBox(*run.errorBox, rafton::MsgButtons::OK, rafton::MsgIcon::None, "Error");
  if (run.focusCalculate) cmdCalculate->setFocus(Qt::OtherFocusReason);
}

std::vector<QRectF> frmBalun::ValueTextObstacles(bool six) const {
  QWidget* picture = six ? picBalun6 : picBalun4;
  // The list starts with the parts of the drawing itself, worked out from the picture's place on
  // the canvas and its font, so the rectangles share the labels' coordinates.
  std::vector<QRectF> obstacles =
      rafton::signal::BalunSchematicParts(QRectF(picture->geometry()), rafton::signal::BalunSolution(six).schematic,
                                          picture->font());
  // The shunt symbols shown across the port, and the Cp texts and box.
  const QString n = six ? QString() : QString("_2");
  for (const char* name : {"imgResonantC", "imgResonantL", "imgLoadC", "imgLoadL", "txtCparasitic"}) {
    const QWidget* w = Content()->findChild<QWidget*>(name + n);
    // isVisibleTo(this) tells whether the control would show once the window does, so the placing
    // also works while the window is still hidden; isVisible() would be false then. A hidden
    // symbol leaves its room free.
    if (w && w->isVisibleTo(this)) obstacles.push_back(QRectF(w->geometry()));
  }
  const QLabel* cpName = six ? lblParasiticC : lblParasiticC_2;
  const QLabel* cpCaption = six ? lblParasiticCvalue : lblParasiticCvalue_2;
  for (const QLabel* caption : {cpName, cpCaption}) {
    if (caption->isVisibleTo(this)) obstacles.push_back(QRectF(TextBox(caption)));
  }
  return obstacles;
}

void frmBalun::PlaceValueTexts() {
  // Two pixels between a text and anything drawn: touching reads as part of
  // the symbol.
  constexpr double kGap = 2.0;
  for (bool six : {true, false}) {
    // Each solution starts with its own list, so the texts of one do not push those of the other.
    std::vector<QRectF> taken = ValueTextObstacles(six);
    const QRect picture = (six ? picBalun6 : picBalun4)->geometry();
    for (const ValueText& v : valueTexts_) {
      if (v.sixElement != six || v.label->text().isEmpty()) continue;
      // The search starts from the design place, not from where the label stands now. Otherwise a
      // text moved aside by a long value would stay there, or drift further, on later runs.
      const QRectF wanted(QPointF(v.designPlace), QSizeF(TextSize(v.label)));
      // QRect's right() is the last column inside, so 1 is added to get the edge: a picture at
      // left 10 and 100 wide has right() 109 and its edge at 110.
      const QRectF placed = rafton::signal::PlaceClearInRow(wanted, taken, picture.left(), picture.right() + 1.0, kGap);
      // toAlignedRect() rounds outward to whole pixels, so rounding does not make the label
      // smaller than the placed text.
      v.label->setGeometry(placed.toAlignedRect());
      // A visible text becomes an obstacle for the labels after it. A hidden one gets its place
      // too but blocks nothing, since it is not seen.
      if (v.label->isVisibleTo(this)) taken.push_back(placed);
    }
  }
}

void frmBalun::LoadExample(int number) {
  const bool first = number == 1;
  txtRg->setText("50");
  // Only 0.5 among the example inputs has a fraction, so it alone is written with the locale's
  // separator, "0,5" where that is a comma. ReadBoxes hands the same separator to the design.
  txtCparasitic->setText(QString::fromStdString(rafton::GeneralText(first ? 0.5 : 0.0, rafton::DecimalSep)));
  txtFreq->setText(first ? "1750" : "210");
  txtRload->setText(first ? "66" : "200");
  txtXload->setText(first ? "-133" : "0");
  // If the example's text cannot be shown, the calculation is left out; the boxes then already
  // hold the example's inputs while the results are still the earlier ones.
  if (!ShowExampleText("Balun Design", first ? "Example 1" : "Example 2", first ? kExample1Text : kExample2Text)) {
    rafton::MsgBox(first ? "Example 1 Error" : "Example 2 Error");
    return;
  }
  // For Example 1 the load's squared magnitude is 66 x 66 + 133 x 133 = 22045, so Rp = 22045 / 66,
  // about 334 ohms, and Zlat = sqrt(334 x 50), about 129 ohms.
  CalcValues();
}

// ---------------------------------------------------------------- colours

void frmBalun::ColorPantoneChanged() {
  const auto colour = rafton::signal::BalunColourForText(txtColorPantone->text().toStdString());
  // Text that is no table number, such as an emptied box or "4x", leaves the colour as it is.
  // Typing 12 passes through "1", so entry 1 shows briefly before entry 12.
  if (!colour) return;
  SetBackColor(QColor(colour->red, colour->green, colour->blue));
  txtPantone->setText(QString::fromStdString(rafton::signal::BalunColourCaption(*colour)));
  // The spin control follows a number typed into its box.
  const QSignalBlocker block(UpDown3);
  // toInt() needs no check here, because the lookup has matched the text to a number within the
  // control's range. With its signals blocked, the control does not write the number back into the
  // box, which would move the cursor while the user types.
  UpDown3->setValue(txtColorPantone->text().toInt());
}

// ---------------------------------------------------------------- events

bool frmBalun::eventFilter(QObject* watched, QEvent* event) {
  // arrowPress_ holds an address that is compared and not followed. A later press may be created
  // at the same address, so a release clears it; otherwise the new press could be taken for the
  // old one and skipped.
  if (event->type() == QEvent::KeyRelease) arrowPress_ = nullptr;
  if (event->type() == QEvent::KeyPress && rafton::DevMode && event != arrowPress_) {
    // In developer mode the arrows step the colour number, wrapping at the
    // ends; the key still goes on to the focused control. A press passed on
    // to the parents of its control steps once.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      arrowPress_ = event;
      // The changed value runs the spin control's handler and so recolours the window: Up at 36
      // gives 0, the text "0" and a white background.
      UpDown3->setValue(rafton::signal::BalunColourStep(UpDown3->value(), key == Qt::Key_Up));
      txtColorPantone->setText(QString::number(UpDown3->value()));
    }
  }
  return CalcWindow::eventFilter(watched, event);
}
