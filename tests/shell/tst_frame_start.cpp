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
};

QTEST_MAIN(FrameStartTest)
#include "tst_frame_start.moc"
