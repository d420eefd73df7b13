/*
 * Records groups and items, marks what changed, and turns the record into child widgets in one
 * deferred pass. A change sets a dirty flag and posts a single queued call; LayOut then rebuilds
 * the headers or the open group's buttons where flagged, and places everything. Show, resize and
 * the getters for buttons, arrows and item area run that pass at once if it is due. Callers count
 * groups and items from 1, the lists from 0. Header clicks go through SetCurrentGroup and item
 * clicks through ClickItem, so the user and the program raise the same signals.
 */
#include "platform/list_bar.h"

#include <QAbstractButton>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

#include "library/seams.h"

namespace rafton::platform {

namespace {

// Room around and between the open group's items, in pixels.
constexpr int kPaneTop = 4;
constexpr int kPaneBottom = 4;
constexpr int kPaneSide = 1;
constexpr int kItemSpacing = 2;
constexpr int kIconSize = 32;
constexpr int kIconLeft = 2;
constexpr int kTextGap = 3;
constexpr int kItemPadding = 3;  // above and below the taller of picture and text
constexpr int kArrowSize = 16;

// Item texts wrap at word boundaries onto as many lines as they need.
QString WrapToWidth(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines;
  QString line;
  // simplified() also turns line breaks in the text into spaces, so only the breaks made here
  // remain.
  for (const QString& word : text.simplified().split(' ', Qt::SkipEmptyParts)) {
    const QString candidate = line.isEmpty() ? word : line + ' ' + word;
    // A word wider than the room still goes on a line of its own; without the empty test, a blank
    // line would be put before it.
    if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
      lines << line;
      line = word;
    } else {
      line = candidate;
    }
  }
  if (!line.isEmpty()) lines << line;
  return lines.join('\n');
}

QFont BarFont(bool bold) {
  QFont font(QStringLiteral("DejaVu Sans Condensed"));
  font.setPointSizeF(bold ? 7.5 : 8.0);
  font.setBold(bold);
  return font;
}

// A group's header: a raised bar with the caption; a click opens the group.
class GroupHeader : public QAbstractButton {
 public:
  GroupHeader(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setText(caption);
    setFont(BarFont(true));
    setFocusPolicy(Qt::NoFocus);
    // Repaints the header as the mouse enters and leaves, which paintEvent needs to switch between
    // its two fills.
    setAttribute(Qt::WA_Hover);
  }
  QSize sizeHint() const override { return {60, fontMetrics().height() + 9}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // A one-pixel pen draws a rectangle's right and bottom edges one pixel beyond its size, so it
    // is shrunk to keep the border inside the widget.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (underMouse()) {
      p.fillRect(r, QColor(0xe2, 0xe8, 0xee));
    } else {
      QLinearGradient shade(r.topLeft(), r.bottomLeft());
      shade.setColorAt(0, QColor(0xf4, 0xf6, 0xf8));
      shade.setColorAt(1, QColor(0xc9, 0xd0, 0xd6));
      p.fillRect(r, shade);
    }
    p.setPen(QColor(0x7d, 0x8a, 0x94));
    p.drawRect(r);
    p.setPen(QColor(0x1c, 0x2a, 0x36));
    const QRect textRect = rect().adjusted(2, 0, -2, 0);
    p.drawText(textRect, Qt::AlignCenter, fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
  }
};

// An item of the open group: its picture with its text beside it, white on
// the bar's colour; lit while the mouse is over it.
class BarItem : public QAbstractButton {
 public:
  BarItem(const QIcon& picture, const QString& text, int width, QWidget* parent)
      : QAbstractButton(parent), picture_(picture) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // Two pixels kept free at the bar's edge, where a smoothed last letter
    // would otherwise lose its outer column.
    const int textWidth = std::max(30, width - kIconLeft - kIconSize - kTextGap - 2);
    // A word wider than the room ("Groundplane") takes a slightly smaller
    // size rather than being cut at the bar's edge. A word's ink may reach
    // past its advance.
    QFont font = BarFont(false);
    const QStringList words = text.simplified().split(' ', Qt::SkipEmptyParts);
    auto widest = [&words](const QFontMetrics& metrics) {
      int w = 0;
      for (const QString& word : words)
        w = std::max({w, metrics.horizontalAdvance(word), metrics.boundingRect(word).right() + 1});
      return w;
    };
    // Goes from 8.0 by half points to 6.5 at the least, three steps at most; a word still too wide
    // at 6.5 is left so.
    while (font.pointSizeF() > 6.5 && widest(QFontMetrics(font)) > textWidth)
      font.setPointSizeF(font.pointSizeF() - 0.5);
    // The font must be set before the text is wrapped, since fontMetrics() measures with the
    // widget's own font.
    setFont(font);
    setText(WrapToWidth(text, fontMetrics(), textWidth));
    setToolTip(text.trimmed());
    const int lines = static_cast<int>(this->text().count('\n')) + 1;
    // With a line spacing of 13, one line gives max(32, 13) + 6 = 38 pixels and three lines give
    // max(32, 39) + 6 = 45.
    height_ = std::max(kIconSize, lines * fontMetrics().lineSpacing()) + 2 * kItemPadding;
  }
  QSize sizeHint() const override { return {kIconSize + 2 * kIconLeft, height_}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect r = rect();
    // Pressed is tested before hover, because the mouse is normally over the item while it is held
    // down.
    if (isEnabled() && isDown()) {
      p.fillRect(r, QColor(0, 0, 0, 40));
    } else if (isEnabled() && underMouse()) {
      p.fillRect(r, QColor(255, 255, 255, 40));
      p.setPen(QColor(255, 255, 255, 90));
      p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    picture_.paint(&p, QRect(kIconLeft, (r.height() - kIconSize) / 2, kIconSize, kIconSize), Qt::AlignCenter,
                   isEnabled() ? QIcon::Normal : QIcon::Disabled);
    p.setPen(isEnabled() ? QColor(Qt::white) : QColor(255, 255, 255, 110));
    const int textLeft = kIconLeft + kIconSize + kTextGap;
    p.drawText(QRect(textLeft, 0, r.width() - textLeft, r.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
  }

 private:
  QIcon picture_;
  int height_ = kIconSize;
};

}  // namespace

ListBar::ListBar(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  // The items are children of this pane, not of the bar, so those scrolled out of view are clipped
  // at its edges instead of covering the headers.
  pane_ = new QWidget(this);
  pane_->setObjectName(QStringLiteral("items"));
  scrollUp_ = new QToolButton(this);
  scrollUp_->setObjectName(QStringLiteral("scrollUp"));
  scrollUp_->setArrowType(Qt::UpArrow);
  scrollDown_ = new QToolButton(this);
  scrollDown_->setObjectName(QStringLiteral("scrollDown"));
  scrollDown_->setArrowType(Qt::DownArrow);
  for (QToolButton* arrow : {scrollUp_, scrollDown_}) {
    arrow->setFixedSize(kArrowSize, kArrowSize);
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setAutoRepeat(true);
    arrow->hide();
  }
  connect(scrollUp_, &QToolButton::clicked, this, [this] { ScrollItems(-1); });
  connect(scrollDown_, &QToolButton::clicked, this, [this] { ScrollItems(1); });
  // A new list bar holds one empty group, as a freshly placed control does.
  groups_.append(Group{QString(), QStringLiteral("New Group"), {}});
}

void ListBar::HeadersChanged() {
  headersDirty_ = true;
  PostLayout();
}

void ListBar::ItemsChanged() {
  itemsDirty_ = true;
  PostLayout();
}

void ListBar::PostLayout() {
  // Changes made before the queued call runs share that one call.
  if (layoutPosted_) return;
  layoutPosted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the layout, and for a hidden bar too, so that a later change can post
        // again; the dirty flags stay set until a layout is done.
        layoutPosted_ = false;
        // A hidden bar waits for its show, where it learns its final size.
        if (isVisible()) LayOutIfNeeded();
      },
      Qt::QueuedConnection);
}

