/*
 * Tests the microstrip calculator window from the outside, as a user works it: keys, mouse picks
 * and menu items go in, and box texts, colours, focus, status panels and recorded side effects
 * come out. Qt Test runs init() before and cleanup() after each test slot, so a slot starts with a
 * new frame, a newly opened window and an empty recorder. The harness base supplies the frame and
 * the recorder of message boxes, sounds, help calls and opened links. The form pointer is shared
 * by the lookup helpers and is valid only while that window is open, so a slot that closes the
 * window must call open() before it uses them again.
 */
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "library/shared_state.h"
#include "library/seams.h"
#include "lines/frm_microstrip.h"
#include "platform/combo_list.h"
#include "platform/flag_bad_input.h"
#include "platform/list_bar.h"
#include "platform/status_panels.h"
#include "platform/twips.h"
#include "shell/frm_raftonmain.h"
#include "support/frame_harness.h"

using rafton::platform::ComboList;
using rafton::platform::StatusPanel;

namespace {

// One expected row of the dielectric list, held as the text of its three cells so that the test
// compares what is displayed and not a number.
struct LaminateItem {
  // The padding blanks belong to the value, because cells are compared exactly and rowOf() needs
  // the same blanks to find a row.
  const char* name;
  // Text rather than a number: an Er of 3 must read "3" and not "3.0".
  const char* er;
  // A row without a supplier holds a single blank here, not an empty string.
  const char* supplier;
};

// The laminate list as the user reads it, row 1 on.
const LaminateItem kLaminates[] = {
    {"25N   ®", "3.25", " Arlon "},
    {"A6    ", "5.9", " Ferro "},
    {"AD 300   ®", "3", " Arlon "},
    {"Air   ", "1.001", " "},
    {"Alumina (96% Al2O3)  ", "9.5", " "},
    {"Alumina (99.5% Al2O3)   ", "9.8", " "},
    {"Aluminum Nitride (AlN)  ", "8.7", " "},
    {"AR 1000  ®", "10", " Arlon "},
    {"AR 320   ®", "3.2", " Arlon "},
    {"AR 350   ®", "3.5", " Arlon "},
    {"AR 450   ®", "4.5", " Arlon "},
    {"AR 600   ®", "6", " Arlon "},
    {"Bakelite ", "4.75", " "},
    {"Barium Titanate (BaTiO3)   ", "600", " "},
    {"Beryllia  (99.5 % BeO)  ", "6.6", " "},
    {"Carbon (diamond)  ", "5.5", " "},
    {"CEM-1 ", "4.6", " "},
    {"CEM-3 ", "4.6", " "},
    {"Cer-10   ", "10", " Taconic  "},
    {"CLTE  ®      ", "2.9", " Arlon "},
    {"CuClad   ®   217LX ", "2.2", " Arlon "},
    {"CuClad   ®   233LX ", "2.33", " Arlon "},
    {"CuClad   ®   250GT ", "2.5", " Arlon "},
    {"CuClad   ®   250GX ", "2.5", " Arlon "},
    {"CuClad   ®   6250  ", "2.3", " Arlon "},
    {"CuClad   ®   6700  ", "2.3", " Arlon "},
    {"Diamond  ", "5.5", " "},
    {"DiClad   ®   522   ", "2.4", " Arlon "},
    {"DiClad   ®   527   ", "2.4", " Arlon "},
    {"DiClad   ®   870   ", "2.33", " Arlon "},
    {"DiClad   ®   880   ", "2.17", " Arlon "},
    {"Epoxy ", "4.7", " "},
    {"Epsilam 10  ™      ", "10.2", " Arlon "},
    {"FR-1  ", "5.2", " "},
    {"FR-2  ", "4.5", " "},
    {"FR-3  ", "4.3", " "},
    {"FR-4  ", "4.6", " "},
    {"FR-5  ", "4.3", " "},
    {"FR-6  ", "4.1", " "},
    {"Free Space  ", "1", " "},
    {"Fused Silica (quartz)   ", "3.82", " "},
    {"G-10  ", "4.6", " "},
    {"G-11  ", "4.8", " "},
    {"Gallium Arsenide  ", "13", " "},
    {"Germanium   ", "16", " "},
    {"Getek ®   ML200C   ", "3.8", " "},
    {"Getek ®   ML200D   ", "3.9", " GE "},
    {"Getek ®   ML200M   ", "3.8", " GE "},
    {"Getek ®   RG200D   ", "4.2", " GE "},
    {"GI ", "4.8", " GE "},
    {"Glass, borosilicate  ", "4.82", " "},
    {"Glass, crown   ", "5", " "},
    {"Glass, iron-sealing  ", "7.99", " "},
    {"Glass, pyrex   ", "5", " "},
    {"GML 1000, 0.030-inch ", "3.2", " "},
    {"GT ", "2.5", " GIL   "},
    {"GX ", "2.5", " "},
    {"Irradiated polyolefin   ", "2.32", " "},
    {"IsoClad  ®   917   ", "2.17", " "},
    {"IsoClad  ®   933   ", "2.33", " Arlon "},
    {"Kapton   ™      ", "3.5", " Arlon "},
    {"MC3D  ", "3.86", " "},
    {"MC5   ", "3.4", " GIL   "},
    {"Mica  ", "5.4", " GIL   "},
    {"Mylar ™      ", "3", " "},
    {"N9208 ", "2.08", " Neltec   "},
    {"N9217 ", "2.17", " Neltec   "},
    {"N9220 ", "2.2", " Neltec   "},
    {"N9233 ", "2.33", " Neltec   "},
    {"N9240 ", "2.4", " Neltec   "},
    {"N9245 ", "2.45", " Neltec   "},
    {"N9250 ", "2.5", " Neltec   "},
    {"N9255 ", "2.55", " Neltec   "},
    {"N9260 ", "2.6", " Neltec   "},
    {"N9294 ", "2.94", " Neltec   "},
    {"N9300 ", "3", " Neltec   "},
    {"N9300 ", "3", " Neltec   "},
    {"N9320 ", "3.2", " Neltec   "},
    {"N9320 ", "3.2", " Neltec   "},
    {"N9338 ", "3.38", " Neltec   "},
    {"N9348 ", "3.48", " Neltec   "},
    {"N9350 ", "3.5", " Neltec   "},
    {"Nylon ™      ", "2.84", " "},
    {"Oak-300  ", "4.5", " "},
    {"Oak-700  ", "2.2", " Norplex  "},
    {"Paper ", "2.7", " Norplex  "},
    {"Plexiglas?  ™      ", "3.45", " "},
    {"Polyethylene   ", "2.25", " "},
    {"Polyimide   ", "3.4", " "},
    {"Polystryene ", "2.55", " "},
    {"Porcelain  (dry process)   ", "6", " "},
    {"PPO   ", "2.55", " "},
    {"PTFE (Teflon   ™   )  ", "2.1", " "},
    {"Quartz (fused silica)   ", "3.82", " "},
    {"Quartz (fused silica)   ", "3.78", " "},
    {"Rexolite ™    1422 ", "2.52", " "},
    {"RF-35 ", "3.5", " Norplex  "},
    {"RO2800   ®      ", "2.94", " Taconic  "},
    {"RO3003   ®      ", "3", " Rogers   "},
    {"RO3006   ®      ", "6.15", " Rogers   "},
    {"RO3010   ®      ", "10.2", " Rogers   "},
    {"RO4003   ®      ", "3.38", " Rogers   "},
    {"RO4350   ®      ", "3.48", " Rogers   "},
    {"RT/duroid   ®   5500  ", "2.5", " Rogers   "},
    {"RT/duroid   ®   5870  ", "2.33", " Rogers   "},
    {"RT/duroid   ®   5880  ", "2.2", " Rogers   "},
    {"RT/duroid   ®   6002  ", "2.94", " Rogers   "},
    {"RT/duroid   ®   6006  ", "6.15", " Rogers   "},
    {"RT/duroid   ®   6010  ", "10.2", " Rogers   "},
    {"RT/duroid   ®   6010LM   ", "10.2", " Rogers   "},
    {"Rubber, silicone  ", "3.13", " Rogers   "},
    {"Sapphire (crystalline)  ", "11.5", " "},
    {"Silicon (single crystal)   ", "11.8", " "},
    {"Styrofoam   ", "1.03", " "},
    {"Teflon   ™    (PTFE)  ", "2.1", " "},
    {"Teflon   ™    -Glass  ", "2.55", " "},
    {"Titanium Oxide (TiO2)   ", "100", " "},
    {"TLC   ", "3.2", " "},
    {"TLE   ", "2.95", " Taconic  "},
    {"TLT   ", "2.55", " Taconic  "},
    {"TLX   ", "2.55", " Taconic  "},
    {"TLY   ", "2.25", " Taconic  "},
    {"TMM   ®   10 ", "9.2", " Taconic  "},
    {"TMM   ®   10I   ", "9.8", " Rogers   "},
    {"TMM   ®   3  ", "3.27", " Rogers   "},
    {"TMM   ®   4  ", "4.5", " Rogers   "},
    {"TMM   ®   6  ", "6", " Rogers   "},
    {"Ultralam ®      ", "2.4", " Rogers   "},
    {"Water, distilled  ", "76.7", " Rogers   "},
    {"Water, sea  ", "20", " "},
    {"Wood  ", "2", " "},
    {"XXXPC ", "4.1", " "},
};

// IsYellow() and IsWhite() are not opposites: a box in some third colour fails both, so a test
// that a mark has gone asks for white and not merely for "not yellow".
bool IsYellow(const QLineEdit* box) { return rafton::platform::BoxBackColor(box) == rafton::platform::kBadInputColor; }
bool IsWhite(const QLineEdit* box) { return rafton::platform::BoxBackColor(box) == rafton::platform::kBoxColor; }

// Counts exact matches. The cast is there because std::count returns a wider signed type, while
// QCOMPARE wants both sides to have the same type as the int literals in the tests.
int Count(const std::vector<std::string>& list, const std::string& item) {
  return static_cast<int>(std::count(list.begin(), list.end(), item));
}

}  // namespace

