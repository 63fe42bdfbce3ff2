#pragma once
// The about box: product name, version and what the program is for.

#include <QDialog>

namespace qv7 {

class CAboutDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    // "Version x.y.z", from the build.
    static QString versionText();
};

} // namespace qv7
