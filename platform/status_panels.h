#pragma once

#include <QFrame>
#include <QPixmap>
#include <QStatusBar>

class QLabel;

namespace rafton::platform {

// One panel of a status bar: a light and a text, sized to its contents.
class StatusPanel : public QFrame {
  Q_OBJECT

 public:
  explicit StatusPanel(QWidget* parent = nullptr);

  QString Text() const;
  void SetText(const QString& text);
  // The light's picture; a null pixmap shows none.
  void SetPicture(const QPixmap& picture);
  // The key of the light shown ("grn", "red" ...), as set by SetLight.
  QString LightKey() const { return lightKey_; }
  void SetLight(const QString& key, const QPixmap& picture);
  void ClearLight();

 private:
  QLabel* picture_ = nullptr;
  QLabel* text_ = nullptr;
  QString lightKey_;
};

// A window's status bar holding its panels, numbered from 1.
class StatusBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit StatusBar(QWidget* parent = nullptr);

  int PanelCount() const { return static_cast<int>(panels_.size()); }
  StatusPanel* Panel(int index) const;
  // Adds a panel at a 1-based index with a text.
  StatusPanel* AddPanel(int index, const QString& text = QString());

 private:
  void Relayout();
  QList<StatusPanel*> panels_;
};

}  // namespace rafton::platform
