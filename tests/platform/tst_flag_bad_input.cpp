#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

#include <memory>
#include <optional>
#include <string>

#include "library/seams.h"
#include "library/shared_state.h"
#include "library/validation.h"
#include "platform/flag_bad_input.h"
#include "platform/ui_backends.h"

namespace pf = rafton::platform;

namespace {

std::string TextOf(const QLineEdit* box) { return box->text().toStdString(); }

// What a window does with the verdict on its box: a failed check flags the
// box, and the other box of a ratio with it, and is refused.
bool Passes(const rafton::FieldCheck& verdict, QLineEdit* box, QLineEdit* partner = nullptr) {
  if (verdict) return true;
  pf::FlagBadInput(box, verdict.message, partner);
  return false;
}

bool Validated(QLineEdit* box, bool blankAllowed) {
  return Passes(rafton::ValidateInput(TextOf(box), blankAllowed, "."), box);
}
bool InRange(QLineEdit* box, double minimum, double maximum, bool zeroAllowed) {
  return Passes(rafton::CheckRange(TextOf(box), minimum, maximum, zeroAllowed, "."), box);
}
bool RatioInRange(QLineEdit* box1, QLineEdit* box2, double minRatio, double maxRatio, bool unityAllowed,
                  const std::optional<std::string>& name1 = std::nullopt,
                  const std::optional<std::string>& name2 = std::nullopt) {
  return Passes(rafton::CheckRatio(TextOf(box1), TextOf(box2), minRatio, maxRatio, unityAllowed, ".", name1, name2),
                box1, box2);
}

}  // namespace

