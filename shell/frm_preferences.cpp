/*
 * Builds a four-tab settings dialog whose controls write straight into the program's shared
 * settings as the user changes them, so OK has nothing to copy. The constructor builds the pages,
 * sets design values, connects the handlers and then loads the current settings with signals
 * blocked, so that opening the dialog changes no choice. The temperature limit is the one entry
 * that can be refused: each edit applies a valid limit or puts back the last confirmed one, and
 * both OK and closing run the full check.
 */
#include "shell/frm_preferences.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "library/constants.h"
#include "library/number_text.h"
#include "library/shared_state.h"
#include "library/tj_caution.h"
#include "library/validation.h"
#include "platform/flag_bad_input.h"
#include "platform/twips.h"

using rafton::platform::TwipsToPixels;

namespace {

// These tables tie a button's position to the setting it stands for, so their order must match the
// captions given to Options. Tolerance code 0 stands for the 0.1 % button, as the codes are whole
// numbers.
constexpr std::array<std::int16_t, 5> kToleranceCodes = {0, 1, 5, 10, 20};
constexpr std::array<std::int16_t, 4> kSigFigs = {2, 3, 4, 5};
constexpr std::array<std::int16_t, 4> kBypassRatios = {50, 200, 1000, 5000};

// The limit's accepted range, degrees Celsius: absolute zero upward.
constexpr double kTjMinimum = -273.0;

// Positions in the constructor's list of captions; both must change if the tabs are reordered.
constexpr int kMiscellaneousTab = 3;
constexpr int kComponentValuesTab = 1;

// The dialog's check of a limit text: present, numeric and in range. The
// text is read once; value is the limit of a text that passes.
rafton::FieldCheck CheckLimitText(const std::string& text, std::optional<double>& value) {
  rafton::FieldCheck check = rafton::ValidateInput(text, false, rafton::DecimalSep, value);
  // The range is tested only after the first check passes, because only then is value known to
  // hold a number to dereference.
  if (check) check = rafton::CheckRange(*value, kTjMinimum, rafton::kNoBound, true);
  return check;
}

// The limit a text gives when it passes the dialog's check; nothing for a
// text that is blank, not a number or out of range.
std::optional<double> AcceptedLimit(const std::string& text) {
  std::optional<double> value;
  // A text such as "-300" can leave a number in value and still fail the range, so the check's
  // result decides, not whether value is filled.
  if (!CheckLimitText(text, value)) return std::nullopt;
  return value;
}

template <std::size_t N>
int IndexOf(const std::array<std::int16_t, N>& values, std::int16_t value) {
  // Returns the position of the first match, so 4 significant figures give index 2; -1 means the
  // setting has no button.
  for (std::size_t i = 0; i < N; ++i)
    if (values[i] == value) return static_cast<int>(i);
  return -1;
}

QLabel* Text(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// An option array: the buttons in their frame, named as array elements.
QList<QRadioButton*> Options(const QString& name, const QStringList& captions, QGroupBox* frame,
                             QVBoxLayout* column) {
  QList<QRadioButton*> options;
  for (int i = 0; i < captions.size(); ++i) {
    auto* option = new QRadioButton(captions[i], frame);
    // The name carries the index, for example "optSigFig(1)", and the same index is what the click
    // handlers receive.
    option->setObjectName(QString("%1(%2)").arg(name).arg(i));
    column->addWidget(option);
    options.append(option);
  }
  return options;
}

// Selects the option at index, or none when index is -1, without letting any
// handler see it.
void SelectSilently(const QList<QRadioButton*>& options, int index) {
  // The blockers live until the function returns, so every button is still silent while the checks
  // and the exclusive mode change.
  std::vector<std::unique_ptr<QSignalBlocker>> blockers;
  for (QRadioButton* option : options) {
    blockers.push_back(std::make_unique<QSignalBlocker>(option));
    // Qt refuses to uncheck the checked button of an exclusive group, so an index of -1 could not
    // clear the group with this left on.
    option->setAutoExclusive(false);
  }
  for (int i = 0; i < options.size(); ++i) options[i]->setChecked(i == index);
  for (QRadioButton* option : options) option->setAutoExclusive(true);
}

}  // namespace

frmPreferences::frmPreferences()
    : BoxWindow("frmPreferences", Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                      Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setWindowTitle("User Preferences");
  setFixedSize(TwipsToPixels(7140), TwipsToPixels(4740));
  // A dialog's small type, so the four tabs and their texts fit its size.
  QFont small = font();
  small.setPointSizeF(8);
  setFont(small);

  SStabPreferences_ = new QTabWidget(this);
  SStabPreferences_->setObjectName("SStabPreferences");
  SStabPreferences_->setUsesScrollButtons(false);
  SStabPreferences_->setGeometry(TwipsToPixels(240), TwipsToPixels(120), TwipsToPixels(6660), TwipsToPixels(4080));
  // Narrower tabs than the style's own, so the four captions fit side by side.
  SStabPreferences_->tabBar()->setStyleSheet(
      "QTabBar::tab { padding: 4px 5px; margin-right: 0px; border: 1px solid #a7b1bb; border-bottom: none;"
      " border-top-left-radius: 3px; border-top-right-radius: 3px; background: #e4e9ee; }"
      "QTabBar::tab:selected { background: palette(window); }"
      "QTabBar::tab:!selected { margin-top: 2px; }");
  const char* captions[] = {"Calculation Format", "Component Values", "Bypass Capacitors", "Miscellaneous"};
  // The page order here must agree with the Build calls below and with the tab constants above.
  QWidget* pages[4];
  for (int i = 0; i < 4; ++i) {
    pages[i] = new QWidget(SStabPreferences_);
    pages[i]->setObjectName(QString("SStabPreferencesTab%1").arg(i));
    SStabPreferences_->addTab(pages[i], captions[i]);
  }
  BuildCalculationFormatTab(pages[0]);
  BuildComponentValuesTab(pages[1]);
  BuildBypassTab(pages[2]);
  BuildMiscellaneousTab(pages[3]);

  cmdOK_ = new QPushButton("OK", this);
  cmdOK_->setObjectName("cmdOK");
  // The left edge, 240 + 6660 - 1215 = 5685, lines the button's right edge up with that of the
  // tabs at 6900 twips.
  cmdOK_->setGeometry(TwipsToPixels(240 + 6660 - 1215), TwipsToPixels(4290), TwipsToPixels(1215),
                      TwipsToPixels(375));

  // The design values, which equal the settings' start values.
  optComponent_[1]->setChecked(true);
  optTolerance_[2]->setChecked(true);
  chkIntelligentFormat_->setChecked(true);
  optSigFig_[1]->setChecked(true);
  optPlaySound_[0]->setChecked(true);
  optBypassCap_[1]->setChecked(true);
  txtTjMaxTrip_->setText("150");

  // Connected only after the design values are in place. Otherwise setting "150" above would run
  // txtTjMaxTrip_Change and overwrite the stored limit, and the option buttons would overwrite
  // their settings in the same way.
  ConnectHandlers();
  // Replaces the design values with the settings in force; it also fills confirmedTjMaxTrip_,
  // which the text handler falls back on.
  LoadPreferenceControls();
  SStabPreferences_->setCurrentIndex(kComponentValuesTab);
}

// Lays out the number format choices on the left and their explanation on the right. The option
// captions run in the order of kSigFigs, and each has an example with that many digits beside it.
void frmPreferences::BuildCalculationFormatTab(QWidget* page) {
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(10, 10, 10, 8);
  grid->setHorizontalSpacing(14);

  auto* left = new QVBoxLayout;
  chkIntelligentFormat_ = new QCheckBox("Intelligent Format", page);
  chkIntelligentFormat_->setObjectName("chkIntelligentFormat");
  left->addWidget(chkIntelligentFormat_);
  left->addSpacing(6);

  fraSigFigs_ = new QGroupBox("Sig Figs", page);
  fraSigFigs_->setObjectName("fraSigFigs");
  auto* frameRow = new QHBoxLayout(fraSigFigs_);
  auto* options = new QVBoxLayout;
  optSigFig_ = Options("optSigFig", {"&2", "&3", "&4", "&5"}, fraSigFigs_, options);
  auto* examples = new QVBoxLayout;
  frameRow->addLayout(options);
  frameRow->addSpacing(8);
  frameRow->addLayout(examples);
  frameRow->addStretch(1);
  auto* exampleHead = new QLabel("Example:", page);
  exampleHead->setObjectName("lblSigFigExample");
  left->addWidget(fraSigFigs_);
  for (const char* example : {"12.", "12.3", "12.34", "12.345"}) {
    auto* label = new QLabel(example, fraSigFigs_);
    // Each example is at least as high as an option button, which keeps the two separate columns
    // level row by row.
    label->setMinimumHeight(optSigFig_[0]->sizeHint().height());
    examples->addWidget(label);
  }
  // "Example:" heads the column of examples, above the first option's row.
  examples->insertWidget(0, exampleHead);
  // Moves the options down by the height of the heading plus one gap, the same distance the
  // heading pushes the examples down. Without it "12." would stand one row below "&2".
  options->insertSpacing(0, exampleHead->sizeHint().height() + options->spacing());
  left->addStretch(1);

  auto* right = new QVBoxLayout;
  right->setSpacing(8);
  right->addWidget(Text("Select Intelligent Format for Rafton to auto- display results in intelligent "
                        "engineering formats.",
                        page));
  right->addWidget(Text("Or clear it and choose the number of significant figures yourself. All math is "
                        "done with at least 16 significant figures; displayed results are rounded to your "
                        "choice.",
                        page));
  right->addWidget(Text("Rafton may override your choice if a calculation requires greater or less accuracy "
                        "than requested.",
                        page));
  right->addWidget(Text("Rafton will also override your choice if the calculated result is a standard "
                        "component value with a tolerance of less than the selected number of significant "
                        "figures. ",
                        page));
  right->addStretch(1);

  grid->addLayout(left, 0, 0);
  grid->addLayout(right, 0, 1);
  grid->setColumnStretch(1, 1);
}

// Lays out the display choice and the tolerance list on the left, and the explanation with a table
// of examples on the right. The tolerance captions run in the order of kToleranceCodes.
void frmPreferences::BuildComponentValuesTab(QWidget* page) {
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(10, 10, 10, 8);
  grid->setHorizontalSpacing(14);

  auto* left = new QVBoxLayout;
  auto* display = new QGroupBox("Display", page);
  display->setObjectName("fraDisplay");
  auto* displayColumn = new QVBoxLayout(display);
  optComponent_ = Options("optComponent", {"&Math Correct", "&Standard Value"}, display, displayColumn);
  left->addWidget(display);

  fraTolerance_ = new QGroupBox("Tolerance", page);
  fraTolerance_->setObjectName("fraTolerance");
  auto* toleranceRow = new QHBoxLayout(fraTolerance_);
  auto* toleranceColumn = new QVBoxLayout;
  optTolerance_ = Options("optTolerance", {"0.1 %", "1 %", "5 %", "10 %", "20 %"}, fraTolerance_, toleranceColumn);
  toleranceRow->addLayout(toleranceColumn);
  auto* defaultColumn = new QVBoxLayout;
  // One label for each option, empty except at index 2, so that "(Default)" lands beside 5 %. The
  // empty ones hold the row heights.
  for (int i = 0; i < optTolerance_.size(); ++i) {
    auto* label = new QLabel(i == 2 ? "(Default)" : "", fraTolerance_);
    if (i == 2) label->setObjectName("lblToleranceDefault");
    label->setMinimumHeight(optTolerance_[i]->sizeHint().height());
    defaultColumn->addWidget(label);
  }
  toleranceRow->addLayout(defaultColumn);
  toleranceRow->addStretch(1);
  left->addWidget(fraTolerance_);
  left->addStretch(1);

  auto* right = new QVBoxLayout;
  right->setSpacing(8);
  right->addWidget(Text("Some modules compute resistors, capacitors or inductors. Their values can be shown "
                        "either mathematically correct or as the nearest industry standard value.",
                        page));
  right->addWidget(Text("If Standard Value is selected, you may choose the % tolerance for the display of "
                        "component values.",
                        page));
  auto* table = new QGridLayout;
  table->setHorizontalSpacing(12);
  table->setVerticalSpacing(1);
  table->addWidget(new QLabel("Example:", page), 0, 0, 1, 2);
  // Fixed text, not calculated: each row gives the standard value nearest to 415 pF in its series.
  // At 10 %, for instance, the neighbours are 390 and 470, which are 25 and 55 away, so 390 is
  // shown.
  const char* rows[][2] = {{"Math", "=  415 pF"}, {"0.1 %", "=  417 pF"}, {"1 %", "=  412 pF"},
                           {"5 %", "=  430 pF"},  {"10 %", "=  390 pF"},  {"20 %", "=  470 pF"}};
  // Row 0 is taken by the "Example:" heading, which spans both columns.
  int r = 1;
  for (const auto& row : rows) {
    auto* name = new QLabel(row[0], page);
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->addWidget(name, r, 0);
    table->addWidget(new QLabel(row[1], page), r, 1);
    ++r;
  }
  table->setColumnMinimumWidth(0, 44);
  // Column 2 is empty and takes the spare width, which keeps the values close to their names.
  table->setColumnStretch(2, 1);
  right->addLayout(table);
  right->addStretch(1);

  grid->addLayout(left, 0, 0);
  grid->addLayout(right, 0, 1);
  grid->setColumnStretch(1, 1);
}

void frmPreferences::BuildBypassTab(QWidget* page) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(10, 10, 10, 8);
  column->setSpacing(10);
  column->addWidget(Text("Several calculators compute RF bypass capacitors. A larger capacitor is not always "
                         "better: its parasitic inductance, its self-resonance and the board space it takes "
                         "all count against it. Pick the ratio of the system impedance Z0 to the capacitor's "
                         "reactance Xc that Rafton designs bypass capacitors to.",
                         page));
  auto* frame = new QGroupBox("System Z0 : Xc ratio", page);
  frame->setObjectName("fraBypassCap");
  auto* options = new QVBoxLayout(frame);
  // The captions follow kBypassRatios entry by entry, so the button at index 1 stores 200.
  optBypassCap_ = Options("optBypassCap",
                          {"Z0 : Xc = 50 : 1", "Z0 : Xc = 200 : 1   (default)", "Z0 : Xc = 1000 : 1",
                           "Z0 : Xc = 5000 : 1"},
                          frame, options);
  auto* row = new QHBoxLayout;
  row->addWidget(frame);
  row->addStretch(1);
  column->addLayout(row);
  column->addStretch(1);
}