void ListBar::AddGroup(int index, const QString& key, const QString& caption) {
  // With two groups, index 5 becomes place 2, the end, and index 0 becomes place 0, the front.
  const int at = std::clamp(index - 1, 0, static_cast<int>(groups_.size()));
  groups_.insert(at, Group{key, caption, {}});
  HeadersChanged();
  // current_ keeps its number, so a group inserted at or before the open one takes over the open
  // place, and other items must be shown.
  ItemsChanged();
}

void ListBar::SetGroupCaption(int index, const QString& caption) {
  groups_[index - 1].caption = caption;
  HeadersChanged();
}

void ListBar::SetGroupKey(int index, const QString& key) {
  groups_[index - 1].key = key;
  // The key is part of the header's object name, which is set when the header is built.
  HeadersChanged();
}

void ListBar::AddItem(int groupIndex, int position, const QString& key, const QString& text) {
  auto& items = groups_[groupIndex - 1].items;
  const int at = std::clamp(position - 1, 0, static_cast<int>(items.size()));
  items.insert(at, Item{key, text, QString(), true});
  // A closed group needs no layout: its items are read afresh when it is opened.
  if (groupIndex == current_) ItemsChanged();
}

void ListBar::SetItemPictureKey(int groupIndex, int position, const QString& pictureKey) {
  groups_[groupIndex - 1].items[position - 1].pictureKey = pictureKey;
  if (groupIndex == current_) ItemsChanged();
}

