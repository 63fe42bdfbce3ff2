#pragma once
// "Graph time format": how the time ruler labels its ticks.

#include "analysis/GraphTimeFormat.h"

#include <QDialog>

class QRadioButton;

namespace qv7 {

constexpr int kGraphTimeFormatDlgId = 350;

class CGraphTimeFormatDlg : public QDialog {
    Q_OBJECT
  public:
    CGraphTimeFormatDlg(GraphTimeFormat current, QWidget* parent = nullptr);

    GraphTimeFormat Format() const;
    QRadioButton* Button(GraphTimeFormat format) const {
        return buttons_[static_cast<int>(format)];
    }

  private:
    QRadioButton* buttons_[3];
};

} // namespace qv7
