/*
 * Builds and runs what the calculator windows have in common: the return button, the scrolling
 * canvas, the status panels, the link banner, the menus and the window-wide keys. The Build and
 * Add methods make the controls; BuildStatusBarAndBanner must come before InitStatusPanels and
 * InitWebBanner, which use its members. The button and the banner must exist before the first
 * resize or show, because both events place them without a null check. Keys are caught by an event
 * filter on the child widgets, or by keyPressEvent on the window itself, and both lead to
 * HandleWindowKey.
 */
#include "platform/calc_window.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <iterator>

#include "library/common_services.h"
#include "library/open_document.h"
#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/form_parts.h"
#include "platform/image_list.h"
#include "platform/scroll_content.h"
#include "platform/status_panels.h"
#include "platform/twips.h"

using rafton::platform::ColorFromNumber;
using rafton::platform::StatusPanel;
using rafton::platform::TwipsToPixels;

namespace {

// The banner: its label 100 twips inside the picture box, the picture box 330
// twips above the bottom of the client area.
constexpr int kBannerLabelLeft = 100;
constexpr int kBannerAboveBottom = 330;
// The least room between the return button and a control of its row.
constexpr int kReturnButtonGap = 60;

// Whether a control of the window stands as a window of its own (a graph
// shown full screen, a box the window opened): its keys are its own then.
bool StandsApart(const QObject* watched, const QWidget* form) {
  const auto* w = qobject_cast<const QWidget*>(watched);
  if (!w) return false;
  for (; w && w != form; w = w->parentWidget())
    if (w->isWindow()) return true;
  // The walk stops at the form for a widget inside it and runs out of parents for one outside,
  // whose keys are not this window's either.
  return w != form;
}

}  // namespace

CalcWindow::CalcWindow(const QString& formName, QWidget* parent) : ChildForm(formName, parent) {}

// ---------------------------------------------------------------- design

void CalcWindow::BuildReturnButton(QWidget* parent) {
  // PlaceReturnButton compares this with the scroll area's widget to tell whether the button lies
  // on the scrolling content or on a fixed part of the window.
  returnButtonHome_ = parent;
  cmdReturnMainMenu = new QPushButton("Main Menu [F8]", parent);
  cmdReturnMainMenu->setObjectName("cmdReturnMainMenu");
  cmdReturnMainMenu->resize(TwipsToPixels(1560), TwipsToPixels(375));
  // Reached by Tab but not by a click, so clicking the button does not pull the focus out of the
  // box being edited.
  cmdReturnMainMenu->setFocusPolicy(Qt::TabFocus);
  cmdReturnMainMenu->setProperty(rafton::platform::kAtViewEdge, true);
  connect(cmdReturnMainMenu, &QPushButton::clicked, this, [this] { ReturnToMainMenu(); });
}

QWidget* CalcWindow::BuildCanvas(const QColor& windowColor, const QString& styleSheet) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, windowColor);
  setPalette(palette);
  setAutoFillBackground(true);
  auto* canvas = new QWidget;
  canvas->setObjectName("canvas");
  canvas->setAutoFillBackground(true);
  // Set on the canvas alone, so its rules reach the controls on it but not the menu bar or the
  // status bar.
  canvas->setStyleSheet(styleSheet);
  SetScrollingContent(canvas);
  return canvas;
}

void CalcWindow::BuildStatusBarAndBanner() {
  sbrInfo = new rafton::platform::StatusBar(this);
  sbrInfo->setObjectName("sbrInfo");
  setStatusBar(sbrInfo);
  picWeb = new QFrame(this);
  picWeb->setObjectName("picWeb");
  picWeb->setAutoFillBackground(true);
  // Frame and label both get the filter, since a press may land on the text or on the margin
  // beside it.
  picWeb->installEventFilter(this);
  lblWeb = new QLabel(picWeb);
  lblWeb->setObjectName("lblWeb");
  lblWeb->setTextFormat(Qt::PlainText);
  lblWeb->installEventFilter(this);
}

