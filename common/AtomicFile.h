#pragma once
// Replaces a file that holds the user's data without ever leaving it deleted or half
// written: the new text goes to a file beside it, is flushed to the disk, and is then
// renamed over the old one. Until commit() the old file is untouched.

#include "common/TextStream.h"

#include <string>
#include <string_view>

namespace qv7 {

class AtomicTextFile {
  public:
    explicit AtomicTextFile(std::string path);
    // Drops the file beside the target if commit() was not reached.
    ~AtomicTextFile();
    AtomicTextFile(const AtomicTextFile&) = delete;
    AtomicTextFile& operator=(const AtomicTextFile&) = delete;

    // Creates the file beside the target; false when it cannot be created.
    bool open();
    // Written in text mode, as TextFileWriter writes.
    void write(std::string_view text);
    // Flushes, syncs and renames into place. False (old file kept) on any failure.
    bool commit();
    // errno of the first failure, 0 when none.
    int error() const { return error_ ? error_ : writer_.error(); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::string asidePath_;
    TextFileWriter writer_;
    bool committed_ = false;
    int error_ = 0;
};

// Writes text as the whole new content of path, atomically. False on failure.
bool WriteTextFileAtomically(const std::string& path, std::string_view text);

// Bytes written as they are (a picture, say) as the whole new content of path: an earlier
// file of the same name stays as it was when anything fails. 0, or the errno of the failure.
int WriteBinaryFileAtomically(const std::string& path, std::string_view bytes);

} // namespace qv7
