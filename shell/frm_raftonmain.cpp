#include "shell/frm_raftonmain.h"

#include <QMdiArea>

#include "library/ui_seams.h"

frmRaftonmain::frmRaftonmain(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmRaftonmain");
  setWindowTitle(rafton::kAppTitle);
  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName("mdiArea");
  setCentralWidget(mdiArea_);
  resize(1024, 700);
}
