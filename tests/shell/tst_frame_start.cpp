#include <QApplication>
#include <QFile>
#include <QtEndian>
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

namespace {

// The length of a PCM wave file's sound, ms, from its format and data
// chunks; 0 for a file that is not one.
double WaveLengthMs(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0.0;
  const QByteArray bytes = file.readAll();
  const auto word = [&](qsizetype at) {
    return at + 4 <= bytes.size() ? qFromLittleEndian<quint32>(bytes.constData() + at) : 0u;
  };
  if (!bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return 0.0;
  quint32 byteRate = 0;
  for (qsizetype at = 12; at + 8 <= bytes.size();) {
    const QByteArray id = bytes.mid(at, 4);
    const quint32 size = word(at + 4);
    if (id == "fmt ") byteRate = word(at + 16);
    if (id == "data") return byteRate > 0 ? 1000.0 * size / byteRate : 0.0;
    at += 8 + size + (size & 1);
  }
  return 0.0;
}

}  // namespace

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

  // A player that waited for its sound would take at least the sounds'
  // length over the calls; one that plays beside the program returns long
  // before, however slow the machine. The player is made and its backend
  // started before the clock runs: that is a one-time cost of the first
  // sound, not a wait for a sound to end.
  void qtWavePlayerNeverBlocksOrFails() {
    rafton::platform::InstallQtUiBackends();
    const QString folder = QCoreApplication::applicationDirPath();
    rafton::InitSharedState(folder.toStdString(), ".");
    QVERIFY(QFile::exists(folder + "/ding.wav"));
    rafton::PlayWave("ding.wav");
    rafton::PlayWave("");
    const char* const sounds[] = {"ding.wav", "laser.wav", "whoosh.wav", "rafton.wav"};
    double soundsMs = 0.0;
    for (const char* name : sounds) {
      const double ms = WaveLengthMs(folder + "/" + name);
      QVERIFY2(ms > 0.0, name);
      soundsMs += ms;
    }
    QElapsedTimer timer;
    timer.start();
    for (const char* name : sounds) rafton::PlayWave(name);
    rafton::PlayWave("no such sound.wav");
    const qint64 tookMs = timer.elapsed();
    QVERIFY2(tookMs < soundsMs, qPrintable(QString("the calls took %1 ms, the sounds last %2 ms").arg(tookMs).arg(soundsMs)));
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
