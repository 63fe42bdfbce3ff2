#include "app/CQuorvana7View.h"

#include "app/AppTexts.h"
#include "app/QtText.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qv7 {

CQuorvana7View::CQuorvana7View(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CQuorvana7View"));

    auto* layout = new QVBoxLayout(this);
    auto* product = new QLabel(ToQString(texts::kProductName), this);
    QFont big = product->font();
    big.setPointSizeF(big.pointSizeF() * 2.5);
    big.setBold(true);
    product->setFont(big);
    product->setAlignment(Qt::AlignCenter);

    // Without a report or an instrument the view would be a blank area; a first-time user
    // gets told where to begin instead.
    emptyHint_ = new QLabel(ToQString(texts::kEmptyViewHint), this);
    emptyHint_->setAlignment(Qt::AlignCenter);
    emptyHint_->setWordWrap(true);
    emptyHint_->setForegroundRole(QPalette::PlaceholderText);

    layout->addStretch(1);
    layout->addWidget(product);
    layout->addWidget(emptyHint_);
    layout->addStretch(2);
}

} // namespace qv7
