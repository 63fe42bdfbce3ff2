/*
 * Keeps a lit flag and repaints only when it changes. flash lights the lamp and arms a single-shot
 * timer whose timeout turns it dark again.
 */
#include "config/CLed.h"

#include <QPainter>
#include <QTimer>

namespace qv7 {

CLed::CLed(QColor colour, QWidget* parent)
    : QWidget(parent), colour_(colour), flashTimer_(new QTimer(this)) {
    flashTimer_->setSingleShot(true);
    connect(flashTimer_, &QTimer::timeout, this, [this] { setLit(false); });
    setMinimumSize(sizeHint());
}

void CLed::setLit(bool lit) {
    if (lit == lit_)
        return;
    lit_ = lit;
    update();
}

void CLed::flash(int ms) {
    setLit(true);
    // Starting the timer again during a flash restarts the countdown, so the lamp stays lit ms
    // from the latest call.
    flashTimer_->start(ms);
}

void CLed::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Subtracting 2 leaves room for the 1-pixel outline; in a 16x16 widget the lamp is 14 pixels
    // across and centred.
    const int side = std::min(width(), height()) - 2;
    const QRectF lamp((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(lit_ ? colour_ : colour_.darker(400));
    painter.drawEllipse(lamp);
}

} // namespace qv7
