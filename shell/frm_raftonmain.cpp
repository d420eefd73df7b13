/*
 * Runs the program's frame: it stages the start-up, opens and closes windows by form name, and
 * keeps menus and title in step with the window in front. Load puts up the splash, and two
 * single-shot timers lead from there to the visible frame with the main menu page. List bar clicks
 * and menu commands then meet in LoadForm, ShowForm, HideForm and UnloadForm. A form lives either
 * in a sub window of the document area or in the list of top-level boxes; FindForm searches both,
 * so a loaded form is reused.
 */
#include "shell/frm_raftonmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <utility>

#include "library/shared_state.h"
#include "library/seams.h"
#include "platform/box_window.h"
#include "platform/list_bar.h"
#include "platform/twips.h"
#include "shell/app_start.h"
#include "shell/frm_info.h"
#include "shell/frm_license_tx.h"
#include "shell/frm_splash.h"
#include "shell/list_bar_content.h"
#include "shell/ui_artwork.h"
#include "shell/ui_form_registry.h"
#include "shell/ui_list_bar_icons.h"

using rafton::platform::ListBar;
using rafton::platform::TwipsToPixels;
using rafton::shell::FormKind;
using rafton::shell::ItemRole;

namespace {

frmRaftonmain* g_frame = nullptr;

const char kLicenseTxt[] = "Rafton License Agreement.txt";

}  // namespace

frmRaftonmain::frmRaftonmain(QWidget* parent) : QMainWindow(parent) {
  g_frame = this;
  setObjectName("frmRaftonmain");
  setWindowTitle(rafton::kAppTitle);
  // Must come before BuildListBar and LoadForm, which look the windows up in this registry.
  rafton::shell::RegisterAllForms();

  auto* client = new QWidget(this);
  auto* row = new QHBoxLayout(client);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  listBar_ = new ListBar(client);
  listBar_->setObjectName("SSListBar1");
  listBar_->setFixedWidth(TwipsToPixels(1320));
  mdiArea_ = new QMdiArea(client);
  mdiArea_->setObjectName("mdiArea");
  mdiArea_->setBackground(Qt::white);
  Picture1_ = new QWidget(client);
  Picture1_->setObjectName("Picture1");
  Picture1_->setFixedWidth(TwipsToPixels(1200));
  Picture1_->setStyleSheet("background: white;");
  row->addWidget(listBar_);
  row->addWidget(mdiArea_, 1);
  row->addWidget(Picture1_);
  setCentralWidget(client);

  tmrSplash_ = new QTimer(this);
  tmrSplash_->setObjectName("tmrSplash");
  tmrSplash_->setSingleShot(true);
  tmrLoading_ = new QTimer(this);
  tmrLoading_->setObjectName("tmrLoading");
  tmrLoading_->setSingleShot(true);
  tmrSpam_ = new QTimer(this);
  tmrSpam_->setObjectName("tmrSpam");
  tmrSpam_->setSingleShot(true);
  connect(tmrSplash_, &QTimer::timeout, this, &frmRaftonmain::tmrSplash_Timer);
  connect(tmrLoading_, &QTimer::timeout, this, &frmRaftonmain::tmrLoading_Timer);
  connect(tmrSpam_, &QTimer::timeout, this, &frmRaftonmain::tmrSpam_Timer);

  statusLights_ = rafton::platform::MakeStatusLights();
  BuildMenus();
  connect(listBar_, &ListBar::GroupChange, this, &frmRaftonmain::ListBarGroupChange);
  connect(listBar_, &ListBar::ItemClick, this, &frmRaftonmain::ListBarItemClick);
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] { UpdateFrameMenus(); });
}

frmRaftonmain::~frmRaftonmain() {
  // Taking the document area apart can still change its active window; cut off first, that signal
  // no longer reaches UpdateFrameMenus in a half-destroyed frame.
  mdiArea_->disconnect(this);
  if (splash_) delete splash_.data();
  for (const QPointer<QWidget>& form : topLevelForms_)
    if (form) delete form.data();
  if (g_frame == this) g_frame = nullptr;
}

