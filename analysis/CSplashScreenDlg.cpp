/*
 * A frameless splash widget that shows the product name in bold at three times the default point
 * size, centred with a 40-pixel margin. showSplash shows and raises it and starts a single-shot
 * timer whose timeout hides it kShowMilliseconds later.
 */
#include "analysis/CSplashScreenDlg.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qv7 {

namespace {
constexpr char kProductName[] = "Quorvana7";
} // namespace

CSplashScreenDlg::CSplashScreenDlg(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    // The main window keeps the keyboard while the splash is up.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* label = new QLabel(QString::fromLatin1(kProductName), this);
    QFont font = label->font();
    font.setPointSize(font.pointSize() * 3);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setMargin(40);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);

    timer_.setSingleShot(true);
    timer_.setInterval(kShowMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
}

void CSplashScreenDlg::showSplash() {
    show();
    raise();
    // QTimer::start restarts a timer that is already running, so a repeated call keeps the splash
    // up for a full interval from that call.
    timer_.start();
}

} // namespace qv7