void CalcWindow::InitStatusPanels(std::initializer_list<int> addedAt) {
  StatusPanel1 = sbrInfo->Panel(1);
  StatusPanel1->setObjectName("StatusPanel1");
  rafton::platform::StatusPanel** added[] = {&StatusPanel2, &StatusPanel3};
  std::size_t next = 0;
  for (int position : addedAt) {
    // There are two pointers to fill, so a third position is ignored. The first panel added has
    // next at 0 and is named StatusPanel2, the second StatusPanel3.
    if (next == std::size(added)) break;
    rafton::platform::StatusPanel* panel = sbrInfo->AddPanel(position, QString());
    panel->setObjectName(QString("StatusPanel%1").arg(next + 2));
    *added[next++] = panel;
  }
  HideStatusPanels();
}

void CalcWindow::HideStatusPanels() {
  for (rafton::platform::StatusPanel* panel : {StatusPanel1, StatusPanel2, StatusPanel3}) {
    if (!panel) continue;
    panel->hide();
    panel->SetText(QString());
    panel->ClearLight();
  }
}

void CalcWindow::AddFileMenu() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("menFile");
  file->addAction("&Return to Main Menu", this, [this] { ReturnToMainMenu(); })->setObjectName("menFileReturn");
  file->addSeparator();
  // Ends the program at once: nothing is unloaded first and nothing is asked.
  file->addAction("E&xit Rafton", [] { QCoreApplication::exit(0); })->setObjectName("menFileExitProgram");
}

void CalcWindow::AddOptionsMenu(bool withResetItem) {
  QMenu* options = menuBar()->addMenu("&Options");
  options->setObjectName("mnuOptions");
  options->addAction("&Preferences ...", this, [this] { ShowPreferences(); })->setObjectName("mnuCustomizePreferences");
  if (withResetItem) {
    QAction* reset = options->addAction("&Reset window size", [] { rafton::ResetWindowSize(); });
    reset->setObjectName("mnuOptionsWindow");
    // Hidden and disabled from the start, so the item does nothing until both are turned on.
    reset->setVisible(false);
    reset->setEnabled(false);
  }
}

void CalcWindow::AddHelpMenu(const QString& itemName, const QString& itemCaption, int contextId) {
  AddHelpMenu(itemName, itemCaption, [this, contextId] {
    // Stored when the item is chosen rather than when the menu is built, so F1 pressed afterwards
    // opens the same topic until the id changes again.
    HelpContextID = contextId;
    ShowHelpTopic();
  });
}

void CalcWindow::AddHelpMenu(const QString& itemName, const QString& itemCaption,
                             const std::function<void()>& onItem) {
  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("mnuHelp");
  help->addAction(itemCaption, this, onItem)->setObjectName(itemName);
  help->addSeparator();
  help->addAction("&About Rafton", this, [this] { ShowAbout(); })->setObjectName("menHelpAbout");
}

// ---------------------------------------------------------------- load steps

void CalcWindow::InitWebBanner() {
  // Runs ahead of the reads of the banner's text and colours below, so what it changes in them
  // shows in this load.
  if (rafton::RepickBannerOnLoad) rafton::SetWebBanner();
  lblWeb->move(TwipsToPixels(kBannerLabelLeft), 0);
  QPalette textPalette = lblWeb->palette();
  textPalette.setColor(QPalette::WindowText, ColorFromNumber(rafton::WebBannerForeColor));
  lblWeb->setPalette(textPalette);
  lblWeb->setText(QString::fromStdString(rafton::WebBannerText));
  // The frame's size is taken from the label's, so the label must have its text before it is
  // measured.
  lblWeb->adjustSize();

  // As wide as the label with its margin on both sides, so that the text's
  // end is not cut off.
  picWeb->resize(lblWeb->width() + 2 * TwipsToPixels(kBannerLabelLeft), lblWeb->height());
  const QSize frameSize = FrameSize();
  // A starting place only: PlaceBanner sets it anew at each show and resize.
  picWeb->move((frameSize.width() - picWeb->contentsRect().width()) / 2,
               frameSize.height() - sbrInfo->sizeHint().height() + TwipsToPixels(10));
  QPalette backPalette = picWeb->palette();
  backPalette.setColor(QPalette::Window, ColorFromNumber(rafton::WebBannerBackColor));
  picWeb->setPalette(backPalette);

  // The banner's own pointer when its icon is in the program folder; a
  // missing or unreadable icon leaves the ordinary link pointer and the load
  // goes on.
  const QString iconPath = QString::fromStdString(rafton::AppPath) + "/0rcvr1.ico";
  const QPixmap icon = QFileInfo::exists(iconPath) ? QPixmap(iconPath) : QPixmap();
  const QCursor pointer = icon.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(icon, 0, 0);
  picWeb->setCursor(pointer);
  lblWeb->setCursor(pointer);

  picWeb->hide();
  lblWeb->hide();
}

