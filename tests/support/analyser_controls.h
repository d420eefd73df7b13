/*
 * Finds the widgets of one window by object name and hands them to tests as typed pointers. Most
 * accessors are one-line calls of Named; those for control arrays go through Indexed, which builds
 * the element's name and passes it on to Named. The graphs take another path: they come by
 * position from the form's Graphs(). Nothing is cached, so each call searches again, and the
 * pointers are borrowed: they must not be deleted or used after the widget is gone.
 */
#pragma once

// The analyser window's controls as a test reaches them: by their names,
// the way any tool driving the window finds them (an array element as
// "chkDataSets(3)").

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QToolBar>
#include <QWidget>
#include <QtGlobal>
#include <cstdint>

#include "platform/flex_grid.h"
#include "platform/param_tree.h"
#include "platform/rect_graph.h"
#include "platform/smith_graph.h"
#include "platform/text_file_view.h"
#include "sparam/frm_sparam.h"

namespace analyser_controls {

using rafton::platform::FlexGrid;
using rafton::platform::ParamTree;
using rafton::platform::RectGraph;
using rafton::platform::SmithGraph;
using rafton::platform::TextFileView;

// A missing name is a broken test, not a result: it stops the program.
template <class T>
T* Named(const QWidget* form, const QString& name) {
  // findChild searches the whole tree below the form, not just its direct children, and both the
  // name and the type T must match. A widget that has the name but is of another class also gives
  // null here.
  T* control = form->findChild<T*>(name);
  // qFatal ends the program, so callers can use the result without a null check. The message is
  // the same whether the name is absent or belongs to a widget of another class.
  if (!control) qFatal("the analyser has no control %s", qPrintable(name));
  return control;
}

template <class T>
T* Indexed(const QWidget* form, const char* name, int i) {
  // Each arg() fills the lowest-numbered marker left, so "optFreq" and 2 give "optFreq(2)". A name
  // must therefore hold no %1-style marker of its own. The index has no range check here; one
  // without a widget ends in Named's qFatal.
  return Named<T>(form, QString("%1(%2)").arg(name).arg(i));
}

inline QToolBar* SSActiveToolBars1(const QWidget* form) { return Named<QToolBar>(form, "SSActiveToolBars1"); }
inline QLabel* lblStart(const QWidget* form) { return Named<QLabel>(form, "lblStart"); }
inline QLabel* lblStop(const QWidget* form) { return Named<QLabel>(form, "lblStop"); }
inline QLabel* lblStep(const QWidget* form) { return Named<QLabel>(form, "lblStep"); }
inline QLineEdit* txtStart(const QWidget* form) { return Named<QLineEdit>(form, "txtStart"); }
inline QLineEdit* txtStop(const QWidget* form) { return Named<QLineEdit>(form, "txtStop"); }
inline QLineEdit* txtStep(const QWidget* form) { return Named<QLineEdit>(form, "txtStep"); }
inline QCheckBox* chkFreqFromFile(const QWidget* form) { return Named<QCheckBox>(form, "chkFreqFromFile"); }
inline QLineEdit* txtPoints(const QWidget* form) { return Named<QLineEdit>(form, "txtPoints"); }
inline QPushButton* cmdDeselect(const QWidget* form) { return Named<QPushButton>(form, "cmdDeselect"); }
inline QGroupBox* fraDataSets(const QWidget* form) { return Named<QGroupBox>(form, "fraDataSets"); }
inline QLineEdit* txtYmax(const QWidget* form) { return Named<QLineEdit>(form, "txtYmax"); }
inline QLineEdit* txtYmin(const QWidget* form) { return Named<QLineEdit>(form, "txtYmin"); }
inline QLineEdit* txtOffset(const QWidget* form) { return Named<QLineEdit>(form, "txtOffset"); }
inline QPushButton* cmdPlotColorScheme(const QWidget* form) { return Named<QPushButton>(form, "cmdPlotColorScheme"); }
inline QFrame* picGraph(const QWidget* form) { return Named<QFrame>(form, "picGraph"); }
inline TextFileView* rtbFileViewer(const QWidget* form) { return Named<TextFileView>(form, "rtbFileViewer"); }
// The whole text the file view shows, its lines joined by LF: for the small
// files of the tests only.
inline QString ViewerText(const QWidget* form) {
  TextFileView* view = rtbFileViewer(form);
  QString text;
  // With no lines the loop is skipped and the result is an empty string, the same as for a single
  // empty line.
  for (std::uintmax_t n = 0; n < view->LineCount(); ++n) {
    // The separator goes before each line but the first, so lines "a" and "b" give "a\nb" with no
    // LF at the end.
    if (n > 0) text += QLatin1Char('\n');
    text += view->ShownLine(n);
  }
  return text;
}
inline FlexGrid* grdTabular(const QWidget* form) { return Named<FlexGrid>(form, "grdTabular"); }
inline QLineEdit* txtSmithGamma(const QWidget* form) { return Named<QLineEdit>(form, "txtSmithGamma"); }
inline QLineEdit* txtZNorm(const QWidget* form) { return Named<QLineEdit>(form, "txtZNorm"); }
inline QLineEdit* txtYNorm(const QWidget* form) { return Named<QLineEdit>(form, "txtYNorm"); }
inline QPushButton* Command2(const QWidget* form) { return Named<QPushButton>(form, "Command2"); }

// optDisplay(kRectDisplay) chooses the rectangular chart.
inline constexpr int kRectDisplay = 2;
inline QRadioButton* optDisplay(const QWidget* form, int i) { return Indexed<QRadioButton>(form, "optDisplay", i); }
inline QRadioButton* optFreq(const QWidget* form, int i) { return Indexed<QRadioButton>(form, "optFreq", i); }
inline ParamTree* SSTree(const QWidget* form, int i) { return Indexed<ParamTree>(form, "SSTree", i); }
inline QCheckBox* chkDataSets(const QWidget* form, int i) { return Indexed<QCheckBox>(form, "chkDataSets", i); }
inline QLabel* lblChkDataSets(const QWidget* form, int i) { return Indexed<QLabel>(form, "lblChkDataSets", i); }
inline QFrame* Line1(const QWidget* form, int i) { return Indexed<QFrame>(form, "Line1", i); }
inline QRadioButton* optAutoScale(const QWidget* form, int i) { return Indexed<QRadioButton>(form, "optAutoScale", i); }

// The graphs through the window: a graph shown full screen has left it for
// its own window.
inline RectGraph* peRectPlot(const frmSparam* form) { return static_cast<RectGraph*>(form->Graphs()[0]); }
// The cast is unchecked, unlike the lookup in Named: position 0 must hold the RectGraph and 1 to 3
// SmithGraphs. If the order of Graphs() changes, these indices must change with it, or a test
// would use a graph through the wrong type with no message.
inline SmithGraph* peSmith(const frmSparam* form) { return static_cast<SmithGraph*>(form->Graphs()[1]); }
inline SmithGraph* peSmithCircles(const frmSparam* form) { return static_cast<SmithGraph*>(form->Graphs()[2]); }
inline SmithGraph* pePolar(const frmSparam* form) { return static_cast<SmithGraph*>(form->Graphs()[3]); }

}  // namespace analyser_controls
