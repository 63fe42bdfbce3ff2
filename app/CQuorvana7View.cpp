#include "app/CQuorvana7View.h"

#include "analysis/CGraphWnd.h"
#include "analysis/CSplashScreenDlg.h"
#include "analysis/ChannelListRows.h"
#include "analysis/DataDocument.h"
#include "analysis/DataTableModel.h"
#include "app/AppTexts.h"
#include "app/QtText.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qv7 {

namespace {
const char* const kChannelColumns[] = {"",    "Channel", "Sampling interval", "Max", "Min",
                                       "Avg", "Sensor",  "Parameter"};
} // namespace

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

    static const std::vector<CDataItem> kNoRows;
    data_ = new QSplitter(Qt::Horizontal, this);
    auto* lists = new QSplitter(Qt::Vertical, data_);
    reports_ = new QListWidget(lists);
    reports_->setObjectName(QStringLiteral("reportList"));
    channels_ = new QTableWidget(0, 8, lists);
    channels_->setObjectName(QStringLiteral("channelList"));
    QStringList headers;
    for (const char* h : kChannelColumns)
        headers << QString::fromLatin1(h);
    channels_->setHorizontalHeaderLabels(headers);
    channels_->verticalHeader()->hide();
    channels_->setSelectionBehavior(QAbstractItemView::SelectRows);
    channels_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stack_ = new QStackedWidget(data_);
    table_ = new QTableView(stack_);
    table_->setObjectName(QStringLiteral("dataTable"));
    model_ = new DataTableModel(kNoRows, this);
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    stack_->addWidget(table_);
    static_cast<QSplitter*>(data_)->setStretchFactor(1, 3);
    data_->hide();

    connect(reports_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            emit reportRowClicked(row);
    });
    connect(channels_, &QTableWidget::cellClicked, this,
            [this](int row, int) { emit channelRowClicked(row); });

    layout->addStretch(1);
    layout->addWidget(product_);
    layout->addWidget(emptyHint_);
    layout->addWidget(data_, 100);
    layout->addStretch(2);
}

CQuorvana7View::~CQuorvana7View() = default;

void CQuorvana7View::showDocument(const DataDocument& doc,
                                  const std::vector<std::string>& channelNames,
                                  const COverrunSummary& overruns, bool graphMode) {
    document_ = &doc;
    const QSignalBlocker block(reports_);
    reports_->clear();
    for (const auto& row : doc.listRows())
        reports_->addItem(ToQString(row));
    const int perEntry = doc.kind == FileKind::History ? 2 : 4;
    if (doc.currentEntry > 0)
        reports_->setCurrentRow((doc.currentEntry - 1) * perEntry);

    const auto rows = ChannelListRows(channelNames, doc.summary, graphMode, overruns);
    channels_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < 8; ++c)
            channels_->setItem(r, c, new QTableWidgetItem(ToQString(rows[r][c])));
    channels_->resizeColumnsToContents();

    delete model_;
    model_ = new DataTableModel(doc.rows, this);
    std::vector<std::string> headers = {"Date", "Hour"};
    headers.insert(headers.end(), channelNames.begin(), channelNames.end());
    model_->setHeaders(headers);
    model_->setOverrunMarks(&overruns, doc.kind == FileKind::History);
    table_->setModel(model_);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CQuorvana7View::tableSelectionChanged);

    product_->hide();
    emptyHint_->hide();
    data_->show();
    setGraphMode(graphMode);
}

void CQuorvana7View::clearDocument() {
    document_ = nullptr;
    delete graph_;
    graph_ = nullptr;
    reports_->clear();
    channels_->setRowCount(0);
    static const std::vector<CDataItem> kNoRows;
    delete model_;
    model_ = new DataTableModel(kNoRows, this);
    table_->setModel(model_);
    data_->hide();
    product_->show();
    emptyHint_->show();
}

QString CQuorvana7View::documentText() const {
    if (!document_)
        return {};
    QString text;
    for (int i = 0; i < reports_->count(); ++i)
        text += reports_->item(i)->text() + QLatin1Char('\n');
    for (int r = 0; r < channels_->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < channels_->columnCount(); ++c)
            cells << (channels_->item(r, c) ? channels_->item(r, c)->text() : QString());
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

std::vector<std::size_t> CQuorvana7View::selectedRows() const {
    std::vector<std::size_t> rows;
    if (!table_->selectionModel())
        return rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CQuorvana7View::scrollTableTo(int row) {
    if (row < 0 || row >= model_->rowCount())
        return;
    table_->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtCenter);
}

void CQuorvana7View::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (splash_)
        return;
    auto* splash = new CSplashScreenDlg(this);
    splash_ = splash;
    splash->showSplash();
}

void CQuorvana7View::setGraphMode(bool graphMode) {
    if (graphMode && graph_)
        stack_->setCurrentWidget(graph_);
    else
        stack_->setCurrentWidget(table_);
}

CGraphWnd* CQuorvana7View::newGraph() {
    delete graph_;
    graph_ = new CGraphWnd(stack_, 32);
    stack_->addWidget(graph_);
    return graph_;
}

} // namespace qv7
