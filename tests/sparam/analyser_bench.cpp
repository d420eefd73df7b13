// Speed of the analyser's displays on long sweeps (not run by ctest):
//   cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target analyser_bench
//   QT_QPA_PLATFORM=offscreen build-release/bin/analyser_bench
// Generates two-port files of 10,001 and 100,001 points, opens the analyser
// from the list bar and times, for the listing, the rectangular plot and the
// Smith and polar charts, Calculate, the first paint and a repaint (and for
// the listing a scroll to the middle), at the file's own grid where the grid
// can hold it and at the grid's limit of 32,767 points; then K and MAG per
// point against a bare loop of the textbook formulas over the same data;
// and the file view on a file of 1,000,000 points (about 80 MB, written to
// the temporary folder and removed): open, scroll and the memory it holds;
// a Smith chart of the circle chart's size with 300 and 3,000 annotations:
// their placing, the paint after they change and a repaint; and, with the
// tool bar's frequency labels on, the rectangular chart of K and MAG and the
// polar chart of S11 and S21 on the 100,001-point file, and both with the file
// in all six data sets and every key they can draw (60 curves on the
// rectangular chart; the polar tree's nine keys give 54), at 8,192 and 32,767
// points: Calculate with the first paint, a repaint, their growth from the
// one grid to the other, four times as long, and the chart items the labels
// take; the listing of every key of the tabular tree (34 columns) for the
// 100,001-point file with noise data at 32,767 points; and the rectangular
// chart of 60 curves and the polar chart of the nine keys in the six data
// sets, with labels on and off: a zoom by dragging, its undo by Esc and a
// resize of the window (on the polar chart Calculate with the first paint too,
// on the same sweep and on one moved by half a step; on the Smith and polar
// charts a curve's colour changed, with the repaint, and with a scroll of
// the window, whose paint shows only the part of the chart in view),
// and that none of those steps starts a thread; and a dotted S11 with one
// point far out on the polar and Smith charts, its ninth zoom by a tenth.
// Every figure is printed beside its goal (the median of a few runs); the
// program exits 1 when any goal is missed.
//
// One case alone, for a profiler (valgrind --tool=callgrind): give its name,
// "open", "listing", "rectangular", "Smith", "polar", "K", "view",
// "annotations", "labels", "views" (zoom, undo and resize on the
// rectangular chart of 60 curves), "polar views" (the same on the polar
// chart of 54 curves, at the machine's workers and at one), "Smith views"
// (the same on the Smith chart of 36 curves), "dashed views" (the Smith and polar charts of every
// curve in each line type, zoomed and a hundred times deeper, at the design
// size and full screen), "far point" (a dotted S11 out to a far point, the
// ninth zoom by a tenth), "moved sweep" (Calculate with its first paint after
// the sweep moved by half a step, on the polar chart of 54 curves, the Smith
// chart of 36 and the rectangular chart of 60, labels on, at the machine's
// workers and at one; goals 1,200 M, 900 M and 1,700 M instructions) or
// "table" (the listing of every key),
// and only that case runs (a display on the 10,001-point file at 32,767
// points; the labels on the 100,001-point file, and after "labels" the
// name of one of its cases, "rectangular, 60 curves", runs that one alone
// at 32,767 points with the labels on).
// scripts/count_instructions runs a case under callgrind and prints the
// instructions of every thread in each of its figures beside its goal
// (a zoom, undo, resize or repaint 1,000 M, on the Smith and polar charts'
// every-curve views 500 M; Calculate with its first paint 1,500 M there).
// To count one figure's instructions on the calling thread
// alone, collect only inside it, for example
//   --toggle-collect='*Bench::OpenAnalyser*' with "open", or
//   --toggle-collect='*Measure*lambda()#1*_M_invoke*' (Calculate; #2 is the
//   first paint) with a display's name.

#include <qcustomplot.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define RAFTON_BENCH_CALLGRIND 1
#endif

#include "library/parallel.h"
#include "library/seams.h"
#include "platform/flex_grid.h"
#include "platform/open_file_dialog.h"
#include "platform/program_fonts.h"
#include "platform/rect_graph.h"
#include "platform/smith_graph.h"
#include "platform/text_file_view.h"
#include "sparam/analyser_views.h"
#include "sparam/frm_sparam.h"
#include "sparam/param_keys.h"
#include "sparam/two_port.h"
#include "support/analyser_controls.h"
#include "support/frame_harness.h"

namespace sp = rafton::sparam;
using namespace analyser_controls;

