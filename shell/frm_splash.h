#pragma once

#include <QWidget>

class QLabel;

// The start-up splash: the program's picture with its version and a progress
// message. Any key that types a character closes it.
class frmSplash : public QWidget {
  Q_OBJECT

 public:
  explicit frmSplash(QWidget* parent = nullptr);

  void SetStartupText(const QString& text);
  QString StartupText() const;
  QString VersionText() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLabel* Image3_ = nullptr;
  QLabel* lblVersion_ = nullptr;
  QLabel* lblStartup_ = nullptr;
};
