#pragma once
// Texts of the import from a handheld, letter for letter as the program shows them.

namespace qv7::texts {

inline constexpr char kImportMenu[] = "Import from Pocket PC";
inline constexpr char kImportChecklist[] =
    "For a correct data importing make sure:\n\n-Microsoft Active Sync installed.\n-PocketPC "
    "turn on.\n-PocketPC correctly connect.\n\nDo you want to continue?";
inline constexpr char kListOpenError[] = "ERROR: unable to open PPCFileList.txt";
inline constexpr char kSelectFile[] = "Select file to import please.";
inline constexpr char kImportWaitTitle[] = "Importing data from Pocket PC\nPlease Wait...";
inline constexpr char kImportingFile[] = "Importing file %s \nPlease Wait...";
inline constexpr char kImportedNotFound[] =
    "ERROR:Imported file not found.Importing operation interrupted.";
inline constexpr char kImportedEmpty[] = "ERROR:Imported file is empty.";
inline constexpr char kImportedNotRecognized[] =
    "ERROR:Imported file format not recognized.Importing operation interrupted.";
inline constexpr char kImportNotRegistered[] =
    "ERROR: Instrument %s not registered.\nPlease register your instrument.";
inline constexpr char kImportLookUpFailed[] = "error w";
inline constexpr char kImportOverwrite[] =
    "WARNING: File %s already exists.\nDo you want overwrite it?";
inline constexpr char kImportFinished[] = "Importing file from Pocket PC finish.";

// Where the store's list names a file that the import must not reach, or a download file
// that is cut short or damaged: nothing of it is imported.
inline constexpr char kImportUnsafeName[] =
    "ERROR: The store lists \"%s\", which is not a file name of the store folder: it is not "
    "imported.";
inline constexpr char kImportCorrupt[] =
    "ERROR: Imported file %s is truncated or damaged (%s): nothing of it is imported.";
inline constexpr char kImportWriteError[] = "ERROR: Unable to write %s: the file is not imported.";

// The selection dialog.
inline constexpr char kImportDlgTitle[] = "Import from Pocket PC";
inline constexpr char kColumnFileName[] = "File Name";
inline constexpr char kColumnInstrument[] = "Instr.";
inline constexpr char kColumnSerialNumber[] = "Ser.Num";
inline constexpr char kColumnUserCode[] = "User Code";
inline constexpr char kColumnFileType[] = "File Type";
inline constexpr char kColumnDate[] = "Date";
inline constexpr char kImportedFilesButton[] = "Imported files...";
inline constexpr char kImportedFilesFilter[] = "Quorvana7 files (*.dlg)";
inline constexpr char kChooseStoreFolder[] = "Store folder of the handheld";

} // namespace qv7::texts
