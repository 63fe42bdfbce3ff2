#pragma once
// What the window remembers between runs: its geometry, the bars, where the report list
// and the data meet, and the graph's "Fit to valid data". Kept with QSettings in an ini
// file of the workspace, so every workspace has its own and tests touch no user settings.

#include <QByteArray>

#include <string>

namespace qv7 {

inline constexpr char kWindowMemoryName[] = "Quorvana7-window.ini";

struct WindowMemory {
    QByteArray geometry;
    QByteArray state;    // toolbars and docks
    QByteArray splitter; // the report list beside the channels and data
    bool fitToValidData = true;

    // An empty memory when the file is missing.
    static WindowMemory Load(const std::string& path);
    void store(const std::string& path) const;
};

} // namespace qv7
