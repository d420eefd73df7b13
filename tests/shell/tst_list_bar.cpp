#include <QAbstractButton>
#include <QToolButton>
#include <QtTest>

#include "platform/child_form.h"
#include "platform/list_bar.h"
#include "platform/twips.h"
#include "shell/list_bar_content.h"
#include "support/frame_harness.h"

using rafton::platform::ListBar;

namespace {

// Whether an item of the open group is wholly inside the items' room.
bool FullyInView(ListBar* bar, const QString& key) {
  QAbstractButton* button = bar->ItemButton(key);
  if (!button) return false;
  const QRect at(button->mapTo(bar, QPoint(0, 0)), button->size());
  return bar->ItemArea().contains(at);
}

QString Key(int group, int item) {
  return QString::fromStdString(rafton::shell::ListBarGroups()[group - 1].items[item].key);
}

int ItemCount(int group) { return static_cast<int>(rafton::shell::ListBarGroups()[group - 1].items.size()); }

}  // namespace

class ListBarTest : public QObject, public FrameHarness {
  Q_OBJECT

  ListBar* bar() { return frame->SSListBar1(); }

 private slots:
  void cleanup() { Stop(); }

  // At the frame's own size every group shows whole, without arrows. The
  // offscreen screen never shrinks the frame; a smaller real screen would, and
  // then the arrows of the next test take over.
  void defaultFrameSizeShowsEveryGroupWhole() {
    Start();
    const QSize frameSize = frame->size();
    QCOMPARE(frameSize, QSize(rafton::platform::TwipsToPixels(1.4f * (7.6f * 1440.0f * 0.95f)),
                              rafton::platform::TwipsToPixels(7.6f * 1440.0f * 0.95f)));
    for (int g = 1; g <= bar()->GroupCount(); ++g) {
      bar()->SetCurrentGroup(g);
      Flush();
      QVERIFY2(!bar()->ScrollUpButton()->isVisible(), qPrintable(bar()->GroupAt(g).caption));
      QVERIFY2(!bar()->ScrollDownButton()->isVisible(), qPrintable(bar()->GroupAt(g).caption));
      for (int i = 0; i < ItemCount(g); ++i) QVERIFY2(FullyInView(bar(), Key(g, i)), qPrintable(Key(g, i)));
    }
  }

  void overflowingGroupScrollsByItemWithArrows() {
    Start(QSize(970, 420));
    bar()->SetCurrentGroup(3);  // Active Circuits, the longest group
    Flush();
    const int count = ItemCount(3);
    QToolButton* up = bar()->ScrollUpButton();
    QToolButton* down = bar()->ScrollDownButton();
    QVERIFY(down->isVisible());
    QVERIFY(!up->isVisible());
    QVERIFY(FullyInView(bar(), Key(3, 0)));
    QVERIFY(!FullyInView(bar(), Key(3, count - 1)));

    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(bar()->TopItem(), 1);
    QVERIFY(up->isVisible());
    QVERIFY(!FullyInView(bar(), Key(3, 0)));
    QVERIFY(FullyInView(bar(), Key(3, 1)));

    int clicks = 1;
    while (down->isVisible() && clicks < count) {
      QTest::mouseClick(down, Qt::LeftButton);
      ++clicks;
    }
    QVERIFY(!down->isVisible());
    QVERIFY(FullyInView(bar(), Key(3, count - 1)));
    // The last item is reachable by a click like any other.
    QSignalSpy clicked(bar(), &ListBar::ItemClick);
    QTest::mouseClick(bar()->ItemButton(Key(3, count - 1)), Qt::LeftButton);
    QCOMPARE(clicked.count(), bar()->IsItemEnabled(Key(3, count - 1)) ? 1 : 0);
    // A window the click opened goes back to the main menu, which shows the bar again.
    Flush();
    for (ChildForm* form : frame->findChildren<ChildForm*>()) {
      if (form->objectName() != "frmMainMenu" && form->isVisible()) form->ReturnToMainMenu();
    }
    Flush();

    while (up->isVisible()) QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(bar()->TopItem(), 0);
    QVERIFY(down->isVisible());

    // Another group starts from its top; growing the frame back shows all.
    bar()->SetCurrentGroup(4);
    QTest::mouseClick(bar()->ScrollDownButton(), Qt::LeftButton);
    bar()->SetCurrentGroup(3);
    QCOMPARE(bar()->TopItem(), 0);
    QTest::mouseClick(down, Qt::LeftButton);
    frame->resize(970, 693);
    Flush();
    QCOMPARE(bar()->TopItem(), 0);
    QVERIFY(!up->isVisible());
    QVERIFY(!down->isVisible());
  }

  // Building the bar item by item lays it out once, not once per item.
  void startUpLaysTheBarOutOnce() {
    Start();
    QCOMPARE(bar()->LayoutCount(), 1);
    bar()->SetCurrentGroup(4);
    Flush();
    QCOMPARE(bar()->LayoutCount(), 2);
  }

  void screenshots() {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) QSKIP("set RAFTON_SCREENSHOT_DIR to save screenshots");
    Start();
    for (int g : {3, 4}) {
      bar()->SetCurrentGroup(g);
      Flush();
      frame->grab().save(dir + QString("/list_bar_group%1.png").arg(g));
    }
    frame->resize(970, 420);
    bar()->SetCurrentGroup(3);
    Flush();
    QTest::mouseClick(bar()->ScrollDownButton(), Qt::LeftButton);
    Flush();
    frame->grab().save(dir + "/list_bar_scrolled.png");
  }
};

QTEST_MAIN(ListBarTest)
#include "tst_list_bar.moc"
