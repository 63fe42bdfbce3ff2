// Tool menu: clipboard, averages, comments, channel descriptions, the mean kinetic
// temperature's activation energy and the graph's zoom.

#include "analysis/CDisplayAvgDlg.h"
#include "analysis/CEditCommentsDlg.h"
#include "analysis/CGraphPanel.h"
#include "analysis/CGraphWnd.h"
#include "analysis/CModifyChannelDescDlg.h"
#include "analysis/ClipboardText.h"
#include "analysis/DataTableModel.h"
#include "analysis/ExportTexts.h"
#include "analysis/OpenDocument.h"
#include "analysis/SelectionAverage.h"
#include "app/ActivationEnergySetting.h"
#include "app/CMainFrame.h"
#include "app/CQuorvana7View.h"
#include "app/CommandSets.h"
#include "app/DocumentPresenter.h"
#include "common/QtText.h"
#include "storage/Seal.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>

namespace qv7 {

void ToolCommands::addHandlers(CommandHandlers& handlers) {
    handlers[ID_TOOL_COPY_CLIPBOARD] = [this] { copyToClipboard(); };
    handlers[ID_TOOL_CALC_AVG] = [this] { calcAverage(); };
    handlers[ID_TOOL_COMMENTS] = [this] { editComments(); };
    handlers[ID_TOOL_CHANNEL_DESCRIPTION] = [this] { editChannelDescriptions(); };
    handlers[ID_TOOL_ACTIVATION_ENERGY] = [this] { editActivationEnergy(); };
    handlers[ID_TOOL_ZOOM_IN] = [this] { runGraphCommand(kGraphCmdZoomIn); };
    handlers[ID_TOOL_ZOOM_OUT] = [this] { runGraphCommand(kGraphCmdZoomOut); };
}

void ToolCommands::editActivationEnergy() {
    bool ok = false;
    // 1 to 1000 kJ/mol holds every product's energy the pharmacopoeias know of.
    const double energy =
        QInputDialog::getDouble(&frame_, QString::fromLatin1(kActivationEnergyTitle),
                                QString::fromLatin1(kActivationEnergyPrompt),
                                StoredActivationEnergy(), 1.0, 1000.0, 3, &ok);
    // The dialog starts at the stored value with three decimals; on Cancel ok stays false and
    // nothing is stored.
    if (!ok)
        return;
    StoreActivationEnergy(energy);
    // The channel list's tooltips give the new figure at once.
    if (frame_.openDocument().isOpen())
        frame_.presenter().refresh();
}

void ToolCommands::copyToClipboard() {
    CQuorvana7View& view = frame_.view();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The clipboard gets an image of the graph only in graph mode with a graph window; otherwise
    // it gets the table's rows as text.
    if (frame_.presenter().graphMode() && view.graph())
        QApplication::clipboard()->setImage(view.graph()->ToImage());
    else
        QApplication::clipboard()->setText(ToQString(ClipboardText(view.tableModel()->rows())));
    QApplication::restoreOverrideCursor();
}

void ToolCommands::calcAverage() {
    CQuorvana7View& view = frame_.view();
    // The text is worked out from the selected table rows and the document's channel names; an
    // empty result means nothing to show, and no dialog opens.
    const std::string text =
        SelectionAverageText(view.tableModel()->rows(), view.selectedRows(),
                             frame_.openDocument().document().instrument.GetChannelNames());
    if (text.empty())
        return;
    CDisplayAvgDlg dialog(text, &frame_);
    dialog.exec();
}

void ToolCommands::editComments() {
    OpenDocument& document = frame_.openDocument();
    // comment() gives nothing when the comment cannot be read from the file, and the edit dialog
    // then does not open.
    const auto shown = document.comment();
    if (!shown)
        return;
    CEditCommentsDlg dialog(*shown, &frame_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The open data's compliance is passed along with the new comment; how it is written is left
    // to the document.
    document.writeComment(dialog.comment(), frame_.openDataCompliance());
}

void ToolCommands::editChannelDescriptions() {
    OpenDocument& document = frame_.openDocument();
    CModifyChannelDescDlg dialog(document.document().instrument.GetChannelNames(), frame_.prompt(),
                                 &frame_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The view is refreshed only when setChannelDescriptions returns true; a false result leaves
    // the display as it was.
    if (document.setChannelDescriptions(dialog.descriptions(), frame_.openDataCompliance()))
        frame_.presenter().refresh();
}

void ToolCommands::runGraphCommand(int graphCommand) {
    // Zoom commands do nothing when the view has no graph window.
    if (CGraphWnd* graph = frame_.view().graph())
        graph->RunCommand(graphCommand);
}

} // namespace qv7
