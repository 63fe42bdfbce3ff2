/*
 * Every constant is either a fixed text or a printf-style format whose %s, %d and %.1f slots the
 * caller fills; the slots in a format and the arguments passed to it must stay in step.
 */
#pragma once
// The texts of the service calibration: what the technician is told and asked, and the
// lines of the calibration report, letter for letter as the workshop's reports have them
// (Italian included). The degree sign is the Windows-1252 byte 0xB0.

namespace qv7::texts {

// Shown instead of starting a calibration while the logger is recording.
inline constexpr char kCalibrationRecording[] =
    "Your instrument is recording.\nYou have to stop recording before start Instrument "
    "Calibration";
inline constexpr char kInsertPassword[] = "Insert Current Password ";
inline constexpr char kWrongPassword[] = "Wrong password";
inline constexpr char kCalibrationFolderFailed[] = "ERROR: unable to create calibration log folder";
// Fixed text in Italian, kept as the workshop has it.
inline constexpr char kTemperatureFirst[] =
    "Eseguire calibrazione di temperatura prima di quella di RH";
inline constexpr char kReportOpenFailed[] = "ERROR: Unable to open Calibration_Report.txt";
inline constexpr char kCounterOutOfRange[] = "Calib counter value out of range";
inline constexpr char kWorkingTemperatureOutOfRange[] =
    "Working temperature out of range.\nCalibration abort";
inline constexpr char kConfirmCalibrationExit[] = "Confirm exit Instrument Calibration";
inline constexpr char kNextStepRh75[] = "Next step is calibration RH 75%";
inline constexpr char kNextStepRh33[] = "Next step is calibration RH 33%";
inline constexpr char kInternalCalibrationDone[] = "Internal T calibration successful";
inline constexpr char kExternalCalibrationDone[] = "External T calibration successful";
inline constexpr char kHumidityCalibrationDone[] = "RH calibration successful";
inline constexpr char kSerialNumberSet[] = "Set Serial number successful";
// The two steps of a humidity calibration must differ for a slope to come of them.
inline constexpr char kHumidityNoSlope[] =
    "ERROR: the two RH steps give no calibration. Nothing was sent to the instrument";
// The line break splits the message into two lines in the dialog.
inline constexpr char kCalibrationFinished[] =
    "Calibrazione terminata.\nSPEGNERE lo strumento e riporlo in magazzino";

// The reference to put on the input before a step's readings.
inline constexpr char kReferenceInternalLow[] = "Inserire resistenza -30 \xB0"
                                                "C (136428 Ohm) e poi premere il tasto OK";
// Each reference message names the resistance by its temperature and its value in ohms; the
// temperature and the ohm value must be changed together.
inline constexpr char kReferenceInternalZero[] = "Inserire resistenza 0 \xB0"
                                                 "C (29564 Ohm) e poi premere il tasto OK";
inline constexpr char kReferenceInternalHigh[] = "Inserire resistenza +80 \xB0"
                                                 "C (1460.54 Ohm) e poi premere il tasto OK";
inline constexpr char kReferenceExternalLow[] = "Inserire resistenza -40 \xB0"
                                                "C (242495 Ohm) e poi premere il tasto OK";
inline constexpr char kReferenceExternalZero[] = "Inserire resistenza 0 \xB0"
                                                 "C (29564 Ohm) e poi premere il tasto OK";
inline constexpr char kReferenceExternalHigh[] = "Inserire resistenza +105 \xB0"
                                                 "C (716 Ohm) e poi premere il tasto OK";
inline constexpr char kReferenceRh33[] =
    "Insert instrument probe in the 33% RH container .\nWait 30 minutes and then press OK button";
inline constexpr char kReferenceRh75[] =
    "Insert instrument probe in  the 75% RH container.\nWait 30 minutes and then press OK button";

// The dialogs.
inline constexpr char kCalibrationProgressTitle[] = "Instrument Calibration";
// Titles of the dialogs; kRhChoiceTitle also serves as the question text of the RH step box.
inline constexpr char kSelectCalibrationTitle[] = "Select Calibration Type";
inline constexpr char kRhChoiceTitle[] = "RH Calibration";
inline constexpr char kAppliedRhPrompt[] = "Insert RH value really applied";
inline constexpr char kSetSerialTitle[] = "Set Serial number";
// Told to the technician when a serial number or its date and time is refused.
inline constexpr char kSerialNumberRule[] =
    "The serial number takes 1 to 8 characters without blanks, with a real date and time";
// The %d takes the current step number; the totals 3 and 2 are part of the text.
inline constexpr char kCaptionInternal[] = "Internal T calibration  - step %d/3 -";
inline constexpr char kCaptionExternal[] = "External T calibration - step %d/3 -";
inline constexpr char kCaptionHumidity[] = "RH calibration  - step %d/2 -";

} // namespace qv7::texts

