// The program at its limits (not run by ctest; a Release build, offscreen):
//   cmake --build build-release --target limits_bench && QT_QPA_PLATFORM=offscreen build-release/bin/limits_bench
//   [cascade [stages]|detectors|startup]
// "cascade 100" runs one chain length alone, for a profiler:
//   valgrind --tool=callgrind --toggle-collect='*PressF4*' build-release/bin/limits_bench cascade 100
// Prints each figure beside its goal and exits 1 when a goal is missed:
// - the cascade's Calculate (F4, the sensitivity analysis included, the grid
//   painted) at 100, 1,000, 8,000 and 32,767 stages, and its time per stage
//   across them: the key's own work (the run and the cells it writes), which
//   grows with the chain, timed and, when callgrind is at hand, counted in
//   instructions (each length in a fresh process); beside it, for
//   information, the timed ratio with the paint, which is the same ~1 ms for
//   the cells in view at every length;
// - F4 on the small- and the large-signal detector with a sweep of 31,251
//   points, the list filled and painted;
// - start-up against the fair floor (tests/shell/startup_steps.h), each in a
//   fresh process: instruction counts when callgrind is at hand (valgrind on
//   the PATH), wall times otherwise.
// Times are the best of a few runs, the figure a quiet machine gives.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <optional>

#include "cascade/frm_vuvez_over.h"
#include "devices/frm_schottky_detector.h"
#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/flex_grid.h"
#include "platform/list_bar.h"
#include "shell/app_start.h"
#include "shell/startup_steps.h"

namespace {

using startup_steps::Settle;

QTextStream& Out() {
  static QTextStream out(stdout);
  return out;
}

bool g_missed = false;

void Report(const QString& name, double value, double goal, const QString& unit) {
  const bool ok = value <= goal;
  if (!ok) g_missed = true;
  Out() << QString("%1 %2 %3   goal <= %4 %3   %5\n")
               .arg(name, -44)
               .arg(value, 10, 'f', unit == "x" ? 2 : 1)
               .arg(unit)
               .arg(goal, 0, 'f', unit == "x" ? 2 : 0)
               .arg(ok ? "ok" : "MISSED");
  Out().flush();
}

// The best of a few runs of a step, in milliseconds.
double BestMs(int runs, const std::function<void()>& step) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    step();
    best = std::min(best, timer.nsecsElapsed() / 1e6);
  }
  return best;
}

// The frame up to its main menu page, a calculator opened from the list bar.
struct Opened {
  std::unique_ptr<frmRaftonmain> frame;
  QWidget* form = nullptr;
};

Opened Open(const char* itemKey, const char* formName) {
  Opened o;
  startup_steps::UserWaitsForSplash(o.frame);
  startup_steps::SplashWait(*o.frame);
  startup_steps::UserWaitsForMainMenu(*o.frame);
  if (o.frame->SSListBar1()->ClickItem(itemKey)) o.form = o.frame->FindForm(formName);
  Settle();
  return o;
}

// A function of its own so that callgrind can count it alone
// (--toggle-collect=*PressF4*).
// keyMs, when given, is set to the key's own time, before the paint.
__attribute__((noinline)) void PressF4(QWidget* form, double* keyMs = nullptr) {
  QElapsedTimer timer;
  timer.start();
  QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
  QCoreApplication::sendEvent(form, &f4);
  if (keyMs) *keyMs = timer.nsecsElapsed() / 1e6;
  Settle();
  form->repaint();
}

// ------------------------------------------------------------------ cascade

constexpr int kChainLengths[] = {100, 1000, 8000, 32767};

// The cascade window with a chain of n stages typed in: a receiver that
// repeats the start-up chain's stages, the last of each seven a loss that
// brings the seven back to 0 dB, so that a chain of any length is computed
// whole (a chain that lost gain on every round would leave the range of
// doubles past a few thousand stages, and the steps behind that are skipped).
frmVuvezOver* CascadeWithStages(Opened& o, int n) {
  auto* cascade = qobject_cast<frmVuvezOver*>(o.form);
  if (!cascade) return nullptr;
  rafton::MaxStages = 32767;
  cascade->txtNumberStages->setText(QString::number(n));
  cascade->cmdSetStages->click();
  const char* values[7][5] = {{"3.2", "-3.2", "100", "0", "0"}, {"0.9", "13.8", "14.5", "0.01", "-0.02"},
                              {"3.5", "-3.5", "100", "0", "0"}, {"1.7", "14.1", "9.8", "0", "0"},
                              {"9", "13", "20", "0", "0"},       {"3.1", "-3.1", "100", "0", "0"},
                              {"6", "-31.1", "12", "0", "0"}};
  for (int k = 0; k < n; ++k)
    for (int r = 0; r < 5; ++r) cascade->grdVuvezOver->SetTextMatrix(3 + r, k + 2, values[k % 7][r]);
  Settle();
  return cascade;
}

