#pragma once
// The import's wait window: one step of its bar per file, and the file being imported.

#include <QDialog>

#include <string>

class QLabel;
class QProgressBar;

namespace qv7 {

class CWaitImportDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CWaitImportDlg(QWidget* parent = nullptr);

    void setFileCount(int count);
    void setText(const std::string& text);
    void step();
    int position() const;

  private:
    QLabel* text_;
    QProgressBar* progress_;
};

} // namespace qv7
