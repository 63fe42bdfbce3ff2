#pragma once
// "Setup Instrument": the five setup pages over the current and the new setup block.
// exec() returns Accepted for "Apply All"; the caller then sends the new block. On
// Cancel the new block keeps what the pages already left stored in it.

#include <QDialog>

#include <vector>

class QPushButton;
class QTabWidget;

namespace qv7 {

class CSetupPage;
class SetupSheetHost;
struct SetupBlock;

class CSetupPropSheet : public QDialog {
    Q_OBJECT
  public:
    enum PageIndex { kCurrentSettingsPage, kInfoPage, kDatePage, kAlarmPage, kOptionPage };

    // Builds the page family of the kind (the "_ND" pages for kind 3) with the current
    // settings page active. The blocks and the host must outlive the sheet.
    CSetupPropSheet(SetupBlock& current, SetupBlock& newBlock, int kind, SetupSheetHost& host,
                    QWidget* parent = nullptr);

    QTabWidget* tabWidget() const { return tabs_; }
    CSetupPage* page(int index) const;
    int activePage() const { return active_; }
    // Leaves the active page for index; false (and the page stays) when it refuses.
    bool setActivePage(int index);

    QPushButton* applyAllButton() const { return applyAll_; }
    QPushButton* cancelButton() const { return cancel_; }

    // "Apply All": the active page stores its controls; a page that refuses keeps the
    // sheet open.
    void accept() override;

  private:
    void onTabChanged(int index);

    QTabWidget* tabs_;
    QPushButton* applyAll_;
    QPushButton* cancel_;
    std::vector<CSetupPage*> pages_;
    int active_ = 0;
    bool reverting_ = false;
};

} // namespace qv7
