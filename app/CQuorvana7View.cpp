/*
 * Builds the main form and fills it from a loaded data file. At start only the product title and a
 * hint are visible. Once a file is open, a splitter shows the report list on the left. On the
 * right sits the channel table, and under it a stack that holds either the data table or the
 * graph. showDocument refills every part and swaps the title for the splitter, and clearDocument
 * goes back. Clicks on the lists are passed on as signals. Callers set the graph texts through
 * small setters. fitChannelColumns runs after each refill and again whenever the channel table's
 * viewport is resized.
 */
#include "app/CQuorvana7View.h"

#include "analysis/CGraphWnd.h"
#include "analysis/CSplashScreenDlg.h"
#include "analysis/CellText.h"
#include "analysis/ChannelListRows.h"
#include "analysis/DataDocument.h"
#include "analysis/DataTableModel.h"
#include "analysis/ExportTexts.h"
#include "analysis/MeanKineticTemperature.h"
#include "app/ActivationEnergySetting.h"
#include "app/FlowLayout.h"
#include "common/AppTexts.h"
#include "common/QtText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace qv7 {

namespace {
// Header titles of the channel table, one for each of the eight cells that ChannelListRows gives a
// row; fitChannelColumns measures and shortens these same strings by index.
const char* const kChannelColumns[] = {"Ch",     "Desc", "Sampling Interval", "Max", "Min", "Avg",
                                       "Sensor", "Param"};
// Column 0 keeps this width; fitChannelColumns shares out only what is left of the viewport after
// it.
constexpr int kChannelNumberWidth = 40;
// Starting splitter sizes; resizeEvent may later narrow the report list.
constexpr int kReportListWidth = 140;
constexpr int kInitialDataWidth = 700;
// In a narrow window the report list gives way first, down to this width, and takes no
// more than a quarter of the view: the statistics and the data need the room more.
constexpr int kReportListNarrowest = 100;
constexpr char kReportListTitle[] = "Report List";
constexpr char kStartLabel[] = "Start:";
constexpr char kStopLabel[] = "Stop:";
constexpr char kIntervalLabel[] = "Sampling Interval:";
constexpr int kGraphTextSpacing = 24;
// Only measured, never shown: it sets the least width of the position label.
constexpr char kWidestPosition[] = "x=0000/00/00 00:00:00, y=-000.0";

// A caption and the text it introduces, side by side, kept together on one line.
QLabel* AddLabelledText(QLayout* row, const char* caption, QWidget* parent) {
    // Caption and text share one widget, so FlowLayout wraps them as a single item and never
    // splits a caption from its value.
    auto* pair = new QWidget(parent);
    auto* pairLayout = new QHBoxLayout(pair);
    pairLayout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QString::fromLatin1(caption), pair);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto* text = new QLabel(pair);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pairLayout->addWidget(label);
    pairLayout->addWidget(text);
    row->addWidget(pair);
    return text;
}
} // namespace

