#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Where the window tests save their pictures. A second run of a test file
// under other settings (the fit test under DejaVu alone) writes the same
// file names, so its entry names a sub-folder of its own.
class ScreenshotDirTest : public QObject {
  Q_OBJECT

  QByteArray savedDir_, savedSub_;

 private slots:
  void init() {
    savedDir_ = qgetenv("RAFTON_SCREENSHOT_DIR");
    savedSub_ = qgetenv("RAFTON_SCREENSHOT_SUBDIR");
  }
  void cleanup() {
    for (const auto& [name, value] : {std::pair{"RAFTON_SCREENSHOT_DIR", savedDir_},
                                      std::pair{"RAFTON_SCREENSHOT_SUBDIR", savedSub_}}) {
      if (value.isEmpty()) {
        qunsetenv(name);
      } else {
        qputenv(name, value);
      }
    }
  }

  void aSecondRunSavesInItsOwnFolder() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    qputenv("RAFTON_SCREENSHOT_DIR", root.path().toUtf8());
    qunsetenv("RAFTON_SCREENSHOT_SUBDIR");
    QCOMPARE(ScreenshotDir(), root.path());

    qputenv("RAFTON_SCREENSHOT_SUBDIR", "dejavu");
    QCOMPARE(ScreenshotDir(), root.path() + "/dejavu");
    QVERIFY(QDir(root.path() + "/dejavu").exists());
  }

  void noPicturesWithoutAFolder() {
    qunsetenv("RAFTON_SCREENSHOT_DIR");
    qputenv("RAFTON_SCREENSHOT_SUBDIR", "dejavu");
    QVERIFY(ScreenshotDir().isEmpty());
    QVERIFY(!QDir("dejavu").exists());
  }
};

QTEST_MAIN(ScreenshotDirTest)
#include "tst_screenshot_dir.moc"