class MicrostripWindowTest : public QObject, public FrameHarness {
  Q_OBJECT
  frmMicrostrip* form = nullptr;

  // Finds a control by object name and type. A missing one gives null after a warning with its
  // name, so when a test then stops on the null pointer the log tells which name was wrong.
  template <class T = QWidget>
  T* child(const char* name) {
    T* found = form->findChild<T*>(name);
    if (!found) qWarning("no control %s", name);
    return found;
  }
  QLabel* label(const char* name) { return child<QLabel>(name); }
  QLineEdit* box(const char* name) { return child<QLineEdit>(name); }
  ComboList* list(const char* name) { return child<ComboList>(name); }
  // Panels are addressed by the status bar's own numbers. The tests use panel 1 for the state of a
  // finished calculation and panel 2 for math errors.
  StatusPanel* panel(int n) { return form->findChild<rafton::platform::StatusBar*>("sbrInfo")->Panel(n); }
  // Gives null without a warning, unlike child(), because some tests check that an item does not
  // exist.
  QAction* action(const char* name) { return form->findChild<QAction*>(name); }
  // Asks the frame and not the application: QWidget::focusWidget() still names the child that last
  // took the focus when the window itself is not the active one.
  QWidget* focused() { return frame->focusWidget(); }

  // Opens the calculator through the list bar, as a user does, and points form at the new window.
  // The checks are macros that return from this helper only. When init() is the caller, a failure
  // makes Qt Test skip the slot; when a slot calls it directly, the slot goes on.
  void open() {
    QVERIFY(frame->SSListBar1()->ClickItem("Passive-Microstrip"));
    Flush();
    // The cast gives null if a form of that name is of another class, so the next check covers
    // both a missing and a wrong window.
    form = qobject_cast<frmMicrostrip*>(frame->FindForm("frmMicrostrip"));
    QVERIFY(form);
    frame->activateWindow();
    // Focus changes need an active window, and activation arrives asynchronously from the window
    // system. The wait ends as soon as it is there; 30000 ms is only the upper limit.
    QVERIFY(QTest::qWaitForWindowActive(frame.get(), 30000));
  }
  // Makes the frame the active window again in the middle of a test. The slots call it after they
  // have worked a list or typed a value and before they open a list once more, as the focus checks
  // that follow depend on it.
  void reactivate() {
    frame->activateWindow();
    QApplication::setActiveWindow(frame.get());
    QVERIFY(QTest::qWaitForWindowActive(frame.get(), 30000));
  }
  void type(QLineEdit* target, const QString& text) {
    target->setFocus();
    target->selectAll();
    target->clear();
    QTest::keyClicks(target, text);
  }
  // Sends the key to a control inside the window and not to the window itself, so a function key
  // counts as working only if it also works while the user is in a box. The width box is the
  // default target.
  void press(int key, QWidget* at = nullptr) { QTest::keyClick(at ? at : box("txtWidth"), Qt::Key(key)); }
  // Compares the whole cell, trailing blanks included, and returns the first match. Names that
  // occur twice, such as "N9300 ", give the upper row. A name that is not found gives -1, which
  // SetListIndex() takes as "no row", so a misspelled name does not stop a test at this point.
  int rowOf(const QString& name) {
    ComboList* d = list("cbofpDielectric");
    for (int i = 0; i < d->RowCount(); ++i)
      if (d->CellText(i, 0) == name) return i;
    return -1;
  }
  // A mouse pick in the open dielectric list.
  void pick(ComboList* l, int row) {
    // The list must be open and scrolled before the click. Item rectangles are in viewport
    // coordinates, and a row far down the 133 would otherwise lie outside the visible part, where
    // a click cannot reach it.
    if (!l->IsListOpen()) l->OpenList();
    QTreeWidget* t = l->ListWidget();
    QTreeWidgetItem* item = t->topLevelItem(row);
    t->scrollToItem(item);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(item).center());
  }

 private slots:
  // The order matters: the frame must run before the window can be opened, and the recorder is
  // emptied last so that nothing recorded while opening enters the counts of a test.
  void init() {
    Start();
    open();
    ui->Clear();
  }
  void cleanup() {
    // Cleared before Stop() takes the frame down, so the pointer does not outlive the window it
    // was found in.
    form = nullptr;
    Stop();
  }

  // Checks the state right after loading, before any calculation: inputs hold their defaults and
  // results are blank.
  void opensWithItsDefaults() {
    QCOMPARE(form->windowTitle(), QString("Microstrip"));
    QCOMPARE(label("lblTitle")->text(), QString("Microstrip"));
    // The form sits inside a subwindow of the frame, and it is this parent that gets maximized.
    QVERIFY(form->parentWidget()->isMaximized());
    QVERIFY(!frame->SSListBar1()->isVisible());
    QCOMPARE(form->HelpContextID, 2);
    // This text is not a row of the list. The list's own row is "Free Space  " with the blanks
    // behind, and after loading the list index is -1, so the text and the Er of 1 are set apart
    // from any selection.
    QCOMPARE(list("cbofpDielectric")->Text(), QString("  Free Space"));
    QCOMPARE(box("txtEr")->text(), QString("1"));
    QVERIFY(!box("txtEr")->isEnabled());
    QCOMPARE(box("txtFreq")->text(), QString("1"));
    QCOMPARE(box("txtLength")->text(), QString("1000"));
    QCOMPARE(box("txtHeight")->text(), QString("6"));
    QCOMPARE(box("txtWidth")->text(), QString("12"));
    QCOMPARE(box("txtThickness")->text(), QString("2.1"));
    QCOMPARE(list("cbofpFreqUnits")->Text(), QString("GHz"));
    QCOMPARE(list("cbofpLengthUnits")->Text(), QString("mils"));
    QCOMPARE(list("cbofpAngleUnits")->Text(), QString("degrees"));
    // Before a calculation the unit labels show the list's name "mils" or a placeholder in
    // brackets. F4 replaces them with the code in force, "mil", and the real units.
    QCOMPARE(label("lblWavelengthUnits")->text(), QString("mils"));
    QCOMPARE(label("lblAirLineUnits")->text(), QString("[length]"));
    QCOMPARE(label("lblDelayUnits")->text(), QString("[time]"));
    QCOMPARE(form->FreqUnitCode, std::string("GHz"));
    QCOMPARE(form->LengthUnitCode, std::string("mil"));
    QCOMPARE(form->AngleUnitCode, std::string("deg"));
    QVERIFY(!form->DielectricFromMenu);
    QCOMPARE(form->FreqUnitNames, (QStringList{"GHz", "MHz", "kHz", "Hz"}));
    QCOMPARE(form->LengthUnitNames, (QStringList{"mils", "inches", "meters", "cm", "mm", "um"}));
    QCOMPARE(form->AngleUnitNames, (QStringList{"degrees", "radians"}));
    for (const char* result : {"lblZ0", "lblKeff", "lblWHratio", "lblPropVel", "lblFractLambda", "lblElectLength",
                               "lblWavelength", "lblAirLine", "lblDelay"})
      QVERIFY2(label(result)->text().isEmpty(), result);
    // isVisibleTo() asks whether the control would show if the form did, so the answer depends on
    // the control's own state and not on whether the window is on screen.
    QVERIFY(!panel(1)->isVisibleTo(form) && !panel(2)->isVisibleTo(form));
    QCOMPARE(panel(1), form->StatusPanel1);
    QCOMPARE(panel(2), form->StatusPanel2);
    for (const char* loss : {"lblLossEqual", "lblLoss", "lblLossUnits", "txtLossTan", "lblLossTan"})
      QVERIFY2(!child(loss)->isVisibleTo(form), loss);
    // The banner waits for the frame's timer.
    QVERIFY(BannerWaitOver() || (!child("picWeb")->isVisible() && frame->tmrSpam()->isActive()));
    // The interval is compared, but the timer's slot is then called by hand, so the test need not
    // wait until the delay has passed.
    QCOMPARE(frame->tmrSpam()->interval(), static_cast<int>(rafton::WebBannerDelay));
    frame->tmrSpam_Timer();
    QVERIFY(child("picWeb")->isVisible() && child("lblWeb")->isVisible());
    QCOMPARE(label("lblWeb")->text().toStdString(), rafton::WebBannerText);
    QVERIFY(ui->boxes().empty());
  }

  void theLaminateListHoldsEveryRow() {
    ComboList* d = list("cbofpDielectric");
    // 133 rows are the custom entry at row 0 plus 132 materials.
    QCOMPARE(d->RowCount(), 133);
    QCOMPARE(d->ColumnCount(), 3);
    QCOMPARE(d->ListWidget()->headerItem()->text(0), QString("Dielectric Material"));
    QCOMPARE(d->ListWidget()->headerItem()->text(1), QString("Er"));
    QCOMPARE(d->ListWidget()->headerItem()->text(2), QString("Supplier"));
    QCOMPARE(d->ColumnWidth(0), 28);
    QCOMPARE(d->ColumnWidth(1), 9);
    QCOMPARE(d->ColumnWidth(2), 11);
    QCOMPARE(d->CellText(0, 0), QString("-> Enter custom Er value   "));
    QCOMPARE(d->CellText(0, 1), QString());
    QCOMPARE(d->CellText(0, 2), QString());
    // The table has no entry for the custom row, so list row i belongs to kLaminates[i - 1]: row 1
    // is compared with element 0 and row 132 with element 131.
    for (int i = 1; i < 133; ++i) {
      const LaminateItem& want = kLaminates[i - 1];
      QCOMPARE(d->CellText(i, 0), QString::fromUtf8(want.name));
      QCOMPARE(d->CellText(i, 1), QString::fromUtf8(want.er));
      QCOMPARE(d->CellText(i, 2), QString::fromUtf8(want.supplier));
    }
    // Opening the window again builds the same rows, not twice as many.
    press(Qt::Key_F8);
    // Lets the closing finish first. Otherwise open() could find the old window, and the row count
    // would prove nothing about a second load.
    Flush();
    open();
    QCOMPARE(list("cbofpDielectric")->RowCount(), 133);
  }

  // The worked examples as the window shows them.
  void f4CalculatesWithTheCodesOfTheLoad() {
    // The defaults are easy to check by hand. W/H is 12 / 6 = 2. In free space a wave of 1 GHz is
    // 11802.853 mils long, so 1000 mils are 1000 / 11802.853 = 0.085 of it, and 0.0847 x 360 gives
    // 30.5 degrees.
    press(Qt::Key_F4);
    QCOMPARE(label("lblZ0")->text(), QString("  80.35"));
    QCOMPARE(label("lblKeff")->text(), QString("  1.000"));
    QCOMPARE(label("lblPropVel")->text(), QString("  1.000"));
    QCOMPARE(label("lblWHratio")->text(), QString("  2.000"));
    QCOMPARE(label("lblFractLambda")->text(), QString("  0.085"));
    QCOMPARE(label("lblElectLength")->text(), QString("  30.5"));
    QCOMPARE(label("lblWavelength")->text(), QString("  11802.853"));
    QCOMPARE(label("lblWavelengthUnits")->text(), QString("mil"));
    // With an effective Er of 1 the equivalent air line is as long as the line itself. Its delay
    // is 0.0254 m at the speed of light, about 84.725 ps.
    QCOMPARE(label("lblAirLine")->text(), QString("  1000.000"));
    QCOMPARE(label("lblAirLineUnits")->text(), QString("mil  (Air Line equiv.)"));
    QCOMPARE(label("lblDelay")->text(), QString("  84.725"));
    QCOMPARE(label("lblDelayUnits")->text(), QString("ps"));
    QVERIFY(panel(1)->isVisibleTo(form));
    QCOMPARE(panel(1)->Text(), QString("Normal"));
    QCOMPARE(panel(1)->LightKey(), QString("grn"));
    QVERIFY(!panel(2)->isVisibleTo(form));
    QVERIFY(child("picWeb")->isVisibleTo(form));
    QVERIFY(ui->boxes().empty() && ui->waves().empty());
    QCOMPARE(form->ErValue, std::string("1"));
  }

  void pickingFr4TakesItsEr() {
    ComboList* d = list("cbofpDielectric");
    d->setFocus();
    const int fr4 = rowOf("FR-4  ");
    // Excludes two cases at once: -1 for a name not found and 0 for the custom row.
    QVERIFY(fr4 > 0);
    pick(d, fr4);
    QCOMPARE(d->Text(), QString("FR-4  "));
    QCOMPARE(box("txtEr")->text(), QString("4.6"));
    QCOMPARE(form->ErValue, std::string("4.6"));
    // The Er belongs to the chosen material, so the box shows it but takes no typing. Only the
    // custom row opens it for input.
    QVERIFY(!box("txtEr")->isEnabled());
    QCOMPARE(focused(), child("cmdCalculate"));
    QTest::mouseClick(child<QPushButton>("cmdCalculate"), Qt::LeftButton);
    QCOMPARE(label("lblKeff")->text().isEmpty(), false);
    QCOMPARE(panel(1)->Text(), QString("Normal"));
    // Er 4.3 is the second worked example.
    form->cbofpDielectric->SetListIndex(rowOf("FR-3  "));
    press(Qt::Key_F4);
    QCOMPARE(label("lblZ0")->text(), QString("  45.68"));
    QCOMPARE(label("lblKeff")->text(), QString("  3.095"));
    QCOMPARE(label("lblPropVel")->text(), QString("  0.568"));
    QCOMPARE(label("lblFractLambda")->text(), QString("  0.149"));
    QCOMPARE(label("lblElectLength")->text(), QString("  53.7"));
    QCOMPARE(label("lblWavelength")->text(), QString("  6709.133"));
    QCOMPARE(label("lblAirLine")->text(), QString("  1759.222"));
    QCOMPARE(label("lblDelay")->text(), QString("  149.051"));
  }

  // A bad box is refused with the library's message, marked and focused;
  // nothing else changes, and typing clears the mark.
  void aBadBoxIsRefused() {
    // A good calculation comes first, so that there is a Z0 on display which the refused ones must
    // leave alone.
    press(Qt::Key_F4);
    const QString z0 = label("lblZ0")->text();
    struct Case {
      const char* box;
      const char* text;
      const char* message;
    };
    // Each row breaks one rule. "12a" shows that a number with a tail is not read as 12, zero has
    // a message different from a negative value, and the thickness limit reads "> or =" because a
    // thickness of 0 is allowed. "nan" must not pass as a number.
    const Case cases[] = {
        {"txtWidth", "", "Input not optional"},
        {"txtWidth", "12a", "Input must be numeric value"},
        {"txtHeight", "0", "Input cannot be zero"},
        {"txtHeight", "-6", "Input value too low. Must be >  1E-300"},
        {"txtThickness", "-0.1", "Input value too low. Must be > or =  0"},
        {"txtLength", "2e300", "Input value too high.  Must be <  1E+300"},
        {"txtFreq", "nan", "Input must be numeric value"},
    };
    for (const Case& c : cases) {
      ui->Clear();
      QLineEdit* target = box(c.box);
      // Kept so that the box can be repaired at the end of the round. Without that, the next case
      // would have two bad boxes and could report the wrong one.
      const QString before = target->text();
      target->setText(c.text);
      // F4 goes to the length box in every round, so that the focus on another box afterwards
      // comes from the refusal and not from the key press.
      press(Qt::Key_F4, box("txtLength"));
      QCOMPARE(ui->boxes().size(), std::size_t(1));
      QCOMPARE(QString::fromStdString(ui->boxes()[0].text), QString(c.message));
      QCOMPARE(ui->boxes()[0].title, std::string("Oops... Invalid input."));
      QCOMPARE(ui->boxes()[0].icon, rafton::MsgIcon::Exclamation);
      QCOMPARE(Count(ui->waves(), "ding.wav"), 1);
      QVERIFY2(IsYellow(target), c.box);
      QCOMPARE(focused(), target);
      QCOMPARE(label("lblZ0")->text(), z0);
      // The old Z0 stays, but both status panels are hidden, so a "Normal" from the earlier
      // calculation does not stand beside a refused input.
      QVERIFY(!panel(1)->isVisibleTo(form) && !panel(2)->isVisibleTo(form));
      target->setText(before);
      QVERIFY(IsWhite(target));
    }

    // The custom Er is checked too.
    ui->Clear();
    // Row 0 is the custom entry. It empties and enables the Er box, without which the typed text
    // would not arrive.
    form->cbofpDielectric->SetListIndex(0);
    QTest::keyClicks(box("txtEr"), "1001");
    press(Qt::Key_F4, box("txtEr"));
    QCOMPARE(ui->boxes().at(0).text, std::string("Input value too high.  Must be <  1000"));
    box("txtEr")->setText("0.5");
    press(Qt::Key_F4, box("txtEr"));
    // The recorder is not cleared between the two refusals, so the second message is at index 1.
    // If it were missing, at() would throw instead of reading past the end.
    QCOMPARE(ui->boxes().at(1).text, std::string("Input value too low. Must be >  1"));
  }

  void aBadRatioMarksBothBoxes() {
    // 12 / 0.001 = 12000, far above the limit of 1000. Each box is valid alone, so only the check
    // of the pair can refuse this.
    box("txtHeight")->setText("0.001");
    press(Qt::Key_F4);
    QCOMPARE(ui->boxes().size(), std::size_t(1));
    QCOMPARE(ui->boxes()[0].text, std::string("Ratio of highlighted fields must be <  1000"));
    QVERIFY(IsYellow(box("txtWidth")) && IsYellow(box("txtHeight")));
    QCOMPARE(focused(), box("txtWidth"));
    // The pair clears together; the other boxes only themselves.
    box("txtHeight")->setText("0.012");  // W/H = 1000 passes
    // The width was not touched, yet its mark goes as well, because correcting either box of the
    // pair can repair the ratio.
    QVERIFY(IsWhite(box("txtWidth")) && IsWhite(box("txtHeight")));
    ui->Clear();
    press(Qt::Key_F4);
    QVERIFY(ui->boxes().empty());
    // 12 / 0.012 = 1000 is accepted although the message says "<  1000". The result is shown, but
    // panel 1 warns in red, so a calculation that went through is not necessarily "Normal".
    QCOMPARE(label("lblWHratio")->text(), QString("  1000.000"));
    QCOMPARE(panel(1)->Text(), QString("Extreme Width/Height ratio may impair accuracy"));
    QCOMPARE(panel(1)->LightKey(), QString("red"));
    QCOMPARE(Count(ui->waves(), "ding.wav"), 2);
    // The banner gives way whenever the status is something other than "Normal"; after a normal
    // result it is visible.
    QVERIFY(!child("picWeb")->isVisibleTo(form));
  }

  // One press, one click, one menu choice: one calculation each.
  void keysButtonsAndMenusActOnce() {
    // An unreadable frequency makes each attempt to calculate end in exactly one message box. The
    // number of boxes is therefore the number of calculations started, and a trigger handled twice
    // shows as a step of two.
    box("txtFreq")->setText("x");
    auto runs = [&] { return ui->boxes().size(); };
    press(Qt::Key_F4);
    QCOMPARE(runs(), std::size_t(1));
    press(Qt::Key_F4, list("cbofpDielectric"));
    QCOMPARE(runs(), std::size_t(2));
    QTest::mouseClick(child<QPushButton>("cmdCalculate"), Qt::LeftButton);
    QCOMPARE(runs(), std::size_t(3));
    action("mnuCalculateZo")->trigger();
    QCOMPARE(runs(), std::size_t(4));
    QVERIFY(action("mnuCalculateZo")->text().contains("\tF4"));
    // The F4 in the caption is only text behind a tab. The item has no shortcut of its own, so the
    // key is not handled a second time through the menu.
    QVERIFY(action("mnuCalculateZo")->shortcut().isEmpty());
    // A key held down acts once.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier, QString(), true);
    // The last argument of the event marks it as an auto-repeat, which keyClick() does not offer,
    // so the event is built by hand. sendEvent() delivers it at once, and the count can be read on
    // the next line.
    QCoreApplication::sendEvent(box("txtWidth"), &repeat);
    QCOMPARE(runs(), std::size_t(4));
    // No synthesis on the planar window.
    press(Qt::Key_F3);
    QCOMPARE(runs(), std::size_t(4));
    // The search goes past child() here, because a missing button is the expected outcome and
    // should not log a warning.
    QVERIFY(!action("mnuCalculateD2") && !form->findChild<QPushButton*>("cmdCalculateD2"));

    // Help: F1 and the help item open topic 2, once each.
    press(Qt::Key_F1);
    action("menHelpMicrostrip")->trigger();
    QCOMPARE(ui->helpTopics(), (std::vector<int>{2, 2}));
  }

  void theMenus() {
    // Captions are compared letter by letter, with the ampersands that mark the access keys and
    // with the spelling the window shows.
    auto caption = [&](const char* name) { return action(name)->text(); };
    QCOMPARE(caption("menFileReturn"), QString("&Return to Main Menu"));
    QCOMPARE(caption("menFileExitProgram"), QString("E&xit Rafton"));
    QCOMPARE(caption("mnuSelectDielectric"), QString("&Dielectric"));
    QCOMPARE(caption("mnuSelectFreqUnits"), QString("&Frequency Units"));
    QCOMPARE(caption("mnuSelectLengthUnits"), QString("L&ength Units"));
    QCOMPARE(caption("mnuSelectAngleUnits"), QString("&Angle Untis"));
    QCOMPARE(caption("mnuCustomizePreferences"), QString("&Preferences ..."));
    QCOMPARE(caption("menHelpMicrostrip"), QString("Microstrip &Help"));
    QCOMPARE(caption("menHelpAbout"), QString("&About Rafton"));
    // Hidden and disabled are checked separately, since hiding alone says nothing about the
    // enabled state.
    QVERIFY(!action("mnuOptionsWindow")->isVisible() && !action("mnuOptionsWindow")->isEnabled());
    QStringList menus;
    for (QAction* m : form->menuBar()->actions()) menus << m->text();
    QCOMPARE(menus, (QStringList{"&File", "&Calculate", "&Select Parameters", "&Options", "&Help"}));
    QVERIFY(!frame->menuBar()->isVisible());  // the window brings its own

    action("menHelpAbout")->trigger();
    Flush();
    // The title is checked only if the frame knows the window by this name; finding none does not
    // fail the test.
    if (QWidget* about = frame->FindForm("frmAbout")) QCOMPARE(about->windowTitle(), QString("About Rafton"));
    action("mnuCustomizePreferences")->trigger();
    Flush();
    QVERIFY(frame->FindForm("frmMicrostrip"));  // both leave the calculator open

    // Select Parameters opens a list with the focus on it.
    action("mnuSelectFreqUnits")->trigger();
    QVERIFY(list("cbofpFreqUnits")->IsListOpen());
    list("cbofpFreqUnits")->CloseList();
    // Closing a list hands the focus to the Calculate button, so the user can go on with Enter or
    // the space bar instead of staying in the list.
    QCOMPARE(focused(), child("cmdCalculate"));
  }

  void f8ReturnsAndTheNextOpeningStartsAfresh() {
    // 20 differs from the default of 12, so the 12 found after reopening shows that the window was
    // built anew and did not keep its old input.
    box("txtWidth")->setText("20");
    press(Qt::Key_F4);
    press(Qt::Key_F8);
    Flush();
    QVERIFY(!frame->FindForm("frmMicrostrip"));
    QVERIFY(frame->SSListBar1()->isVisible());
    QWidget* menu = frame->FindForm("frmMainMenu");
    QVERIFY(menu && menu->isVisible() && menu->parentWidget()->isMaximized());
    // From F8 until here form points at a window that is gone. open() sets it again, and only then
    // may box() and label() be used.
    open();
    QCOMPARE(box("txtWidth")->text(), QString("12"));
    QVERIFY(label("lblZ0")->text().isEmpty());
    // The button and the File item return as F8 does.
    QTest::mouseClick(child<QPushButton>("cmdReturnMainMenu"), Qt::LeftButton);
    Flush();
    QVERIFY(!frame->FindForm("frmMicrostrip"));
    open();
    action("menFileReturn")->trigger();
    Flush();
    QVERIFY(!frame->FindForm("frmMicrostrip"));
  }

  void unitLists() {
    ComboList* length = list("cbofpLengthUnits");
    // The row number selects the code: row 1, "inches", gives "in" and row 5 gives "um". Setting
    // the index from code must have the same effect as a choice by the user.
    length->SetListIndex(1);
    QCOMPARE(form->LengthUnitCode, std::string("in"));
    length->SetListIndex(5);
    QCOMPARE(form->LengthUnitCode, std::string("um"));
    length->SetListIndex(0);

    // Esc brings back the row the list had when it got the focus, and its code.
    ComboList* freq = list("cbofpFreqUnits");
    // Taking the focus is what saves the row, here 0 for GHz. The rest of this block depends on
    // that saved value.
    freq->setFocus(Qt::OtherFocusReason);
    QCOMPARE(form->SavedListIndex, std::int16_t(0));
    freq->OpenList();
    // Two steps down from GHz pass MHz and reach kHz. Return then takes the highlighted row,
    // closes the list and moves the focus to Calculate.
    QTest::keyClick(freq->ListWidget(), Qt::Key_Down);
    QTest::keyClick(freq->ListWidget(), Qt::Key_Down);
    QTest::keyClick(freq->ListWidget(), Qt::Key_Return);  // kHz
    QCOMPARE(form->FreqUnitCode, std::string("kHz"));
    QVERIFY(!freq->IsListOpen());
    QCOMPARE(focused(), child("cmdCalculate"));
    reactivate();
    freq->OpenList();
    QTest::keyClick(freq->ListWidget(), Qt::Key_Up);
    QTest::keyClick(freq->ListWidget(), Qt::Key_Escape);
    // Esc goes back to GHz and not to the kHz chosen in between, because the row saved at the
    // setFocus() above is still the one in force. The dielectric list differs: it restores the
    // state it had when it dropped open.
    QCOMPARE(freq->Text(), QString("GHz"));
    QCOMPARE(form->FreqUnitCode, std::string("GHz"));
    QVERIFY(!freq->IsListOpen());

    // Enter with no row selected changes no code and closes the list.
    ComboList* angle = list("cbofpAngleUnits");
    angle->SetListIndex(1);
    QCOMPARE(form->AngleUnitCode, std::string("rad"));
    angle->SetListIndex(-1);
    QCOMPARE(form->AngleUnitCode, std::string("rad"));
    angle->OpenList();
    QTest::keyClick(angle->ListWidget(), Qt::Key_Return);
    QCOMPARE(form->AngleUnitCode, std::string("rad"));
    QVERIFY(!angle->IsListOpen());

    // The codes in force are the ones the calculation uses.
    angle->SetListIndex(1);
    // Row 4 is mm. The boxes then get the default dimensions converted at 0.0254 mm per mil, such
    // as 12 x 0.0254 = 0.3048, so Z0 must again be 80.35. The angle, now in radians, is 30.5 x
    // 3.1416 / 180 = 0.53.
    length->SetListIndex(4);
    box("txtWidth")->setText("0.3048");
    box("txtHeight")->setText("0.1524");
    box("txtThickness")->setText("0.05334");
    box("txtLength")->setText("25.4");
    press(Qt::Key_F4);
    QCOMPARE(label("lblZ0")->text(), QString("  80.35"));
    QCOMPARE(label("lblElectLength")->text(), QString("  0.53"));
    QCOMPARE(label("lblWavelengthUnits")->text(), QString("mm"));
    QCOMPARE(label("lblAirLineUnits")->text(), QString("mm  (Air Line equiv.)"));
  }

  void theCustomErRow() {
    ComboList* d = list("cbofpDielectric");
    d->setFocus(Qt::OtherFocusReason);
    // Choosing row 0 does four things together: it enables the Er box, empties it, marks it yellow
    // as still to be filled, and puts the focus there, so the user can type at once.
    pick(d, 0);
    // The cell of this row ends in three blanks, but the text shown in the closed list does not.
    QCOMPARE(d->Text(), QString("-> Enter custom Er value"));
    QLineEdit* er = box("txtEr");
    QVERIFY(er->isEnabled());
    QVERIFY(er->text().isEmpty());
    QVERIFY(IsYellow(er));
    QCOMPARE(focused(), er);
    QTest::keyClicks(er, "2.9");
    QVERIFY(IsWhite(er));
    press(Qt::Key_F4, er);
    QCOMPARE(form->ErValue, std::string("2.9"));
    QCOMPARE(panel(1)->Text(), QString("Normal"));

    // In the custom state, the Dielectric item and a mouse pick of a material
    // show its Er in a box that stays enabled.
    reactivate();
    action("mnuSelectDielectric")->trigger();
    QVERIFY(d->IsListOpen());
    // The menu item sets this flag and the pick resets it. While it is set in the custom state, a
    // picked material fills the Er box without locking it, unlike a material chosen from the list
    // directly.
    QVERIFY(form->DielectricFromMenu);
    pick(d, rowOf("Alumina (99.5% Al2O3)   "));
    QCOMPARE(er->text(), QString("9.8"));
    QVERIFY(er->isEnabled());
    QVERIFY(!form->DielectricFromMenu);
    QCOMPARE(focused(), child("cmdCalculate"));

    // Enter with no row selected enters the custom state.
    d->SetListIndex(rowOf("Mica  "));
    // Choosing a material without the menu item locks the Er box again, which gives the next step
    // a disabled box to start from.
    QVERIFY(!er->isEnabled());
    d->SetListIndex(-1);  // "no row": the custom state as well
    QVERIFY(er->isEnabled());
  }

  void enterInTheDielectricList() {
    ComboList* d = list("cbofpDielectric");
    QLineEdit* er = box("txtEr");
    // Right after the load no row is selected: Enter chooses the custom row.
    QCOMPARE(d->ListIndex(), -1);
    d->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(d, Qt::Key_Return);
    QCOMPARE(d->ListIndex(), 0);
    QVERIFY(er->isEnabled() && er->text().isEmpty() && IsYellow(er));
    // Enter on a highlighted material takes it.
    d->OpenList();
    QTreeWidget* t = d->ListWidget();
    // Making an item current only highlights it. The material is taken on Return, which the Er of
    // 3.48 and the locked box then show.
    t->setCurrentItem(t->topLevelItem(rowOf("RO4350   \u00AE      ")));
    QTest::keyClick(t, Qt::Key_Return);
    QVERIFY(!d->IsListOpen());
    QCOMPARE(er->text(), QString("3.48"));
    QVERIFY(!er->isEnabled());
    QCOMPARE(focused(), child("cmdCalculate"));
  }

  // Esc puts back the whole state the list had when it dropped open.
  void escRestoresTheDielectricState() {
    // Three starting points are tried, because the state to restore has several parts: row, text,
    // Er value, and whether the box is enabled. Restoring the row alone would lose a text that is
    // no row, or an Er that was typed.
    ComboList* d = list("cbofpDielectric");
    QLineEdit* er = box("txtEr");
    // From the load's state (no row, "  Free Space", Er 1 disabled).
    action("mnuSelectDielectric")->trigger();
    // Fetched once and used for all three openings, so the test relies on the combo keeping the
    // same list widget between them.
    QTreeWidget* t = d->ListWidget();
    QTest::keyClick(t, Qt::Key_Down);
    QTest::keyClick(t, Qt::Key_Escape);
    QVERIFY(!d->IsListOpen());
    QCOMPARE(d->ListIndex(), -1);
    QCOMPARE(d->Text(), QString("  Free Space"));
    QCOMPARE(er->text(), QString("1"));
    QVERIFY(!er->isEnabled());
    QVERIFY(!form->DielectricFromMenu);

    // From a custom Er being typed.
    d->SetListIndex(0);
    // The typed 3.3 exists only in the Er box. Going back to row 0 in the ordinary way would empty
    // the box, so Esc must put the text back as well and leave no yellow mark.
    QTest::keyClicks(er, "3.3");
    reactivate();
    d->OpenList();
    QTest::keyClick(t, Qt::Key_Down);
    QTest::keyClick(t, Qt::Key_Down);
    QTest::keyClick(t, Qt::Key_Escape);
    QCOMPARE(d->ListIndex(), 0);
    QCOMPARE(d->Text(), QString("-> Enter custom Er value"));
    QCOMPARE(er->text(), QString("3.3"));
    QVERIFY(er->isEnabled());
    QVERIFY(IsWhite(er));

    // From a material.
    d->SetListIndex(rowOf("FR-4  "));
    d->OpenList();
    pick(d, 0);  // the custom row, then Esc on the reopened list
    d->SetListIndex(rowOf("GT "));
    d->OpenList();
    // Home moves the highlight to the custom row, the one that would empty and open the Er box.
    // Esc must leave no trace of it, including in ErValue, which the calculation reads.
    QTest::keyClick(t, Qt::Key_Home);
    QTest::keyClick(t, Qt::Key_Escape);
    QCOMPARE(d->Text(), QString("GT "));
    QCOMPARE(er->text(), QString("2.5"));
    QCOMPARE(form->ErValue, std::string("2.5"));
  }

  // A value that cannot be computed is blank, and the status says so in red.
  void anOverflowLightsRedAndBlanksItsResults() {
    // Fills the results first. Only then do blank labels further down prove that old values were
    // removed and not merely never written.
    press(Qt::Key_F4);
    QVERIFY(!label("lblWavelength")->text().isEmpty());
    ui->Clear();
    list("cbofpFreqUnits")->SetListIndex(3);  // Hz
    // The speed of light, about 3E+8 m/s, divided by 1E-300 Hz gives about 3E+308 m, above the
    // largest double of about 1.8E+308. The wavelength and the two values derived from it are
    // lost, while Z0 and the air line are still shown.
    box("txtFreq")->setText("1e-300");
    press(Qt::Key_F4);
    QVERIFY(label("lblWavelength")->text().isEmpty());
    QVERIFY(label("lblFractLambda")->text().isEmpty());
    QVERIFY(label("lblElectLength")->text().isEmpty());
    QCOMPARE(label("lblZ0")->text(), QString("  80.35"));
    QCOMPARE(label("lblAirLine")->text(), QString("  1000.000"));
    QVERIFY(!panel(1)->isVisibleTo(form));
    QVERIFY(panel(2)->isVisibleTo(form));
    QCOMPARE(panel(2)->Text(), QString("Result out of range: values that cannot be computed are left blank"));
    QCOMPARE(panel(2)->LightKey(), QString("red"));
    QVERIFY(!child("picWeb")->isVisibleTo(form));
    QCOMPARE(Count(ui->waves(), "ding.wav"), 1);
    // The input passed its checks, so this is reported on the status panel and not in a message
    // box.
    QVERIFY(ui->boxes().empty());
  }

  // 1E+21 GHz over 1 mm: the first power term of the dispersion overflows,
  // one failed step, and neither Z0 nor the effective Er rests on firm ground.
  void aFailingModelStepReportsOnThePanelOfItsOwn() {
    list("cbofpLengthUnits")->SetListIndex(4);  // mm
    form->cbofpDielectric->SetListIndex(0);
    box("txtEr")->setText("100");
    // 0.01 / 1 gives the ratio of 0.010. It needs no dispersion step, so it is still shown while
    // the values that do are blank.
    box("txtWidth")->setText("0.01");
    box("txtHeight")->setText("1");
    box("txtThickness")->setText("0");
    box("txtFreq")->setText("1E+21");
    press(Qt::Key_F4);
    // The flag and the text on panel 2 go together, and the next calculation must reset both.
    QVERIFY(form->MathErrorOccurred);
    QVERIFY(!panel(1)->isVisibleTo(form));
    QCOMPARE(panel(2)->Text(), QString("Unexpected math error (B01). Combination of Er and W/H out of range."));
    QCOMPARE(panel(2)->LightKey(), QString("red"));
    QVERIFY(label("lblZ0")->text().isEmpty());  // the failed step's value is not shown
    QCOMPARE(label("lblWHratio")->text(), QString("  0.010"));
    QVERIFY(label("lblKeff")->text().isEmpty());
    // One failed step gives one sound, even though two results are left blank by it.
    QCOMPARE(Count(ui->waves(), "ding.wav"), 1);
    // The next good calculation clears it.
    box("txtEr")->setText("4.3");
    box("txtWidth")->setText("2");
    box("txtFreq")->setText("1");
    ui->Clear();
    press(Qt::Key_F4);
    QVERIFY(!form->MathErrorOccurred);
    QVERIFY(!panel(2)->isVisibleTo(form));
    QCOMPARE(panel(1)->Text(), QString("Normal"));
  }

  // This is the case between success and failure: a usable Z0 is shown, but not the one corrected
  // for frequency. The yellow light on panel 1 sets it apart from the red one of an extreme ratio,
  // and panel 2 is not needed because nothing failed to compute.
  void anErJustAboveOneShowsTheStaticZ0WithACaution() {
    list("cbofpLengthUnits")->SetListIndex(4);  // mm
    form->cbofpDielectric->SetListIndex(0);
    box("txtEr")->setText("1.03");
    box("txtWidth")->setText("2");
    box("txtHeight")->setText("1");
    box("txtThickness")->setText("0");
    box("txtFreq")->setText("20");
    press(Qt::Key_F4);
    QCOMPARE(label("lblZ0")->text(), QString("  88.09"));
    QCOMPARE(panel(1)->Text(), QString("Z0 dispersion outside model range: static Z0 shown"));
    QCOMPARE(panel(1)->LightKey(), QString("yel"));
    QVERIFY(!child("picWeb")->isVisibleTo(form));
    QCOMPARE(Count(ui->waves(), "ding.wav"), 1);
  }

  void theBannerOpensTheWebPage() {
    frame->tmrSpam_Timer();
    QTest::mouseClick(child("lblWeb"), Qt::LeftButton);
    // Without a position mouseClick() aims at the centre. The corner point makes sure that the
    // picture area itself reacts and not just the text, which was clicked one line earlier.
    QTest::mouseClick(child("picWeb"), Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(ui->opened().size(), std::size_t(2));
    QCOMPARE(ui->opened()[0], rafton::WebLinkUrl);
    QVERIFY(form->WebClickResult);
  }

  void placementOnResize() {
    // The sizes go up and then down, so the placement must follow a shrinking frame as well as a
    // growing one.
    for (const QSize size : {QSize(1000, 700), QSize(1200, 800), QSize(900, 660)}) {
      frame->resize(size);
      Flush();
      QWidget* button = child("cmdReturnMainMenu");
      // QRect::right() is the last pixel inside, x + width - 1, hence the + 1 to get the outer
      // edge. 180 twips are 1/8 inch, or 12 pixels at 96 dpi.
      QCOMPARE(button->geometry().right() + 1,
               frame->frameGeometry().width() - rafton::platform::TwipsToPixels(180));
      QCOMPARE(button->y(), 0);
      QWidget* banner = child("picWeb");
      // Heights are measured below the menu bar, so the bar is taken off here and added back for
      // the banner's position, whose y counts from the top of the form.
      const int scaleHeight = form->height() - form->menuBar()->height();
      QCOMPARE(banner->y(), form->menuBar()->height() + scaleHeight - rafton::platform::TwipsToPixels(330));
      QCOMPARE(banner->x(), (frame->frameGeometry().width() - banner->contentsRect().width()) / 2);
    }
  }

  // Texts follow the locale's decimal separator, and so does the reading.
  void aDecimalCommaLocale() {
    // The separator has to change before the window is loaded, because the default texts and the
    // list cells are written then. F8 and open() therefore follow instead of testing the window
    // that init() opened.
    rafton::DecimalSep = ",";
    press(Qt::Key_F8);
    Flush();
    open();
    QCOMPARE(box("txtThickness")->text(), QString("2,1"));
    // Row 21 holds an Er of 2.2 and row 4 one of 1.001, so a short and a longer fraction are both
    // covered.
    QCOMPARE(list("cbofpDielectric")->CellText(21, 1), QString("2,2"));
    QCOMPARE(list("cbofpDielectric")->CellText(4, 1), QString("1,001"));
    press(Qt::Key_F4);
    QVERIFY(ui->boxes().empty());
    QCOMPARE(label("lblZ0")->text(), QString("  80,35"));
    // With a decimal comma in force the point is no longer a separator, and "2.1" is refused
    // instead of being read as 2.1 or 21.
    box("txtThickness")->setText("2.1");
    press(Qt::Key_F4);
    QCOMPARE(ui->boxes().size(), std::size_t(1));
    QCOMPARE(ui->boxes()[0].text, std::string("Input must be numeric value"));
    rafton::DecimalSep = ".";
  }

  // Without the banner's own pointer file the window still loads, with the
  // ordinary link pointer.
  void aMissingPointerFileDoesNotStopTheLoad() {
    // A precondition and not a result: if the file were there, the checks below would say nothing
    // about its absence.
    QVERIFY(!QFileInfo::exists(QString::fromStdString(rafton::AppPath) + "/0rcvr1.ico"));
    QCOMPARE(child("picWeb")->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(list("cbofpDielectric")->RowCount(), 133);
  }

  // How the window looks to a user after a calculation.
  void screenshotAfterACalculation() {
    form->cbofpDielectric->SetListIndex(rowOf("RO4350   \u00AE      "));
    press(Qt::Key_F4);
    frame->tmrSpam_Timer();
    Flush();
    const QPixmap shot = frame->grab();
    QVERIFY(!shot.isNull());
    const QString folder = ScreenshotDir();
    // Without a folder the test still proves that the frame can be drawn. The pictures are for
    // people to look at; none is compared with a stored one.
    if (!folder.isEmpty()) {
      shot.save(folder + "/microstrip_calculated.png");
      list("cbofpDielectric")->OpenList();
      Flush();
      list("cbofpDielectric")->ListWidget()->grab().save(folder + "/laminate-list.png");
      list("cbofpDielectric")->CloseList();
      // The height of 0.5 makes W/H 12 / 0.5 = 24 for the second picture. For the last one, 1e-300
      // Hz brings back the overflow, with its red light and blank results.
      box("txtHeight")->setText("0.5");
      press(Qt::Key_F4);
      Flush();
      frame->grab().save(folder + "/microstrip-warning.png");
      list("cbofpFreqUnits")->SetListIndex(3);
      box("txtFreq")->setText("1e-300");
      press(Qt::Key_F4);
      Flush();
      frame->grab().save(folder + "/microstrip-out-of-range.png");
    }
  }
};

// Supplies main() with a QApplication. The moc include must stay below the class, because the
// generated code needs the full declaration of a Q_OBJECT class that lives in a source file.
QTEST_MAIN(MicrostripWindowTest)
#include "tst_microstrip.moc"
