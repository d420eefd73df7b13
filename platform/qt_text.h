#pragma once

#include <QString>
#include <string>

// The core hands every text a user reads over as UTF-8 std::string; the
// windows show it through this one conversion.
namespace rafton::platform {

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }

}  // namespace rafton::platform
