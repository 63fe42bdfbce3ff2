/*
 * Runs the installer as a five-page wizard: language, welcome text, install folder, copying and
 * shortcut choice. The pages share state through the sheet. The language picked on the first page
 * sets the button texts and every later page's texts. The folder page creates the InstallCopier
 * that the copy page and the last page use. The copy page starts the copier from a zero-delay
 * timer, pauses between files in a nested event loop, and then moves the wizard on by itself.
 */
#include "installer/CSetupSheet.h"

#include "common/QtText.h"
#include "installer/InstallNames.h"
#include "installer/UserFolders.h"
#include "installer/WelcomeText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qv7::setup {

namespace {

constexpr int kPauseBetweenFiles = 500;
constexpr int kPauseAtEnd = 1000;

// Source texts are decoded as UTF-8.
QString Text(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

// Spins a local event loop until the timer fires, so the window keeps repainting and taking input
// during the pause; other slots can run re-entrantly meanwhile.
void PauseFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

CSetupSheet::CSetupSheet(InstallSources sources, Prompt& prompt, QWidget* parent)
    : QWizard(parent), sources_(std::move(sources)), prompt_(prompt) {
    setWindowTitle(Text(kSheetTitle));
    setOption(QWizard::NoBackButtonOnLastPage);
    addPage(new CLanguagePage(*this));
    addPage(new CWelcomePage(*this));
    addPage(new CFolderPage(*this));
    addPage(new CCopyPage(*this));
    addPage(new CLastPage(*this));
    // Called after the pages are added, so the button texts start in English, matching the
    // preselected radio button.
    setLanguage(Language::English);
}

CSetupSheet::~CSetupSheet() = default;

void CSetupSheet::setPauses(int betweenFiles, int atEnd) {
    pauseBetweenFiles_ = betweenFiles;
    pauseAtEnd_ = atEnd;
}

void CSetupSheet::setLanguage(Language language) {
    language_ = language;
    setButtonText(QWizard::BackButton, Text(kBackButton.in(language)));
    setButtonText(QWizard::NextButton, Text(kNextButton.in(language)));
    setButtonText(QWizard::CancelButton, Text(kCancelButton.in(language)));
    setButtonText(QWizard::FinishButton, Text(kFinishButton.in(language)));
}

// Each call replaces any earlier copier, and the returned reference lasts until the next call or
// the sheet's destruction.
InstallCopier& CSetupSheet::startInstallation(const QString& folder) {
    copier_ = std::make_unique<InstallCopier>(sources_, folder.toStdString(), language_);
    return *copier_;
}

CLanguagePage::CLanguagePage(CSetupSheet& sheet) : sheet_(sheet) {
    setTitle(Text(kLanguagePageTitle));
    italian_ = new QRadioButton(Text(kItalianChoice), this);
    english_ = new QRadioButton(Text(kEnglishChoice), this);
    english_->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(italian_);
    layout->addWidget(english_);
    layout->addStretch();
}

// The choice is applied when Next is pressed, before the welcome page's initializePage reads
// language().
bool CLanguagePage::validatePage() {
    sheet_.setLanguage(english_->isChecked() ? Language::English : Language::Italian);
    return true;
}

CWelcomePage::CWelcomePage(CSetupSheet& sheet) : sheet_(sheet) {
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
}

void CWelcomePage::initializePage() {
    setTitle(Text(kSheetTitle));
    // The welcome file comes from the chosen language's folder. If it cannot be read, the page
    // shows empty text with a warning, and Next still works.
    const auto text =
        ReadWelcomeText(sheet_.sources().languageFolder(sheet_.language()) / names::kWelcomeFile);
    text_->setPlainText(text ? ToQString(*text) : QString());
    if (!text)
        sheet_.prompt().message(kWelcomeOpenError, PromptIcon::Exclamation);
}

CFolderPage::CFolderPage(CSetupSheet& sheet) : sheet_(sheet) {
    prompt_ = new QLabel(this);
    folder_ = new QLineEdit(QString::fromStdString(DefaultInstallFolder().string()), this);
    browse_ = new QPushButton(this);
    auto* row = new QHBoxLayout;
    row->addWidget(folder_);
    row->addWidget(browse_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addLayout(row);
    layout->addStretch();
    connect(browse_, &QPushButton::clicked, this, [this] {
        const QString chosen =
            QFileDialog::getExistingDirectory(this, Text(kBrowseTitle), folder_->text());
        if (!chosen.isEmpty())
            folder_->setText(chosen);
    });
}

void CFolderPage::initializePage() {
    const Language language = sheet_.language();
    setTitle(Text(kSheetTitle));
    prompt_->setText(Text(kFolderPrompt.in(language)));
    browse_->setText(Text(kBrowseButton.in(language)));
}

// A blank folder keeps the wizard on this page without any message.
bool CFolderPage::validatePage() {
    const QString folder = folder_->text().trimmed();
    if (folder.isEmpty())
        return false;
    switch (CreateInstallFolder(folder.toStdString())) {
    case FolderCreation::Created:
        break;
    // Going on into an existing folder needs the user's consent; declining stays on this page.
    case FolderCreation::Exists:
        if (!sheet_.prompt().askYesNo(kFolderExists.in(sheet_.language()), kSheetTitle))
            return false;
        break;
    // If the folder cannot be created, the whole wizard is cancelled.
    case FolderCreation::Failed:
        sheet_.prompt().message(kFolderCreateFailed, PromptIcon::Stop);
        sheet_.reject();
        return false;
    }
    // The copier is created only after the checks above pass, so the copy page has one whenever
    // this page was left by Next.
    sheet_.startInstallation(folder);
    return true;
}

CCopyPage::CCopyPage(CSetupSheet& sheet) : sheet_(sheet) {
    caption_ = new QLabel(this);
    progress_ = new QProgressBar(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    layout->addWidget(progress_);
    layout->addStretch();
}

void CCopyPage::initializePage() {
    setTitle(Text(kSheetTitle));
    done_ = false;
    // Once files are being copied, the way back and out is closed.
    sheet_.button(QWizard::CancelButton)->setEnabled(false);
    sheet_.button(QWizard::BackButton)->setEnabled(false);
    caption_->setText(Text(kCopying.in(sheet_.language())));
    // The zero timer lets the page show before the blocking copy begins.
    QTimer::singleShot(0, this, [this] { run(); });
}

void CCopyPage::run() {
    InstallCopier* copier = sheet_.copier();
    // Without a copier nothing is copied and the page is never marked done.
    if (!copier)
        return;
    // The bar gets one step more than the copier's count, and that step is filled only after copy
    // returns. For example, 10 copier steps give a range of 0 to 11: advanced reaches 10, and the
    // final fill sets 11.
    progress_->setRange(0, copier->stepCount() + 1);
    progress_->setValue(0);
    copier->copy(*this);
    PauseFor(sheet_.pauseAtEnd());
    progress_->setValue(progress_->maximum());
    PauseFor(sheet_.pauseAtEnd());
    done_ = true;
    emit completeChanged();
    // The wizard advances on its own, with no click.
    sheet_.next();
}

// An empty caption leaves the previous one showing; any other is appended to the language's
// copying text.
void CCopyPage::copying(const std::string& caption) {
    if (!caption.empty())
        caption_->setText(Text(kCopying.in(sheet_.language())) + QString::fromStdString(caption));
}

// Called by the copier for each step; the pause gives every file a visible tick on the bar.
void CCopyPage::advanced() {
    progress_->setValue(progress_->value() + 1);
    PauseFor(sheet_.pauseBetweenFiles());
}

// The failure is only shown; whether copying goes on is up to the copier.
void CCopyPage::failed(const std::string& message) {
    sheet_.prompt().message(message, PromptIcon::Exclamation);
}

CLastPage::CLastPage(CSetupSheet& sheet) : sheet_(sheet) {
    question_ = new QLabel(this);
    desktop_ = new QCheckBox(this);
    desktop_->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question_);
    layout->addWidget(desktop_);
    layout->addStretch();
    setFinalPage(true);
}

void CLastPage::initializePage() {
    const Language language = sheet_.language();
    setTitle(Text(kSheetTitle));
    question_->setText(Text(kShortcutQuestion.in(language)));
    desktop_->setText(Text(kDesktopShortcut.in(language)));
    // Cancel is disabled again on the last page, as it was on the copy page.
    sheet_.button(QWizard::CancelButton)->setEnabled(false);
}

// Finish hands the shortcut choice to the copier's finish; without a copier this step is skipped.
bool CLastPage::validatePage() {
    if (InstallCopier* copier = sheet_.copier())
        copier->finish(desktop_->isChecked(), *this);
    return true;
}

void CLastPage::failed(const std::string& message) {
    sheet_.prompt().message(message, PromptIcon::Exclamation);
}

} // namespace qv7::setup
