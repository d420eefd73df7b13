/*
 * Runs the window that turns a raw number, a tolerance and a component type into a standard value
 * with its errors. The constructor builds the controls, then the menus, then sets the starting
 * state. Component buttons and menu items both go through ComponentChosen, which records the
 * component and starts CalcStandardValue. The arithmetic and input checks are in RunStdValueCalc;
 * this code passes it the inputs and copies the returned texts, status and focus request to the
 * widgets.
 */
#include "tools/frm_std_values.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>

#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/flag_bad_input.h"
#include "platform/form_parts.h"
#include "platform/status_panels.h"
#include "platform/twips.h"
#include "platform/program_fonts.h"

using rafton::platform::TwipsRect;
using rafton::tools::Component;
using rafton::tools::Rgb;

namespace {

// Shared by the form's HelpContextID and the help menu item, so both carry the same id.
constexpr int kStdValuesHelpContextId = 64;

QColor ToColor(const Rgb& c) { return QColor(c.red, c.green, c.blue); }

// Plain text format stops Qt from guessing that a caption is rich text.
QLabel* Caption(QWidget* parent, const QString& text, const QRect& rect,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(align);
  label->setGeometry(rect);
  return label;
}

QLabel* ResultBox(QWidget* parent, const QString& name, const QRect& rect) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setFrameShape(QFrame::Box);
  // A label paints its Window colour only with auto fill on, so the white set below depends on
  // this.
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, Qt::white);
  label->setPalette(palette);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMargin(3);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setGeometry(rect);
  return label;
}

// The circuit symbols of the component buttons, drawn across a 60 x 30 box
// with leads at both ends.
QPixmap SymbolOf(Component component) {
  QPixmap pixmap(60, 30);
  // A new pixmap holds undefined pixels, so it must be filled before anything is drawn;
  // transparency lets the button colour show through.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  switch (component) {
    case Component::Resistor: {
      QPainterPath path({2, 15});
      path.lineTo(14, 15);
      // The six corners run from x = 16 to 43.5 in steps of 5.5, alternating between y = 7 and y =
      // 23 around the lead line at y = 15.
      for (int i = 0; i < 6; ++i) path.lineTo(16 + i * 5.5, i % 2 ? 23 : 7);
      path.lineTo(46, 15);
      path.lineTo(58, 15);
      p.drawPath(path);
      break;
    }
    case Component::Capacitor:
      p.drawLine(2, 15, 26, 15);
      p.drawLine(34, 15, 58, 15);
      // The thicker pen is set after the leads are drawn, so it applies to the two plates alone.
      p.setPen(QPen(Qt::black, 3));
      p.drawLine(26, 4, 26, 26);
      p.drawLine(34, 4, 34, 26);
      break;
    case Component::Inductor: {
      p.drawLine(2, 18, 12, 18);
      p.drawLine(48, 18, 58, 18);
      // Angles are in sixteenths of a degree, so this draws upper half circles. Four arcs, each 9
      // wide, fill x = 12 to 48, and their boxes are centred on y = 18, where the leads end.
      for (int i = 0; i < 4; ++i) p.drawArc(QRectF(12 + i * 9, 9, 9, 18), 0, 180 * 16);
      break;
    }
  }
  return pixmap;
}

void SetButtonColor(QPushButton* button, const QColor& color) {
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, color);
  button->setPalette(palette);
}

}  // namespace

// The order matters: BuildDesign creates the widgets that Load then colours, checks and fills.
frmStdValues::frmStdValues(QWidget* parent)
    : ToolForm("frmStdValues", "Standard Component Values", ToColor(rafton::tools::kStdValuesBackColor), parent) {
  BuildDesign();
  BuildMenus();
  Load();
}

