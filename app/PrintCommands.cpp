// File menu: "Print" and "Print Graph Setting...". The printer is the one "Printer
// setup..." chose; a PDF file is one of its outputs.

#include "analysis/AppState.h"
#include "analysis/CGraphWnd.h"
#include "analysis/CPrintGraphSizeDlg.h"
#include "analysis/CPrintListCtrl.h"
#include "analysis/CSelDocToPrint.h"
#include "analysis/DataTableModel.h"
#include "analysis/OpenDocument.h"
#include "analysis/PrintGraphSettings.h"
#include "analysis/PrintLayout.h"
#include "analysis/ReportPages.h"
#include "app/ActivationEnergySetting.h"
#include "app/CMainFrame.h"
#include "app/CQuorvana7View.h"
#include "app/CommandSets.h"
#include "app/DocumentPresenter.h"
#include "common/Prompt.h"
#include "common/QtText.h"
#include "common/WorkspaceNames.h"
#include "storage/DataFile.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace qv7 {

// files_ must outlive this set: print takes the shared printer from it on each call.
PrintCommands::PrintCommands(CMainFrame& frame, FileCommands& files)
    : CommandSet(frame), files_(files) {}

void PrintCommands::addHandlers(CommandHandlers& handlers) {
    handlers[ID_FILE_PRINT] = [this] { print(); };
    handlers[ID_FILE_PRINT_GRAPH_SETTING] = [this] { printGraphSetting(); };
}

void PrintCommands::print() {
    const DataDocument& doc = frame_.openDocument().document();
    const auto& identity = frame_.titleInstrument();
    const DataTableRows& rows = frame_.view().tableModel()->rows();
    // The proposed title is built from the model name, the title instrument's serial number (empty
    // when there is none), the current entry, start and stop, whether the file is a history and
    // whether a filter is on; the user may change it.
    CSelDocToPrint chooseTitle(
        DefaultPrintTitle({doc.modelName, identity ? identity->serialNumber : std::string(),
                           doc.currentEntry, doc.summary.start, doc.summary.stop,
                           doc.kind == FileKind::History, rows.filterApplied()}),
        &frame_);
    // Cancelling either the title dialog or the print dialog ends the command with nothing
    // printed.
    if (chooseTitle.exec() != QDialog::Accepted)
        return;
    QPrinter& printer = files_.printer();
    QPrintDialog dialog(&printer, &frame_);
    if (dialog.exec() != QDialog::Accepted)
        return;

    printOn(printer, chooseTitle.title());
}

void PrintCommands::printOn(QPrinter& printer, const std::string& title) {
    const DataDocument& doc = frame_.openDocument().document();
    const auto& identity = frame_.titleInstrument();
    const DataTableRows& rows = frame_.view().tableModel()->rows();
    // The title instrument goes in as a pointer, null when none is set.
    PrintJob job = TablePrintJob(doc, rows, identity ? &*identity : nullptr, title);
    // The graph is printed only in graph mode with a graph window in the view; in every other case
    // the table is printed, with a report page added.
    const bool graphMode = frame_.presenter().graphMode() && frame_.view().graph();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (graphMode) {
        // The graph size is read from the settings file at each print, so a change made in Print
        // Graph Setting applies to the next job.
        job.graphSize =
            ReadPrintGraphSize(frame_.workspace().path(names::kProgramSettingsFile)).size;
        QPainter painter(&printer);
        // If the painter cannot begin on the printer, nothing is printed and nothing is told; the
        // wait cursor is still restored below.
        if (painter.isActive())
            PrintGraphPage(painter, printer, job, *frame_.view().graph());
    } else {
        AddReportPage(job, doc, reportPageSource());
        CPrintListCtrl table(job, printer);
        QPainter painter(&printer);
        if (painter.isActive())
            table.print(painter);
    }
    QApplication::restoreOverrideCursor();
}

// The filter's page while a filter is applied; else the summary page, whose comment is
// read from the file (a file that cannot be read is told, and the page goes without it).
ReportPageSource PrintCommands::reportPageSource() {
    OpenDocument& document = frame_.openDocument();
    ReportPageSource source;
    // The stored activation energy goes on the page in both cases.
    source.activationEnergy = StoredActivationEnergy();
    if (document.filterApplied()) {
        // These are pointers into the open document, so the source is only good while that
        // document stays open and unchanged.
        source.filterSetup = &document.filterSetup();
        source.filterRun = &document.lastFilterRun();
        return source;
    }
    source.comment = document.comment().value_or(std::string());
    const auto& identity = frame_.titleInstrument();
    // The location is given only for a sealable location; otherwise it stays empty.
    if (identity && IsSealableLocation(identity->location))
        source.location = identity->location;
    return source;
}

void PrintCommands::printGraphSetting() {
    const std::string path = frame_.workspace().path(names::kProgramSettingsFile);
    const PrintGraphSizeRead read = ReadPrintGraphSize(path);
    // A settings file that cannot be opened is reported, and the dialog still opens with the size
    // the read returned.
    if (!read.opened)
        frame_.prompt().message(kUnableToOpenSettings, PromptIcon::Exclamation);
    CPrintGraphSizeDlg dialog(read.size, &frame_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A failed write gets the same message as a failed read.
    if (!WritePrintGraphSize(path, dialog.size()))
        frame_.prompt().message(kUnableToOpenSettings, PromptIcon::Exclamation);
}

} // namespace qv7
