#pragma once
// The comment text as the comments dialog shows it and as it is stored. The channel
// description block is storage/CommentBlock.h's FormatChannelDescriptions.

#include <string>
#include <string_view>

namespace qv7 {

// Stored comment lines are kept short enough for the program's fixed line buffers and
// for the printed report page.
inline constexpr std::size_t kCommentLineLength = 100;

// The comment as the dialog shows it: leading blanks and line ends removed.
std::string CommentForDisplay(std::string_view comment);

// The comment as it is stored: lines separated by "\r\n", every line longer than 100
// characters broken after each 100 (a one-line comment of 250 characters becomes lines
// of 100, 100 and 50). The user's own line ends are kept, and no break is put inside one
// or at the very end, which would store a stray or empty line.
std::string CommentForStorage(std::string_view edited);

} // namespace qv7
