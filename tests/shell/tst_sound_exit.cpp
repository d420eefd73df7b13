#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

// Ending the program while a sound is still loading: every way out ends the
// process at once and cleanly, whatever the sound's size.
class SoundExitTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  QString longSound_;

  // A mono 16-bit wave of silence, long enough that its load is still going
  // on when the program ends.
  static bool WriteSilence(const QString& path, quint32 dataBytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(22050) << quint32(44100) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    const QByteArray chunk(1 << 16, '\0');
    for (quint32 written = 0; written < dataBytes; written += chunk.size()) out.writeRawData(chunk.constData(), chunk.size());
    return out.status() == QDataStream::Ok;
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    longSound_ = dir_.filePath("long.wav");
    QVERIFY(WriteSilence(longSound_, 16u << 20));
  }

  void endsAtOnceDuringASound_data() {
    const QString ding = QCoreApplication::applicationDirPath() + "/ding.wav";
    const QString laser = QCoreApplication::applicationDirPath() + "/laser.wav";
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("sounds");
    for (const char* mode : {"return", "exit", "close"}) {
      QTest::addRow("%s, short sound", mode) << mode << QStringList{ding};
      QTest::addRow("%s, long sound", mode) << mode << QStringList{longSound_};
      // The second replaces the first while it loads.
      QTest::addRow("%s, one sound over another", mode) << mode << QStringList{laser, longSound_, ding};
    }
  }

  // The hang was a race between the program's end and the loading thread,
  // so each case runs many times, a few programs at once. A hung program
  // never ends, so its bound needs only to be far beyond an honest end, and
  // it follows the machine's speed: each round is bounded by a wide multiple
  // of a round of the same programs started and ended the same way with no
  // sound, just before them (a sound's end took up to twice as long).
  void endsAtOnceDuringASound() {
    QFETCH(QString, mode);
    QFETCH(QStringList, sounds);
    const QString probe = QCoreApplication::applicationDirPath() + "/sound_exit_probe";
    QVERIFY(QFile::exists(probe));
    constexpr int kRounds = 4;
    constexpr qint64 kTimesSilent = 20;
    const qint64 silent = runRound(probe, QStringList{mode}, -1);
    if (QTest::currentTestFailed()) return;
    for (int round = 0; round < kRounds; ++round) {
      runRound(probe, QStringList{mode} + sounds, kTimesSilent * std::max<qint64>(silent, 1));
      if (QTest::currentTestFailed()) return;
    }
  }

 private:
  // Starts a few programs at once and waits until each has ended, cleanly,
  // for boundMs in all (a negative bound waits as long as they take); fails
  // the test if one was still running at the bound. Returns the round's time.
  static qint64 runRound(const QString& probe, const QStringList& arguments, qint64 boundMs) {
    constexpr int kAtOnce = 4;
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < kAtOnce; ++i) {
      runs.push_back(std::make_unique<QProcess>());
      runs.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
      runs.back()->start(probe, arguments);
    }
    QElapsedTimer timer;
    timer.start();
    for (auto& run : runs) {
      [&] {
        QVERIFY(run->waitForStarted());
        const int wait = boundMs < 0 ? -1 : static_cast<int>(std::max<qint64>(1, boundMs - timer.elapsed()));
        if (!run->waitForFinished(wait))
          QFAIL(qPrintable(QString("%1: still running after %2 ms, %3 ms allowed")
                               .arg(arguments.join(' ')).arg(timer.elapsed()).arg(boundMs)));
        QCOMPARE(run->exitStatus(), QProcess::NormalExit);
        QCOMPARE(run->exitCode(), 0);
      }();
      if (QTest::currentTestFailed()) break;
    }
    // Whatever a failure left running goes too.
    for (auto& r : runs) r->kill();
    for (auto& r : runs) r->waitForFinished();
    return timer.elapsed();
  }
};

QTEST_MAIN(SoundExitTest)
#include "tst_sound_exit.moc"
