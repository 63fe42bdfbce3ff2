#pragma once
// Replaces a file that holds the user's data without ever leaving it deleted or half
// written: the new text goes to a file beside it, is flushed to the disk, and is then
// renamed over the old one. Until commit() the old file is untouched.
//
// The file beside the target gets a name of its own for every write and is created
// exclusively, never through a link: a name planted in the folder (a link to a file
// elsewhere, say) cannot redirect the write, and two writers never share one file.

#include "common/TextStream.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace qv7 {

// For the crash-safety tests only: set to N, the process kills itself (SIGKILL) at the
// Nth step of its atomic writes (an aside file created, written and synced, renamed).
inline constexpr char kKillAtFileStepVariable[] = "QV7_KILL_AT_FILE_STEP";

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
    int error() const { return error_; }
    const std::string& path() const { return path_; }

  private:
    void discard();

    std::string path_;
    std::string asidePath_;
    std::FILE* file_ = nullptr;
    int error_ = 0;
};

// Creates a new, empty file beside path under a name no other file has, exclusively and
// without following links, and gives its descriptor (and its name in aside); -1 with
// errno set when it cannot.
int CreateFileBeside(const std::string& path, std::string& aside);

// Writes text as the whole new content of path, atomically. False on failure.
bool WriteTextFileAtomically(const std::string& path, std::string_view text);

// Bytes written as they are (a picture, a copy of a data file) as the whole new content
// of a path the user named. A regular file, or none, is replaced atomically: an earlier
// file of the same name stays as it was when anything fails. A link the user names is
// followed, and its target replaced the same way, so the link stays a link. A device or
// a pipe is written through, never replaced by a file. 0, or the errno of the failure
// (EISDIR for a folder).
int WriteBinaryFileAtomically(const std::string& path, std::string_view bytes);

// A byte copy of the file from, written to the path to as WriteBinaryFileAtomically
// writes. 0, or the errno of the failure (reading from included).
int CopyFileIntoPlace(const std::string& from, const std::string& to);

} // namespace qv7
