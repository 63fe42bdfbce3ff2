#pragma once
// The handbook window: a modeless browser over the handbook pages in the workspace. A
// page that is not there is explained in the window rather than left blank, since the
// handbook is where a lost user turns first.

#include <QDialog>

class QTextBrowser;

namespace qv7 {

class CHandbookDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CHandbookDlg(QWidget* parent = nullptr);

    // Shows the page at absolutePath; relativePath is what the settings file named, empty
    // when it names none, and is what the user is told about when the page is missing.
    void showPage(const QString& absolutePath, const QString& relativePath);

    QTextBrowser* browser() const { return browser_; }
    // Whether the window shows the message about a missing page instead of the handbook.
    bool showsMissingPage() const { return missing_; }

  private:
    QTextBrowser* browser_ = nullptr;
    bool missing_ = false;
};

} // namespace qv7
