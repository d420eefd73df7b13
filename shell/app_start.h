#pragma once

#include <string>

// What every start of the program does before the frame appears: its fonts,
// the Qt backends behind the message box and the wave player, and the start
// values of the shared state from the program folder and the user's locale.
namespace rafton::shell {

// The locale's decimal separator alone ("." or ",").
std::string LocaleDecimalSep();

void StartProgram();

}  // namespace rafton::shell
