// File menu: "Export to Excel" and "Export as CSV..." of the rows the table shows.

#include "analysis/CCsvSeparatorsDlg.h"
#include "analysis/CSelExcelInterval.h"
#include "analysis/CWaitExportingToExcelDlg.h"
#include "analysis/CsvExport.h"
#include "analysis/DataTableModel.h"
#include "analysis/ExportTexts.h"
#include "analysis/OpenDocument.h"
#include "analysis/SpreadsheetExport.h"
#include "app/CMainFrame.h"
#include "app/CQuorvana7View.h"
#include "app/CommandSets.h"
#include "common/AtomicFile.h"
#include "common/Format.h"
#include "common/Prompt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QUrl>

#include <cstring>
#include <filesystem>
#include <optional>

namespace qv7 {

namespace {

// Write-failure message format: the path, then the detail of the error.
inline constexpr char kCannotWrite[] = "Error : unable to write %s\n%s";

// Turns a path in the file system's byte encoding into a QString, the inverse of QFile::encodeName
// used on paths that come back from the dialogs.
QString ToQPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Until the export is over, whatever returns early.
class WaitCursor {
  public:
    // Each construction pushes one override cursor and its destruction pops it; copying is deleted
    // so pushes and pops stay paired.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The rows the table shows; nullopt (told) when there are none to export.
std::optional<ExportRows> ShownRows(CMainFrame& frame) {
    // The rows are whatever the table model holds now, paired with the open document's channel
    // count.
    const ExportRows rows(frame.view().tableModel()->rows(),
                          frame.openDocument().document().instrument.GetChannelCount());
    if (rows.count() == 0) {
        frame.prompt().message(kNoDataToExport, PromptIcon::Exclamation);
        return std::nullopt;
    }
    return rows;
}

} // namespace

void ExportCommands::addHandlers(CommandHandlers& handlers) {
    handlers[ID_FILE_EXPORT_EXCEL] = [this] { exportWorkbook(); };
    handlers[ID_FILE_EXPORT_CSV] = [this] { exportCsv(); };
}

// Proposes the data file's path with its extension swapped, e.g. run.dlg with "csv" proposes
// run.csv; a cancelled dialog gives an empty string.
std::string ExportCommands::chooseOutput(const char* extension, const QString& filter) {
    const std::filesystem::path data(frame_.openDocument().document().filePath);
    std::filesystem::path proposed = data;
    proposed.replace_extension(extension);
    const QString chosen = QFileDialog::getSaveFileName(&frame_, QStringLiteral("Save as"),
                                                        ToQPath(proposed.string()), filter);
    return chosen.isEmpty() ? std::string() : QFile::encodeName(chosen).toStdString();
}

void ExportCommands::exportWorkbook() {
    const DataDocument& doc = frame_.openDocument().document();
    const auto shown = ShownRows(frame_);
    if (!shown)
        return;
    const ExportRows& rows = *shown;
    Prompt& prompt = frame_.prompt();
    // The span starts as every shown row and narrows only when the rows fall into more than one
    // spreadsheet block and the user picks one.
    RowSpan span{0, rows.count()};
    const auto blocks = SpreadsheetBlocks(rows);
    if (blocks.size() > 1) {
        prompt.message(kExcelBlockNeeded, PromptIcon::Exclamation);
        CSelExcelInterval choose(blocks, rows.count(), &frame_);
        // Cancelling the chooser, or accepting it without a chosen interval, ends the export
        // before any file dialog.
        if (choose.exec() != QDialog::Accepted || !choose.chosenRows())
            return;
        span = *choose.chosenRows();
    }
    const std::string path =
        chooseOutput(kSpreadsheetExtension, QStringLiteral("Excel workbook (*.xlsx)"));
    if (path.empty())
        return;
    // The wait dialog is made once, parented to the frame, and reused by later exports.
    if (!wait_)
        wait_ = new CWaitExportingToExcelDlg(&frame_);
    wait_->show();
    wait_->raise();
    // Lets the wait dialog paint before the blocking write begins.
    QApplication::processEvents();
    SpreadsheetResult written;
    {
        // The cursor's scope covers only the write, so the normal cursor is back before any error
        // or open prompt.
        const WaitCursor busy;
        written = WriteSpreadsheet(path, rows, span, LegendOfReport(doc.rows, rows.channelCount()));
    }
    if (written.status != SpreadsheetStatus::Ok) {
        prompt.message(FormatText(kCannotWrite, path.c_str(), written.detail.c_str()),
                       PromptIcon::Exclamation);
        return;
    }
    // The desktop's program for workbooks takes the user from here; the file stays when
    // there is none.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(ToQPath(path))))
        prompt.message(kExcelNotInstalled, PromptIcon::Exclamation);
}

void ExportCommands::exportCsv() {
    const DataDocument& doc = frame_.openDocument().document();
    const auto shown = ShownRows(frame_);
    if (!shown)
        return;
    const ExportRows& rows = *shown;
    Prompt& prompt = frame_.prompt();
    const QString point = QLocale().decimalPoint();
    CCsvSeparatorsDlg separators(
        CsvSeparatorsForDecimalPoint(point.size() == 1 ? point.at(0).toLatin1() : '.'), &frame_);
    if (separators.exec() != QDialog::Accepted)
        return;
    const std::string path = chooseOutput("csv", QStringLiteral("CSV files (*.csv)"));
    if (path.empty())
        return;
    const auto headings = CsvChannelHeadings(doc);
    const WaitCursor busy;
    // A nonzero result is read as an error number and told through strerror; the busy cursor is
    // still set while that message shows.
    if (const int error =
            WriteBinaryFileAtomically(path, CsvText(rows, headings, separators.separators())))
        prompt.message(FormatText(kCannotWrite, path.c_str(), std::strerror(error)),
                       PromptIcon::Exclamation);
}

} // namespace qv7