void CalcWindow::KeepLeftOfReturnButton(QWidget* control, int gapTwips) {
  // The control's present y becomes its offset from the button's top, so it must stand at its
  // designed height before this call. One call per control: a second would count its width twice
  // in PlaceReturnButton.
  returnButtonCompanions_.append({control, TwipsToPixels(gapTwips), control->y()});
  control->setProperty(rafton::platform::kAtViewEdge, true);
}

void CalcWindow::PlaceReturnButton() {
  QWidget* button = cmdReturnMainMenu;
  const int inset = TwipsToPixels(ReturnButtonInsetTwips());
  // The wish is the frame's right edge less the inset; the steps below pull it left and then push
  // it right. With a frame of 800 pixels, a button of 104 and an inset of 10 it is 686; a viewport
  // of 780 beside a visible scroll bar brings it to 780 - 104 - 10 = 666.
  int left = FrameSize().width() - button->width() - inset;
  QWidget* content = returnButtonHome_;
  const QScrollArea* area = ContentArea();
  if (area && content == area->widget()) {
    // Never past the edge of the part in view; where a scroll bar takes the
    // window's right edge, as far in from it as from the frame's.
    left = std::min(left, area->viewport()->width() - button->width());
    if (area->verticalScrollBar()->isVisible())
      left = std::min(left, area->viewport()->width() - button->width() - std::max(0, inset));
    // Not over the controls of its row, with the controls that go with it.
    int lead = 0;
    // The companions stand between the row's last control and the button, so their widths and gaps
    // are added to the room kept free.
    for (const Companion& c : returnButtonCompanions_) lead += c.control->width() + c.gap;
    const QRect row(0, 0, content->width(), button->height());
    int rowEnd = 0;
    for (const QObject* object : content->children()) {
      const auto* w = qobject_cast<const QWidget*>(object);
      // isVisibleTo asks whether the control would show along with the content, so the answer also
      // holds while the window is still hidden.
      if (!w || w == button || !w->isVisibleTo(content)) continue;
      if (std::any_of(returnButtonCompanions_.begin(), returnButtonCompanions_.end(),
                      [w](const Companion& c) { return c.control == w; }))
        continue;
      // QRect's right() is the last column inside: a control at 10 that is 50 wide gives 59, and
      // the first free column is 60.
      if (w->geometry().intersects(row)) rowEnd = std::max(rowEnd, w->geometry().right() + 1);
    }
    // Applied last, so it wins over the view's edge: in a narrow window the button goes beyond the
    // part in view rather than over its neighbours. A row ending at 640 with a gap of 4 and a lead
    // of 80 puts it at 724.
    if (rowEnd > 0) left = std::max(left, rowEnd + TwipsToPixels(kReturnButtonGap) + lead);
  }
  const QPoint place(std::max(0, left), 0);
  QWidget* on = content;
  if (area && content == area->widget())
    on = PlaceInView(button, content, place, std::max(0, inset));
  else
    button->move(place);
  // Read back from the button, which PlaceInView may have put elsewhere than at place. The
  // companions then run leftwards in the order they were registered: from a button at 600, a gap
  // of 4 and a width of 76 give 520, and a second control 40 wide with the same gap gives 476.
  int x = button->x();
  for (const Companion& c : returnButtonCompanions_) {
    rafton::platform::MoveOnto(c.control, on);
    x -= c.gap + c.control->width();
    c.control->move(x, button->y() + c.top);
  }
}

