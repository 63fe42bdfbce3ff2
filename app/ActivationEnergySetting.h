#pragma once
// The activation energy the window's mean kinetic temperature uses, kept in the user's
// settings (QSettings) rather than in the workspace's Quorvana7.ini: "Print Graph
// Setting..." writes that file anew each time, and a product's activation energy belongs
// to the user's audits rather than to one workspace.

class QSettings;

namespace qv7 {

inline constexpr char kActivationEnergyKey[] = "MeanKineticTemperature/ActivationEnergy";

// The stored energy in kJ/mol; the pharmacopoeias' default when none, or none usable, is
// stored.
double ActivationEnergyIn(const QSettings& settings);
void StoreActivationEnergy(QSettings& settings, double kilojoulesPerMole);

// Of the user's settings of the program.
double StoredActivationEnergy();
void StoreActivationEnergy(double kilojoulesPerMole);

} // namespace qv7
