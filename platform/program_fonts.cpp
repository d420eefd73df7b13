#include "platform/program_fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace rafton::platform {

QString ProgramFontFamily() {
  // families() lists the faces really installed; hasFamily() would follow
  // fontconfig's aliases and answer yes for a family that is only a name.
  return QFontDatabase::families().contains(kDesignFontFamily) ? kDesignFontFamily : kFallbackFontFamily;
}

void UseProgramFonts() {
  const QString family = ProgramFontFamily();
  for (const char* design : {"Arial", "Tahoma", "MS Sans Serif"}) {
    QFont::removeSubstitutions(design);
    QFont::insertSubstitution(design, family);
  }
  // The platform's size stays; only the face is the program's.
  QFont font = QApplication::font();
  font.setFamily(family);
  QApplication::setFont(font);
}

}  // namespace rafton::platform