// The key's own work once, counted alone under callgrind
// (--toggle-collect=*CountedCascadeKey*).
__attribute__((noinline)) void CountedCascadeKey(QWidget* form) {
  QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
  QCoreApplication::sendEvent(form, &f4);
}

// "cascade-key n", in a process of its own: one F4 to settle what a first
// Calculate sets up once, then the counted one.
int CascadeKeyChild(int n) {
  Opened o = Open("Signal-VuvezOver", "frmVuvezOver");
  frmVuvezOver* cascade = CascadeWithStages(o, n);
  if (!cascade) return 1;
  PressF4(cascade);
  CountedCascadeKey(cascade);
  return 0;
}

std::optional<double> ChildStep(const QStringList& args, const QString& valgrind, const QString& toggle);

// All four chain lengths, or only the one given (for a profiler).
void CascadeFigures(int onlyCount) {
  Opened o = Open("Signal-VuvezOver", "frmVuvezOver");
  if (!qobject_cast<frmVuvezOver*>(o.form)) {
    Out() << "cascade window did not open\n";
    g_missed = true;
    return;
  }
  std::vector<double> perStage, perStageWithPaint;
  const double goals[] = {1e9, 1e9, 100, 400};
  for (int i = 0; i < 4; ++i) {
    const int n = kChainLengths[i];
    if (onlyCount > 0 && n != onlyCount) continue;
    frmVuvezOver* cascade = CascadeWithStages(o, n);
    double keyMs = 1e300;
    const double ms = BestMs(3, [&] {
      double one = 0.0;
      PressF4(cascade, &one);
      keyMs = std::min(keyMs, one);
    });
    perStage.push_back(keyMs / n);
    perStageWithPaint.push_back(ms / n);
    const QString name = QString("cascade Calculate, %1 stages").arg(n);
    if (goals[i] < 1e9)
      Report(name, ms, goals[i], "ms");
    else
      Out() << QString("%1 %2 ms\n").arg(name, -44).arg(ms, 10, 'f', 1);
    Out() << QString("%1 %2 ms\n").arg("  the key alone, before the paint", -44).arg(keyMs, 10, 'f', 1);
  }
  if (perStage.size() < 2) return;
  // A Calculate of 100 stages takes half a millisecond, short enough for cold
  // caches to weigh on its time; under callgrind the instructions, which
  // repeat exactly, are held to the same goal.
  const QString valgrind = QStandardPaths::findExecutable("valgrind");
  std::vector<double> countsPerStage;
  for (int n : kChainLengths) {
    if (valgrind.isEmpty() || onlyCount > 0) break;
    const std::optional<double> count =
        ChildStep({"cascade-key", QString::number(n)}, valgrind, "*CountedCascadeKey*");
    if (!count) {
      Out() << "the cascade key could not be counted at " << n << " stages\n";
      g_missed = true;
      break;
    }
    countsPerStage.push_back(*count / n);
    Out() << QString("%1 %2 instructions\n").arg(QString("  the key alone at %1 stages, per stage").arg(n), -44)
                 .arg(*count / n, 10, 'f', 0);
  }
  const auto [lo, hi] = std::minmax_element(perStage.begin(), perStage.end());
  const auto [plo, phi] = std::minmax_element(perStageWithPaint.begin(), perStageWithPaint.end());
  const QString timeName = "cascade time per stage, largest / smallest";
  Report(timeName, *hi / *lo, 2.0, "x");
  if (countsPerStage.size() == std::size(kChainLengths)) {
    const auto [clo, chi] = std::minmax_element(countsPerStage.begin(), countsPerStage.end());
    Report("cascade instructions per stage, largest / smallest", *chi / *clo, 2.0, "x");
  }
  Out() << QString("%1 %2 x   (the paint of the cells in view included)\n").arg(timeName, -44).arg(*phi / *plo, 10, 'f', 2);
}

// ---------------------------------------------------------------- detectors

void DetectorFigure(const char* itemKey, const char* formName, const char* start, const char* stop) {
  Opened o = Open(itemKey, formName);
  auto* detector = qobject_cast<DetectorWindow*>(o.form);
  if (!detector) {
    Out() << formName << " did not open\n";
    g_missed = true;
    return;
  }
  detector->txtPinStart->setText(start);
  detector->txtPinStop->setText(stop);
  detector->txtPinStep->setText("0.0016");  // 31,251 points
  Settle();
  const double ms = BestMs(3, [&] { PressF4(detector); });
  Report(QString("%1 F4, 31251 points").arg(formName), ms, 60, "ms");
}