void frmPreferences::BuildMiscellaneousTab(QWidget* page) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(10, 10, 10, 8);
  column->setSpacing(8);

  auto* sound = new QGroupBox("Cheerful Sound Effects", page);
  sound->setObjectName("fraPlaySound");
  auto* soundRow = new QHBoxLayout(sound);
  auto* soundOptions = new QVBoxLayout;
  // Index 0 means on and index 1 off; optPlaySound_Click and LoadPreferenceControls both rely on
  // this order.
  optPlaySound_ = Options("optPlaySound", {"Sound &On", "Sound O&ff"}, sound, soundOptions);
  soundOptions->addStretch(1);
  soundRow->addLayout(soundOptions);
  soundRow->addSpacing(10);
  soundRow->addWidget(Text("Most sounds alert you to unusual calculation results, reliability precautions or "
                           "illegal math operations. You need a sound card to hear them.",
                           sound),
                      1);
  column->addWidget(sound);

  auto* temperature = new QGroupBox("Device Max Temp Warning", page);
  temperature->setObjectName("fraTjMaxTrip");
  auto* temperatureRow = new QHBoxLayout(temperature);
  auto* field = new QHBoxLayout;
  field->setSpacing(3);
  field->addWidget(new QLabel("Tj max = ", temperature));
  txtTjMaxTrip_ = new QLineEdit(temperature);
  txtTjMaxTrip_->setObjectName("txtTjMaxTrip");
  txtTjMaxTrip_->setFixedWidth(TwipsToPixels(735));
  field->addWidget(txtTjMaxTrip_);
  field->addWidget(new QLabel("°C", temperature));
  auto* fieldColumn = new QVBoxLayout;
  fieldColumn->addLayout(field);
  fieldColumn->addStretch(1);
  temperatureRow->addLayout(fieldColumn);
  temperatureRow->addSpacing(10);
  temperatureRow->addWidget(Text("This value applies to device temperature calculations: it sets the maximum "
                                 "semiconductor temperature for the \"caution\" annunciators. The default of "
                                 "150 °C is a typical absolute maximum rating for plastic packaged devices; "
                                 "product data sheets give the specific limits.",
                                 temperature),
                            1);
  column->addWidget(temperature);
  column->addStretch(1);
}

