#pragma once

#include <QColor>
#include <QString>

#include "platform/calc_window.h"

// What the circuit-tool windows add to the calculator furniture: a maximised
// child window on a plain coloured canvas, with the return button and the
// status bar's first panel built at once. A tool window derives from it,
// places its own controls on Canvas(), adds its menus and runs its load steps
// in its own constructor.
class ToolForm : public CalcWindow {
  Q_OBJECT

 public:
  ToolForm(const QString& formName, const QString& caption, const QColor& backColor, QWidget* parent = nullptr);

 protected:
  QWidget* Canvas() const { return canvas_; }

 private:
  QWidget* canvas_ = nullptr;
};
