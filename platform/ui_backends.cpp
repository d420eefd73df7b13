#include "platform/ui_backends.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMessageBox>
#include <QSoundEffect>
#include <QUrl>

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

MsgResult ShowQtBox(const MsgBoxRequest& request) {
  const ButtonSet set = ToQtButtons(request.buttons);
  QMessageBox box(ToQtIcon(request.icon), QString::fromStdString(request.title),
                  QString::fromStdString(request.text), set.buttons, QApplication::activeWindow());
  box.setEscapeButton(set.escape);
  return FromQt(box.exec(), request.buttons);
}

// One player for the whole program, like a single multimedia device: a new
// sound replaces the one still playing.
void PlayWithQt(const std::string& fullPath) {
  static QSoundEffect* effect = nullptr;
  if (fullPath.empty()) {
    if (effect) effect->stop();
    return;
  }
  const QString path = QString::fromStdString(fullPath);
  if (!QFileInfo::exists(path)) return;
  if (!effect) effect = new QSoundEffect(qApp);
  effect->stop();
  effect->setSource(QUrl::fromLocalFile(path));
  effect->play();
}

void CopyWithQt(const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(QString::fromStdString(text));
}

}  // namespace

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
