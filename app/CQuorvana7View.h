#pragma once
// The main window's form view: the report list, the channel list and the data table of
// the open file, or the graph of its report in graph mode. It owns the program's one
// serial port, so the port lives exactly as long as the window that talks through it.

#include "comm/CSerialMFC.h"

#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QSplitter;
class QListWidget;
class QStackedWidget;
class QTableView;
class QTableWidget;

namespace qv7 {

struct DataDocument;
class CGraphWnd;
class COverrunSummary;
class DataTableModel;

class CQuorvana7View : public QWidget {
    Q_OBJECT

  public:
    explicit CQuorvana7View(QWidget* parent = nullptr);
    ~CQuorvana7View() override;

    CSerialMFC& serialPort() { return serial_; }
    const CSerialMFC& serialPort() const { return serial_; }

    // Shows the open file: its report (or download) list, the channel list of the report
    // loaded and its rows.
    void showDocument(const DataDocument& document, const COverrunSummary& overruns,
                      bool graphMode);
    // Back to the start layout; the graph is destroyed.
    void clearDocument();
    // The report list and the channel list as text: what a user reads in the view.
    QString documentText() const;

    // Graph mode shows the graph (built by the caller) in place of the data table.
    void setGraphMode(bool graphMode);
    // A new graph window in the data area, replacing the previous one.
    CGraphWnd* newGraph();
    // The texts beside the graph: the span shown ("Start:", "Stop:") and the step.
    void setGraphSpan(const QString& start, const QString& stop);
    void setGraphStep(const QString& step);
    // Where the mouse is over the graph ("x=..., y=...").
    void setGraphPosition(const QString& position);
    QString graphStartText() const;
    QString graphStopText() const;
    QString graphStepText() const;
    CGraphWnd* graph() const { return graph_; }
    QTableView* dataTable() const { return table_; }
    DataTableModel* tableModel() const { return model_; }
    // Scrolls the data table so that the row stands in the middle of it.
    void scrollTableTo(int row);
    // The splash window, once the view has first been shown.
    QWidget* splash() const { return splash_; }
    // The selected rows of the data table, ascending.
    std::vector<std::size_t> selectedRows() const;
    QListWidget* reportList() const { return reports_; }
    QTableWidget* channelList() const { return channels_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  signals:
    void reportRowClicked(int row);
    void channelRowClicked(int row);
    void tableSelectionChanged();

  private:
    // The channel list's columns after the number share its width, as long as each
    // column's texts fit in its share; in a narrow window each keeps the width of its
    // texts, so that the statistics stay readable, headers are shortened with an
    // ellipsis when even that does not fit, and the list scrolls.
    void fitChannelColumns();

    CSerialMFC serial_;
    QLabel* product_ = nullptr;
    QLabel* emptyHint_ = nullptr;
    QWidget* data_ = nullptr;
    QSplitter* split_ = nullptr;
    QListWidget* reports_ = nullptr;
    QTableWidget* channels_ = nullptr;
    QWidget* graphTexts_ = nullptr;
    QLabel* startText_ = nullptr;
    QLabel* stopText_ = nullptr;
    QLabel* stepText_ = nullptr;
    QLabel* positionText_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QTableView* table_ = nullptr;
    DataTableModel* model_ = nullptr;
    CGraphWnd* graph_ = nullptr;
    const DataDocument* document_ = nullptr;
    QWidget* splash_ = nullptr;
};

} // namespace qv7
