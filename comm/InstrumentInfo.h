#pragma once
// The instrument information window's contents and what closing it does: warn about a
// low battery, and offer to register an instrument that has no registry entry yet.

#include <functional>
#include <string>

namespace qv7 {

class Prompt;
struct SetupBlock;
class Workspace;

struct InstrumentIdentity {
    std::string model;           // "Instrument Type:"
    std::string serialNumber;    // "Serial Number:"
    std::string firmwareVersion; // "Firmware Ver. :"
    std::string firmwareDate;    // "Firmware Date:"
    std::string userCode;        // "User Code:", leading blanks removed
};

InstrumentIdentity IdentityOf(const SetupBlock& block);

inline constexpr char kLowBatteryWarning[] =
    "WARNING: The instrument battery is low.\nReplace it before starting a new recording.";
inline constexpr char kRegistrationUnavailable[] =
    "Instruments are registered in the Instrument Manager of the Quorvana7 window, or with "
    "quorvana7-cli register LOCATION.";

enum class InfoCloseAction { None, OpenInstrumentManager };

// The window's OK: a low battery is shown through showLowBattery (the GUI's warning
// dialog; by default a message), then an unregistered instrument gets the question
// whether to create its file. OpenInstrumentManager when the user said Yes.
InfoCloseAction CloseInstrumentInfo(const Workspace& workspace, const SetupBlock& current,
                                    Prompt& prompt,
                                    const std::function<void()>& showLowBattery = {});

} // namespace qv7
