#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <functional>

class QScrollArea;
class QWidget;

namespace rafton::platform {

// The property that marks a control placed against the edge of the part in
// view (the return button): it counts in the extent without the margin.
inline constexpr char kAtViewEdge[] = "atViewEdge";

// The smallest size that shows every control laid out on a content widget
// whole: the union of its children that are shown (or will be with it), with
// the margin added on the right and at the bottom, and never below the floor.
QSize ContentExtent(const QWidget* content, int margin, const QSize& floor = QSize());

// Moves a control onto another parent, shown or hidden as it was and in the
// font it had.
void MoveOnto(QWidget* control, QWidget* parent);

// Keeps a content widget's minimum size at its extent while its controls move,
// grow, show and hide, so that a scroll area holding it scrolls exactly as far
// as there is something to see. The floor is the content's minimum size when
// the keeper comes. Changes are gathered and applied once the event loop runs,
// and at once by Update().
class ExtentKeeper : public QObject {
  Q_OBJECT

 public:
  ExtentKeeper(QWidget* content, int margin);
  void Update();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch(QObject* child);
  void Schedule();

  QWidget* content_;
  int margin_;
  QSize floor_;
  bool pending_ = false;
};

}  // namespace rafton::platform
