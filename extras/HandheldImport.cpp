/*
 * Reads the handheld store's list and download files and turns each chosen download into a data
 * file or new history samples. run walks the names in order and calls importOne for each.
 * importOne checks the name, copies the download to a working copy in the workspace, reads it
 * back, checks its size and header, and decodes every page. Only then does it pass the page texts
 * to importNormal or importContinuous. Every file's result is recorded, a Stop step ends the loop,
 * and the optional callbacks let the caller show progress and register an instrument midway.
 */
#include "extras/HandheldImport.h"

#include "comm/CMLInstrument.h"
#include "common/AppTexts.h"
#include "common/AtomicFile.h"
#include "common/Format.h"
#include "common/Prompt.h"
#include "common/TextStream.h"
#include "common/TextTrim.h"
#include "common/Workspace.h"
#include "common/WorkspaceNames.h"
#include "extras/HandheldTexts.h"
#include "storage/ContinuousDump.h"
#include "storage/DataFile.h"
#include "storage/DumpFileFormat.h"
#include "storage/HistoryFile.h"
#include "storage/InstrumentRegistry.h"
#include "storage/NormalDownload.h"
#include "storage/UnstoredDumps.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace qv7 {

namespace {

// The list's lines were read into buffers of 128 characters.
constexpr std::size_t kListLineLimit = 127;
// Fixed fields of the header record: the model in bytes 0 to 9, the serial number in 10 to 17, the
// user code in 18 to 33, and the download type as the single byte at 34.
constexpr std::size_t kModelOffset = 0;
constexpr std::size_t kModelWidth = 10;
constexpr std::size_t kSerialOffset = 10;
constexpr std::size_t kSerialWidth = 8;
constexpr std::size_t kUserCodeOffset = 18;
constexpr std::size_t kUserCodeWidth = 16;
constexpr std::size_t kTypeOffset = 34;
// Bytes of this value fill unused field space and are dropped wherever they sit, not only at the
// ends.
constexpr unsigned char kPadding = 0xFF;
// A download holds at most the logger's whole memory of 2000 pages after its header; a
// bigger file is no download, and is not read into memory.
constexpr std::uintmax_t kLargestDownload = (2000 + 1) * kPageBytes;

// Copies the field byte by byte, skipping padding, then trims blanks. For example, four letters
// followed by six padding bytes give those four letters. substr shortens the width to what
// remains, but an offset past the end would throw; importOne always passes a full page-sized
// record.
std::string HeaderText(std::string_view record, std::size_t offset, std::size_t width) {
    std::string text;
    for (char c : record.substr(offset, width))
        if (static_cast<unsigned char>(c) != kPadding)
            text += c;
    return std::string(Trim(text));
}

// The bytes of a regular file no larger than limit; nullopt with errno set otherwise
// (EFBIG for a larger one).
std::optional<std::string> ReadDownloadFile(const std::string& path) {
    // A file that cannot be opened as a regular file gives nullopt, which importOne reports as not
    // found.
    std::FILE* file = OpenRegularFileForReading(path);
    if (!file)
        return std::nullopt;
    std::string bytes;
    char block[64 * 1024];
    std::size_t got = 0;
    // Reading stops at the first block that takes the total past kLargestDownload. An oversized
    // file therefore yields a partial buffer just over the limit, which importOne refuses by its
    // size.
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.append(block, got);
        if (bytes.size() > kLargestDownload)
            break;
    }
    // ferror is read before fclose because the stream cannot be queried once closed. A read error
    // discards every byte read.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    return bytes;
}

} // namespace

// Splits the line at semicolons into up to six fields, in entry order. For example, "a;b;c" fills
// fileName, model and serialNumber and leaves the other three empty.
HandheldListEntry ParseHandheldListLine(std::string_view line) {
    // Only the first kListLineLimit characters count; the cut happens before trimming.
    line = Trim(line.substr(0, kListLineLimit));
    std::string* fields[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    HandheldListEntry entry;
    fields[0] = &entry.fileName;
    fields[1] = &entry.model;
    fields[2] = &entry.serialNumber;
    fields[3] = &entry.userCode;
    fields[4] = &entry.fileType;
    fields[5] = &entry.date;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        // No search is made for the sixth field, so the date takes everything left, semicolons
        // included.
        const std::size_t end = i + 1 < std::size(fields) ? line.find(';') : line.npos;
        *fields[i] = std::string(end == line.npos ? line : line.substr(0, end));
        if (end == line.npos)
            break;
        line.remove_prefix(end + 1);
    }
    // Only the date loses trailing characters that IsBlankOrLineEnd accepts; inner fields keep any
    // blanks beside their semicolons.
    while (!entry.date.empty() && IsBlankOrLineEnd(entry.date.back()))
        entry.date.pop_back();
    return entry;
}

