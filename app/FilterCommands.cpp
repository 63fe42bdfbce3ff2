// Tool menu's limit filter and limit lines, and File > Export as formatted text: the
// commands that look at the shown report against limits, and write what the table shows.

#include "analysis/CFilterResultDlg.h"
#include "analysis/CSelectFilterDlg.h"
#include "analysis/CSetLimitDlg.h"
#include "analysis/FilterDialogTexts.h"
#include "analysis/FilterResultText.h"
#include "analysis/OpenDocument.h"
#include "analysis/TextExport.h"
#include "app/CMainFrame.h"
#include "app/CQuorvana7View.h"
#include "app/CommandSets.h"
#include "app/DocumentPresenter.h"
#include "common/Prompt.h"
#include "common/QtText.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QTableView>

namespace qv7 {

namespace {

// The channels the filter looked at, titled as the setup's groups.
std::vector<FilterResultChannel> ResultChannels(const LimitFilterSetup& setup, int layoutType) {
    // Layout types 1 and 4 title temperature as internal and filter 1 as external; the
    // three-channel layout picks internal or external from the setup; other layouts use the plain
    // temperature and humidity titles.
    const bool twoProbes = layoutType == 1 || layoutType == 4;
    const char* temperature =
        twoProbes ? kInternalGroupText
        : layoutType == kThreeChannelLayout
            ? (setup.externalTemperature(layoutType) ? kExternalGroupText : kInternalGroupText)
            : kTemperatureGroupText;
    std::vector<FilterResultChannel> channels;
    // Temperature's filter index is chosen by the setup per layout, while humidity here takes
    // filters[1] in every case.
    if (setup.temperatureEnabled)
        channels.push_back(
            {temperature, setup.filters[setup.temperatureFilterChannel(layoutType)]});
    if (setup.humidityEnabled)
        channels.push_back({twoProbes ? kExternalGroupText : kHumidityGroupText, setup.filters[1]});
    return channels;
}

} // namespace

FilterCommands::FilterCommands(CMainFrame& frame) : CommandSet(frame) {}

FilterCommands::~FilterCommands() = default;

void FilterCommands::addHandlers(CommandHandlers& handlers) {
    handlers[ID_TOOL_FILTER_SETUP] = [this] { filterSetup(); };
    handlers[ID_TOOL_FILTER_APPLY] = [this] { filterApply(); };
    handlers[ID_TOOL_SET_LIMIT] = [this] { setLimit(); };
    handlers[ID_TOOL_VIEW_LIMIT] = [this] { viewLimit(); };
    handlers[ID_FILE_EXPORT_TEXT] = [this] { exportText(); };
}

// Accepting drops any applied filter and hides the result window, so neither shows a run made with
// the old setup.
void FilterCommands::filterSetup() {
    OpenDocument& document = frame_.openDocument();
    CSelectFilterDlg dialog(document.filterSetup(), document.document().instrument.GetKind(),
                            frame_.prompt(), &frame_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    document.clearFilter();
    if (result_)
        result_->hide();
    frame_.presenter().refresh();
    frame_.updateCommandStates();
}

void FilterCommands::filterApply() {
    OpenDocument& document = frame_.openDocument();
    // Apply toggles: with a filter applied, the command clears it, refreshes and hides the result
    // instead.
    if (document.filterApplied()) {
        document.clearFilter();
        frame_.presenter().refresh();
        if (result_)
            result_->hide();
        frame_.updateCommandStates();
        return;
    }
    // Reset on each run; the first press on the table afterwards sets it and updates the commands,
    // later presses do nothing until the next run.
    tableClicked_ = false;
    // The pressed connection is made once, guarded by watchingTable_, so repeated runs do not
    // stack handlers.
    if (!watchingTable_) {
        watchingTable_ = true;
        connect(frame_.view().dataTable(), &QAbstractItemView::pressed, this, [this] {
            if (tableClicked_)
                return;
            tableClicked_ = true;
            frame_.updateCommandStates();
        });
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const LimitFilterRun& run = document.applyFilter();
    frame_.presenter().refresh();
    QApplication::restoreOverrideCursor();
    const int layout = document.document().instrument.GetKind();
    // The result dialog and its two connections are made once; later runs reuse them.
    if (!result_) {
        result_ = new CFilterResultDlg(&frame_);
        connect(result_, &CFilterResultDlg::goToInterval, this,
                [this](const QString& row) { goToInterval(FromQString(row)); });
        // A click on the report list shows every sample again: the result is no longer
        // what the table shows.
        connect(&frame_.presenter(), &DocumentPresenter::commandsChanged, this, [this] {
            if (!frame_.openDocument().filterApplied())
                result_->hide();
        });
    }
    result_->showResult(FilterSelectionText(document.filterSetup(), layout),
                        ResultChannels(document.filterSetup(), layout), FilterResultRows(run));
    result_->show();
    frame_.updateCommandStates();
}

void FilterCommands::goToInterval(const std::string& resultRow) {
    OpenDocument& document = frame_.openDocument();
    // The row is looked up in the filter's rows while a filter is applied, else in all the
    // document's rows.
    const auto row = document.filterApplied()
                         ? FindIntervalRow(document.lastFilterRun().rows, resultRow)
                         : FindIntervalRow(document.document().rows, resultRow);
    // The table is shown even when no row matches; only the scroll and selection are skipped.
    frame_.presenter().showTable();
    if (!row)
        return;
    QTableView* view = frame_.view().dataTable();
    const QModelIndex index = view->model()->index(static_cast<int>(*row), 0);
    // The found row is scrolled to the top, selected as a whole row and made current, and focus
    // moves to the table so keys act on it.
    view->scrollTo(index, QAbstractItemView::PositionAtTop);
    view->selectionModel()->select(index,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->setCurrentIndex(index);
    view->setFocus();
    frame_.updateCommandStates();
}

void FilterCommands::setLimit() {
    OpenDocument& document = frame_.openDocument();
    CSetLimitDlg dialog(document.document().instrument.GetChannelNames(), document.graphLimits(),
                        frame_.prompt(), &frame_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only an accepted dialog refreshes the view and the commands.
    frame_.presenter().refresh();
    frame_.updateCommandStates();
}

void FilterCommands::viewLimit() {
    GraphLimits& limits = frame_.openDocument().graphLimits();
    // Each call flips whether the limit lines are shown.
    limits.shown = !limits.shown;
    frame_.presenter().refresh();
    frame_.updateCommandStates();
}

void FilterCommands::exportText() {
    const OpenDocument& document = frame_.openDocument();
    // The proposed name is built from the model name alone, with no folder part.
    const QString chosen = QFileDialog::getSaveFileName(
        &frame_, QStringLiteral("Export as formatted text"),
        ToQString(ExportDefaultName(document.document().modelName)) + QStringLiteral(".txt"),
        QStringLiteral("Text Files (*.txt)"));
    if (chosen.isEmpty())
        return;
    exportTextTo(QFile::encodeName(chosen).toStdString());
}

// Writes the document's shown rows as formatted text; any nonzero result from WriteFormattedText
// is told to the user and gives false.
bool FilterCommands::exportTextTo(const std::string& path) {
    const OpenDocument& document = frame_.openDocument();
    const std::string bytes =
        FormattedText(document.shownRows(), document.document().instrument.GetChannelCount());
    if (WriteFormattedText(path, bytes) != 0) {
        frame_.prompt().message(kExportOpenFailed, PromptIcon::Exclamation);
        return false;
    }
    return true;
}

} // namespace qv7
