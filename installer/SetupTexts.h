/*
 * Holds the installer's fixed texts as character arrays and as SetupText pairs, whose in() picks
 * the Italian or English member for the chosen language. Several entries are printf formats with
 * %s fields, filled by Format in SetupRuns.cpp. kConfirmUninstall uses a %1 field instead, which
 * main.cpp fills with QString::arg. Constants declared as plain char arrays are shown the same in
 * both languages.
 */
#pragma once
// Texts of the installation program, letter for letter as it shows them. The wizard's
// own texts come in Italian and English; its error messages are the same in both
// languages, as the installer always showed them.

namespace qv7::setup {

enum class Language { Italian, English };

struct SetupText {
    const char* italian;
    const char* english;
    // Any language other than English yields the Italian text.
    const char* in(Language language) const {
        return language == Language::English ? english : italian;
    }
};

inline constexpr char kSheetTitle[] = "Quorvana7 Setup";
// The doubled backslash in the source becomes a single backslash in the title.
inline constexpr char kLanguagePageTitle[] = "Seleziona Lingua \\ Select Language";
inline constexpr char kItalianChoice[] = "Italiano";
inline constexpr char kEnglishChoice[] = "English";

inline constexpr SetupText kBackButton{"Indietro", "Back"};
inline constexpr SetupText kNextButton{"Avanti", "Next"};
inline constexpr SetupText kCancelButton{"Annulla", "Cancel"};
inline constexpr SetupText kFinishButton{"Fine", "Finish"};

inline constexpr char kWelcomeOpenError[] = "Error:Unable to open Wellcome.txt file";

inline constexpr SetupText kFolderPrompt{"Premere il pulsante AVANTI per installare Quorvana7 su",
                                         "Click NEXT button to install Quorvana7 on"};
inline constexpr SetupText kBrowseButton{"Cambia...", "Browse..."};
inline constexpr char kBrowseTitle[] = "Quorvana7";

inline constexpr SetupText kCopying{"Copia in corso di...", "Copying..."};
inline constexpr SetupText kFolderExists{"La cartella scelta esiste gia'.Vuoi sovrascriverla ?",
                                         "Folder already exists.Do you want to overwrite it ?"};

inline constexpr SetupText kShortcutQuestion{"Vuoi aggiungere l'icona del programma sul desktop ?",
                                             "Do you want to add shortcuts ?"};
inline constexpr SetupText kDesktopShortcut{"Icona del programma sul desktop",
                                            "Shortcut on desktop"};

// Failures of the copy step.
inline constexpr char kFolderCreateFailed[] = "error creating Quorvana7 folder\nSetup failed";
// The failure texts from here to kHelpImagesFolderFailed mix languages, and each one is shown as
// it stands whatever language was chosen.
inline constexpr char kUninstallListOpenFailed[] = "Error : unable to open UnInstall_Quorvana7.txt";
inline constexpr char kUninstallerCopyFailed[] = "Error : unable to copy unistaller";
inline constexpr char kProgramCopyFailed[] =
    "Errore durante la copia dell' eseguibile \nInstallazione fallita";
inline constexpr char kProgramSettingsCopyFailed[] =
    "Errore nella creazione della cartella Quorvana7.\nInstallazione fallita";
inline constexpr char kPortSettingsCopyFailed[] =
    "Errore durante la copia dei file di configurazione (port.ini). \nInstallazione fallita";
inline constexpr char kConfigurationCopyFailed[] =
    "Errore durante la copia dei file di configurazione (instrument.ini). \nInstallazione fallita";
inline constexpr char kLibraryCopyFailed[] =
    "Errore durante la copia del file Msvcp60.dll \nInstallazione fallita.";
inline constexpr char kHelpFolderFailed[] = "Error creating Quorvana7_Help folder\nSetup failed";
inline constexpr char kHelpCopyFailed[] = "ERRPR: unable to copy Quorvana7 help";
inline constexpr char kHelpImagesFolderFailed[] =
    "Error creating Quorvana7_Help Images folder\nSetup failed";
// Its %s takes the shortcut's name or path.
inline constexpr char kShortcutFailed[] = "Error : unable to create shortcut %s";

// The command line of the installer and its uninstaller.
inline constexpr char kUsage[] =
    "usage: quorvana7-setup                      the installation wizard\n"
    "       quorvana7-setup --unattended --lang en|it --target DIR [--desktop-shortcut]\n"
    "       quorvana7-setup --uninstall DIR [--unattended]\n";
// Its %s takes the target folder; the second line tells the user that the run stopped before
// copying.
inline constexpr char kUnattendedFolderExists[] =
    "Folder already exists and is not empty: %s\nNothing was installed";
// Its %s takes the decimal count of failed steps.
inline constexpr char kUnattendedIncomplete[] = "Installation incomplete: %s step(s) failed";
// The first %s takes the folder and the second the uninstall list's file name.
inline constexpr char kNoUninstallList[] = "No installation of Quorvana7 in %s (no %s)";
// The first %s takes the path still present and the second the reason, such as a system error
// message.
inline constexpr char kNotRemoved[] = "Not removed: %s (%s)";
// %1 is a Qt argument placeholder, not a printf field, and main.cpp replaces it with the target
// folder.
inline constexpr SetupText kConfirmUninstall{"Rimuovere Quorvana7 da %1 ?",
                                             "Remove Quorvana7 from %1 ?"};
inline constexpr SetupText kUninstalled{"Quorvana7 e' stato rimosso.", "Quorvana7 was removed."};

} // namespace qv7::setup