frmRaftonmain* frmRaftonmain::Instance() { return g_frame; }

void frmRaftonmain::Load() {
  rafton::ResetDevMode();
  hide();
  splash_ = new frmSplash();
  splash_->SetStartupText("Loading . . . .");
  splash_->show();
  // The timeout waits for the event loop, while Load goes on with the work below.
  tmrSplash_->start(2000);

  resize(OpeningFrameSize());
  if (const QScreen* screen = QApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  Picture1_->setFixedWidth(TwipsToPixels(1245));
  Picture1_->hide();

  listBar_->setVisible(true);
  listBar_->setFixedWidth(TwipsToPixels(1550));
  QPalette palette = listBar_->palette();
  palette.setColor(QPalette::Window, QColor(137, 150, 160));
  listBar_->setPalette(palette);
  // Set before the bar is filled, so that the first group change handled, even one raised during
  // filling, counts as the first; ListBarGroupChange clears it.
  ListBarFirstChange = true;
  BuildListBar();

  rafton::InitSharedState(QCoreApplication::applicationDirPath().toStdString(),
                          rafton::shell::LocaleDecimalSep());
}

void frmRaftonmain::tmrSplash_Timer() {
  tmrSplash_->stop();
  if (splash_) {
    splash_->SetStartupText("Initializing calculations ....");
    // Paints at once; a queued update would wait until the picture below is drawn, as that work
    // holds up the event loop.
    splash_->repaint();
  }
  // Started before the drawing so that the drawing time counts towards the two seconds. A drawing
  // of 500 ms leaves about 1500 ms of waiting instead of adding to it.
  tmrLoading_->start(2000);
  // The splash stands for a fixed time anyway: the page's costly picture is
  // drawn now rather than when the user waits for the page.
  PrepareMainMenuPicture();
}

void frmRaftonmain::PrepareMainMenuPicture() {
  // The hidden frame lays itself out at the size its load gave it; the page
  // will fill the document area.
  if (layout()) layout()->activate();
  if (centralWidget() && centralWidget()->layout()) centralWidget()->layout()->activate();
  const QSize size = mdiArea_->contentsRect().size();
  if (size.isEmpty()) return;
  mainMenuPicture_ = rafton::shell::MainMenuPicture(size, devicePixelRatioF());
}

// If 1200 x 800 pixels were prepared, a request for 1000 x 700 gets an empty pixmap and leaves the
// stored one in place. A matching request moves it out, so a second one gets an empty pixmap too.
// The caller must be ready for that.
QPixmap frmRaftonmain::TakeMainMenuPicture(const QSize& pixels) {
  if (mainMenuPicture_.size() != pixels) return {};
  return std::exchange(mainMenuPicture_, QPixmap());
}

void frmRaftonmain::tmrLoading_Timer() {
  tmrLoading_->stop();
  // Shown before the page loads: children of a hidden frame report themselves as not visible, and
  // UpdateFrameMenus and FrameTitle would pass over the page.
  show();
  LoadForm("frmMainMenu");
  // A key press may already have closed and deleted the splash; the QPointer is null then.
  if (splash_) {
    splash_->close();
    splash_->deleteLater();
  }
}

void frmRaftonmain::StartBannerTimer() {
  tmrSpam_->setInterval(static_cast<int>(rafton::WebBannerDelay));
  tmrSpam_->start();
}

void frmRaftonmain::tmrSpam_Timer() {
  tmrSpam_->stop();
  // The banner goes to the window that is active when the time is up, which need not be the one
  // that asked for it. Forms without children of the two names below stay as they are.
  QMdiSubWindow* active = mdiArea_->activeSubWindow();
  QWidget* form = active ? active->widget() : nullptr;
  if (!form || !active->isVisible() || !form->isVisible()) return;
  if (QWidget* picWeb = form->findChild<QWidget*>("picWeb")) picWeb->setVisible(true);
  if (QWidget* lblWeb = form->findChild<QWidget*>("lblWeb")) lblWeb->setVisible(true);
}

// The object names set here are the keys by which SetFrameMenus finds a menu or an entry; a
// renamed one would silently stop responding to it.
void frmRaftonmain::BuildMenus() {
  QMenuBar* bar = menuBar();
  mnuFile_ = bar->addMenu("&File");
  mnuFile_->setObjectName("mnuFile");
  QAction* ret = mnuFile_->addAction("&Return to Main Menu", this, &frmRaftonmain::ShowMainMenu);
  ret->setObjectName("mnuFileReturn");
  QAction* sep = mnuFile_->addSeparator();
  sep->setObjectName("mnuFileSep4");
  QAction* exit = mnuFile_->addAction("E&xit", this, &frmRaftonmain::close);
  exit->setObjectName("mnuFileExit");

  mnuCustomize_ = bar->addMenu("&Options");
  mnuCustomize_->setObjectName("mnuCustomize");
  QAction* prefs = mnuCustomize_->addAction("&Preferences ...", this, &frmRaftonmain::OpenPreferences);
  prefs->setObjectName("mnuOptionsPreferences");

  mnuHelp_ = bar->addMenu("&Help");
  mnuHelp_->setObjectName("mnuHelp");
  QAction* license = mnuHelp_->addAction("&License Agreement", this, &frmRaftonmain::OpenLicenseAgreement);
  license->setObjectName("mnuHelpSystem");
  QAction* about = mnuHelp_->addAction("&About Rafton", this, &frmRaftonmain::OpenAbout);
  about->setObjectName("mnuHelpAbout");
}

void frmRaftonmain::BuildListBar() {
  const auto& groups = rafton::shell::ListBarGroups();
  for (const auto& group : groups)
    for (const auto& item : group.items)
      listBar_->AddPicture(QString::fromStdString(item.pictureKey),
                           rafton::shell::ListBarIcon(QString::fromStdString(item.pictureKey)));

  // Group 1 is the control's own first group; the others are added after it.
  ListBarGroupCounter = 1;
  for (const auto& group : groups) {
    // The key test matters for the second group: the counter is still 1 then, and without the test
    // it would overwrite the first group's caption and key. When the control starts with one group
    // and three are defined, the first takes number 1 here, and the others get 2 and 3 in the
    // other branch.
    if (ListBarGroupCounter == 1 && listBar_->GroupCount() >= 1 && group.key == groups.front().key) {
      listBar_->SetGroupCaption(1, QString::fromStdString(group.caption));
      listBar_->SetGroupKey(1, QString::fromStdString(group.key));
    } else {
      ++ListBarGroupCounter;
      listBar_->AddGroup(ListBarGroupCounter, QString::fromStdString(group.key),
                         QString::fromStdString(group.caption));
    }
    int position = 0;
    for (const auto& item : group.items) {
      ++position;
      const QString key = QString::fromStdString(item.key);
      listBar_->AddItem(ListBarGroupCounter, position, key, QString::fromStdString(item.text));
      listBar_->SetItemPictureKey(ListBarGroupCounter, position, QString::fromStdString(item.pictureKey));
      // Nothing pretends to work: a window not yet built shows its item disabled.
      listBar_->SetItemEnabled(key, rafton::shell::FindFormEntry(QString::fromStdString(item.formName)) != nullptr);
    }
  }
}

void frmRaftonmain::ListBarGroupChange() {
  ListBarCurrentGroup = listBar_->CurrentGroup();
  // The decision needs the old state, so the previous group and the first-change flag are updated
  // after it. Going from group 1 to group 3 passes 3 and 1, then stores 3 as previous. A previous
  // group of 0 means none has been recorded.
  const bool sounds = rafton::shell::GroupChangeSounds(
      ListBarFirstChange, *ListBarCurrentGroup, ListBarPreviousGroup.value_or(0), rafton::SoundOn,
      rafton::GroupSoundOn);
  if (sounds) listBar_->PlayWave(QString::fromStdString(rafton::AppPath) + "/whoosh.wav");
  ListBarPreviousGroup = listBar_->CurrentGroup();
  ListBarFirstChange = false;
}

void frmRaftonmain::ListBarItemClick(const QString& key) {
  const rafton::shell::ListBarItemDef* item = rafton::shell::FindListBarItem(key.toStdString());
  if (!item) return;
  const QString formName = QString::fromStdString(item->formName);
  switch (item->role) {
    case ItemRole::InfoPage: {
      // The new page is loaded before the old ones go, and a failure is reported last, because
      // ReportLoadFailure ends by bringing back the menu page hidden here.
      QWidget* page = LoadForm(formName);
      HideForm(FindForm("frmMainMenu"));
      UnloadForm(formName == "frmCarvellOstrand" ? QString("frmRaftoninfo") : QString("frmCarvellOstrand"));
      if (!page) ReportLoadFailure(QString::fromStdString(item->text));
      return;
    }
    case ItemRole::Tutorial: {
      for (const char* other : {"frmGKTS2", "frmGKTS3", "frmGKTS5"}) {
        if (QWidget* loaded = FindForm(other))
          HideForm(loaded);
        else
          LoadForm(other, false);
      }
      QWidget* first = LoadForm(formName);
      // LoadForm hands back an already loaded window without showing it, so the show is asked for
      // here as well.
      if (first) ShowForm(first);
      UnloadForm(QString("frmCarvellOstrand"));
      UnloadForm(QString("frmRaftoninfo"));
      if (!first) {
        ReportLoadFailure(QString::fromStdString(item->text));
        return;
      }
      // Must follow the unloading above: frmRaftoninfo makes the list bar visible again in its
      // closeEvent, which would undo an earlier hide. The calculator case keeps the same order.
      listBar_->hide();
      HideForm(FindForm("frmMainMenu"));
      return;
    }
    case ItemRole::Calculator: {
      QWidget* form = LoadForm(formName);
      UnloadForm(QString("frmCarvellOstrand"));
      UnloadForm(QString("frmRaftoninfo"));
      if (!form) {
        ReportLoadFailure(QString::fromStdString(item->text));
        return;
      }
      listBar_->hide();
      HideForm(FindForm("frmMainMenu"));
      return;
    }
  }
}

void frmRaftonmain::ReportLoadFailure(const QString& text) {
  rafton::MsgBox("The window \"" + text.trimmed().toStdString() +
                     "\" could not be opened. You are back on the main menu.",
                 rafton::MsgButtons::OK, rafton::MsgIcon::Exclamation);
  ShowMainMenu();
}

QMdiSubWindow* frmRaftonmain::SubWindowOf(const QWidget* form) const {
  if (!form) return nullptr;
  for (QMdiSubWindow* sub : mdiArea_->subWindowList())
    if (sub->widget() == form) return sub;
  return nullptr;
}

QWidget* frmRaftonmain::FindForm(const QString& formName) const {
  for (QMdiSubWindow* sub : mdiArea_->subWindowList())
    if (sub->widget() && sub->widget()->objectName() == formName) return sub->widget();
  for (const QPointer<QWidget>& form : topLevelForms_)
    if (form && form->objectName() == formName) return form;
  return nullptr;
}

// An unregistered name, a missing creator or an exception from it ends in nullptr, so callers must
// test the result. A window already loaded is returned as it stands, whatever visible asks.
QWidget* frmRaftonmain::LoadForm(const QString& formName, bool visible) {
  if (QWidget* loaded = FindForm(formName)) return loaded;
  const rafton::shell::FormEntry* entry = rafton::shell::FindFormEntry(formName);
  if (!entry || !entry->create) return nullptr;
  QWidget* form = nullptr;
  try {
    form = entry->create();
  } catch (...) {
    form = nullptr;
  }
  if (!form) return nullptr;
  // FindForm goes by object name. A form that sets its own name must use the registered one, or
  // the next LoadForm would not find it and would create a second.
  if (form->objectName().isEmpty()) form->setObjectName(formName);
  if (auto* child = qobject_cast<ChildForm*>(form)) child->SetHost(this, this);
  if (entry->kind == FormKind::TopLevel) {
    // A box belongs to the frame that shows it and tells it when it goes.
    if (auto* box = qobject_cast<BoxWindow*>(form)) {
      // The flags are passed on because setParent with a parent alone resets them, and the box
      // would turn into a plain child inside the frame. setParent also hides the window, so
      // showing comes later.
      if (box->Owned()) box->setParent(this, box->windowFlags());
      connect(box, &BoxWindow::Unloaded, this, [this](BoxWindow* gone) { UnloadForm(gone); });
    }
    topLevelForms_.append(form);
    if (visible) form->show();
    return form;
  }
  QMdiSubWindow* sub = mdiArea_->addSubWindow(form, entry->kind == FormKind::MaximisedChild
                                                        ? Qt::FramelessWindowHint | Qt::SubWindow
                                                        : Qt::SubWindow);
  // The sub window deletes itself, with whatever it still holds, when closed; UnloadForm therefore
  // takes the form out first.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setProperty("designedMaximised", entry->kind == FormKind::MaximisedChild);
  // A caption that changes while the window is in front (the main menu
  // page's developer mark) shows in the frame's title at once.
  connect(form, &QWidget::windowTitleChanged, this, [this] { UpdateFrameTitle(); });
  if (visible) ShowForm(form);
  return form;
}

void frmRaftonmain::ShowForm(QWidget* form) {
  if (!form) return;
  QMdiSubWindow* sub = SubWindowOf(form);
  if (!sub) {
    form->show();
    form->raise();
    return;
  }
  form->show();
  if (sub->property("designedMaximised").toBool())
    sub->showMaximized();
  else
    sub->show();
  mdiArea_->setActiveSubWindow(sub);
  form->setFocus();
  UpdateFrameMenus();
}

void frmRaftonmain::HideForm(QWidget* form) {
  if (!form) return;
  if (QMdiSubWindow* sub = SubWindowOf(form))
    sub->hide();
  else
    form->hide();
  UpdateFrameMenus();
}

void frmRaftonmain::UnloadForm(QWidget* form) {
  if (!form) return;
  if (QMdiSubWindow* sub = SubWindowOf(form)) {
    sub->hide();
    // Detaches the form so that the sub window, which deletes itself on closing, does not take the
    // form along; the form still needs its own close below.
    sub->setWidget(nullptr);
    form->setParent(nullptr);
    sub->close();
  }
  // Once out of this list and its sub window, the form is unknown to FindForm although it still
  // exists, so a LoadForm in the same event creates a fresh one.
  topLevelForms_.removeAll(form);
  form->hide();
  // Sends the form its close event even though it is hidden; frmRaftoninfo restores the list bar
  // from there.
  form->close();
  form->deleteLater();
  UpdateFrameMenus();
}

void frmRaftonmain::UnloadForm(const QString& formName) { UnloadForm(FindForm(formName)); }

void frmRaftonmain::ReturnFromChild(ChildForm* form) {
  UnloadForm(form);
  ShowMainMenu();
}

void frmRaftonmain::ShowMainMenu() {
  listBar_->setVisible(true);
  if (QWidget* menu = FindForm("frmMainMenu")) ShowForm(menu);
}

void frmRaftonmain::SetFrameMenus(const std::vector<std::pair<std::string, bool>>& menus, bool menuBarShown) {
  for (const auto& [name, visible] : menus) {
    const QString objectName = QString::fromStdString(name);
    // A menu is hidden through its menuAction, the entry in the bar; a name that matches no menu
    // is tried as a single action, and an unknown name is skipped. So mnuHelp with false removes
    // the whole Help menu, mnuFileReturn with false one entry of File.
    if (auto* menu = findChild<QMenu*>(objectName))
      menu->menuAction()->setVisible(visible);
    else if (auto* action = findChild<QAction*>(objectName))
      action->setVisible(visible);
  }
  SetFrameMenusVisible(menuBarShown);
}

bool frmRaftonmain::ShowExampleText(const QString& caption, const QString& header, const QString& text) {
  return ShowExample(caption, header, text) != nullptr;
}

frmInfo* frmRaftonmain::ShowExample(const QString& caption, const QString& header, const QString& text) {
  auto* box = qobject_cast<frmInfo*>(LoadForm("frmInfo", false));
  if (!box) return nullptr;
  box->ShowExample(caption, header, text);
  ShowForm(box);
  box->raise();
  box->activateWindow();
  return box;
}

void frmRaftonmain::SetFrameMenusVisible(bool visible) {
  frameMenusSuppressed_ = !visible;
  UpdateFrameMenus();
}

void frmRaftonmain::UpdateFrameMenus() {
  // The frame's menus show only while the active child window brings none.
  QMdiSubWindow* active = mdiArea_->activeSubWindow();
  const auto* child = active && active->isVisible() ? qobject_cast<ChildForm*>(active->widget()) : nullptr;
  const bool childMenus = child && child->HasOwnMenus();
  menuBar()->setVisible(!frameMenusSuppressed_ && !childMenus);
  UpdateFrameTitle();
}

QString frmRaftonmain::FrameTitle() const {
  const QString caption = rafton::kAppTitle;
  // The first setWindowTitle in the constructor reaches this through changeEvent before the
  // document area exists, hence the null test. A page titled "Rafton" in front, visible and
  // maximised, gives the program title followed by " - [Rafton]".
  QMdiSubWindow* active = mdiArea_ ? mdiArea_->activeSubWindow() : nullptr;
  if (!active || !active->isVisible() || !active->isMaximized() || !active->widget()) return caption;
  const QString childCaption = active->widget()->windowTitle();
  if (childCaption.isEmpty()) return caption;
  return caption + " - [" + childCaption + "]";
}

void frmRaftonmain::UpdateFrameTitle() {
  const QString title = FrameTitle();
  // An equal title is left alone, and the flag keeps changeEvent from answering the change made
  // here; together they stop the two methods from calling each other without end.
  if (windowTitle() == title) return;
  settingTitle_ = true;
  setWindowTitle(title);
  settingTitle_ = false;
}

void frmRaftonmain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The MDI area writes its own idea of the title into its window when a
  // maximised child's caption changes, and puts back an old one when that
  // child leaves; the frame's title is always the one built here.
  if (event->type() == QEvent::WindowTitleChange && !settingTitle_) UpdateFrameTitle();
}

