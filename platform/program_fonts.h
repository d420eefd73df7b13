#pragma once

#include <QFont>
#include <QString>

// The one font set the program draws its windows with. The window layouts
// were drawn for Arial's widths; Liberation Sans has the same widths, so it
// stands in for every design family and for the application font. Where it
// is not installed, DejaVu Sans, which every Debian machine has, takes its
// place, and the windows make room for its wider text as they are built.
namespace rafton::platform {

inline constexpr const char* kDesignFontFamily = "Liberation Sans";
inline constexpr const char* kFallbackFontFamily = "DejaVu Sans";

// The family the program's fonts come out in: Liberation Sans when it is
// installed, otherwise DejaVu Sans.
QString ProgramFontFamily();

// A font in the program's family, sized as QFont(family, pointSize, weight,
// italic) would be. The windows take their fonts from here rather than by a
// design family's name: a machine that has a real "Tahoma" or "Arial" would
// otherwise give that face, and its widths, ahead of any substitution.
QFont ProgramFont(int pointSize = -1, int weight = -1, bool italic = false);

// Maps "Arial", "Tahoma" and "MS Sans Serif" to the program's family and
// makes it the application font, so that which face a window gets never
// depends on fontconfig's aliases. Call once, after the QApplication exists.
void UseProgramFonts();

}  // namespace rafton::platform
