/*
 * Builds a modeless dialog with one radio button for each entry of kIntensityOptions and two
 * buttons beside them. A click on an option writes its intensity straight to the shared
 * SensColorIntensity, which the cascade window passes to its next calculation; "Set and Return"
 * starts that calculation through the callback. An option once clicked therefore stays in force
 * after "Cancel" as well.
 */
#include "cascade/frm_sens_color.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "cascade/cascade_setup.h"
#include "library/shared_state.h"
#include "platform/form_parts.h"
#include "platform/twips.h"
#include "platform/program_fonts.h"

using rafton::cascade::kIntensityOptions;
using rafton::platform::TwipsRect;
using rafton::platform::TwipsToPixels;

frmSensColor::frmSensColor(QWidget* owner, std::function<void()> recalculate)
    : QDialog(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint),
      recalculate_(std::move(recalculate)) {
  setObjectName("frmSensColor");
  // The close box releases the dialog; its buttons only hide it.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(QString());
  setFixedSize(TwipsToPixels(5265), TwipsToPixels(3045));
  QFont small = rafton::platform::ProgramFont();
  small.setPixelSize(11);
  setFont(small);

  QLabel* title = rafton::platform::Caption(this, "Label1", "Set color level for sensitivity analysis:",
                                            TwipsRect(255, 210, 4500, 285), Qt::AlignLeft | Qt::AlignVCenter);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);

  QGroupBox* frame = rafton::platform::Group(this, "fraIntensity", "Select Intensity ", TwipsRect(480, 660, 2520, 2130));
  for (int i = 0; i < static_cast<int>(kIntensityOptions.size()); ++i) {
    auto* option = new QRadioButton(kIntensityOptions[i].caption, frame);
    option->setObjectName(QString("optColor(%1)").arg(i));
    // Options stand 285 twips apart: the last, i = 5, starts at 300 + 1425 = 1725 and ends at
    // 1980, inside the frame's 2130.
    option->setGeometry(TwipsRect(240, 300 + 285 * i, 2160, 255));
    // Checking a button from code does not emit clicked, so building the dialog leaves the shared
    // intensity as it is.
    option->setChecked(i == rafton::cascade::kDefaultIntensityOption);
    // The index is captured by value, so each button keeps its own; it serves both optColor and
    // kIntensityOptions, which must stay in the same order.
    connect(option, &QRadioButton::clicked, this, [this, i] { optColor_Click(i); });
    optColor.append(option);
  }
  rafton::platform::CaptionOnBorder(frame);

  Command1 = new QPushButton("Set and &Return", this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(TwipsRect(3435, 795, 1395, 330));
  Command2 = new QPushButton("&Cancel", this);
  Command2->setObjectName("Command2");
  Command2->setGeometry(TwipsRect(3435, 1290, 1395, 330));
  connect(Command1, &QPushButton::clicked, this, [this] {
    hide();
    // Calling an empty std::function throws, hence the test for an owner that passed no callback.
    if (recalculate_) recalculate_();
  });
  connect(Command2, &QPushButton::clicked, this, [this] { hide(); });
}

void frmSensColor::optColor_Click(int index) {
  optColor[index]->setChecked(true);
  rafton::SensColorIntensity = kIntensityOptions[index].intensity;
}