// A read error, even after some lines were read, discards them all and gives nullopt rather than a
// partial list.
std::optional<std::vector<HandheldListEntry>> ReadHandheldList(const std::string& path) {
    TextFileReader reader;
    if (!reader.open(path))
        return std::nullopt;
    std::vector<HandheldListEntry> entries;
    std::string line;
    while (reader.readLine(line))
        if (!Trim(line).empty())
            entries.push_back(ParseHandheldListLine(line));
    if (reader.failed())
        return std::nullopt;
    return entries;
}

HandheldHeader DecodeHandheldHeader(std::string_view record) {
    HandheldHeader header;
    header.model = HeaderText(record, kModelOffset, kModelWidth);
    header.serialNumber = HeaderText(record, kSerialOffset, kSerialWidth);
    header.userCode = HeaderText(record, kUserCodeOffset, kUserCodeWidth);
    // A record too short to hold byte 34 gets -1, which importOne refuses as an unknown type.
    header.downloadType =
        record.size() > kTypeOffset ? static_cast<unsigned char>(record[kTypeOffset]) : -1;
    return header;
}

// Returns the trimmed value of the first line whose trimmed key equals kHandheldStoreKey. A
// missing file or key gives the empty string.
std::string ReadStoreFolder(const Workspace& workspace) {
    TextFileReader reader;
    if (!reader.open(workspace.path(kHandheldStoreSettings)))
        return {};
    std::string line;
    while (reader.readLine(line)) {
        const std::size_t equals = line.find('=');
        if (equals != line.npos && Trim(line.substr(0, equals)) == kHandheldStoreKey)
            return std::string(Trim(std::string_view(line).substr(equals + 1)));
    }
    return {};
}

// The whole settings file is rewritten with this one line, so any other lines in it are lost.
bool StoreStoreFolder(const Workspace& workspace, const std::string& folder) {
    return WriteTextFileAtomically(workspace.path(kHandheldStoreSettings),
                                   std::string(kHandheldStoreKey) + "=" + folder + "\n");
}

// Kept counts as not imported, while NothingNew and AlreadyStored count as done. An interrupted
// run is never complete, even if every recorded file succeeded.
bool HandheldImportOutcome::everyFileImported() const {
    if (interrupted)
        return false;
    for (const HandheldImportResult& file : files)
        if (file.status == HandheldImportResult::Status::Refused ||
            file.status == HandheldImportResult::Status::Failed ||
            file.status == HandheldImportResult::Status::Kept)
            return false;
    return true;
}

// localNow starts as LocalNow and may be replaced before run.
HandheldImport::HandheldImport(const Workspace& workspace, Prompt& prompt)
    : localNow(LocalNow), workspace_(workspace), prompt_(prompt) {}

HandheldImportOutcome HandheldImport::run(const std::string& storeFolder,
                                          const std::vector<std::string>& fileNames) {
    HandheldImportOutcome outcome;
    for (const std::string& fileName : fileNames) {
        HandheldImportResult result;
        result.fileName = fileName;
        const Step step = importOne(storeFolder, fileName, result);
        // The result is recorded before Stop is checked, so the file that ended the import is
        // listed too.
        outcome.files.push_back(result);
        if (step == Step::Stop) {
            outcome.interrupted = true;
            break;
        }
    }
    // The working copy is removed once, after the loop; each file overwrites the previous one's
    // copy.
    std::remove(workspace_.path(names::kPpcImportTemp).c_str());
    return outcome;
}