void frmStdValues::BuildDesign() {
  QWidget* canvas = Canvas();
  auto* title = Caption(canvas, "Standard Value Calculator", TwipsRect(360, 150, 7200, 540));
  title->setObjectName("lblTitle");
  title->setFont(rafton::platform::ProgramFont(18));

  Caption(canvas, "1.  Enter raw value in any numeric format, e.g,:", TwipsRect(360, 960, 5400, 300));
  auto* examples = Caption(canvas, "0.00612      .00612\n6.1234e-3    612E-5\n41543    41543.21\n4.2e4    415E2",
                           TwipsRect(840, 1290, 3600, 1080), Qt::AlignLeft | Qt::AlignTop);
  examples->setObjectName("lblExamples");
  Caption(canvas, "Raw value =", TwipsRect(4680, 1560, 1320, 330), Qt::AlignRight | Qt::AlignVCenter);
  txtNumber = new QLineEdit(canvas);
  txtNumber->setObjectName("txtNumber");
  txtNumber->setGeometry(TwipsRect(6120, 1560, 2160, 330));
  rafton::platform::SetBoxBackColor(txtNumber, rafton::platform::kBoxColor);
  rafton::platform::WhitenOnChange(txtNumber);

  Caption(canvas, "2.  Select component tolerance:", TwipsRect(360, 2520, 5400, 300));
  fraTolerance = new QGroupBox("Tolerance", canvas);
  fraTolerance->setObjectName("fraTolerance");
  fraTolerance->setGeometry(TwipsRect(840, 2880, 6480, 660));
  // Options are appended in the order of kToleranceOptions, so a position in optTol is also the
  // index RunStdValueCalc looks up. Sharing fraTolerance as parent makes them mutually exclusive.
  for (int i = 0; i < static_cast<int>(rafton::tools::kToleranceOptions.size()); ++i) {
    auto* option = new QRadioButton(rafton::tools::kToleranceOptions[static_cast<std::size_t>(i)].caption, fraTolerance);
    option->setObjectName(QString("optTol(%1)").arg(i));
    option->setGeometry(TwipsRect(180 + i * 1260, 270, 1140, 300));
    option->setBackgroundRole(QPalette::Window);  // a button's role is its button colour otherwise
    optTol << option;
  }
  rafton::platform::CaptionOnBorder(fraTolerance);

  Caption(canvas, "3.  Click type of component to calculate:", TwipsRect(360, 3900, 4320, 300));
  auto button = [canvas](const char* name, const QString& toolTip, Component component, int left) {
    auto* b = new QPushButton(canvas);
    b->setObjectName(name);
    b->setToolTip(toolTip);
    b->setIcon(QIcon(SymbolOf(component)));
    // Matches the pixmap size from SymbolOf, so the symbol is not scaled down to the style's
    // default icon size.
    b->setIconSize(QSize(60, 30));
    b->setGeometry(TwipsRect(left, 3750, 1140, 600));
    return b;
  };
  cmdResistor = button("cmdResistor", "Resistor", Component::Resistor, 4800);
  cmdCapacitor = button("cmdCapacitor", "Capacitor", Component::Capacitor, 6060);
  cmdInductor = button("cmdInductor", "Inductor", Component::Inductor, 7320);
  connect(cmdResistor, &QPushButton::clicked, this, [this] { ComponentChosen(Component::Resistor); });
  connect(cmdCapacitor, &QPushButton::clicked, this, [this] { ComponentChosen(Component::Capacitor); });
  connect(cmdInductor, &QPushButton::clicked, this, [this] { ComponentChosen(Component::Inductor); });

  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  Caption(canvas, "Calculated Standard Value =", TwipsRect(360, 4800, 3000, 345), right);
  lblPrefValue = ResultBox(canvas, "lblPrefValue", TwipsRect(3480, 4800, 1800, 345));
  lblPrefUnits = Caption(canvas, "[units]", TwipsRect(5400, 4800, 3600, 345));
  lblPrefUnits->setObjectName("lblPrefUnits");
  Caption(canvas, "Absolute Error =", TwipsRect(360, 5310, 3000, 345), right);
  lblDeltaNumeric = ResultBox(canvas, "lblDeltaNumeric", TwipsRect(3480, 5310, 1800, 345));
  Caption(canvas, "(raw number - standard value)", TwipsRect(5400, 5310, 3600, 345));
  Caption(canvas, "Percent Error =", TwipsRect(360, 5820, 3000, 345), right);
  lblDeltaPercent = ResultBox(canvas, "lblDeltaPercent", TwipsRect(3480, 5820, 1800, 345));
  Caption(canvas, "%", TwipsRect(5400, 5820, 600, 345));

  // Each call puts its second widget directly after its first, so the chain has to be built from
  // front to back.
  setTabOrder(txtNumber, optTol[0]);
  setTabOrder(optTol.back(), cmdResistor);
  setTabOrder(cmdResistor, cmdCapacitor);
  setTabOrder(cmdCapacitor, cmdInductor);
  setTabOrder(cmdInductor, cmdReturnMainMenu);
}

void frmStdValues::BuildMenus() {
  AddFileMenu();
  QMenu* select = menuBar()->addMenu("&Calculate Component Type");
  select->setObjectName("mnuSelect");
  select->addAction("&Resistor", this, [this] { ComponentChosen(Component::Resistor); })
      ->setObjectName("mnuSelectResistor");
  select->addAction("&Capacitor", this, [this] { ComponentChosen(Component::Capacitor); })
      ->setObjectName("mnuSelectCapacitor");
  select->addAction("&Inductor", this, [this] { ComponentChosen(Component::Inductor); })
      ->setObjectName("mnuSelectInductor");
  AddOptionsMenu(false);
  AddHelpMenu("menHelpStandardValues", "Standard Values &Help", kStdValuesHelpContextId);
}

