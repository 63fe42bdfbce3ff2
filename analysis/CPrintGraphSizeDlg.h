#pragma once
// "Print Graph Setting...": the printed graph's size, AUTO (the printable page) or CUSTOM
// (length and width in printer units).

#include "analysis/PrintGraphSettings.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace qv7 {

class CPrintGraphSizeDlg : public QDialog {
    Q_OBJECT

  public:
    CPrintGraphSizeDlg(const PrintGraphSize& size, QWidget* parent = nullptr);

    PrintGraphSize size() const;

    QRadioButton* autoButton() const { return auto_; }
    QRadioButton* customButton() const { return custom_; }
    QLineEdit* lengthEdit() const { return length_; }
    QLineEdit* widthEdit() const { return width_; }

  private:
    QRadioButton* auto_;
    QRadioButton* custom_;
    QLineEdit* length_;
    QLineEdit* width_;
};

} // namespace qv7
