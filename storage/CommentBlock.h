#pragma once
// The comments and channel descriptions a user adds to a data or history file. They live
// in a block near the top of the file, between its own opening and closing lines, so that
// every reader of the samples below can skip them.

#include "storage/Seal.h"

#include <string>
#include <string_view>
#include <vector>

namespace qv7 {

class Prompt;

inline constexpr char kCommentBlockMarker[] = "////";
inline constexpr char kCommentBlockOpenLine[] = "///////////////////////COMMENTS////////////////";
inline constexpr char kCommentBlockCloseLine[] = "///////////////////////////////////////////////";
inline constexpr char kChannelDescriptionStart[] = "CH_DESC";
inline constexpr char kChannelDescriptionEnd[] = "END_CH_DESC";
// The block is only looked for among the first lines of a file.
inline constexpr int kCommentBlockSearchLines = 10;

// Follows the lines of a file from its first one and tells which of them belong to the
// comment block. The block is known only by its own opening line, standing above the
// samples among the first ten lines (never the header line: a location or user code may
// hold "////"), and it ends at its own closing line; a block never closed runs to the end
// of the file. Any other line that merely holds "////" is no marker.
class CommentBlockTracker {
  public:
    // Whether line, the next line of the file, belongs to the block (its opening and
    // closing lines included).
    bool belongs(std::string_view line);
    // Whether a block was opened; whether it was closed again.
    bool found() const { return opened_; }
    bool closed() const { return opened_ && state_ == State::Done; }
    // Whether no later line can belong to the block.
    bool done() const { return state_ == State::Done; }

  private:
    enum class State { Searching, Inside, Done } state_ = State::Searching;
    int lineNumber_ = 0;
    bool opened_ = false;
};

inline constexpr char kCommentsOpenError[] = "IDS_ERR_OPEN_COMMENTS_FILE";
inline constexpr char kCommentsWriteErrorFormat[] = "Error in 'SetFileComments' function. Code=%d";

// Shown for comments that would break the file: a "////" line would end the block early
// and leave the rest of the comment among the samples, and a line beginning with "QV07"
// would be taken for the seal.
inline constexpr char kCommentRefused[] =
    "ERROR: Comments and channel descriptions cannot contain \"////\", and no comment line "
    "can begin with \"QV07\".";

struct FileComments {
    bool opened = false;             // false: the file cannot be read (shown)
    bool found = false;              // a block was found
    std::string channelDescriptions; // "CH_DESC*...*END_CH_DESC", or empty
    std::string comment;             // its lines joined with "\r\n"
};

// Reads the comment block of a file.
FileComments ReadComments(const std::string& path, Prompt& prompt);

// "CH_DESC*" + each description + "*" + "END_CH_DESC".
std::string FormatChannelDescriptions(const std::vector<std::string>& descriptions);
// The descriptions of a record; empty when it is no record.
std::vector<std::string> ParseChannelDescriptions(std::string_view record);

struct CommentWriteResult {
    bool written = false;  // false: shown; the file is unchanged
    bool resealed = false; // the file carries a new seal that verifies
};

// Whether the texts can be stored without breaking the file (see kCommentRefused).
bool CommentsStorable(std::string_view channelDescriptions, std::string_view comment);

// Puts a new comment block in place of the old one (or of the empty third line) and
// replaces the file atomically. The comment's lines may be separated by "\r\n" or "\n".
// Texts that are not storable are refused (shown) and nothing is written.
//
// Only a file whose seal verified before the change is sealed again, and only when
// sealing is in force: a file that was already changed by hand must not be made
// compliant by adding a comment to it.
CommentWriteResult WriteComments(const std::string& path, std::string_view channelDescriptions,
                                 std::string_view comment, const ComplianceState& state,
                                 Prompt& prompt);

} // namespace qv7
