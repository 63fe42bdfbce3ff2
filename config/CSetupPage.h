#pragma once
// One page of the setup sheet. A page keeps only its controls' values: it fills them
// from the blocks when it becomes active and writes them into the new block when it is
// left; the sheet asks, and a page may refuse to be left.

#include <QWidget>

namespace qv7 {

struct SetupBlock;
class SetupSheetHost;

// What every page works on; the blocks outlive the sheet.
struct SetupPageContext {
    SetupBlock& current;  // as last read; only the alarm pages change it (alarm status)
    SetupBlock& newBlock; // what "Apply All" sends
    int kind;             // instrument kind
    SetupSheetHost& host;
};

class CSetupPage : public QWidget {
    Q_OBJECT
  public:
    CSetupPage(const SetupPageContext& context, QWidget* parent = nullptr);

    // Loads the controls from the blocks.
    virtual void OnSetActive() = 0;
    // Stores the controls into the new block; false keeps the page (and the sheet) open.
    virtual bool OnKillActive() { return true; }

  protected:
    SetupPageContext context_;
};

} // namespace qv7