void ListBar::AddPicture(const QString& key, const QIcon& icon) {
  pictures_[key] = icon;
  // Buttons take their picture when built, so a rebuild lets a picture arrive after the items that
  // name it.
  ItemsChanged();
}

void ListBar::SetItemEnabled(const QString& key, bool enabled) {
  for (Group& group : groups_)
    for (Item& item : group.items)
      if (item.key == key) item.enabled = enabled;
  // A button already built is switched in place without a layout; the flag kept in the item serves
  // later rebuilds.
  if (QAbstractButton* button = itemButtons_.value(key)) button->setEnabled(enabled);
}

bool ListBar::IsItemEnabled(const QString& key) const {
  for (const Group& group : groups_)
    for (const Item& item : group.items)
      if (item.key == key) return item.enabled;
  // An unknown key counts as disabled, which is how ClickItem turns it down.
  return false;
}

void ListBar::SetCurrentGroup(int index) {
  if (index < 1 || index > GroupCount()) return;
  if (index != current_) {
    current_ = index;
    topItem_ = 0;
    ItemsChanged();
  }
  // Raised even when the group was already open, but not for an index out of range.
  emit GroupChange();
}

bool ListBar::ClickItem(const QString& key) {
  if (!IsItemEnabled(key)) return false;
  emit ItemClick(key);
  return true;
}

void ListBar::PlayWave(const QString& path) { PlayWaveFile(path.toStdString()); }

// The button belongs to the bar and lasts only until the items are next rebuilt, so ask again
// after a change rather than keep the pointer.
QAbstractButton* ListBar::ItemButton(const QString& key) const {
  LayOutIfNeeded();
  return itemButtons_.value(key);
}

QToolButton* ListBar::ScrollUpButton() const {
  LayOutIfNeeded();
  return scrollUp_;
}

QToolButton* ListBar::ScrollDownButton() const {
  LayOutIfNeeded();
  return scrollDown_;
}

QRect ListBar::ItemArea() const {
  LayOutIfNeeded();
  return pane_->geometry();
}

void ListBar::ScrollItems(int count) {
  // maxTop_ is worked out during layout, so a pending one must run before the clamp.
  LayOutIfNeeded();
  const int top = std::clamp(topItem_ + count, 0, maxTop_);
  if (top == topItem_) return;
  topItem_ = top;
  // Scrolling only moves the existing buttons; it rebuilds nothing and does not add to the layout
  // count.
  PlaceWidgets();
}

void ListBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // LayOutIfNeeded compares only the width, so without this flag a change of height alone would go
  // unnoticed.
  geometryDirty_ = true;
  LayOutIfNeeded();
}

void ListBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  LayOutIfNeeded();
}

void ListBar::wheelEvent(QWheelEvent* event) {
  wheelSteps_ += event->angleDelta().y();
  // A notch is 120 units, and smaller steps add up: three of 50 make 150, which scrolls one item
  // and leaves 30 for the next event.
  const int notches = wheelSteps_ / 120;
  wheelSteps_ -= notches * 120;
  if (notches != 0) ScrollItems(-notches);
  event->accept();
}

void ListBar::LayOutIfNeeded() const {
  if (headersDirty_ || itemsDirty_ || geometryDirty_ || width() != builtWidth_) const_cast<ListBar*>(this)->LayOut();
}

void ListBar::LayOut() {
  // Headers come before placing, which takes their height from the first of them.
  if (headersDirty_) BuildHeaders();
  // Item texts are wrapped to the bar's width.
  if (itemsDirty_ || width() != builtWidth_) BuildItems();
  PlaceWidgets();
  headersDirty_ = itemsDirty_ = geometryDirty_ = false;
  ++layoutCount_;
}

