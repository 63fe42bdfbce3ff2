#pragma once
// The installation wizard: language, welcome, folder, copy and last page, in Italian or
// English as chosen on the first page. The work itself is InstallCopier's; the pages
// only show it and collect the choices.

#include "common/Prompt.h"
#include "installer/InstallCopier.h"
#include "installer/InstallSources.h"
#include "installer/SetupTexts.h"

#include <QWizard>
#include <QWizardPage>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace qv7::setup {

class CSetupSheet : public QWizard {
    Q_OBJECT
  public:
    // Messages and questions go through prompt.
    CSetupSheet(InstallSources sources, Prompt& prompt, QWidget* parent = nullptr);
    ~CSetupSheet() override;

    Prompt& prompt() { return prompt_; }
    // The pauses that let a user follow the copy, in milliseconds; tests go without.
    void setPauses(int betweenFiles, int atEnd);
    int pauseBetweenFiles() const { return pauseBetweenFiles_; }
    int pauseAtEnd() const { return pauseAtEnd_; }

    Language language() const { return language_; }
    void setLanguage(Language language);
    const InstallSources& sources() const { return sources_; }
    // The copy of the chosen folder; made when the folder has been accepted.
    InstallCopier& startInstallation(const QString& folder);
    InstallCopier* copier() { return copier_.get(); }

  private:
    InstallSources sources_;
    Prompt& prompt_;
    Language language_ = Language::English;
    int pauseBetweenFiles_ = 500;
    int pauseAtEnd_ = 1000;
    std::unique_ptr<InstallCopier> copier_;
};

class CLanguagePage : public QWizardPage {
    Q_OBJECT
  public:
    explicit CLanguagePage(CSetupSheet& sheet);
    bool validatePage() override;

  private:
    CSetupSheet& sheet_;
    QRadioButton* italian_;
    QRadioButton* english_;
};

class CWelcomePage : public QWizardPage {
    Q_OBJECT
  public:
    explicit CWelcomePage(CSetupSheet& sheet);
    void initializePage() override;

  private:
    CSetupSheet& sheet_;
    QPlainTextEdit* text_;
};

class CFolderPage : public QWizardPage {
    Q_OBJECT
  public:
    explicit CFolderPage(CSetupSheet& sheet);
    void initializePage() override;
    // Creates the folder; an existing one only when the user agrees to overwrite it.
    bool validatePage() override;

  private:
    CSetupSheet& sheet_;
    QLabel* prompt_;
    QLineEdit* folder_;
    QPushButton* browse_;
};

class CCopyPage : public QWizardPage, private InstallObserver {
    Q_OBJECT
  public:
    explicit CCopyPage(CSetupSheet& sheet);
    void initializePage() override;
    bool isComplete() const override { return done_; }

  private:
    void run();
    void copying(const std::string& caption) override;
    void advanced() override;
    void failed(const std::string& message) override;

    CSetupSheet& sheet_;
    QLabel* caption_;
    QProgressBar* progress_;
    bool done_ = false;
};

class CLastPage : public QWizardPage, private InstallObserver {
    Q_OBJECT
  public:
    explicit CLastPage(CSetupSheet& sheet);
    void initializePage() override;
    // Finish: the desktop shortcut and the attribute step.
    bool validatePage() override;

  private:
    void copying(const std::string&) override {}
    void advanced() override {}
    void failed(const std::string& message) override;

    CSetupSheet& sheet_;
    QLabel* question_;
    QCheckBox* desktop_;
};

// Waits, keeping the window alive; the pauses let a user follow the copy.
void PauseFor(int milliseconds);

} // namespace qv7::setup
