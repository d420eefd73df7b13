#pragma once

#include <QLabel>

// A label that answers a click: the web links of the information pages and
// the navigation arrows of the tutorial pages. A click is a press and release
// of the left button over the label.
class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickLabel(const QString& name, QWidget* parent, const QString& text = {});

  // The pointer that marks a link.
  void ShowLinkCursor();

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};
