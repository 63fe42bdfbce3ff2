#include "app/CQuorvana7View.h"

#include "app/AppTexts.h"
#include "app/QtText.h"

#include "analysis/DataDocument.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qv7 {

CQuorvana7View::CQuorvana7View(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CQuorvana7View"));

    auto* layout = new QVBoxLayout(this);
    product_ = new QLabel(ToQString(texts::kProductName), this);
    QFont big = product_->font();
    big.setPointSizeF(big.pointSizeF() * 2.5);
    big.setBold(true);
    product_->setFont(big);
    product_->setAlignment(Qt::AlignCenter);

    // Without a report or an instrument the view would be a blank area; a first-time user
    // gets told where to begin instead.
    emptyHint_ = new QLabel(ToQString(texts::kEmptyViewHint), this);
    emptyHint_->setAlignment(Qt::AlignCenter);
    emptyHint_->setWordWrap(true);
    emptyHint_->setForegroundRole(QPalette::PlaceholderText);

    summary_ = new QPlainTextEdit(this);
    summary_->setObjectName(QStringLiteral("documentSummary"));
    summary_->setReadOnly(true);
    summary_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    summary_->hide();

    layout->addStretch(1);
    layout->addWidget(product_);
    layout->addWidget(emptyHint_);
    layout->addWidget(summary_, 100);
    layout->addStretch(2);
}

void CQuorvana7View::showDocument(const DataDocument& doc) {
    QString text = QStringLiteral("%1\n\n").arg(ToQString(doc.filePath));
    for (const auto& row : doc.listRows())
        text += ToQString(row) + QLatin1Char('\n');
    const ReportSummary& s = doc.summary;
    text += QStringLiteral("\nStart: %1\nStop: %2\nSampling interval: %3\nSamples: %4\n\n")
                .arg(ToQString(s.start), ToQString(s.stop), ToQString(s.samplingInterval))
                .arg(s.sampleCount);
    const auto& names = doc.instrument.GetChannelNames();
    for (std::size_t c = 0; c < s.channels.size(); ++c) {
        const ChannelSummary& ch = s.channels[c];
        text +=
            QStringLiteral("%1  max %2  min %3  avg %4  %5\n")
                .arg(ToQString(c < names.size() ? names[c] : std::string()), ToQString(ch.maximum),
                     ToQString(ch.minimum), ToQString(ch.average), ToQString(ch.sensor));
    }
    summary_->setPlainText(text);
    product_->hide();
    emptyHint_->hide();
    summary_->show();
}

void CQuorvana7View::clearDocument() {
    summary_->clear();
    summary_->hide();
    product_->show();
    emptyHint_->show();
}

QString CQuorvana7View::documentText() const {
    return summary_->toPlainText();
}

} // namespace qv7
