#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <vector>

#include "platform/child_form.h"

namespace {

// Content whose size hints and policy a case sets.
class Content : public QWidget {
 public:
  QSize hint, minHint;
  QSize sizeHint() const override { return hint; }
  QSize minimumSizeHint() const override { return minHint; }
};

// A window with scrolling content and nothing else, whose view without the
// strip a test may ask for.
class Window : public ChildForm {
 public:
  explicit Window(QWidget* content) : ChildForm("frmScrollRule") { SetScrollingContent(content, false); }
  using ChildForm::ContentArea;
  using ChildForm::ViewWithoutStrip;
};

struct ContentCase {
  const char* name;
  QSizePolicy::Policy across, down;
  QSize hint, minHint, minimum;
};

}  // namespace

class ChildFormTest : public QObject {
  Q_OBJECT

 private slots:
  // The window's copies of the scroll area's rules are Qt's own: at sizes
  // on each side of where a scroll bar comes, the content's smallest size
  // is where Qt's scroll area shows a bar and the least it gives the
  // content, and the view without the strip is the viewport Qt leaves
  // beside its bars. A Qt whose rules change fails here.
  void scrollRulesAreQtsScrollArea() {
    // Content that may grow to fill the view, as a window's content does:
    // Qt keeps whatever bars it had beside content that cannot.
    const QSize none(0, 0);
    const std::vector<ContentCase> cases{
        {"may shrink", QSizePolicy::Preferred, QSizePolicy::Preferred, {400, 260}, {300, 200}, none},
        {"may not shrink", QSizePolicy::Minimum, QSizePolicy::MinimumExpanding, {400, 260}, {300, 200}, none},
        {"hint below the minimum hint", QSizePolicy::Minimum, QSizePolicy::Minimum, {250, 150}, {300, 200}, none},
        {"shrinks one way", QSizePolicy::Minimum, QSizePolicy::Expanding, {400, 260}, {300, 200}, none},
        {"hints ignored one way", QSizePolicy::Ignored, QSizePolicy::Minimum, {400, 260}, {300, 200}, none},
        {"minimum size set", QSizePolicy::Preferred, QSizePolicy::Minimum, {400, 260}, {300, 200}, {350, 230}},
        {"minimum set one way", QSizePolicy::Minimum, QSizePolicy::Preferred, {400, 260}, {300, 200}, {0, 240}},
    };
    for (const ContentCase& c : cases) {
      auto* content = new Content;
      content->hint = c.hint;
      content->minHint = c.minHint;
      content->setSizePolicy(c.across, c.down);
      content->setMinimumSize(c.minimum);
      Window window(content);
      window.resize(600, 400);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      QScrollArea* area = window.ContentArea();
      const QSize least = rafton::platform::SmallestSize(content);
      const QSize around = window.size() - area->size();
      const int bar = std::max(area->verticalScrollBar()->sizeHint().width(), area->horizontalScrollBar()->sizeHint().height());
      const std::vector<int> steps{-bar - 1, -bar, -1, 0, 1, bar};
      // Content that needs no room one way is seen at a size a window takes.
      const QSize centre = least.expandedTo(QSize(120, 120));
      for (int dx : steps)
        for (int dy : steps) {
          window.resize(centre + QSize(dx, dy) + around);
          QCoreApplication::processEvents();
          const QSize view = area->viewport()->size();
          const QString where = QString("%1 at %2 x %3 beside %4 x %5")
                                    .arg(c.name)
                                    .arg(dx)
                                    .arg(dy)
                                    .arg(least.width())
                                    .arg(least.height());
          QVERIFY2(area->size() == centre + QSize(dx, dy), qPrintable(where));
          QVERIFY2(area->horizontalScrollBar()->isVisibleTo(area) == (least.width() > view.width()), qPrintable(where));
          QVERIFY2(area->verticalScrollBar()->isVisibleTo(area) == (least.height() > view.height()), qPrintable(where));
          QVERIFY2(content->size().expandedTo(least) == content->size(), qPrintable(where));
          QVERIFY2(window.ViewWithoutStrip() == view, qPrintable(QString("%1: %2 x %3 where Qt's view is %4 x %5")
                                                                   .arg(where)
                                                                   .arg(window.ViewWithoutStrip().width())
                                                                   .arg(window.ViewWithoutStrip().height())
                                                                   .arg(view.width())
                                                                   .arg(view.height())));
        }
    }
  }
};

QTEST_MAIN(ChildFormTest)
#include "tst_child_form.moc"
