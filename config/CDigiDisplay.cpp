/*
 * Paints text_ right-aligned in colour_ on a black background, using the bold system fixed font.
 * Both setters repaint through update(); setText does so only when the text actually changes.
 */
#include "config/CDigiDisplay.h"

#include <QFontDatabase>
#include <QPainter>

namespace qv7 {

CDigiDisplay::CDigiDisplay(QWidget* parent) : QWidget(parent) {
    // The widget never shrinks below its own size hint.
    setMinimumSize(sizeHint());
}

void CDigiDisplay::setColour(QColor colour) {
    colour_ = colour;
    update();
}

void CDigiDisplay::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    update();
}

void CDigiDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(true);
    // The font is two thirds of the widget height, at least 10 px. For example, a height of 30
    // gives 20 px, and a height of 12 gives 8, raised to 10.
    font.setPixelSize(std::max(10, height() * 2 / 3));
    painter.setFont(font);
    painter.setPen(colour_);
    painter.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text_);
}

} // namespace qv7