void ListBar::BuildHeaders() {
  qDeleteAll(headers_);
  headers_.clear();
  for (int g = 1; g <= GroupCount(); ++g) {
    const Group& group = groups_[g - 1];
    auto* header = new GroupHeader(group.caption, this);
    header->setObjectName(QStringLiteral("group:") + group.key);
    // The number is fixed when the header is built; AddGroup marks the headers dirty, so they get
    // new numbers.
    connect(header, &QAbstractButton::clicked, this, [this, g] { SetCurrentGroup(g); });
    // A child made after its parent is shown stays hidden until it is shown itself.
    header->show();
    headers_.append(header);
  }
}

void ListBar::BuildItems() {
  builtWidth_ = width();
  qDeleteAll(items_);
  items_.clear();
  itemButtons_.clear();
  if (current_ < 1 || current_ > GroupCount()) return;
  // Must match the width PlaceWidgets gives the items, or the wrapped text would not fit its
  // button.
  const int itemWidth = width() - 2 * kPaneSide;
  for (const Item& item : groups_[current_ - 1].items) {
    auto* button = new BarItem(pictures_.value(item.pictureKey), item.text, itemWidth, pane_);
    button->setObjectName(QStringLiteral("item:") + item.key);
    button->setEnabled(item.enabled);
    // Copied for the lambda, because the item in groups_ may have moved by the time of the click.
    const QString key = item.key;
    connect(button, &QAbstractButton::clicked, this, [this, key] { ClickItem(key); });
    button->show();
    items_.append(button);
    itemButtons_.insert(item.key, button);
  }
}

void ListBar::PlaceWidgets() {
  const int w = width();
  const int count = GroupCount();
  const int headerHeight = headers_.isEmpty() ? 0 : headers_.front()->sizeHint().height();
  // The open group's header and those above it stand at the top, the rest at
  // the bottom; the open group's items take the room between.
  int top = 0;
  int bottom = height();
  // Stacks from the last group upward. With height 300, headers of 22 and group 2 of 4 open,
  // headers 4 and 3 stand at 278 and 255, headers 1 and 2 at 0 and 23, and the pane runs from 46
  // to 254.
  for (int g = count; g >= 1; --g) {
    if (g - 1 >= headers_.size()) continue;
    if (g <= current_) continue;
    bottom -= headerHeight;
    headers_[g - 1]->setGeometry(0, bottom, w, headerHeight);
    bottom -= 1;
  }
  for (int g = 1; g <= std::min(current_, static_cast<int>(headers_.size())); ++g) {
    headers_[g - 1]->setGeometry(0, top, w, headerHeight);
    top += headerHeight + 1;
  }
  const QRect pane(0, top, w, std::max(0, bottom - top));
  pane_->setGeometry(pane);

  // The first item in view is as far down as it may go while the last item
  // still ends inside the room.
  const int room = pane.height() - kPaneTop - kPaneBottom;
  QList<int> heights;
  for (QAbstractButton* item : items_) heights.append(item->sizeHint().height());
  const int n = static_cast<int>(heights.size());
  maxTop_ = 0;
  int below = 0;
  // Adds up heights from the last item. For seven items of 38 in a room of 200, five need 198 and
  // a sixth makes 238 at i = 1, so maxTop_ is 2.
  for (int i = n - 1; i >= 0; --i) {
    below += heights[i] + (i < n - 1 ? kItemSpacing : 0);
    if (below > room) {
      // Where even the last item is taller than the room, i + 1 would be past the end, so the last
      // item is used.
      maxTop_ = std::min(i + 1, n - 1);
      break;
    }
  }
  // The room may have grown or the items changed since the last scroll, so the old position is
  // brought back into range.
  topItem_ = std::clamp(topItem_, 0, maxTop_);

  int y = kPaneTop;
  // Starts above the pane by the height of the items scrolled past, so that item topItem_ lands at
  // kPaneTop.
  for (int i = 0; i < topItem_; ++i) y -= heights[i] + kItemSpacing;
  for (int i = 0; i < items_.size(); ++i) {
    items_[i]->setGeometry(kPaneSide, y, w - 2 * kPaneSide, heights[i]);
    y += heights[i] + kItemSpacing;
  }

  scrollUp_->move(pane.right() - kArrowSize - 1, pane.top() + 2);
  scrollDown_->move(pane.right() - kArrowSize - 1, pane.bottom() - kArrowSize - 1);
  scrollUp_->setVisible(topItem_ > 0);
  scrollDown_->setVisible(topItem_ < maxTop_);
  // Headers rebuilt after the arrows were made lie above them, so the arrows are brought to the
  // front again.
  scrollUp_->raise();
  scrollDown_->raise();
}

}  // namespace rafton::platform
