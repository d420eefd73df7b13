#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rafton::platform {
class ImageList;

// The content's smallest size as a scroll area that resizes it takes it:
// below it, one way or the other, the area shows a scroll bar. A copy of
// Qt's rule, which a test holds to what Qt's scroll area does.
QSize SmallestSize(const QWidget* content);
}

class ChildForm;
class QScrollArea;

// The frame's size as it opens, the size the windows' layouts are drawn for:
// 95 % of 7.6 inches high and 1.4 times as wide, both held in single
// precision.
QSize OpeningFrameSize();

// What a child window asks of the frame that holds it. The frame connects
// itself to each window it loads; a window opened alone (a test, a window
// built before the frame) has no host and falls back on its own means.
class ChildHost {
 public:
  // Unloads the window and brings back the list bar and the main menu page.
  virtual void ReturnFromChild(ChildForm* form) = 0;
  // Lets the banner timer show the active window's banner after the delay.
  virtual void StartBannerTimer() = 0;
  // The status-light pictures the windows share.
  virtual const rafton::platform::ImageList& StatusLights() const = 0;
  // The frame's outer size, by which a window centres its banner and places
  // its return button.
  virtual QSize FrameSize() const = 0;
  // The boxes a calculator's menus open.
  virtual void ShowAbout() = 0;
  virtual void ShowPreferences() = 0;
  // The frame's menus and menu items by name, each shown or hidden, in the
  // order given; the frame's menu bar shows only while menuBarShown holds.
  virtual void SetFrameMenus(const std::vector<std::pair<std::string, bool>>& menus, bool menuBarShown) = 0;
  // Fills the example-text box with a worked example's caption, header and
  // text and brings it forward; false when no box could be shown.
  virtual bool ShowExampleText(const QString& caption, const QString& header, const QString& text) = 0;

 protected:
  ~ChildHost() = default;
};

// What every calculator and page that the frame opens as a child window has in
// common: its form name, its help context id, F1 for help, F8 and the return
// to the main menu, and the start of its web banner's delay.
class ChildForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit ChildForm(const QString& formName, QWidget* parent = nullptr);

  int HelpContextID = 0;

  // Connects the window to its frame. A banner start asked for before the
  // host came is passed on now. The host's object guards the pointer: once
  // the frame is gone, the window is on its own again.
  void SetHost(ChildHost* host, QObject* hostObject);
  ChildHost* Host() const { return hostObject_ ? host_ : nullptr; }

  // Unloads the window (released once control is back in the event loop, so
  // that a handler of its own may call this) and brings back the list bar and
  // the main menu page; without a frame, only the unload.
  virtual void ReturnToMainMenu();

  // Whether the window brings its own menu bar, which hides the frame's menus.
  bool HasOwnMenus() const;

  // The status-light pictures: the frame's, or the platform's own set.
  const rafton::platform::ImageList& StatusLights() const;
  // The frame's outer size, or the window's own without a frame.
  QSize FrameSize() const;

  // The frame's menus shown or hidden by name (ChildHost::SetFrameMenus);
  // asked for before the frame connects, they are passed on when it does.
  void SetFrameMenus(std::vector<std::pair<std::string, bool>> menus, bool menuBarShown);
  // The worked example's texts in the frame's example box; false without a
  // frame or a box.
  bool ShowExampleText(const QString& caption, const QString& header, const QString& text);

 protected:
  // Makes the content the window's scrolling central widget: the content
  // keeps the size its controls need (at least its minimum size now) and
  // scrolls, both ways as needed, where the window is smaller; where it is
  // larger the content fills it. A strip under the scroll area, at first of
  // no height, keeps the content clear of what stands on the window's bottom.
  // With trackControls false the content keeps its minimum size as set.
  QScrollArea* SetScrollingContent(QWidget* content, bool trackControls = true);
  QScrollArea* ContentArea() const { return contentArea_; }
  // The widget in the scroll area, or null before there is one.
  QWidget* Content() const;
  void ReserveBelowContent(int pixels);
  // Keeps the window's return button whole in view. It stands at `place` on
  // `parent` (the content or a part of it) where it shows whole there with
  // the content scrolled to its start; where it would not (a window smaller
  // than its design), it stands in a strip above the content instead, `inset`
  // pixels in from the window's right edge. Returns what it stands on.
  QWidget* PlaceInView(QWidget* button, QWidget* parent, const QPoint& place, int inset);
  // Runs when the part of the content in view changes size, a scroll bar
  // coming or going included.
  virtual void ContentViewChanged() {}
  // Runs when the content itself changes size.
  virtual void ContentResized() {}

  bool eventFilter(QObject* watched, QEvent* event) override;

  // Lets the frame's banner timer show this window's banner after the delay.
  void StartWebBanner();
  // Opens the help at this window's context id.
  void ShowContextHelp();

  void keyPressEvent(QKeyEvent* event) override;

  // Whether F8 returns to the main menu; windows that return otherwise say no.
  virtual bool ReturnsOnF8() const { return true; }

  // The size of the part in view the content would have with no strip above
  // it, with the scroll bars the scroll area would show there (a copy of the
  // scroll area's rule, held to Qt's own by a test).
  QSize ViewWithoutStrip() const;

 private:
  // The strip above the content at this height, the content's part in view
  // under it.
  void SetStripHeight(int pixels);

  ChildHost* host_ = nullptr;
  QScrollArea* contentArea_ = nullptr;
  QWidget* belowContent_ = nullptr;
  QWidget* aboveContent_ = nullptr;

  QPointer<QObject> hostObject_;
  bool bannerWanted_ = false;
  struct FrameMenus {
    std::vector<std::pair<std::string, bool>> menus;
    bool menuBarShown = true;
  };
  std::optional<FrameMenus> frameMenusWanted_;
};
