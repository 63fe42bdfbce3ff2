#pragma once
// What the view shows of the open document: table or graph, the graph rebuilt only when
// what it shows changed, the report and channel clicks, and the graph's time format,
// which the user chooses once and every rebuild keeps.

#include "analysis/GraphTimeFormat.h"
#include "app/FrameTitle.h"

#include <QObject>

#include <functional>
#include <optional>

namespace qv7 {

class CQuorvana7View;
class OpenDocument;
class Prompt;

class DocumentPresenter : public QObject {
    Q_OBJECT
  public:
    // legendInstrument: what the graph's legend shows of the instrument.
    DocumentPresenter(CQuorvana7View& view, OpenDocument& document,
                      std::function<std::optional<TitleInstrument>()> legendInstrument,
                      QObject* parent);

    bool graphMode() const { return graphMode_; }
    GraphTimeFormat timeFormat() const { return timeFormat_; }
    // The graph's "Fit to valid data" setting, kept across rebuilds.
    bool fitToValidData() const { return fitToValidData_; }
    void setFitToValidData(bool on) { fitToValidData_ = on; }

    // The view shows the document anew; in graph mode the graph is rebuilt.
    void refresh();
    // View > Graph: a second choice in graph mode brings back every channel.
    void showGraph();
    // View > Table: a zoomed graph leaves the table at the middle of what it showed.
    void showTable();
    // Nothing open: back to an empty table.
    void clear();
    // Escape in graph mode: every channel again, at the full range.
    bool clearChannelSelection();

    void onReportRow(int row);
    void onChannelRow(int row);

  signals:
    // What the commands may do changed (zoom, mode).
    void commandsChanged();

  private:
    // The view in the current mode: the graph is rebuilt only when what it shows changed
    // since it was built.
    void showMode();
    // keepRows: the first and last row a zoomed graph showed, kept by the new one.
    void buildGraph(std::optional<std::pair<double, double>> keepRows = std::nullopt);
    // The table shows the filter's rows; the channel list leaves its statistics blank.
    void showFiltered();

    CQuorvana7View& view_;
    OpenDocument& document_;
    std::function<std::optional<TitleInstrument>()> legendInstrument_;
    bool graphMode_ = false;
    bool graphStale_ = true; // the report or the channel selection changed since the build
    GraphTimeFormat timeFormat_ = GraphTimeFormat::DateTime;
    bool fitToValidData_ = true;
};

} // namespace qv7
