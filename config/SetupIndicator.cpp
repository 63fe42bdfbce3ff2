/*
 * Paints a round lamp: a fixed-size QLabel whose style sheet fills it with the on colour or grey,
 * with a matching "On"/"Off" tooltip.
 */
#include "config/SetupIndicator.h"

namespace qv7 {

namespace {
constexpr int kDiameter = 14;
const QColor kOffColour(96, 96, 96);
} // namespace

SetupIndicator::SetupIndicator(QColor onColour, QWidget* parent)
    : QLabel(parent), onColour_(onColour) {
    setFixedSize(kDiameter, kDiameter);
    setOn(false);
}

void SetupIndicator::setOn(bool on) {
    // A call with the current state returns here without restyling.
    if (on == on_)
        return;
    on_ = on;
    const QColor fill = on ? onColour_ : kOffColour;
    setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #303030; "
                                 "border-radius: %2px;")
                      .arg(fill.name())
                      .arg(kDiameter / 2));
    setToolTip(on ? QStringLiteral("On") : QStringLiteral("Off"));
}

} // namespace qv7
