/*
 * Reads and writes the remembered window layout through QSettings, as an ini file at the path the
 * caller gives, one key per field.
 */
#include "app/WindowMemory.h"

#include <QFile>
#include <QSettings>

namespace qv7 {

namespace {

constexpr char kGeometryKey[] = "window/geometry";
constexpr char kStateKey[] = "window/state";
constexpr char kSplitterKey[] = "view/splitter";
constexpr char kFitKey[] = "graph/fitToValidData";

// The bytes are decoded as the file system's local encoding, so non-ASCII paths name the same
// file.
QString ToQPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

WindowMemory WindowMemory::Load(const std::string& path) {
    const QSettings settings(ToQPath(path), QSettings::IniFormat);
    WindowMemory memory;
    memory.geometry = settings.value(kGeometryKey).toByteArray();
    memory.state = settings.value(kStateKey).toByteArray();
    memory.splitter = settings.value(kSplitterKey).toByteArray();
    // Only this key has a default: a missing file or key gives true, while the three byte arrays
    // come back empty.
    memory.fitToValidData = settings.value(kFitKey, true).toBool();
    return memory;
}

void WindowMemory::store(const std::string& path) const {
    QSettings settings(ToQPath(path), QSettings::IniFormat);
    settings.setValue(kGeometryKey, geometry);
    settings.setValue(kStateKey, state);
    settings.setValue(kSplitterKey, splitter);
    settings.setValue(kFitKey, fitToValidData);
}

} // namespace qv7
