/*
 * Holds the shell's fixed texts as constexpr character arrays: product name, errors, exit
 * confirmation, window-title pieces, status-pane texts, message-format errors and the About,
 * empty-view and handbook texts. Texts with % fields are printf formats to be filled in.
 */
#pragma once
// Texts of the application shell, letter for letter as the program shows them.

namespace qv7::texts {

inline constexpr char kProductName[] = "Quorvana7";

inline constexpr char kConfigListCreateError[] =
    "ERROR: Unable to create Custom settings list file";
inline constexpr char kProgramSettingsOpenError[] = "Unable to open Quorvana7.ini";
inline constexpr char kHandbookKey[] = "HANDBOOK";

inline constexpr char kConfirmExit[] = "Confirm Exit ?";

// Title: model, serial number, user code, location.
inline constexpr char kTitleFormat[] = "Quorvana7 %s - Instr SN: %s - UserID: %s - Location: %s";
// Both start with five spaces, so either can follow other title text directly.
inline constexpr char kTitleCompliant[] = "     *** DATA COMPLIANT TO EN12830 ***";
inline constexpr char kTitleNotCompliant[] = "     *** DATA NOT COMPLIANT TO EN12830 ***";
inline constexpr char kTitleRecording[] = "-RECORDING-";
inline constexpr char kTitleProductGap[] = "   ";
inline constexpr char kTitleArchive[] = "   ARCHIVE ( %s )";

// Status pane 1.
inline constexpr char kStatusDisconnected[] = "Disconnected";
// Each takes two integers, one after COM and one before the frame settings; the three differ only
// in their stop-bit suffix.
inline constexpr char kStatusConnected[] = "Connected to COM%d %d 8,N,1";
inline constexpr char kStatusConnectedOneAndHalf[] = "Connected to COM%d %d 8,N,1,5";
inline constexpr char kStatusConnectedTwoStop[] = "Connected to COM%d %d 8,N,2";
inline constexpr char kStatusConnectionFailure[] = "Error : connection failure";
// Differs from the text above only by the missing space after the colon; both are kept exactly as
// shown.
inline constexpr char kStatusConnectionFailureShort[] = "Error :connection failure";
// Beside the connection pane while the logger records.
inline constexpr char kStatusRecording[] = "Recording";

inline constexpr char kSyntaxIncorrect[] = "Syntax message incorrect";
inline constexpr char kWrongMessageFormat[] = "ERROR: Wrong message format received";

// The shell's windows.
inline constexpr char kAboutDescription[] =
    "Reads, configures and downloads KX410, KX420, KX430 and KX440 temperature and humidity "
    "data loggers over a serial port.";
inline constexpr char kAboutVersion[] = "Version %s";
inline constexpr char kEmptyViewHint[] =
    "Connect a logger with Instrument > Connect, or open a data file with File > Open.";
// Ends in a colon; whatever is shown after it is not part of this constant.
inline constexpr char kHandbookNotConfigured[] =
    "No handbook page is set. The first line of Quorvana7.ini in the program folder names it:";
inline constexpr char kHandbookMissing[] = "The handbook page cannot be found:";
inline constexpr char kHandbookBack[] = "Back";
inline constexpr char kHandbookForward[] = "Forward";
inline constexpr char kHandbookHome[] = "Home";

} // namespace qv7::texts
