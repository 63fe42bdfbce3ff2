#pragma once
// The program keeps its texts in Windows-1252; Qt shows Unicode. Every text that goes on
// screen or comes back from a widget crosses here.

#include "common/Codepage.h"

#include <QString>

#include <string>
#include <string_view>

namespace qv7 {

inline QString ToQString(std::string_view cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

inline std::string FromQString(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}

} // namespace qv7
