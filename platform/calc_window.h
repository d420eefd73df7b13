#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "library/panel_shown.h"
#include "platform/child_form.h"

class QColor;
class QFrame;
class QLabel;
class QPushButton;

namespace rafton::platform {
class StatusBar;
class StatusPanel;
}  // namespace rafton::platform

// What the calculator windows share around their own controls: the
// "Main Menu [F8]" button at the top right, the status bar sbrInfo with its
// first panel, the web banner above it, the File, Options and Help menus, and
// the window's keys seen before the focused control. A window builds these
// parts with the Build/Add steps at the place its design wants them, and runs
// the load steps in its own order.
class CalcWindow : public ChildForm {
  Q_OBJECT

 public:
  explicit CalcWindow(const QString& formName, QWidget* parent = nullptr);

  rafton::platform::StatusPanel* StatusPanel1 = nullptr;
  rafton::platform::StatusPanel* StatusPanel2 = nullptr;  // when the window adds it
  rafton::platform::StatusPanel* StatusPanel3 = nullptr;  // when the window adds it
  int HelpResult = 0;
  bool WebClickResult = false;

  QPushButton* cmdReturnMainMenu = nullptr;
  QFrame* picWeb = nullptr;
  QLabel* lblWeb = nullptr;
  rafton::platform::StatusBar* sbrInfo = nullptr;

  // A panel's light and text, shown.
  void ShowStatus(rafton::platform::StatusPanel* panel, const std::string& text, const std::string& light);
  // A panel as a run's record leaves it: shown with its text and light, or,
  // when the record does not show it, left as it is.
  void LightPanel(rafton::platform::StatusPanel* panel, const rafton::PanelShown& shown);
  void SetBannerVisible(bool visible);

 protected:
  // Design steps.
  // The window's background and the central widget its controls stand on,
  // named "canvas", with the window's style sheet.
  QWidget* BuildCanvas(const QColor& windowColor, const QString& styleSheet);
  void BuildReturnButton(QWidget* parent);
  // The status bar, and the banner above it.
  void BuildStatusBarAndBanner();
  // Menus, in the order the window adds them.
  void AddFileMenu();
  // "&Options" with "&Preferences ..."; with the hidden, disabled
  // "&Reset window size" item when asked.
  void AddOptionsMenu(bool withResetItem);
  // "&Help": the window's help item, a separator and "&About Rafton". The
  // plain item sets the context id again and opens the topic.
  void AddHelpMenu(const QString& itemName, const QString& itemCaption, int contextId);
  void AddHelpMenu(const QString& itemName, const QString& itemCaption, const std::function<void()>& onItem);

  // Load steps.
  // StatusPanel1 is the bar's first panel; StatusPanel2 and StatusPanel3 are
  // added in that order at the bar positions given, so {2, 2} shows them
  // 1, 3, 2 and {2, 3} shows 1, 2, 3. All start hidden.
  void InitStatusPanels(std::initializer_list<int> addedAt);
  // Every panel hidden, empty and without its light.
  void HideStatusPanels();
  void InitWebBanner();
  // The button at the top right by the frame's width, inside the part of the
  // content in view, and never over a control of its row: where the row
  // reaches further, the button stands after it, and where that is out of
  // view, above the content (ChildForm::PlaceInView).
  virtual void PlaceReturnButton();
  // How far in from the frame's width the button's right edge stands.
  virtual int ReturnButtonInsetTwips() const { return 180; }
  // The banner above the bottom, centred on the frame's width; the content
  // ends above it.
  virtual void PlaceBanner();
  // A control that stands left of the return button and goes with it, the
  // gap between them in twips; in the order given, each left of the last.
  void KeepLeftOfReturnButton(QWidget* control, int gapTwips);
  void StartBannerTimer() { StartWebBanner(); }

  // Commands.
  void ShowHelpTopic();
  void OpenWebLink();
  void ShowAbout();
  void ShowPreferences();

  // The keys the window handles itself (F1 and F8 here, and F4 once a
  // calculation is given to it) and their actions.
  virtual bool IsWindowKey(int key) const;
  virtual bool HandleWindowKey(int key);
  // F4 runs the window's calculation. The key is bound here once; a menu item
  // that names F4 only shows it.
  void SetCalculateOnF4(std::function<void()> calculate) { calculateOnF4_ = std::move(calculate); }

  bool eventFilter(QObject* watched, QEvent* event) override;
  void ContentViewChanged() override { PlaceReturnButton(); }
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Installs the key preview on every control, then places the button and
  // the banner.
  void showEvent(QShowEvent* event) override;

 private:
  std::function<void()> calculateOnF4_;
  struct Companion {
    QWidget* control;
    int gap;  // pixels
    int top;  // pixels below the button's top
  };
  QList<Companion> returnButtonCompanions_;
  // What the return button was built on.
  QWidget* returnButtonHome_ = nullptr;
};
