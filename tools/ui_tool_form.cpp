/*
 * Builds the frame tool windows share: a coloured canvas, the return button on it, and the status
 * bar with its first panel.
 */
#include "tools/ui_tool_form.h"

#include "platform/status_panels.h"

ToolForm::ToolForm(const QString& formName, const QString& caption, const QColor& backColor, QWidget* parent)
    : CalcWindow(formName, parent) {
  setWindowTitle(caption);
  canvas_ = new QWidget(this);
  canvas_->setObjectName("canvas");
  QPalette palette = canvas_->palette();
  palette.setColor(QPalette::Window, backColor);
  canvas_->setPalette(palette);
  // Without auto fill the canvas would not paint its Window colour.
  canvas_->setAutoFillBackground(true);
  SetScrollingContent(canvas_);

  BuildReturnButton(canvas_);
  BuildStatusBarAndBanner();
  StatusPanel1 = sbrInfo->Panel(1);
  StatusPanel1->setObjectName("StatusPanel1");
}
