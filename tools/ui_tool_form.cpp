#include "tools/ui_tool_form.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <cmath>

#include "library/common_services.h"
#include "library/open_document.h"
#include "library/seams.h"
#include "library/shared_state.h"
#include "platform/image_list.h"
#include "platform/status_panels.h"
#include "platform/twips.h"

using rafton::platform::StatusPanel;
using rafton::platform::TwipsToPixels;

namespace {

constexpr int kBannerLabelLeft = 100;
constexpr int kBannerAboveBottom = 330;
constexpr int kReturnButtonInset = 180;

// A colour number red + 256 green + 65536 blue, held in a float.
QColor ColorFromNumber(float number) {
  const long value = std::lround(static_cast<double>(number));
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

}  // namespace

QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

ToolForm::ToolForm(const QString& formName, const QString& caption, const QColor& backColor, QWidget* parent)
    : ChildForm(formName, parent) {
  setWindowTitle(caption);
  canvas_ = new QWidget(this);
  canvas_->setObjectName("canvas");
  QPalette palette = canvas_->palette();
  palette.setColor(QPalette::Window, backColor);
  canvas_->setPalette(palette);
  canvas_->setAutoFillBackground(true);
  setCentralWidget(canvas_);

  cmdReturnMainMenu = new QPushButton("Main Menu [F8]", canvas_);
  cmdReturnMainMenu->setObjectName("cmdReturnMainMenu");
  cmdReturnMainMenu->resize(TwipsToPixels(1560), TwipsToPixels(375));
  cmdReturnMainMenu->setFocusPolicy(Qt::TabFocus);
  connect(cmdReturnMainMenu, &QPushButton::clicked, this, [this] { ReturnToMainMenu(); });

  sbrInfo = new rafton::platform::StatusBar(this);
  sbrInfo->setObjectName("sbrInfo");
  setStatusBar(sbrInfo);
  StatusPanel1 = sbrInfo->Panel(1);
  StatusPanel1->setObjectName("StatusPanel1");

  picWeb = new QFrame(this);
  picWeb->setObjectName("picWeb");
  picWeb->setAutoFillBackground(true);
  picWeb->installEventFilter(this);
  lblWeb = new QLabel(picWeb);
  lblWeb->setObjectName("lblWeb");
  lblWeb->setTextFormat(Qt::PlainText);
  lblWeb->installEventFilter(this);
}

void ToolForm::AddFileMenu() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("menFile");
  file->addAction("&Return to Main Menu", this, [this] { ReturnToMainMenu(); })->setObjectName("menFileReturn");
  file->addSeparator();
  // Ends the program at once: nothing is unloaded first and nothing is asked.
  file->addAction("E&xit Rafton", [] { QCoreApplication::exit(0); })->setObjectName("menFileExitProgram");
}

void ToolForm::AddOptionsMenu(bool withResetItem) {
  QMenu* options = menuBar()->addMenu("&Options");
  options->setObjectName("mnuOptions");
  options->addAction("&Preferences ...", this, [this] {
           if (ChildHost* host = Host()) host->ShowPreferences();
         })
      ->setObjectName("mnuCustomizePreferences");
  if (withResetItem) {
    QAction* reset = options->addAction("&Reset window size", [] { rafton::ResetWindowSize(); });
    reset->setObjectName("mnuOptionsWindow");
    reset->setVisible(false);
    reset->setEnabled(false);
  }
}

void ToolForm::AddHelpMenu(const QString& itemName, const QString& itemCaption, int contextId) {
  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("mnuHelp");
  help->addAction(itemCaption, this, [this, contextId] {
         HelpContextID = contextId;
         ShowHelpTopic();
       })
      ->setObjectName(itemName);
  help->addSeparator();
  help->addAction("&About Rafton", this, [this] {
         if (ChildHost* host = Host()) host->ShowAbout();
       })
      ->setObjectName("menHelpAbout");
}

void ToolForm::InitWebBanner() {
  if (rafton::RepickBannerOnLoad) rafton::SetWebBanner();
  lblWeb->move(TwipsToPixels(kBannerLabelLeft), 0);
  QPalette textPalette = lblWeb->palette();
  textPalette.setColor(QPalette::WindowText, ColorFromNumber(rafton::WebBannerForeColor));
  lblWeb->setPalette(textPalette);
  lblWeb->setText(QString::fromStdString(rafton::WebBannerText));
  lblWeb->adjustSize();
  // As wide as the label with its margin on both sides, so the text's end
  // is not cut off.
  picWeb->resize(lblWeb->width() + 2 * TwipsToPixels(kBannerLabelLeft), lblWeb->height());
  const QSize frameSize = FrameSize();
  picWeb->move((frameSize.width() - picWeb->contentsRect().width()) / 2,
               frameSize.height() - sbrInfo->sizeHint().height() + TwipsToPixels(10));
  QPalette backPalette = picWeb->palette();
  backPalette.setColor(QPalette::Window, ColorFromNumber(rafton::WebBannerBackColor));
  picWeb->setPalette(backPalette);
  // The banner's own pointer when its icon is in the program folder; without
  // it the ordinary link pointer.
  const QString iconPath = QString::fromStdString(rafton::AppPath) + "/0rcvr1.ico";
  const QPixmap icon = QFileInfo::exists(iconPath) ? QPixmap(iconPath) : QPixmap();
  const QCursor pointer = icon.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(icon, 0, 0);
  picWeb->setCursor(pointer);
  lblWeb->setCursor(pointer);
  picWeb->hide();
  lblWeb->hide();
}

void ToolForm::PlaceReturnButton() {
  cmdReturnMainMenu->move(FrameSize().width() - cmdReturnMainMenu->width() - TwipsToPixels(kReturnButtonInset), 0);
}

void ToolForm::ShowStatus(StatusPanel* panel, const std::string& text, const std::string& light) {
  if (!panel) return;
  panel->show();
  panel->SetText(QString::fromStdString(text));
  const QString key = QString::fromStdString(light);
  panel->SetLight(key, StatusLights().Picture(key));
}

void ToolForm::SetBannerVisible(bool visible) {
  picWeb->setVisible(visible);
  lblWeb->setVisible(visible);
  if (visible) picWeb->raise();
}

void ToolForm::ShowHelpTopic() { HelpResult = rafton::ShowHelp(rafton::HelpFile, HelpContextID); }

void ToolForm::OpenWebLink() { WebClickResult = rafton::OpenDocument(rafton::WebLinkUrl); }

bool ToolForm::HandleWindowKey(int key) {
  switch (key) {
    case Qt::Key_F1: ShowHelpTopic(); return true;
    case Qt::Key_F8: ReturnToMainMenu(); return true;
    default: return false;
  }
}

void ToolForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 || event->key() == Qt::Key_F8) {
    if (!event->isAutoRepeat()) HandleWindowKey(event->key());
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

bool ToolForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // The window sees its keys before the focused control.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1 || key->key() == Qt::Key_F8) {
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

void ToolForm::PlaceBanner() {
  const int scaleHeight = height() - menuBar()->height();
  picWeb->move((FrameSize().width() - picWeb->contentsRect().width()) / 2,
               menuBar()->height() + scaleHeight - TwipsToPixels(kBannerAboveBottom));
  picWeb->raise();
}

void ToolForm::resizeEvent(QResizeEvent* event) {
  ChildForm::resizeEvent(event);
  PlaceReturnButton();
  PlaceBanner();
}

void ToolForm::showEvent(QShowEvent* event) {
  ChildForm::showEvent(event);
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  PlaceReturnButton();
  PlaceBanner();
}