// ------------------------------------------------------------------ start-up

// This program's step in a process of its own: the instructions of the
// functions matching toggle under callgrind when valgrind is given, else the
// wall time the child prints.
std::optional<double> ChildStep(const QStringList& args, const QString& valgrind, const QString& toggle) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QTemporaryDir dir;
  const QString self = QCoreApplication::applicationFilePath();
  if (valgrind.isEmpty()) {
    child.start(self, args);
  } else {
    child.start(valgrind, QStringList{"--tool=callgrind", "--toggle-collect=" + toggle,
                                      "--callgrind-out-file=" + dir.filePath("out"), self} +
                              args);
  }
  if (!child.waitForFinished(600000) || child.exitCode() != 0) return std::nullopt;
  const QString printed = QString::fromLocal8Bit(child.readAllStandardOutput());
  if (valgrind.isEmpty()) {
    const QRegularExpressionMatch m = QRegularExpression("([0-9.]+) ms").match(printed);
    return m.hasMatch() ? std::optional<double>(m.captured(1).toDouble()) : std::nullopt;
  }
  QFile out(dir.filePath("out"));
  if (!out.open(QIODevice::ReadOnly)) return std::nullopt;
  const QRegularExpressionMatch m =
      QRegularExpression("^(?:summary|totals): (\\d+)", QRegularExpression::MultilineOption)
          .match(QString::fromLatin1(out.readAll()));
  return m.hasMatch() ? std::optional<double>(m.captured(1).toDouble()) : std::nullopt;
}

void StartupFigures() {
  const QString valgrind = QStandardPaths::findExecutable("valgrind");
  const int runs = valgrind.isEmpty() ? 5 : 1;
  std::optional<double> frame, floor;
  for (int i = 0; i < runs; ++i) {
    const std::optional<double> f = ChildStep({"startup-frame"}, valgrind, "*UserWaits*");
    const std::optional<double> e = ChildStep({"startup-floor"}, valgrind, "*UserWaits*");
    if (f) frame = std::min(frame.value_or(*f), *f);
    if (e) floor = std::min(floor.value_or(*e), *e);
  }
  if (!frame || !floor || *floor <= 0) {
    Out() << "start-up could not be measured\n";
    g_missed = true;
    return;
  }
  const bool counts = !valgrind.isEmpty();
  // Each font the frame loads costs what the font configuration's rules make
  // it cost, so the figures hold for the configuration they were taken under.
  const QString fonts = qEnvironmentVariable("FONTCONFIG_FILE");
  Out() << "start-up fonts: " << (fonts.isEmpty() ? QString("the machine's own configuration") : fonts) << "\n";
  const QString unit = counts ? "M instructions" : "ms";
  const double scale = counts ? 1e-6 : 1.0;
  Out() << QString("%1 %2 %3\n").arg("start-up, splash and main menu page", -44).arg(*frame * scale, 10, 'f', 1).arg(unit);
  Out() << QString("%1 %2 %3\n").arg("start-up floor", -44).arg(*floor * scale, 10, 'f', 1).arg(unit);
  Report(counts ? "start-up / floor, instructions" : "start-up / floor, time", *frame / *floor, 1.8, "x");
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  rafton::shell::StartProgram();
  // Boxes and sounds are recorded, not shown or played.
  rafton::UiRecorder recorder;
  const QString mode = argc > 1 ? QString(argv[1]) : QString();
  if (mode == "startup-frame" || mode == "startup-floor") {
    const double ms = mode == "startup-frame" ? startup_steps::RunFrame() : startup_steps::UserWaitsForFloor();
    Out() << ms << " ms\n";
    return 0;
  }
  if (mode == "cascade-key") return CascadeKeyChild(argc > 2 ? QString(argv[2]).toInt() : 0);
  if (mode.isEmpty() || mode == "cascade") CascadeFigures(argc > 2 ? QString(argv[2]).toInt() : 0);
  if (mode.isEmpty() || mode == "detectors") {
    DetectorFigure("Active-Small Signal", "frmSmallSigDet", "-50", "0");
    DetectorFigure("Active-Large Signal", "frmLargeSigDet", "-20", "30");
  }
  if (mode.isEmpty() || mode == "startup") StartupFigures();
  return g_missed ? 1 : 0;
}