// A window with a pair of boxes, as a line calculator has for W and H.
class FlagBadInputTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QWidget> window;
  QLineEdit* txtW = nullptr;
  QLineEdit* txtH = nullptr;
  QLineEdit* txtOther = nullptr;
  std::unique_ptr<rafton::UiRecorder> ui;

 private slots:
  void init() {
    rafton::InitSharedState(QCoreApplication::applicationDirPath().toStdString(), ".");
    ui = std::make_unique<rafton::UiRecorder>();
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    txtW = new QLineEdit(window.get());
    txtH = new QLineEdit(window.get());
    txtOther = new QLineEdit(window.get());
    txtW->setObjectName("txtW");
    txtH->setObjectName("txtH");
    for (QLineEdit* box : {txtW, txtH, txtOther}) layout->addWidget(box);
    pf::WhitenOnChange(txtW, txtH);
    pf::WhitenOnChange(txtH, txtW);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get(), 30000));
    txtOther->setFocus();
    QTRY_VERIFY(txtOther->hasFocus());
  }

  void cleanup() {
    window.reset();
    ui.reset();
  }

  void badBoxTurnsYellowWithFocusAndSelectedText() {
    txtW->setText("12a");
    QCOMPARE(pf::BoxBackColor(txtW), pf::kBoxColor);
    QVERIFY(!Validated(txtW, false));

    QCOMPARE(pf::BoxBackColor(txtW), QColor(255, 255, 0));
    QVERIFY(txtW->hasFocus());
    QCOMPARE(txtW->selectedText(), QString("12a"));
    QCOMPARE(pf::BoxBackColor(txtH), pf::kBoxColor);

    QCOMPARE(ui->boxes().size(), std::size_t{1});
    QCOMPARE(ui->boxes()[0].text, std::string("Input must be numeric value"));
    QCOMPARE(ui->boxes()[0].title, std::string("Oops... Invalid input."));
    QVERIFY(ui->boxes()[0].icon == rafton::MsgIcon::Exclamation);
    QCOMPARE(ui->waves(), std::vector<std::string>{"ding.wav"});
  }

  void afterTheRealBoxClosesTheBadBoxStillHasFocusAndSelection() {
    pf::InstallQtUiBackends();  // the Qt message box instead of the recorder's
    // Silent: this case is about the box, and Qt Multimedia 6.4's sample cache
    // can deadlock the test program's exit while its loader thread still runs.
    rafton::SoundOn = false;
    QString seenTitle, seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      seenTitle = box->windowTitle();
      seenText = box->text();
      seenIcon = box->icon();
      box->button(QMessageBox::Ok)->click();
    });
    txtW->setText("-3");
    QVERIFY(!InRange(txtW, 0, 1e300, true));
    QCOMPARE(seenTitle, QString("Oops... Invalid input."));
    QCOMPARE(seenText, QString("Input value too low. Must be > or =  0"));
    QCOMPARE(seenIcon, QMessageBox::Warning);
    // The offscreen platform has no window manager to give the window back its
    // activation when the box closes; the window keeps the bad box as the one
    // to focus then.
    QCOMPARE(window->focusWidget(), txtW);
    window->activateWindow();
    QTRY_VERIFY(txtW->hasFocus());
    QCOMPARE(txtW->selectedText(), QString("-3"));
    QCOMPARE(pf::BoxBackColor(txtW), pf::kBadInputColor);
  }

  void goodBoxesPassUntouched() {
    txtW->setText("2.5");
    txtH->setText("0.5");
    QVERIFY(Validated(txtW, false));
    QVERIFY(InRange(txtW, 1e-300, 1e300, false));
    QVERIFY(RatioInRange(txtW, txtH, 0.05, 20, false, "W", "H"));
    QVERIFY(ui->boxes().empty());
    QVERIFY(ui->waves().empty());
    QVERIFY(txtOther->hasFocus());
    QCOMPARE(pf::BoxBackColor(txtW), pf::kBoxColor);
  }

  void rangeFailureNamesTheBound() {
    txtH->setText("0.25");
    QVERIFY(!InRange(txtH, 0.5, 10, false));
    QCOMPARE(ui->boxes().at(0).text, std::string("Input value too low. Must be >  .5"));
    QVERIFY(txtH->hasFocus());
    QCOMPARE(pf::BoxBackColor(txtH), pf::kBadInputColor);
  }

  void ratioFailureMarksBothAndFocusesTheSecond() {
    txtW->setText("100");
    txtH->setText("1");
    QVERIFY(!RatioInRange(txtW, txtH, 0.05, 20, true, "W", "H"));
    QCOMPARE(pf::BoxBackColor(txtW), pf::kBadInputColor);
    QCOMPARE(pf::BoxBackColor(txtH), pf::kBadInputColor);
    QVERIFY(txtH->hasFocus());
    QCOMPARE(txtH->selectedText(), QString("1"));
    QCOMPARE(ui->boxes().size(), std::size_t{1});
    QCOMPARE(ui->boxes()[0].text, std::string("Ratio W / H must be <  20"));

    // Typing into either box of the pair whitens both.
    QTest::keyClick(txtH, Qt::Key_2);
    QCOMPARE(txtH->text(), QString("2"));
    QCOMPARE(pf::BoxBackColor(txtW), pf::kBoxColor);
    QCOMPARE(pf::BoxBackColor(txtH), pf::kBoxColor);

    pf::FlagBadInput(txtW, "Ratio of highlighted fields cannot be unity", txtH);
    txtW->setText("7");  // a change by the program whitens as well
    QCOMPARE(pf::BoxBackColor(txtW), pf::kBoxColor);
    QCOMPARE(pf::BoxBackColor(txtH), pf::kBoxColor);
  }

  void zeroOverZeroIsRefused() {
    txtW->setText("0");
    txtH->setText("0");
    QVERIFY(!RatioInRange(txtW, txtH, 0.05, 20, true));
    QCOMPARE(ui->boxes().at(0).text, std::string("Ratio of highlighted fields must be >  .05"));
  }

  void soundOffStillShowsTheBox() {
    rafton::SoundOn = false;
    txtW->setText("   ");
    QVERIFY(!Validated(txtW, false));
    QCOMPARE(ui->boxes().at(0).text, std::string("Input not optional"));
    QVERIFY(ui->waves().empty());
    ui->Clear();
    QVERIFY(Validated(txtW, true));  // an optional box may stay blank
    QVERIFY(ui->boxes().empty());
  }
};

QTEST_MAIN(FlagBadInputTest)
#include "tst_flag_bad_input.moc"
