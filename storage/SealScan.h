#pragma once
// One pass over a file for its seal: the digest of the key and the file's bytes, taken in
// large spans straight from the read buffer, and what its seal lines say. The bytes
// hashed are those a text-mode reader's lines give when written back in text mode: the
// file's own, except that a line end without its CR gets one, and seal lines are left
// out whole.

#include "common/TextStream.h"

#include <optional>
#include <string>

namespace qv7 {

struct SealScan {
    std::string digest;       // 40 digits
    bool sealed = false;      // a seal line was found
    bool misplaced = false;   // something other than a seal line follows one
    std::string storedDigest; // the 40 digits of the last seal line, right-trimmed
    // The file ends in a line without its line end; and whether that line is a seal line.
    bool endsOpen = false;
    bool openLineIsSeal = false;
};

// Nullopt when the file cannot be read. With closeOpenLastLine, a last line without its
// line end is hashed as if it had one (as it will once a seal line follows it).
std::optional<SealScan> ScanForSeal(const TextSource& source, bool closeOpenLastLine = false);

} // namespace qv7
