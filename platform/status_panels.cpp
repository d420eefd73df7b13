/*
 * Builds a status bar from sunken panels, each a 16 by 16 picture followed by a text. The bar's
 * list holds the panels' order: adding one inserts it there, then takes them all off and puts them
 * back in list order.
 */
#include "platform/status_panels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

namespace rafton::platform {

StatusPanel::StatusPanel(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 1, 6, 1);
  row->setSpacing(4);
  picture_ = new QLabel(this);
  picture_->setFixedSize(16, 16);
  picture_->hide();
  text_ = new QLabel(this);
  row->addWidget(picture_);
  row->addWidget(text_);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QString StatusPanel::Text() const { return text_->text(); }
void StatusPanel::SetText(const QString& text) { text_->setText(text); }

void StatusPanel::SetPicture(const QPixmap& picture) {
  picture_->setPixmap(picture);
  // A hidden label takes no room in the row, so the text moves left.
  picture_->setVisible(!picture.isNull());
}

void StatusPanel::SetLight(const QString& key, const QPixmap& picture) {
  lightKey_ = key;
  SetPicture(picture);
}

void StatusPanel::ClearLight() {
  lightKey_.clear();
  SetPicture(QPixmap());
}

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  // A new status bar holds one panel.
  AddPanel(1);
}

StatusPanel* StatusBar::Panel(int index) const {
  return index >= 1 && index <= panels_.size() ? panels_[index - 1] : nullptr;
}

StatusPanel* StatusBar::AddPanel(int index, const QString& text) {
  auto* panel = new StatusPanel(this);
  panel->SetText(text);
  // With two panels, index 9 gives 2 and appends; 0 or less gives 0, the front.
  const int at = std::clamp(index - 1, 0, static_cast<int>(panels_.size()));
  panel->setProperty("shown", true);
  panels_.insert(at, panel);
  Relayout();
  return panel;
}

void StatusBar::Relayout() {
  QList<bool> shown;
  for (StatusPanel* panel : panels_) {
    // Read before removeWidget, which hides the panel. A new panel still counts as hidden, so its
    // property speaks for it.
    shown.append(panel->property("shown").toBool() || !panel->isHidden());
    // Used once, so a panel hidden later stays hidden through the next relayout.
    panel->setProperty("shown", false);
    removeWidget(panel);
  }
  for (int i = 0; i < panels_.size(); ++i) {
    addWidget(panels_[i]);
    panels_[i]->setVisible(shown[i]);
  }
}

}  // namespace rafton::platform
