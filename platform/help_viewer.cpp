#include "platform/help_viewer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace rafton::platform {

namespace {

// The page of a context id: "topic-<id>.html" in the help file's folder; the
// index when the topic has no page of its own.
QString TopicPath(const QString& helpFile, int contextId) {
  const QDir folder = QFileInfo(helpFile).absoluteDir();
  const QString topic = folder.filePath(QStringLiteral("topic-%1.html").arg(contextId));
  return QFileInfo::exists(topic) ? topic : helpFile;
}

}  // namespace

int ShowHelpWithQt(const char* helpFile, int contextId) {
  static QPointer<QTextBrowser> viewer;
  const QString path = TopicPath(QString::fromUtf8(helpFile), contextId);
  if (!QFileInfo::exists(path)) return 0;
  if (!viewer) {
    viewer = new QTextBrowser();
    viewer->setObjectName(QStringLiteral("HelpViewer"));
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(QStringLiteral("Rafton Help"));
    viewer->setOpenExternalLinks(false);
    viewer->setSearchPaths({QFileInfo(path).absolutePath()});
    viewer->resize(640, 560);
  }
  viewer->setSource(QUrl::fromLocalFile(path));
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
  return 1;
}

}  // namespace rafton::platform
