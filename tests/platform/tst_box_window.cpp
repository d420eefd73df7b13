#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "platform/box_window.h"

// A box on its own, with no frame: whichever way it closes it says so once,
// and it releases itself; it has no parent until whoever shows it becomes one.
class BoxWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void everyWayOfClosingUnloadsOnceAndReleases() {
    for (int way = 0; way < 3; ++way) {
      QPointer<BoxWindow> box = new BoxWindow("frmBox", Qt::Dialog);
      QVERIFY(box->Owned());
      QVERIFY(!box->parentWidget());
      QSignalSpy unloaded(box.data(), &BoxWindow::Unloaded);
      box->show();
      if (way == 0) box->close();
      if (way == 1) QTest::keyClick(box, Qt::Key_Escape);
      if (way == 2) box->Unload();
      box->Unload();
      QCOMPARE(unloaded.count(), 1);
      QCOMPARE(unloaded.at(0).at(0).value<BoxWindow*>(), box.data());
      QVERIFY(!box->isVisible());
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QVERIFY2(box.isNull(), qPrintable(QString("way %1").arg(way)));
    }
  }
};

QTEST_MAIN(BoxWindowTest)
#include "tst_box_window.moc"
