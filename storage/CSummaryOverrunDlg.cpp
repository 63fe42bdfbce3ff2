/*
 * Shows the overrun events in a two-column list under a count label, with an OK button that closes
 * the dialog. Each event line is split at its first semicolon into a date column and an
 * elapsed-time column.
 */
#include "storage/CSummaryOverrunDlg.h"

#include "common/QtText.h"
#include "common/TextTrim.h"
#include "storage/SampleRecords.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qv7 {

namespace {
constexpr char kTitle[] = "Overrun Info";
constexpr char kCountFormat[] = "Overrun events: %1";
constexpr char kDateColumn[] = "Date Event";
constexpr char kElapsedColumn[] = "Elapsed time";
} // namespace

// Splits at the first ';' only, so "12:00 ; 3 s ; x" gives "12:00" and "3 s ; x". A line without
// ';' becomes a trimmed date with an empty elapsed text.
std::pair<std::string, std::string> SplitOverrunEvent(const std::string& line) {
    const auto semicolon = line.find(';');
    if (semicolon == std::string::npos)
        return {std::string(Trim(line)), {}};
    return {std::string(Trim(std::string_view(line).substr(0, semicolon))),
            std::string(Trim(std::string_view(line).substr(semicolon + 1)))};
}

CSummaryOverrunDlg::CSummaryOverrunDlg(const COverrunSummary& events, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(kTitle));
    // The label shows events.count as given, while the rows below are one per entry of
    // events.lines.
    count_ = new QLabel(QString::fromLatin1(kCountFormat).arg(events.count), this);
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setColumnCount(2);
    list_->setHeaderLabels({QString::fromLatin1(kDateColumn), QString::fromLatin1(kElapsedColumn)});
    list_->setColumnWidth(0, kDateWidth);
    list_->setColumnWidth(1, kElapsedWidth);
    // One row per line, in the order the lines come.
    for (const std::string& line : events.lines) {
        const auto [date, elapsed] = SplitOverrunEvent(line);
        auto* row = new QTreeWidgetItem(list_);
        row->setText(0, ToQString(date));
        row->setText(1, ToQString(elapsed));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(count_);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

} // namespace qv7
