#pragma once

#include "platform/box_window.h"

class QPushButton;
class QTextBrowser;

// The licence document's file name in the program folder.
inline constexpr char kLicenseRtf[] = "Rafton License Agreement.rtf";

// The licence agreement, "Rafton License Agreement.rtf" in the program
// folder, shown read-only in a window of its own. A document that cannot be
// loaded is reported once ("Error License - " with its number and
// description) and the viewer stays open without it.
class frmLicenseTX : public BoxWindow {
  Q_OBJECT

 public:
  frmLicenseTX();

  // Replaces the viewer's content with the licence file.
  void LoadDocument();
  // The licence document's full path.
  static QString DocumentPath();

  QTextBrowser* TXTextControl1() const { return TXTextControl1_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // No key has an action here, Esc included.
  void reject() override {}

 private:
  // The text area follows the window's width and keeps its height.
  void FitTextWidth();

  QPushButton* Command2_ = nullptr;
  QTextBrowser* TXTextControl1_ = nullptr;
};
