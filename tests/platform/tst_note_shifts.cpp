#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/note_shifts.h"

using rafton::platform::NoteShifts;

namespace {

// The placing the charts did before it used a grid, as the reference: every
// taken box tried for every shift of every text.
std::vector<double> ShiftsByTryingEveryBox(const std::vector<QRectF>& grounds, std::vector<QRectF> taken,
                                           const QRectF& inside) {
  std::vector<double> result;
  for (const QRectF& ground : grounds) {
    std::vector<double> shifts{0.0};
    for (const QRectF& t : taken) {
      if (t.right() <= ground.left() || t.left() >= ground.right()) continue;
      shifts.push_back(t.bottom() - ground.top());
      shifts.push_back(t.top() - ground.bottom());
    }
    std::stable_sort(shifts.begin(), shifts.end(), [](double a, double b) {
      return std::abs(a) < std::abs(b) || (std::abs(a) == std::abs(b) && a > b);
    });
    double shift = 0.0;
    for (double dy : shifts) {
      const QRectF moved = ground.translated(0.0, dy);
      if (dy != 0.0 && !inside.contains(moved)) continue;
      if (std::none_of(taken.begin(), taken.end(), [&](const QRectF& t) { return t.intersects(moved); })) {
        shift = dy;
        break;
      }
    }
    result.push_back(shift);
    taken.push_back(ground.translated(0.0, shift));
  }
  return result;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A set of annotations as a chart lays them out: texts one line high
// (a fractional height, as fonts give), of a few widths, crowded round a
// few points (several at exactly one place, as messages for several data
// sets are), some near or past the plot's edges, markers among them and a
// legend in a corner.
struct NoteSet {
  std::vector<QRectF> grounds;
  std::vector<QRectF> taken;
  QRectF inside;
};

NoteSet RandomSet(std::mt19937& random, int texts, double width, double height) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  NoteSet set;
  set.inside = QRectF(5.0, 5.0, width, height);
  const double line = 14.0 + 0.53125 * std::floor(4 * unit(random));
  const double widths[] = {31.25, 58.5, 73.015625, 104.0, 227.5};
  std::vector<QPointF> crowds;
  for (int i = 0; i < 1 + texts / 8; ++i)
    crowds.emplace_back(-20.0 + (width + 40.0) * unit(random), -20.0 + (height + 40.0) * unit(random));
  for (int i = 0; i < texts; ++i) {
    const QPointF at = crowds[static_cast<std::size_t>(random() % crowds.size())];
    const double spread = unit(random) < 0.3 ? 0.0 : 3.0 * line;
    const QPointF here(at.x() + spread * (unit(random) - 0.5), at.y() + spread * (unit(random) - 0.5));
    if (unit(random) < 0.25) set.taken.emplace_back(here.x() - 4.5, here.y() - 4.5, 9.0, 9.0);
    const double w = widths[random() % 5];
    const double x = std::max(std::min(here.x() + 2.0, set.inside.right() - 2.0 - w), set.inside.left() + 2.0);
    set.grounds.emplace_back(x - 1.0, here.y() - line / 2.0, w + 2.0, line);
  }
  if (unit(random) < 0.5) set.taken.emplace_back(set.inside.right() - 90.0, set.inside.top() + 10.0, 85.0, 50.0);
  return set;
}

QString Differs(const NoteSet& set) {
  const std::vector<double> expected = ShiftsByTryingEveryBox(set.grounds, set.taken, set.inside);
  const std::vector<double> shifts = NoteShifts(set.grounds, set.taken, set.inside);
  if (shifts.size() != expected.size()) return QString("%1 shifts for %2 texts").arg(shifts.size()).arg(expected.size());
  for (std::size_t i = 0; i < shifts.size(); ++i) {
    if (!SameBits(shifts[i], expected[i])) {
      return QString("text %1 of %2 at (%3, %4): shift %5, expected %6")
          .arg(i).arg(shifts.size()).arg(set.grounds[i].x()).arg(set.grounds[i].y())
          .arg(shifts[i], 0, 'g', 17).arg(expected[i], 0, 'g', 17);
    }
  }
  return {};
}

}  // namespace

class NoteShiftsTest : public QObject {
  Q_OBJECT

