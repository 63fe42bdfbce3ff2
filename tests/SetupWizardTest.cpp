// The installation wizard on Qt's offscreen platform, page by page as a user goes
// through it, with a scripted prompt in place of its message boxes.

#include "TempDir.h"

#include "common/ScriptedPrompt.h"
#include "installer/CSetupSheet.h"
#include "installer/InstallNames.h"
#include "installer/SetupTexts.h"
#include "installer/UninstallList.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qv7::setup {
namespace {

namespace fs = std::filesystem;

// Returns the first descendant of the given type whose text equals the given text exactly, or null
// when none matches.
template <typename W> W* Find(QWidget* page, const QString& text) {
    for (W* widget : page->findChildren<W*>())
        if (widget->text() == text)
            return widget;
    return nullptr;
}

// SetUp builds a small installation source under a unique temporary folder and points HOME into
// it. It then builds the wizard over the bin, lib and data folders with a scripted prompt. Only
// the data folder's ITA subfolder has a welcome text and the help pages.
class SetupWizard : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::UniqueTempDir("qv7_setup_wizard");
        // A small installation source: the programs, the module and the data folder.
        for (const char* name : {names::kUninstaller, names::kProgram, names::kCommandLine})
            write(dir_ / "bin" / name, "program");
        write(dir_ / "lib" / names::kGraphModule, "module");
        for (const char* name :
             {"Quorvana7.ini", "port.ini", "MFC_42.DLL", "Instr_ContMem.txt", names::kIcon})
            write(dir_ / "data" / name, name);
        write(dir_ / "data" / "ITA" / "Welcome.txt", "Benvenuti\r\nin Quorvana7\r\n");
        write(dir_ / "data" / "ITA" / "Help_Quorvana7" / "HomeQV7.htm", "<html></html>");
        write(dir_ / "data" / "ITA" / "Help_Quorvana7" / "Images" / "Image001.jpg", "jpg");
        // HOME inside the temporary folder, with the XDG variables unset, puts the default install
        // folder and the desktop shortcut under the test's own tree.
        home_ = dir_ / "home";
        ::setenv("HOME", home_.c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("XDG_CONFIG_HOME");
        sheet_ = std::make_unique<CSetupSheet>(
            InstallSources{dir_ / "bin", dir_ / "lib", dir_ / "data"}, prompt_);
        sheet_->setPauses(0, 0);
        sheet_->show();
    }
    void TearDown() override {
        // The wizard is destroyed before its source folders are removed.
        sheet_.reset();
        fs::remove_all(dir_);
    }
    void write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        // Binary mode keeps the "\r\n" endings exactly as written, so the welcome page's own
        // conversion to "\n" can be checked.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    QString button(QWizard::WizardButton which) { return sheet_->button(which)->text(); }

    fs::path dir_;
    fs::path home_;
    ScriptedPrompt prompt_;
    std::unique_ptr<CSetupSheet> sheet_;
};

TEST_F(SetupWizard, InstallsInItalianWithTheDesktopShortcut) {
    EXPECT_EQ(sheet_->windowTitle(), "Quorvana7 Setup");
    EXPECT_EQ(sheet_->currentPage()->title(), "Seleziona Lingua \\ Select Language");
    Find<QRadioButton>(sheet_->currentPage(), "Italiano")->setChecked(true);
    // Choosing Italian switches the button texts and loads the Italian welcome text.
    sheet_->next();
    EXPECT_EQ(button(QWizard::BackButton), "Indietro");
    EXPECT_EQ(button(QWizard::NextButton), "Avanti");
    EXPECT_EQ(button(QWizard::CancelButton), "Annulla");
    EXPECT_EQ(sheet_->currentPage()->findChild<QPlainTextEdit*>()->toPlainText(),
              "Benvenuti\nin Quorvana7\n");

    sheet_->next();
    QWidget* folderPage = sheet_->currentPage();
    EXPECT_NE(Find<QLabel>(folderPage, "Premere il pulsante AVANTI per installare Quorvana7 su"),
              nullptr);
    EXPECT_NE(Find<QPushButton>(folderPage, "Cambia..."), nullptr);
    auto* folder = folderPage->findChild<QLineEdit*>();
    // The default target is Quorvana7 under HOME.
    EXPECT_EQ(folder->text().toStdString(), (home_ / "Quorvana7").string());

    // An existing folder, and No to overwriting it: nothing happens, the page stays.
    const fs::path existing = dir_ / "existing";
    write(existing / "port.ini", "mine");
    folder->setText(QString::fromStdString(existing.string()));
    // No to overwriting leaves the wizard on the folder page and the existing folder untouched.
    // Its only entry is still port.ini.
    prompt_.answers = {false};
    sheet_->next();
    EXPECT_EQ(sheet_->currentPage(), folderPage);
    ASSERT_EQ(prompt_.texts(),
              std::vector<std::string>{"La cartella scelta esiste gia'.Vuoi sovrascriverla ?"});
    EXPECT_EQ(fs::directory_iterator(existing)->path().filename(), "port.ini");

    const fs::path target = dir_ / "Q7";
    folder->setText(QString::fromStdString(target.string()));
    sheet_->next();
    // Cancel is off while the copy runs.
    EXPECT_FALSE(sheet_->button(QWizard::CancelButton)->isEnabled());
    // The copy page moves on to the last page by itself once the copy is done.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sheet_->currentPage() != folderPage && sheet_->currentPage()->isFinalPage(); },
        20000));
    QWidget* last = sheet_->currentPage();
    EXPECT_NE(Find<QLabel>(last, "Vuoi aggiungere l'icona del programma sul desktop ?"), nullptr);
    auto* desktop = Find<QCheckBox>(last, "Icona del programma sul desktop");
    ASSERT_NE(desktop, nullptr);
    EXPECT_TRUE(desktop->isChecked());
    EXPECT_EQ(button(QWizard::FinishButton), "Fine");
    // The overwrite question is the only prompt of the whole run; on failure the last text shown
    // is printed.
    EXPECT_EQ(prompt_.shown.size(), 1u) << prompt_.texts().back();

    sheet_->button(QWizard::FinishButton)->click();
    EXPECT_EQ(sheet_->result(), QDialog::Accepted);
    // The uninstall list begins with the uninstaller in the target and ends with the desktop
    // shortcut, and every path it lists must exist.
    const auto listed = ReadUninstallList(target / names::kUninstallList);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front(), target / names::kUninstaller);
    EXPECT_EQ(listed.back(), home_ / "Desktop" / names::kProgramShortcut);
    for (const auto& path : listed)
        EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_TRUE(fs::exists(target / "Help_Quorvana7" / "Images" / "Image001.jpg"));
}

// The source has no English welcome text, so the page reports it through the prompt and the wizard
// still goes on.
TEST_F(SetupWizard, EnglishWithoutAWelcomeTextSaysSoAndGoesOn) {
    Find<QRadioButton>(sheet_->currentPage(), "English")->setChecked(true);
    sheet_->next();
    EXPECT_EQ(button(QWizard::NextButton), "Next");
    EXPECT_EQ(button(QWizard::BackButton), "Back");
    EXPECT_EQ(button(QWizard::CancelButton), "Cancel");
    EXPECT_EQ(prompt_.texts(), std::vector<std::string>{"Error:Unable to open Wellcome.txt file"});
    sheet_->next();
    EXPECT_NE(Find<QLabel>(sheet_->currentPage(), "Click NEXT button to install Quorvana7 on"),
              nullptr);
    EXPECT_NE(Find<QPushButton>(sheet_->currentPage(), "Browse..."), nullptr);
}

} // namespace
} // namespace qv7::setup
