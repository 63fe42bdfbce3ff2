#pragma once
// Names of what the installer reads and writes: the data folder it copies from, the files
// of an installation folder, and its shortcuts.

namespace qv7::setup::names {

// The list of everything one installation put in place, one absolute path per line, in
// the order of installation; the uninstaller removes what it names and nothing else.
inline constexpr char kUninstallList[] = "UnInstall_Quorvana7.txt";
// The uninstaller is this program itself, copied into the installation folder so that it
// stays when the installation source goes away.
inline constexpr char kUninstaller[] = "quorvana7-setup";
inline constexpr char kUninstallOption[] = "--uninstall";
inline constexpr char kLanguageOption[] = "--lang";

inline constexpr char kProgram[] = "quorvana7";
inline constexpr char kCommandLine[] = "quorvana7-cli";
// The command line looks for its picture module beside itself first.
inline constexpr char kGraphModule[] = "libqv7graphimage.so";
inline constexpr char kIcon[] = "quorvana7.svg";

inline constexpr char kEnglishFolder[] = "ENG";
inline constexpr char kItalianFolder[] = "ITA";
inline constexpr char kWelcomeFile[] = "Welcome.txt";
inline constexpr char kHelpFolder[] = "Help_Quorvana7";

// Shortcuts: a folder of the applications menu named after the maker, as the Windows
// start menu had it, and one launcher on the desktop.
inline constexpr char kMenuFolder[] = "Brenwick";
inline constexpr char kProgramShortcut[] = "Quorvana7.desktop";
inline constexpr char kUninstallShortcut[] = "UnInstall_Quorvana7.desktop";
inline constexpr char kProgramShortcutName[] = "Quorvana7";
inline constexpr char kUninstallShortcutName[] = "UnInstall_Quorvana7";

inline constexpr char kDefaultFolder[] = "Quorvana7"; // in the user's home folder

} // namespace qv7::setup::names