void frmRaftonmain::OpenLicenseAgreement() {
  if (QFileInfo::exists(frmLicenseTX::DocumentPath())) {
    if (QWidget* viewer = LoadForm("frmLicenseTX")) {
      ShowForm(viewer);
      return;
    }
  }
  rafton::MsgBox(std::string("See license \"") + kLicenseRtf + "\" or \"" + kLicenseTxt +
                     "\" in Rafton installation directory",
                 rafton::MsgButtons::OK, rafton::MsgIcon::None);
}

void frmRaftonmain::OpenAbout() {
  if (QWidget* about = LoadForm("frmAbout", false)) {
    about->setWindowTitle("About Rafton");
    ShowForm(about);
  }
}

void frmRaftonmain::OpenPreferences() {
  if (QWidget* prefs = LoadForm("frmPreferences")) ShowForm(prefs);
}

void frmRaftonmain::closeEvent(QCloseEvent* event) {
  // The child windows go first; then the sound device closes and the program
  // ends, with no further unload handling of any window.
  for (QMdiSubWindow* sub : mdiArea_->subWindowList()) sub->close();
  rafton::StopWave();
  // A box closing unloads itself from the list, so go through a copy.
  const QList<QPointer<QWidget>> boxes = topLevelForms_;
  for (const QPointer<QWidget>& form : boxes)
    if (form) form->close();
  // Accepted whatever the close() calls above returned, so a window that refuses to close does not
  // stop the exit.
  event->accept();
  QCoreApplication::quit();
}