namespace {

constexpr int kRepeats = 5;
const char kItemKey[] = "Circuit-Vadadurode V-Ivavudizid";
constexpr double kPi = 3.14159265358979;

bool allMet = true;

void Report(const std::string& what, double value, double goal, const char* unit = "ms") {
  const bool met = value <= goal;
  allMet = allMet && met;
  std::printf("%-58s %10.2f %s   goal <= %8.2f %s  %s\n", what.c_str(), value, unit, goal, unit, met ? "ok" : "MISSED");
  std::fflush(stdout);
}

void Note(const std::string& what, double value, const char* unit = "ms") {
  std::printf("%-58s %10.2f %s\n", what.c_str(), value, unit);
  std::fflush(stdout);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double TimeMs(const std::function<void()>& f) {
  QElapsedTimer t;
  t.start();
  f();
  return t.nsecsElapsed() / 1e6;
}

// Under callgrind, whether the figures' instructions are being counted.
bool Counting() {
#ifdef RAFTON_BENCH_CALLGRIND
  return RUNNING_ON_VALGRIND;
#else
  return false;
#endif
}

// How many times a figure is measured: once under callgrind, whose counts
// do not vary from run to run.
int Repeats() { return Counting() ? 1 : kRepeats; }

// A figure's time; under callgrind, its instructions on every thread are
// also written out under its name and goal in millions of instructions,
// for scripts/count_instructions to read.
double Step(const std::string& name, double goalMillions, const std::function<void()>& f) {
#ifdef RAFTON_BENCH_CALLGRIND
  if (Counting()) {
    // A zero reaches the calling thread's counts alone: the other threads'
    // work since the last figure (the set-up between figures) is written
    // out apart first, which leaves every thread's counts at zero.
    CALLGRIND_DUMP_STATS_AT("between figures");
    CALLGRIND_ZERO_STATS;
    const double ms = TimeMs(f);
    const std::string label = name + " [<= " + std::to_string(static_cast<long>(goalMillions)) + " M]";
    CALLGRIND_DUMP_STATS_AT(label.c_str());
    return ms;
  }
#endif
  (void)name;
  (void)goalMillions;
  return TimeMs(f);
}

// An amplifier-like two-port whose reflections turn with frequency: S at
// point p of n, frequencies 100 MHz ... 10.1 GHz.
sp::SMatrix2 AmplifierAt(double f) {
  const double x = f / 10000.0;
  return {std::polar(0.7 - 0.3 * x, -2 * kPi * x), std::polar(0.02 + 0.05 * x, kPi / 3 - kPi * x),
          std::polar(6.0 - 4.0 * x, kPi - 1.5 * kPi * x), std::polar(0.6 - 0.2 * x, -kPi / 4 - kPi * x)};
}

// The generated sweep of points frequencies from 100 to 10,100 MHz; with
// noise, followed by noise data at every tenth frequency: NFmin, |Gopt| and
// its angle turning with frequency, and rn.
QString WriteFile(const QString& folder, int points, bool withNoise = false) {
  const QString path = QString(withNoise ? "%1/noise_%2.s2p" : "%1/sweep_%2.s2p").arg(folder).arg(points);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return {};
  QTextStream out(&file);
  out << (withNoise ? "! generated sweep with noise\n" : "! generated sweep\n") << "# MHZ S RI R 50\n";
  const double step = 10000.0 / (points - 1);
  for (int p = 0; p < points; ++p) {
    const double f = 100.0 + step * p;
    const sp::SMatrix2 s = AmplifierAt(f);
    out << QString::number(f, 'f', 4);
    for (const sp::Complex& z : {s.s11, s.s21, s.s12, s.s22})
      out << ' ' << QString::number(z.real(), 'g', 8) << ' ' << QString::number(z.imag(), 'g', 8);
    out << '\n';
  }
  for (int p = 0; withNoise && p < points; p += 10) {
    const double f = 100.0 + step * p;
    const double x = f / 10000.0;
    out << QString::number(f, 'f', 4) << ' ' << QString::number(0.5 + 2.0 * x, 'g', 6) << ' '
        << QString::number(0.6 - 0.3 * x, 'g', 6) << ' ' << QString::number(170.0 - 300.0 * x, 'g', 6) << ' '
        << QString::number(0.2 + 0.1 * x, 'g', 6) << '\n';
  }
  return path;
}

class Bench : public FrameHarness {
 public:
  frmSparam* form = nullptr;
  std::unique_ptr<rafton::platform::OpenFileRecorder> files = std::make_unique<rafton::platform::OpenFileRecorder>();

  __attribute__((noinline)) double OpenAnalyser() {
    QElapsedTimer t;
    t.start();
    form = Open<frmSparam>(kItemKey, "frmSparam");
    if (!form) return -1;
    form->repaint();
    return t.nsecsElapsed() / 1e6;
  }
  void Load(const QString& path, int dataSet = 1) {
    files->QueueAnswer(path.toStdString());
    form->DispatchToolCommand(dataSet == 1 ? QString("id_OpenDataFile1") : QString("ID_OpenDataFile%1").arg(dataSet));
    Flush();
  }
  void Frequencies(double start, double stop, double step) {
    txtStart(form)->setText(QString::number(start, 'f', 6));
    txtStop(form)->setText(QString::number(stop, 'f', 6));
    txtStep(form)->setText(QString::number(step, 'f', 9));
  }
  void Show(int tree, const std::vector<const char*>& keys) {
    optDisplay(form, static_cast<std::size_t>(tree + 1))->click();
    for (const char* key : keys) form->Trees().SetCheckValue(tree, key, sp::kChecked);
  }
  void Clear(int tree, const std::vector<const char*>& keys) {
    for (const char* key : keys) form->Trees().SetCheckValue(tree, key, sp::kUnchecked);
  }
};

struct ShownDisplay {
  const char* name;
  int tree;
  std::vector<const char*> keys;
  std::function<QWidget*(frmSparam&)> output;
};

struct Figures {
  double calculate = 0, paint = 0, repaint = 0, scroll = 0;
};

// Under callgrind, a display named `counted` has its Calculate with the
// first paint counted as one figure, and its repaint.
Figures Measure(Bench& b, const ShownDisplay& d, const std::string& counted = {}) {
  std::vector<double> calc, paint, repaint, scroll;
  b.Show(d.tree, d.keys);
  b.form->Calculate();  // the grid is built here, outside the figures
  Flush();
  for (int i = 0; i < Repeats(); ++i) {
    QWidget* out = d.output(*b.form);
    auto* area = qobject_cast<QAbstractScrollArea*>(out);
    QWidget* target = area ? area->viewport() : out;
    if (Counting() && !counted.empty()) {
      calc.push_back(Step(counted + "Calculate + first paint", 2000, [&] {
        b.form->Calculate();
        target->repaint();
      }));
      paint.push_back(0.0);
      repaint.push_back(Step(counted + "repaint", 1000, [&] { target->repaint(); }));
      continue;
    }
    calc.push_back(TimeMs([&] { b.form->Calculate(); }));
    paint.push_back(TimeMs([&] { target->repaint(); }));
    repaint.push_back(TimeMs([&] { target->repaint(); }));
    if (area) {
      QScrollBar* bar = area->verticalScrollBar();
      scroll.push_back(TimeMs([&] {
        bar->setValue(bar->maximum() / 2 + i);
        target->repaint();
      }));
      bar->setValue(0);
    }
    Flush();
  }
  b.Clear(d.tree, d.keys);
  Figures f{Median(calc), Median(paint), Median(repaint), scroll.empty() ? 0.0 : Median(scroll)};
  return f;
}

// ---- K and MAG per point ----------------------------------------------------

__attribute__((noinline)) double LayerLoop(const std::vector<sp::SMatrix2>& s) {
  double sum = 0;
  for (const sp::SMatrix2& x : s) {
    sum += sp::two_port::RollettK(x).value_or(0.0);
    sum += sp::two_port::MaxAvailableGain(x).value_or(0.0);
  }
  return sum;
}

// The textbook formulas, bare: K = (1 − |S11|² − |S22|² + |Δ|²) / (2|S12||S21|)
// and MAG = |S21/S12|(K − √(K² − 1)) where K >= 1.
__attribute__((noinline)) double BareLoop(const std::vector<sp::SMatrix2>& s) {
  double sum = 0;
  for (const sp::SMatrix2& x : s) {
    const sp::Complex d = x.s11 * x.s22 - x.s12 * x.s21;
    const double k = (1 - std::norm(x.s11) - std::norm(x.s22) + std::norm(d)) / (2 * std::abs(x.s12) * std::abs(x.s21));
    sum += k;
    if (k >= 1) sum += std::abs(x.s21 / x.s12) * (k - std::sqrt(k * k - 1));
  }
  return sum;
}

double NsPerPoint(double (*loop)(const std::vector<sp::SMatrix2>&), const std::vector<sp::SMatrix2>& s) {
  std::vector<double> ns;
  volatile double sink = 0;
  for (int i = 0; i < 9; ++i) {
    QElapsedTimer t;
    t.start();
    sink = sink + loop(s);
    ns.push_back(static_cast<double>(t.nsecsElapsed()) / static_cast<double>(s.size()));
  }
  return Median(ns);
}

// The resident memory of this process, in MB.
double ResidentMb() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
  }
  return 0;
}

// The file view on a 1,000,000-point file: opening it (the first paint
// included), scrolling to the middle and to the end, each with its paint,
// and the memory the view holds beside the file's size.
void MeasureFileView(Bench& b, const QString& folder) {
  const QString path = WriteFile(folder, 1000000);
  const double fileMb = static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0);
  b.Load(path);
  optDisplay(b.form, 0)->click();
  TextFileView* view = rtbFileViewer(b.form);
  QScrollBar* bar = view->verticalScrollBar();
  std::vector<double> open, middle, end;
  double heldMb = 0;
  for (int i = 0; i < 3; ++i) {
    view->clear();
    Flush();
    const double before = ResidentMb();
    open.push_back(TimeMs([&] {
      b.form->ViewSnpFile(1);
      view->viewport()->repaint();
    }));
    heldMb = std::max(heldMb, ResidentMb() - before);
    middle.push_back(TimeMs([&] {
      bar->setValue(bar->maximum() / 2 + i);
      view->viewport()->repaint();
    }));
    end.push_back(TimeMs([&] {
      bar->setValue(bar->maximum());
      view->viewport()->repaint();
    }));
  }
  Note("file view, 1,000,000-pt file: lines", static_cast<double>(view->LineCount()), "");
  Report("file view, 1,000,000-pt file: open and first paint", Median(open), 200.0);
  Report("file view, 1,000,000-pt file: scroll to the middle", Median(middle), 200.0);
  Report("file view, 1,000,000-pt file: scroll to the end", Median(end), 200.0);
  Report("file view, 1,000,000-pt file: memory held", heldMb, fileMb, "MB");
  view->clear();
  QFile::remove(path);
}