void frmStdValues::Load() {
  HelpContextID = kStdValuesHelpContextId;
  InitWebBanner();
  const QColor back = ToColor(rafton::tools::kStdValuesBackColor);
  // The options draw their background from the Window role chosen in BuildDesign, so that role is
  // what gets the canvas colour.
  for (QWidget* w : QList<QWidget*>{fraTolerance} + QList<QWidget*>(optTol.begin(), optTol.end())) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, back);
    w->setPalette(palette);
  }
  for (QPushButton* b : {cmdResistor, cmdCapacitor, cmdInductor})
    SetButtonColor(b, ToColor(rafton::tools::kComponentButtonColor));
  PlaceReturnButton();
  InitStatusPanels({2});
  // Index 2 is the 5 % option, which agrees with the initial ToleranceCode of 5.
  optTol[rafton::tools::kDefaultToleranceIndex]->setChecked(true);
  // Removes the "[units]" placeholder, which would otherwise stay visible until the first
  // calculation.
  lblPrefUnits->clear();
  // The qualified name is required: inside this class, plain ComponentUnit means the data member,
  // not the function.
  ComponentUnit = rafton::tools::ComponentUnit(Component::Resistor);
  txtNumber->setText(rafton::tools::kStdValueDefaultRaw);
  StartBannerTimer();
}

// Returns -1 when no option is checked. RunStdValueCalc then keeps its default code of 5, still
// runs its steps and reports the yellow status.
int frmStdValues::SelectedToleranceIndex() const {
  for (int i = 0; i < optTol.size(); ++i)
    if (optTol[i]->isChecked()) return i;
  return -1;
}

// The calculation reads component_, not ComponentUnit, so both are set together before it starts.
// The button colours change even if the raw value is then rejected.
void frmStdValues::ComponentChosen(Component component) {
  component_ = component;
  ComponentUnit = rafton::tools::ComponentUnit(component);
  const QColor grey = ToColor(rafton::tools::kComponentButtonColor);
  const QColor chosen = ToColor(rafton::tools::kChosenComponentColor);
  SetButtonColor(cmdResistor, component == Component::Resistor ? chosen : grey);
  SetButtonColor(cmdCapacitor, component == Component::Capacitor ? chosen : grey);
  SetButtonColor(cmdInductor, component == Component::Inductor ? chosen : grey);
  CalcStandardValue();
}

void frmStdValues::CalcStandardValue() {
  // Clearing both panels first means a rejected input leaves no status from the previous run on
  // display.
  for (rafton::platform::StatusPanel* panel : {StatusPanel1, StatusPanel2}) {
    panel->hide();
    panel->SetText(QString());
  }
  // For "612E-5" at 5 % the standard value is 0.0062: in units of 1e-5 the difference is 612 - 620
  // = -8, shown as -8.00E-05, and -8 / 612 gives -1.31%.
  const rafton::tools::StdValueRun run =
      rafton::tools::RunStdValueCalc(txtNumber->text().toStdString(), SelectedToleranceIndex(), component_,
                                     rafton::DecimalSep);
  // A rejected value, such as one outside 1e-24 to 1e24, ends here with the result labels and
  // ToleranceCode unchanged.
  if (run.badMessage) {
    rafton::platform::FlagBadInput(txtNumber, *run.badMessage);
    return;
  }
  ToleranceCode = run.toleranceCode;
  const rafton::tools::StdValueOutputs& out = run.out;
  // An absent text leaves the label as it was, whereas a present but empty one would clear it.
  auto put = [](QLabel* label, const std::optional<std::string>& text) {
    if (text) label->setText(QString::fromStdString(*text));
  };
  put(lblPrefValue, out.PrefValue);
  put(lblPrefUnits, out.PrefUnits);
  put(lblDeltaNumeric, out.DeltaNumeric);
  put(lblDeltaPercent, out.DeltaPercent);
  // A failed run asks for one ding, a normal run for none.
  for (int i = 0; i < out.dings; ++i) rafton::PlayWave("ding.wav");
  if (out.statusPanel == 0) return;
  // Success shows the green panel and the banner and returns the focus to the number for the next
  // entry; failure shows the yellow panel, hides the banner and leaves the focus alone.
  ShowStatus(out.statusPanel == 1 ? StatusPanel1 : StatusPanel2, out.statusText, out.statusLight);
  SetBannerVisible(out.bannerVisible);
  if (out.focusToNumber) txtNumber->setFocus(Qt::OtherFocusReason);
}
