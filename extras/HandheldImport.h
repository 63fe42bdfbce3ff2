#pragma once
// The import of downloads that the handheld's companion program made in the field. Its
// store is a folder (the handheld mounted, or a copy): "PPCFileList.txt" lists the
// downloads, each kept in a ".pd2" file of 264-byte records, a header record that names
// the logger and then the memory pages exactly as the logger sent them. Each download
// becomes what a download over the serial port makes of the same pages: a sealed data
// file in "PPC_Import" for a normal memory, new samples in the instrument's history for a
// ring memory.

#include "storage/PageDecoder.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv7 {

class Prompt;
class Workspace;

inline constexpr char kHandheldListFile[] = "PPCFileList.txt";
inline constexpr char kHandheldFileExtension[] = ".pd2";
inline constexpr char kImportedFileExtension[] = ".dlg";
// Remembers the store folder chosen last, in the workspace.
inline constexpr char kHandheldStoreSettings[] = "PPCStore.ini";
inline constexpr char kHandheldStoreKey[] = "STORE_FOLDER";

// One line of the list: the download's file name (without extension), the logger's model,
// serial number and user code, the file type and the date. A line with fewer fields
// fills fewer of them.
struct HandheldListEntry {
    std::string fileName;
    std::string model;
    std::string serialNumber;
    std::string userCode;
    std::string fileType;
    std::string date;
};

HandheldListEntry ParseHandheldListLine(std::string_view line);
// The list of a store folder, empty lines left out; nullopt when it cannot be read.
std::optional<std::vector<HandheldListEntry>> ReadHandheldList(const std::string& path);

enum class HandheldDownloadType { Normal = 0, Continuous = 1 };

// The header record: texts with their 0xFF padding skipped and blanks trimmed.
struct HandheldHeader {
    std::string model;
    std::string serialNumber;
    std::string userCode;
    int downloadType = 0; // byte 34 as it is
};
HandheldHeader DecodeHandheldHeader(std::string_view record);

// The store folder remembered in the workspace; empty when none.
std::string ReadStoreFolder(const Workspace& workspace);
bool StoreStoreFolder(const Workspace& workspace, const std::string& folder);

struct HandheldImportResult {
    enum class Status {
        Imported,      // a data file in "PPC_Import"
        Appended,      // new samples in the history
        NothingNew,    // the history held every sample already
        AlreadyStored, // the history holds this download already
        Kept,          // a data file of that name exists and was not overwritten
        Refused,       // an unsafe name, a damaged file, an unregistered instrument: shown
        Failed,        // a file could not be written: shown
    };
    std::string fileName;
    Status status = Status::Failed;
    HandheldDownloadType type = HandheldDownloadType::Normal;
    std::string path; // the data file or the history file
    HandheldHeader header;
    int samples = 0;
};

struct HandheldImportOutcome {
    std::vector<HandheldImportResult> files;
    // A missing, empty or unrecognised download file ended the import after it.
    bool interrupted = false;
    bool everyFileImported() const;
};

class HandheldImport {
  public:
    HandheldImport(const Workspace& workspace, Prompt& prompt);

    // Imports the named downloads of the store folder, in order.
    HandheldImportOutcome run(const std::string& storeFolder,
                              const std::vector<std::string>& fileNames);

    // Before each file: its name, for the wait window.
    std::function<void(const std::string& fileName)> onFile;
    // Once a file's instrument is recognised: its header and registered location ("-1"
    // when it is not registered), so that the window's title names it.
    std::function<void(const HandheldHeader& header, const std::string& location)> onInstrument;
    // A ring download of an instrument that is not registered: the Instrument Manager
    // opens for it; the registry is read again afterwards.
    std::function<void(const HandheldHeader& header)> onRegisterInstrument;
    // The local time now; tests fix it.
    std::function<std::tm()> localNow;

  private:
    enum class Step { Next, Stop };
    Step importOne(const std::string& storeFolder, const std::string& fileName,
                   HandheldImportResult& result);
    void importNormal(const std::string& fileName, int modelType, const std::string& location,
                      const std::vector<std::string>& pageTexts, HandheldImportResult& result);
    Step importContinuous(const std::vector<std::string>& pageTexts, HandheldImportResult& result);

    const Workspace& workspace_;
    Prompt& prompt_;
};

} // namespace qv7
