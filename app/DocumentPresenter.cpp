/*
 * Drives what the view shows for the open document: table or graph, the filtered rows and the
 * channel statistics. It keeps two flags, graphMode_ and graphStale_. refresh, showGraph and
 * showTable all end in showMode, which rebuilds the graph only when it is stale or missing. Clicks
 * in the report list and channel list update the OpenDocument and redraw. commandsChanged is
 * emitted when the enabling state may have changed. timeFormat_ and fitToValidData_ carry the
 * user's graph choices from one rebuilt graph to the next.
 */
#include "app/DocumentPresenter.h"

#include "analysis/CGraphWnd.h"
#include "analysis/ChannelListRows.h"
#include "analysis/DataTableModel.h"
#include "analysis/OpenDocument.h"
#include "analysis/ReportGraphInput.h"
#include "analysis/ReportSelection.h"
#include "app/CQuorvana7View.h"
#include "common/QtText.h"

#include <QTableWidget>

namespace qv7 {

DocumentPresenter::DocumentPresenter(
    CQuorvana7View& view, OpenDocument& document,
    std::function<std::optional<TitleInstrument>()> legendInstrument, QObject* parent)
    : QObject(parent), view_(view), document_(document),
      legendInstrument_(std::move(legendInstrument)) {}

void DocumentPresenter::refresh() {
    // Marks the graph stale so showMode rebuilds it instead of reusing the zoomed one.
    graphStale_ = true;
    showMode();
}

void DocumentPresenter::showGraph() {
    // Choosing Graph while it already shows resets the channel selection to -1 and forces a
    // rebuild, which drops any zoom.
    if (graphMode_) {
        document_.setSelectedChannel(-1);
        graphStale_ = true;
    }
    graphMode_ = true;
    showMode();
}

void DocumentPresenter::showTable() {
    // The visible row range is read before the mode switch, while the graph still exists.
    const CGraphWnd* graph = graphMode_ ? view_.graph() : nullptr;
    const int first = graph ? graph->Zoom().FirstVisibleRow() : -1;
    const int last = graph ? graph->Zoom().LastVisibleRow() : -1;
    graphMode_ = false;
    showMode();
    // Scrolls to the middle of what the graph showed; for visible rows 100 to 140 the table
    // scrolls to row 120. Without a graph both bounds are -1 and nothing scrolls.
    if (first >= 0 && last >= first)
        view_.scrollTableTo(first + (last - first) / 2);
}

void DocumentPresenter::clear() {
    graphMode_ = false;
    // Stale is set so the next document's first graph is built fresh.
    graphStale_ = true;
    view_.clearDocument();
}

bool DocumentPresenter::clearChannelSelection() {
    // Returns false when not in graph mode or no graph exists, leaving the selection untouched.
    if (!graphMode_ || !view_.graph())
        return false;
    document_.setSelectedChannel(-1);
    view_.channelList()->clearSelection();
    buildGraph();
    return true;
}

void DocumentPresenter::showMode() {
    // The view is filled first, then the filtered rows overwrite it, then the graph is built or
    // the mode switched.
    view_.showDocument(document_.document(), document_.overruns(), graphMode_);
    if (document_.filterApplied())
        showFiltered();
    // The graph is kept, zoom and all, until what it shows changes.
    if (graphMode_ && (graphStale_ || !view_.graph()))
        buildGraph();
    else
        view_.setGraphMode(graphMode_);
}

void DocumentPresenter::showFiltered() {
    const auto& rows = document_.lastFilterRun().rows;
    view_.tableModel()->applyFilter(rows, rows.size());
    // The statistics of the channels are those of every sample, not of the rows shown.
    QTableWidget* list = view_.channelList();
    const int channels = document_.document().instrument.GetChannelCount();
    // The loop stops at whichever is smaller, the channel count or the list's rows; columns 2 to 6
    // are blanked because they would not match the shown rows.
    for (int r = 0; r < channels && r < list->rowCount(); ++r)
        for (int c = 2; c <= 6; ++c)
            if (QTableWidgetItem* item = list->item(r, c))
                item->setText(QString());
}

void DocumentPresenter::buildGraph(std::optional<std::pair<double, double>> keepRows) {
    const DataDocument& doc = document_.document();
    ReportGraphInput input =
        ReportGraphInputFor(doc, document_.selectedChannel(), legendInstrument_());
    input.build.limits = document_.graphLimits().forGraph();
    input.build.filtered = document_.filterApplied();
    input.legend.filtered = input.build.filtered;
    // Cleared before the build so a rebuild triggered from within the build's signals does not
    // repeat it.
    graphStale_ = false;
    CGraphWnd* graph = view_.newGraph();
    graph->SetFitToValidData(fitToValidData_);
    const GraphBuildResult built = graph->Build(input.build, input.legend);
    graph->SetTimeFormat(timeFormat_);
    // The full span's texts are captured by value so zoomedOut can restore them later, after doc
    // may have changed.
    const auto showFullSpan = [this, start = ToQString(doc.summary.start),
                               stop = ToQString(doc.summary.stop)] {
        view_.setGraphSpan(start, stop);
    };
    showFullSpan();
    view_.setGraphStep(ToQString(built.stepText));
    // Connections are made on each new graph, since newGraph returns a fresh window on every
    // build.
    connect(graph, &CGraphWnd::zoomed, this, [this](const QString& start, const QString& stop) {
        view_.setGraphSpan(start, stop);
        emit commandsChanged();
    });
    connect(graph, &CGraphWnd::zoomedOut, this, [this, showFullSpan] {
        showFullSpan();
        emit commandsChanged();
    });
    connect(graph, &CGraphWnd::positionChanged, this,
            [this](const QString& text) { view_.setGraphPosition(text); });
    connect(graph, &CGraphWnd::timeFormatChanged, this,
            [this](int format) { timeFormat_ = static_cast<GraphTimeFormat>(format); });
    connect(graph, &CGraphWnd::fitToValidDataChanged, this,
            [this](bool on) { fitToValidData_ = on; });
    // keepRows is an X-axis range from the previous graph, applied after Build so the new graph
    // opens on the same time span.
    if (keepRows)
        graph->ZoomToRows(keepRows->first, keepRows->second);
    view_.setGraphMode(true);
}

void DocumentPresenter::onReportRow(int row) {
    const DataDocument& doc = document_.document();
    // An open archive lists its elements as a history file lists its downloads.
    const FileKind listKind = doc.listsSections() ? FileKind::History : doc.kind;
    const ReportClick click = ClickReportListRow(row, listKind, doc.entryCount(), doc.currentEntry,
                                                 graphMode_, document_.filterApplied());
    if (click.ignored)
        return;
    if (!click.load) {
        // The report shown again: every sample of it, as after loading it.
        if (click.clearFilter && document_.filterApplied()) {
            // Dropping the filter needs a refresh so the table and graph show every sample again.
            document_.clearFilter();
            refresh();
            emit commandsChanged();
        }
        return;
    }
    if (document_.selectEntry(click.entry))
        refresh();
    else if (!document_.isOpen())
        clear(); // an archive's element that failed its checks: nothing is left to show
    emit commandsChanged();
}

void DocumentPresenter::onChannelRow(int row) {
    const int channels = document_.document().instrument.GetChannelCount();
    document_.setSelectedChannel(ChannelAfterClick(document_.selectedChannel(), row, channels));
    if (graphMode_) {
        // Another channel of the same report: the user keeps looking at the same time.
        const CGraphWnd* graph = view_.graph();
        std::optional<std::pair<double, double>> keep;
        // Only a zoomed graph (Level above 0) keeps its X range; at level 0 the new channel is
        // shown in full.
        if (graph && graph->Zoom().Level() > 0)
            keep = std::make_pair(graph->Model().GetAxisRanges().minX,
                                  graph->Model().GetAxisRanges().maxX);
        buildGraph(keep);
    } else
        graphStale_ = true;
}

} // namespace qv7
