/*
 * Tabbed "Setup Instrument" dialog with five pages; kind kKindKX410 selects the three-channel page
 * classes. Every page gets the same SetupPageContext. The sheet tracks the active page itself. On
 * a tab change it first lets the old page store its controls through OnKillActive, then loads the
 * new page with OnSetActive, and switches the tab back if the old page refuses. "Apply All" runs
 * the same store step on the active page before accepting.
 */
#include "config/CSetupPropSheet.h"

#include "comm/CMLInstrument.h"
#include "config/CAlarmPropPage.h"
#include "config/CAlarm_ND_PropPage.h"
#include "config/CCurSettingPropPage.h"
#include "config/CCurSetting_ND_PropPage.h"
#include "config/CDatePropPage.h"
#include "config/CInfoPropPage.h"
#include "config/COptionPropPage.h"
#include "config/COption_ND_PropPage.h"
#include "config/SetupPageTexts.h"
#include "config/SetupQtConvert.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qv7 {

namespace {
using setup_qt::Text;
namespace t = setup_texts;

constexpr int kTabIconSize = 13;
} // namespace

CSetupPropSheet::CSetupPropSheet(SetupBlock& current, SetupBlock& newBlock, int kind,
                                 SetupSheetHost& host, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(Text(t::kSheetCaption));
    const SetupPageContext context{current, newBlock, kind, host};
    const bool threeChannel = kind == kKindKX410;

    tabs_ = new QTabWidget(this);
    tabs_->setIconSize(QSize(kTabIconSize, kTabIconSize));
    // Pages are pushed in the same order as the tabs are added. That keeps a pages_ index equal to
    // the tab index and to the PageIndex enum.
    auto add = [this](CSetupPage* page, std::string_view title, QStyle::StandardPixmap icon) {
        pages_.push_back(page);
        tabs_->addTab(page, style()->standardIcon(icon), Text(title));
    };
    if (threeChannel)
        add(new CCurSetting_ND_PropPage(context), t::kTabCurrentSettings, QStyle::SP_ComputerIcon);
    else
        add(new CCurSettingPropPage(context), t::kTabCurrentSettings, QStyle::SP_ComputerIcon);
    add(new CInfoPropPage(context), t::kTabInfo, QStyle::SP_FileDialogInfoView);
    add(new CDatePropPage(context), t::kTabDate, QStyle::SP_BrowserReload);
    if (threeChannel)
        add(new CAlarm_ND_PropPage(context), t::kTabAlarms, QStyle::SP_MessageBoxWarning);
    else
        add(new CAlarmPropPage(context), t::kTabAlarms, QStyle::SP_MessageBoxWarning);
    if (threeChannel)
        add(new COption_ND_PropPage(context), t::kTabOption, QStyle::SP_FileDialogDetailedView);
    else
        add(new COptionPropPage(context), t::kTabOption, QStyle::SP_FileDialogDetailedView);

    auto* buttons = new QDialogButtonBox(this);
    applyAll_ = buttons->addButton(Text(t::kApplyAll), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(Text(t::kCancel), QDialogButtonBox::RejectRole);
    applyAll_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSetupPropSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSetupPropSheet::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);

    // The first page is loaded by hand before currentChanged is connected. Connecting afterwards
    // keeps this setCurrentIndex from reaching onTabChanged.
    tabs_->setCurrentIndex(kCurrentSettingsPage);
    active_ = kCurrentSettingsPage;
    pages_[kCurrentSettingsPage]->OnSetActive();
    connect(tabs_, &QTabWidget::currentChanged, this, &CSetupPropSheet::onTabChanged);
}

CSetupPage* CSetupPropSheet::page(int index) const {
    return index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[index] : nullptr;
}

bool CSetupPropSheet::setActivePage(int index) {
    if (!page(index))
        return false;
    tabs_->setCurrentIndex(index);
    // setCurrentIndex delivers currentChanged synchronously, so onTabChanged has already run here.
    // If the old page refused, active_ is unchanged and the result is false. Asking for the page
    // that is already active returns true.
    return active_ == index;
}

void CSetupPropSheet::onTabChanged(int index) {
    // reverting_ ignores the currentChanged raised by the switch back below. Without it,
    // OnKillActive would run again on the page that just refused.
    if (reverting_ || index == active_ || !page(index))
        return;
    if (!pages_[active_]->OnKillActive()) {
        reverting_ = true;
        tabs_->setCurrentIndex(active_);
        reverting_ = false;
        return;
    }
    // For example, moving from page 0 to page 3 first stores page 0 into the blocks, then loads
    // page 3 from them.
    active_ = index;
    pages_[active_]->OnSetActive();
}

void CSetupPropSheet::accept() {
    // Only the active page stores here, because the other pages stored their controls when they
    // were left.
    if (!pages_[active_]->OnKillActive())
        return;
    QDialog::accept();
}

} // namespace qv7