// ---- annotations on the circle chart ---------------------------------------

// n labels and messages spread over a Smith chart as the circle chart writes
// them (gain and noise labels, a marker with every fifth), from a fixed seed.
void WriteNotes(rafton::platform::SmithGraph& g, int n) {
  using rafton::platform::SmithGraph;
  g.Reset();
  g.SetChartKind(rafton::platform::ChartKind::Smith);
  g.SetSubtitle("  ");
  std::mt19937 random(72);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const char* const texts[] = {"Ga %1= %2 dB", "Gp %1= %2 dB", "NF %1= %2 dB", "MAG %1= %2", "Circles out of bounds"};
  for (int i = 0; i < n; ++i) {
    const std::complex<double> gamma = std::polar(0.95 * std::sqrt(unit(random)), 2 * kPi * unit(random));
    const std::complex<double> z = (1.0 + gamma) / (1.0 - gamma);
    const int set = 1 + i % 6;
    g.SetAnnotationColor(i, QColor::fromHsv(60 * (set - 1), 255, 200));
    if (i % 5 == 0) g.SetAnnotationKind(i, SmithGraph::kAnnotationDot);
    g.SetAnnotationPosition(i, z.real(), z.imag());
    const double value = 20.0 * unit(random);
    g.SetAnnotationText(i, i % 5 == 4 ? QString(texts[4]) : QString(texts[i % 5]).arg(set).arg(value, 0, 'f', 2));
  }
  g.SetActionCode(SmithGraph::kActionEndSetUp);
}

// Placing n annotations after a change of one of them.
double PlaceNotesMs(rafton::platform::SmithGraph& g, int n) {
  WriteNotes(g, n);
  std::vector<double> ms;
  for (int i = 0; i < kRepeats; ++i) {
    ms.push_back(TimeMs([&] {
      g.SetAnnotationText(0, g.AnnotationText(0));
      if (g.AnnotationRects().empty()) std::printf("no annotation placed\n");
    }));
  }
  return Median(ms);
}

// Annotations on a chart of the circle chart's size: placing 300, and 3,000
// at no more than ten times the cost of each (a little more for the crowd);
// the paint after they change; and a repaint, which finds them placed.
void MeasureAnnotations() {
  rafton::platform::SmithGraph g;
  g.resize(900, 640);
  g.show();
  const double at300 = PlaceNotesMs(g, 300);
  const double at3000 = PlaceNotesMs(g, 3000);
  Report("circle chart, 300 annotations: placing them", at300, 5.0);
  Note("circle chart, 3,000 annotations: placing them", at3000);
  Report("circle chart, 3,000 annotations: placing them, times 300's", at3000 / std::max(at300, 0.01), 12.0, "x");
  std::vector<double> first[2], again[2];
  for (int n : {0, 1}) {
    WriteNotes(g, n == 0 ? 300 : 3000);
    Flush();
    for (int i = 0; i < kRepeats; ++i) {
      first[n].push_back(TimeMs([&] {
        g.SetAnnotationText(0, g.AnnotationText(0));
        g.repaint();
      }));
      again[n].push_back(TimeMs([&] { g.repaint(); }));
    }
  }
  Report("circle chart, 300 annotations: paint after a change", Median(first[0]), 15.0);
  Note("circle chart, 300 annotations: repaint", Median(again[0]));
  Note("circle chart, 3,000 annotations: paint after a change", Median(first[1]));
  Report("circle chart, 3,000 annotations: repaint", Median(again[1]), Median(first[1]) - at3000 / 2.0);
  g.hide();
}

// ---- frequency labels at the limits --------------------------------------

struct LabelCase {
  const char* name;
  ShownDisplay display;
  int dataSets;
};

// Calculate + first paint and the repaint, with the tool bar's labels on,
// at 8,192 and at 32,767 points: each within its goal, and the longer grid
// costing no more than half again what four times the points would at the
// shorter one's rate. With a case's name (for a profiler) only that case runs,
// at 32,767 points with the labels on.
void MeasureLabels(Bench& b, const QString& file, const std::string& onlyCase = {}) {
  const std::vector<const char*> rectKeys = {"2key GMAG", "2key GMSG", "2key Gt",   "2key Gtu",  "2key GU",
                                             "2key Isol", "2key K",    "2key KB1",  "2key KMu1", "2key KMu2"};
  const std::vector<const char*> polarKeys = {"2key SGamma ms",   "2key SGamma ml", "1key S11*",
                                              "2key S22*",        "2key SnGamma Opt", "1key S11",
                                              "2key S12",         "2key S21",       "2key S22"};
  const auto rect = [](frmSparam& w) -> QWidget* { return peRectPlot(&w); };
  const auto polar = [](frmSparam& w) -> QWidget* { return pePolar(&w); };
  const std::vector<LabelCase> cases = {
      {"rectangular, K and MAG", {"rectangular", sp::kRectangularTree, {"2key K", "2key GMAG"}, rect}, 1},
      {"rectangular, 60 curves", {"rectangular", sp::kRectangularTree, rectKeys, rect}, 6},
      {"polar, S11 and S21", {"polar", sp::kPolarTree, {"1key S11", "2key S21"}, polar}, 1},
      {"polar, 54 curves", {"polar", sp::kPolarTree, polarKeys, polar}, 6},
  };
  b.Load(file);
  b.form->DispatchToolCommand("ID_LabelFrequency(Smith)");
  int loaded = 1;
  for (const LabelCase& c : cases) {
    if (!onlyCase.empty() && onlyCase != c.name) continue;
    for (; loaded < c.dataSets; ++loaded) b.Load(file, loaded + 1);
    for (int n = 1; n <= 6; ++n) chkDataSets(b.form, n)->setChecked(n <= c.dataSets);
    double shortCost = 0;
    for (int points : {8192, 32767}) {
      if (!onlyCase.empty() && points != 32767) continue;
      b.Frequencies(100.0, 10100.0, 10000.0 / (points - 1));
      const std::string head = std::string("labels, ") + c.name + ", " + std::to_string(points) + " points: ";
      const Figures f = Measure(b, c.display, head);
      Note(head + "Calculate", f.calculate);
      Note(head + "first paint", f.paint);
      const double cost = f.calculate + f.paint;
      if (!onlyCase.empty()) continue;
      if (points == 8192) {
        shortCost = cost;
        continue;
      }
      Report(head + "Calculate + paint", cost, 200.0);
      Report(head + "repaint", f.repaint, 60.0);
      Report(head + "growth from 8,192", cost / shortCost, 1.5 * 32767.0 / 8192.0, "x");
      const bool rectangular = std::string(c.display.name) == "rectangular";
      const int items = rectangular ? peRectPlot(b.form)->Chart()->itemCount() : 0;
      // The same without labels: what the curves and the data cost.
      b.form->DispatchToolCommand("ID_NoLabels");
      const Figures bare = Measure(b, c.display);
      b.form->DispatchToolCommand("ID_LabelFrequency(Smith)");
      Note(head + "without labels, Calculate", bare.calculate);
      Note(head + "without labels, first paint", bare.paint);
      Note(head + "without labels, repaint", bare.repaint);
      if (rectangular)
        Report(head + "chart items the labels take", items - peRectPlot(b.form)->Chart()->itemCount(), 1.0, "");
    }
  }
  for (int n = 2; n <= 6; ++n) chkDataSets(b.form, n)->setChecked(false);
  b.form->DispatchToolCommand("ID_NoLabels");
}


