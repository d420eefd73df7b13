/*
 * Drives the two option dialogs of the cascade window, one for the stage limit and one for the
 * sensitivity shading, through real menu actions, clicks and keys. Both dialogs write to shared
 * state, MaxStages and SensColorIntensity, which the window reads when it calculates or redraws.
 * The tests therefore check the shared value and the grid separately, because a choice can be in
 * force before the grid shows it. They also follow the lifetime of the dialogs: hidden or
 * released, brought forward on a second request, and gone once the cascade window closes.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "cascade/cascade_calc.h"
#include "cascade/frm_sens_color.h"
#include "cascade/frm_vuvez_over.h"
#include "cascade/frm_vuvez_over_preferences.h"
#include "library/shared_state.h"
#include "platform/flag_bad_input.h"
#include "platform/flex_grid.h"
#include "support/frame_harness.h"
#include "support/list_bar_keys.h"

using rafton::platform::FlexGrid;
namespace cc = rafton::cascade;

namespace {

// Searches all live widgets, hidden ones included, so a result of zero means the dialog has been
// destroyed and not merely hidden.
int TopLevelCount(const QString& name) {
  int n = 0;
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == name) ++n;
  return n;
}
}  // namespace

// Each test runs on a frame and a cascade window of its own, opened by init and taken down by
// cleanup. The form pointer only observes the window, and the tests never delete it.
class CascadeDialogsTest : public QObject, public FrameHarness {
  Q_OBJECT

  frmVuvezOver* form = nullptr;

  QAction* action(const char* name) const { return form->findChild<QAction*>(name); }

  // Goes through the menu as a user would, then asks the window for its dialog. That accessor
  // gives null once the dialog has been released, so a pointer from an earlier call must not be
  // used after that.
  frmVuvezOverPreferences* openLimitDialog() {
    action("mnuOptMaxStages")->trigger();
    return form->MaxStagesDialog();
  }
  frmSensColor* openColorDialog() {
    action("mnuOptSensColor")->trigger();
    return form->SensColorDialog();
  }
  // A click on an option's mark, as a user clicks it.
  static void pick(QRadioButton* option) {
    // QTest clicks the centre of a widget by default, which in a wide option can fall outside the
    // part that reacts. Eight pixels from the left edge hits the mark itself.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
  }
  // The shade of the first stage's noise-figure sensitivity cell.
  QColor firstShade() const { return form->grdVuvezOver->CellBackColor(14, 2); }
  // The shade that cell has at an intensity, from the stage's delta.
  QColor shadeAt(float intensity) const {
    // The tint is worked from the text the cell shows at this moment, so the expected colour
    // follows the displayed value and only the intensity is chosen by the caller.
    const double delta = form->grdVuvezOver->TextMatrix(14, 2).toDouble();
    const cc::Rgb c = cc::SensitivityTint(delta, intensity, cc::TintHue::Blue);
    return QColor(c.red, c.green, c.blue);
  }

 private slots:
  void init() {
    Start(QSize(1200, 800));
    form = Open<frmVuvezOver>(kVuvezOverKey, "frmVuvezOver");
    QVERIFY(form);
    // Runs the event loop briefly so that pending show and layout events are handled before a test
    // starts.
    QTest::qWait(1);
  }
  void cleanup() {
    form = nullptr;
    Stop();
  }

  void limitDialogShowsTheLimitAndRefusesBadOnes() {
    frmVuvezOverPreferences* dialog = openLimitDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QString("VuvezOver"));
    QVERIFY(dialog->windowFlags() & Qt::Tool);
    QCOMPARE(dialog->palette().color(QPalette::Window), QColor(250, 250, 200));
    QCOMPARE(dialog->lblCurrentMaxStages->text(), QString("50"));
    QCOMPARE(dialog->txtNewMaxStages->text(), QString());
    // A second request brings the same dialog forward.
    QCOMPARE(openLimitDialog(), dialog);

    const std::pair<const char*, const char*> refused[] = {
        {"", "Input not optional"},
        {"lots", "Input must be numeric value"},
        {"0", "Input cannot be zero"},
        {"-5", "Input value too low. Must be >  1"},
        {"0.4", "Input value too low. Must be >  1"},
        {"40000", "Input value too high.  Must be <  32767"},
    };
    for (auto [text, message] : refused) {
      // Empties the record before each entry, so that the single box and single ding belong to
      // this entry alone.
      ui->Clear();
      dialog->txtNewMaxStages->setText(text);
      QTest::mouseClick(dialog->Command2, Qt::LeftButton);
      QCOMPARE(ui->boxes().size(), size_t(1));
      QCOMPARE(ui->boxes()[0].text, std::string(message));
      QCOMPARE(ui->boxes()[0].title, std::string("Oops... Invalid input."));
      QCOMPARE(Dings(), 1);
      QCOMPARE(rafton::platform::BoxBackColor(dialog->txtNewMaxStages), rafton::platform::kBadInputColor);
      QCOMPARE(int(rafton::MaxStages), 50);
      QVERIFY(dialog->isVisible());
    }
    // Typing clears the mark.
    QTest::keyClicks(dialog->txtNewMaxStages, "2");
    QCOMPARE(rafton::platform::BoxBackColor(dialog->txtNewMaxStages), rafton::platform::kBoxColor);

    const QString dir = ScreenshotDir();
    if (!dir.isEmpty()) dialog->grab().save(dir + "/cascade_limit_dialog.png");

    // Cancel keeps the limit and releases the dialog.
    QTest::mouseClick(dialog->cmdCancelMaxStages, Qt::LeftButton);
    // The release is checked only after Flush, and dialog is not used again from here on.
    Flush();
    QVERIFY(!form->MaxStagesDialog());
    QCOMPARE(int(rafton::MaxStages), 50);
  }

  void aNewLimitCountsFromTheNextRequest() {
    frmVuvezOverPreferences* dialog = openLimitDialog();
    dialog->txtNewMaxStages->setText("32767");
    QTest::mouseClick(dialog->Command2, Qt::LeftButton);
    Flush();
    QVERIFY(!form->MaxStagesDialog());
    QCOMPARE(int(rafton::MaxStages), 32767);

    // The next showing starts fresh with the limit in force.
    dialog = openLimitDialog();
    QCOMPARE(dialog->lblCurrentMaxStages->text(), QString("32767"));
    QCOMPARE(dialog->txtNewMaxStages->text(), QString());
    // A limit below the grid's stages: the grid stays, the next calculation
    // reports the limit.
    dialog->txtNewMaxStages->setText("5.5");
    QTest::mouseClick(dialog->Command2, Qt::LeftButton);
    Flush();
    // 5.5 is a tie and goes to the even 6. The grid keeps its nine columns, two for labels and
    // seven for stages, so it now holds one stage more than the limit allows.
    QCOMPARE(int(rafton::MaxStages), 6);
    QCOMPARE(form->grdVuvezOver->Cols(), 9);
    QVERIFY(ui->boxes().empty());
    // F4 asks for a calculation, and this is the first point at which the seven stages are held
    // against the limit of 6.
    QTest::keyClick(form->grdVuvezOver, Qt::Key_F4);
    QCOMPARE(ui->boxes().size(), size_t(1));
    QCOMPARE(ui->boxes()[0].text, std::string(cc::kStageCountMessage));
  }

  void colorDialogMapsItsOptions() {
    frmSensColor* dialog = openColorDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QString());
    QCOMPARE(dialog->optColor.size(), 6);
    const QStringList captions{"0%  (no color)", "20%", "40%  (default)", "60%", "80%", "100%"};
    const float factors[] = {0.0f, 0.2f, 0.4f, 0.5f, 0.6f, 1.0f};
    for (int i = 0; i < 6; ++i) {
      QCOMPARE(dialog->optColor[i]->text(), captions[i]);
      QCOMPARE(dialog->optColor[i]->objectName(), QString("optColor(%1)").arg(i));
    }
    QVERIFY(dialog->optColor[2]->isChecked());
    const QString dir = ScreenshotDir();
    if (!dir.isEmpty()) dialog->grab().save(dir + "/cascade_color_dialog.png");

    for (int i = 0; i < 6; ++i) {
      pick(dialog->optColor[i]);
      QVERIFY(dialog->optColor[i]->isChecked());
      // The click alone changes the shared intensity; neither button has been pressed yet.
      QCOMPARE(rafton::SensColorIntensity, factors[i]);
    }

    // "60%" and Set and Return: hidden, and the shading redrawn at 0.5.
    pick(dialog->optColor[3]);
    // The intensity is already 0.5 here, but the cell still has its 0.4 shade because nothing has
    // redrawn it.
    QCOMPARE(firstShade(), shadeAt(0.4f));
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(firstShade(), shadeAt(0.5f));
    // Proves that the two shades differ for this stage. If they were equal, the comparison before
    // it would pass without any redraw.
    QVERIFY(firstShade() != shadeAt(0.4f));

    // No colour: every shade is white.
    QCOMPARE(openColorDialog(), dialog);
    QVERIFY(dialog->optColor[3]->isChecked());  // hidden, it kept its choice
    pick(dialog->optColor[0]);
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    // Columns 2 to 8 are the seven stages, and rows 14 to 16 hold their sensitivities.
    for (int c = 2; c <= 8; ++c)
      for (int r = 14; r <= 16; ++r) QCOMPARE(form->grdVuvezOver->CellBackColor(r, c), QColor(Qt::white));

    // "100%" and Cancel: in force, shown at the next calculation.
    openColorDialog();
    pick(dialog->optColor[5]);
    QTest::mouseClick(dialog->Command2, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // Cancel hides the dialog but does not take the choice back. The cells stay white from the 0%
    // redraw until F4 calculates again.
    QCOMPARE(rafton::SensColorIntensity, 1.0f);
    QCOMPARE(firstShade(), QColor(Qt::white));
    QTest::keyClick(form->grdVuvezOver, Qt::Key_F4);
    QCOMPARE(firstShade(), shadeAt(1.0f));

    // The close box releases it; the next one starts at the default.
    dialog->close();
    // Closing differs from the two buttons, which only hide the dialog and so keep its chosen
    // option.
    Flush();
    QVERIFY(!form->SensColorDialog());
    QVERIFY(openColorDialog()->optColor[2]->isChecked());
  }

  void dialogsCloseWithTheCascadeWindow() {
    openLimitDialog();
    frmSensColor* color = openColorDialog();
    // Moves the intensity away from its default, so that finding 0.4 in the new window further
    // down proves a reset.
    pick(color->optColor[5]);
    QCOMPARE(TopLevelCount("frmVuvezOverPreferences"), 1);
    QCOMPARE(TopLevelCount("frmSensColor"), 1);
    // Both dialogs are still open at this point, so they have to go down together with the window
    // that opened them.
    QTest::mouseClick(form->cmdReturnMainMenu, Qt::LeftButton);
    Flush();
    QVERIFY(!frame->FindForm("frmVuvezOver"));
    QCOMPARE(TopLevelCount("frmVuvezOverPreferences"), 0);
    QCOMPARE(TopLevelCount("frmSensColor"), 0);
    QVERIFY(!frame->FindForm("frmVuvezOver"));

    // A new window starts with the load's values, and so does its dialog.
    form = Open<frmVuvezOver>(kVuvezOverKey, "frmVuvezOver");
    QVERIFY(form);
    QCOMPARE(rafton::SensColorIntensity, 0.4f);
    QCOMPARE(int(rafton::MaxStages), 50);
    QVERIFY(openColorDialog()->optColor[2]->isChecked());
  }
};

QTEST_MAIN(CascadeDialogsTest)
#include "tst_cascade_dialogs.moc"
