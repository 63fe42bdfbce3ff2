#include "config/CAlarm_ND_PropPage.h"

#include <QKeyEvent>

namespace qv7 {

CAlarm_ND_PropPage::CAlarm_ND_PropPage(const SetupPageContext& context, QWidget* parent)
    : CAlarmPropPage(context, parent) {}

void CAlarm_ND_PropPage::keyPressEvent(QKeyEvent* event) {
    // Swallowed here, before the sheet's default button sees it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    CAlarmPropPage::keyPressEvent(event);
}

} // namespace qv7