// ---- zoom, undo and resize on the rectangular chart -------------------------

void SendMouse(QWidget* w, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

// The rectangular chart of every key it draws for the file in all six data
// sets (60 curves) at 32,767 points, with the tool bar's labels on and off,
// as a user changes its view: a rectangle dragged on the chart (the zoom
// with its paint, the first one after Calculate too), Esc (the undo with
// its paint) and the window made smaller (its layout and paint), each
// within 100 ms.
void MeasureRectViews(Bench& b, const QString& file) {
  const std::vector<const char*> keys = {"2key GMAG", "2key GMSG", "2key Gt",   "2key Gtu",  "2key GU",
                                         "2key Isol", "2key K",    "2key KB1",  "2key KMu1", "2key KMu2"};
  for (int n = 1; n <= 6; ++n) {
    b.Load(file, n);
    chkDataSets(b.form, n)->setChecked(true);
  }
  b.Frequencies(100.0, 10100.0, 10000.0 / 32766.0);
  b.Show(sp::kRectangularTree, keys);
  rafton::platform::RectGraph* g = peRectPlot(b.form);
  QWidget* chart = g->Chart();
  // With the labels on and off at the machine's workers, and on at one.
  const std::pair<bool, std::size_t> settings[] = {{true, 0}, {false, 0}, {true, 1}};
  for (const auto& [labels, workers] : settings) {
    rafton::SetParallelWorkers(workers);
    b.form->DispatchToolCommand(labels ? "ID_LabelFrequency(Smith)" : "ID_NoLabels");
    b.form->Calculate();
    g->repaint();
    Flush();
    const std::size_t threads = rafton::parallel_testing::ThreadsStarted();
    std::vector<double> zoom, undo, resize, back;
    const std::string head = std::string("rectangular, 60 curves, 32767 points, labels ") + (labels ? "on" : "off") +
                             (workers == 1 ? ", one worker" : "") + ": ";
    for (int i = 0; i < Repeats(); ++i) {
      const QRect area = g->Chart()->axisRect()->rect();
      const QPoint from = area.topLeft() + QPoint(area.width() / 4 + i, area.height() / 4);
      const QPoint to = area.topLeft() + QPoint(area.width() / 2 + i, 3 * area.height() / 4);
      zoom.push_back(Step(head + (i == 0 ? "first zoom after Calculate" : "zoom"), 1000, [&] {
        SendMouse(chart, QEvent::MouseButtonPress, from, Qt::LeftButton);
        SendMouse(chart, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        SendMouse(chart, QEvent::MouseMove, to, Qt::LeftButton);
        SendMouse(chart, QEvent::MouseButtonRelease, to, Qt::NoButton);
        g->repaint();
      }));
      if (g->ZoomDepth() != 1) std::printf("the dragged rectangle did not zoom\n");
      undo.push_back(Step(head + "undo zoom", 1000, [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(b.form, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(b.form, &release);
        g->repaint();
      }));
      if (g->ZoomDepth() != 0) std::printf("Esc did not undo the zoom\n");
      const QSize before = b.form->size();
      const QSize chartBefore = g->size();
      resize.push_back(Step(head + "resize", 1000, [&] {
        b.form->resize(before - QSize(60 + i, 40));
        Flush();
        g->repaint();
      }));
      if (g->size() == chartBefore) std::printf("the chart kept its size in a smaller window\n");
      back.push_back(Step(head + "resize back", 1000, [&] {
        b.form->resize(before);
        Flush();
        g->repaint();
      }));
    }
    // The first zoom after Calculate makes the texts of the labels it
    // shows; the later ones find them made. A user's first zoom is a zoom,
    // and keeps its goal. At one worker the times are noted: the goals
    // there are the instructions.
    const auto figure = [&](const std::string& what, double value) {
      if (workers == 1) Note(head + what, value);
      else Report(head + what, value, 100.0);
    };
    figure("first zoom after Calculate", zoom.front());
    figure("zoom", Median(zoom));
    figure("undo zoom", Median(undo));
    figure("resize", Median(resize));
    figure("resize back", Median(back));
    Report(head + "threads started", static_cast<double>(rafton::parallel_testing::ThreadsStarted() - threads), 0.0, "");
  }
  rafton::SetParallelWorkers(0);
  b.Clear(sp::kRectangularTree, keys);
  for (int n = 2; n <= 6; ++n) chkDataSets(b.form, n)->setChecked(false);
  b.form->DispatchToolCommand("ID_NoLabels");
}

// ---- the table with every column -------------------------------------------

// The listing of every key of the tabular tree for one data set with noise
// data at the grid's limit: Calculate with the first paint, and the repaint
// and scroll, which cost what the cells in view cost whatever the rows.
void MeasureEveryColumn(Bench& b, const QString& folder) {
  // Loaded into an unticked set, so that the tree enables the noise keys.
  for (int n = 1; n <= 6; ++n) chkDataSets(b.form, n)->setChecked(false);
  b.Load(WriteFile(folder, 100001, true));
  b.Frequencies(100.0, 10100.0, 10000.0 / 32766.0);
  std::vector<const char*> keys;
  for (const sp::ParamGroup& group : sp::TreeLayout(sp::kTabularTree).groups)
    for (const std::string& key : group.leafKeys) keys.push_back(key.c_str());
  const Figures f = Measure(b, {"listing", sp::kTabularTree, keys, [](frmSparam& w) -> QWidget* { return grdTabular(&w); }});
  const std::string head = "listing, every column, 100,001-pt file, 32767 points: ";
  const int cols = grdTabular(b.form)->Cols(), rows = grdTabular(b.form)->Rows();
  Note(head + "columns", cols, "");
  Note(head + "rows", rows, "");
  if (cols != static_cast<int>(keys.size()) + 1 || rows < 32000) {
    std::printf("the listing is not the whole table\n");
    allMet = false;
  }
  Note(head + "Calculate", f.calculate);
  Note(head + "first paint", f.paint);
  Report(head + "Calculate + paint", f.calculate + f.paint, 200.0);
  Report(head + "repaint", f.repaint, 30.0);
  Report(head + "scroll", f.scroll, 30.0);
}

// ---- the Smith and polar charts at every curve, as a user views them -----

// The nine polar keys (54 curves) or six Smith keys (36 curves) in six data
// sets of the 100,001-point file at 32,767 points, with the labels on or
// off: Calculate with the first paint, a zoom by dragging a rectangle over
// the chart, its undo by Esc, a resize of the window and the resize back,
// each with the paint that shows it; at the machine's workers and at one.
// One function for each label setting, so that a profiler can collect in
// each figure alone, for example
//   --toggle-collect='*MeasureChartView<true>*lambda()#2*' (zoom, labels on)
// with "polar views" (#1 Calculate + first paint, #3 undo zoom, #4 resize,
// #5 the resize back).
// Makes a figure's code differ with the label setting, so that the compiler
// does not fold the two settings' figures into one function, which a
// profiler could then not tell apart.
volatile bool lastTag = false;
void Tag(bool labels) { lastTag = labels; }

struct ViewedChart {
  const char* name;
  int tree;
  std::vector<const char*> keys;
  rafton::platform::SmithGraph* (*graph)(frmSparam&);
  // The goal of Calculate after the sweep moved, in millions of
  // instructions of every thread, at any worker count (the "moved sweep"
  // case counts it alone, with the rectangular chart's). A moved sweep has
  // the files interpolated anew, which the figures of Calculate on the same
  // sweep leave out (the grid is built before them), so the 1,500 M of
  // those does not apply.
  double movedGoal;
  // The goal of a repaint after a curve's colour changed, and of a scroll
  // after one, in millions of instructions: the chart paints the picture
  // again with the curves' shapes and outlines it kept (the tree before
  // made them all again: 433 M on the polar chart, 416 M on the Smith
  // chart, at 15 workers, labels on).
  double colourGoal;
};

// The views' sweep: 32,767 points from 100 MHz to 10.1 GHz.
constexpr double kStep = 10000.0 / 32766.0;

// At `workers` parts at once (0: the machine's); at one, the figures'
// times are noted, not held to the machine's goals.

template <bool labels>
void MeasureChartView(Bench& b, const ViewedChart& chart, std::size_t workers) {
  using rafton::platform::SmithGraph;
  QWidget* window = b.form->window();
  const QSize size = window->size();
  rafton::SetParallelWorkers(workers);
  {
    b.form->DispatchToolCommand(labels ? "ID_LabelFrequency(Smith)" : "ID_NoLabels");
    b.Show(chart.tree, chart.keys);
    b.form->Calculate();  // the grid is built here, outside the figures
    Flush();
    const std::size_t threads = rafton::parallel_testing::ThreadsStarted();
    SmithGraph* g = chart.graph(*b.form);
    std::vector<double> first, fresh, zoom, undo, resize, back, recolour;
    const std::string head = std::string(chart.name) + ", " + std::to_string(chart.keys.size() * 6) +
                             " curves, 32767 points, labels " + (labels ? "on" : "off") +
                             (workers == 1 ? ", one worker" : "") + ": ";
    for (int i = 0; i < Repeats(); ++i) {
      first.push_back(Step(head + "Calculate + first paint", 1500, [&] {
        Tag(labels);
        b.form->Calculate();
        g->repaint();
      }));
      const QPointF centre = QRectF(g->rect()).center();
      const QPointF from = centre + QPointF(-80.0, -60.0), to = centre + QPointF(40.0, 50.0);
      zoom.push_back(Step(head + "zoom", 500, [&] {
        Tag(labels);
        QMouseEvent press(QEvent::MouseButtonPress, from, g->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(g, &press);
        QMouseEvent move(QEvent::MouseMove, to, g->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, g->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(g, &release);
        g->repaint();
      }));
      if (g->ZoomDepth() != 1) std::printf("the drag did not zoom\n");
      undo.push_back(Step(head + "undo zoom", 500, [&] {
        Tag(labels);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(g, &esc);
        g->repaint();
      }));
      if (g->ZoomDepth() != 0) std::printf("Esc did not undo the zoom\n");
      const QSize chartBefore = g->size();
      resize.push_back(Step(head + "resize", 500, [&] {
        Tag(labels);
        window->resize(size - QSize(60, 40));
        Flush();
        g->repaint();
      }));
      if (g->size() == chartBefore) std::printf("the chart kept its size in a smaller window\n");
      back.push_back(Step(head + "resize back", 500, [&] {
        Tag(labels);
        window->resize(size);
        Flush();
        g->repaint();
      }));
      // A curve's colour changed (as the colour scheme does): the picture
      // painted again with the curves' shapes and outlines as they were.
      recolour.push_back(Step(head + "colour change + repaint", chart.colourGoal, [&] {
        Tag(labels);
        g->SetCurveColor(0, QColor::fromHsv(i * 67 % 360, 255, 160));
        g->repaint();
      }));
      // Calculate again after the sweep moved by half a step: every point
      // and every label's text is new, so nothing the chart kept from the
      // last Calculate serves (the figure above is Calculate again on the
      // same sweep). The next round's Calculate + first paint repeats this
      // sweep.
      b.Frequencies(100.0 + (i % 2 == 0 ? 0.5 * kStep : 0.0), 10100.0, kStep);
      fresh.push_back(Step(head + "Calculate of a moved sweep + first paint", chart.movedGoal, [&] {
        Tag(labels);
        b.form->Calculate();
        g->repaint();
      }));
      Flush();
    }
    b.Frequencies(100.0, 10100.0, kStep);
    // The window at 640 x 480, where the analyser's content scrolls: each
    // step of a scroll paints the strip of the chart it uncovers.
    window->resize(640, 480);
    Flush();
    QScrollArea* area = nullptr;
    for (QWidget* w = g->parentWidget(); w && !area; w = w->parentWidget()) area = qobject_cast<QScrollArea*>(w);
    std::vector<double> scroll, strip;
    if (area && area->verticalScrollBar()->maximum() > 100) {
      QScrollBar* bar = area->verticalScrollBar();
      bar->setValue(bar->maximum() / 3);
      Flush();
      for (int i = 0; i < Repeats(); ++i) {
        scroll.push_back(Step(head + "window scroll", 118, [&] {
          Tag(labels);
          bar->setValue(bar->value() + 12);
          Flush();
        }));
      }
      // A scroll after a curve's colour changed: the part of the chart in
      // view is painted anew, with the shapes and outlines as they were.
      for (int i = 0; i < Repeats(); ++i) {
        strip.push_back(Step(head + "colour change + window scroll", chart.colourGoal, [&] {
          Tag(labels);
          g->SetCurveColor(1, QColor::fromHsv(i * 67 % 360, 255, 160));
          bar->setValue(bar->value() + (i % 2 == 0 ? -12 : 12));
          Flush();
        }));
      }
    }
    window->resize(size);
    Flush();
    b.Clear(chart.tree, chart.keys);
    const auto figure = [&](const std::string& what, double value, double goal) {
      if (workers == 1) Note(head + what, value);
      else Report(head + what, value, goal);
    };
    if (scroll.empty()) {
      std::printf("the analyser's content did not scroll at 640 x 480\n");
      allMet = false;
    } else {
      figure("window scroll", Median(scroll), 30.0);
      figure("colour change + window scroll", Median(strip), 100.0);
    }
    if (labels) {
      figure("Calculate + first paint", Median(first), 200.0);
      Note(head + "Calculate of a moved sweep + first paint", Median(fresh));
    } else {
      Note(head + "Calculate + first paint", Median(first));
      Note(head + "Calculate of a moved sweep + first paint", Median(fresh));
    }
    figure("zoom", Median(zoom), 100.0);
    figure("undo zoom", Median(undo), 100.0);
    figure("resize", Median(resize), 100.0);
    figure("resize back", Median(back), 100.0);
    figure("colour change + repaint", Median(recolour), 100.0);
    Report(head + "threads started", static_cast<double>(rafton::parallel_testing::ThreadsStarted() - threads), 0.0, "");
  }
  rafton::SetParallelWorkers(0);
}

void MeasureChartViews(Bench& b, const QString& file, bool smith) {
  const ViewedChart polar{"polar",
                          sp::kPolarTree,
                          {"2key SGamma ms", "2key SGamma ml", "1key S11*", "2key S22*", "2key SnGamma Opt", "1key S11",
                           "2key S12", "2key S21", "2key S22"},
                          [](frmSparam& w) { return pePolar(&w); },
                          1200.0,
                          150.0};
  const ViewedChart smithChart{"Smith",
                               sp::kSmithTree,
                               {"1key S11", "2key S22", "1key S11*", "2key S22*", "2key SGamma ms", "2key SGamma ml"},
                               [](frmSparam& w) { return peSmith(&w); },
                               900.0,
                               150.0};
  const ViewedChart& chart = smith ? smithChart : polar;
  for (int n = 1; n <= 6; ++n) b.Load(file, n);
  for (int n = 1; n <= 6; ++n) chkDataSets(b.form, n)->setChecked(true);
  b.Frequencies(100.0, 10100.0, kStep);
  MeasureChartView<true>(b, chart, 0);
  MeasureChartView<false>(b, chart, 0);
  MeasureChartView<true>(b, chart, 1);
  for (int n = 2; n <= 6; ++n) chkDataSets(b.form, n)->setChecked(false);
  b.form->DispatchToolCommand("ID_NoLabels");
}

// ---- Calculate after the sweep moved, on every chart -----------------------

// Calculate with its first paint after the sweep moved by half a step, so
// that every point is interpolated anew and every label's text is new: the
// polar chart of nine keys (54 curves), the Smith chart of six (36) and the
// rectangular chart of ten (60), all in six data sets of the 100,001-point
// file at 32,767 points with the labels on, at the machine's workers and at
// one. Under callgrind each is a figure of its own against its goal in
// millions of instructions of every thread, at either worker count.
void MeasureMovedSweeps(Bench& b, const QString& file) {
  struct MovedCase {
    const char* name;
    int tree;
    std::vector<const char*> keys;
    std::function<QWidget*(frmSparam&)> output;
    double goalMillions;
  };
  const MovedCase cases[] = {
      {"polar, 54 curves",
       sp::kPolarTree,
       {"2key SGamma ms", "2key SGamma ml", "1key S11*", "2key S22*", "2key SnGamma Opt", "1key S11", "2key S12",
        "2key S21", "2key S22"},
       [](frmSparam& w) -> QWidget* { return pePolar(&w); },
       1200.0},
      {"Smith, 36 curves",
       sp::kSmithTree,
       {"1key S11", "2key S22", "1key S11*", "2key S22*", "2key SGamma ms", "2key SGamma ml"},
       [](frmSparam& w) -> QWidget* { return peSmith(&w); },
       900.0},
      {"rectangular, 60 curves",
       sp::kRectangularTree,
       {"2key GMAG", "2key GMSG", "2key Gt", "2key Gtu", "2key GU", "2key Isol", "2key K", "2key KB1", "2key KMu1",
        "2key KMu2"},
       [](frmSparam& w) -> QWidget* { return peRectPlot(&w); },
       1700.0},
  };
  for (int n = 1; n <= 6; ++n) b.Load(file, n);
  for (int n = 1; n <= 6; ++n) chkDataSets(b.form, n)->setChecked(true);
  b.form->DispatchToolCommand("ID_LabelFrequency(Smith)");
  for (const MovedCase& c : cases) {
    b.Show(c.tree, c.keys);
    QWidget* out = c.output(*b.form);
    for (const std::size_t workers : {std::size_t{0}, std::size_t{1}}) {
      rafton::SetParallelWorkers(workers);
      b.Frequencies(100.0, 10100.0, kStep);
      b.form->Calculate();
      out->repaint();
      Flush();
      const std::string head = std::string("moved sweep, ") + c.name + ", 32767 points, labels on" +
                               (workers == 1 ? ", one worker" : "") + ": ";
      std::vector<double> fresh;
      for (int i = 0; i < Repeats(); ++i) {
        b.Frequencies(100.0 + (i % 2 == 0 ? 0.5 * kStep : 0.0), 10100.0, kStep);
        fresh.push_back(Step(head + "Calculate + first paint", c.goalMillions, [&] {
          b.form->Calculate();
          out->repaint();
        }));
        Flush();
      }
      Note(head + "Calculate + first paint", Median(fresh));
    }
    rafton::SetParallelWorkers(0);
    b.Clear(c.tree, c.keys);
  }
  for (int n = 2; n <= 6; ++n) chkDataSets(b.form, n)->setChecked(false);
  b.form->DispatchToolCommand("ID_NoLabels");
}

// ---- the Smith and polar charts in every line type, zoomed -----------------

// The Smith chart of six keys (36 curves) and the polar chart of nine (54
// curves) in six data sets at 32,767 points, every curve in one line type,
// at the design size and in the full-screen view (1920 x 1080): a zoom by
// dragging a rectangle of a fifth of the chart around a point of S11, its
// repaint after a curve's colour changed, two zooms of a tenth each after it (a view a hundred times
// deeper) with the repaint there after a change too, and the undo back from that depth, each
// with its paint. A wide dashed type costs no more than the solid type of
// its width, within a quarter and 3 ms, and each figure stays within 100 ms.
struct ZoomFigures {
  double zoom = 0, repaint = 0, deepZoom = 0, deepRepaint = 0, undo = 0;
};

void Drag(rafton::platform::SmithGraph* g, const QPointF& from, const QPointF& to) {
  QMouseEvent press(QEvent::MouseButtonPress, from, g->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(g, &press);
  QMouseEvent move(QEvent::MouseMove, to, g->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(g, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, to, g->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(g, &release);
}

ZoomFigures MeasureZooms(rafton::platform::SmithGraph* g, bool smith, const std::string& head) {
  // S11 at 5,100 MHz, where the charts' curves run.
  const sp::Complex s11 = AmplifierAt(5100.0).s11;
  const sp::Complex z = (1.0 + s11) / (1.0 - s11);
  const auto target = [&]() {
    const std::optional<QPointF> at = smith ? g->ChartToPixel(z.real(), z.imag())
                                            : g->ChartToPixel(std::arg(s11) * 180.0 / kPi, std::abs(s11));
    return at ? *at : QRectF(g->rect()).center();
  };
  const auto dragAround = [&](double part) {
    const double half = 0.5 * part * std::min(g->width(), g->height());
    const QPointF at = target();
    Drag(g, at - QPointF(half, half), at + QPointF(half, half));
  };
  const auto esc = [&] {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(g, &key);
  };
  // A repaint after a change of what the chart shows (the first curve's
  // colour): the curves painted again, not the kept picture copied.
  int shade = 0;
  const auto recolour = [&] { g->SetCurveColor(0, QColor::fromHsv(shade++ * 67 % 360, 255, 160)); };
  std::vector<double> zoom, repaint, deepZoom, deepRepaint, undo;
  for (int i = 0; i < std::min(3, Repeats()); ++i) {
    zoom.push_back(Step(head + "zoom", 1000, [&] {
      dragAround(0.2);
      g->repaint();
    }));
    repaint.push_back(Step(head + "repaint", 1000, [&] {
      recolour();
      g->repaint();
    }));
    dragAround(0.1);
    g->repaint();
    deepZoom.push_back(Step(head + "zoom 100x deeper", 1000, [&] {
      dragAround(0.1);
      g->repaint();
    }));
    deepRepaint.push_back(Step(head + "repaint 100x deeper", 1000, [&] {
      recolour();
      g->repaint();
    }));
    if (g->ZoomDepth() != 3) std::printf("the drags did not zoom three times\n");
    undo.push_back(Step(head + "undo from 100x deeper", 1000, [&] {
      esc();
      g->repaint();
    }));
    esc();
    esc();
    g->repaint();
    Flush();
  }
  return {Median(zoom), Median(repaint), Median(deepZoom), Median(deepRepaint), Median(undo)};
}

void MeasureDashedViews(Bench& b, const QString& file) {
  using rafton::platform::SmithGraph;
  for (int n = 1; n <= 6; ++n) b.Load(file, n);
  for (int n = 1; n <= 6; ++n) chkDataSets(b.form, n)->setChecked(true);
  b.Frequencies(100.0, 10100.0, 10000.0 / 32766.0);
  b.form->DispatchToolCommand("ID_NoLabels");
  const sp::ParamLineTypes types = b.form->PlotSettings().ParamLineType;
  struct Chart {
    const char* name;
    int tree;
    std::vector<const char*> keys;
  };
  const Chart charts[] = {
      {"Smith", sp::kSmithTree, {"1key S11", "2key S22", "1key S11*", "2key S22*", "2key SGamma ms", "2key SGamma ml"}},
      {"polar",
       sp::kPolarTree,
       {"2key SGamma ms", "2key SGamma ml", "1key S11*", "2key S22*", "2key SnGamma Opt", "1key S11", "2key S12",
        "2key S21", "2key S22"}},
  };
  // The solid line type of each width, and the dashed ones drawn as wide
  // outlines at that width.
  const std::vector<std::pair<int, std::vector<int>>> widths = {{0, {1, 2, 3, 4}}, {5, {7, 8}}, {6, {9}}};
  for (const Chart& chart : charts) {
    const bool smith = std::string(chart.name) == "Smith";
    b.Show(chart.tree, chart.keys);
    for (bool full : {false, true}) {
      for (const auto& [solidType, dashedTypes] : widths) {
        ZoomFigures solid;
        std::vector<int> shown = {solidType};
        shown.insert(shown.end(), dashedTypes.begin(), dashedTypes.end());
        for (int type : shown) {
          b.form->PlotSettings().ParamLineType.fill(type);
          b.form->Calculate();
          Flush();
          SmithGraph* g = smith ? peSmith(b.form) : pePolar(b.form);
          if (full) {
            g->ShowFullScreen();
            SmithGraph* view = g->FullScreenView();
            if (!view) {
              std::printf("no full-screen view\n");
              allMet = false;
              continue;
            }
            view->showNormal();
            view->resize(1920, 1080);
            Flush();
            view->repaint();
            g = view;
          }
          const std::string head = std::string(chart.name) + ", " + std::to_string(chart.keys.size() * 6) +
                                   " curves, line type " + std::to_string(type) + (full ? ", full screen: " : ": ");
          const ZoomFigures f = MeasureZooms(g, smith, head);
          if (full) {
            g->close();
            Flush();
          }
          const std::pair<const char*, double ZoomFigures::*> figures[] = {{"zoom", &ZoomFigures::zoom},
                                                                          {"repaint", &ZoomFigures::repaint},
                                                                          {"zoom 100x deeper", &ZoomFigures::deepZoom},
                                                                          {"repaint 100x deeper", &ZoomFigures::deepRepaint},
                                                                          {"undo from 100x deeper", &ZoomFigures::undo}};
          for (const auto& [what, member] : figures) {
            if (type == solidType) {
              Report(head + what, f.*member, 100.0);
            } else {
              Report(head + what, f.*member, 100.0);
              Report(head + what + " beside solid", f.*member, 1.25 * (solid.*member) + 3.0);
            }
          }
          if (type == solidType) solid = f;
        }
      }
    }
    b.Clear(chart.tree, chart.keys);
  }
  b.form->PlotSettings().ParamLineType = types;
  for (int n = 2; n <= 6; ++n) chkDataSets(b.form, n)->setChecked(false);
}

// ---- a dotted sweep out to a far point, nine zooms deep -------------------

// S11 of a sweep of 10,001 points with one point of magnitude 5e6 among
// points of about 0.5 and, after it, a stretch whose points lie a
// ten-millionth apart; the rest as AmplifierAt.
constexpr int kFarPoints = 10001;
sp::Complex FarPointS11(int p) {
  const double x = static_cast<double>(p) / (kFarPoints - 1);
  if (p == kFarPoints / 3) return std::polar(5e6, 1.0);
  if (p < kFarPoints / 2) return std::polar(0.7 - 0.3 * x, -2 * kPi * x);
  return std::polar(0.45 + 1e-7 * (p - kFarPoints / 2), -0.6);
}

QString WriteFarPointFile(const QString& folder) {
  const QString path = folder + "/far_point.s2p";
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return {};
  QTextStream out(&file);
  out << "! generated sweep with one point far out\n# MHZ S RI R 50\n";
  for (int p = 0; p < kFarPoints; ++p) {
    const double f = 100.0 + p;
    sp::SMatrix2 s = AmplifierAt(f);
    s.s11 = FarPointS11(p);
    out << QString::number(f, 'f', 4);
    for (const sp::Complex& z : {s.s11, s.s21, s.s12, s.s22})
      out << ' ' << QString::number(z.real(), 'g', 12) << ' ' << QString::number(z.imag(), 'g', 12);
    out << '\n';
  }
  return path;
}

// S11 of that file drawn dotted (line type 2) on the polar and Smith charts
// and zoomed nine times by a tenth around the stretch: at the ninth, the
// walk along the pattern has gone some 1e17 px beside the picture, past
// where a dot moves its sum of lengths on, before it reaches the stretch.
// The deepest zoom with its paint, within 100 ms (1,000 M instructions).
void MeasureFarPoint(Bench& b, const QString& file) {
  using rafton::platform::SmithGraph;
  b.Load(file);
  b.Frequencies(100.0, 100.0 + (kFarPoints - 1), 1.0);
  const sp::ParamLineTypes types = b.form->PlotSettings().ParamLineType;
  b.form->PlotSettings().ParamLineType.fill(2);
  const sp::Complex s = FarPointS11(3 * kFarPoints / 4);
  const sp::Complex z = (1.0 + s) / (1.0 - s);
  for (bool smith : {false, true}) {
    const int tree = smith ? sp::kSmithTree : sp::kPolarTree;
    b.Show(tree, {"1key S11"});
    b.form->Calculate();
    Flush();
    SmithGraph* g = smith ? peSmith(b.form) : pePolar(b.form);
    const auto zoomIn = [&] {
      const std::optional<QPointF> at =
          smith ? g->ChartToPixel(z.real(), z.imag()) : g->ChartToPixel(std::arg(s) * 180.0 / kPi, std::abs(s));
      const QPointF centre = at ? *at : QRectF(g->rect()).center();
      const double half = 0.05 * std::min(g->width(), g->height());
      Drag(g, centre - QPointF(half, half), centre + QPointF(half, half));
      g->repaint();
    };
    const std::string head = std::string(smith ? "Smith" : "polar") + ", S11 to a far point, dotted: ";
    std::vector<double> deepest;
    for (int i = 0; i < std::min(3, Repeats()); ++i) {
      for (int depth = 1; depth < 9; ++depth) zoomIn();
      deepest.push_back(Step(head + "ninth zoom", 1000, zoomIn));
      if (g->ZoomDepth() != 9) std::printf("the drags did not zoom nine times\n");
      while (g->ZoomDepth() > 0) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(g, &key);
      }
      g->repaint();
      Flush();
    }
    Report(head + "ninth zoom", Median(deepest), 100.0);
    b.Clear(tree, {"1key S11"});
  }
  b.form->PlotSettings().ParamLineType = types;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  rafton::platform::UseProgramFonts();
  const std::string only = argc > 1 ? argv[1] : "";
  const char* const cases[] = {"",      "open",        "listing", "rectangular", "Smith", "polar",      "K",
                               "view",  "annotations", "labels",  "views",       "table", "polar views",
                               "Smith views", "dashed views", "far point", "moved sweep"};
  if (std::find(std::begin(cases), std::end(cases), only) == std::end(cases)) {
    std::fprintf(stderr,
                 "usage: analyser_bench "
                 "[open|listing|rectangular|Smith|polar|K|view|annotations|labels|views|table|\"polar views\"|\"Smith views\"|"
                 "\"dashed views\"|\"far point\"|\"moved sweep\"]\n");
    return 2;
  }
  QTemporaryDir temp;
  Bench b;
  b.Start(QSize(1280, 860));

  Report("opening the analyser", b.OpenAnalyser(), 60.0);
  if (!b.form) return 1;
  chkFreqFromFile(b.form)->setChecked(false);

  const std::vector<ShownDisplay> displays = {
      {"listing", sp::kTabularTree, {"2key R21", "2key GMAG", "2key K", "2key Gt"},
       [](frmSparam& w) -> QWidget* { return grdTabular(&w); }},
      {"rectangular", sp::kRectangularTree, {"2key Gt", "2key GMAG"},
       [](frmSparam& w) -> QWidget* { return peRectPlot(&w); }},
      {"Smith", sp::kSmithTree, {"1key S11", "2key S22"}, [](frmSparam& w) { return peSmith(&w); }},
      {"polar", sp::kPolarTree, {"1key S11", "2key S21"}, [](frmSparam& w) { return pePolar(&w); }},
  };

  if (only == "open") {
    b.form = nullptr;
    b.Stop();
    return allMet ? 0 : 1;
  }
  if (only.empty() || only == "annotations") MeasureAnnotations();
  if (only == "annotations") {
    b.form = nullptr;
    b.Stop();
    return allMet ? 0 : 1;
  }
  // The listing's paint on a short table: the long one may cost no more than twice.
  Figures shortListing;
  // (Alone, the listing has no short table to compare with: 30 ms holds.)
  const auto Within2x = [](double shortFigure) {
    return shortFigure > 0 ? std::min(30.0, std::max(2.0 * shortFigure, 1.0)) : 30.0;
  };
  if (only.empty()) {
    b.Load(WriteFile(temp.path(), 10001));
    b.Frequencies(100.0, 199.0, 1.0);
    shortListing = Measure(b, displays[0]);
    Note("listing, 100 rows: first paint", shortListing.paint);
    Note("listing, 100 rows: repaint", shortListing.repaint);
    Note("listing, 100 rows: scroll", shortListing.scroll);
  }

  for (int points : {10001, 100001}) {
    if (!only.empty() && (only == "K" || only == "view" || only == "labels" || only == "views" || only == "table" ||
                          only == "polar views" || only == "Smith views" || only == "dashed views" ||
                          only == "far point" || only == "moved sweep" || points != 10001))
      continue;
    b.Load(WriteFile(temp.path(), points));
    struct GridChoice {
      std::string name;
      double step;
    };
    std::vector<GridChoice> grids;
    if (points <= 32767 && only.empty()) grids.push_back({"file grid " + std::to_string(points), 10000.0 / (points - 1)});
    grids.push_back({"32767 points", 10000.0 / 32766.0});
    for (const GridChoice& g : grids) {
      b.Frequencies(100.0, 10100.0, g.step);
      const bool limit = g.name == "32767 points";
      for (const ShownDisplay& d : displays) {
        if (!only.empty() && only != d.name) continue;
        const Figures f = Measure(b, d);
        const std::string head = std::string(d.name) + ", " + std::to_string(points) + "-pt file, " + g.name + ": ";
        const int rows = b.form->GridData().Grid.GridLast;
        if (std::string(d.name) == "listing") {
          if (rows < 32000 && limit) Note("(grid has fewer points than asked)", rows, "pts");
          Report(head + "Calculate", f.calculate, 150.0);
          Report(head + "first paint", f.paint, Within2x(shortListing.paint));
          Report(head + "repaint", f.repaint, Within2x(shortListing.repaint));
          Report(head + "scroll", f.scroll, Within2x(shortListing.scroll));
        } else {
          Note(head + "Calculate", f.calculate);
          Note(head + "first paint", f.paint);
          Note(head + "repaint", f.repaint);
          Report(head + "Calculate + paint", f.calculate + f.paint, 100.0);
        }
      }
    }
  }

  if (only.empty() || only == "table") MeasureEveryColumn(b, temp.path());
  if (only.empty() || only == "view") MeasureFileView(b, temp.path());
  if (only.empty() || only == "labels") MeasureLabels(b, WriteFile(temp.path(), 100001), argc > 2 ? argv[2] : "");
  if (only.empty() || only == "views") MeasureRectViews(b, WriteFile(temp.path(), 100001));
  if (only.empty() || only == "polar views") MeasureChartViews(b, WriteFile(temp.path(), 100001), false);
  if (only.empty() || only == "Smith views") MeasureChartViews(b, WriteFile(temp.path(), 100001), true);
  if (only.empty() || only == "dashed views") MeasureDashedViews(b, WriteFile(temp.path(), 100001));
  if (only.empty() || only == "far point") MeasureFarPoint(b, WriteFarPointFile(temp.path()));
  if (only.empty() || only == "moved sweep") MeasureMovedSweeps(b, WriteFile(temp.path(), 100001));

  // K and MAG on the same complex arrays as a bare loop.
  if (!only.empty() && only != "K") {
    b.form = nullptr;
    b.Stop();
    return allMet ? 0 : 1;
  }
  std::vector<sp::SMatrix2> s;
  for (int p = 0; p < 100001; ++p) s.push_back(AmplifierAt(100.0 + 0.1 * p));
  const double layer = NsPerPoint(LayerLoop, s);
  const double bare = NsPerPoint(BareLoop, s);
  Note("K and MAG, bare textbook loop, per point", bare, "ns");
  Report("K and MAG, two-port layer, per point", layer, 2.0 * bare, "ns");

  b.form = nullptr;
  b.Stop();
  std::printf("%s\n", allMet ? "every goal met" : "some goals missed");
  return allMet ? 0 : 1;
}
