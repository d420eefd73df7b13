#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTextBrowser>
#include <QtTest>

#include "library/shared_state.h"
#include "library/seams.h"
#include "platform/ui_backends.h"
#include "shell/app_start.h"
#include "shell/frm_raftonmain.h"
#include "shell/ui_artwork.h"

class FrameStartTest : public QObject {
  Q_OBJECT

 private slots:
  void startSetsPathsAndLocale() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    rafton::shell::StartProgram();
    QCOMPARE(QString::fromStdString(rafton::AppPath), QCoreApplication::applicationDirPath());
    QCOMPARE(QString::fromStdString(rafton::DecimalSep), QString(","));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    rafton::shell::StartProgram();
    QCOMPARE(QString::fromStdString(rafton::DecimalSep), QString("."));
  }

  void frameIsTitledRafton() {
    frmRaftonmain frame;
    frame.show();
    QCOMPARE(frame.windowTitle(), QString("Rafton"));
    QCOMPARE(frame.objectName(), QString("frmRaftonmain"));
  }

  void qtMessageBoxShowsTheRequestAndReturnsTheButton() {
    rafton::platform::InstallQtUiBackends();
    QString seenTitle, seenText;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      seenTitle = box->windowTitle();
      seenText = box->text();
      QCOMPARE(box->icon(), QMessageBox::Warning);
      box->button(QMessageBox::No)->click();
    });
    const auto answer = rafton::MsgBox("Overwrite?", rafton::MsgButtons::YesNo, rafton::MsgIcon::Exclamation);
    QCOMPARE(answer, rafton::MsgResult::No);
    QCOMPARE(seenTitle, QString("Rafton"));
    QCOMPARE(seenText, QString("Overwrite?"));
  }

  void qtWavePlayerNeverBlocksOrFails() {
    rafton::platform::InstallQtUiBackends();
    rafton::InitSharedState(QCoreApplication::applicationDirPath().toStdString(), ".");
    QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/ding.wav"));
    QElapsedTimer timer;
    timer.start();
    for (const char* name : {"ding.wav", "laser.wav", "whoosh.wav", "rafton.wav", "no such sound.wav"})
      rafton::PlayWave(name);
    QVERIFY(timer.elapsed() < 2000);
  }

  void helpOpensTheTopicPageOrTheIndex() {
    rafton::platform::InstallQtUiBackends();
    const std::string helpFile = QCoreApplication::applicationDirPath().toStdString() + "/help/index.html";
    QCOMPARE(rafton::ShowHelp(helpFile, 1), 1);
    auto* viewer = qobject_cast<QTextBrowser*>(QApplication::topLevelWidgets().isEmpty() ? nullptr : [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "HelpViewer") return w;
      return static_cast<QWidget*>(nullptr);
    }());
    QVERIFY(viewer);
    QVERIFY(viewer->source().toLocalFile().endsWith("topic-1.html"));
    QVERIFY(viewer->toPlainText().contains("list bar"));
    QCOMPARE(rafton::ShowHelp(helpFile, 9999), 1);
    QVERIFY(viewer->source().toLocalFile().endsWith("index.html"));
    QCOMPARE(rafton::ShowHelp("/nonexistent/help/index.html", 1), 0);
    viewer->close();
  }

  // Start-up reads the splash picture the program ships instead of drawing
  // it: the file must be the drawn picture itself (make_splash_picture
  // writes it again when the drawing changes).
  void shippedSplashPictureIsTheDrawnOne() {
    const QImage shipped(QCoreApplication::applicationDirPath() + "/" + rafton::shell::kSplashPictureFile);
    QVERIFY2(!shipped.isNull(), "the splash picture is not shipped");
    const QImage drawn = rafton::shell::SplashPicture().toImage();
    QCOMPARE(shipped.size(), drawn.size());
    QVERIFY2(shipped.convertToFormat(QImage::Format_RGB32) == drawn.convertToFormat(QImage::Format_RGB32),
             "resources/splash.ppm is not the drawn splash picture: run make_splash_picture");
    QCOMPARE(rafton::shell::ShippedSplashPicture(QCoreApplication::applicationDirPath()).toImage().convertToFormat(
                 QImage::Format_RGB32),
             drawn.convertToFormat(QImage::Format_RGB32));
    // Without the file the picture is drawn.
    QCOMPARE(rafton::shell::ShippedSplashPicture("/nonexistent").size(), QSize(480, 300));
  }

  // The main menu page's picture is drawn during the splash's wait, at the
  // size the page then has, and the page shows it.
  void mainMenuPictureIsDrawnAheadAtThePageSize() {
    rafton::UiRecorder recorder;
    frmRaftonmain frame;
    frame.Load();
    frame.tmrSplash_Timer();
    const QSize prepared = frame.PreparedMainMenuPicture().size();
    QVERIFY(!prepared.isEmpty());
    const QImage ahead = frame.PreparedMainMenuPicture().toImage().convertToFormat(QImage::Format_RGB32);
    frame.tmrLoading_Timer();
    QWidget* page = frame.FindForm("frmMainMenu");
    QVERIFY(page);
    QWidget* picture = page->findChild<QWidget*>("Image1");
    QVERIFY(picture);
    QCoreApplication::processEvents();
    const QImage shown = picture->grab().toImage();
    // Drawn for the very size the page has, and taken by it.
    QCOMPARE(prepared, picture->size() * picture->devicePixelRatioF());
    QVERIFY(frame.PreparedMainMenuPicture().isNull());
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), ahead);
  }
};

QTEST_MAIN(FrameStartTest)
#include "tst_frame_start.moc"
