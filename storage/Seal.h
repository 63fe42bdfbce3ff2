#pragma once
// The seal line that shows a data or history file is still as the program wrote it:
// "QV07", the SHA-1 digest of a secret key followed by the file's bytes (its seal lines
// left out), then a constant tail. The digest is streamed over the bytes as they lie on
// disk, so it is the very digest the Windows program took over its temporary copy of the
// key and the file.

#include "common/AtomicFile.h"
#include "common/Sha1.h"
#include "common/TextStream.h"

#include <optional>
#include <string>
#include <string_view>

namespace qv7 {

class Prompt;

inline constexpr char kSealLinePrefix[] = "QV07";
inline constexpr std::size_t kSealDigestLength = 40;
inline constexpr std::size_t kSealTailLength = 24;

// Shown when a file cannot be sealed, and when a file to verify cannot be read.
inline constexpr char kSealWriteError[] = "err h1";
inline constexpr char kSealReadError[] = "err h2";

// Whether a line (as read in text mode) is a seal line; the digest never covers them.
// Seal lines are only ever appended, so in a file as the program left it they stand
// together at its end.
bool IsSealLine(std::string_view line);

// The key pieces with their blanks removed, one after the other.
std::string SealKey();
// The first 24 digits of the digest of the tail constant.
std::string SealTail();
// "QV07", the digest, the tail and "\r\n" (stored as CR CR LF).
std::string SealLineText(std::string_view digest);

// The digest of the key and the lines of a file, fed line by line as a text-mode reader
// gives them (common/TextStream.h), seal lines skipped.
class SealDigest {
  public:
    SealDigest();
    // hadNewline: whether the line was ended by a line end (the last one may not be). A
    // line longer than a reader holds comes in pieces (TextFileReader::readPiece): every
    // piece but the last without its line end, so the next call continues the line, and
    // only a line's first piece can make it a seal line.
    void addLine(std::string_view line, bool hadNewline);
    // The 40 digits; the object starts again with the key afterwards.
    std::string finalHex();

  private:
    static constexpr std::size_t kPendingBytes = 1 << 16;

    Sha1 sha_;
    std::string pending_;   // bytes not yet hashed
    bool midLine_ = false;  // the last call left its line open
    bool sealLine_ = false; // the line being added is a seal line
};

// The digest of the file at path; nullopt when it cannot be read.
std::optional<std::string> FileSealDigest(const std::string& path);

enum class SealStatus {
    Valid,      // the last seal line holds the file's digest
    Mismatch,   // it holds another digest: the file was changed
    Missing,    // no seal line
    Misplaced,  // a seal line stands above other lines: put there by hand, and it hides
                // itself from the digest
    Unreadable, // the file cannot be read
};

struct SealResult {
    SealStatus status = SealStatus::Unreadable;
    std::string storedDigest; // the 40 digits of the last seal line, right-trimmed
    std::string fileDigest;   // the digest of the file as it is now
    bool valid() const { return status == SealStatus::Valid; }
};

// Checks the last seal line of the file against its digest. The tail plays no part. A
// file with a seal line anywhere but among the lines that end it never verifies.
SealResult VerifySeal(const TextSource& source);

// Appends a seal line to the file. False (file unchanged) when it cannot be read or
// appended to.
bool SealFile(const std::string& path);

// The two flags the window title and the downloads share: whether downloaded data are
// sealed, and whether the data shown are compliant.
struct ComplianceState {
    bool sealing = false;
    bool compliant = false;
};

// Seals the file when sealing is in force; a failure is shown ("err h1") and gives false.
bool SealIfInForce(const ComplianceState& state, const std::string& path, Prompt& prompt);

// With sealing not in force: clears the compliant flag and gives true. Otherwise sets the
// compliant flag to whether the seal verifies and gives it; a file that cannot be read
// is shown ("err h2").
bool CheckSeal(ComplianceState& state, const std::string& path, Prompt& prompt);

// Writes a file aside in text mode, taking its digest on the way, and puts it in place
// of the old one with or without a seal line at its end. The old file stays untouched
// until commit() succeeds.
class SealedFileWriter {
  public:
    explicit SealedFileWriter(std::string path);
    bool open();
    // Text as the formats give it ("\r\n" is stored as CR CR LF).
    void write(std::string_view text);
    // A line as a text-mode reader gave it, with its line end when it had one.
    void writeLine(std::string_view line, bool hadNewline = true);
    bool commit(bool seal);
    int error() const { return file_.error(); }

  private:
    AtomicTextFile file_;
    SealDigest digest_;
    std::string pending_; // text of a line not yet ended
};

} // namespace qv7
