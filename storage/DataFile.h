#pragma once
// What the first lines of a data, history or archive file say, and the checks run when
// such a file is opened: which instrument wrote it, which kind of file it is, and whether
// it is compliant with EN 12830 (a current header, a location, and a seal that verifies).

#include "common/TextStream.h"
#include "storage/Seal.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv7 {

class Prompt;

// The end of a header line written by version 2.5 or later.
inline constexpr char kElevenAsterisks[] = "***********";
inline constexpr char kHeaderProductMarker[] = "Quorvana7";
inline constexpr char kHeaderSerialMarker[] = "matr:";
inline constexpr char kHeaderUserCodeMarker[] = "Instr ID:";
inline constexpr char kHeaderLocationMarker[] = "Location:";
// The location of an instrument that is not registered.
inline constexpr char kNoLocation[] = "-1";

inline constexpr char kContMemoryReportLine[] = "********** CONT MEMORY REPORT **********";
inline constexpr char kContMemoryReportMarker[] = "CONT MEMORY REPORT";
inline constexpr char kArchiveReportLine[] = "********** ARCHIVE REPORT **********";
inline constexpr char kArchiveReportMarker[] = "ARCHIVE REPORT";

inline constexpr char kPriorVersionWarning[] =
    "WARNING:\nThis file has been downloaded by using a prior Quorvana7 version with respect "
    "to the 2.5.\nThis file is not in compliances with EN12830";
inline constexpr char kNotCompliantWarning[] = "WARNING:\nDATA NOT COMPLIANT TO EN12830.";

// The four texts of a header line, trimmed.
struct HeaderFields {
    std::string model;
    std::string serialNumber;
    std::string userCode;
    std::string location;
    bool elevenAsterisks = false; // written by version 2.5 or later
    bool recognized = false;      // all four markers were found
};

// Takes the texts between the markers; a text whose markers are missing stays empty.
HeaderFields ParseHeaderLine(std::string_view line);

// Whether data of an instrument at this location are sealed: a location neither empty
// (blanks only) nor "-1".
bool IsSealableLocation(std::string_view location);

enum class FileKind { Data, History, Archive };

// The kind of a file by its second line.
FileKind FileKindOfSecondLine(std::string_view line);

struct OpenCheck {
    bool opened = false; // false: the file cannot be read (nothing was shown)
    int error = 0;       // errno when it cannot be read
    HeaderFields header;
    FileKind kind = FileKind::Data;
    // The instrument the columns follow; modelRecognized is false for a model text that
    // names no known logger.
    int modelKind = 0;
    bool modelRecognized = false;
    SealResult seal; // checked only when the location is sealable
    ComplianceState
        compliance; // sealing: the header names a location; compliant: all checks passed
    std::vector<std::string> warnings; // as shown, in order
};

// Runs the checks of opening a data, history or archive file and shows a warning for each
// check that fails: a header from a version before 2.5, a location that is empty or
// "-1", a seal that does not verify. The seal of a file whose header names a location is
// always verified, whatever an earlier file left in the application's flags.
OpenCheck CheckDataFile(const TextSource& source, Prompt& prompt);

// CheckDataFile in two steps, so that the seal can be verified while the file is read for
// something else. First what the first two lines say, with nothing shown (sealing is set
// when the header names a location; opened is false for a file that cannot be read)...
OpenCheck ReadDataFileHeader(const TextSource& source);
// ...then the verdict, with seal the result of VerifySeal() for a file that is sealed
// (ignored for one that is not), and its warnings told in CheckDataFile's order.
void TellDataFileChecks(OpenCheck& check, SealResult seal, Prompt& prompt);

} // namespace qv7
