#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "library/runtime_failure.h"
#include "platform/param_tree.h"

using rafton::RuntimeFailure;
using rafton::platform::ParamNode;
using rafton::platform::ParamTree;

namespace {

int FailureOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeFailure& e) {
    return e.number();
  }
  return 0;
}

// A tree that can also measure its labels the way the view does, afresh.
class MeasuredTree : public ParamTree {
 public:
  int MeasuredAfresh() const { return QTreeWidget::sizeHintForColumn(0); }
};

}  // namespace

class ParamTreeTest : public QObject {
  Q_OBJECT

  // root > group A (leaves a1, a2), group B (leaf b1)
  static void Fill(ParamTree& t) {
    t.AddRoot("root", "Root");
    t.Add("root", ParamTree::kChild, "A", "Group A");
    t.Add("root", ParamTree::kChild, "B", "Group B");
    t.Add("A", ParamTree::kChild, "a1", "Leaf\t(dB)").SetCheckValue(1);
    t.Add("A", ParamTree::kChild, "a2", "Leaf two").SetCheckValue(1);
    t.Add("B", ParamTree::kChild, "b1", "Leaf b").SetCheckValue(1);
  }

 private slots:
  void nodesAreFoundByKeyAndByPositionInTheOrderAdded() {
    ParamTree t;
    Fill(t);
    QCOMPARE(t.Count(), 6);
    const char* order[] = {"root", "A", "B", "a1", "a2", "b1"};
    for (int p = 1; p <= 6; ++p) QCOMPARE(t.At(p).Key(), std::string(order[p - 1]));
    QCOMPARE(t.Find("a2").Parent(), &t.Find("A"));
    QCOMPARE(t.Find("A").Parent(), &t.Find("root"));
    QVERIFY(t.Find("root").Parent() == nullptr);
    // The text keeps its tab; the tree shows it as spacing.
    QCOMPARE(t.Find("a1").Text(), std::string("Leaf\t(dB)"));
    QCOMPARE(t.Find("a1").Item()->text(0), QString("Leaf  (dB)"));
  }

  void missingKeysDuplicateKeysAndBadPositionsFail() {
    ParamTree t;
    Fill(t);
    QCOMPARE(FailureOf([&] { t.Find("a3"); }), int(rafton::kElementNotFound));
    QCOMPARE(FailureOf([&] { t.Find("A1"); }), int(rafton::kElementNotFound));  // keys are case-sensitive
    QCOMPARE(FailureOf([&] { t.Add("nowhere", ParamTree::kChild, "x", "x"); }), int(rafton::kElementNotFound));
    QCOMPARE(FailureOf([&] { t.Add("A", ParamTree::kChild, "b1", "again"); }), int(rafton::kKeyNotUnique));
    QCOMPARE(FailureOf([&] { t.At(0); }), int(rafton::kSubscriptOutOfRange));
    QCOMPARE(FailureOf([&] { t.At(7); }), int(rafton::kSubscriptOutOfRange));
    QCOMPARE(t.Count(), 6);  // nothing was added by the failures
    QVERIFY(t.TryFind("x") == nullptr);
  }

  void checkValueReadsBackWhateverTheEnabledState() {
    ParamTree t;
    Fill(t);
    ParamNode& a1 = t.Find("a1");
    a1.SetEnabled(false);
    a1.SetCheckValue(2);
    QVERIFY(!a1.Enabled());
    QCOMPARE(a1.CheckValue(), 2);
    QCOMPARE(a1.Item()->checkState(0), Qt::Checked);
    a1.SetEnabled(true);
    QVERIFY(a1.Enabled());
    QCOMPARE(a1.CheckValue(), 2);
    // A node never given a value shows no box.
    QVERIFY(!t.Find("A").Item()->data(0, Qt::CheckStateRole).isValid());
    t.Find("A").SetBold(true);
    QVERIFY(t.Find("A").Bold() && !t.Find("a1").Bold());
  }

  void onlyAUsersClickIsReportedAndItChangesNoTick() {
    ParamTree t;
    Fill(t);
    t.resize(300, 300);
    t.Find("root").SetExpanded(true);
    t.Find("A").SetExpanded(true);
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t, 30000));
    QSignalSpy clicks(&t, &ParamTree::Click);

    // Changes made by code.
    t.Find("a1").SetCheckValue(2);
    t.Find("a2").SetEnabled(false);
    t.Find("B").SetExpanded(true);
    t.Find("b1").SetText("renamed");
    QCOMPARE(clicks.count(), 0);
    QVERIFY(t.CurrentNode() == nullptr);

    // The current node is set by the time Click arrives.
    std::string keyAtClick;
    connect(&t, &ParamTree::Click, &t, [&] { keyAtClick = t.CurrentNode() ? t.CurrentNode()->Key() : "?"; });
    const QRect box = t.visualItemRect(t.Find("a1").Item());
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, box.center());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(keyAtClick, std::string("a1"));
    QCOMPARE(t.Find("a1").CheckValue(), 2);
    // On the check box itself as well.
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, QPoint(box.left() + 4, box.center().y()));
    QCOMPARE(t.Find("a1").CheckValue(), 2);
  }

  // The width for the labels follows every change of what the tree shows,
  // although it is measured only once between changes: after each step it
  // is what a new tree given the same steps measures. The header, sized to
  // the contents from the same kept measure, is as wide as a measure taken
  // afresh asks, also while the tree is on screen.
  void widthForLabelsFollowsTextsExpansionAndFont() {
    QFont big;
    big.setPointSize(2 * std::max(6, big.pointSize()));
    const std::vector<std::function<void(ParamTree&)>> steps = {
        [](ParamTree& t) { t.Find("root").SetExpanded(true); },
        [](ParamTree& t) { t.Find("A").SetExpanded(true); },  // its leaves come into view
        [](ParamTree& t) { t.Find("a2").SetText("A leaf with a much longer label than the others (dBm)"); },
        [](ParamTree& t) { t.Find("A").SetExpanded(false); },
        [](ParamTree& t) {
          t.Find("B").SetExpanded(true);
          t.Add("B", ParamTree::kChild, "b2", "Another leaf, long enough to widen the tree").SetCheckValue(2);
        },
        [&big](ParamTree& t) { t.setFont(big); },
    };
    MeasuredTree t;
    Fill(t);
    t.resize(160, 120);
    t.show();
    QCoreApplication::processEvents();
    std::vector<int> widths;
    for (std::size_t k = 0; k < steps.size(); ++k) {
      steps[k](t);
      QCoreApplication::processEvents();
      const int afresh = t.MeasuredAfresh();
      QCOMPARE(t.sizeHintForColumn(0), afresh);
      const QHeaderView& header = *t.header();
      QCOMPARE(header.sectionSize(0), std::clamp(std::max(afresh, header.sectionSizeHint(0)),
                                                 header.minimumSectionSize(), header.maximumSectionSize()));
      widths.push_back(t.WidthForLabels());
      QCOMPARE(t.WidthForLabels(), widths.back());
      ParamTree fresh;
      Fill(fresh);
      for (std::size_t m = 0; m <= k; ++m) steps[m](fresh);
      QCOMPARE(widths.back(), fresh.WidthForLabels());
    }
    QVERIFY(widths[2] > widths[1]);  // the long label
    QVERIFY(widths[3] < widths[2]);  // folded away again
    QVERIFY(widths[5] > widths[4]);  // the larger font
  }
};

QTEST_MAIN(ParamTreeTest)
#include "tst_param_tree.moc"
