#pragma once

#include <QIcon>
#include <QString>

namespace rafton::shell {

// The list bar's 32 x 32 picture for a picture key, drawn by the program.
QIcon ListBarIcon(const QString& pictureKey);

}  // namespace rafton::shell