void frmPreferences::ConnectHandlers() {
  // A move from one option to another toggles two buttons, one off and one on. Only the one
  // switched on calls its handler, so going from 1 % to 10 % runs optTolerance_Click(3) once.
  // Toggled also fires when code changes a button, which optComponent_Click and
  // chkIntelligentFormat_Click make use of.
  auto each = [this](const QList<QRadioButton*>& options, void (frmPreferences::*handler)(int)) {
    for (int i = 0; i < options.size(); ++i)
      connect(options[i], &QRadioButton::toggled, this, [this, handler, i](bool checked) {
        if (checked) (this->*handler)(i);
      });
  };
  each(optComponent_, &frmPreferences::optComponent_Click);
  each(optTolerance_, &frmPreferences::optTolerance_Click);
  each(optSigFig_, &frmPreferences::optSigFig_Click);
  each(optPlaySound_, &frmPreferences::optPlaySound_Click);
  each(optBypassCap_, &frmPreferences::optBypassCap_Click);
  connect(chkIntelligentFormat_, &QCheckBox::toggled, this, [this] { chkIntelligentFormat_Click(); });
  connect(txtTjMaxTrip_, &QLineEdit::textChanged, this, [this] { txtTjMaxTrip_Change(); });
  connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmPreferences::LoadPreferenceControls() {
  // A tolerance that is not in the table gives -1 and leaves no button checked, rather than
  // showing a choice that is not in force.
  SelectSilently(optTolerance_, IndexOf(kToleranceCodes, rafton::StdValueTolerance));
  SelectSilently(optComponent_, rafton::UseStdValues ? 1 : 0);
  // The handlers are silenced while loading, so the enabling they would do is done here directly;
  // the same holds for the significant figures below.
  SetToleranceEnabled(rafton::UseStdValues);
  SelectSilently(optPlaySound_, rafton::SoundOn ? 0 : 1);
  {
    const QSignalBlocker block(chkIntelligentFormat_);
    chkIntelligentFormat_->setChecked(rafton::IntelligentFormat);
  }
  SetSigFigsEnabled(!rafton::IntelligentFormat);
  SelectSilently(optSigFig_, IndexOf(kSigFigs, rafton::SigFigs));
  const int bypass = IndexOf(kBypassRatios, rafton::BypassRatio);
  // Unlike the other lists, an unlisted ratio leaves the earlier selection alone. On the
  // constructor's call that is the 200 : 1 button, and the setting itself is not changed.
  if (bypass >= 0) SelectSilently(optBypassCap_, bypass);
  {
    const QSignalBlocker block(txtTjMaxTrip_);
    txtTjMaxTrip_->setText(QString::fromStdString(rafton::GeneralText(rafton::TjMaxTrip, rafton::DecimalSep)));
  }
  // Keeps the text form of the limit in step with the box, since the blocked signal kept
  // txtTjMaxTrip_Change from doing so.
  rafton::TjMaxTripText = txtTjMaxTrip_->text().toStdString();
  // The limit in force on loading counts as confirmed, and it is what a refused text returns to
  // until a later check passes.
  confirmedTjMaxTrip_ = rafton::TjMaxTrip;
  rafton::platform::WhitenBoxes(txtTjMaxTrip_);
}

// Sets the frame and each button. A button disabled by its own call stays disabled when only the
// frame is enabled again, so the two must always be switched together.
void frmPreferences::SetToleranceEnabled(bool enabled) {
  fraTolerance_->setEnabled(enabled);
  for (QRadioButton* option : optTolerance_) option->setEnabled(enabled);
}

void frmPreferences::SetSigFigsEnabled(bool enabled) {
  fraSigFigs_->setEnabled(enabled);
  for (QRadioButton* option : optSigFig_) option->setEnabled(enabled);
}

// Math Correct leaves the stored tolerance as it is and only greys out the list. Standard Value
// discards it: with 1 % stored, choosing Standard Value gives 5 %.
void frmPreferences::optComponent_Click(int index) {
  if (index == 0) {
    rafton::UseStdValues = false;
    SetToleranceEnabled(false);
  } else {
    rafton::UseStdValues = true;
    SetToleranceEnabled(true);
    // Choosing standard values starts again from the default series.
    optTolerance_[2]->setChecked(true);
    // Needed as well as the line above: if the 5 % button is already checked, setChecked emits
    // nothing and optTolerance_Click does not run.
    rafton::StdValueTolerance = 5;
  }
}

// The index comes from the button's position, 0 to 4, and so always lies within the table.
void frmPreferences::optTolerance_Click(int index) { rafton::StdValueTolerance = kToleranceCodes[index]; }

void frmPreferences::chkIntelligentFormat_Click() {
  if (chkIntelligentFormat_->isChecked()) {
    rafton::IntelligentFormat = true;
    SetSigFigsEnabled(false);
  } else {
    rafton::IntelligentFormat = false;
    SetSigFigsEnabled(true);
    // Checking this button from another one runs optSigFig_Click, which stores kSigFigs[1] = 3. A
    // choice of 5 made before Intelligent Format was switched on is therefore not brought back.
    optSigFig_[1]->setChecked(true);
  }
}

void frmPreferences::optSigFig_Click(int index) { rafton::SigFigs = kSigFigs[index]; }

void frmPreferences::optPlaySound_Click(int index) { rafton::SoundOn = index == 0; }

void frmPreferences::optBypassCap_Click(int index) { rafton::BypassRatio = kBypassRatios[index]; }

void frmPreferences::txtTjMaxTrip_Change() {
  // Any edit removes the mark a failed check left on the box; the text is not marked again until
  // the next check at OK or on closing.
  rafton::platform::WhitenBoxes(txtTjMaxTrip_);
  // Only a limit that passes the dialog's own check takes effect. A text that
  // does not (half typed as "-" or "1e", out of range, erased) puts back the
  // limit that was confirmed, so that "-273" on the way to a refused
  // "-273.5" never stays in force; the check at OK reports such a text.
  const auto limit = AcceptedLimit(txtTjMaxTrip_->text().toStdString());
  // With 150 confirmed, typing "-273.5" puts -273 in force at "-273" and 150 again at the final
  // "5". Falling back on the previous value of TjMaxTrip instead would leave -273 there.
  rafton::TjMaxTrip = limit ? *limit : confirmedTjMaxTrip_;
  // The cautions name the limit as the box holds it; a refused text leaves
  // them the text form of the limit put back.
  if (limit)
    rafton::TjMaxTripText = txtTjMaxTrip_->text().trimmed().toStdString();
  else
    rafton::TjMaxTripText.clear();
}

// Returns true when the text is acceptable and then makes the limit in force the confirmed one.
// Otherwise it marks the box with the reason and returns false, leaving confirmedTjMaxTrip_ as it
// was.
bool frmPreferences::CheckTemperature() {
  std::optional<double> value;
  const rafton::FieldCheck check = CheckLimitText(txtTjMaxTrip_->text().toStdString(), value);
  if (check) {
    // Copies the setting, not value: txtTjMaxTrip_Change has already stored an edited limit, and
    // an untouched box keeps the number that was loaded rather than one read back from its
    // displayed text.
    confirmedTjMaxTrip_ = rafton::TjMaxTrip;
    return true;
  }
  // The tab first, so that the marked box is in sight and can take the focus.
  SStabPreferences_->setCurrentIndex(kMiscellaneousTab);
  rafton::platform::FlagBadInput(txtTjMaxTrip_, check.message);
  return false;
}

void frmPreferences::cmdOK_Click() {
  // A refused text keeps the dialog open with the Miscellaneous tab in front.
  if (!CheckTemperature()) return;
  // Set before unloading, because OnUnload reads it to avoid checking the same text twice.
  passedOk_ = true;
  Unload();
}

// The result of the check is not used, since closing cannot be refused here. A bad text does no
// harm to the setting: txtTjMaxTrip_Change has already put back the confirmed limit.
void frmPreferences::OnUnload() {
  // The close box checks the text as OK does, and closes all the same.
  if (!passedOk_) CheckTemperature();
}

