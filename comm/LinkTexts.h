/*
 * Holds the fixed messages of the instrument link, the progress window and the connection as
 * null-terminated character arrays. The strings with %d or %s are printf-style formats, and the
 * caller must fill them.
 */
#pragma once
// Texts of the instrument link, letter for letter as the program shows them.

namespace qv7::texts {

// This is a format that takes one int argument.
inline constexpr char kTimeoutExpired[] = "Command %d : Timeout Expired";
inline constexpr char kSetupAbort[] = "Comunication error: setup abort";
inline constexpr char kDumpInterrupted[] = "Dump Interrupted";
inline constexpr char kEmptyMessage[] = "WARNING: Empty message received";
inline constexpr char kCommunicationError[] = "ERROR in comuncation";
inline constexpr char kCommandNotRecognized[] = "WARNING : Command not recognized";
inline constexpr char kLostSync[] = "WARNING: Lost syncronysm";
// This format takes an int followed by a C string, so its arguments must come in that order.
inline constexpr char kUnknownMessage[] = "Curr command %d.Unknow message received %s.";
inline constexpr char kPresent[] = "Quorvana7 Present";
inline constexpr char kInstrumentRecording[] =
    "WARNING: Instrument is recording.Stop current operation and retry";

// The CR LF inside the text splits the message over two lines.
inline constexpr char kReceivingSetup[] =
    "Receiving Setup parameter from instrument...\r\nPlease wait";
inline constexpr char kSendingSetup[] = "Sending Setup parameter to instrument...\r\nPlease wait";
inline constexpr char kProgressTimeout[] = "ERROR: timeout expired";

// Connection.
inline constexpr char kPortOpenFailed[] = "Error : fail opening COM port.";
inline constexpr char kNotResponding[] = "ERROR: Instrument not responding.";
// This text uses a bare \n line break, unlike the CR LF used in the progress texts.
inline constexpr char kNoPortResponding[] =
    "Warning : Instrument not respondig.\nPlease check port settings";
inline constexpr char kNotRecognized[] =
    "ERROR: Instrument not recognized.\nSet Default Instrument (T and RH with display)";
inline constexpr char kCreateInstrFile[] =
    "For your instrument doesn't exist any Instr-File. Do you want to create it ?";

} // namespace qv7::texts