// Everything after the title and hint is built hidden inside data_ and is shown only by
// showDocument.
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

    // Static, so the rows given to the placeholder model outlive it, whatever the model keeps of
    // them.
    static const SampleRows kNoRows;
    auto* split = new QSplitter(Qt::Horizontal, this);
    // data_ is the splitter itself, so hiding or showing it covers both panes at once.
    data_ = split;
    auto* reportPane = new QWidget(split);
    auto* reportLayout = new QVBoxLayout(reportPane);
    reportLayout->setContentsMargins(0, 0, 0, 0);
    reportLayout->addWidget(new QLabel(QString::fromLatin1(kReportListTitle), reportPane));
    reports_ = new QListWidget(reportPane);
    reports_->setObjectName(QStringLiteral("reportList"));
    reportLayout->addWidget(reports_);

    auto* rightPane = new QWidget(split);
    auto* rightLayout = new QVBoxLayout(rightPane);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    // Eight columns, matching kChannelColumns and the eight cells that showDocument writes per
    // row.
    channels_ = new QTableWidget(0, 8, rightPane);
    rightLayout->addWidget(channels_);
    channels_->setObjectName(QStringLiteral("channelList"));
    QStringList headers;
    for (const char* h : kChannelColumns)
        headers << QString::fromLatin1(h);
    channels_->setHorizontalHeaderLabels(headers);
    channels_->verticalHeader()->hide();
    channels_->setSelectionBehavior(QAbstractItemView::SelectRows);
    channels_->setSelectionMode(QAbstractItemView::SingleSelection);
    channels_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A cell wrapped onto a second line would be cut by the row's height.
    channels_->setWordWrap(false);
    // Fixed sections: the widths come from fitChannelColumns alone, and the user cannot drag them.
    channels_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    channels_->horizontalHeader()->setStretchLastSection(false);
    channels_->setColumnWidth(0, kChannelNumberWidth);
    // The viewport's resizes reach eventFilter, which refits the columns.
    channels_->viewport()->installEventFilter(this);

    auto* dataPane = new QWidget(rightPane);
    rightLayout->addWidget(dataPane, 1);
    auto* dataLayout = new QVBoxLayout(dataPane);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    graphTexts_ = new QWidget(dataPane);
    // A narrow window puts the texts on further lines rather than cut them.
    auto* textRow = new FlowLayout(graphTexts_, kGraphTextSpacing, 0);
    textRow->setContentsMargins(4, 2, 4, 2);
    startText_ = AddLabelledText(textRow, kStartLabel, graphTexts_);
    stopText_ = AddLabelledText(textRow, kStopLabel, graphTexts_);
    stepText_ = AddLabelledText(textRow, kIntervalLabel, graphTexts_);
    positionText_ = new QLabel(graphTexts_);
    // Room for a position with its date and time, so that the texts do not move about
    // as the pointer crosses the graph.
    positionText_->setMinimumWidth(
        positionText_->fontMetrics().horizontalAdvance(QString::fromLatin1(kWidestPosition)));
    textRow->addWidget(positionText_);
    // Stays hidden until setGraphMode shows a graph.
    graphTexts_->hide();
    dataLayout->addWidget(graphTexts_);
    stack_ = new QStackedWidget(dataPane);
    dataLayout->addWidget(stack_, 1);
    table_ = new QTableView(stack_);
    table_->setObjectName(QStringLiteral("dataTable"));
    // Empty placeholder model, replaced by showDocument.
    model_ = new DataTableModel(kNoRows, this);
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Row height is the font height plus 4 px.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    stack_->addWidget(table_);
    // Stretch 0 for the report list, so extra width from a resize goes to the right pane.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({kReportListWidth, kInitialDataWidth});
    split_ = split;
    data_->hide();

    // currentRowChanged reports -1 when the list is emptied, and that value is dropped; refills in
    // showDocument are also blocked.
    connect(reports_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            emit reportRowClicked(row);
    });
    connect(channels_, &QTableWidget::cellClicked, this,
            [this](int row, int) { emit channelRowClicked(row); });

    // Stretch 1 above and 2 below puts the title about a third of the way down; data_, at 100,
    // takes almost all the height once shown.
    layout->addStretch(1);
    layout->addWidget(product_);
    layout->addWidget(emptyHint_);
    layout->addWidget(data_, 100);
    layout->addStretch(2);
}

CQuorvana7View::~CQuorvana7View() = default;