void CalcWindow::PlaceBanner() {
  const int scaleHeight = height() - menuBar()->height();
  // The menu bar's height cancels out, so the top lies the fixed distance above the window's lower
  // edge, whatever the menu's height.
  picWeb->move((FrameSize().width() - picWeb->contentsRect().width()) / 2,
               menuBar()->height() + scaleHeight - TwipsToPixels(kBannerAboveBottom));
  picWeb->raise();
  // The part of the banner above the status bar is kept free of content.
  const int statusTop = sbrInfo && !sbrInfo->isHidden() ? sbrInfo->y() : height();
  // With the status bar at 578 and the banner's top at 570, 8 pixels are reserved; a banner that
  // starts lower reserves none. The room is kept whether or not the banner is showing.
  ReserveBelowContent(std::max(0, statusTop - picWeb->y()));
}

// ---------------------------------------------------------------- status

void CalcWindow::ShowStatus(StatusPanel* panel, const std::string& text, const std::string& light) {
  if (!panel) return;
  panel->show();
  panel->SetText(QString::fromStdString(text));
  const QString key = QString::fromStdString(light);
  panel->SetLight(key, StatusLights().Picture(key));
}

void CalcWindow::LightPanel(StatusPanel* panel, const rafton::PanelShown& shown) {
  // A state that is not visible leaves the panel as it was, earlier text and light included;
  // clearing is the work of HideStatusPanels.
  if (shown.visible) ShowStatus(panel, shown.text, shown.light);
}

void CalcWindow::SetBannerVisible(bool visible) {
  picWeb->setVisible(visible);
  lblWeb->setVisible(visible);
  if (visible) picWeb->raise();
}

// ---------------------------------------------------------------- commands

void CalcWindow::ShowHelpTopic() { HelpResult = rafton::ShowHelp(rafton::HelpFile, HelpContextID); }

void CalcWindow::OpenWebLink() { WebClickResult = rafton::OpenDocument(rafton::WebLinkUrl); }

void CalcWindow::ShowAbout() {
  if (ChildHost* host = Host()) host->ShowAbout();
}

void CalcWindow::ShowPreferences() {
  if (ChildHost* host = Host()) host->ShowPreferences();
}

// ---------------------------------------------------------------- keys, events

bool CalcWindow::IsWindowKey(int key) const {
  // Must name the same keys as HandleWindowKey: both callers ask here first, so a key listed only
  // here is swallowed without effect and one handled only there is never acted on by them. F4
  // counts only while calculateOnF4_ is set and otherwise goes on to the focused control.
  return key == Qt::Key_F1 || key == Qt::Key_F8 || (key == Qt::Key_F4 && calculateOnF4_);
}

bool CalcWindow::HandleWindowKey(int key) {
  switch (key) {
    case Qt::Key_F1: ShowHelpTopic(); return true;
    case Qt::Key_F8: ReturnToMainMenu(); return true;
    case Qt::Key_F4:
      if (!calculateOnF4_) return false;
      calculateOnF4_();
      return true;
    default: return false;
  }
}

void CalcWindow::keyPressEvent(QKeyEvent* event) {
  if (IsWindowKey(event->key())) {
    // Repeats are accepted without acting, so that they do not travel on as ordinary keys.
    if (!event->isAutoRepeat()) HandleWindowKey(event->key());
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

bool CalcWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && !StandsApart(watched, this)) {
    // The window sees its keys before the focused control; a key held down
    // acts once, not at every repeat.
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsWindowKey(key->key())) {
      if (!key->isAutoRepeat()) HandleWindowKey(key->key());
      return true;
    }
  }
  if ((watched == picWeb || watched == lblWeb) && event->type() == QEvent::MouseButtonPress) {
    OpenWebLink();
    return true;
  }
  return ChildForm::eventFilter(watched, event);
}

void CalcWindow::resizeEvent(QResizeEvent* event) {
  ChildForm::resizeEvent(event);
  PlaceReturnButton();
  PlaceBanner();
}

void CalcWindow::showEvent(QShowEvent* event) {
  ChildForm::showEvent(event);
  // Repeated at each showing to take in controls added since the last one. Qt moves a filter that
  // is already installed instead of adding it twice, so a key still acts once.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  // The scroll bar counts as visible only once the window is, so a place worked out by an earlier
  // resize may not have allowed for it.
  PlaceReturnButton();
  PlaceBanner();
}
