#pragma once

#include <QMainWindow>

// What every calculator and page that the frame opens as a child window has in
// common: its form name, its help context id, F1 for help, F8 and the return
// to the main menu, and the start of its web banner's delay.
class ChildForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit ChildForm(const QString& formName, QWidget* parent = nullptr);

  int HelpContextID = 0;

  // Unloads the window (released once control is back in the event loop, so
  // that a handler of its own may call this) and brings back the list bar and
  // the main menu page.
  virtual void ReturnToMainMenu();

  // Whether the window brings its own menu bar, which hides the frame's menus.
  bool HasOwnMenus() const;

 protected:
  // Lets the frame's banner timer show this window's banner after the delay.
  void StartWebBanner();
  // Opens the help at this window's context id.
  void ShowContextHelp();

  void keyPressEvent(QKeyEvent* event) override;

  // Whether F8 returns to the main menu; windows that return otherwise say no.
  virtual bool ReturnsOnF8() const { return true; }
};
