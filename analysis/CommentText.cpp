/*
 * Converts a comment between the dialog's form and the stored form. For display it trims leading
 * white space; for storage it normalises line ends and breaks long lines.
 */
#include "analysis/CommentText.h"

namespace qv7 {

std::string CommentForDisplay(std::string_view comment) {
    const auto first = comment.find_first_not_of(" \t\r\n");
    return first == std::string_view::npos ? std::string() : std::string(comment.substr(first));
}

std::string CommentForStorage(std::string_view edited) {
    std::string stored;
    stored.reserve(edited.size() + edited.size() / 50 + 2);
    std::size_t begin = 0;
    while (true) {
        std::size_t end = edited.find('\n', begin);
        const bool last = end == std::string_view::npos;
        std::string_view line = edited.substr(begin, last ? std::string_view::npos : end - begin);
        // A CR LF line end leaves '\r' on the line. Dropping it keeps the "\r\n" written below
        // from being doubled.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // An empty line appends nothing, yet its separator is still written, so blank lines are
        // kept.
        for (std::size_t at = 0; at < line.size(); at += kCommentLineLength) {
            if (at > 0)
                stored += "\r\n";
            stored += line.substr(at, kCommentLineLength);
        }
        if (last)
            break;
        stored += "\r\n";
        begin = end + 1;
    }
    return stored;
}

} // namespace qv7
