/*
 * Reads the first two lines of a data, history or archive file to learn which logger wrote it and
 * what kind of file it is, then judges its compliance. ParseHeaderLine cuts the header into fields
 * by marker positions. ReadDataFileHeader opens the file, parses it and sets sealing from the
 * location. TellDataFileChecks takes a seal result, shows the warnings and sets compliant.
 * CheckDataFile runs the two in order and verifies the seal only when sealing is set.
 */
#include "storage/DataFile.h"

#include "comm/CMLInstrument.h"
#include "common/Prompt.h"
#include "common/TextStream.h"
#include "common/TextTrim.h"

#include <cstring>
#include <utility>

namespace qv7 {

namespace {

// The text between the end of marker `from` and the start of marker `to`, trimmed; empty
// when either is missing.
std::string Between(std::string_view line, std::size_t fromEnd, std::size_t to) {
    // Markers out of order (to before fromEnd) give an empty text instead of letting to - fromEnd
    // wrap around.
    if (fromEnd == std::string_view::npos || to == std::string_view::npos || to < fromEnd)
        return {};
    return std::string(Trim(line.substr(fromEnd, to - fromEnd)));
}

// Gives the position just past the first occurrence of marker at or after from, or npos when it is
// absent.
std::size_t EndOf(std::string_view line, const char* marker, std::size_t from = 0) {
    const std::size_t at = line.find(marker, from);
    return at == std::string_view::npos ? at : at + std::strlen(marker);
}

} // namespace

HeaderFields ParseHeaderLine(std::string_view line) {
    HeaderFields h;
    h.elevenAsterisks = line.find(kElevenAsterisks) != std::string_view::npos;
    const std::size_t product = EndOf(line, kHeaderProductMarker);
    const std::size_t serialAt = line.find(kHeaderSerialMarker);
    const std::size_t serial = EndOf(line, kHeaderSerialMarker);
    const std::size_t userAt = line.find(kHeaderUserCodeMarker);
    const std::size_t user = EndOf(line, kHeaderUserCodeMarker);
    const std::size_t locationAt = line.find(kHeaderLocationMarker);
    const std::size_t location = EndOf(line, kHeaderLocationMarker);
    // The location runs to the first asterisk of the closing row.
    const std::size_t stars =
        location == std::string_view::npos ? location : line.find('*', location);
    // Each field ends where the next marker starts, so the markers must come in the order product,
    // serial, user code, location; a missing next marker empties the field even when its own
    // marker was found.
    h.model = Between(line, product, serialAt);
    h.serialNumber = Between(line, serial, userAt);
    h.userCode = Between(line, user, locationAt);
    // Without an asterisk after the location, the location runs to the end of the line.
    h.location = Between(line, location, stars == std::string_view::npos ? line.size() : stars);
    // Recognized only says all four markers exist; fields between them may still be empty.
    h.recognized = product != std::string_view::npos && serial != std::string_view::npos &&
                   user != std::string_view::npos && location != std::string_view::npos;
    return h;
}

bool IsSealableLocation(std::string_view location) {
    // A location of blanks only trims to empty and so is not sealable.
    const std::string_view t = Trim(location);
    return !t.empty() && t != kNoLocation;
}

FileKind FileKindOfSecondLine(std::string_view line) {
    // History is tested first, so a line holding both report markers counts as a history file.
    if (line.find(kContMemoryReportMarker) != std::string_view::npos)
        return FileKind::History;
    if (line.find(kArchiveReportMarker) != std::string_view::npos)
        return FileKind::Archive;
    return FileKind::Data;
}

OpenCheck ReadDataFileHeader(const TextSource& source) {
    OpenCheck check;
    std::string first, second;
    {
        TextFileReader reader;
        if (!reader.open(source)) {
            check.error = reader.error();
            return check;
        }
        reader.readLine(first);
        reader.readLine(second);
        if (reader.failed()) {
            check.error = reader.error();
            return check;
        }
    }
    check.opened = true;
    check.header = ParseHeaderLine(first);
    const CMLInstrument instrument =
        CMLInstrument::FromModelText(check.header.model, &check.modelRecognized);
    check.modelKind = instrument.GetKind();
    check.kind = FileKindOfSecondLine(second);
    // A file with a location was sealed when it was written; a file without one never was,
    // and its missing seal is told by the location warning.
    check.compliance.sealing = IsSealableLocation(check.header.location);
    return check;
}

void TellDataFileChecks(OpenCheck& check, SealResult seal, Prompt& prompt) {
    auto warn = [&](const char* text) {
        check.warnings.emplace_back(text);
        prompt.message(text, PromptIcon::Exclamation);
    };
    if (!check.header.elevenAsterisks)
        warn(kPriorVersionWarning);
    const bool sealable = check.compliance.sealing;
    if (!sealable)
        warn(kNotCompliantWarning);
    // An unsealable file keeps the default seal and fails on sealable alone, so the not-compliant
    // warning is shown at most once.
    if (sealable) {
        check.seal = std::move(seal);
        if (!check.seal.valid())
            warn(kNotCompliantWarning);
    }
    check.compliance.compliant = check.header.elevenAsterisks && sealable && check.seal.valid();
}

OpenCheck CheckDataFile(const TextSource& source, Prompt& prompt) {
    OpenCheck check = ReadDataFileHeader(source);
    if (!check.opened)
        return check;
    // VerifySeal reads the file only for a sealing file; otherwise an empty result is passed and
    // ignored.
    TellDataFileChecks(check, check.compliance.sealing ? VerifySeal(source) : SealResult{}, prompt);
    return check;
}

} // namespace qv7
