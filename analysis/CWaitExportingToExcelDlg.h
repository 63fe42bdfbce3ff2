#pragma once
// "Export to excel": tells the user that a long export runs. Modeless, created once by
// the window and shown again for every export; it stays until the user closes it.

#include <QDialog>

namespace qv7 {

class CWaitExportingToExcelDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CWaitExportingToExcelDlg(QWidget* parent = nullptr);
};

} // namespace qv7
