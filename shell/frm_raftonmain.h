#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <optional>

#include "platform/child_form.h"
#include "platform/image_list.h"
#include "shell/frm_splash.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class frmInfo;

namespace rafton::platform {
class ListBar;
}

// The program's frame: the one top-level window, a multiple-document frame
// with the list bar along its left edge. It owns what the child windows share:
// the banner timer, the status-light pictures and the frame menus, and it opens
// and closes every window the list bar names.
class frmRaftonmain : public QMainWindow, public ChildHost {
  Q_OBJECT

 public:
  explicit frmRaftonmain(QWidget* parent = nullptr);
  ~frmRaftonmain() override;

  static frmRaftonmain* Instance();

  // The start-up: puts up the splash, sizes the frame, builds the list bar,
  // gives the shared state its start values and starts the splash timer. The
  // frame stays hidden until tmrLoading fires.
  void Load();

  // The two start-up steps, public so that a test can drive them.
  void tmrSplash_Timer();
  void tmrLoading_Timer();
  // Shows the active child window's web banner once, then stops.
  void tmrSpam_Timer();

  // What the child windows ask of their frame.
  void ReturnFromChild(ChildForm* form) override;
  void StartBannerTimer() override;
  const rafton::platform::ImageList& StatusLights() const override { return statusLights_; }
  QSize FrameSize() const override { return frameGeometry().size(); }
  void ShowAbout() override { OpenAbout(); }
  void ShowPreferences() override { OpenPreferences(); }
  void SetFrameMenus(const std::vector<std::pair<std::string, bool>>& menus, bool menuBarShown) override;
  bool ShowExampleText(const QString& caption, const QString& header, const QString& text) override;
  // The example box (the one open, or a new one) with the caption, header
  // and text, in front; nullptr when it cannot be created.
  frmInfo* ShowExample(const QString& caption, const QString& header, const QString& text);

  rafton::platform::ListBar* SSListBar1() const { return listBar_; }
  const rafton::platform::ImageList& ImageListStatusBar() const { return statusLights_; }
  QMdiArea* MdiArea() const { return mdiArea_; }
  QTimer* tmrSpam() const { return tmrSpam_; }
  frmSplash* Splash() const { return splash_; }
  // The main menu page's picture drawn ahead, during the splash's wait, for
  // the size the page will have; handed over once, and only at that size.
  QPixmap TakeMainMenuPicture(const QSize& pixels);
  const QPixmap& PreparedMainMenuPicture() const { return mainMenuPicture_; }

  // A window by form name when it is loaded, else nullptr.
  QWidget* FindForm(const QString& formName) const;
  // Loads a window (showing it, unless hidden is asked) or returns the one
  // already loaded. nullptr when the window cannot be created.
  QWidget* LoadForm(const QString& formName, bool visible = true);
  // Closes and releases a window; the release waits for the event loop, so a
  // window may unload itself from its own handler.
  void UnloadForm(QWidget* form);
  void UnloadForm(const QString& formName);
  void ShowForm(QWidget* form);
  void HideForm(QWidget* form);

  // The list bar visible, the main menu page maximised and visible; no window
  // is unloaded.
  void ShowMainMenu();

  // The S-parameter window works from its own tool bar and hides these.
  void SetFrameMenusVisible(bool visible);

  // The list bar's handlers.
  void ListBarGroupChange();
  void ListBarItemClick(const QString& key);

  std::optional<int> ListBarCurrentGroup;
  std::optional<int> ListBarPreviousGroup;
  bool ListBarFirstChange = false;
  int ListBarGroupCounter = 0;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void PrepareMainMenuPicture();
  void BuildMenus();
  void BuildListBar();
  void UpdateFrameMenus();
  // The frame's caption, and with a maximised child window in front, that
  // window's caption in brackets after it, as a multiple-document frame shows.
  void UpdateFrameTitle();
  QString FrameTitle() const;
  void OpenLicenseAgreement();
  void OpenAbout();
  void OpenPreferences();
  // Reports a window that could not open and brings the user back to the main
  // menu page with the list bar.
  void ReportLoadFailure(const QString& text);
  QMdiSubWindow* SubWindowOf(const QWidget* form) const;

  QMdiArea* mdiArea_ = nullptr;
  rafton::platform::ListBar* listBar_ = nullptr;
  QWidget* Picture1_ = nullptr;
  QTimer* tmrSplash_ = nullptr;
  QTimer* tmrLoading_ = nullptr;
  QTimer* tmrSpam_ = nullptr;
  QPointer<frmSplash> splash_;
  QPixmap mainMenuPicture_;
  rafton::platform::ImageList statusLights_;
  QList<QPointer<QWidget>> topLevelForms_;
  bool frameMenusSuppressed_ = false;
  bool settingTitle_ = false;

  QMenu* mnuFile_ = nullptr;
  QMenu* mnuCustomize_ = nullptr;
  QMenu* mnuHelp_ = nullptr;
};
