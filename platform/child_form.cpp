#include "platform/child_form.h"

#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/image_list.h"
#include "platform/scroll_content.h"
#include "platform/twips.h"

namespace {

// Room left after the last control on the right and at the bottom, so that
// nothing touches the window's edge. Less than the return button's inset, so
// that a button placed by its rule never widens the content by itself.
constexpr int kContentMarginTwips = 120;
// Room above and below the return button in the strip above the content.
constexpr int kStripMarginTwips = 45;

}  // namespace

ChildForm::ChildForm(const QString& formName, QWidget* parent) : QMainWindow(parent) {
  setObjectName(formName);
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void ChildForm::SetHost(ChildHost* host, QObject* hostObject) {
  host_ = host;
  hostObject_ = host ? hostObject : nullptr;
  if (bannerWanted_ && Host()) {
    bannerWanted_ = false;
    Host()->StartBannerTimer();
  }
  if (frameMenusWanted_ && Host()) {
    const FrameMenus wanted = std::move(*frameMenusWanted_);
    frameMenusWanted_.reset();
    Host()->SetFrameMenus(wanted.menus, wanted.menuBarShown);
  }
}

void ChildForm::SetFrameMenus(std::vector<std::pair<std::string, bool>> menus, bool menuBarShown) {
  if (ChildHost* host = Host()) {
    frameMenusWanted_.reset();
    host->SetFrameMenus(menus, menuBarShown);
  } else {
    frameMenusWanted_ = FrameMenus{std::move(menus), menuBarShown};
  }
}

bool ChildForm::ShowExampleText(const QString& caption, const QString& header, const QString& text) {
  ChildHost* host = Host();
  return host && host->ShowExampleText(caption, header, text);
}

QScrollArea* ChildForm::SetScrollingContent(QWidget* content, bool trackControls) {
  auto* host = new QWidget(this);
  host->setObjectName("canvasHost");
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  aboveContent_ = new QWidget(host);
  aboveContent_->setObjectName("returnStrip");
  aboveContent_->setFixedHeight(0);
  column->addWidget(aboveContent_);
  contentArea_ = new QScrollArea(host);
  contentArea_->setObjectName("scrCanvas");
  contentArea_->setFrameShape(QFrame::NoFrame);
  contentArea_->setWidgetResizable(true);
  // The window's own colour around the content while it scrolls.
  contentArea_->setPalette(palette());
  contentArea_->setWidget(content);
  contentArea_->viewport()->installEventFilter(this);
  content->installEventFilter(this);
  column->addWidget(contentArea_, 1);
  belowContent_ = new QWidget(host);
  belowContent_->setObjectName("bannerStrip");
  belowContent_->setFixedHeight(0);
  column->addWidget(belowContent_);
  setCentralWidget(host);
  if (trackControls) new rafton::platform::ExtentKeeper(content, rafton::platform::TwipsToPixels(kContentMarginTwips));
  return contentArea_;
}

QWidget* ChildForm::Content() const { return contentArea_ ? contentArea_->widget() : nullptr; }

void ChildForm::ReserveBelowContent(int pixels) {
  if (belowContent_ && belowContent_->height() != pixels) belowContent_->setFixedHeight(pixels);
}

// A copy of Qt 6.4's qSmartMinSize (qlayoutengine.cpp), which
// QScrollAreaPrivate::updateScrollBars asks of its widget: the content's
// minimum size where set, else its minimum size hint or, where it may not
// shrink, its size hint; nothing a way its hints are ignored.
QSize rafton::platform::SmallestSize(const QWidget* content) {
  const QSizePolicy policy = content->sizePolicy();
  const QSize hint = content->sizeHint(), minHint = content->minimumSizeHint();
  const auto oneWay = [](QSizePolicy::Policy p, int hinted, int leastHinted) {
    if (p == QSizePolicy::Ignored) return 0;
    return p & QSizePolicy::ShrinkFlag ? leastHinted : std::max(hinted, leastHinted);
  };
  QSize least(oneWay(policy.horizontalPolicy(), hint.width(), minHint.width()),
              oneWay(policy.verticalPolicy(), hint.height(), minHint.height()));
  least = least.boundedTo(content->maximumSize());
  if (content->minimumWidth() > 0) least.setWidth(content->minimumWidth());
  if (content->minimumHeight() > 0) least.setHeight(content->minimumHeight());
  return least.expandedTo(QSize(0, 0));
}

QSize ChildForm::ViewWithoutStrip() const {
  const QSize least = rafton::platform::SmallestSize(Content());
  // The scroll area's room with the strip's height given back, and the
  // scroll bars it shows there: none where the content fits it, else each
  // that the content's smallest size needs beside the other. This follows
  // Qt 6.4's QScrollAreaPrivate::updateScrollBars for a resizing area with
  // bars shown as needed, and content that may grow to fill it (beside
  // content that cannot, Qt keeps the bars it had).
  const QSize room = contentArea_->maximumViewportSize() + QSize(0, aboveContent_->height());
  if (room.expandedTo(least) == room) return room;
  const int across = contentArea_->horizontalScrollBar()->sizeHint().height();
  const int down = contentArea_->verticalScrollBar()->sizeHint().width();
  bool sideways = least.width() > room.width();
  bool upright = least.height() > room.height();
  if (sideways && !upright) upright = least.height() > room.height() - across;
  if (upright && !sideways) sideways = least.width() > room.width() - down;
  return room - QSize(upright ? down : 0, sideways ? across : 0);
}

QWidget* ChildForm::PlaceInView(QWidget* button, QWidget* parent, const QPoint& place, int inset) {
  QWidget* content = Content();
  // Whether the button fits is asked of the part in view the window has
  // without the strip, whatever it has now: the strip takes room from the
  // view and may bring a scroll bar that takes the room the button needs
  // beside it, so that a window grown with the strip would keep it where one
  // opened at that size has none. Where the view holds the content's whole
  // extent one way, the button fits that way however the content lays out in
  // it; otherwise the content keeps its smallest size, and its place with it.
  bool whole = !content || !aboveContent_;
  if (!whole) {
    const QSize view = ViewWithoutStrip();
    const QSize least = rafton::platform::SmallestSize(content);
    const QRect b(parent->mapTo(content, place), button->size());
    const bool across = view.width() >= least.width() || (b.left() >= 0 && b.right() < view.width());
    const bool down = view.height() >= least.height() || (b.top() >= 0 && b.bottom() < view.height());
    whole = across && down;
  }
  if (whole) {
    SetStripHeight(0);
    rafton::platform::MoveOnto(button, parent);
    button->move(place);
    return parent;
  }
  const int margin = rafton::platform::TwipsToPixels(kStripMarginTwips);
  SetStripHeight(button->height() + 2 * margin);
  // The strip is a part of the content's ground, not a band of the frame's
  // colour between the menu bar and the content.
  QPalette ground = aboveContent_->palette();
  ground.setColor(QPalette::Window, content->palette().color(content->backgroundRole()));
  aboveContent_->setPalette(ground);
  aboveContent_->setAutoFillBackground(true);
  rafton::platform::MoveOnto(button, aboveContent_);
  button->move(std::max(0, contentArea_->width() - button->width() - inset), margin);
  return aboveContent_;
}

void ChildForm::SetStripHeight(int pixels) {
  if (aboveContent_->minimumHeight() == pixels && aboveContent_->maximumHeight() == pixels &&
      contentArea_->y() == pixels)
    return;
  aboveContent_->setFixedHeight(pixels);
  // The column places the strip and the scroll area under it; but a change
  // asked for while it lays them out (the part in view changing size there)
  // is lost when that pass ends, and the scroll area would stay under a strip
  // of another height. Both take at once the places the column gives them.
  QWidget* column = centralWidget();
  aboveContent_->setGeometry(0, 0, column->width(), pixels);
  contentArea_->setGeometry(0, pixels, column->width(),
                            std::max(0, column->height() - pixels - belowContent_->minimumHeight()));
  column->layout()->invalidate();
}

bool ChildForm::eventFilter(QObject* watched, QEvent* event) {
  if (contentArea_ && event->type() == QEvent::Resize) {
    if (watched == contentArea_->viewport()) ContentViewChanged();
    if (watched == contentArea_->widget()) ContentResized();
  }
  return QMainWindow::eventFilter(watched, event);
}

bool ChildForm::HasOwnMenus() const {
  const QMenuBar* bar = findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
  return bar && !bar->actions().isEmpty();
}

void ChildForm::ReturnToMainMenu() {
  if (ChildHost* host = Host()) {
    host->ReturnFromChild(this);
  } else {
    close();
    deleteLater();
  }
}

const rafton::platform::ImageList& ChildForm::StatusLights() const {
  if (const ChildHost* host = Host()) return host->StatusLights();
  static const rafton::platform::ImageList ownLights = rafton::platform::MakeStatusLights();
  return ownLights;
}

QSize OpeningFrameSize() {
  const float heightTwips = 7.6f * 1440.0f * 0.95f;
  const float widthTwips = 1.4f * heightTwips;
  return {rafton::platform::TwipsToPixels(widthTwips), rafton::platform::TwipsToPixels(heightTwips)};
}

QSize ChildForm::FrameSize() const {
  if (const ChildHost* host = Host()) return host->FrameSize();
  return size();
}

void ChildForm::StartWebBanner() {
  if (ChildHost* host = Host())
    host->StartBannerTimer();
  else
    bannerWanted_ = true;  // the window is still being built; the frame connects next
}

void ChildForm::ShowContextHelp() { rafton::ShowHelp(rafton::HelpFile, HelpContextID); }

void ChildForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowContextHelp();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_F8 && ReturnsOnF8()) {
    event->accept();
    ReturnToMainMenu();
    return;
  }
  QMainWindow::keyPressEvent(event);
}
