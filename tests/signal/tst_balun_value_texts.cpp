#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QtTest>
#include <vector>

#include "platform/form_parts.h"
#include "platform/twips.h"
#include "shell/frm_info.h"
#include "signal/frm_balun.h"
#include "signal/ui_balun_pictures.h"
#include "support/window_harness.h"

namespace {

// The box a label's text covers, wherever the label puts it.
QRectF TextBox(const QLabel* label) {
  const QSize size = label->fontMetrics().boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, label->text()).size();
  return QRectF(QStyle::alignedRect(Qt::LeftToRight, label->alignment(), size, label->geometry()));
}

const char* const kValues6[] = {"lblL1", "lblC1", "lblC2", "lblC3", "lblC4", "lblL2",
                                "lblResonantLC", "lblLoadLC", "lblRparallel"};
const char* const kValues4[] = {"lblL1_2", "lblC2_2", "lblC3_2", "lblL2_2",
                                "lblResonantLC_2", "lblLoadLC_2", "lblRparallel_2"};

}  // namespace

class BalunValueTextsTest : public QObject, public WindowHarness<frmBalun> {
  Q_OBJECT

  void open() {
    form = Open<frmBalun>("Passive-Balun", "frmBalun");
    QVERIFY(form);
    QTest::qWait(1);
  }
  // Fills the boxes and calculates, as a user does, or loads an example.
  void calculate(int example, const QString& x, const QString& cp) {
    if (example > 0) {
      action(example == 1 ? "mnuAppExample1" : "mnuAppExample2")->trigger();
      if (QWidget* info = frame->FindForm("frmInfo")) info->close();
      Flush();
      return;
    }
    box("txtXload")->setText(x);
    box("txtCparasitic")->setText(cp);
    action("mnuCalculateValues")->trigger();
  }

 private slots:
  void init() {
    Start();
    open();
  }
  void cleanup() {
    form = nullptr;
    Stop();
  }

