#include "storage/Seal.h"

#include "common/Prompt.h"
#include "common/TextStream.h"
#include "storage/SealScan.h"

#include <cstring>

namespace qv7 {

namespace {

// Each piece is kept as the program always kept it, with a trailing blank that never
// takes part in the key.
constexpr const char* kSealKeyPieces[] = {"KORVENSA ", "PLAZZOVERIMANTEL ", "72804 ",
                                          "QUINTARELMOSFIDA7 ", "TEOFRASTIVELLUNKO "};
constexpr char kSealTailSource[] = "mzkqrvnbtlwpfxa";

std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

} // namespace

bool IsSealLine(std::string_view line) {
    return line.starts_with(kSealLinePrefix);
}

std::string SealKey() {
    std::string key;
    for (const char* piece : kSealKeyPieces)
        key += WithoutBlanks(piece);
    return key;
}

std::string SealTail() {
    return Sha1Hex(kSealTailSource).substr(0, kSealTailLength);
}

std::string SealLineText(std::string_view digest) {
    return std::string(kSealLinePrefix) + std::string(digest) + SealTail() + "\r\n";
}

SealDigest::SealDigest() {
    sha_.update(SealKey());
}

void SealDigest::addLine(std::string_view line, bool hadNewline) {
    if (!midLine_)
        sealLine_ = IsSealLine(line);
    midLine_ = !hadNewline;
    if (sealLine_)
        return;
    // The copy was written in text mode: the bytes are those the line came from. Lines
    // are gathered so that the hash takes large spans, not a line and its end apiece.
    if (std::memchr(line.data(), '\n', line.size()))
        pending_ += ToDiskText(line);
    else
        pending_.append(line);
    if (hadNewline)
        pending_ += "\r\n";
    if (pending_.size() >= kPendingBytes) {
        sha_.update(pending_);
        pending_.clear();
    }
}

std::string SealDigest::finalHex() {
    sha_.update(pending_);
    pending_.clear();
    std::string hex = sha_.finalHex();
    sha_.update(SealKey());
    midLine_ = false;
    sealLine_ = false;
    return hex;
}

std::optional<std::string> FileSealDigest(const std::string& path) {
    const auto scan = ScanForSeal(path);
    if (!scan)
        return std::nullopt;
    return scan->digest;
}

SealResult VerifySeal(const TextSource& source) {
    SealResult result;
    const auto scan = ScanForSeal(source);
    if (!scan)
        return result;
    result.fileDigest = scan->digest;
    result.storedDigest = scan->storedDigest;
    // The digest leaves every seal line out: one planted among the samples would change
    // nothing it covers, so it must not stand anywhere but at the end.
    if (!scan->sealed)
        result.status = SealStatus::Missing;
    else if (scan->misplaced)
        result.status = SealStatus::Misplaced;
    else
        result.status =
            result.storedDigest == result.fileDigest ? SealStatus::Valid : SealStatus::Mismatch;
    return result;
}

bool SealFile(const std::string& path) {
    // A last line without its line end gets one, so that the seal starts a line.
    const auto scan = ScanForSeal(path, /*closeOpenLastLine=*/true);
    if (!scan)
        return false;
    TextFileWriter writer;
    if (!writer.open(path, TextFileWriter::Mode::Append))
        return false;
    if (scan->endsOpen)
        writer.write("\n");
    writer.write(SealLineText(scan->digest));
    return writer.close(/*sync=*/true);
}

bool SealIfInForce(const ComplianceState& state, const std::string& path, Prompt& prompt) {
    if (!state.sealing)
        return true;
    if (SealFile(path))
        return true;
    prompt.message(kSealWriteError, PromptIcon::Stop);
    return false;
}

bool CheckSeal(ComplianceState& state, const std::string& path, Prompt& prompt) {
    if (!state.sealing) {
        state.compliant = false;
        return true;
    }
    const SealResult result = VerifySeal(path);
    if (result.status == SealStatus::Unreadable)
        prompt.message(kSealReadError, PromptIcon::Stop);
    state.compliant = result.valid();
    return state.compliant;
}

SealedFileWriter::SealedFileWriter(std::string path) : file_(std::move(path)) {}

bool SealedFileWriter::open() {
    pending_.clear();
    return file_.open();
}

void SealedFileWriter::write(std::string_view text) {
    file_.write(text);
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            pending_.append(text.substr(start));
            return;
        }
        pending_.append(text.substr(start, nl - start));
        digest_.addLine(pending_, true);
        pending_.clear();
        start = nl + 1;
    }
}

void SealedFileWriter::writeLine(std::string_view line, bool hadNewline) {
    write(line);
    if (hadNewline)
        write("\n");
}

bool SealedFileWriter::commit(bool seal) {
    if (!pending_.empty()) {
        // A seal line must start a line of its own.
        if (seal)
            write("\n");
        else
            digest_.addLine(pending_, false);
        pending_.clear();
    }
    if (seal)
        file_.write(SealLineText(digest_.finalHex()));
    return file_.commit();
}

} // namespace qv7