 private slots:
  // On thousands of random sets, from a few texts to plots so crowded that
  // most find no place, every text gets the very shift, to the last bit,
  // that trying every box for every shift gives.
  void theShiftsOfTryingEveryBox_data() {
    QTest::addColumn<int>("sets");
    QTest::addColumn<int>("texts");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::newRow("a few texts") << 3000 << 6 << 290.0 << 190.0;
    QTest::newRow("tens of texts") << 600 << 40 << 480.0 << 300.0;
    QTest::newRow("a crowded plot") << 40 << 200 << 300.0 << 200.0;
    QTest::newRow("a tall plot") << 20 << 150 << 200.0 << 1500.0;
  }
  void theShiftsOfTryingEveryBox() {
    QFETCH(int, sets);
    QFETCH(int, texts);
    QFETCH(double, width);
    QFETCH(double, height);
    std::mt19937 random(static_cast<unsigned>(texts));
    for (int i = 0; i < sets; ++i) {
      const NoteSet set = RandomSet(random, 1 + static_cast<int>(random() % static_cast<unsigned>(texts)), width, height);
      const QString differs = Differs(set);
      QVERIFY2(differs.isEmpty(), qPrintable(QString("set %1: %2").arg(i).arg(differs)));
    }
  }

  // Texts and markers at places no chart should give (beyond the double
  // range's pixels, not numbers, a plot too small for any text) are placed
  // as trying every box places them, and nothing fails.
  void theSameAtAbsurdPlaces_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("marker");
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (bool marker : {false, true}) {
      const char* what = marker ? "marker" : "text";
      QTest::newRow(qPrintable(QString("%1 far below").arg(what))) << 60.0 << 1e17 << marker;
      QTest::newRow(qPrintable(QString("%1 beyond any pixel").arg(what))) << 60.0 << 1e300 << marker;
      QTest::newRow(qPrintable(QString("%1 at infinity").arg(what))) << 60.0 << inf << marker;
      QTest::newRow(qPrintable(QString("%1 at minus infinity").arg(what))) << -inf << -inf << marker;
      QTest::newRow(qPrintable(QString("%1 at no number").arg(what))) << 60.0 << nan << marker;
      QTest::newRow(qPrintable(QString("%1 at no number across").arg(what))) << nan << 80.0 << marker;
    }
  }
  void theSameAtAbsurdPlaces() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, marker);
    std::mt19937 random(7);
    for (int i = 0; i < 60; ++i) {
      NoteSet set = RandomSet(random, 12, 240.0, 160.0);
      const auto at = static_cast<std::size_t>(random() % set.grounds.size());
      if (marker) {
        set.taken.insert(set.taken.begin(), QRectF(x - 4.5, y - 4.5, 9.0, 9.0));
      } else {
        set.grounds[at] = QRectF(x, y, set.grounds[at].width(), set.grounds[at].height());
      }
      if (i % 10 == 9) set.inside = QRectF(5.0, 5.0, 20.0, 8.0);
      const QString differs = Differs(set);
      QVERIFY2(differs.isEmpty(), qPrintable(QString("set %1: %2").arg(i).arg(differs)));
    }
  }

  // The plain cases read as a user sees them: a clear text stays, the
  // second of two at one place goes just below the first, a text with the
  // way down blocked goes up, and one with no room anywhere stays.
  void aTextMovesAsLittleAsItTakes() {
    const QRectF inside(0, 0, 200, 100);
    const QRectF a(50, 40, 60, 15);
    QCOMPARE(NoteShifts({a}, {}, inside), std::vector<double>{0.0});
    QCOMPARE(NoteShifts({a, a}, {}, inside), (std::vector<double>{0.0, 15.0}));
    // A marker just below: the text goes above the first one instead.
    QCOMPARE(NoteShifts({a, a}, {QRectF(70, 56, 9, 9)}, inside), (std::vector<double>{0.0, -15.0}));
    // The column full from top to bottom: the last text stays.
    std::vector<QRectF> column;
    for (int i = 0; i < 7; ++i) column.push_back(a);
    const std::vector<double> shifts = NoteShifts(column, {}, inside);
    QCOMPARE(shifts.back(), 0.0);
    QCOMPARE(static_cast<int>(std::count(shifts.begin(), shifts.end(), 0.0)), 2);
  }
};

QTEST_MAIN(NoteShiftsTest)
#include "tst_note_shifts.moc"