HandheldImport::Step HandheldImport::importOne(const std::string& storeFolder,
                                               const std::string& fileName,
                                               HandheldImportResult& result) {
    using Status = HandheldImportResult::Status;
    // Every return that does not set a status leaves Refused, including the three Stop returns.
    result.status = Status::Refused;
    // The list comes from the handheld: a name with a folder in it would read outside the
    // store and write outside "PPC_Import".
    if (!IsPlainFileName(fileName) || Trim(fileName) != fileName) {
        prompt_.message(FormatText(texts::kImportUnsafeName, fileName.c_str()), PromptIcon::Stop);
        return Step::Next;
    }
    if (onFile)
        onFile(fileName);

    // The working copy, as the handheld's file was first copied to the PC.
    const std::string source = storeFolder + "/" + fileName + kHandheldFileExtension;
    const std::string workingCopy = workspace_.path(names::kPpcImportTemp);
    // The download is read, written to the working copy and read back, and only the read-back
    // bytes are used. A failure at any of these steps stops the whole import as not found.
    const auto original = ReadDownloadFile(source);
    const auto bytes = original && WriteBinaryFileAtomically(workingCopy, *original) == 0
                           ? ReadDownloadFile(workingCopy)
                           : std::nullopt;
    if (!bytes) {
        prompt_.message(texts::kImportedNotFound, PromptIcon::Stop);
        return Step::Stop;
    }
    // An empty file stops the whole import, not just this file.
    if (bytes->empty()) {
        prompt_.message(texts::kImportedEmpty, PromptIcon::Stop);
        return Step::Stop;
    }
    const auto corrupt = [&](const std::string& why) {
        prompt_.message(FormatText(texts::kImportCorrupt, fileName.c_str(), why.c_str()),
                        PromptIcon::Stop);
        return Step::Next;
    };
    // The size checks run in order: over the limit, shorter than one page, then not a whole number
    // of pages. For example, three pages plus 10 bytes pass the first two and fail the third.
    if (bytes->size() > kLargestDownload)
        return corrupt("larger than a logger's whole memory");
    if (bytes->size() < kPageBytes)
        return corrupt("its header record is cut short");
    if (bytes->size() % kPageBytes != 0)
        return corrupt("its last page is cut short");

    // The first page is the header record; page decoding starts at the second.
    result.header = DecodeHandheldHeader(std::string_view(*bytes).substr(0, kPageBytes));
    bool recognized = false;
    // An unrecognised model stops the whole import instead of skipping the file.
    const CMLInstrument instrument = CMLInstrument::FromModelText(result.header.model, &recognized);
    if (!recognized) {
        prompt_.message(texts::kImportedNotRecognized, PromptIcon::Stop);
        return Step::Stop;
    }
    // The location is looked up before the type check, so onInstrument fires even for a file that
    // is then refused for its type.
    const std::string location =
        RegisteredLocation(workspace_, result.header.serialNumber, prompt_);
    if (onInstrument)
        onInstrument(result.header, location);
    // Any byte other than the two known types refuses only this file and moves on to the next.
    if (result.header.downloadType != static_cast<int>(HandheldDownloadType::Normal) &&
        result.header.downloadType != static_cast<int>(HandheldDownloadType::Continuous))
        return corrupt(FormatText("download type %d", result.header.downloadType));
    result.type = static_cast<HandheldDownloadType>(result.header.downloadType);

    // Every page is decoded before anything is written: a damaged page means a damaged
    // file, and a part of a download would pass for the whole.
    PageDecoder decoder(instrument.GetKind(), result.type == HandheldDownloadType::Normal
                                                  ? PageMode::Normal
                                                  : PageMode::Continuous);
    std::vector<std::string> pageTexts;
    // Page numbers in the message count the header as page 0, so the first data page is page 1.
    for (std::size_t offset = kPageBytes; offset < bytes->size(); offset += kPageBytes) {
        const PageOutcome page =
            decoder.decode(std::string_view(*bytes).substr(offset, kPageBytes));
        if (page.result == PageResult::Rejected)
            return corrupt(
                FormatText("page %zu has a bad checksum or an unknown type", offset / kPageBytes));
        // A bad date only warns; the page text is still kept.
        if (page.dateInvalid)
            prompt_.message(texts::kDateTimeIncorrect, PromptIcon::Stop);
        pageTexts.push_back(page.text);
    }
    // A continuous import may return Stop; a normal import always goes on to the next file.
    if (result.type == HandheldDownloadType::Continuous)
        return importContinuous(pageTexts, result);
    importNormal(fileName, instrument.GetKind(), location, pageTexts, result);
    return Step::Next;
}

void HandheldImport::importNormal(const std::string& fileName, int modelType,
                                  const std::string& location,
                                  const std::vector<std::string>& pageTexts,
                                  HandheldImportResult& result) {
    using Status = HandheldImportResult::Status;
    DumpFileIdentity identity{modelType, result.header.model, result.header.serialNumber,
                              result.header.userCode, location};
    // The data file is the dump header followed by every page text in order; the sample count is
    // taken from this joined text.
    std::string text = DumpFileHeader(identity);
    for (const std::string& page : pageTexts)
        text += page;
    result.samples = static_cast<int>(CountSampleLines(text));

    result.path = workspace_.path(names::kPpcImportFolder) + fileName + kImportedFileExtension;
    // lstat finds any entry with that name, a symbolic link included, without following it.
    // Declining the overwrite records Kept and writes nothing.
    struct stat st {};
    if (::lstat(result.path.c_str(), &st) == 0 &&
        !prompt_.askYesNo(FormatText(texts::kImportOverwrite, result.path.c_str()),
                          texts::kProductName, PromptIcon::Exclamation)) {
        result.status = Status::Kept;
        return;
    }
    // Sealed as a download over the serial port is: when the instrument has a location.
    SealedFileWriter file(result.path);
    if (file.open()) {
        file.write(text);
        // The argument to commit chooses sealing according to the location. A failure at open or
        // commit reports the write error and records Failed.
        if (file.commit(IsSealableLocation(identity.location))) {
            result.status = Status::Imported;
            return;
        }
    }
    prompt_.message(FormatText(texts::kImportWriteError, result.path.c_str()), PromptIcon::Stop);
    result.status = Status::Failed;
    return;
}

