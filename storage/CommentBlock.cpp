/*
 * Reads and rewrites the comment block near the top of a text data file. CommentBlockTracker is a
 * line-by-line state machine (searching, inside, done) fed by both readers, and FindBlock turns
 * its answers into the indices of the opening and closing lines. ReadComments reads only up to the
 * end of the block and splits its body into a channel-description record and free comment text.
 * WriteComments checks the texts, reads the whole file, rebuilds it with a fresh block in place of
 * the old one and commits through SealedFileWriter, resealing only when the previous seal
 * verified.
 */
#include "storage/CommentBlock.h"

#include "common/Prompt.h"
#include "common/TextStream.h"

#include <algorithm>
#include <cstdio>

namespace qv7 {

namespace {

struct Line {
    std::string text;
    // Whether the line had a newline; a last line without one is written back without one.
    bool ended = true;
};

// Only trailing blanks, tabs, CR and LF are removed; leading blanks stay.
std::string RightTrimmed(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    return std::string(text);
}

bool IsBlank(std::string_view line) {
    return RightTrimmed(line).empty();
}

bool BeginsWithDigit(std::string_view line) {
    return !line.empty() && line[0] >= '0' && line[0] <= '9';
}

// The lines of the block's opening and closing lines; open == npos when the file has no
// block, close == size when it is never closed.
struct BlockBounds {
    std::size_t open = std::string::npos;
    std::size_t close = std::string::npos;
};

BlockBounds FindBlock(const std::vector<Line>& lines) {
    BlockBounds b;
    CommentBlockTracker block;
    // The scan stops once the tracker is done, and close follows the last line that belonged.
    for (std::size_t i = 0; i < lines.size() && !block.done(); ++i) {
        if (!block.belongs(lines[i].text))
            continue;
        if (b.open == std::string::npos)
            b.open = i;
        b.close = i;
    }
    // For a block never closed, close becomes the line count, so the body runs to the last line
    // read.
    if (b.open != std::string::npos && !block.closed())
        b.close = lines.size();
    return b;
}

// limit caps the lines read, and WriteComments passes npos to read the whole file.
bool ReadLines(const std::string& path, std::vector<Line>& lines, std::size_t limit, int& error) {
    TextFileReader reader;
    if (!reader.open(path)) {
        error = reader.error();
        return false;
    }
    std::string text;
    while (lines.size() < limit && reader.readLine(text))
        lines.push_back({text, reader.lineHadNewline()});
    error = reader.error();
    return !reader.failed();
}

// The lines up to the end of the comment block: the first lines when they hold no block,
// so that opening a large file does not read all of it once more.
bool ReadBlockLines(const std::string& path, std::vector<Line>& lines, int& error) {
    TextFileReader reader;
    if (!reader.open(path)) {
        error = reader.error();
        return false;
    }
    CommentBlockTracker block;
    std::string text;
    while (!block.done() && reader.readLine(text)) {
        block.belongs(text);
        lines.push_back({text, reader.lineHadNewline()});
    }
    error = reader.error();
    return !reader.failed();
}

} // namespace

bool CommentBlockTracker::belongs(std::string_view line) {
    switch (state_) {
    case State::Searching: {
        ++lineNumber_;
        const std::string text = RightTrimmed(line);
        // The first (header) line never opens a block, even when it matches the opening line.
        if (lineNumber_ > 1 && text == kCommentBlockOpenLine) {
            state_ = State::Inside;
            opened_ = true;
            return true;
        }
        // Below the first samples, or the first lines, a block is out of its place.
        if (lineNumber_ >= kCommentBlockSearchLines || BeginsWithDigit(text))
            state_ = State::Done;
        return false;
    }
    case State::Inside:
        // The closing line itself still belongs to the block.
        if (RightTrimmed(line) == kCommentBlockCloseLine)
            state_ = State::Done;
        return true;
    case State::Done:
        return false;
    }
    return false;
}

FileComments ReadComments(const std::string& path, Prompt& prompt) {
    FileComments result;
    std::vector<Line> lines;
    int error = 0;
    if (!ReadBlockLines(path, lines, error)) {
        prompt.message(kCommentsOpenError, PromptIcon::Stop);
        return result;
    }
    result.opened = true;
    const BlockBounds b = FindBlock(lines);
    if (b.open == std::string::npos)
        return result;
    result.found = true;
    std::string joined;
    for (std::size_t i = b.open + 1; i < b.close; ++i) {
        if (i > b.open + 1)
            joined += "\r\n";
        joined += RightTrimmed(lines[i].text);
    }
    const auto start = joined.find(kChannelDescriptionStart);
    const auto end = joined.find(kChannelDescriptionEnd);
    // Without a well-formed record, the whole body is the comment and channelDescriptions stays
    // empty.
    if (start == std::string::npos || end == std::string::npos || end < start) {
        result.comment = joined;
        return result;
    }
    // The record runs from "CH_DESC" through the end of "END_CH_DESC", which is 11 characters.
    const std::size_t after = end + std::char_traits<char>::length(kChannelDescriptionEnd);
    result.channelDescriptions = joined.substr(start, after - start);
    std::string_view rest = std::string_view(joined).substr(after);
    // The comment starts on the line after the record.
    if (rest.starts_with("\r\n"))
        rest.remove_prefix(2);
    result.comment = std::string(rest);
    return result;
}

std::string FormatChannelDescriptions(const std::vector<std::string>& descriptions) {
    // {"T1","RH"} gives "CH_DESC*T1*RH*END_CH_DESC", and an empty list gives
    // "CH_DESC*END_CH_DESC".
    std::string record = std::string(kChannelDescriptionStart) + "*";
    for (const auto& d : descriptions)
        record += d + "*";
    return record + kChannelDescriptionEnd;
}

std::vector<std::string> ParseChannelDescriptions(std::string_view record) {
    std::vector<std::string> out;
    const auto start = record.find(kChannelDescriptionStart);
    const auto end = record.find(kChannelDescriptionEnd);
    if (start == std::string_view::npos || end == std::string_view::npos || end < start)
        return out;
    std::string_view inner =
        record.substr(start + std::char_traits<char>::length(kChannelDescriptionStart),
                      end - start - std::char_traits<char>::length(kChannelDescriptionStart));
    // For "*T1*RH*", dropping the leading '*' leaves "T1*RH*", which yields "T1" and then "RH" and
    // then ends on the empty rest. An empty record's "*" yields no descriptions.
    if (inner.starts_with("*"))
        inner.remove_prefix(1);
    while (!inner.empty()) {
        const auto star = inner.find('*');
        out.emplace_back(inner.substr(0, star));
        if (star == std::string_view::npos)
            break;
        inner.remove_prefix(star + 1);
    }
    return out;
}

bool CommentsStorable(std::string_view channelDescriptions, std::string_view comment) {
    // The record must stay on one line, and neither text may hold "////".
    if (channelDescriptions.find_first_of("\r\n") != std::string_view::npos ||
        channelDescriptions.find(kCommentBlockMarker) != std::string_view::npos ||
        comment.find(kCommentBlockMarker) != std::string_view::npos)
        return false;
    // The start of every line is checked, the first included. start <= size also covers the empty
    // line after a final '\n'.
    for (std::size_t start = 0; start <= comment.size();) {
        if (comment.substr(start).starts_with(kSealLinePrefix))
            return false;
        const auto nl = comment.find('\n', start);
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    return true;
}

CommentWriteResult WriteComments(const std::string& path, std::string_view channelDescriptions,
                                 std::string_view comment, const ComplianceState& state,
                                 Prompt& prompt) {
    CommentWriteResult result;
    // The code is shown in a message, and the result returned still has written false.
    auto fail = [&](int code) {
        char text[128];
        std::snprintf(text, sizeof text, kCommentsWriteErrorFormat, code);
        prompt.message(text, PromptIcon::Stop);
        return result;
    };
    if (!CommentsStorable(channelDescriptions, comment)) {
        prompt.message(kCommentRefused, PromptIcon::Exclamation);
        return result;
    }
    // Trailing line breaks are dropped so they don't become empty lines before the closing line.
    while (comment.ends_with('\n') || comment.ends_with('\r'))
        comment.remove_suffix(1);
    std::vector<Line> lines;
    int error = 0;
    if (!ReadLines(path, lines, std::string::npos, error))
        return fail(error);
    // Decided from the file as it stands before anything is rewritten.
    const bool reseal = state.sealing && VerifySeal(path).valid();

    // What stays above and below the block. The block replaces the third line of a file
    // without one; its own empty first and last lines go with it when it is replaced. An
    // opening line never closed is left where it is: what follows it may be samples.
    std::size_t headEnd, tailStart;
    const BlockBounds b = FindBlock(lines);
    if (b.open != std::string::npos && b.close < lines.size()) {
        headEnd = b.open;
        if (headEnd > 0 && IsBlank(lines[headEnd - 1].text))
            --headEnd;
        tailStart = b.close + 1;
        if (tailStart < lines.size() && IsBlank(lines[tailStart].text))
            ++tailStart;
    } else {
        // Without a block, the head keeps the first two lines and a blank third line is dropped.
        // For a one-line file, head and tail both start at 1.
        headEnd = std::min<std::size_t>(2, lines.size());
        tailStart = headEnd;
        if (tailStart < lines.size() && IsBlank(lines[tailStart].text))
            ++tailStart;
    }
    tailStart = std::min(tailStart, lines.size());

    SealedFileWriter file(path);
    if (!file.open())
        return fail(file.error());
    for (std::size_t i = 0; i < headEnd; ++i)
        file.writeLine(lines[i].text, true);
    file.write("\r\n");
    file.write(kCommentBlockOpenLine);
    file.write("\r\n");
    // An empty description text still writes an empty record, so the line after the opening line
    // is always a record.
    file.write(channelDescriptions.empty() ? FormatChannelDescriptions({})
                                           : std::string(channelDescriptions));
    file.write("\r\n");
    std::string_view rest = comment;
    // The do-while writes at least one line, so an empty comment gives one empty line. "a\r\nb"
    // gives the lines "a" and "b".
    do {
        auto nl = rest.find('\n');
        std::string_view piece = rest.substr(0, nl);
        if (piece.ends_with('\r'))
            piece.remove_suffix(1);
        file.write(piece);
        file.write("\r\n");
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        if (nl == std::string_view::npos)
            break;
    } while (true);
    file.write(kCommentBlockCloseLine);
    file.write("\r\n");
    file.write("\r\n");
    for (std::size_t i = tailStart; i < lines.size(); ++i) {
        // Old seal lines say nothing once the file has changed; a new one follows when due.
        if (reseal && IsSealLine(lines[i].text))
            continue;
        // The last line keeps a missing newline unless a reseal follows, because the new seal line
        // is written after it.
        file.writeLine(lines[i].text, lines[i].ended || i + 1 < lines.size() || reseal);
    }
    // Nothing replaces the file before commit, and a failed commit is shown with its error code.
    if (!file.commit(reseal))
        return fail(file.error());
    result.written = true;
    result.resealed = reseal;
    return result;
}

} // namespace qv7
