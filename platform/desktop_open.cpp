#include "platform/desktop_open.h"

#include <QDesktopServices>
#include <QUrl>

namespace rafton::platform {

namespace {

constexpr int kAccepted = 42;
constexpr int kNoAssociation = 31;
constexpr int kNotFound = 2;

}  // namespace

int OpenWithDesktop(const std::string& target) {
  // The library lets only web addresses through; checked again here so that
  // nothing else reaches the desktop whoever calls.
  const QUrl url(QString::fromStdString(target), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https")) return kNotFound;
  return QDesktopServices::openUrl(url) ? kAccepted : kNoAssociation;
}

}  // namespace rafton::platform