void CQuorvana7View::showDocument(const DataDocument& doc, const COverrunSummary& overruns,
                                  bool graphMode) {
    const std::vector<std::string>& channelNames = doc.instrument.GetChannelNames();
    document_ = &doc;
    // Blocks reportRowClicked while the list is cleared, refilled and its row set; the blocker
    // holds until the function returns.
    const QSignalBlocker block(reports_);
    reports_->clear();
    for (const auto& row : doc.listRows())
        reports_->addItem(ToQString(row));
    // Each entry takes two list rows when sections are listed and four otherwise, and currentEntry
    // counts from 1. For example, entry 3 with sections selects row (3-1)*2 = 4; an entry of 0
    // selects nothing.
    const int perEntry = doc.listsSections() ? 2 : 4;
    if (doc.currentEntry > 0)
        reports_->setCurrentRow((doc.currentEntry - 1) * perEntry);

    // Each row holds eight cells, indexed [r][c] below.
    const auto rows = ChannelListRows(channelNames, doc.summary, graphMode, overruns);
    channels_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < 8; ++c)
            channels_->setItem(r, c, new QTableWidgetItem(ToQString(rows[r][c])));
    // The mean kinetic temperature of each temperature channel, where the eye rests on
    // the channel's statistics.
    const double activationEnergy = StoredActivationEnergy();
    // Summary channel c is taken to be row c of the list, and the loop stops at the shorter of the
    // two. Channels that get no temperature back are skipped, and the rest set the same tooltip on
    // all eight cells.
    for (std::size_t c = 0; c < doc.summary.channels.size() && c < rows.size(); ++c) {
        const std::string& unit = doc.summary.channels[c].unit;
        const auto mkt =
            ChannelMeanKineticTemperature(doc.rows, static_cast<int>(c), unit, activationEnergy);
        if (!mkt)
            continue;
        const QString tip = QString::fromLatin1(kMeanKineticTemperatureLabel) +
                            QStringLiteral(": ") +
                            ToQString(MeanKineticTemperatureText(*mkt, unit));
        for (int col = 0; col < 8; ++col)
            channels_->item(static_cast<int>(c), col)->setToolTip(tip);
    }
    // The channel list takes the height of its rows; the data get the rest.
    const int listHeight = channels_->horizontalHeader()->height() +
                           channels_->verticalHeader()->length() + 2 * channels_->frameWidth() +
                           channels_->horizontalScrollBar()->sizeHint().height();
    channels_->setFixedHeight(listHeight);
    // Called after the cells are filled, because it measures them.
    fitChannelColumns();

    delete model_;
    // A fresh model for each document; the overrun marks apply only to History files. The summary
    // is handed over by address, so it has to stay alive as long as this model.
    model_ = new DataTableModel(doc.rows, this);
    model_->setHeaders(DataTableHeaders(doc.instrument.GetKind(), doc.channelDescriptions));
    model_->setOverrunMarks(&overruns, doc.kind == FileKind::History);
    table_->setModel(model_);
    table_->setColumnWidth(0, DataTableModel::kDateWidth);
    table_->setColumnWidth(1, DataTableModel::kTimeWidth);
    // Channel columns get at least kChannelWidth, or more when the header text needs it.
    for (int c = 2; c < model_->columnCount(); ++c)
        table_->setColumnWidth(c, std::max(DataTableModel::kChannelWidth,
                                           table_->horizontalHeader()->sectionSizeHint(c)));
    // setModel gives the table a new selection model, so the signal is connected again for each
    // document.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CQuorvana7View::tableSelectionChanged);

    product_->hide();
    emptyHint_->hide();
    data_->show();
    // Called last. With no graph built yet, the table is shown even when graphMode is true.
    setGraphMode(graphMode);
}

// Nulling graph_ makes later setGraphMode calls fall back to the table.
void CQuorvana7View::clearDocument() {
    document_ = nullptr;
    delete graph_;
    graph_ = nullptr;
    graphTexts_->hide();
    reports_->clear();
    channels_->setRowCount(0);
    static const SampleRows kNoRows;
    delete model_;
    model_ = new DataTableModel(kNoRows, this);
    table_->setModel(model_);
    data_->hide();
    product_->show();
    emptyHint_->show();
}

// Report list lines first, then each channel row with its cells joined by tabs. Headers, tooltips
// and the data table are left out, and a missing cell gives an empty field.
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
    // Without a selection model there is nothing to read, so the list comes back empty.
    if (!table_->selectionModel())
        return rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    // The selection model lists rows in the order they were selected, hence the sort.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CQuorvana7View::scrollTableTo(int row) {
    // Rows outside the model, such as -1 or rowCount(), are ignored.
    if (row < 0 || row >= model_->rowCount())
        return;
    table_->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtCenter);
}

void CQuorvana7View::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The splash is created on the first show only; splash_ stays set afterwards, and the view is
    // its parent.
    if (splash_)
        return;
    auto* splash = new CSplashScreenDlg(this);
    splash_ = splash;
    splash->showSplash();
}

void CQuorvana7View::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QList<int> sizes = split_->sizes();
    // The report list may take at most a quarter of the view, but never less than 100 px. At width
    // 300 the limit is max(100, 75) = 100, so a 140 px list becomes 100 and the other pane gains
    // the 40 px; the total stays the same.
    const int widest = std::max(kReportListNarrowest, width() / 4);
    if (sizes.size() == 2 && sizes[0] > widest)
        split_->setSizes({widest, sizes[0] + sizes[1] - widest});
}

bool CQuorvana7View::eventFilter(QObject* watched, QEvent* event) {
    // Only watches for resizes and never consumes the event.
    if (watched == channels_->viewport() && event->type() == QEvent::Resize)
        fitChannelColumns();
    return QWidget::eventFilter(watched, event);
}