namespace qv7::report {

// Lines of the calibration report and the abort log; "\r\n" lands as CR CR LF on disk.
inline constexpr char kHeaderInternal[] = "%s: Internal T Calibration\r\n";
// The %s slot comes before the calibration name on the header line.
inline constexpr char kHeaderExternal[] = "%s: External T Calibration\r\n";
inline constexpr char kHeaderHumidity[] = "%s: RH Calibration\r\n";
// The same words as the internal and external headers, without the "%s: " prefix and the line end.
inline constexpr char kMarkInternal[] = "Internal T Calibration";
inline constexpr char kMarkExternal[] = "External T Calibration";
// The %d takes the step number of a temperature calibration; the RH steps have their own fixed
// lines.
inline constexpr char kStepTemperature[] = "Step %d/3 \r\n";
inline constexpr char kStepRh33[] = "Step RH 33% \r\n";
inline constexpr char kStepRh75[] = "Step RH 75% \r\n";
inline constexpr char kNewLine[] = "\r\n";
// Three channel readings, or two for kChannels2; each is passed already as text.
inline constexpr char kChannels3[] = "Lettura canali: CH1=%s , CH2=%s, CH3=%s\r\n";
inline constexpr char kChannels2[] = "Lettura canali: CH1=%s , CH2=%s \r\n";
// The count arrives as text, and the letter H is written straight after it.
inline constexpr char kCountRead[] = "Conteggio letto: %sH\r\n";
inline constexpr char kCoefficientsTitle[] = "Calcolo Coefficenti di taratura \r\n";
// The %s slot closes the line with what was sent to the instrument.
inline constexpr char kSendInternal[] =
    "Invio parametri (C0E - Kg_LI - K0_LI - Kg_HI - K0_LI;) allo strumento: %s\r\n";
inline constexpr char kSendExternal[] =
    "Invio parametri (C0E - Kg_LE - K0_LE - Kg_HE - K0_LE;) allo strumento: %s\r\n";
// The counts are written with %d; the RH values with %.1f, so 33.04 is written as 33.0.
inline constexpr char kCnt33[] = "Coefficente CNT33RH: %d\r\n";
inline constexpr char kRh33[] = "Coefficente RH33: %.1f\r\n";
inline constexpr char kCnt75[] = "Coefficente CNT75RH: %d\r\n";
inline constexpr char kRh75[] = "Coefficente RH75: %.1f\r\n";
// Each key is its format's text up to and including the colon, so CalibrationReport::lastValue can
// find the line the matching format wrote and read the number back; changing a format without its
// key loses that value.
inline constexpr char kCnt33Key[] = "Coefficente CNT33RH:";
inline constexpr char kRh33Key[] = "Coefficente RH33:";
inline constexpr char kCnt75Key[] = "Coefficente CNT75RH:";
inline constexpr char kRh75Key[] = "Coefficente RH75:";
// The %d takes the computed coefficient as a whole number.
inline constexpr char kKg[] = "KG = %d \r\n";
inline constexpr char kKo[] = "KO = %d \r\n";
inline constexpr char kSendHumidity[] = "Invio parametri (KG K0) allo strumento: %s\r\n";
// These formats open their entry with a %s slot before the text, like the calibration headers.
inline constexpr char kSetSerial[] = "%s: Set serial number \r\n";
inline constexpr char kSerialNumber[] = "Serial num = %s\r\n";
inline constexpr char kSetDateTime[] = "Set Date-Time = %s\r\n";
// The default configuration is written as one fixed line per setting; only the config byte has a
// slot.
inline constexpr char kSetDefaults[] = "%s: Set default configuration\r\n";
inline constexpr char kDefaultsInterval[] = "Sampling interval  = 5 sec\r\n";
inline constexpr char kDefaultsStart[] = "Start Type = manual\r\n";
inline constexpr char kDefaultsLoop[] = "Endlessloop = disable\r\n";
inline constexpr char kDefaultsAlarms[] = "Alarms = disable\r\n";
// The config byte is passed as text.
inline constexpr char kDefaultsConfig[] = "config byte = %s\r\n";
inline constexpr char kDefaultsUnit[] = "Unit measurement = C\r\n";
inline constexpr char kDefaultsDisplay[] = "Instrument display = alternatly\r\n";
inline constexpr char kDefaultsClear[] = "Clear memory\r\n";
// Lines of the abort log rather than of the report.
inline constexpr char kAbortByUser[] = "Calibration ABORT by user\r\n";
inline constexpr char kAbortWorkTemperature[] =
    "Work temperature out of range.Calibration ABORT.\r\n";

// Files in the calibration folder: the day's report of an instrument (model, serial
// number, PC date "%Y%m%d"), its abort log, and the report of the last whole sequence.
inline constexpr char kReportFile[] = "%s_%s_CalReport_%s.txt";
// Two slots, model and serial, with no date: one abort log per instrument across days.
inline constexpr char kAbortFile[] = "%s_%s_CalReport.txt";
// A fixed name, so each sequence that ends whole replaces the previous one.
inline constexpr char kLastReportFile[] = "LastCalibReport.txt";

} // namespace qv7::report
