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

QFont ProgramFont(int pointSize, int weight, bool italic) {
  QFont font(kDesignFontFamily, pointSize, weight, italic);
  font.setFamilies({kDesignFontFamily, kFallbackFontFamily});
  return font;
}

void UseProgramFonts() {
  // Both families are named and Qt takes the first one installed, so that
  // start-up does not read the whole font list before its first window.
  const QStringList families = ProgramFont().families();
  for (const char* design : {"Arial", "Tahoma", "MS Sans Serif"}) {
    QFont::removeSubstitutions(design);
    QFont::insertSubstitutions(design, families);
  }
  // The platform's size stays; only the face is the program's.
  QFont font = QApplication::font();
  font.setFamilies(families);
  QApplication::setFont(font);
}

}  // namespace rafton::platform