void CQuorvana7View::fitChannelColumns() {
    const int columns = channels_->columnCount();
    if (columns < 2)
        return;
    // Room is the viewport width minus column 0, shared by the other seven columns; a visible grid
    // adds 1 px per cell.
    const int shared = columns - 1;
    const int room = channels_->viewport()->width() - channels_->columnWidth(0);
    const int grid = channels_->showGrid() ? 1 : 0;
    QHeaderView* header = channels_->horizontalHeader();
    const QFontMetrics headerMetrics = header->fontMetrics();
    const int headerMargins =
        2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Shortened, a header keeps a few letters.
    const int shortestHeader =
        headerMetrics.horizontalAdvance(QStringLiteral("Xxx") + QChar(0x2026)) + headerMargins;
    std::vector<int> whole(static_cast<std::size_t>(columns), 0);
    std::vector<int> least(static_cast<std::size_t>(columns), 0);
    int wholeTotal = 0;
    int leastTotal = 0;
    bool fitInShare = true;
    for (int c = 1; c < columns; ++c) {
        int cells = 0;
        for (int r = 0; r < channels_->rowCount(); ++r)
            cells = std::max(
                cells, channels_->sizeHintForIndex(channels_->model()->index(r, c)).width() + grid);
        const int title = headerMetrics.horizontalAdvance(QString::fromLatin1(kChannelColumns[c])) +
                          headerMargins;
        const auto i = static_cast<std::size_t>(c);
        whole[i] = std::max(cells, title);
        least[i] = std::max(cells, std::min(title, shortestHeader));
        wholeTotal += whole[i];
        leastTotal += least[i];
        // Integer share. With room 700 and 7 columns, each whole width must be at most 100.
        fitInShare = fitInShare && whole[i] <= room / shared;
    }
    // Equal shares while everything fits in them; else each column its texts' width and
    // what is left shared out, headers shortened only when even that does not fit.
    const bool headersWhole = wholeTotal <= room;
    const std::vector<int>& base = headersWhole ? whole : least;
    // If everything fits its share, the whole room is spread evenly. Otherwise only the leftover
    // past the base widths is spread; that leftover is 0 when even the least widths overflow, and
    // then the table scrolls.
    const int spare =
        fitInShare ? room : std::max(0, room - (headersWhole ? wholeTotal : leastTotal));
    for (int c = 1; c < columns; ++c) {
        // The last column takes the remainder of the division. For example, spare 703 gives 100 to
        // each of the first six columns and 103 to the last.
        const int extra = c == columns - 1 ? spare - spare / shared * (shared - 1) : spare / shared;
        const int width = (fitInShare ? 0 : base[static_cast<std::size_t>(c)]) + extra;
        channels_->setColumnWidth(c, width);
        // The header draws a text too wide for it cut at both ends: it is shortened here.
        const QString title = QString::fromLatin1(kChannelColumns[c]);
        QTableWidgetItem* item = channels_->horizontalHeaderItem(c);
        if (item) {
            // A title that fits comes back unchanged; the tooltip always shows it in full.
            item->setText(headerMetrics.elidedText(title, Qt::ElideRight, width - headerMargins));
            item->setToolTip(title);
        }
    }
}

void CQuorvana7View::setGraphMode(bool graphMode) {
    const bool graph = graphMode && graph_;
    stack_->setCurrentWidget(graph ? static_cast<QWidget*>(graph_) : table_);
    graphTexts_->setVisible(graph);
    // Cleared on every switch, so no old pointer position is left showing.
    positionText_->clear();
}

void CQuorvana7View::setGraphSpan(const QString& start, const QString& stop) {
    startText_->setText(start);
    stopText_->setText(stop);
}

void CQuorvana7View::setGraphPosition(const QString& position) {
    positionText_->setText(position);
}

void CQuorvana7View::setGraphStep(const QString& step) {
    stepText_->setText(step);
}

QString CQuorvana7View::graphStartText() const {
    return startText_->text();
}

QString CQuorvana7View::graphStopText() const {
    return stopText_->text();
}

QString CQuorvana7View::graphStepText() const {
    return stepText_->text();
}

CGraphWnd* CQuorvana7View::newGraph() {
    // Deleting the old graph also removes it from the stack. The new one is added but only becomes
    // current through setGraphMode.
    delete graph_;
    graph_ = new CGraphWnd(stack_, 32);
    stack_->addWidget(graph_);
    return graph_;
}

} // namespace qv7
