#pragma once

#include <QMainWindow>

class QMdiArea;

// The program's frame: one multiple-document window that holds every
// calculator as a child window.
class frmRaftonmain : public QMainWindow {
  Q_OBJECT

 public:
  explicit frmRaftonmain(QWidget* parent = nullptr);

  QMdiArea* mdiArea() const { return mdiArea_; }

 private:
  QMdiArea* mdiArea_ = nullptr;
};