  // Every value shown stands clear of the schematic's wires, symbols and
  // texts, of the shunt symbols across the port, of the Cp texts and of the
  // other values, in whatever font the window has.
  void valuesStandClearOfTheSchematic_data() {
    QTest::addColumn<int>("example");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("cp");
    QTest::newRow("example 1: a capacitive load and Cp") << 1 << QString() << QString();
    QTest::newRow("example 2: a resistive load") << 2 << QString() << QString();
    QTest::newRow("an inductive load") << 0 << "50" << "0";
    QTest::newRow("a large Cp") << 0 << "-133" << "4.7";
  }
  void valuesStandClearOfTheSchematic() {
    QFETCH(int, example);
    QFETCH(QString, x);
    QFETCH(QString, cp);
    calculate(example, x, cp);
    for (bool six : {true, false}) {
      const QWidget* picture = form->findChild<QWidget*>(six ? "picBalun6" : "picBalun4");
      QVERIFY(picture);
      // The drawing's own strokes and texts, and the widgets over it, named
      // here rather than taken from the window's list.
      std::vector<QRectF> parts = rafton::signal::BalunSchematicParts(
          QRectF(picture->geometry()), rafton::signal::BalunSolution(six).schematic, picture->font());
      QVERIFY(parts.size() > 50);
      const QString n = six ? QString() : QString("_2");
      for (const char* name : {"imgResonantC", "imgResonantL", "imgLoadC", "imgLoadL"}) {
        const QWidget* symbol = form->findChild<QWidget*>(name + n);
        if (symbol->isVisibleTo(form)) parts.push_back(QRectF(symbol->geometry()));
      }
      parts.push_back(TextBox(label(qPrintable("lblParasiticC" + n))));
      parts.push_back(TextBox(label(qPrintable("lblParasiticCvalue" + n))));
      parts.push_back(QRectF(box(qPrintable("txtCparasitic" + n))->geometry()));

      std::vector<std::pair<QString, QRectF>> shown;
      for (const char* name : six ? std::vector<const char*>(std::begin(kValues6), std::end(kValues6))
                                  : std::vector<const char*>(std::begin(kValues4), std::end(kValues4))) {
        const QLabel* value = label(name);
        if (value->isVisibleTo(form) && !value->text().isEmpty()) shown.emplace_back(name, TextBox(value));
      }
      QVERIFY(shown.size() >= 5);
      for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& [name, text] = shown[i];
        QVERIFY2(text.left() >= picture->x() && text.right() <= picture->geometry().right() + 1,
                 qPrintable(name + " leaves its picture"));
        for (const QRectF& part : parts)
          QVERIFY2(!text.intersects(part), qPrintable(QString("%1 (%2) lies over the schematic at %3,%4 %5x%6")
                                                          .arg(name, label(qPrintable(name))->text())
                                                          .arg(part.x()).arg(part.y()).arg(part.width())
                                                          .arg(part.height())));
        for (std::size_t j = i + 1; j < shown.size(); ++j)
          QVERIFY2(!text.intersects(shown[j].second), qPrintable(name + " meets " + shown[j].first));
      }
    }
  }

  // A value keeps its own place where it is clear, and moves only along its
  // row: its top never changes.
  void aValueMovesOnlyAlongItsRow() {
    calculate(1, QString(), QString());
    QCOMPARE(label("lblL1")->y(), rafton::platform::TwipsToPixels(2640));
    QCOMPARE(label("lblC2_2")->y(), rafton::platform::TwipsToPixels(6825));
    QCOMPARE(label("lblRparallel")->geometry().topLeft(),
             QPoint(rafton::platform::TwipsToPixels(7170), rafton::platform::TwipsToPixels(3525)));
  }

  // The row search itself: the nearest clear place on either side, never
  // out of its band, and no move at all where nothing is clear.
  void aRowOffersTheNearestClearPlace_data() {
    QTest::addColumn<double>("wantedLeft");
    QTest::addColumn<double>("bandLeft");
    QTest::addColumn<double>("bandRight");
    QTest::addColumn<double>("placedLeft");
    // A 40-wide text in a row with symbols at 100..110 and 160..170, gap 2.
    QTest::newRow("clear where it is") << 20.0 << 0.0 << 300.0 << 20.0;
    QTest::newRow("over the first symbol, nearer its left") << 70.0 << 0.0 << 300.0 << 58.0;
    QTest::newRow("over the first symbol, nearer its right") << 95.0 << 0.0 << 300.0 << 112.0;
    QTest::newRow("between two symbols with room") << 115.0 << 0.0 << 300.0 << 115.0;
    QTest::newRow("past the band's end it goes the other way") << 165.0 << 0.0 << 200.0 << 118.0;
    QTest::newRow("no clear place in a full band") << 100.0 << 60.0 << 150.0 << 100.0;
  }
  void aRowOffersTheNearestClearPlace() {
    QFETCH(double, wantedLeft);
    QFETCH(double, bandLeft);
    QFETCH(double, bandRight);
    QFETCH(double, placedLeft);
    const std::vector<QRectF> symbols{QRectF(100, 0, 10, 30), QRectF(160, 0, 10, 30), QRectF(0, 50, 300, 2)};
    const QRectF placed =
        rafton::signal::PlaceClearInRow(QRectF(wantedLeft, 10, 40, 15), symbols, bandLeft, bandRight, 2.0);
    QCOMPARE(placed, QRectF(placedLeft, 10, 40, 15));
  }

  void screenshots() {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    for (const QSize size : {QSize(), QSize(800, 560)}) {
      if (size.isValid()) {
        cleanup();
        Start(size);
        open();
      }
      calculate(1, QString(), QString());
      QTest::qWait(20);
      const QString tag = size.isValid() ? "small" : "design";
      frame->grab().save(QString("%1/balun_values_%2.png").arg(dir, tag));
      // The schematics twice as large, to see what touches what.
      for (const char* name : {"picBalun6", "picBalun4"}) {
        const QWidget* picture = form->findChild<QWidget*>(name);
        const QRect area = picture->geometry().adjusted(-40, -30, 160, 20);
        const QImage shot = picture->parentWidget()->grab(area).toImage();
        shot.scaled(shot.size() * 2).save(QString("%1/balun_values_%2_%3.png").arg(dir, tag, name));
      }
    }
  }
};

QTEST_MAIN(BalunValueTextsTest)
#include "tst_balun_value_texts.moc"
