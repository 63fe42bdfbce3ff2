/*
 * Reads and writes the activation energy under one QSettings key. One pair of overloads takes a
 * settings object; the other opens the user's settings.
 */
#include "app/ActivationEnergySetting.h"

#include "analysis/MeanKineticTemperature.h"
#include "common/AppTexts.h"

#include <QSettings>

#include <cmath>

namespace qv7 {

namespace {
QSettings UserSettings() {
    // The organisation and application names are both the product name, so every call opens the
    // same store.
    return QSettings(QString::fromLatin1(texts::kProductName),
                     QString::fromLatin1(texts::kProductName));
}
} // namespace

double ActivationEnergyIn(const QSettings& settings) {
    bool ok = false;
    const double energy = settings.value(kActivationEnergyKey).toDouble(&ok);
    // A missing, non-numeric, zero, negative, infinite or NaN value falls back to the default.
    return ok && energy > 0 && std::isfinite(energy) ? energy : kDefaultActivationEnergy;
}

void StoreActivationEnergy(QSettings& settings, double kilojoulesPerMole) {
    settings.setValue(kActivationEnergyKey, kilojoulesPerMole);
}

double StoredActivationEnergy() {
    return ActivationEnergyIn(UserSettings());
}

void StoreActivationEnergy(double kilojoulesPerMole) {
    QSettings settings = UserSettings();
    StoreActivationEnergy(settings, kilojoulesPerMole);
}

} // namespace qv7
