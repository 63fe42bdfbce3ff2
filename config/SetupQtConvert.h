#pragma once
// Between the setup block's values (Windows-1252 texts, plain date-times) and the
// widgets of the setup pages.

#include "comm/SetupBlock.h"
#include "common/Codepage.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <string>
#include <string_view>

namespace qv7::setup_qt {

inline QString Text(std::string_view cp1252) {
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

inline std::string Cp1252(const QString& text) {
    return Utf8ToCp1252(text.toStdString());
}

// What a picker shows for a date-time the logger never set: the logger's own epoch.
inline const QDate kUnsetDate{2000, 1, 1};

inline QDate DateOf(const SetupDateTime& t) {
    const QDate date(t.year, t.month, t.day);
    return t.valid && date.isValid() ? date : kUnsetDate;
}

inline QTime TimeOf(const SetupDateTime& t) {
    const QTime time(t.hour, t.minute, t.second);
    return t.valid && time.isValid() ? time : QTime(0, 0, 0);
}

inline SetupDateTime ToSetupDateTime(const QDate& date, const QTime& time) {
    SetupDateTime t;
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    t.hour = time.hour();
    t.minute = time.minute();
    t.second = time.second();
    t.valid = date.isValid() && time.isValid();
    return t;
}

} // namespace qv7::setup_qt