HandheldImport::Step HandheldImport::importContinuous(const std::vector<std::string>& pageTexts,
                                                      HandheldImportResult& result) {
    using Status = HandheldImportResult::Status;
    const HandheldHeader& header = result.header;
    std::string historyName = RegisteredFileName(workspace_, header.serialNumber, prompt_);
    // When the serial number is not registered, the caller may register it through
    // onRegisterInstrument. The registry is then read once more, and a second miss leaves this
    // file Refused.
    if (historyName == kNotRegistered) {
        prompt_.message(FormatText(texts::kImportNotRegistered, header.serialNumber.c_str()),
                        PromptIcon::Stop);
        if (onRegisterInstrument)
            onRegisterInstrument(header);
        historyName = RegisteredFileName(workspace_, header.serialNumber, prompt_);
        if (historyName == kNotRegistered) {
            prompt_.message(texts::kImportLookUpFailed, PromptIcon::Stop);
            return Step::Next;
        }
    }
    const std::string folder = workspace_.path(InstrumentFolder(header.serialNumber));
    result.path = folder + historyName;
    // A history that will not take the dump leaves this file Refused and moves to the next.
    if (!HistoryAcceptsDump(result.path, prompt_))
        return Step::Next;

    // The continuous dump file, listed in the instrument's memo as every dump is.
    std::tm now = localNow();
    const std::string name = FreeRingDumpFileName(folder, header.serialNumber, now);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", &now);
    TextFileWriter dump;
    bool written = dump.open(folder + name, TextFileWriter::Mode::CreateNew);
    if (written) {
        dump.write(FormatText(kRingDumpFirstLineFormat, header.serialNumber.c_str(), stamp));
        for (const std::string& page : pageTexts)
            dump.write(page);
        written = dump.close(true);
    }
    // The memo line is appended only after the dump file has closed successfully.
    if (written) {
        TextFileWriter memo;
        written = memo.open(folder + kRingDumpMemoFile, TextFileWriter::Mode::AppendOwn);
        if (written) {
            memo.write(FormatText(kRingDumpMemoLineFormat, name.c_str()));
            written = memo.close();
        }
    }
    if (!written) {
        // As for a dump from the logger: a folder that takes no file takes no other.
        prompt_.message(texts::kRingDumpFileCreateError, PromptIcon::Stop);
        // Unlike a refusal, a failed dump or memo write stops the whole import.
        result.status = Status::Failed;
        return Step::Stop;
    }

    ComplianceState compliance;
    // A false return leaves this file Refused; otherwise compliance supplies the sealing choice
    // used below.
    if (!PrepareHistoryAppend(compliance, result.path, prompt_))
        return Step::Next;
    AppendRequest request;
    request.dumpPath = folder + name;
    request.historyPath = result.path;
    // The location is looked up again here, so it reflects any registration made above.
    request.identity = {header.model, header.serialNumber, header.userCode,
                        RegisteredLocation(workspace_, header.serialNumber, prompt_)};
    request.seal = compliance.sealing;
    request.fromHandheldImport = true;
    // The handheld's download carries no settings to compare with the stored data's.
    const AppendResult appended = AppendDumpToHistory(request, prompt_);
    result.samples = appended.appendedSamples;
    // NotStored maps to Refused. Failed, and any status not listed, leaves the switch and is
    // recorded as Failed.
    switch (appended.status) {
    case AppendResult::Status::Appended:
        result.status = Status::Appended;
        return Step::Next;
    case AppendResult::Status::NothingNew:
        result.status = Status::NothingNew;
        return Step::Next;
    case AppendResult::Status::AlreadyStored:
        result.status = Status::AlreadyStored;
        return Step::Next;
    case AppendResult::Status::NotStored:
        result.status = Status::Refused;
        return Step::Next;
    case AppendResult::Status::Failed:
        break;
    }
    result.status = Status::Failed;
    return Step::Next;
}

} // namespace qv7
