#pragma once

#include <QColor>
#include <QString>
#include <string>

#include "platform/child_form.h"

class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace rafton::platform {
class StatusBar;
class StatusPanel;
}  // namespace rafton::platform

// What the circuit-tool windows share: a maximised child window on a plain
// coloured canvas with the "Main Menu [F8]" button at the top right, the
// status bar sbrInfo, the web banner above it, the File, Options and Help
// menus, and F1 and F8 seen before the focused control. A tool window
// derives from it, places its own controls on Canvas() and runs its load
// steps in its own constructor.
class ToolForm : public ChildForm {
  Q_OBJECT

 public:
  ToolForm(const QString& formName, const QString& caption, const QColor& backColor, QWidget* parent = nullptr);

  rafton::platform::StatusPanel* StatusPanel1 = nullptr;
  int HelpResult = 0;
  bool WebClickResult = false;

  QPushButton* cmdReturnMainMenu = nullptr;
  QFrame* picWeb = nullptr;
  QLabel* lblWeb = nullptr;
  rafton::platform::StatusBar* sbrInfo = nullptr;

  void ShowHelpTopic();
  void OpenWebLink();

 protected:
  QWidget* Canvas() const { return canvas_; }

  // Menus, in the order the window adds them.
  void AddFileMenu();
  // "&Options" with "&Preferences ..."; with the hidden, disabled
  // "&Reset window size" item when asked.
  void AddOptionsMenu(bool withResetItem);
  // "&Help": the window's help item (which sets the context id again and
  // opens the topic), a separator and "&About Rafton".
  void AddHelpMenu(const QString& itemName, const QString& itemCaption, int contextId);

  // Load steps.
  void InitWebBanner();
  void PlaceReturnButton();
  void StartBannerTimer() { StartWebBanner(); }

  // A panel's light and text, shown.
  void ShowStatus(rafton::platform::StatusPanel* panel, const std::string& text, const std::string& light);
  void SetBannerVisible(bool visible);

  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool HandleWindowKey(int key);
  void PlaceBanner();

  QWidget* canvas_ = nullptr;
};

// Twips of a window's client area as pixels.
QRect TwipsRect(int left, int top, int width, int height);
