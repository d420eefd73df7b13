#include "platform/list_bar.h"

#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "library/seams.h"

namespace rafton::platform {

namespace {

// The bar is narrow: item texts wrap at word boundaries onto as many lines as
// they need.
QString WrapToWidth(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines;
  QString line;
  for (const QString& word : text.simplified().split(' ', Qt::SkipEmptyParts)) {
    const QString candidate = line.isEmpty() ? word : line + ' ' + word;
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

}  // namespace

ListBar::ListBar(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(1);
  // A new list bar holds one empty group, as a freshly placed control does.
  groups_.append(Group{QString(), QStringLiteral("New Group"), {}});
  Rebuild();
}

void ListBar::AddGroup(int index, const QString& key, const QString& caption) {
  const int at = std::clamp(index - 1, 0, static_cast<int>(groups_.size()));
  groups_.insert(at, Group{key, caption, {}});
  Rebuild();
}

void ListBar::SetGroupCaption(int index, const QString& caption) {
  groups_[index - 1].caption = caption;
  Rebuild();
}

void ListBar::SetGroupKey(int index, const QString& key) { groups_[index - 1].key = key; }

void ListBar::AddItem(int groupIndex, int position, const QString& key, const QString& text) {
  auto& items = groups_[groupIndex - 1].items;
  const int at = std::clamp(position - 1, 0, static_cast<int>(items.size()));
  items.insert(at, Item{key, text, QString(), true});
  Rebuild();
}

void ListBar::SetItemPictureKey(int groupIndex, int position, const QString& pictureKey) {
  groups_[groupIndex - 1].items[position - 1].pictureKey = pictureKey;
  Rebuild();
}

void ListBar::SetItemEnabled(const QString& key, bool enabled) {
  for (Group& group : groups_)
    for (Item& item : group.items)
      if (item.key == key) item.enabled = enabled;
  if (QToolButton* button = itemButtons_.value(key)) button->setEnabled(enabled);
}

bool ListBar::IsItemEnabled(const QString& key) const {
  for (const Group& group : groups_)
    for (const Item& item : group.items)
      if (item.key == key) return item.enabled;
  return false;
}

void ListBar::SetCurrentGroup(int index) {
  if (index < 1 || index > GroupCount()) return;
  if (index != current_) {
    current_ = index;
    Rebuild();
  }
  emit GroupChange();
}

bool ListBar::ClickItem(const QString& key) {
  if (!IsItemEnabled(key)) return false;
  emit ItemClick(key);
  return true;
}

void ListBar::PlayWave(const QString& path) { PlayWaveFile(path.toStdString()); }

QToolButton* ListBar::ItemButton(const QString& key) const { return itemButtons_.value(key); }

void ListBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Item texts are wrapped to the bar's width.
  if (width() != builtWidth_) Rebuild();
}

void ListBar::Rebuild() {
  builtWidth_ = width();
  while (QLayoutItem* child = layout_->takeAt(0)) {
    if (QWidget* w = child->widget()) w->deleteLater();
    delete child;
  }
  itemButtons_.clear();

  const QString headerStyle = QStringLiteral(
      "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f6f8, stop:1 #c9d0d6);"
      " border: 1px solid #7d8a94; padding: 4px 1px; color: #1c2a36; }"
      "QPushButton:hover { background: #e2e8ee; }");
  const QString itemStyle = QStringLiteral(
      "QToolButton { border: none; color: white; padding: 2px; }"
      "QToolButton:hover { background: rgba(255,255,255,40); border: 1px solid rgba(255,255,255,90); }"
      "QToolButton:pressed { background: rgba(0,0,0,40); }"
      "QToolButton:disabled { color: rgba(255,255,255,110); }");

  for (int g = 1; g <= GroupCount(); ++g) {
    const Group& group = groups_[g - 1];
    auto* header = new QPushButton(group.caption, this);
    header->setObjectName(QStringLiteral("group:") + group.key);
    header->setStyleSheet(headerStyle);
    header->setFont(BarFont(true));
    header->setFocusPolicy(Qt::NoFocus);
    connect(header, &QPushButton::clicked, this, [this, g] { SetCurrentGroup(g); });
    layout_->addWidget(header);
    if (g != current_) continue;

    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
        "QScrollBar:vertical { width: 7px; background: transparent; }"
        "QScrollBar::handle:vertical { background: rgba(255,255,255,110); border-radius: 3px; min-height: 20px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"));
    auto* page = new QWidget(area);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(2, 8, 2, 8);
    const QFont itemFont = BarFont(false);
    const int textWidth = std::max(40, width() - 16);
    column->setSpacing(6);
    for (const Item& item : group.items) {
      auto* button = new QToolButton(page);
      button->setObjectName(QStringLiteral("item:") + item.key);
      button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
      button->setIconSize(QSize(32, 32));
      button->setIcon(pictures_.value(item.pictureKey));
      button->setFont(itemFont);
      button->setText(WrapToWidth(item.text, QFontMetrics(itemFont), textWidth));
      button->setToolTip(item.text.trimmed());
      button->setEnabled(item.enabled);
      button->setStyleSheet(itemStyle);
      button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      button->setFocusPolicy(Qt::NoFocus);
      const QString key = item.key;
      connect(button, &QToolButton::clicked, this, [this, key] { ClickItem(key); });
      column->addWidget(button);
      itemButtons_.insert(item.key, button);
    }
    column->addStretch(1);
    area->setWidget(page);
    layout_->addWidget(area, 1);
  }
  if (current_ < 1 || current_ > GroupCount() || groups_.isEmpty()) layout_->addStretch(1);
}

}  // namespace rafton::platform
