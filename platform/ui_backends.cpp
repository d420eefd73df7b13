#include "platform/ui_backends.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLayout>
#include <QStyle>
#include <QThread>
#include <QMessageBox>
#include <QSoundEffect>
#include <QUrl>
#include <utility>

#include "library/seams.h"
#include "platform/help_viewer.h"
#include "platform/desktop_open.h"

namespace rafton::platform {

namespace {

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

struct ButtonSet {
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton escape;
};

ButtonSet ToQtButtons(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::OK: return {QMessageBox::Ok, QMessageBox::Ok};
    case MsgButtons::OKCancel: return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel};
    case MsgButtons::AbortRetryIgnore:
      return {QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Abort};
    case MsgButtons::YesNoCancel:
      return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel};
    case MsgButtons::YesNo: return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
    case MsgButtons::RetryCancel: return {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel};
  }
  return {QMessageBox::Ok, QMessageBox::Ok};
}

MsgResult FromQt(int pressed, MsgButtons buttons) {
  switch (pressed) {
    case QMessageBox::Ok: return MsgResult::OK;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: return DefaultAnswer(buttons);
  }
}

QMessageBox::StandardButton ToQtButton(MsgResult button) {
  switch (button) {
    case MsgResult::OK: return QMessageBox::Ok;
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Abort: return QMessageBox::Abort;
    case MsgResult::Retry: return QMessageBox::Retry;
    case MsgResult::Ignore: return QMessageBox::Ignore;
    case MsgResult::Yes: return QMessageBox::Yes;
    case MsgResult::No: return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

// The width a title needs in a window's title bar: the title in the title
// font, the window's picture before it and the bar's buttons after it (close,
// and room for two more that some window managers add), with the frame.
int TitleBarWidth(const QString& title, const QStyle* style) {
  const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
  const int button = std::max(style->pixelMetric(QStyle::PM_TitleBarButtonSize), metrics.height() + 4);
  const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  return metrics.horizontalAdvance(title) + 4 * button + 2 * frame + 24;
}

// Qt sizes a message box to its text each time it lays the box out; this one
// then widens it to its title's width.
class TitledMessageBox : public QMessageBox {
 public:
  TitledMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons, QWidget* parent)
      : QMessageBox(icon, title, text, buttons, parent) {
    titleWidth_ = TitleBarWidth(title, style());
    setMinimumWidth(titleWidth_);
  }

 protected:
  bool event(QEvent* event) override {
    const bool handled = QMessageBox::event(event);
    if (!widening_ && minimumWidth() < titleWidth_) {
      widening_ = true;
      const int height = layout() && layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(titleWidth_)
                                                                   : this->height();
      setFixedSize(titleWidth_, std::max(height, minimumHeight()));
      widening_ = false;
    }
    return handled;
  }

 private:
  int titleWidth_ = 0;
  bool widening_ = false;
};

MsgResult ShowQtBox(const MsgBoxRequest& request) {
  const std::unique_ptr<QMessageBox> box = MakeQtMessageBox(request, QApplication::activeWindow());
  return FromQt(box->exec(), request.buttons);
}

// One player for the whole program, like a single multimedia device: a new
// sound replaces the one still playing.
QSoundEffect* wavePlayer = nullptr;

// Qt Multimedia's sample cache is a static of its library, torn down after
// the application: its teardown holds the cache's lock while it waits for the
// loading thread, and a sample still loading takes that lock on its way, so a
// program that ended during a sound hung there. Before the application goes,
// the player stops and waits for its sample to finish loading; then it is
// deleted and the cache has nothing in flight.
void ReleaseWavePlayer() {
  if (!wavePlayer) return;
  wavePlayer->stop();
  // The end of a load reaches the player as a queued call to its private
  // part (its child device); only those calls are delivered here, so no
  // window, timer or input runs while the program ends.
  QObject* receiver = wavePlayer->findChild<QIODevice*>();
  if (!receiver) receiver = wavePlayer;
  QElapsedTimer waited;
  waited.start();
  constexpr int kLongestLoadMs = 5000;
  while (wavePlayer->status() == QSoundEffect::Loading && waited.elapsed() < kLongestLoadMs) {
    QCoreApplication::sendPostedEvents(receiver, QEvent::MetaCall);
    QThread::msleep(1);
  }
  delete std::exchange(wavePlayer, nullptr);
}

void PlayWithQt(const std::string& fullPath) {
  if (fullPath.empty()) {
    if (wavePlayer) wavePlayer->stop();
    return;
  }
  // A regular file only: a pipe or device by a sound's name could keep its
  // load, and with it the exit, waiting for ever.
  const QFileInfo file(QString::fromStdString(fullPath));
  if (!file.isFile()) return;
  if (!wavePlayer) {
    wavePlayer = new QSoundEffect;
    // The event loop's end, or the application's for a program that never
    // ran one.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, ReleaseWavePlayer);
    qAddPostRoutine(ReleaseWavePlayer);
  }
  wavePlayer->stop();
  wavePlayer->setSource(QUrl::fromLocalFile(file.filePath()));
  wavePlayer->play();
}

void CopyWithQt(const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(QString::fromStdString(text));
}

}  // namespace

std::unique_ptr<QMessageBox> MakeQtMessageBox(const MsgBoxRequest& request, QWidget* parent) {
  const ButtonSet set = ToQtButtons(request.buttons);
  auto box = std::make_unique<TitledMessageBox>(ToQtIcon(request.icon), QString::fromStdString(request.title),
                                                QString::fromStdString(request.text), set.buttons, parent);
  box->setEscapeButton(set.escape);
  box->setDefaultButton(ToQtButton(DefaultAnswer(request.buttons, request.defaultButton)));
  return box;
}

void InstallQtUiBackends() {
  SetMsgBoxBackend(ShowQtBox);
  SetWaveBackend(PlayWithQt);
  SetShellOpenBackend(OpenWithDesktop);
  SetClipboardBackend(CopyWithQt);
  SetHelpBackend([](const std::string& helpFile, int contextId) {
    return ShowHelpWithQt(helpFile.c_str(), contextId);
  });
}

}  // namespace rafton::platform
