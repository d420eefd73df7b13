#include "platform/scroll_content.h"

#include <QChildEvent>
#include <QEvent>
#include <QFont>
#include <QWidget>
#include <algorithm>

namespace rafton::platform {

QSize ContentExtent(const QWidget* content, int margin, const QSize& floor) {
  QSize extent = floor.isValid() ? floor : QSize(0, 0);
  for (const QObject* object : content->children()) {
    const auto* child = qobject_cast<const QWidget*>(object);
    if (!child || child->isWindow() || !child->isVisibleTo(content)) continue;
    // A control placed against the edge of the part in view takes no margin:
    // it would widen the content by the margin wherever it stands.
    const int room = child->property(kAtViewEdge).toBool() ? 0 : margin;
    const QRect r = child->geometry();
    extent = extent.expandedTo(QSize(r.right() + 1 + room, r.bottom() + 1 + room));
  }
  return extent;
}

void MoveOnto(QWidget* control, QWidget* parent) {
  if (control->parentWidget() == parent) return;
  const bool hidden = control->isHidden();
  // The font it has where it stands, inherited or its own: on a parent of
  // another font its caption would outgrow the room it was sized for.
  QFont font = control->font();
  font.setResolveMask(QFont::AllPropertiesResolved);
  control->setParent(parent);
  control->setFont(font);
  control->setVisible(!hidden);
}

ExtentKeeper::ExtentKeeper(QWidget* content, int margin)
    : QObject(content), content_(content), margin_(margin), floor_(content->minimumSize()) {
  content_->installEventFilter(this);
  for (QObject* child : content_->children()) Watch(child);
  Update();
}

void ExtentKeeper::Watch(QObject* child) {
  if (child->isWidgetType()) child->installEventFilter(this);
}

void ExtentKeeper::Update() {
  pending_ = false;
  const QSize extent = ContentExtent(content_, margin_, floor_);
  if (content_->minimumSize() != extent) content_->setMinimumSize(extent);
}

void ExtentKeeper::Schedule() {
  if (pending_) return;
  pending_ = true;
  QMetaObject::invokeMethod(this, [this] { if (pending_) Update(); }, Qt::QueuedConnection);
}

bool ExtentKeeper::eventFilter(QObject* watched, QEvent* event) {
  if (watched == content_) {
    if (event->type() == QEvent::ChildAdded) {
      Watch(static_cast<QChildEvent*>(event)->child());
      Schedule();
    } else if (event->type() == QEvent::ChildRemoved) {
      Schedule();
    }
    return false;
  }
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent: Schedule(); break;
    default: break;
  }
  return false;
}

}  // namespace rafton::platform
